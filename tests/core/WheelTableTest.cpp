/*
 * Builds wheel tables with WheelTableWriter from hand-made block lists, checks the exact bytes,
 * then reads them back with WheelTable through setBytes or load. The expected layout is a 24-byte
 * header, a V table of 6-byte range records, K tables made of the same records, 16-byte T records
 * and a data area, with each offset counted from its own table's base. Damaged, truncated and
 * self-overlapping tables must make lookUp fail with a reason in errorString and leave the output
 * blocks empty. A table that was never loaded must fail as well.
 */
#include "reduction/WheelTable.h"
#include "core/ByteOrder.h"
#include "core/Gzip.h"
#include "reduction/WheelTableWriter.h"

#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// Packs one byte per index and sets count to indices.size() / k with integer division. So {1, 2,
// 3, 3, 4, 5} with k = 3 gives count 2, and a list whose length is not a multiple of k gives a
// count that disagrees with the bytes.
WheelBlocks makeBlocks(int v, int k, int t, std::initializer_list<int> indices)
{
    WheelBlocks blocks{v, k, t, static_cast<uint32_t>(indices.size() / k), {}};
    for (const int index : indices)
        blocks.blocks.append(static_cast<char>(index));
    return blocks;
}

// Every k-subset of 1 ... v, enough bytes that gzip wins.
WheelBlocks allSubsets(int v, int k, int t)
{
    // Walks the k-subsets in lexicographic order starting from {1, ..., k}, so allSubsets(12, 6,
    // 5) yields C(12, 6) = 924 blocks, which is 5544 bytes.
    WheelBlocks blocks{v, k, t, 0, {}};
    std::vector<int> c(k);
    for (int i = 0; i < k; ++i)
        c[i] = i + 1;
    while (true) {
        for (const int x : c)
            blocks.blocks.append(static_cast<char>(x));
        ++blocks.count;
        // Finds the rightmost position still below its highest possible value v - k + i + 1. With
        // v = 5 and k = 3, after {1, 4, 5} positions 2 and 1 already hold their maxima 5 and 4, so
        // position 0 rises to 2 and the tail restarts as {2, 3, 4}.
        int i = k - 1;
        while (i >= 0 && c[i] == v - k + i + 1)
            --i;
        // Every position at its maximum means the last subset {v - k + 1, ..., v} has just been
        // appended.
        if (i < 0)
            return blocks;
        ++c[i];
        for (int j = i + 1; j < k; ++j)
            c[j] = c[j - 1] + 1;
    }
}

// v = 6 has no wheel, (7, 4) has none between k = 3 and k = 5, and (7, 5) has no t = 3 between t = 2 and 4.
WheelTableWriter sparseWriter()
{
    // The arguments follow the header bytes checked below: maxV 7, minV 5, maxK 5, maxT 4.
    WheelTableWriter writer(7, 5, 5, 4);
    EXPECT_TRUE(writer.setBlocks(makeBlocks(5, 3, 2, {1, 2, 3, 3, 4, 5})));
    EXPECT_TRUE(writer.setBlocks(makeBlocks(7, 3, 2, {1, 2, 3})));
    EXPECT_TRUE(writer.setBlocks(makeBlocks(7, 5, 2, {1, 2, 3, 4, 5})));
    EXPECT_TRUE(writer.setBlocks(makeBlocks(7, 5, 4, {3, 4, 5, 6, 7})));
    return writer;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// Builds a 6-byte range record: the largest key, the smallest key, the offset's low two bytes and
// two zero bytes, so the offsets written here must stay below 65536.
QByteArray range(int largest, int smallest, uint32_t offset)
{
    return bytesOf({largest, smallest, int(offset & 0xFF), int(offset >> 8 & 0xFF), 0, 0});
}

// Builds a 16-byte T record: the storage flag in byte 0, zeros in bytes 1 to 3, then count, data
// offset and data length as little-endian 32-bit words.
QByteArray tRecord(int flag, uint32_t count, uint32_t offset, uint32_t length)
{
    QByteArray record(16, '\0');
    auto* p = reinterpret_cast<uint8_t*>(record.data());
    p[0] = static_cast<uint8_t>(flag);
    le::store32(p + 4, count);
    le::store32(p + 8, offset);
    le::store32(p + 12, length);
    return record;
}

} // namespace

