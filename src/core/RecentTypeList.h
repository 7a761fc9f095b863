#pragma once

#include <QStringList>

class QSettings;

namespace sarvello {

// The types chosen last, most recent first, kept in the settings section "Recent Type List" as type1..type6 and
// written back whenever the list changes.
class RecentTypeList {
public:
    static constexpr int kSize = 6;

    // Reads the list. Entries that cannot be type names (not text, empty, longer than a type name, with control
    // characters) and repeated entries are left out.
    explicit RecentTypeList(QSettings* settings);

    QStringList entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // Puts `name` first; an entry of that name moves up, otherwise the oldest drops out when the list is full.
    void record(const QString& name);
    void removeAt(int index);

    // The text of menu item `number` (1-based): "&1 name" .. "&9 name", "1&0 name", then without accelerator.
    // Ampersands of the name are doubled so that they are shown.
    static QString menuText(int number, const QString& name);

    static bool isUsableName(const QString& name);

private:
    void write();

    QSettings* m_settings;
    QStringList m_entries;
};

} // namespace sarvello
