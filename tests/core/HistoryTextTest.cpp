/*
 * Tests for the free functions that turn draw records and type data into history text, plus the
 * parsing of typed draw input. Captions depend on the lottery kind, the special count and the
 * prize tiers. Cell text shows a field only when its present flag is set and a dash otherwise.
 * historyColumnWidths shares the available width among the columns. parseIssueText and
 * applyDrawFields are checked for how they treat malformed and out-of-range input.
 */
#include "history/HistoryText.h"
#include "core/LotteryKind.h"
#include "history/DrawInput.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace sarvello;
using sarvello::test::makeDraw;
using sarvello::test::makeType;

TEST(HistoryText, CaptionsFollowTheKindAndThePrizeTiers)
{
    struct Case {
        uint8_t kind, special;
        const char* main;
        const char* specialCaption;
        const char* top;
        const char* second;
    };
    const Case cases[] = {
        {0, 1, "正选号码", "特别号", "特等奖", "一等奖"},
        {0, 0, "正选号码", "特别号", "一等奖", "二等奖"},
        {1, 16, "红色球", "蓝色球", "一等奖", "二等奖"},
        {2, 1, "正选号码", "特别号", "特等奖", "一等奖"},
        {3, 18, "银球", "金球", "一等奖", "二等奖"},
        {4, 32, "一步区", "二步区", "一等奖", "二等奖"},
        {6, 1, "正选号码", "特别号", "特等奖", "一等奖"},
    };
    for (const Case& c : cases) {
        const TYPESTRUCT type = makeType("t", c.kind, 30, 6, c.special);
        const KindFlags flags = deriveKindFlags(c.kind);
        EXPECT_EQ(historyColumnCaption(ColMainNumbers, type, flags), QString::fromUtf8(c.main)) << int(c.kind);
        EXPECT_EQ(historyColumnCaption(ColSpecialNumber, type, flags), QString::fromUtf8(c.specialCaption));
        EXPECT_EQ(historyColumnCaption(ColTopPrizeCount, type, flags), QString::fromUtf8(c.top));
        // Each amount caption is the matching count caption with the same suffix appended.
        EXPECT_EQ(
            historyColumnCaption(ColTopPrizeAmount, type, flags), QString::fromUtf8(c.top) + QStringLiteral("金"));
        EXPECT_EQ(historyColumnCaption(ColSecondPrizeCount, type, flags), QString::fromUtf8(c.second));
        EXPECT_EQ(historyColumnCaption(ColSecondPrizeAmount, type, flags),
            QString::fromUtf8(c.second) + QStringLiteral("金"));
    }
}

TEST(HistoryText, CellsShowTheFieldsOrADash)
{
    const TYPESTRUCT ssq = makeType("ssq", 1, 33, 6, 16);
    NUMSTRUCT d = makeDraw(2024001, {1, 5, 12, 20, 28, 33}, 7);
    d.present = PresentSales | PresentTopPrizeCount | PresentSecondPrizeAmount | PresentYear | PresentMonthDay;
    d.sales = -5;
    d.topPrizeCount = 12;
    // This value is set without its present flag, so its cell must show a dash and not 999.
    d.topPrizeAmount = 999; // not present
    d.secondPrizeAmount = 150000;
    d.year = 2024;
    d.month = 3;
    d.day = 7;
    // Hour and minute have no present flag of their own, yet they appear in the date cell because
    // the month and day flags are set.
    d.hour = 21;
    d.minute = 5;
    const QString expected[] = {
        QStringLiteral("2024001"),
        QStringLiteral("   1   5  12  20  28  33"),
        QStringLiteral(" 7"),
        QStringLiteral("-5"),
        QStringLiteral("12 注"),
        QStringLiteral("-"),
        QStringLiteral("-"),
        QStringLiteral("150000"),
        QStringLiteral("2024年03月07日 21:05"),
    };
    for (int c = 0; c < HistoryColumnCount; ++c)
        EXPECT_EQ(historyCellText(d, c, ssq), expected[c]) << c;
    // A type with no special numbers gives an empty string for the special column, not a dash.
    EXPECT_EQ(historyCellText(d, ColSpecialNumber, makeType("p3", 2, 10, 3, 0)), QString()) << "no special number";
}