TEST(WheelTableWriter, WritesHeaderThenVKTablesTRecordsAndData)
{
    WheelTableWriter writer = sparseWriter();
    const QByteArray file = writer.build();

    QByteArray header(24, '\0');
    auto* h = reinterpret_cast<uint8_t*>(header.data());
    h[0] = 7, h[1] = 5, h[2] = 5, h[3] = 4;
    le::store32(h + 4, 5); // T records, the empty t = 3 one included
    // Table bases: the V table sits right after the header at 24, the K tables at 24 + 3 × 6 = 42,
    // the T records at 42 + 4 × 6 = 66 and the data at 66 + 5 × 16 = 146.
    le::store32(h + 8, 24);
    le::store32(h + 12, 24 + 18);
    le::store32(h + 16, 42 + 24);
    le::store32(h + 20, 66 + 80);
    QByteArray expected = header;
    // One V record per v from 5 to 7, each holding its k range and the byte offset of its K
    // records. v = 5 starts at 0, the empty v = 6 stores range 0, 0, and v = 7 starts one record
    // in, at 6.
    expected += range(3, 3, 0) + range(0, 0, 6) + range(5, 3, 6); // V table
    // Within each v the K records run from the smallest k up, each giving a t range and a T
    // offset. For v = 7, k = 4 is empty, and k = 5 spans t = 2 ... 4 starting at byte 32, the
    // third T record.
    expected += range(2, 2, 0) + range(2, 2, 16) + range(0, 0, 32) + range(4, 2, 32); // K tables
    // Flag 0 keeps the bytes raw. Each data offset continues where the previous record ended, and
    // the t = 3 gap still takes a record, with count 0 and length 0.
    expected += tRecord(0, 2, 0, 6) + tRecord(0, 1, 6, 3) + tRecord(0, 1, 9, 5) + tRecord(0, 0, 14, 0)
        + tRecord(0, 1, 14, 5);
    expected += bytesOf({1, 2, 3, 3, 4, 5, 1, 2, 3, 1, 2, 3, 4, 5, 3, 4, 5, 6, 7});
    EXPECT_EQ(file.toHex(' '), expected.toHex(' '));
}

TEST(WheelTable, LooksUpOnlyTheTriplesWithData)
{
    WheelTable table;
    table.setBytes(sparseWriter().build());
    struct Case {
        int v, k, t;
        bool found;
    } cases[] = {
        {5, 3, 2, true},
        {7, 3, 2, true},
        {7, 5, 2, true},
        {7, 5, 4, true},
        {7, 5, 3, false}, // the gap in the t range
        {7, 4, 2, false}, // the k without data
        {6, 3, 2, false}, // the v without data
        {4, 3, 2, false},
        {8, 3, 2, false}, // outside minV ... maxV
        {5, 2, 1, false},
        {5, 4, 2, false},
        {5, 3, 3, false},
        {5, 3, 1, false},
        {5, 0, 0, false},
    };
    // A miss must also leave count at 0, so in every case found and count != 0 agree.
    for (const Case& c : cases) {
        WheelBlocks blocks;
        EXPECT_EQ(table.lookUp(c.v, c.k, c.t, blocks), c.found) << c.v << ' ' << c.k << ' ' << c.t;
        EXPECT_EQ(blocks.count != 0, c.found);
    }
    WheelBlocks blocks;
    ASSERT_TRUE(table.lookUp(5, 3, 2, blocks));
    EXPECT_EQ(blocks.count, 2u);
    EXPECT_EQ(blocks.blocks, bytesOf({1, 2, 3, 3, 4, 5}));
    WheelHeader header;
    ASSERT_TRUE(table.readHeader(header));
    EXPECT_EQ(header.maxV, 7);
    EXPECT_EQ(header.minV, 5);
    EXPECT_EQ(header.maxK, 5);
    EXPECT_EQ(header.maxT, 4);
    // The empty t = 3 record is not listed; only the four triples with data appear.
    EXPECT_EQ(table.entries().size(), 4u);
}

