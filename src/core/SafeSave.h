#pragma once

#include <QByteArray>
#include <QString>

namespace sarvello {

// What became of a save. On failure `reason` tells the user why, in a few words ("磁盘已满").
struct SaveResult {
    bool ok = true;
    QString reason;

    explicit operator bool() const { return ok; }
};

// The one way every file of the program is saved: `bytes` go into a new file beside `path`, every byte is checked as
// written and synced to the disk, and only then does the new file take the place of the old one. On any failure the
// old file stays byte for byte and the new one is removed.
SaveResult saveFile(const QString& path, const QByteArray& bytes);

// The second line of a save's failure message: the file and the reason.
QString saveFailureDetail(const QString& path, const SaveResult& result);

// The user's words for a system error number met while writing.
QString saveErrorReason(int errorNumber);

// The name under which the old file of a damaged data file is kept before the first save over it.
QString damagedCopyPath(const QString& path);

// Copies the file at `path` to damagedCopyPath(path), replacing an older copy, with the same care as saveFile.
SaveResult keepDamagedCopy(const QString& path);

} // namespace sarvello
