/*
 * Tests reading and writing of the data file: a 28-byte header block, the type record at offset
 * 28, then a URL block and a draw block, each packed or raw by one compressed flag. With no
 * sources the draws start at offset 106. DataFileReader runs readHeader, then optionally
 * readUpdateSources, then readDraws, and reports trouble through errorString and hasError rather
 * than through readDraws' result. Hand-built files let sizes and counts disagree with their
 * blocks, and a failing device checks write errors. saveDataFile, loadDataFile and
 * updateDrawsInFile are checked for layout, round trips and refusals.
 */
#include "core/DataFile.h"
#include "core/ByteOrder.h"
#include "core/Gzip.h"

#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// Lays draws end to end as fixed kDrawRecordSize records, which is what a draw block holds once
// inflated.
QByteArray encodeDraws(const std::vector<NUMSTRUCT>& draws)
{
    QByteArray raw(static_cast<qsizetype>(draws.size()) * kDrawRecordSize, '\0');
    for (std::size_t i = 0; i < draws.size(); ++i)
        encodeDraw(draws[i], reinterpret_cast<uint8_t*>(raw.data()) + i * kDrawRecordSize);
    return raw;
}

QByteArray typeBytes(const TYPESTRUCT& type)
{
    QByteArray raw(kTypeRecordSize, '\0');
    encodeType(type, reinterpret_cast<uint8_t*>(raw.data()));
    return raw;
}

// Builds a data file by hand from its parts, so tests can make files that lie.
QByteArray buildFile(TYPESTRUCT type, const QByteArray& urlBlock, const QByteArray& drawBlock)
{
    // Only the two sizes follow the blocks. The compressed flag and the counts stay as the caller
    // set them, which is how a file can claim 1000 draws while holding 3.
    type.urlBlockSize = static_cast<uint16_t>(urlBlock.size());
    type.drawBlockSize = static_cast<uint32_t>(drawBlock.size());
    return dataFileHeaderBlock() + typeBytes(type) + urlBlock + drawBlock;
}

// Header and draw errors are kept apart because errorString is read after each stage; drawError
// stays empty when the header fails.
struct Loaded {
    bool headerOk = false;
    QString headerError;
    QString drawError;
    TYPESTRUCT type{};
    std::vector<NUMSTRUCT> draws;
};

// Takes the bytes by value because QBuffer needs a non-const array to point at.
Loaded loadBytes(QByteArray bytes)
{
    Loaded result;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DataFileReader reader(buffer);
    result.headerOk = reader.readHeader(result.type);
    result.headerError = reader.errorString();
    if (result.headerOk) {
        // readDraws is expected to return true even on broken blocks; what went wrong shows only
        // in errorString.
        EXPECT_TRUE(reader.readDraws(result.type, result.draws));
        result.drawError = reader.errorString();
    }
    return result;
}

// A device that fails every write after `budget` bytes, to prove write errors surface.
class FailDevice : public QBuffer {
public:
    explicit FailDevice(qint64 budget) : m_budget(budget) { }

protected:
    // A write longer than what is left fails whole, with nothing written, so a budget of 0 fails
    // the first write.
    qint64 writeData(const char* data, qint64 len) override
    {
        if (len > m_budget)
            return -1;
        m_budget -= len;
        return QBuffer::writeData(data, len);
    }

private:
    qint64 m_budget;
};

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    TYPESTRUCT m_type = makeType("ssq", 1, 33, 6, 16);
};

} // namespace

