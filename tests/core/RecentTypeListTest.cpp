/*
 * Tests RecentTypeList against a real INI file in a temporary directory, where a fresh QSettings
 * over the same path stands in for the next start of the program. The list keeps the most recent
 * type first and moves a repeated type to the front instead of adding it twice. In these tests it
 * holds six entries, stored as keys type1, type2 and so on in the "Recent Type List" group.
 * Further cases cover removal by index, stored names that cannot be type names, the numbered menu
 * text and a list built without settings.
 */
#include "core/RecentTypeList.h"

#include "support/TestFiles.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

class RecentTypes : public ::testing::Test {
protected:
    // Every path below comes from m_temp, so a directory that could not be created stops the test
    // here.
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }

    QString iniPath() const { return m_temp.filePath(QStringLiteral("settings.ini")); }
    // Each call opens a separate QSettings on the same file: one is handed to the list under test,
    // and the others only read back.
    std::unique_ptr<QSettings> settings() const { return std::make_unique<QSettings>(iniPath(), QSettings::IniFormat); }
    // What a fresh start of the program would read.
    QStringList reread() const
    {
        auto fresh = settings();
        return RecentTypeList(fresh.get()).entries();
    }
    QStringList storedKeys() const
    {
        auto fresh = settings();
        fresh->beginGroup(QStringLiteral("Recent Type List"));
        QStringList keys = fresh->childKeys();
        // Sorted so the comparison does not depend on the order in which childKeys returns the
        // keys.
        keys.sort();
        return keys;
    }

    QTemporaryDir m_temp;
};

// Turns UTF-8 literals into a QStringList, so non-ASCII names compare equal to what the list
// returns.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result << QString::fromUtf8(name);
    return result;
}

} // namespace

TEST_F(RecentTypes, MovesAChosenTypeToTheFrontAndDropsTheOldest)
{
    auto store = settings();
    RecentTypeList list(store.get());
    EXPECT_TRUE(list.isEmpty());
    // A, B, A leaves A in front of B: the second A moves up instead of adding a third entry.
    for (const char* name : {"A", "B", "A"})
        list.record(QString::fromUtf8(name));
    EXPECT_EQ(list.entries(), names({"A", "B"}));
    EXPECT_EQ(reread(), names({"A", "B"}));
    EXPECT_EQ(storedKeys(), (QStringList{QStringLiteral("type1"), QStringLiteral("type2")}));

    // This makes seven distinct names in all, so the oldest, B, is dropped to keep six.
    for (const char* name : {"双色球", "C", "D", "E", "F"})
        list.record(QString::fromUtf8(name));
    EXPECT_EQ(list.entries(), names({"F", "E", "D", "C", "双色球", "A"}));
    // G pushes out A, which is now the oldest.
    list.record(QStringLiteral("G"));
    EXPECT_EQ(list.entries(), names({"G", "F", "E", "D", "C", "双色球"}));
    // A type already listed moves up without pushing anything out.
    list.record(QStringLiteral("D"));
    EXPECT_EQ(list.entries(), names({"D", "G", "F", "E", "C", "双色球"}));
    EXPECT_EQ(reread(), list.entries());
    // An empty name is not recorded, and the stored list stays as it was.
    list.record(QString());
    EXPECT_EQ(reread(), names({"D", "G", "F", "E", "C", "双色球"}));
}

TEST_F(RecentTypes, RemovesAnEntryAndClosesTheGap)
{
    auto store = settings();
    RecentTypeList list(store.get());
    for (const char* name : {"C", "B", "A"})
        list.record(QString::fromUtf8(name));
    // Recording C, B, A gives A, B, C; removing index 1 takes B, and the keys are renumbered
    // without a hole.
    list.removeAt(1);
    EXPECT_EQ(list.entries(), names({"A", "C"}));
    EXPECT_EQ(storedKeys(), (QStringList{QStringLiteral("type1"), QStringLiteral("type2")}));
    // -1, 2 (the size) and 6 lie outside the list and change nothing.
    for (int outside : {-1, 2, 6})
        list.removeAt(outside);
    EXPECT_EQ(reread(), names({"A", "C"}));
    list.removeAt(0);
    list.removeAt(0);
    EXPECT_TRUE(reread().isEmpty());
}

TEST_F(RecentTypes, LeavesOutEntriesThatCannotBeTypeNames)
{
    // Key type1 is empty, type3 holds 64 bytes, type4 contains a comma, type5 repeats the bytes of
    // type2 and type6 holds a tab; none of them is kept, and neither type7 nor type0 is read.
    const QByteArray ini = "[Recent%20Type%20List]\n"
                           "type1=\n"
                           "type2=\xe5\x8f\x8c\xe8\x89\xb2\xe7\x90\x83\n"
                           "type3="
        + QByteArray(64, 'x')
        + "\n"
          "type4=x, y\n"
          "type5=\xe5\x8f\x8c\xe8\x89\xb2\xe7\x90\x83\n"
          "type6=\"tab\\there\"\n"
          "type7=Seven\n"
          "type0=Zero\n";
    ASSERT_TRUE(writeFile(iniPath(), ini));
    auto store = settings();
    RecentTypeList list(store.get());
    EXPECT_EQ(list.entries(), names({"双色球"}));
    // 63 bytes is the longest name, counted in GBK: 21 Chinese characters fit, 32 do not.
    list.record(QString(21, QChar(0x5F69)));
    // 21 of these characters take 42 bytes and are kept, while 32 take 64 and are refused;
    // likewise 63 y fit and 64 z do not.
    list.record(QString(32, QChar(0x5F69)));
    list.record(QString(63, QLatin1Char('y')));
    list.record(QString(64, QLatin1Char('z')));
    EXPECT_EQ(
        reread(), (QStringList{QString(63, QLatin1Char('y')), QString(21, QChar(0x5F69)), QStringLiteral("双色球")}));
    // Writing replaced the whole section, stray keys included.
    EXPECT_EQ(storedKeys(), (QStringList{QStringLiteral("type1"), QStringLiteral("type2"), QStringLiteral("type3")}));
}

// Items 1 to 9 get their digit as the accelerator, 10 marks its 0, and 11 and above get none. An
// ampersand in the name is doubled so that it shows as itself.
TEST(RecentTypeMenu, NumbersTheItemsLikeTheRecentFileList)
{
    struct Case {
        int number;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {1, "双色球", "&1 双色球"},
        {9, "A", "&9 A"},
        {10, "A", "1&0 A"},
        {11, "A", "11 A"},
        {2, "R&D", "&2 R&&D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecentTypeList::menuText(c.number, QString::fromUtf8(c.name)), QString::fromUtf8(c.expected))
            << c.number << " " << c.name;
}

TEST(RecentTypeMenu, WorksWithoutSettings)
{
    // Without a QSettings object the list still keeps its entries in memory.
    RecentTypeList list(nullptr);
    list.record(QStringLiteral("A"));
    EXPECT_EQ(list.entries(), QStringList{QStringLiteral("A")});
}
