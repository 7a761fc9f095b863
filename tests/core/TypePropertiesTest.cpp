/*
 * Tests the type-properties logic behind the properties sheet and the command line. This covers
 * the defaults for a new type and the page setup for each kind. It covers checkTypePage, which
 * validates the page input and writes it into a record, and saveTypeFile, which picks a free file
 * name for a new type or rewrites an existing file. It also covers drawsOutsideType and the
 * listing of type files in a data directory. checkTypePage runs before saveTypeFile, as in saveNew
 * and the byte-for-byte test, and leaves the record untouched when it refuses; the last test runs
 * the built sarvello-cli binary and checks its exit codes and output.
 */
#include "core/TypeProperties.h"

#include "core/DataFile.h"
#include "core/GbkText.h"
#include "core/LotteryKind.h"
#include "core/TypeCatalogue.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

class TypePropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }

    QString path(const QString& name) const { return m_temp.filePath(name); }

    // Saves a new type named `name` as the sheet does and returns the file name it got.
    QString saveNew(const QString& name)
    {
        TYPESTRUCT type = newTypeDefaults();
        // Kind 0 with pool 31, main 7 and a special number, all in range, so only the name can
        // change the outcome. No name lookup is passed.
        EXPECT_TRUE(checkTypePage({name, 0, 31, 7, true}, false, type, {}).accepted()) << name.toStdString();
        QString saved;
        // saved starts empty, so saveTypeFile chooses a file name in the temporary directory and
        // writes the chosen path back into saved. Only the file name part is returned.
        EXPECT_EQ(saveTypeFile(m_temp.path(), type, saved, {}, {}), QString());
        return QFileInfo(saved).fileName();
    }

    QTemporaryDir m_temp;
};

} // namespace

TEST_F(TypePropertiesTest, NewTypesGetFreeFileNamesWithoutForbiddenCharacters)
{
    // Every call saves into the same directory, so clashes number upward. a:b loses its colon and
    // becomes ab.vrd, ab then gets ab(1).vrd, and " a*b? " trimmed and stripped is ab again,
    // giving ab(2).vrd.
    EXPECT_EQ(saveNew(QStringLiteral("a:b")), QStringLiteral("ab.vrd"));
    EXPECT_EQ(saveNew(QStringLiteral("ab")), QStringLiteral("ab(1).vrd"));
    EXPECT_EQ(saveNew(QStringLiteral(" a*b? ")), QStringLiteral("ab(2).vrd"));
    // A name with nothing left after stripping becomes Untitled. "< | >" leaves only blanks, so it
    // counts as empty and takes Untitled(1). Inner blanks and non-ASCII characters, as in 福彩 3D,
    // are kept.
    EXPECT_EQ(saveNew(QStringLiteral("\\/:*?\"<>|")), QStringLiteral("Untitled.vrd"));
    EXPECT_EQ(saveNew(QStringLiteral("< | >")), QStringLiteral("Untitled(1).vrd"));
    EXPECT_EQ(saveNew(QStringLiteral("福彩 3D")), QStringLiteral("福彩 3D.vrd"));

    // The record keeps the name as typed; only the file name loses the characters.
    const DataFileLoad load = loadDataFile(path(QStringLiteral("ab(2).vrd")));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(typeName(load.contents.type), QStringLiteral(" a*b? "));
}

TEST_F(TypePropertiesTest, ANewTypeStartsFromTheDefaults)
{
    const TYPESTRUCT type = newTypeDefaults();
    EXPECT_EQ(typeName(type), QStringLiteral("<请输入彩票类型名称>"));
    EXPECT_EQ(type.kind, 0);
    EXPECT_EQ(type.poolSize, 31);
    EXPECT_EQ(type.mainCount, 7);
    EXPECT_EQ(type.special, 1);
    EXPECT_EQ(type.compressed, 1);
    // The counts and block sizes of a new record all add up to zero, since it has no sources or
    // draws yet.
    EXPECT_EQ(type.urlCount + type.urlBlockSize + type.drawCount + type.drawBlockSize, 0u);
}