TEST_F(DataFileTest, FullSaveLaysOutTheBytesAndReadsBack)
{
    UpdateSources sources(kSourceSlots);
    sources[1] = makeSource("http://a.example/1", "[TITLE]");
    sources[4] = makeSource("http://b.example/2", "[OTHER]");
    const std::vector<NUMSTRUCT> draws = makeHistory(50);
    TYPESTRUCT type = m_type;
    // Set to 0 only to show that the save overwrites it: the saved file is packed and the flag
    // comes back as 1.
    type.compressed = 0;
    ASSERT_EQ(saveDataFile(path("a.vrd"), type, sources, draws), QString());
    EXPECT_EQ(type.urlCount, 2);
    EXPECT_EQ(type.drawCount, 50);
    EXPECT_EQ(type.compressed, 1);

    const QByteArray bytes = readFile(path("a.vrd"));
    EXPECT_EQ(bytes.left(28), dataFileHeaderBlock());
    EXPECT_EQ(bytes.mid(14, 4), QByteArray::fromHex("19790713"));
    // Bytes 24 ... 27 are the version, read little-endian; a saved file carries 01 00 00 02 here.
    EXPECT_EQ(bytes.mid(24, 4), QByteArray::fromHex("01000002"));
    EXPECT_EQ(bytes.mid(28, kTypeRecordSize), typeBytes(type));
    EXPECT_EQ(bytes.size(), kUrlBlockOffset + type.urlBlockSize + qsizetype(type.drawBlockSize));
    // Inflating the URL block, capped at 1 MiB, gives two records, because empty slots are not
    // written.
    const GunzipResult urls = gunzipBounded(bytes.mid(kUrlBlockOffset, type.urlBlockSize), 1 << 20);
    ASSERT_TRUE(urls.ok);
    EXPECT_EQ(urls.data.size(), 2 * kSourceRecordSize);
    const GunzipResult drawBlock = gunzipBounded(bytes.mid(kUrlBlockOffset + type.urlBlockSize), 1 << 20);
    ASSERT_TRUE(drawBlock.ok);
    EXPECT_EQ(drawBlock.data, encodeDraws(draws));

    const DataFileLoad load = loadDataFile(path("a.vrd"));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.error, QString());
    // Slots 2 and 5 come back as slots 1 and 2.
    ASSERT_GE(load.contents.sources.size(), 2u);
    EXPECT_STREQ(load.contents.sources[0]->url, "http://a.example/1");
    EXPECT_STREQ(load.contents.sources[1]->url, "http://b.example/2");
    EXPECT_EQ(encodeDraws(load.contents.draws), encodeDraws(draws));
}

TEST_F(DataFileTest, NoSourcesPutsTheDrawsAt106)
{
    TYPESTRUCT type = m_type;
    ASSERT_EQ(saveDataFile(path("b.vrd"), type, {}, makeHistory(3)), QString());
    EXPECT_EQ(type.urlBlockSize, 0);
    const QByteArray bytes = readFile(path("b.vrd"));
    // 1f 8b opens a gzip stream, so the draw block begins right after the type record.
    EXPECT_EQ(bytes.mid(106, 2), QByteArray::fromHex("1f8b"));

    TYPESTRUCT empty = m_type;
    ASSERT_EQ(saveDataFile(path("c.vrd"), empty, {}, {}), QString());
    // With no draws the file ends at 106 bytes, and loading it still succeeds.
    EXPECT_EQ(readFile(path("c.vrd")).size(), 106);
    const DataFileLoad load = loadDataFile(path("c.vrd"));
    EXPECT_TRUE(load.ok);
    EXPECT_TRUE(load.contents.draws.empty());
}

