#pragma once

#include <QStringList>

class QSettings;

namespace sarvello {

// The recently opened data files: full paths, most recent first, at most six, kept in the settings section
// "Recent File List" as File1..File6 and written whenever the list changes.
class RecentFileList {
public:
    static constexpr int kSize = 6;

    explicit RecentFileList(QSettings* settings);

    QStringList entries() const { return m_entries; }
    // Puts `path` first; an entry naming the same file moves up instead of appearing twice.
    void add(const QString& path);
    void removeAt(int index);

    // The menu text of entry `number` (1-based): an accelerator prefix and the path, ampersands shown as they are.
    static QString menuText(int number, const QString& path);

private:
    void write();

    QSettings* m_settings;
    QStringList m_entries;
};

} // namespace sarvello
