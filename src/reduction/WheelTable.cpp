/*
 * Reads a wheel table held wholly in memory, whose header gives the bases of the V table, the K
 * tables, the T records and the data. lookUp() walks header, V record, K record, T record and
 * block data, checking each position against the bytes. Every failure goes through fail(), which
 * keeps the message for errorString() and returns false. decode() checks the block count, inflates
 * when the record is flagged and verifies each index lies in 1 ... v, and entries() reaches each
 * triple through lookUp().
 */
#include "reduction/WheelTable.h"

#include "core/ByteOrder.h"
#include "core/DataDirectory.h"
#include "core/Gzip.h"

#include <QFile>

#include <unordered_set>

namespace sarvello {

namespace {

// Deflate cannot expand by more than about 1032 : 1, so a stream claiming more output than that is a lie.
constexpr qint64 kMaxInflateRatio = 1032;

// Callers check the position against the size first; this does no bounds check of its own.
const uint8_t* bytesAt(const QByteArray& bytes, qint64 position)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData()) + position;
}

} // namespace

QString WheelTable::defaultPath()
{
    return programDirectory() + QStringLiteral("/whls.vrw");
}

bool WheelTable::load(const QString& path)
{
    // State is reset first, so a failed load leaves the table unloaded with no bytes.
    m_loaded = false;
    m_bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1").arg(path));
    if (file.size() > kMaxFileSize)
        return fail(QStringLiteral("%1 is larger than a wheel table can be").arg(path));
    // Reading one byte past the limit catches a file that grew after the size check.
    m_bytes = file.read(kMaxFileSize + 1);
    if (m_bytes.size() > kMaxFileSize)
        return fail(QStringLiteral("%1 is larger than a wheel table can be").arg(path));
    m_loaded = true;
    m_error.clear();
    return true;
}

void WheelTable::setBytes(const QByteArray& bytes)
{
    m_bytes = bytes;
    m_loaded = true;
    m_error.clear();
}

bool WheelTable::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool WheelTable::readHeader(WheelHeader& header)
{
    // Before any load succeeds, the error of the last failed load is kept when there is one.
    if (!m_loaded)
        return fail(m_error.isEmpty() ? QStringLiteral("no wheel table loaded") : m_error);
    if (m_bytes.size() < kWheelHeaderSize)
        return fail(QStringLiteral("the wheel table is shorter than its header"));
    const uint8_t* p = bytesAt(m_bytes, 0);
    header.maxV = p[0];
    header.minV = p[1];
    header.maxK = p[2];
    header.maxT = p[3];
    // After the four one-byte fields come five little-endian 32-bit values at offsets 4 to 20.
    header.recordCount = le::load32(p + 4);
    header.vTableOffset = le::load32(p + 8);
    header.kBase = le::load32(p + 12);
    header.tBase = le::load32(p + 16);
    header.dataBase = le::load32(p + 20);
    return true;
}

// A V or K record: largest (u8), smallest (u8), offset (u32), at base + offset + index × size.
bool WheelTable::readRange(qint64 base, uint32_t offset, int index, int size, Range& range, const char* what)
{
    // The position is computed in 64 bits so that offset plus index × size cannot wrap; base 24,
    // offset 0, index 2 and size 6 read bytes 36 to 41.
    const qint64 position = base + static_cast<qint64>(offset) + static_cast<qint64>(index) * size;
    // The lower bound keeps a record from being read out of the header.
    if (position < kWheelHeaderSize || position + size > m_bytes.size())
        return fail(QStringLiteral("the %1 record lies outside the file").arg(QLatin1StringView(what)));
    const uint8_t* p = bytesAt(m_bytes, position);
    range.largest = p[0];
    range.smallest = p[1];
    range.offset = le::load32(p + 2);
    return true;
}