TEST_F(DataFileTest, BrokenFilesGiveTheirMessages)
{
    const std::vector<NUMSTRUCT> three = makeHistory(3);
    const QByteArray good = gzipCompress(encodeDraws(three));
    TYPESTRUCT counted = m_type;
    counted.compressed = 1;
    counted.drawCount = 3;
    QByteArray corrupted = good;
    // Two bytes of the packed stream are flipped; the cases only require at most 3 draws and a
    // zeroed count from it.
    corrupted[corrupted.size() / 2] = static_cast<char>(corrupted[corrupted.size() / 2] ^ 0x5A);
    corrupted[12] = static_cast<char>(corrupted[12] ^ 0x33);
    TYPESTRUCT lying = counted;
    // Claims 1000 draws over a stream that holds 3.
    lying.drawCount = 1000;
    // 50 MiB of one byte value packs small. With a count of 3, the reader must stop after 3 draws
    // rather than inflate it all.
    QByteArray bomb = gzipCompress(QByteArray(50 * 1024 * 1024, '\x01'));

    struct Case {
        const char* what;
        QByteArray bytes;
        QString headerError;
        QString drawError;
        int draws;
    };
    QByteArray version1 = buildFile(counted, {}, good);
    // buildFile copies the saved header, whose last version byte is 02; 01 and 00 here give the
    // older version that is accepted and the one that is refused.
    version1[27] = 0x01;
    QByteArray version0 = version1;
    version0[27] = 0x00;
    QByteArray badMagic = version1;
    // Byte 3 falls in the magic, and byte 20 in a run that must be zero.
    badMagic[3] = 'x';
    QByteArray badSignature = version1;
    badSignature[20] = 1;
    QByteArray hugeBlock = buildFile(counted, {}, good);
    // Offset 74 of the type record holds the draw block size, so this claims 4 GiB of draws that
    // are not there.
    le::store32(reinterpret_cast<uint8_t*>(hugeBlock.data()) + 28 + 74, 0xFFFFFFFFu);

    const Case cases[] = {
        {"empty file", {}, QStringLiteral("文件损坏！"), {}, 0},
        {"27 bytes", version1.left(27), QStringLiteral("文件损坏！"), {}, 0},
        {"bad magic", badMagic, QStringLiteral("文件无法识别！"), {}, 0},
        {"bad zero bytes", badSignature, QStringLiteral("文件无法识别！"), {}, 0},
        {"version 0x00000001", version0, QStringLiteral("文件版本不兼容！"), {}, 0},
        {"version 0x01000001", version1, {}, {}, 3},
        {"short type record", version1.left(28 + 40), QStringLiteral("文件数据信息损坏！"), {}, 0},
        {"draw block shorter than its size", version1.left(version1.size() - 1), {}, QStringLiteral("文件数据损坏！"),
            0},
        {"draw block size of 4 GiB", hugeBlock, {}, QStringLiteral("文件数据损坏！"), 0},
        {"corrupted gzip", buildFile(counted, {}, corrupted), {}, QStringLiteral("文件数据损坏！"), -1},
        {"count larger than the stream", buildFile(lying, {}, good), {}, {}, 3},
        {"stream far larger than the count", buildFile(counted, {}, bomb), {}, {}, 3},
    };
    for (const Case& c : cases) {
        const Loaded loaded = loadBytes(c.bytes);
        EXPECT_EQ(loaded.headerError, c.headerError) << c.what;
        if (!loaded.headerOk)
            continue;
        EXPECT_EQ(loaded.drawError, c.drawError) << c.what;
        // A draws value of -1 marks the corrupted stream, where some draws may decode before the
        // damage.
        if (c.draws >= 0) {
            EXPECT_EQ(int(loaded.draws.size()), c.draws) << c.what;
            // With no error, the count in the type is set to the draws read, so the lying count of
            // 1000 becomes 3; after an error it is 0.
            EXPECT_EQ(loaded.type.drawCount, c.drawError.isEmpty() ? c.draws : 0) << c.what;
        } else {
            EXPECT_LE(loaded.draws.size(), 3u) << c.what;
            EXPECT_EQ(loaded.type.drawCount, 0) << c.what;
        }
    }
}

TEST_F(DataFileTest, ShortTypeRecordKeepsTheBytesRead)
{
    // Cuts the file 10 bytes into the type record.
    QByteArray bytes = buildFile(m_type, {}, {}).left(28 + 10);
    TYPESTRUCT destination = makeType("zzzzzzzzzzzzzzzzzzzz", 4, 9, 9, 9);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DataFileReader reader(buffer);
    EXPECT_FALSE(reader.readHeader(destination));
    // The 10 bytes that arrived overwrite the destination and the rest keeps its old values, so
    // name[10] is still 'z' and kind is still 4.
    EXPECT_EQ(std::memcmp(destination.name, "ssq\0\0\0\0\0\0\0", 10), 0);
    EXPECT_EQ(destination.name[10], 'z');
    EXPECT_EQ(destination.kind, 4);
}

TEST_F(DataFileTest, EveryTruncationIsSurvived)
{
    UpdateSources sources(kSourceSlots);
    sources[0] = makeSource("http://a.example/", "[A]");
    TYPESTRUCT type = m_type;
    ASSERT_EQ(saveDataFile(path("t.vrd"), type, sources, makeHistory(40)), QString());
    const QByteArray bytes = readFile(path("t.vrd"));
    // Tries every prefix shorter than the full file, down to the empty one.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        QByteArray part = bytes.left(cut);
        QBuffer buffer(&part);
        buffer.open(QIODevice::ReadOnly);
        DataFileReader reader(buffer);
        TYPESTRUCT read{};
        if (!reader.readHeader(read)) {
            // The header needs all 106 bytes up to the end of the type record.
            EXPECT_LT(cut, kUrlBlockOffset);
            continue;
        }
        UpdateSources readSources;
        const bool sourcesOk = reader.readUpdateSources(read, readSources);
        // Sources load only once the whole URL block is present.
        EXPECT_EQ(sourcesOk, cut >= kUrlBlockOffset + type.urlBlockSize) << cut;
        std::vector<NUMSTRUCT> draws;
        EXPECT_TRUE(reader.readDraws(read, draws));
        // No prefix reaches the last byte of the draw block, so an error is recorded each time,
        // while readDraws still returns true.
        EXPECT_TRUE(reader.hasError()) << cut;
        EXPECT_LE(draws.size(), 40u);
    }
}

