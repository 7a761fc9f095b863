/*
 * Covers the purchase list file. It starts with a 32-byte magic text, then at offset 32 holds four
 * little-endian 32-bit fields: the entry count and the byte lengths of three gzip blocks. The
 * blocks follow the header: the entry records, the number bytes and the special bytes. Helpers
 * build such files by hand, so any declared count or length can disagree with what follows. They
 * read the bytes through a QBuffer, the same way a load does. The tests check that a list survives
 * a round trip, that files from Python's gzip work both ways, and that every damaged or truncated
 * file is refused and leaves the list empty. They also check the load and save prompts, and that a
 * failed save keeps the changed flag.
 */
#include "core/ByteOrder.h"
#include "core/Gzip.h"
#include "purchase/PurchaseFileReader.h"
#include "purchase/PurchaseFileWriter.h"

#include "PurchaseFixtures.h"
#include "support/PromptRecorder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// Joins the fixed-size encoded records without compressing them. Callers gzip the result
// themselves before using it as the first block.
QByteArray entryBytes(std::initializer_list<PURCHASEDATA> entries)
{
    QByteArray raw;
    for (const PURCHASEDATA& e : entries) {
        uint8_t record[kPurchaseRecordSize];
        encodePurchase(e, record);
        raw.append(reinterpret_cast<const char*>(record), kPurchaseRecordSize);
    }
    return raw;
}

// Offsets index into the number and special blocks. The defaults describe a bet without a special.
PURCHASEDATA entry(int32_t offset, uint8_t count, int32_t specialOffset = 0, uint8_t specialCount = 0)
{
    PURCHASEDATA e;
    e.numberOffset = offset;
    e.numberCount = count;
    e.specialOffset = specialOffset;
    e.specialCount = specialCount;
    return e;
}

// A file laid out by hand, so tests can make files that lie about themselves.
QByteArray buildFile(int32_t count, const QByteArray& b1, const QByteArray& b2, const QByteArray& b3,
    std::optional<int32_t> l1 = {}, std::optional<int32_t> l2 = {}, std::optional<int32_t> l3 = {})
{
    // The magic is resized to the header size, and the new bytes are zero. The four fields at 32
    // to 47 are then filled in.
    QByteArray file = purchaseFileMagic();
    file.resize(kPurchaseHeaderSize);
    auto* h = reinterpret_cast<uint8_t*>(file.data());
    // The count is stored as its raw bits, so -1 becomes 0xffffffff and a reader sees it as
    // negative again.
    le::store32(h + 32, static_cast<uint32_t>(count));
    // Each length defaults to the real block size. Passing a value lets a case declare a length
    // that doesn't match the bytes after it.
    le::store32(h + 36, static_cast<uint32_t>(l1.value_or(static_cast<int32_t>(b1.size()))));
    le::store32(h + 40, static_cast<uint32_t>(l2.value_or(static_cast<int32_t>(b2.size()))));
    le::store32(h + 44, static_cast<uint32_t>(l3.value_or(static_cast<int32_t>(b3.size()))));
    return file + b1 + b2 + b3;
}

// Reads `bytes` into a list that held a bet before, as Load does.
bool readBytes(QByteArray bytes, PurchaseList& list, QString* detail = nullptr)
{
    // The buffer wraps the by-value copy, so the caller's array is never touched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PurchaseFileReader reader;
    const bool ok = reader.read(buffer, list);
    // The detail is copied out before returning so failing cases can check it isn't empty.
    if (detail)
        *detail = reader.detail();
    if (!ok) {
        // Every failure shows the same user message whatever broke. Only the detail names the
        // cause.
        EXPECT_EQ(reader.errorString(), QStringLiteral("打开文件失败！"));
    }
    return ok;
}

PurchaseList checkedList()
{
    // The three bets are: one with special 7, one without a special and one with special 16. Only
    // the first two get hit counts, so the third keeps its unset value.
    PurchaseList list
        = makeList({{{1, 5, 12, 23, 30, 33}, {7}}, {{2, 3, 4, 5, 6, 7}, {}}, {{8, 9, 10, 11, 12, 13}, {16}}});
    list.mutableEntries()[0].hits = 5;
    list.mutableEntries()[0].specialHits = 1;
    list.mutableEntries()[1].hits = 0;
    list.mutableEntries()[1].specialHits = 0;
    return list;
}

