/*
 * Collects wheels keyed by (v, k, t) in an ordered map and writes them in the layout WheelTable
 * reads. setBlocks() validates each wheel and stores it gzip-compressed when that is smaller.
 * build() walks v, k and t in order, putting V records, K records, T records and data into
 * separate buffers. It then prefixes a 24-byte header with bases computed from their sizes. save()
 * builds the file and writes it through saveFile().
 */
#include "reduction/WheelTableWriter.h"

#include "core/ByteOrder.h"
#include "core/Gzip.h"
#include "core/SafeSave.h"

#include <limits>

namespace sarvello {

namespace {

// V and K records share the 6-byte layout, so one helper writes both; largest and smallest are cut
// to a byte and the offset to 32 bits.
void appendRange(QByteArray& out, int largest, int smallest, qsizetype offset)
{
    uint8_t record[kWheelKRecordSize];
    record[0] = static_cast<uint8_t>(largest);
    record[1] = static_cast<uint8_t>(smallest);
    le::store32(record + 2, static_cast<uint32_t>(offset));
    out.append(reinterpret_cast<const char*>(record), sizeof record);
}

void appendTRecord(QByteArray& out, bool compressed, uint32_t count, qsizetype offset, qsizetype length)
{
    // Zero-initialised, so bytes 1 to 3, which the reader skips, are written as 0.
    uint8_t record[kWheelTRecordSize] = {};
    record[0] = compressed ? 1 : 0;
    le::store32(record + 4, count);
    le::store32(record + 8, static_cast<uint32_t>(offset));
    le::store32(record + 12, static_cast<uint32_t>(length));
    out.append(reinterpret_cast<const char*>(record), sizeof record);
}

} // namespace

WheelTableWriter::WheelTableWriter(int maxV, int minV, int maxK, int maxT)
    : m_maxV(maxV), m_minV(minV), m_maxK(maxK), m_maxT(maxT)
{
}

bool WheelTableWriter::setBlocks(const WheelBlocks& blocks)
{
    const int v = blocks.v;
    const int k = blocks.k;
    const int t = blocks.t;
    // k and t must each fit one byte of a range record, and t may not exceed k.
    if (v < m_minV || v > m_maxV || k < 1 || k > 255 || t < 1 || t > k) {
        m_error = QStringLiteral("C(%1,%2,%3) does not fit the table").arg(v).arg(k).arg(t);
        return false;
    }
    // 30 blocks of k = 5 must come with exactly 150 bytes.
    if (blocks.count == 0 || static_cast<qint64>(blocks.count) * k != blocks.blocks.size()) {
        m_error = QStringLiteral("C(%1,%2,%3): %4 blocks do not match %5 bytes")
                      .arg(v)
                      .arg(k)
                      .arg(t)
                      .arg(blocks.count)
                      .arg(blocks.blocks.size());
        return false;
    }
    for (const char byte : blocks.blocks) {
        const int index = static_cast<uint8_t>(byte);
        if (index < 1 || index > v) {
            m_error = QStringLiteral("C(%1,%2,%3): the index %4 is outside 1..%1").arg(v).arg(k).arg(t).arg(index);
            return false;
        }
    }
    Stored stored;
    stored.count = blocks.count;
    const QByteArray packed = gzipCompress(blocks.blocks);
    // Compression is kept only when it saves bytes; otherwise the raw bytes are stored with flag
    // 0.
    stored.compressed = packed.size() < blocks.blocks.size();
    stored.data = stored.compressed ? packed : blocks.blocks;
    // A second setBlocks() for the same triple replaces the first.
    m_entries[{v, k, t}] = std::move(stored);
    return true;
}

void WheelTableWriter::remove(int v, int k, int t)
{
    m_entries.erase({v, k, t});
}

bool WheelTableWriter::contains(int v, int k, int t) const
{
    return m_entries.count({v, k, t}) != 0;
}

QByteArray WheelTableWriter::build()
{
    const auto inByte = [](int value) { return value >= 0 && value <= 255; };
    if (m_minV < 1 || m_minV > m_maxV || !inByte(m_maxV) || !inByte(m_maxK) || !inByte(m_maxT)) {
        m_error = QStringLiteral("the header values %1, %2, %3, %4 do not fit a wheel table")
                      .arg(m_maxV)
                      .arg(m_minV)
                      .arg(m_maxK)
                      .arg(m_maxT);
        return {};
    }
    QByteArray vTable, kTables, tRecords, data;
    uint32_t recordCount = 0;
    for (int v = m_minV; v <= m_maxV; ++v) {
        // The map orders tuples by v, then k, then t, so the lower bounds of (v, 0, 0) and (v + 1,
        // 0, 0) bracket every wheel of this v.
        const auto first = m_entries.lower_bound({v, 0, 0});
        const auto end = m_entries.lower_bound({v + 1, 0, 0});
        if (first == end) {
            // A v with no wheels still gets a V record of 0, 0, so the reader's index v − minV
            // lines up with the records.
            appendRange(vTable, 0, 0, kTables.size());
            continue;
        }
        const int smallestK = std::get<1>(first->first);
        const int largestK = std::get<1>(std::prev(end)->first);
        // Offsets are relative to the start of their own buffer; the reader adds kBase or tBase
        // from the header.
        appendRange(vTable, largestK, smallestK, kTables.size());
        for (int k = smallestK; k <= largestK; ++k) {
            const auto firstT = m_entries.lower_bound({v, k, 0});
            const auto endT = m_entries.lower_bound({v, k + 1, 0});
            if (firstT == endT) {
                // A k inside the range with no wheels gets 0, 0, which lookUp() refuses.
                appendRange(kTables, 0, 0, tRecords.size());
                continue;
            }
            const int smallestT = std::get<2>(firstT->first);
            const int largestT = std::get<2>(std::prev(endT)->first);
            appendRange(kTables, largestT, smallestT, tRecords.size());
            // A t without data inside the range gets an empty record, which look-up refuses.
            for (int t = smallestT; t <= largestT; ++t, ++recordCount) {
                const auto found = m_entries.find({v, k, t});
                if (found == m_entries.end()) {
                    // With wheels only for t = 2 and t = 4, t = 3 gets a zero-count record, so the
                    // T records stay contiguous from the smallest T.
                    appendTRecord(tRecords, false, 0, data.size(), 0);
                    continue;
                }
                const Stored& stored = found->second;
                appendTRecord(tRecords, stored.compressed, stored.count, data.size(), stored.data.size());
                data.append(stored.data);
            }
        }
    }
    // The bases follow the order header, V table, K tables, T records, data; 10 V records give
    // kBase = 24 + 60 = 84.
    const qint64 kBase = kWheelHeaderSize + vTable.size();
    const qint64 tBase = kBase + kTables.size();
    const qint64 dataBase = tBase + tRecords.size();
    // Offsets are stored as 32-bit values, so the whole file must stay within the range of
    // uint32_t.
    if (dataBase + data.size() > std::numeric_limits<uint32_t>::max()) {
        m_error = QStringLiteral("the wheel table would pass 4 GiB");
        return {};
    }
    uint8_t header[kWheelHeaderSize];
    header[0] = static_cast<uint8_t>(m_maxV);
    header[1] = static_cast<uint8_t>(m_minV);
    header[2] = static_cast<uint8_t>(m_maxK);
    header[3] = static_cast<uint8_t>(m_maxT);
    le::store32(header + 4, recordCount);
    le::store32(header + 8, kWheelHeaderSize);
    le::store32(header + 12, static_cast<uint32_t>(kBase));
    le::store32(header + 16, static_cast<uint32_t>(tBase));
    le::store32(header + 20, static_cast<uint32_t>(dataBase));
    QByteArray file(reinterpret_cast<const char*>(header), sizeof header);
    file.reserve(dataBase + data.size());
    file.append(vTable).append(kTables).append(tRecords).append(data);
    m_error.clear();
    return file;
}

std::vector<WheelTableWriter::Triple> WheelTableWriter::listedTriples(int maxV, int minV, int maxK, int maxT)
{
    std::vector<Triple> list;
    for (int v = std::max(minV, 1); v <= std::min(maxV, 255); ++v) {
        // k runs from 3 to below v and t from 2 to below k: minV 5, maxV 6, maxK 4 and maxT 3 give
        // (5,3,2), (5,4,2), (5,4,3), (6,3,2), (6,4,2), (6,4,3).
        for (int k = 3; k <= std::min(v - 1, maxK); ++k) {
            for (int t = 2; t <= std::min(k - 1, maxT); ++t)
                list.push_back({v, k, t});
        }
    }
    return list;
}

bool WheelTableWriter::save(const QString& path)
{
    const QByteArray bytes = build();
    // An empty build means failure, with m_error already set.
    if (bytes.isEmpty())
        return false;
    if (const SaveResult saved = saveFile(path, bytes); !saved) {
        m_error = QStringLiteral("无法保存文件\n") + saveFailureDetail(path, saved);
        return false;
    }
    return true;
}

} // namespace sarvello