TEST_F(DataFileTest, RawBlocksLoadLikeTheirCompressedTwin)
{
    UpdateSources sources(kSourceSlots);
    sources[0] = makeSource("http://raw.example/", "[R]");
    const std::vector<NUMSTRUCT> draws = makeHistory(20);
    TYPESTRUCT raw = m_type;
    // A raw file as an older version wrote it: flag 0, with the URL record and the draws stored
    // unpacked.
    raw.compressed = 0;
    raw.urlCount = 1;
    raw.drawCount = 20;
    QByteArray urlRecord(kSourceRecordSize, '\0');
    encodeSource(*sources[0], reinterpret_cast<uint8_t*>(urlRecord.data()));
    ASSERT_TRUE(writeFile(path("raw.vrd"), buildFile(raw, urlRecord, encodeDraws(draws))));
    TYPESTRUCT packed = m_type;
    ASSERT_EQ(saveDataFile(path("packed.vrd"), packed, sources, draws), QString());

    const DataFileLoad a = loadDataFile(path("raw.vrd"));
    const DataFileLoad b = loadDataFile(path("packed.vrd"));
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.error, QString());
    EXPECT_EQ(encodeDraws(a.contents.draws), encodeDraws(b.contents.draws));
    ASSERT_EQ(a.contents.sources.size(), 1u);
    EXPECT_STREQ(a.contents.sources[0]->format, "[R]");
}

TEST_F(DataFileTest, DrawOnlyUpdateKeepsSourcesAndLeavesAnUnreadTail)
{
    UpdateSources sources(kSourceSlots);
    sources[2] = makeSource("http://keep.example/", "[KEEP]");
    TYPESTRUCT type = m_type;
    ASSERT_EQ(saveDataFile(path("u.vrd"), type, sources, makeHistory(500)), QString());
    const QByteArray before = readFile(path("u.vrd"));

    TYPESTRUCT update = m_type; // knows nothing of the file's URL block
    const std::vector<NUMSTRUCT> fewer = makeHistory(2);
    // Writing 2 draws over 500 must take the URL block size from the file itself and leave the URL
    // block untouched.
    ASSERT_EQ(updateDrawsInFile(path("u.vrd"), update, fewer), QString());
    EXPECT_EQ(update.urlBlockSize, type.urlBlockSize);
    const QByteArray after = readFile(path("u.vrd"));
    // The new draw block is shorter, so the old bytes after it remain; the stored draw block size
    // keeps the reader from reaching them.
    EXPECT_EQ(after.size(), before.size()); // the old tail stays
    EXPECT_EQ(after.mid(kUrlBlockOffset, type.urlBlockSize), before.mid(kUrlBlockOffset, type.urlBlockSize));

    const DataFileLoad load = loadDataFile(path("u.vrd"));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.error, QString());
    EXPECT_EQ(encodeDraws(load.contents.draws), encodeDraws(fewer));
    ASSERT_FALSE(load.contents.sources.empty());
    EXPECT_STREQ(load.contents.sources[0]->url, "http://keep.example/");
}

// A file of an older version holds both blocks raw. The update writes its draws packed and sets the flag that covers
// both blocks, so the URL block must be packed as well or its sources are lost.
TEST_F(DataFileTest, DrawOnlyUpdateOfARawFileKeepsItsSources)
{
    const std::vector<NUMSTRUCT> draws = makeHistory(3);
    TYPESTRUCT raw = m_type;
    raw.compressed = 0;
    raw.urlCount = 1;
    raw.drawCount = 3;
    QByteArray urlRecord(kSourceRecordSize, '\0');
    encodeSource(makeSource("http://raw.example/", "[R]"), reinterpret_cast<uint8_t*>(urlRecord.data()));
    ASSERT_TRUE(writeFile(path("raw.vrd"), buildFile(raw, urlRecord, encodeDraws(draws))));

    TYPESTRUCT update = m_type;
    const std::vector<NUMSTRUCT> more = makeHistory(4);
    ASSERT_EQ(updateDrawsInFile(path("raw.vrd"), update, more), QString());
    // The update packs both blocks and takes the URL count from the file.
    EXPECT_EQ(update.compressed, 1);
    EXPECT_EQ(update.urlCount, 1);
    const DataFileLoad load = loadDataFile(path("raw.vrd"));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.error, QString());
    EXPECT_EQ(encodeDraws(load.contents.draws), encodeDraws(more));
    ASSERT_EQ(load.contents.sources.size(), 1u);
    EXPECT_STREQ(load.contents.sources[0]->url, "http://raw.example/");
    EXPECT_STREQ(load.contents.sources[0]->format, "[R]");
}