TEST(PurchaseFile, WritesAndReadsBack)
{
    const PurchaseList list = checkedList();
    const QByteArray bytes = PurchaseFileWriter::encode(list);
    EXPECT_EQ(bytes.left(32), purchaseFileMagic());
    EXPECT_EQ(le::load32(reinterpret_cast<const uint8_t*>(bytes.constData()) + 32), 3u);
    // The target starts with another bet and with checked set. This shows that reading replaces
    // the entries and clears the flag.
    PurchaseList back = makeList({{{9}, {}}});
    back.checked = true;
    ASSERT_TRUE(readBytes(bytes, back));
    EXPECT_EQ(betsOf(back), betsOf(list));
    EXPECT_EQ(back.numberBlock(), list.numberBlock());
    EXPECT_EQ(back.specialBlock(), list.specialBlock());
    // Hits are stored as they were; the checked flag is not.
    EXPECT_EQ(back.entries()[0].hits, 5);
    EXPECT_EQ(back.entries()[0].specialHits, 1);
    // The third entry never had hits assigned and reads back as -1.
    EXPECT_EQ(back.entries()[2].hits, -1);
    EXPECT_FALSE(back.checked);
}

TEST(PurchaseFile, HeaderTextIsNotExamined)
{
    QByteArray bytes = PurchaseFileWriter::encode(checkedList());
    // Overwriting the start of the magic text doesn't stop the read.
    bytes.replace(0, 14, "SOMETHINGELSE!");
    PurchaseList back;
    ASSERT_TRUE(readBytes(bytes, back));
    EXPECT_EQ(back.size(), 3);
}

TEST(PurchaseFile, ListWithoutSpecialsHasNoThirdBlock)
{
    const PurchaseList list = makeList({{{1, 2, 3, 4, 5, 6}, {}}});
    const QByteArray bytes = PurchaseFileWriter::encode(list);
    // The third length field is 0 when no bet has a special.
    EXPECT_EQ(le::load32(reinterpret_cast<const uint8_t*>(bytes.constData()) + 44), 0u);
    PurchaseList back;
    ASSERT_TRUE(readBytes(bytes, back));
    EXPECT_FALSE(back.hasSpecialBlock());
    EXPECT_EQ(betsOf(back), betsOf(list));
}

// A file built by an independent gzip is read, and ours are read by it.
TEST(PurchaseFile, InteroperatesWithPythonGzip)
{
    QTemporaryDir dir;
    const PurchaseList list = checkedList();
    QByteArray records;
    for (const PURCHASEDATA& e : list.entries()) {
        uint8_t raw[kPurchaseRecordSize];
        encodePurchase(e, raw);
        records.append(reinterpret_cast<const char*>(raw), kPurchaseRecordSize);
    }
    const auto block = [](const std::vector<uint8_t>& v) {
        return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
    };
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("b1")), records));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("b2")), block(list.numberBlock())));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("b3")), block(list.specialBlock())));
    // The script gzips each raw block at level 9 and builds a header of the 28-byte magic, four
    // zero bytes, the count 3 and the three lengths. It also cuts our file at byte 48 by its
    // stored lengths and checks that each part decompresses to the matching raw block.
    const QString script = QStringLiteral(
        "import gzip, struct, sys, os\n"
        "d = sys.argv[1]\n"
        "blocks = [gzip.compress(open(os.path.join(d, n), 'rb').read(), compresslevel=9) for n in ('b1', 'b2', 'b3')]\n"
        "head = b'KESTRAVOLNIDEX PURCHASE LIST' + bytes(4) + struct.pack('<iiii', 3, *map(len, blocks))\n"
        "open(os.path.join(d, 'py.qd'), 'wb').write(head + b''.join(blocks))\n"
        "ours = open(os.path.join(d, 'ours.qd'), 'rb').read()\n"
        "n, l1, l2, l3 = struct.unpack('<iiii', ours[32:48])\n"
        "parts = [ours[48:48 + l1], ours[48 + l1:48 + l1 + l2], ours[48 + l1 + l2:48 + l1 + l2 + l3]]\n"
        "for name, part in zip(('b1', 'b2', 'b3'), parts):\n"
        "    assert gzip.decompress(part) == open(os.path.join(d, name), 'rb').read(), name\n");
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("ours.qd")), PurchaseFileWriter::encode(list)));
    QByteArray err;
    // python3 must be on the PATH. A failed assertion inside the script gives a nonzero exit, and
    // its stderr is reported.
    ASSERT_EQ(runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, dir.path()}, nullptr, &err), 0)
        << err.toStdString();
    PurchaseList back;
    ASSERT_EQ(loadPurchaseFile(dir.filePath(QStringLiteral("py.qd")), back), PurchaseLoad::Loaded);
    EXPECT_EQ(betsOf(back), betsOf(list));
    EXPECT_EQ(back.entries()[0].hits, 5);
}

