/*
 * Keeps the recent data file list in settings. Loading reads File1..File6 and drops blanks and
 * entries naming a file already listed. Every change rewrites all six keys, removing those past
 * the list's end. Two entries name the same file when their absolute paths match.
 */
#include "core/RecentFileList.h"

#include "core/MenuText.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace sarvello {

namespace {

const QString kSection = QStringLiteral("Recent File List");

// Relative and absolute spellings of one file compare equal, so "a.vrd" from the working directory
// matches its full path.
bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

RecentFileList::RecentFileList(QSettings* settings) : m_settings(settings)
{
    if (!m_settings)
        return;
    m_settings->beginGroup(kSection);
    for (int i = 1; i <= kSize; ++i) {
        const QString path = m_settings->value(QStringLiteral("File%1").arg(i)).toString();
        // Entries come from outside: drop blanks and repeats rather than showing them.
        if (path.isEmpty()
            || std::any_of(m_entries.begin(), m_entries.end(), [&](const QString& e) { return sameFile(e, path); }))
            continue;
        m_entries.append(path);
    }
    m_settings->endGroup();
}

void RecentFileList::add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Stored as an absolute path, so a later read still means the same file whatever the working
    // directory is then.
    const QString full = QFileInfo(path).absoluteFilePath();
    m_entries.removeIf([&](const QString& e) { return sameFile(e, full); });
    m_entries.prepend(full);
    // With six entries and a new path, the oldest entry, the last one, drops out.
    while (m_entries.size() > kSize)
        m_entries.removeLast();
    write();
}

void RecentFileList::removeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    write();
}

QString RecentFileList::menuText(int number, const QString& path)
{
    return recentMenuText(number, QDir::toNativeSeparators(path));
}

void RecentFileList::write()
{
    if (!m_settings)
        return;
    m_settings->beginGroup(kSection);
    for (int i = 1; i <= kSize; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        // Keys past the list's end are removed, so a shorter list leaves no old File entries to be
        // read at the next start.
        if (i <= m_entries.size())
            m_settings->setValue(key, m_entries.at(i - 1));
        else
            m_settings->remove(key);
    }
    m_settings->endGroup();
    // Written to storage at once rather than when the settings object is destroyed.
    m_settings->sync();
}

} // namespace sarvello