TEST_F(TypePropertiesTest, EachKindSetsUpThePage)
{
    struct Case {
        int kind;
        const char* poolRange;
        const char* mainRange;
        const char* mainLabel;
        int pool, main;
        bool forceSpecial, poolEnabled, poolReadOnly, mainEnabled, specialEnabled;
    };
    // Kind 0 leaves pool and main at 0 with every field enabled. Kind 2 sets the pool to 10 in an
    // enabled read-only field and relabels the count 位数. Kinds 1, 3, 4 and 5 preset both numbers,
    // force a special number and disable the fields. Kind 6 is not in this table.
    const Case cases[] = {
        {0, "(10 - 50)", "(1 - 7)", "正选号：", 0, 0, false, true, false, true, true},
        {1, "(33)", "(6)", "正选号：", 33, 6, true, false, false, false, false},
        {2, "(00..00 - 99..99)", "(1 - 7)", "位数：", 10, 0, false, true, true, true, true},
        {3, "(45)", "(5)", "正选号：", 45, 5, true, false, false, false, false},
        {4, "(36)", "(4)", "正选号：", 36, 4, true, false, false, false, false},
        {5, "(35)", "(5)", "正选号：", 35, 5, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        const KindSetup s = kindSetup(c.kind);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(s.poolRange, QString::fromUtf8(c.poolRange));
        EXPECT_EQ(s.mainRange, QString::fromUtf8(c.mainRange));
        EXPECT_EQ(s.mainLabel, QString::fromUtf8(c.mainLabel));
        EXPECT_EQ(s.poolSize, c.pool);
        EXPECT_EQ(s.mainCount, c.main);
        EXPECT_EQ(s.forceSpecial, c.forceSpecial);
        EXPECT_EQ(s.poolEnabled, c.poolEnabled);
        EXPECT_EQ(s.poolReadOnly, c.poolReadOnly);
        EXPECT_EQ(s.mainEnabled, c.mainEnabled);
        EXPECT_EQ(s.specialEnabled, c.specialEnabled);
    }
}

TEST_F(TypePropertiesTest, ThePageCheckRefusesBadValuesAndFixesThePresets)
{
    TypeCatalogue menu;
    menu.addType(QStringLiteral("双色球"), false);
    menu.addType(QStringLiteral("七乐彩"), false);
    // A name is taken when the menu knows an id for it. The " 七乐彩 " case is refused, so the name
    // is trimmed before the lookup.
    const auto taken = [&menu](const QString& name) { return menu.idOf(name) != 0; };
    struct Case {
        const char* what;
        TypePageInput input;
        bool existing;
        TypePageCheck::Result result;
        const char* message;
        const char* title;
        int kind = 0, pool = 0, main = 0, special = 0;
    };
    // Each refusing case breaks a single value, so the result, message and title show which check
    // fired. Range refusals give their bounds in the message and carry no title.
    const Case cases[] = {
        {"placeholder", {QStringLiteral("<请输入彩票类型名称>"), 0, 31, 7, true}, false, TypePageCheck::NoName,
            "请输入彩票名称！", "彩票类型"},
        {"blanks", {QStringLiteral("   "), 0, 31, 7, true}, false, TypePageCheck::NoName, "请输入彩票名称！",
            "彩票类型"},
        {"taken", {QStringLiteral(" 七乐彩 "), 0, 30, 7, true}, false, TypePageCheck::NameTaken, "此彩票名称已经存在！",
            "名称重复"},
        {"pool too small", {QStringLiteral("x"), 0, 9, 7, true}, false, TypePageCheck::PoolOutOfRange,
            "请输入一个在 10 和 50 之间的整数。", ""},
        {"main too large", {QStringLiteral("x"), 0, 31, 8, true}, false, TypePageCheck::MainOutOfRange,
            "请输入一个在 1 和 7 之间的整数。", ""},
        {"lotto", {QStringLiteral("x"), 0, 36, 6, false}, false, TypePageCheck::Accepted, "", "", 0, 36, 6, 0},
        {"double colour", {QStringLiteral("x"), 1, 31, 7, false}, false, TypePageCheck::Accepted, "", "", 1, 33, 6, 16},
        {"digits", {QStringLiteral("x"), 2, 50, 3, true}, false, TypePageCheck::Accepted, "", "", 2, 10, 3, 1},
        {"gold and silver", {QStringLiteral("x"), 3, 10, 1, false}, false, TypePageCheck::Accepted, "", "", 3, 45, 5,
            18},
        {"two steps", {QStringLiteral("x"), 4, 10, 1, false}, false, TypePageCheck::Accepted, "", "", 4, 36, 4, 32},
        {"super lotto", {QStringLiteral("x"), 5, 10, 1, false}, false, TypePageCheck::Accepted, "", "", 5, 35, 5, 12},
    };
    // Accepted cases show the presets. Lotto keeps 36 and 6 and stores 0 for no special. Double
    // colour replaces 31 and 7 with 33, 6 and 16. Digits sets the pool to 10 but keeps 3 positions
    // and a special of 1. Kinds 3, 4 and 5 ignore pool 10 and main 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TYPESTRUCT record = newTypeDefaults();
        const TYPESTRUCT before = record;
        const TypePageCheck check = checkTypePage(c.input, c.existing, record, taken);
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
        EXPECT_EQ(check.title, QString::fromUtf8(c.title));
        if (!check.accepted()) {
            // A refused page must leave every byte of the record as it was.
            EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
            continue;
        }
        EXPECT_EQ(typeName(record), c.input.name);
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.poolSize, c.pool);
        EXPECT_EQ(record.mainCount, c.main);
        EXPECT_EQ(record.special, c.special);
    }
}

