/*
 * Serialises the type record and both blocks, always gzip-compressing them and setting compressed
 * to 1. writeHeaderAndSources writes from offset 0 to the end of the URL block. writeDraws then
 * rewrites the type record and writes the draw block after the URL block, so that URL block must
 * already be on the device, either from the first call or from bytes the buffer held before.
 */
#include "core/DataFileWriter.h"

#include "core/Gzip.h"

#include <QIODevice>

namespace sarvello {

bool DataFileWriter::write(const QByteArray& data)
{
    // A short write counts as a failure and sets the generic save message.
    if (m_file.write(data) != data.size()) {
        m_error = QStringLiteral("无法保存文件");
        return false;
    }
    return true;
}

bool DataFileWriter::writeHeaderAndSources(TYPESTRUCT& type, const UpdateSources& sources)
{
    m_error.clear();
    QByteArray records;
    int count = 0;
    for (const auto& source : sources) {
        // Empty slots are skipped, so the sources are stored packed and their slot positions are
        // not kept.
        if (!source)
            continue;
        uint8_t raw[kSourceRecordSize];
        encodeSource(*source, raw);
        records.append(reinterpret_cast<const char*>(raw), kSourceRecordSize);
        ++count;
    }
    // The URL block's size and count are stored in 16 and 8 bits; more than that cannot be described.
    const QByteArray block = count > 0 ? gzipCompress(records) : QByteArray();
    if (count > 255 || block.size() > 0xFFFF) {
        m_error = QStringLiteral("无法保存文件");
        return false;
    }
    type.urlCount = static_cast<uint8_t>(count);
    type.urlBlockSize = static_cast<uint16_t>(block.size());
    type.compressed = 1;

    uint8_t record[kTypeRecordSize];
    encodeType(type, record);
    if (!m_file.seek(0)) {
        m_error = QStringLiteral("无法保存文件");
        return false;
    }
    return write(dataFileHeaderBlock()) && write(QByteArray(reinterpret_cast<const char*>(record), kTypeRecordSize))
        && write(block);
}

bool DataFileWriter::writeDraws(TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws)
{
    m_error.clear();
    if (draws.size() > static_cast<std::size_t>(kMaxDraws)) {
        m_error = QStringLiteral("开奖记录超过 65535 期，无法保存！");
        return false;
    }
    QByteArray block;
    if (!draws.empty()) {
        QByteArray records(static_cast<qsizetype>(draws.size()) * kDrawRecordSize, Qt::Uninitialized);
        auto* out = reinterpret_cast<uint8_t*>(records.data());
        for (const NUMSTRUCT& draw : draws) {
            encodeDraw(draw, out);
            out += kDrawRecordSize;
        }
        block = gzipCompress(records);
    }
    type.drawCount = static_cast<uint16_t>(draws.size());
    type.drawBlockSize = static_cast<uint32_t>(block.size());
    type.compressed = 1;

    uint8_t record[kTypeRecordSize];
    encodeType(type, record);
    // The type record is rewritten at offset 28 with the new drawCount and drawBlockSize; the next
    // seek is relative to pos() after it, which lands at kUrlBlockOffset plus urlBlockSize.
    if (!m_file.seek(kHeaderSize) || !write(QByteArray(reinterpret_cast<const char*>(record), kTypeRecordSize)))
        return false;
    if (!m_file.seek(m_file.pos() + type.urlBlockSize)) {
        m_error = QStringLiteral("无法保存文件");
        return false;
    }
    return write(block);
}

} // namespace sarvello
