#include "core/DrawCsv.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

TEST(DrawCsv, WritesEmptyCellsForMissingFields)
{
    const TYPESTRUCT type = makeType("d", 2, 10, 3, 0);
    NUMSTRUCT d = makeDraw(7, {7, 3, 7});
    d.present = PresentYear;
    d.year = 2024;
    EXPECT_EQ(drawsToCsv(type, {d}),
        QStringLiteral("issue,n1,n2,n3,special,sales,topPrizeCount,topPrizeAmount,secondPrizeCount,"
                       "secondPrizeAmount,year,month,day,hour,minute\n7,7,3,7,,,,,,,2024,,,,\n"));
}

TEST(DrawCsv, MergeAddsReplacesDropsAndRejects)
{
    const TYPESTRUCT type = makeType("s", 1, 33, 6, 16);
    NUMSTRUCT stored = makeDraw(999, {1, 2, 3, 4, 5, 6}, 7);
    std::vector<NUMSTRUCT> draws{stored};
    const QString csv = QStringLiteral(
        "issue,n1,n2,n3,n4,n5,n6,special,sales,topPrizeCount,topPrizeAmount,secondPrizeCount,secondPrizeAmount,"
        "year,month,day,hour,minute\r\n"
        "999,6,5,4,3,2,1,7,,,,,,,,,,\r\n" // the stored draw, unsorted: dropped
        "1000,1,2,3,4,5,6,8,100,,,,,2024,2,29,21,30\r\n" // new
        "1001,1,2,3,4,5,6,17,,,,,,,,,,\r\n" // special outside its pool
        "1002,1,2,3,4,5,6,8,,,,,,2024,2,30,,\r\n" // 30 February
        "1003,1,2,3,4,5\r\n" // a cell short
        "999,1,2,3,4,5,6,9,,,,,,,,,,\r\n"); // differing: replaces
    const CsvMergeResult result = mergeCsvDraws(type, deriveKindFlags(1), csv, draws);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.changed, 1);
    EXPECT_EQ(result.rejectedLines, (std::vector<int>{4, 5, 6}));
    ASSERT_EQ(draws.size(), 2u);
    // History order is by issue text: "1000" before "999".
    EXPECT_EQ(draws[0].issue, 1000u);
    EXPECT_EQ(draws[0].present, PresentSales | PresentYear | PresentMonthDay);
    EXPECT_EQ(draws[0].hour, 21);
    EXPECT_EQ(draws[1].issue, 999u);
    EXPECT_EQ(draws[1].specialNumber, 9);
}

// Without a special number neither the empty cell nor a stray value may end up in the draw: the export writes no
// special, so the stored draw must read back as the same draw.
TEST(DrawCsv, TypeWithoutSpecialKeepsNoSpecialNumber)
{
    const TYPESTRUCT type = makeType("d", 2, 10, 3, 0);
    const std::vector<NUMSTRUCT> stored{makeDraw(7, {1, 2, 3}), makeDraw(8, {9, 0, 4})};
    std::vector<NUMSTRUCT> draws = stored;
    const CsvMergeResult result = mergeCsvDraws(type, deriveKindFlags(2), drawsToCsv(type, stored), draws);
    EXPECT_EQ(result.changed, 0);
    EXPECT_EQ(result.added, 0);
    EXPECT_TRUE(result.rejectedLines.empty());
    std::vector<NUMSTRUCT> fresh;
    mergeCsvDraws(type, deriveKindFlags(2), QStringLiteral("9,4,4,2,,,,,,,,,,,\n10,1,1,1,5,,,,,,,,,,\n"), fresh);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].specialNumber, 0);
    EXPECT_EQ(fresh[1].specialNumber, 0);
    std::vector<NUMSTRUCT> again = fresh;
    EXPECT_EQ(mergeCsvDraws(type, deriveKindFlags(2), drawsToCsv(type, fresh), again).changed, 0);
}