bool WheelTable::readTRecord(qint64 base, uint32_t offset, int index, TRecord& record)
{
    const qint64 position = base + static_cast<qint64>(offset) + static_cast<qint64>(index) * kWheelTRecordSize;
    if (position < kWheelHeaderSize || position + kWheelTRecordSize > m_bytes.size())
        return fail(QStringLiteral("the T record lies outside the file"));
    const uint8_t* p = bytesAt(m_bytes, position);
    // Bytes 1 to 3 are not read; flag 0 means the data is stored raw, 1 gzip-compressed.
    if (p[0] > 1)
        return fail(QStringLiteral("the T record has an unknown storage flag %1").arg(p[0]));
    record.compressed = p[0] == 1;
    record.count = le::load32(p + 4);
    record.offset = le::load32(p + 8);
    record.length = le::load32(p + 12);
    return true;
}

bool WheelTable::lookUp(int v, int k, int t, WheelBlocks& result)
{
    result = WheelBlocks{};
    WheelHeader header;
    if (!readHeader(header))
        return false;
    // v is checked against the header before it is used as the index v − minV into the V table.
    if (v < 1 || k < 1 || t < 1 || v < header.minV || v > header.maxV)
        return fail(QStringLiteral("v = %1 is not in the table").arg(v));
    Range vRecord;
    if (!readRange(header.vTableOffset, 0, v - header.minV, kWheelVRecordSize, vRecord, "V"))
        return false;
    // A largest value of 0 marks a v without any wheel.
    if (vRecord.largest == 0 || k < vRecord.smallest || k > vRecord.largest)
        return fail(QStringLiteral("C(%1,%2,...) is not in the table").arg(v).arg(k));
    Range kRecord;
    // The K record sits at kBase + the V record's offset + (k − smallest K) × 6; an offset of 12,
    // smallest K 3 and k = 5 read at kBase + 24.
    if (!readRange(header.kBase, vRecord.offset, k - vRecord.smallest, kWheelKRecordSize, kRecord, "K"))
        return false;
    if (kRecord.largest == 0 || t < kRecord.smallest || t > kRecord.largest)
        return fail(QStringLiteral("C(%1,%2,%3) is not in the table").arg(v).arg(k).arg(t));
    TRecord tRecord;
    if (!readTRecord(header.tBase, kRecord.offset, t - kRecord.smallest, tRecord))
        return false;
    result.v = v;
    result.k = k;
    result.t = t;
    if (!decode(tRecord, result)) {
        // On a decode failure the partly filled result is reset, so no v, k or t is left without
        // blocks.
        result = WheelBlocks{};
        return false;
    }
    return true;
}

bool WheelTable::decode(const TRecord& record, WheelBlocks& result)
{
    WheelHeader header;
    // lookUp() read this header just before calling decode(), so the result repeats what it found.
    readHeader(header);
    const QString name = QStringLiteral("C(%1,%2,%3)").arg(result.v).arg(result.k).arg(result.t);
    if (record.count == 0)
        return fail(name + QStringLiteral(" has no blocks"));
    // expected is the exact byte count the blocks need: 200 blocks of k = 6 take 1200 bytes.
    const qint64 expected = static_cast<qint64>(record.count) * result.k;
    if (expected > kMaxBlockBytes)
        return fail(name + QStringLiteral(" claims %1 blocks, more than a wheel can hold").arg(record.count));
    const qint64 position = static_cast<qint64>(header.dataBase) + record.offset;
    if (position < kWheelHeaderSize || position + record.length > m_bytes.size())
        return fail(name + QStringLiteral(": the data lies outside the file"));
    const char* data = m_bytes.constData() + position;
    if (record.compressed) {
        // Compressed data shorter than expected / 1032 cannot inflate to that many bytes, so it
        // fails before inflating.
        if (expected > static_cast<qint64>(record.length) * kMaxInflateRatio)
            return fail(name + QStringLiteral(": the compressed data is too short for %1 blocks").arg(record.count));
        // One byte more than needed shows a stream that holds more than its count says.
        const GunzipResult inflated = gunzipBounded(data, record.length, static_cast<std::size_t>(expected) + 1);
        if (!inflated.ok)
            return fail(name + QStringLiteral(": the compressed data is damaged"));
        // Both a stream that is too short and one longer than count × k end here.
        if (inflated.data.size() != expected)
            return fail(
                name + QStringLiteral(": the data holds %1 bytes, not %2").arg(inflated.data.size()).arg(expected));
        result.blocks = inflated.data;
    } else {
        // Stored data must be exactly count × k bytes.
        if (record.length != expected)
            return fail(name + QStringLiteral(": the data holds %1 bytes, not %2").arg(record.length).arg(expected));
        result.blocks = QByteArray(data, record.length);
    }
    // An index outside 1 ... v would be mapped past the chosen numbers.
    const auto* p = reinterpret_cast<const uint8_t*>(result.blocks.constData());
    for (qint64 i = 0; i < expected; ++i) {
        if (p[i] < 1 || p[i] > result.v)
            return fail(name
                + QStringLiteral(": block %1 holds the index %2, outside 1..%3")
                      .arg(i / result.k + 1)
                      .arg(p[i])
                      .arg(result.v));
    }
    // count is set only after every index has passed, so a nonzero count means the blocks can be
    // used.
    result.count = record.count;
    return true;
}