TEST(WheelTableWriter, CompressesWhenShorterAndRoundTripsThroughAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("whls.vrw"));
    WheelTableWriter writer(12, 10, 7, 6);
    const WheelBlocks big = allSubsets(12, 6, 5);
    ASSERT_TRUE(writer.setBlocks(big));
    ASSERT_TRUE(writer.save(path));
    // save must leave neither the .tmp file nor any other file beside the table.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("whls.vrw")});

    const QByteArray file = readFile(path);
    // The header, the V table for v = 10 ... 12, one K record and one T record all come before any
    // data.
    ASSERT_GT(file.size(), 24 + 3 * 6 + 6 + 16);
    // The T base is stored at header byte 16. The only T record is the first one there, and flag 1
    // marks its data as compressed.
    const qint64 tBase = le::load32(reinterpret_cast<const uint8_t*>(file.constData()) + 16);
    EXPECT_EQ(file[tBase], 1) << "the 924 blocks must be stored compressed";
    EXPECT_LT(file.size(), big.blocks.size());

    WheelTable table;
    ASSERT_TRUE(table.load(path));
    WheelBlocks blocks;
    ASSERT_TRUE(table.lookUp(12, 6, 5, blocks)) << table.errorString().toStdString();
    EXPECT_EQ(blocks.count, 924u);
    EXPECT_EQ(blocks.blocks, big.blocks);
}

TEST(WheelTableWriter, RefusesBlocksThatDoNotFit)
{
    // (maxV, minV, maxK, maxT) = (10, 5, 7, 6). Every call below is rejected and must leave the
    // writer holding nothing.
    WheelTableWriter writer(10, 5, 7, 6);
    EXPECT_FALSE(writer.setBlocks(makeBlocks(11, 3, 2, {1, 2, 3}))); // v beyond maxV
    EXPECT_FALSE(writer.setBlocks(makeBlocks(4, 3, 2, {1, 2, 3}))); // v below minV
    EXPECT_FALSE(writer.setBlocks(makeBlocks(6, 3, 2, {1, 2, 7}))); // index above v
    EXPECT_FALSE(writer.setBlocks(makeBlocks(6, 3, 2, {0, 1, 2}))); // index 0
    EXPECT_FALSE(writer.setBlocks(makeBlocks(6, 3, 4, {1, 2, 3}))); // t above k
    WheelBlocks wrongCount = makeBlocks(6, 3, 2, {1, 2, 3});
    // Three bytes with k = 3 make one block, so a count of 2 disagrees with the data.
    wrongCount.count = 2;
    EXPECT_FALSE(writer.setBlocks(wrongCount));
    EXPECT_EQ(writer.size(), 0);
    // minV is above maxV, so build returns no bytes at all.
    WheelTableWriter badHeader(5, 6, 7, 6);
    EXPECT_TRUE(badHeader.build().isEmpty());
}