TEST(HistoryText, DateNeedsMonthAndDay)
{
    NUMSTRUCT d{};
    d.year = 2009;
    d.month = 12;
    d.day = 31;
    d.present = PresentYear;
    EXPECT_EQ(drawDateText(d), QStringLiteral("-")) << "a year alone shows no date";
    d.present = PresentMonthDay;
    // Without the year flag, only the month, day and time are shown.
    EXPECT_EQ(drawDateText(d), QStringLiteral("12月31日 00:00"));
    d.present = PresentMonthDay | PresentYear;
    d.year = 99;
    // The year is padded to four characters, so 99 is shown with two leading spaces.
    EXPECT_EQ(drawDateText(d), QStringLiteral("  99年12月31日 00:00"));
}

TEST(HistoryText, ColumnWidthsShareTheAvailableWidth)
{
    ColumnWidthInput in;
    in.available = 1200;
    in.scrollBarWidth = 16;
    in.mainCount = 6;
    in.hasSpecial = true;
    in.fit = {0, 0, 40, 0, 70, 0, 72, 0, 0};
    auto w = historyColumnWidths(in);
    EXPECT_EQ(w,
        (std::array<int, 9>{
            100, 1200 - 100 - 16 - 8 - (40 + 120 + 70 + 120 + 72 + 120 + 200), 40, 120, 70, 120, 72, 120, 200}));
    in.hasSpecial = false;
    in.available = 300; // too narrow: the numbers keep room for themselves
    w = historyColumnWidths(in);
    EXPECT_EQ(w[ColSpecialNumber], 0);
    // When too narrow, the main numbers still get 6 × 24 + 48 = 192. With no special number, the
    // special column gets 0.
    EXPECT_EQ(w[ColMainNumbers], 6 * 24 + 48);
}

TEST(DrawInput, IssueTextIsReadUpToItsDigits)
{
    struct Case {
        const char* text;
        uint64_t issue;
    };
    const Case cases[] = {
        {"2024001", 2024001},
        {"  17abc", 17},
        {"abc", 0},
        {"", 0},
        {"0", 0},
        {"-5", 0},
        {"9223372036854775807", 9223372036854775807ull},
        {"9223372036854775808", 0}, // past the largest issue
        {"+12", 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseIssueText(QString::fromUtf8(c.text)), c.issue) << c.text;
}

TEST(DrawInput, OptionalFieldsKeepOnlyWhatTheRecordCanHold)
{
    struct Case {
        DrawFields fields;
        uint32_t present;
        bool ok;
    };
    const Case cases[] = {
        {{}, 0, true},
        {{QStringLiteral("1000"), QStringLiteral("3"), QStringLiteral("500"), QStringLiteral("40"),
             QStringLiteral("20"), QStringLiteral("2024"), QStringLiteral("2"), QStringLiteral("29")},
            0x7F, true},
        {{QStringLiteral("-1"), QStringLiteral("32768"), QStringLiteral("4294967295"), QStringLiteral("65536"),
             QStringLiteral("99999999999"), QStringLiteral("0"), QStringLiteral("2"), {}},
            0, true},
        {{{}, QStringLiteral("32767"), {}, {}, {}, QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("30")}, 0,
            false},
        {{{}, {}, {}, {}, {}, {}, QStringLiteral("257"), QStringLiteral("1")}, 0, false},
        {{{}, {}, {}, {}, {}, {}, {}, QStringLiteral("1")}, 0, true},
    };
    for (const Case& c : cases) {
        NUMSTRUCT d{};
        d.hour = 20;
        // present starts as 0x7F so the test can tell whether applyDrawFields rewrote it. A
        // successful call replaces it with the flags of the accepted fields, so an empty entry
        // gives 0.
        d.present = 0x7F;
        EXPECT_EQ(applyDrawFields(c.fields, d), c.ok) << c.fields.sales.toStdString();
        EXPECT_EQ(d.present, c.ok ? c.present : 0x7Fu) << "a refused entry changes nothing";
        EXPECT_EQ(d.hour, 20);
    }
    // A fresh record checks the stored values of fields that were refused as out of range.
    NUMSTRUCT d{};
    applyDrawFields({QStringLiteral("-1"), QStringLiteral("32768"), {}, {}, {}, {}, {}, {}}, d);
    EXPECT_EQ(d.sales, -1) << "stored, but not marked present";
    EXPECT_EQ(d.topPrizeCount, -32768);
}