TEST_F(TypePropertiesTest, AnExistingTypeKeepsItsNameAndKind)
{
    // A stored name that is no GBK text and is also listed in the menu (it is this type's own item).
    TYPESTRUCT record = makeType("\xff\xfe odd", 0, 33, 7, 1);
    // Raw bytes of the stored name, compared instead of text since they do not decode as GBK.
    const QByteArray storedName = gbkFieldBytes(record.name, sizeof record.name);
    const auto taken = [](const QString&) { return true; };
    // existing is true and taken answers yes for every name, yet the page is accepted. Name and
    // kind stay as stored, while pool 30, main 6 and special 0 come from the input.
    ASSERT_TRUE(checkTypePage({QStringLiteral("other"), 1, 30, 6, false}, true, record, taken).accepted());
    EXPECT_EQ(gbkFieldBytes(record.name, sizeof record.name), storedName);
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.poolSize, 30);
    EXPECT_EQ(record.mainCount, 6);
    EXPECT_EQ(record.special, 0);

    // The fixed kinds keep their numbers whatever the fields hold; a kind no button offers keeps all of them.
    for (uint8_t kind : {1, 6}) {
        TYPESTRUCT fixed = makeType("f", kind, 33, 6, 16);
        ASSERT_TRUE(checkTypePage({QStringLiteral("f"), 0, 20, 3, false}, true, fixed, taken).accepted());
        EXPECT_EQ(fixed.kind, kind);
        EXPECT_EQ(fixed.poolSize, 33);
        EXPECT_EQ(fixed.mainCount, 6);
        EXPECT_EQ(fixed.special, 16);
    }
}