TEST(PurchaseFile, HostileFilesFailCleanly)
{
    const QByteArray numbers = gzipCompress(QByteArray("\x01\x02\x03\x04\x05\x06", 6));
    const QByteArray specials = gzipCompress(QByteArray("\x07", 1));
    const QByteArray one = gzipCompress(entryBytes({entry(0, 6)}));
    const QByteArray withSpecial = gzipCompress(entryBytes({entry(0, 6, 0, 1)}));
    QByteArray badCrc = numbers;
    // The last 8 bytes of a gzip stream are the CRC32 and then the size. Flipping bits in the
    // first CRC byte leaves the data intact but makes the checksum wrong.
    badCrc[badCrc.size() - 8] = static_cast<char>(badCrc[badCrc.size() - 8] ^ 0x55);
    struct Case {
        const char* name;
        QByteArray file;
    };
    // Each case breaks one thing and tells the truth about the rest. Eight MiB of zeros compress
    // to a small block yet inflate far past one entry. 0x7ffffffe plus six numbers doesn't fit in
    // a 32-bit int.
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"header cut short", buildFile(1, one, numbers, {}).left(40)},
        {"negative entry count", buildFile(-1, one, numbers, {})},
        {"huge entry count", buildFile(0x7fffffff, one, numbers, {})},
        {"count above the entries stored", buildFile(2, one, numbers, {})},
        {"entries past the count", buildFile(1, gzipCompress(entryBytes({entry(0, 6), entry(0, 6)})), numbers, {})},
        {"entries inflating far past the count", buildFile(1, gzipCompress(QByteArray(8 << 20, '\0')), numbers, {})},
        {"negative block length", buildFile(1, one, numbers, {}, {}, -5)},
        {"block length past the file", buildFile(1, one, numbers, {}, {}, numbers.size() + 1)},
        {"huge block length", buildFile(1, one, numbers, {}, 0x7fffffff)},
        {"entries not gzip", buildFile(1, QByteArray(30, 'x'), numbers, {})},
        {"numbers not gzip", buildFile(1, one, QByteArray(30, 'x'), {})},
        {"numbers with a bad checksum", buildFile(1, one, badCrc, {})},
        {"empty number block stream", buildFile(1, one, {}, {})},
        {"specials not gzip", buildFile(1, withSpecial, numbers, QByteArray(30, 'x'))},
        {"negative number offset", buildFile(1, gzipCompress(entryBytes({entry(-1, 6)})), numbers, {})},
        {"numbers past the block", buildFile(1, gzipCompress(entryBytes({entry(1, 6)})), numbers, {})},
        {"offset near the 32-bit end", buildFile(1, gzipCompress(entryBytes({entry(0x7ffffffe, 6)})), numbers, {})},
        {"no numbers", buildFile(1, gzipCompress(entryBytes({entry(0, 0)})), numbers, {})},
        {"more than ten numbers", buildFile(1, gzipCompress(entryBytes({entry(0, 11)})), numbers, {})},
        {"special without a special block", buildFile(1, withSpecial, numbers, {})},
        {"special past its block", buildFile(1, gzipCompress(entryBytes({entry(0, 6, 1, 1)})), numbers, specials)},
        {"negative special offset", buildFile(1, gzipCompress(entryBytes({entry(0, 6, -3, 1)})), numbers, specials)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts full, so any failure that forgot to clear it would show.
        PurchaseList list = checkedList();
        QString detail;
        EXPECT_FALSE(readBytes(c.file, list, &detail));
        EXPECT_FALSE(detail.isEmpty());
        EXPECT_TRUE(list.isEmpty());
        EXPECT_FALSE(list.hasNumberBlock());
        EXPECT_FALSE(list.hasSpecialBlock());
    }
    // The control case: the same pieces told truthfully read fine.
    PurchaseList list;
    // The control case builds its file from the same blocks and a matching count, and it must
    // read.
    ASSERT_TRUE(readBytes(buildFile(1, withSpecial, numbers, specials), list));
    EXPECT_EQ(betAt(list, 0), (Bet{{1, 2, 3, 4, 5, 6}, {7}}));
}