// Each case damages one field of a good table; the look-up must fail with a reason, never read past the file.
TEST(WheelTable, DamagedTablesFailTheLookUpCleanly)
{
    WheelTableWriter writer(7, 5, 5, 4);
    ASSERT_TRUE(writer.setBlocks(makeBlocks(5, 3, 2, {1, 2, 3, 3, 4, 5})));
    // The table under damage holds one wheel: the V record for v = 5 at 24, its single K record at
    // 42, one T record at 48 and six data bytes at 64.
    const QByteArray good = writer.build();
    // Layout: header 24, V table 18 (v = 5 at 24), K table at 42, T record at 48, data at 64.
    const auto set32 = [](qsizetype at, uint32_t value) {
        return [at, value](QByteArray& b) { le::store32(reinterpret_cast<uint8_t*>(b.data()) + at, value); };
    };
    const auto set8
        = [](qsizetype at, int value) { return [at, value](QByteArray& b) { b[at] = static_cast<char>(value); }; };
    // packed inflates to the good data, while packedBad ends in 6, one above v = 5.
    const QByteArray packed = gzipCompress(bytesOf({1, 2, 3, 3, 4, 5}));
    const QByteArray packedBad = gzipCompress(bytesOf({1, 2, 3, 3, 4, 6}));
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* error;
    } cases[] = {
        {"V table offset past the end", set32(8, 0xFFFFFFF0u), "V record"},
        {"K offset past the end", set32(26, 0x7FFFFFFFu), "K record"},
        {"K base wraps", set32(12, 0xFFFFFFFFu), "K record"},
        {"T offset past the end", set32(44, 1000), "T record"},
        {"T base below the header", set32(16, 0), "T record"},
        {"unknown storage flag", set8(48, 2), "storage flag"},
        {"data offset past the end", set32(56, 1), "outside the file"},
        {"data length past the end", set32(60, 7), "outside the file"},
        {"count larger than the raw data", set32(52, 3), "holds 6 bytes, not 9"},
        {"count beyond any wheel", set32(52, 0xFFFFFFFFu), "more than a wheel"},
        {"zero blocks", set32(52, 0), "no blocks"},
        {"index 0", set8(64, 0), "index 0"},
        {"index above v", set8(69, 6), "index 6"},
        {"flagged compressed but raw", set8(48, 1), "damaged"},
        {"compressed stream with index above v",
            [&](QByteArray& b) {
                // Keeps the header, tables and T record, replaces the raw data with the stream,
                // sets the flag to compressed and sets the length at byte 60 to the stream's size.
                b.truncate(64);
                b += packedBad;
                b[48] = 1;
                le::store32(reinterpret_cast<uint8_t*>(b.data()) + 60, uint32_t(packedBad.size()));
            },
            "index 6"},
        {"compressed stream holding more than its count",
            [&](QByteArray& b) {
                b.truncate(64);
                b += packed;
                b[48] = 1;
                // Count 1 expects 3 bytes, but the stream inflates to 6.
                le::store32(reinterpret_cast<uint8_t*>(b.data()) + 52, 1);
                le::store32(reinterpret_cast<uint8_t*>(b.data()) + 60, uint32_t(packed.size()));
            },
            "not 3"},
        {"damaged stream",
            [&](QByteArray& b) {
                b.truncate(64);
                // Dropping the last 6 bytes cuts into the 8-byte gzip trailer, so the stream no
                // longer ends properly.
                b += packed.left(packed.size() - 6);
                b[48] = 1;
                le::store32(reinterpret_cast<uint8_t*>(b.data()) + 60, uint32_t(packed.size() - 6));
            },
            "damaged"},
        {"header cut short", [](QByteArray& b) { b.truncate(20); }, "shorter than its header"},
    };
    // Each case starts from a fresh copy of the good table and a fresh WheelTable, so no damage or
    // error text carries over from one case to the next.
    for (const Case& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        WheelTable table;
        table.setBytes(bytes);
        WheelBlocks blocks;
        EXPECT_FALSE(table.lookUp(5, 3, 2, blocks)) << c.name;
        EXPECT_TRUE(table.errorString().contains(QLatin1StringView(c.error)))
            << c.name << ": " << table.errorString().toStdString();
        EXPECT_EQ(blocks.count, 0u) << c.name;
        EXPECT_TRUE(blocks.blocks.isEmpty()) << c.name;
    }
}