TEST_F(TypePropertiesTest, AnUnchangedTypeIsSavedByteForByte)
{
    // Sources in slots 2 and 6 plus 40 draws, so the rewrite has both blocks to reproduce.
    UpdateSources sources(kSourceSlots);
    sources[2] = makeSource("http://example.org/a", "[ISSUE]");
    sources[6] = makeSource("http://example.org/b", "[ISSUE] x");
    TYPESTRUCT type = makeType("qlc", 0, 30, 7, 1);
    const QString file = path(QStringLiteral("qlc.vrd"));
    std::vector<NUMSTRUCT> draws;
    for (int i = 1; i <= 40; ++i)
        draws.push_back(makeDraw(2020000 + i, {1, 5, 9, 12, 20, 25, 30}, 3));
    ASSERT_EQ(saveDataFile(file, type, sources, draws), QString());
    const QByteArray before = readFile(file);

    DataFileLoad load = loadDataFile(file);
    ASSERT_TRUE(load.ok && load.error.isEmpty());
    TYPESTRUCT record = load.contents.type;
    ASSERT_TRUE(checkTypePage({typeName(record), 0, 30, 7, true}, true, record, {}).accepted());
    // saved already names the file, so saveTypeFile rewrites it in place instead of choosing a new
    // name. With unchanged values the file comes out byte-identical.
    QString saved = file;
    ASSERT_EQ(saveTypeFile(m_temp.path(), record, saved, load.contents.sources, load.contents.draws), QString());
    EXPECT_EQ(saved, file);
    EXPECT_EQ(readFile(file), before);

    // A larger pool is stored with the same sources and draws.
    ASSERT_TRUE(checkTypePage({typeName(record), 0, 35, 7, true}, true, record, {}).accepted());
    ASSERT_EQ(saveTypeFile(m_temp.path(), record, saved, load.contents.sources, load.contents.draws), QString());
    const DataFileLoad after = loadDataFile(file);
    ASSERT_TRUE(after.ok && after.error.isEmpty());
    EXPECT_EQ(after.contents.type.poolSize, 35);
    EXPECT_EQ(after.contents.sources.size(), 2u);
    ASSERT_EQ(after.contents.draws.size(), draws.size());
    EXPECT_EQ(std::memcmp(after.contents.draws.data(), draws.data(), draws.size() * sizeof(NUMSTRUCT)), 0);
}

