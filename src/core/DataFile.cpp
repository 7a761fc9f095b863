#include "core/DataFile.h"

#include "core/Gzip.h"
#include "core/SafeSave.h"

#include <QBuffer>
#include <QFile>

namespace sarvello {

namespace {

QString commit(const QString& path, const QByteArray& bytes, QString* detail)
{
    const SaveResult saved = saveFile(path, bytes);
    if (saved)
        return {};
    if (detail)
        *detail = saveFailureDetail(path, saved);
    return QStringLiteral("无法保存文件");
}

// Lets `write` put the header `written` and what goes with it into `bytes` (which may hold the start of the file
// already), then puts them in place of the file at `path`; once the file is saved `type` becomes `written`.
template <typename Write>
QString writeAndCommit(
    const QString& path, QByteArray& bytes, TYPESTRUCT& type, TYPESTRUCT written, QString* detail, Write write)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    DataFileWriter writer(buffer);
    if (!write(writer, written))
        return writer.errorString();
    buffer.close();
    QString error = commit(path, bytes, detail);
    if (error.isEmpty())
        type = written;
    return error;
}

} // namespace

DataFileLoad loadDataFile(const QString& path, bool withSources)
{
    DataFileLoad load;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        load.error = QStringLiteral("文件无法打开！");
        return load;
    }
    DataFileReader reader(file);
    DataFileContents& contents = load.contents;
    if (!reader.readHeader(contents.type)) {
        load.error = reader.errorString();
        return load;
    }
    load.ok = true;
    if (withSources) {
        TYPESTRUCT copy = contents.type;
        if (!reader.readUpdateSources(copy, contents.sources))
            load.error = reader.errorString();
    }
    reader.readDraws(contents.type, contents.draws);
    if (reader.hasError())
        load.error = reader.errorString();
    return load;
}

QString saveDataFile(const QString& path, TYPESTRUCT& type, const UpdateSources& sources,
    const std::vector<NUMSTRUCT>& draws, QString* detail)
{
    QByteArray bytes;
    return writeAndCommit(path, bytes, type, type, detail, [&](DataFileWriter& writer, TYPESTRUCT& written) {
        return writer.writeHeaderAndSources(written, sources) && writer.writeDraws(written, draws);
    });
}

QString updateDrawsInFile(const QString& path, TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws, QString* detail)
{
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly)) {
        if (detail)
            *detail = saveFailureDetail(path, {false, QStringLiteral("原来的文件无法打开")});
        return QStringLiteral("无法保存文件");
    }
    TYPESTRUCT stored{};
    DataFileReader reader(old);
    if (!reader.readHeader(stored))
        return reader.errorString();
    QByteArray bytes = (old.seek(0), old.readAll());
    old.close();
    // The URL block must really be there, or the draws would be written into a hole.
    if (bytes.size() < kUrlBlockOffset + stored.urlBlockSize)
        return QStringLiteral("文件数据损坏！");

    TYPESTRUCT written = type;
    written.urlCount = stored.urlCount;
    written.urlBlockSize = stored.urlBlockSize;
    if (stored.compressed == 0 && stored.urlBlockSize != 0) {
        // One flag tells for both blocks whether they are packed, and the draws are always written packed: a raw URL
        // block of an older file is packed in its place, so that it reads back as the same sources.
        const QByteArray packed = gzipCompress(QByteArrayView(bytes).sliced(kUrlBlockOffset, stored.urlBlockSize));
        if (packed.size() > 0xFFFF)
            return QStringLiteral("无法保存文件");
        bytes.replace(kUrlBlockOffset, stored.urlBlockSize, packed);
        written.urlBlockSize = static_cast<uint16_t>(packed.size());
    }
    return writeAndCommit(path, bytes, type, written, detail,
        [&](DataFileWriter& writer, TYPESTRUCT& header) { return writer.writeDraws(header, draws); });
}

} // namespace sarvello
