#include "core/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace sarvello {

namespace {

SaveResult failed(const QString& reason)
{
    return {false, reason};
}

// Why a new file cannot be made beside `path`; `errorNumber` is what the system said, if anything.
QString openFailureReason(const QString& path, int errorNumber)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("同名的文件夹已经存在");
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("文件夹不存在");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("文件是只读的");
    if (errorNumber == 0 && !folder.isWritable())
        errorNumber = EACCES;
    return errorNumber != 0 ? saveErrorReason(errorNumber) : QStringLiteral("无法创建文件");
}

// Writes all of `bytes` to `fd`; 0 when every byte went out, else the system's error number.
int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (n == 0)
            return EIO;
        data += n;
        left -= n;
    }
    return 0;
}

} // namespace

QString saveErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("磁盘已满");
    case EDQUOT:
        return QStringLiteral("超出了磁盘配额");
    case EFBIG:
        return QStringLiteral("文件超出了系统允许的大小");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入的权限");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case EIO:
        return QStringLiteral("磁盘读写出错");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    case EISDIR:
        return QStringLiteral("同名的文件夹已经存在");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("打开的文件太多");
    case ENOMEM:
        return QStringLiteral("内存不足");
    default:
        return QStringLiteral("写入出错（错误码 %1）").arg(errorNumber);
    }
}

SaveResult saveFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return failed(QStringLiteral("没有文件名"));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed(openFailureReason(path, errno));

    // The bytes go straight to the new file, so that a short write is seen with its cause; Qt's own buffer would
    // take them all and lose the failure of its later flush.
    const int fd = file.handle();
    int error = fd < 0 ? EBADF : writeAll(fd, bytes);
    if (error == 0 && (!file.flush() || file.error() != QFileDevice::NoError))
        error = EIO;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0) {
        // What the file system holds must be all of it before it replaces anything.
        struct stat written { };
        if (::fstat(fd, &written) != 0)
            error = errno != 0 ? errno : EIO;
        else if (written.st_size != static_cast<off_t>(bytes.size()))
            error = EIO;
    }
    if (error != 0) {
        // Committing after the cancel removes the new file and leaves the old one alone.
        file.cancelWriting();
        file.commit();
        return failed(saveErrorReason(error));
    }
    errno = 0;
    if (!file.commit())
        return failed(errno != 0 ? saveErrorReason(errno) : QStringLiteral("无法替换原来的文件"));
    return {};
}

QString saveFailureDetail(const QString& path, const SaveResult& result)
{
    return QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(path), result.reason);
}

QString damagedCopyPath(const QString& path)
{
    return path + QStringLiteral(".damaged");
}

SaveResult keepDamagedCopy(const QString& path)
{
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("原来的文件无法打开"));
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        return failed(QStringLiteral("原来的文件无法读取"));
    return saveFile(damagedCopyPath(path), bytes);
}

} // namespace sarvello