std::vector<WheelBlocks> WheelTable::entries()
{
    std::vector<WheelBlocks> list;
    WheelHeader header;
    if (!readHeader(header))
        return list;
    // A table lays out one T record per triple. Ranges that share records (V records pointing at one K table, K
    // records at one run of T records) would multiply the work up to 255 × 255 × 255 look-ups, each maybe inflating
    // its data: a record reached twice ends the listing, and so do blocks claimed beyond what a listing can hold.
    std::unordered_set<qint64> seen;
    qint64 claimed = 0;
    // With minV 0 the condition fails at once and nothing is listed.
    for (int v = header.minV; v <= header.maxV && v >= 1; ++v) {
        Range vRecord;
        if (!readRange(header.vTableOffset, 0, v - header.minV, kWheelVRecordSize, vRecord, "V"))
            return list;
        // k starts at 1 or more, and the loop does not run when largest is 0, which keeps to what
        // lookUp() refuses.
        for (int k = std::max(vRecord.smallest, 1); vRecord.largest != 0 && k <= vRecord.largest; ++k) {
            Range kRecord;
            // A K record outside the file ends this v's K range, but later values of v are still
            // tried.
            if (!readRange(header.kBase, vRecord.offset, k - vRecord.smallest, kWheelKRecordSize, kRecord, "K"))
                break;
            for (int t = std::max(kRecord.smallest, 1); kRecord.largest != 0 && t <= kRecord.largest; ++t) {
                const int index = t - kRecord.smallest;
                const qint64 position = static_cast<qint64>(header.tBase) + kRecord.offset
                    + static_cast<qint64>(index) * kWheelTRecordSize;
                // The records of a range follow one another: once one lies past the end, so do the rest.
                if (position + kWheelTRecordSize > m_bytes.size())
                    break;
                if (!seen.insert(position).second) {
                    fail(QStringLiteral("the wheel table's records overlap"));
                    return list;
                }
                TRecord record;
                // A T record with an unknown flag is skipped without counting its blocks.
                if (!readTRecord(header.tBase, kRecord.offset, index, record))
                    continue;
                // Each record adds count × k: one claiming 10000 blocks of k = 7 adds 70000 bytes
                // toward kMaxBlockBytes.
                claimed += static_cast<qint64>(record.count) * k;
                if (claimed > kMaxBlockBytes) {
                    fail(QStringLiteral("the wheel table holds more blocks than can be read"));
                    return list;
                }
                WheelBlocks blocks;
                if (lookUp(v, k, t, blocks))
                    list.push_back(std::move(blocks));
            }
        }
    }
    return list;
}

} // namespace sarvello