TEST(WheelTable, EveryTruncationFailsOrGivesTheSameBlocks)
{
    WheelTableWriter writer(12, 10, 7, 6);
    // Two wheels go in: 924 blocks of six indices and three blocks of three.
    ASSERT_TRUE(writer.setBlocks(allSubsets(12, 6, 5)));
    ASSERT_TRUE(writer.setBlocks(makeBlocks(10, 3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9})));
    const QByteArray good = writer.build();
    WheelTable reference;
    reference.setBytes(good);
    const std::vector<WheelBlocks> all = reference.entries();
    ASSERT_EQ(all.size(), 2u);
    // Tries every prefix from 0 bytes up to one byte short of the file. A look-up may fail, but
    // whatever it returns must equal the full table's blocks.
    for (qsizetype size = 0; size < good.size(); ++size) {
        WheelTable table;
        table.setBytes(good.left(size));
        for (const WheelBlocks& expected : all) {
            WheelBlocks blocks;
            if (table.lookUp(expected.v, expected.k, expected.t, blocks)) {
                EXPECT_EQ(blocks.blocks, expected.blocks) << size;
            }
        }
    }
}

// Every V record points at one K table and every K record at one run of T records, each of them a stream that
// inflates to far more than its count. Listing such a table would look up 255 × 255 × 255 triples and inflate the
// stream for each; the first record reached a second time ends the listing.
TEST(WheelTable, ListingEndsWhereRecordsAreShared)
{
    // 20000 bytes of 1, packed once; every T record claims count 1000 for this same stream.
    const QByteArray data = gzipCompress(QByteArray(20000, '\1'));
    QByteArray vTable, kTable, tRecords;
    for (int i = 0; i < 255; ++i) {
        // Every record is range(255, 1, 0): keys 1 ... 255, all at offset 0. So every v shares one
        // K table and every k shares one run of T records.
        vTable += range(255, 1, 0);
        kTable += range(255, 1, 0);
        tRecords += tRecord(1, 1000, 0, static_cast<uint32_t>(data.size()));
    }
    // Header: maxV 255, minV 1, maxK 255, maxT 255 and 255 T records, with the tables laid end to
    // end.
    QByteArray bytes(kWheelHeaderSize, '\0');
    auto* h = reinterpret_cast<uint8_t*>(bytes.data());
    h[0] = 255;
    h[1] = 1;
    h[2] = 255;
    h[3] = 255;
    le::store32(h + 4, 255);
    le::store32(h + 8, kWheelHeaderSize);
    le::store32(h + 12, static_cast<uint32_t>(kWheelHeaderSize + vTable.size()));
    le::store32(h + 16, static_cast<uint32_t>(kWheelHeaderSize + vTable.size() + kTable.size()));
    le::store32(h + 20, static_cast<uint32_t>(kWheelHeaderSize + vTable.size() + kTable.size() + tRecords.size()));
    bytes += vTable + kTable + tRecords + data;

    WheelTable table;
    table.setBytes(bytes);
    EXPECT_TRUE(table.entries().empty());
    EXPECT_TRUE(table.errorString().contains(QLatin1StringView("overlap"))) << table.errorString().toStdString();
    // A single look-up still reads its record and refuses the data.
    WheelBlocks blocks;
    // Every record this look-up passes is one of the identical copies. Count 1000 of 4-index
    // blocks expects 4000 bytes, but the stream inflates to 20000.
    EXPECT_FALSE(table.lookUp(9, 4, 3, blocks));
    EXPECT_TRUE(table.errorString().contains(QLatin1StringView("not 4000"))) << table.errorString().toStdString();
}

TEST(WheelTable, MissingFileFailsWithoutAMessage)
{
    WheelTable table;
    // A path that cannot be opened leaves the table empty, so readHeader and lookUp fail
    // afterwards too.
    EXPECT_FALSE(table.load(QStringLiteral("/nonexistent/whls.vrw")));
    WheelHeader header;
    EXPECT_FALSE(table.readHeader(header));
    WheelBlocks blocks;
    EXPECT_FALSE(table.lookUp(10, 6, 5, blocks));
}