TEST_F(DataFileTest, TooManyDrawsAreRefusedAndTheFileStays)
{
    TYPESTRUCT type = m_type;
    ASSERT_EQ(saveDataFile(path("big.vrd"), type, {}, makeHistory(10)), QString());
    const QByteArray before = readFile(path("big.vrd"));

    TYPESTRUCT tooMany = m_type;
    // 65536 draws is one too many for both paths; the message comes back and the file keeps its
    // earlier bytes.
    EXPECT_EQ(saveDataFile(path("big.vrd"), tooMany, {}, makeHistory(65536)),
        QStringLiteral("开奖记录超过 65535 期，无法保存！"));
    EXPECT_EQ(updateDrawsInFile(path("big.vrd"), tooMany, makeHistory(65536)),
        QStringLiteral("开奖记录超过 65535 期，无法保存！"));
    EXPECT_EQ(readFile(path("big.vrd")), before);

    TYPESTRUCT most = m_type;
    // 65535 is the most that saves and loads back.
    ASSERT_EQ(saveDataFile(path("big.vrd"), most, {}, makeHistory(65535)), QString());
    EXPECT_EQ(most.drawCount, 65535);
    EXPECT_EQ(loadDataFile(path("big.vrd")).contents.draws.size(), 65535u);
}

TEST_F(DataFileTest, WriteErrorsSurfaceAndAFailedSaveKeepsTheOldFile)
{
    // Each budget runs out at a different stage: at once, inside the 28-byte header block, one
    // byte short of offset 106, and later within the blocks.
    for (qint64 budget : {0, 27, 28 + 77, 200}) {
        FailDevice device(budget);
        device.open(QIODevice::ReadWrite);
        DataFileWriter writer(device);
        TYPESTRUCT type = m_type;
        UpdateSources sources(1);
        sources[0] = makeSource("http://x/", "[X]");
        // Either stage may be the one that fails; the test only requires that one does and that
        // hasError is set.
        const bool ok = writer.writeHeaderAndSources(type, sources) && writer.writeDraws(type, makeHistory(30));
        EXPECT_FALSE(ok) << budget;
        EXPECT_TRUE(writer.hasError()) << budget;
    }

    TYPESTRUCT type = m_type;
    // A folder that does not exist fails the save with its message and leaves no file behind.
    EXPECT_EQ(saveDataFile(path("missing-folder/x.vrd"), type, {}, makeHistory(2)), QStringLiteral("无法保存文件"));
    EXPECT_FALSE(QFile::exists(path("missing-folder/x.vrd")));
}

TEST_F(DataFileTest, OtherGzipImplementationsInterchange)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString gzipTool = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    // The test is skipped where either tool is not installed.
    if (python.isEmpty() || gzipTool.isEmpty())
        GTEST_SKIP() << "python3 or gzip missing";
    const std::vector<NUMSTRUCT> draws = makeHistory(300);
    const QByteArray raw = encodeDraws(draws);

    // A draw block compressed by Python's gzip module.
    QByteArray fromPython;
    // Compresses the raw draws with Python's gzip at level 9 and loads them as a hand-built draw
    // block.
    ASSERT_EQ(
        runProgram(python,
            {QStringLiteral("-c"),
                QStringLiteral("import gzip,sys; sys.stdout.buffer.write(gzip.compress(sys.stdin.buffer.read(), 9))")},
            &fromPython, nullptr, raw),
        0);
    TYPESTRUCT type = m_type;
    type.compressed = 1;
    type.drawCount = 300;
    const Loaded loaded = loadBytes(buildFile(type, {}, fromPython));
    EXPECT_EQ(loaded.drawError, QString());
    EXPECT_EQ(encodeDraws(loaded.draws), raw);

    // Our block read back by gzip -d.
    TYPESTRUCT saved = m_type;
    ASSERT_EQ(saveDataFile(path("g.vrd"), saved, {}, draws), QString());
    // With no sources, the draw block starts at kUrlBlockOffset and runs to the end of the file.
    const QByteArray block = readFile(path("g.vrd")).mid(kUrlBlockOffset);
    QByteArray inflated;
    ASSERT_EQ(runProgram(gzipTool, {QStringLiteral("-d"), QStringLiteral("-c")}, &inflated, nullptr, block), 0);
    EXPECT_EQ(inflated, raw);
}