TEST_F(TypePropertiesTest, AFailedSaveLeavesTheOldFileIntact)
{
    TYPESTRUCT type = makeType("old", 0, 30, 7, 1);
    // A name so long that no temporary file can be made beside it, also for root.
    const QString longName = path(QString(250, QLatin1Char('n')) + QStringLiteral(".vrd"));
    // saveDataFile can write this name, while saveTypeFile then refuses to rewrite it. The refused
    // rewrite leaves the file's bytes as they were, and the caller's record keeps its new pool of
    // 40.
    ASSERT_EQ(saveDataFile(longName, type, {}, {makeDraw(1, {1, 2, 3, 4, 5, 6, 7}, 8)}), QString());
    const QByteArray before = readFile(longName);
    QString target = longName;
    TYPESTRUCT changed = type;
    changed.poolSize = 40;
    EXPECT_EQ(saveTypeFile(m_temp.path(), changed, target, {}, {}), QStringLiteral("无法保存基本信息！"));
    EXPECT_EQ(readFile(longName), before);
    EXPECT_EQ(changed.poolSize, 40);

    // A data directory that cannot be made.
    ASSERT_TRUE(writeFile(path(QStringLiteral("plain")), "a file"));
    // The data directory would sit under plain, which is a file, so it cannot be made. fresh stays
    // empty.
    QString fresh;
    EXPECT_EQ(
        saveTypeFile(path(QStringLiteral("plain/Data")), changed, fresh, {}, {}), QStringLiteral("无法保存基本信息！"));
    EXPECT_TRUE(fresh.isEmpty());

    // Root is not stopped by folder permissions, so this case runs only for other users.
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir(m_temp.path()).mkdir(QStringLiteral("locked")));
        const QString locked = path(QStringLiteral("locked/t.vrd"));
        ASSERT_EQ(saveDataFile(locked, type, {}, {}), QString());
        const QByteArray lockedBefore = readFile(locked);
        QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        QString lockedTarget = locked;
        EXPECT_EQ(saveTypeFile(path(QStringLiteral("locked")), changed, lockedTarget, {}, {}),
            QStringLiteral("无法保存基本信息！"));
        EXPECT_EQ(readFile(locked), lockedBefore);
        // Restores write permission so the temporary directory can be removed.
        QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST_F(TypePropertiesTest, CountsTheDrawsASmallerTypeNoLongerAllows)
{
    // In the lotto draws, the second has main number 30, the third has special 31, and the fourth
    // uses numbers up to 18. Each digits draw has three positions.
    const std::vector<NUMSTRUCT> lotto = {
        makeDraw(1, {1, 2, 3, 4, 5, 6, 7}, 8),
        makeDraw(2, {1, 2, 3, 4, 5, 6, 30}, 8),
        makeDraw(3, {1, 2, 3, 4, 5, 6, 7}, 31),
        makeDraw(4, {10, 12, 13, 14, 15, 16, 17}, 18),
    };
    const std::vector<NUMSTRUCT> digits = {makeDraw(1, {0, 9, 3}, 0), makeDraw(2, {1, 1, 1}, 0)};
    struct Case {
        const char* what;
        TYPESTRUCT before, after;
        const std::vector<NUMSTRUCT>& draws;
        int outside;
    };
    // Pool 29 catches the 30 in draw 2 and the special 31 in draw 3, giving 2; without a special
    // number only draw 2 counts. Going from 7 numbers to 6 puts all four draws outside. For
    // digits, fewer positions catch both draws, while more catch none.
    const Case cases[] = {
        {"same", makeType("t", 0, 31, 7, 1), makeType("t", 0, 31, 7, 1), lotto, 0},
        {"larger pool", makeType("t", 0, 31, 7, 1), makeType("t", 0, 35, 7, 1), lotto, 0},
        {"pool 29: a main and a special number", makeType("t", 0, 31, 7, 1), makeType("t", 0, 29, 7, 1), lotto, 2},
        {"pool 29 without special", makeType("t", 0, 31, 7, 1), makeType("t", 0, 29, 7, 0), lotto, 1},
        {"one number fewer", makeType("t", 0, 31, 7, 1), makeType("t", 0, 31, 6, 1), lotto, 4},
        {"digits, one position fewer", makeType("d", 2, 10, 3, 0), makeType("d", 2, 10, 2, 0), digits, 2},
        {"digits, one position more", makeType("d", 2, 10, 3, 0), makeType("d", 2, 10, 4, 0), digits, 0},
        {"fixed kind", makeType("s", 1, 33, 6, 16), makeType("s", 1, 33, 6, 16), lotto, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawsOutsideType(c.before, c.after, c.draws), c.outside) << c.what;
}

TEST_F(TypePropertiesTest, ListsTheValidTypesByName)
{
    const QString dataDir = path(QStringLiteral("Data"));
    std::vector<TypeFileEntry> entries;
    // A missing data directory is created and listed as empty, and the call succeeds.
    ASSERT_TRUE(listTypeFiles(dataDir, entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(QFileInfo(dataDir).isDir());

    for (const auto& [file, name] : {std::pair{"1.vrd", "b"}, {"2.vrd", "a"}, {"3.vrd", "c"}}) {
        TYPESTRUCT type = makeType(name, 1, 33, 6, 16);
        ASSERT_EQ(saveDataFile(QDir(dataDir).filePath(QString::fromUtf8(file)), type, {}, makeHistory(2)), QString());
    }
    // A 200-byte junk file and a 105-byte copy cut from a valid file are both skipped, leaving the
    // three real types.
    ASSERT_TRUE(writeFile(QDir(dataDir).filePath(QStringLiteral("junk.vrd")), QByteArray(200, 'x')));
    ASSERT_TRUE(writeFile(QDir(dataDir).filePath(QStringLiteral("short.vrd")),
        readFile(QDir(dataDir).filePath(QStringLiteral("1.vrd"))).left(105)));
    ASSERT_TRUE(listTypeFiles(dataDir, entries));
    ASSERT_EQ(entries.size(), 3u);
    // Entries are sorted by the stored type name, not by file name, so 2.vrd, which holds a, comes
    // first.
    EXPECT_EQ(typeName(entries[0].type), QStringLiteral("a"));
    EXPECT_EQ(typeName(entries[1].type), QStringLiteral("b"));
    EXPECT_EQ(typeName(entries[2].type), QStringLiteral("c"));
    EXPECT_EQ(entries[0].path, QDir(dataDir).absoluteFilePath(QStringLiteral("2.vrd")));
    // The detail text joins the record's numbers and the bare file name with CRLF.
    EXPECT_EQ(typeDetailText(entries[0]), QStringLiteral("号码数:33 正选号数:6 特别号:16\r\n文件名:2.vrd"));

    // A data directory that cannot be made.
    ASSERT_TRUE(writeFile(path(QStringLiteral("plain-file")), "a file"));
    // On failure the list is emptied, although it held three entries before the call.
    EXPECT_FALSE(listTypeFiles(path(QStringLiteral("plain-file/Data")), entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(TypePropertiesTest, TheCommandLineCreatesAndListsTypes)
{
    // Runs the built tool from the build directory. Each case gets type new in front and --dir
    // after and shares one data directory, so later cases see the files earlier ones made.
    const QString cli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");
    const QString dir = path(QStringLiteral("Data"));
    struct Case {
        QStringList args;
        int code;
        const char* out;
        const char* err;
    };
    // Exit 0 prints the new file's full path, and exit 1 prints a page-check message on stderr.
    // Exit 2 is expected for kind 6 and for a missing --kind, and their stderr is not checked.
    // After trimming, " ab " clashes with the ab saved by the second case.
    const Case cases[] = {
        {{QStringLiteral("a:b"), QStringLiteral("--kind"), QStringLiteral("0"), QStringLiteral("--pool"),
             QStringLiteral("30"), QStringLiteral("--main"), QStringLiteral("6"), QStringLiteral("--special"),
             QStringLiteral("0")},
            0, "ab.vrd", ""},
        {{QStringLiteral("ab"), QStringLiteral("--kind"), QStringLiteral("1"), QStringLiteral("--pool"),
             QStringLiteral("20")},
            0, "ab(1).vrd", ""},
        {{QStringLiteral(" ab "), QStringLiteral("--kind"), QStringLiteral("2")}, 1, "", "此彩票名称已经存在！"},
        {{QStringLiteral("<请输入彩票类型名称>"), QStringLiteral("--kind"), QStringLiteral("0")}, 1, "",
            "请输入彩票名称！"},
        {{QStringLiteral("x"), QStringLiteral("--kind"), QStringLiteral("0"), QStringLiteral("--pool"),
             QStringLiteral("51")},
            1, "", "请输入一个在 10 和 50 之间的整数。"},
        {{QStringLiteral("x"), QStringLiteral("--kind"), QStringLiteral("6")}, 2, "", ""},
        {{QStringLiteral("x")}, 2, "", ""},
    };
    for (const Case& c : cases) {
        QByteArray out, err;
        const QStringList args = QStringList{QStringLiteral("type"), QStringLiteral("new")} + c.args
            + QStringList{QStringLiteral("--dir"), dir};
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(runProgram(cli, args, &out, &err), c.code) << err.toStdString();
        // Output is compared after trimming, and an empty expectation means nothing may be
        // printed.
        EXPECT_EQ(QString::fromUtf8(out).trimmed(), *c.out ? QDir(dir).filePath(QString::fromUtf8(c.out)) : QString());
        if (*c.err) {
            EXPECT_EQ(QString::fromUtf8(err).trimmed(), QString::fromUtf8(c.err));
        }
    }
    const DataFileLoad ssq = loadDataFile(QDir(dir).filePath(QStringLiteral("ab(1).vrd")));
    ASSERT_TRUE(ssq.ok);
    // Kind 1 replaced --pool 20 with its preset pool of 33 and special of 16.
    EXPECT_EQ(ssq.contents.type.poolSize, 33);
    EXPECT_EQ(ssq.contents.type.special, 16);

    QByteArray out;
    ASSERT_EQ(runProgram(cli, {QStringLiteral("type"), QStringLiteral("list"), QStringLiteral("--dir"), dir}, &out), 0);
    // The listing shows the names as typed, a:b before ab, each followed by two indented detail
    // lines ending in LF.
    EXPECT_EQ(QString::fromUtf8(out),
        QStringLiteral("a:b\n  号码数:30 正选号数:6 特别号:0\n  文件名:ab.vrd\n"
                       "ab\n  号码数:33 正选号数:6 特别号:16\n  文件名:ab(1).vrd\n"));
}
