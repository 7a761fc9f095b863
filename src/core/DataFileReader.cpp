/*
 * Validates and decodes a data file laid out as a 28-byte header, the type record, then the URL
 * block and the draw block back to back. readHeader must run first, since the offsets and sizes of
 * both blocks come from the type record it fills; the draw block starts urlBlockSize bytes after
 * kUrlBlockOffset. Both blocks go through readBlock, which refuses sizes beyond the file's end and
 * bounds inflation to the record count the type record claims. Each public read clears the error
 * first, so errorString() describes only the last call.
 */
#include "core/DataFileReader.h"

#include "core/ByteOrder.h"
#include "core/Gzip.h"

#include <QIODevice>

namespace sarvello {

namespace {

constexpr char kHeader[24]
    = {'K', 'E', 'S', 'T', 'R', 'A', 'V', 'O', 'L', 'N', 'I', 'D', 'E', 'X', 0x19, 0x79, 0x07, 0x13, 0, 0, 0, 0, 0, 0};
constexpr quint32 kVersion = 0x02000001;
constexpr quint32 kOldestVersion = 0x01000000;

const uint8_t* bytes(const QByteArray& data)
{
    return reinterpret_cast<const uint8_t*>(data.constData());
}

} // namespace

QByteArray dataFileHeaderBlock()
{
    QByteArray block(kHeader, sizeof kHeader);
    block.resize(kHeaderSize);
    // Growing the 24 signature bytes to 28 leaves room for the version, written little-endian into
    // bytes 24 to 27.
    le::store32(reinterpret_cast<uint8_t*>(block.data()) + 24, kVersion);
    return block;
}

bool isDataFileHeader(const QByteArray& first28)
{
    // Any version from kOldestVersion upward is accepted, including versions newer than kVersion.
    return first28.size() >= kHeaderSize && std::equal(kHeader, kHeader + 24, first28.constData())
        && le::load32(bytes(first28) + 24) >= kOldestVersion;
}

bool DataFileReader::readHeader(TYPESTRUCT& type)
{
    m_error.clear();
    if (!m_file.seek(0)) {
        m_error = QStringLiteral("文件损坏！");
        return false;
    }
    const QByteArray header = m_file.read(kHeaderSize);
    if (header.size() < kHeaderSize) {
        m_error = QStringLiteral("文件损坏！");
        return false;
    }
    if (!std::equal(kHeader, kHeader + 24, header.constData())) {
        m_error = QStringLiteral("文件无法识别！");
        return false;
    }
    if (le::load32(bytes(header) + 24) < kOldestVersion) {
        m_error = QStringLiteral("文件版本不兼容！");
        return false;
    }
    const QByteArray record = m_file.read(kTypeRecordSize);
    if (record.size() < kTypeRecordSize) {
        // The destination keeps what was there, overwritten by the bytes that could be read.
        uint8_t raw[kTypeRecordSize];
        // For example, when the file ends partway through the record, every byte from that point
        // on keeps the old value of `type`.
        encodeType(type, raw);
        std::copy(record.begin(), record.end(), raw);
        type = decodeType(raw);
        m_error = QStringLiteral("文件数据信息损坏！");
        return false;
    }
    type = decodeType(bytes(record));
    return true;
}

bool DataFileReader::readBlock(
    qint64 offset, quint32 size, bool compressed, int count, int recordSize, QByteArray& records)
{
    // Comparing size with what remains after the offset keeps an oversized urlBlockSize or
    // drawBlockSize from reading past the end of the file.
    const qint64 available = m_file.size() - offset;
    if (available < static_cast<qint64>(size) || !m_file.seek(offset))
        return false;
    const QByteArray block = m_file.read(size);
    if (block.size() != static_cast<qsizetype>(size))
        return false;
    const std::size_t wanted = static_cast<std::size_t>(count) * static_cast<std::size_t>(recordSize);
    if (!compressed) {
        // An uncompressed block is cut to the expected record bytes; a shorter block gives fewer
        // records, and callers decode only whole records.
        records = block.left(static_cast<qsizetype>(std::min<std::size_t>(wanted, block.size())));
        return true;
    }
    // The inflater's data is handed back even when it reports failure; readDraws decodes it, while
    // readUpdateSources ignores it.
    GunzipResult inflated = gunzipBounded(block, wanted);
    records = std::move(inflated.data);
    return inflated.ok;
}

bool DataFileReader::readUpdateSources(TYPESTRUCT& type, UpdateSources& sources)
{
    m_error.clear();
    if (type.urlBlockSize == 0) {
        type.urlCount = 0;
        return true;
    }
    QByteArray records;
    const bool ok = readBlock(
        kUrlBlockOffset, type.urlBlockSize, type.compressed != 0, type.urlCount, kSourceRecordSize, records);
    if (!ok) {
        type.urlCount = 0;
        m_error = QStringLiteral("文件数据损坏！");
        return false;
    }
    const int decoded = static_cast<int>(records.size() / kSourceRecordSize);
    // The vector only grows, so slots past the decoded count keep whatever they held before.
    if (static_cast<int>(sources.size()) < decoded)
        sources.resize(static_cast<std::size_t>(decoded));
    for (int i = 0; i < decoded; ++i)
        sources[static_cast<std::size_t>(i)] = decodeSource(bytes(records) + i * kSourceRecordSize);
    type.urlCount = static_cast<uint8_t>(decoded);
    return true;
}

bool DataFileReader::readDraws(TYPESTRUCT& type, std::vector<NUMSTRUCT>& draws)
{
    m_error.clear();
    if (type.drawBlockSize == 0) {
        type.drawCount = 0;
        return true;
    }
    QByteArray records;
    const bool ok = readBlock(kUrlBlockOffset + type.urlBlockSize, type.drawBlockSize, type.compressed != 0,
        type.drawCount, kDrawRecordSize, records);
    if (!ok) {
        // The draws inflated before the damage stay in the list.
        m_error = QStringLiteral("文件数据损坏！");
    }
    const int decoded = static_cast<int>(records.size() / kDrawRecordSize);
    draws.reserve(draws.size() + static_cast<std::size_t>(decoded));
    for (int i = 0; i < decoded; ++i)
        draws.push_back(decodeDraw(bytes(records) + i * kDrawRecordSize));
    // On damage, the draws already decoded are still appended but drawCount is set to 0, and the
    // function still returns true.
    type.drawCount = ok ? static_cast<uint16_t>(decoded) : 0;
    return true;
}

} // namespace sarvello