TEST(PurchaseFile, EveryTruncationFails)
{
    const QByteArray good = PurchaseFileWriter::encode(checkedList());
    // Every prefix from 0 bytes up to one byte short of the whole file must fail and leave the
    // list empty.
    for (qsizetype size = 0; size < good.size(); ++size) {
        PurchaseList list = checkedList();
        EXPECT_FALSE(readBytes(good.left(size), list)) << "cut at " << size;
        EXPECT_TRUE(list.isEmpty());
    }
}

TEST(PurchaseFile, LoadShowsTheMessageAndClearsTheList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.qd"));
    ASSERT_TRUE(writeFile(path, QByteArray(100, 'z')));
    PromptRecorder recorder;
    recorder.expect(QStringLiteral("打开文件失败！"));
    PurchaseList list = checkedList();
    list.changed = true;
    // The list is cleared even though it held unsaved changes. The recorder confirms that exactly
    // the expected error prompt appeared.
    EXPECT_EQ(loadPurchaseFile(path, list), PurchaseLoad::Failed);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(recorder.problems().isEmpty()) << recorder.problems().join(u'\n').toStdString();
    EXPECT_EQ(recorder.shown().value(0).icon, Prompt::Icon::Error);

    // A file that cannot be opened changes nothing and says nothing.
    PurchaseList kept = checkedList();
    // A path that doesn't exist returns NotOpened, keeps all three bets and adds no prompt, so one
    // prompt remains in total.
    EXPECT_EQ(loadPurchaseFile(dir.filePath(QStringLiteral("missing.qd")), kept), PurchaseLoad::NotOpened);
    EXPECT_EQ(kept.size(), 3);
    EXPECT_EQ(recorder.shown().size(), 1);
}

TEST(PurchaseFile, FailedWriteKeepsTheOldFileAndTheChangedFlag)
{
    QTemporaryDir dir;
    PromptRecorder recorder;
    // A name inside a folder that does not exist cannot be written.
    const QString path = dir.filePath(QStringLiteral("missing/list.qd"));
    recorder.expect(QStringLiteral("无法保存文件"));
    PurchaseList list = checkedList();
    list.changed = true;
    // The save fails with the prompt, and changed stays true so the list is still marked unsaved.
    EXPECT_EQ(savePurchaseFile(path, list), PurchaseSave::Failed);
    EXPECT_TRUE(list.changed);
    EXPECT_TRUE(recorder.problems().isEmpty()) << recorder.problems().join(u'\n').toStdString();

    // Replacing a file goes through a file aside: the old one stays whole until the new one is complete.
    const QString good = dir.filePath(QStringLiteral("list.qd"));
    ASSERT_TRUE(writeFile(good, QByteArray("old")));
    EXPECT_EQ(savePurchaseFile(good, list), PurchaseSave::Saved);
    EXPECT_FALSE(list.changed);
    EXPECT_EQ(readFile(good), PurchaseFileWriter::encode(list));
    // Only list.qd remains in the folder, so no temporary file is left after the replace.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.qd")});
}

} // namespace
