/*
 * Keeps the recent type names in settings as type1..type6. Loading filters out values that cannot
 * be type names, as well as repeats. Every change removes and rewrites the whole section. Names
 * are compared as exact text, with no other matching.
 */
#include "core/RecentTypeList.h"

#include "core/GbkText.h"
#include "core/MenuText.h"

#include <QSettings>

#include <algorithm>

namespace sarvello {

namespace {

const QString kSection = QStringLiteral("Recent Type List");

QString entryKey(int number)
{
    return QStringLiteral("type%1").arg(number);
}

} // namespace

bool RecentTypeList::isUsableName(const QString& name)
{
    // 63 is checked first in characters and then, after GBK encoding, in bytes, fitting a 64-byte
    // name field with its terminating NUL.
    if (name.isEmpty() || name.size() > 63)
        return false;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return false;
    return toGbk(name).size() <= 63;
}

RecentTypeList::RecentTypeList(QSettings* settings) : m_settings(settings)
{
    if (!m_settings)
        return;
    m_settings->beginGroup(kSection);
    for (int number = 1; number <= kSize; ++number) {
        const QVariant value = m_settings->value(entryKey(number));
        // Only values stored as strings are taken; a number or a list stored under the key is
        // skipped rather than converted.
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString name = value.toString();
        if (isUsableName(name) && !m_entries.contains(name))
            m_entries << name;
    }
    m_settings->endGroup();
}

void RecentTypeList::record(const QString& name)
{
    if (!isUsableName(name))
        return;
    // Removing every copy before prepending keeps the list free of repeats.
    m_entries.removeAll(name);
    m_entries.prepend(name);
    while (m_entries.size() > kSize)
        m_entries.removeLast();
    write();
}

void RecentTypeList::removeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    write();
}

QString RecentTypeList::menuText(int number, const QString& name)
{
    return recentMenuText(number, name);
}

void RecentTypeList::write()
{
    if (!m_settings)
        return;
    // Clearing the section first drops keys past the new end, such as type6 after a removal from a
    // full list.
    m_settings->remove(kSection);
    m_settings->beginGroup(kSection);
    for (int i = 0; i < m_entries.size(); ++i)
        m_settings->setValue(entryKey(i + 1), m_entries[i]);
    m_settings->endGroup();
    m_settings->sync();
}

} // namespace sarvello
