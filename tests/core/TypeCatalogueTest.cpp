/*
 * Tests the type catalogue, which lists type names in unsigned GBK byte order and shows a
 * placeholder when empty. Its ids stay gap-free from kFirstId, and one id carries the radio mark.
 * The catalogue also scans a directory of .vrd files, listing the readable ones. A repeated name
 * gets a numbered suffix, and only renames that could be written back to the file are listed. The
 * helpers write either complete data files through saveDataFile or just the header block and type
 * record, with the version patched in. Scan tests get a fresh temporary directory from the
 * fixture.
 */
#include "core/TypeCatalogue.h"
#include "core/ByteOrder.h"
#include "core/DataFile.h"
#include "core/GbkText.h"
#include "core/LotteryKind.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

using Catalogue = TypeCatalogue;

// Names in the catalogue's item order, which is the menu order.
QStringList menuNames(const Catalogue& catalogue)
{
    QStringList names;
    for (const auto& item : catalogue.items())
        names << item.name;
    return names;
}

// Sorting drops the menu order, so a comparison with gapFreeIds checks only which ids are in use.
std::vector<int> sortedIds(const Catalogue& catalogue)
{
    std::vector<int> ids;
    for (const auto& item : catalogue.items())
        ids.push_back(item.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The ids a catalogue of n types must use: kFirstId through kFirstId + n - 1.
std::vector<int> gapFreeIds(int n)
{
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(Catalogue::kFirstId + i);
    return ids;
}

QByteArray typeRecordBytes(const TYPESTRUCT& type)
{
    // A zero-filled record of kTypeRecordSize bytes that encodeType fills in.
    QByteArray raw(kTypeRecordSize, '\0');
    encodeType(type, reinterpret_cast<uint8_t*>(raw.data()));
    return raw;
}

TYPESTRUCT namedType(const QString& name)
{
    TYPESTRUCT type = makeType("", 1, 33, 6, 16);
    // setGbkField writes the name as GBK and never keeps half of a two-byte character.
    setGbkField(type.name, sizeof type.name, name);
    return type;
}

// A complete data file with a source and `drawCount` draws.
QString writeType(const QDir& dir, const QString& fileName, const QString& typeName, int drawCount = 3)
{
    TYPESTRUCT type = namedType(typeName);
    UpdateSources sources(1);
    // One update source is stored, so a reload can check that the sources survived a rename.
    sources[0] = makeSource("http://example.org/draws", "[期号] [号码]");
    const QString path = dir.filePath(fileName);
    EXPECT_EQ(saveDataFile(path, type, sources, makeHistory(drawCount)), QString());
    return path;
}

// Just the 106 bytes of header block and type record.
QString writeHeadOnly(const QDir& dir, const QString& fileName, const QString& typeName, uint32_t version = 0x02000001)
{
    // Nothing follows the type record, which is shorter than a complete file. The scan tests still
    // expect such files to be listed.
    QByteArray bytes = dataFileHeaderBlock() + typeRecordBytes(namedType(typeName));
    // Overwrites the 32-bit little-endian value at byte 24 with `version`. The scan tests show
    // that 0x01000000 is still accepted and 0x00FFFFFF is not.
    le::store32(reinterpret_cast<uint8_t*>(bytes.data()) + 24, version);
    const QString path = dir.filePath(fileName);
    EXPECT_TRUE(writeFile(path, bytes));
    return path;
}

QString storedName(const QString& path)
{
    const DataFileLoad load = loadDataFile(path);
    // A failed load gives a marker no expected name matches, so the comparison fails visibly.
    return load.ok ? typeName(load.contents.type) : QStringLiteral("<unreadable>");
}

} // namespace

TEST(TypeCatalogue, StartsWithThePlaceholderAndReturnsToIt)
{
    Catalogue catalogue;
    EXPECT_TRUE(catalogue.empty());
    EXPECT_EQ(catalogue.nameOf(Catalogue::kPlaceholderId), QStringLiteral("无"));
    // The first type gets kFirstId, and removing the last type brings the placeholder back.
    ASSERT_TRUE(catalogue.addType(QStringLiteral("双色球"), false));
    EXPECT_FALSE(catalogue.empty());
    EXPECT_EQ(catalogue.idOf(QStringLiteral("双色球")), Catalogue::kFirstId);
    EXPECT_TRUE(catalogue.removeType(QStringLiteral("双色球")));
    EXPECT_TRUE(catalogue.empty());
    EXPECT_EQ(catalogue.nameOf(Catalogue::kPlaceholderId), QStringLiteral("无"));
    // Removing a name that is not there reports false.
    EXPECT_FALSE(catalogue.removeType(QStringLiteral("双色球")));
}

TEST(TypeCatalogue, OrdersByUnsignedGbkBytesWhateverTheInsertionOrder)
{
    // 啊 is B0A1 and 一 is D2BB in GBK, the other way round in Unicode; a byte above 0x7F sorts after ASCII.
    const QStringList expected
        = {QStringLiteral("3D"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("z"), QStringLiteral("啊"),
            QStringLiteral("七乐彩"), QStringLiteral("双色球"), QStringLiteral("一")};
    // The same eight names in ascending, reversed and mixed order must give the same menu and ids
    // kFirstId to kFirstId + 7.
    const std::vector<QStringList> orders = {
        expected,
        {expected[7], expected[6], expected[5], expected[4], expected[3], expected[2], expected[1], expected[0]},
        {expected[4], expected[0], expected[7], expected[2], expected[5], expected[1], expected[6], expected[3]},
    };
    for (const QStringList& order : orders) {
        Catalogue catalogue;
        for (const QString& name : order)
            ASSERT_TRUE(catalogue.addType(name, false)) << name.toStdString();
        EXPECT_EQ(menuNames(catalogue), expected) << order.join(u' ').toStdString();
        EXPECT_EQ(sortedIds(catalogue), gapFreeIds(8));
    }
}

TEST(TypeCatalogue, InsertsBetweenItsNeighboursWhateverTheirIds)
{
    for (const QStringList& first : {QStringList{QStringLiteral("a"), QStringLiteral("c")},
             QStringList{QStringLiteral("c"), QStringLiteral("a")}}) {
        Catalogue catalogue;
        for (const QString& name : first)
            catalogue.addType(name, false);
        ASSERT_TRUE(catalogue.addType(QStringLiteral("b"), false));
        EXPECT_EQ(menuNames(catalogue), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        // b does not go last, so in both orders it takes the next unused id, kFirstId + 2,
        // whatever ids a and c hold at that point.
        EXPECT_EQ(catalogue.idOf(QStringLiteral("b")), Catalogue::kFirstId + 2);
    }
}

TEST(TypeCatalogue, ANameGoingLastTakesTheIdOfTheFormerLastItem)
{
    Catalogue catalogue;
    catalogue.addType(QStringLiteral("a"), false);
    catalogue.select(catalogue.idOf(QStringLiteral("a")));
    ASSERT_TRUE(catalogue.addType(QStringLiteral("c"), false));
    // c sorts after a, so it takes a's former id kFirstId, and a moves to kFirstId + 1.
    EXPECT_EQ(catalogue.idOf(QStringLiteral("c")), Catalogue::kFirstId);
    EXPECT_EQ(catalogue.idOf(QStringLiteral("a")), Catalogue::kFirstId + 1);
    // The radio mark stays on the open type although its id changed.
    EXPECT_EQ(catalogue.nameOf(catalogue.selectedId()), QStringLiteral("a"));
    // A new type added with select is the one marked, also when it goes last.
    ASSERT_TRUE(catalogue.addType(QStringLiteral("d"), true));
    EXPECT_EQ(catalogue.nameOf(catalogue.selectedId()), QStringLiteral("d"));
    ASSERT_TRUE(catalogue.addType(QStringLiteral("b"), true));
    EXPECT_EQ(catalogue.nameOf(catalogue.selectedId()), QStringLiteral("b"));
}

TEST(TypeCatalogue, NamesAreUniqueByExactBytes)
{
    Catalogue catalogue;
    EXPECT_TRUE(catalogue.addType(QStringLiteral("abc"), false));
    // A duplicate is refused even with select, and the mark stays at 0, which means nothing is
    // marked.
    EXPECT_FALSE(catalogue.addType(QStringLiteral("abc"), true));
    EXPECT_EQ(catalogue.selectedId(), 0);
    // Comparison is by exact bytes: case and a trailing space make distinct names.
    EXPECT_TRUE(catalogue.addType(QStringLiteral("ABC"), false));
    EXPECT_TRUE(catalogue.addType(QStringLiteral("abc "), false));
    EXPECT_EQ(catalogue.count(), 3);
    // An empty name is no type: nothing changes, and that is no failure.
    EXPECT_TRUE(catalogue.addType(QString(), true));
    EXPECT_EQ(catalogue.count(), 3);
}

TEST(TypeCatalogue, RemovingKeepsTheIdsGapFreeAndTheMarkOnItsType)
{
    const QStringList names
        = {QStringLiteral("e"), QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("c")};
    for (const QString& removed : names) {
        Catalogue catalogue;
        for (const QString& name : names)
            catalogue.addType(name, false);
        // The mark sits on a, or on b when a is the one removed, so the marked type always
        // survives the removal.
        const QString marked = removed == QStringLiteral("a") ? QStringLiteral("b") : QStringLiteral("a");
        catalogue.select(catalogue.idOf(marked));
        ASSERT_TRUE(catalogue.removeType(removed));
        QStringList expected
            = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
        expected.removeOne(removed);
        EXPECT_EQ(menuNames(catalogue), expected) << removed.toStdString();
        EXPECT_EQ(sortedIds(catalogue), gapFreeIds(4)) << removed.toStdString();
        EXPECT_EQ(catalogue.nameOf(catalogue.selectedId()), marked) << removed.toStdString();
    }
    Catalogue catalogue;
    catalogue.addType(QStringLiteral("a"), true);
    catalogue.removeType(QStringLiteral("a"));
    // Removing the marked type leaves no mark, id 0.
    EXPECT_EQ(catalogue.selectedId(), 0);
}

TEST(TypeCatalogue, HoldsAtMost400Types)
{
    Catalogue catalogue;
    for (int i = 0; i < Catalogue::kMaxTypes; ++i)
        ASSERT_TRUE(catalogue.addType(QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0')), false));
    EXPECT_FALSE(catalogue.addType(QStringLiteral("t400"), true));
    // A full catalogue refuses a name that would sort first just as it refuses one that would sort
    // last. addTypeBytes reports this as AddResult::Full.
    EXPECT_FALSE(catalogue.addType(QStringLiteral("a"), true));
    EXPECT_EQ(catalogue.addTypeBytes("a", false), Catalogue::AddResult::Full);
    EXPECT_EQ(catalogue.count(), Catalogue::kMaxTypes);
    // idOf returns 0 for a name that is not listed.
    EXPECT_EQ(catalogue.idOf(QStringLiteral("t400")), 0);
    EXPECT_EQ(sortedIds(catalogue).back(), Catalogue::kLastId);
    // Room again after a removal.
    catalogue.removeType(QStringLiteral("t123"));
    // One removal frees room for exactly one type, and the ids close up to fill all kMaxTypes
    // slots again.
    EXPECT_TRUE(catalogue.addType(QStringLiteral("t400"), false));
    EXPECT_EQ(sortedIds(catalogue), gapFreeIds(Catalogue::kMaxTypes));
}

TEST(TypeCatalogue, SuffixedNamesFitIn63BytesCutOnCharacterBoundaries)
{
    const QByteArray chinese31 = toGbk(QString(31, QChar(0x5F69))); // 彩, two bytes each
    struct Case {
        QByteArray name;
        int j;
        QByteArray expected;
    };
    // A suffix is appended to a name that already has one: abc(1) with 2 becomes abc(1)(2). The
    // base is cut so the result fits 63 bytes: 63 − 3 = 60 for "(1)" and 63 − 4 = 59 for "(10)".
    // The 62 bytes of 31 two-byte characters cut at 60, which is 30 whole characters.
    const Case cases[] = {
        {"abc", 1, "abc(1)"},
        {"abc(1)", 2, "abc(1)(2)"},
        {QByteArray(63, 'a'), 1, QByteArray(60, 'a') + "(1)"},
        {QByteArray(63, 'a'), 10, QByteArray(59, 'a') + "(10)"},
        // 'a' and 31 two-byte characters: 60 bytes leave room for 'a' and 29 characters, not half of a 30th.
        {"a" + chinese31, 1, "a" + chinese31.left(58) + "(1)"},
        {chinese31, 1, chinese31.left(60) + "(1)"},
    };
    for (const Case& c : cases) {
        const QByteArray result = Catalogue::suffixedName(c.name, c.j);
        EXPECT_EQ(result, c.expected) << c.name.toStdString() << " " << c.j;
        EXPECT_LE(result.size(), 63);
    }
}

class TypeCatalogueScan : public ::testing::Test {
protected:
    // The fixture gives each test its own temporary directory, removed when the test ends.
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }
    QDir dir() const { return QDir(m_temp.path()); }

    QTemporaryDir m_temp;
};

TEST_F(TypeCatalogueScan, RenamesRepeatedNamesAndWritesThemBackKeepingTheDraws)
{
    const QString first = writeType(dir(), QStringLiteral("a.vrd"), QStringLiteral("abc"));
    const QString second = writeType(dir(), QStringLiteral("b.vrd"), QStringLiteral("abc"), 5);
    const QString third = writeType(dir(), QStringLiteral("c.vrd"), QStringLiteral("abc"), 7);
    const QByteArray firstBefore = readFile(first);
    const QByteArray secondBefore = readFile(second);

    Catalogue catalogue;
    catalogue.scanDirectory(dir().path());
    EXPECT_EQ(menuNames(catalogue),
        (QStringList{QStringLiteral("abc"), QStringLiteral("abc(1)"), QStringLiteral("abc(1)(2)")}));
    EXPECT_EQ(readFile(first), firstBefore);
    EXPECT_EQ(storedName(second), QStringLiteral("abc(1)"));
    EXPECT_EQ(storedName(third), QStringLiteral("abc(1)(2)"));

    // Only the name changed: the blocks after the type record are the same bytes and read back.
    const QByteArray secondAfter = readFile(second);
    ASSERT_EQ(secondAfter.size(), secondBefore.size());
    // Everything from the URL block on is byte for byte the same.
    EXPECT_EQ(secondAfter.mid(kUrlBlockOffset), secondBefore.mid(kUrlBlockOffset));
    // The 14 bytes starting 64 bytes after kHeaderSize are unchanged as well.
    EXPECT_EQ(secondAfter.mid(kHeaderSize + 64, 14), secondBefore.mid(kHeaderSize + 64, 14));
    const DataFileLoad load = loadDataFile(second);
    ASSERT_TRUE(load.ok);
    EXPECT_TRUE(load.error.isEmpty());
    EXPECT_EQ(load.contents.draws.size(), 5u);
    EXPECT_EQ(load.contents.sources.size(), 1u);

    // A second scan finds nothing to rename.
    Catalogue again;
    // Renamed files now carry unique names, so a new scan lists the same menu and rewrites
    // nothing.
    again.scanDirectory(dir().path());
    EXPECT_EQ(menuNames(again), menuNames(catalogue));
    EXPECT_EQ(readFile(second), secondAfter);
}

TEST_F(TypeCatalogueScan, ARenameThatCannotBeWrittenIsNotListed)
{
    writeType(dir(), QStringLiteral("a.vrd"), QStringLiteral("abc"));
    // No temporary file fits beside a name this long, so the new name cannot be written back.
    const QString stuck
        = writeType(dir(), QString(250, QLatin1Char('z')) + QStringLiteral(".vrd"), QStringLiteral("abc"));
    writeType(dir(), QStringLiteral("b.vrd"), QStringLiteral("abc"));
    const QByteArray before = readFile(stuck);

    Catalogue catalogue;
    catalogue.scanDirectory(dir().path());
    // The file whose rename fails stays unlisted and keeps its bytes, and the ids stay gap-free.
    // b.vrd is listed under abc(1).
    EXPECT_EQ(menuNames(catalogue), (QStringList{QStringLiteral("abc"), QStringLiteral("abc(1)")}));
    EXPECT_EQ(sortedIds(catalogue), gapFreeIds(2));
    EXPECT_EQ(readFile(stuck), before);
    EXPECT_EQ(storedName(dir().filePath(QStringLiteral("b.vrd"))), QStringLiteral("abc(1)"));
}

TEST_F(TypeCatalogueScan, ListsOnlyReadableDataFiles)
{
    writeHeadOnly(dir(), QStringLiteral("head-only.vrd"), QStringLiteral("只有头"));
    writeHeadOnly(dir(), QStringLiteral("oldest.vrd"), QStringLiteral("最旧版本"), 0x01000000);
    writeHeadOnly(dir(), QStringLiteral("too-old.vrd"), QStringLiteral("版本太旧"), 0x00FFFFFF);
    writeType(dir(), QStringLiteral("other-extension.dat"), QStringLiteral("扩展名不对"));
    const QString shortFile = writeHeadOnly(dir(), QStringLiteral("short.vrd"), QStringLiteral("短"));
    // Cut to one byte short of the URL block, which is too short to be listed.
    writeFile(shortFile, readFile(shortFile).left(kUrlBlockOffset - 1));
    writeFile(dir().filePath(QStringLiteral("foreign.vrd")), QByteArray(200, 'x'));
    writeFile(dir().filePath(QStringLiteral("empty.vrd")), QByteArray());
    dir().mkdir(QStringLiteral("folder.vrd"));

    Catalogue catalogue;
    catalogue.scanDirectory(dir().path());
    // The wrong extension, an old version, a short file, foreign bytes, an empty file and a
    // directory named .vrd are all left out. Only the two header-only files with accepted versions
    // are listed.
    EXPECT_EQ(menuNames(catalogue), (QStringList{QStringLiteral("只有头"), QStringLiteral("最旧版本")}));
}

TEST_F(TypeCatalogueScan, AMissingDirectoryLeavesThePlaceholder)
{
    Catalogue catalogue;
    catalogue.addType(QStringLiteral("旧的"), true);
    // Scanning clears what the catalogue held before, even when the directory does not exist. The
    // placeholder comes back and the mark is cleared.
    catalogue.scanDirectory(dir().filePath(QStringLiteral("missing")));
    EXPECT_TRUE(catalogue.empty());
    EXPECT_EQ(catalogue.selectedId(), 0);
}

TEST_F(TypeCatalogueScan, The401stTypeIsNotListedAndItsFileStaysAsItIs)
{
    for (int i = 0; i < Catalogue::kMaxTypes; ++i)
        writeHeadOnly(
            dir(), QStringLiteral("t%1.vrd").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("类型%1").arg(i));
    // Enumerated after the 400 others: a new name and a repeated one.
    const QString extra = writeHeadOnly(dir(), QStringLiteral("u1.vrd"), QStringLiteral("多余"));
    // Names starting with u come after the t files, so both extra files arrive once the catalogue
    // is full.
    const QString repeated = writeHeadOnly(dir(), QStringLiteral("u2.vrd"), QStringLiteral("类型7"));
    const QByteArray repeatedBefore = readFile(repeated);

    Catalogue catalogue;
    catalogue.scanDirectory(dir().path());
    EXPECT_EQ(catalogue.count(), Catalogue::kMaxTypes);
    EXPECT_EQ(sortedIds(catalogue), gapFreeIds(Catalogue::kMaxTypes));
    // Neither extra file is listed. The repeated name is not renamed and its file is not
    // rewritten, while the new name stays as it was stored.
    EXPECT_EQ(catalogue.idOf(QStringLiteral("多余")), 0);
    EXPECT_EQ(catalogue.idOf(QStringLiteral("类型7(1)")), 0);
    EXPECT_EQ(readFile(repeated), repeatedBefore);
    EXPECT_EQ(storedName(extra), QStringLiteral("多余"));
}

TEST_F(TypeCatalogueScan, FindsATypeByItsStoredNameInFileNameOrder)
{
    writeType(dir(), QStringLiteral("zz.vrd"), QStringLiteral("双色球"));
    const QString renamed = writeType(dir(), QStringLiteral("名字改了.vrd"), QStringLiteral("七乐彩"));
    writeHeadOnly(dir(), QStringLiteral("b.vrd"), QStringLiteral("同名"));
    writeHeadOnly(dir(), QStringLiteral("a.vrd"), QStringLiteral("同名"));
    writeHeadOnly(dir(), QStringLiteral("0.vrd"), QStringLiteral("同名"), 0x00FFFFFF);

    // Matching uses the name stored in the file, not the file name, and returns the file's path.
    EXPECT_EQ(Catalogue::findTypeFile(dir().path(), QStringLiteral("七乐彩")), renamed);
    // Three files store 同名. 0.vrd comes first by file name but its version is refused, so a.vrd is
    // found ahead of b.vrd.
    EXPECT_EQ(
        Catalogue::findTypeFile(dir().path(), QStringLiteral("同名")), dir().absoluteFilePath(QStringLiteral("a.vrd")));
    // A prefix of a stored name does not match. An empty name or a missing directory returns an
    // empty string.
    EXPECT_EQ(Catalogue::findTypeFile(dir().path(), QStringLiteral("双色")), QString());
    EXPECT_EQ(Catalogue::findTypeFile(dir().path(), QString()), QString());
    EXPECT_EQ(Catalogue::findTypeFile(dir().filePath(QStringLiteral("missing")), QStringLiteral("双色球")), QString());
}
