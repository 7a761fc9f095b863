// The measures of the statistics list, its cell texts and the per-number summary.
#include "analysis/DrawStatistics.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sarvello;
using namespace sarvello::test;

namespace {

AnalysisType typeOf(uint8_t kind, uint8_t pool, uint8_t main, uint8_t special)
{
    return AnalysisType::of(makeType("t", kind, pool, main, special));
}

std::vector<int> filled(const int8_t (&cells)[20])
{
    std::vector<int> values;
    for (int v : cells) {
        if (v >= 0)
            values.push_back(v);
    }
    return values;
}

TEST(DrawStatistics, KindZeroRunsJoinTheSpecialOnlyBetweenOrBeforeMainNumbers)
{
    const AnalysisType kind0 = typeOf(0, 35, 5, 1);
    struct Case {
        int special;
        bool includeSpecial;
        std::vector<int> runs;
        const char* text;
    };
    const Case cases[] = {
        {8, true, {3, 4, 5, 8, 9, 10}, "  3-4-5  8-9-10"},
        {11, true, {3, 4, 5, 9, 10}, "  3-4-5  9-10"}, // the walk never looks past the last main number
        {8, false, {3, 4, 5, 9, 10}, "  3-4-5  9-10"},
        {2, true, {2, 3, 4, 5, 9, 10}, "  2-3-4-5  9-10"}, // before the first main number
    };
    for (const Case& c : cases) {
        const NUMSTRUCT draw = makeDraw(1, {3, 4, 5, 9, 10}, c.special);
        const STATDATA s = computeStatData(kind0, draw, nullptr, c.includeSpecial);
        EXPECT_EQ(filled(s.runs), c.runs) << c.special << ' ' << c.includeSpecial;
        EXPECT_EQ(runsText(kind0, s), QString::fromUtf8(c.text)) << c.special;
    }
}

TEST(DrawStatistics, SumsSplitsAndTheMiddleNumberOfAnOddPool)
{
    struct Case {
        AnalysisType type;
        std::initializer_list<int> numbers;
        int special;
        bool includeSpecial;
        int total, oddSum, oddCount, big, small, r0, r1, r2;
        const char* average;
    };
    const Case cases[] = {
        // pool 1..33: 17 is neither big nor small
        {typeOf(1, 33, 6, 16), {1, 2, 17, 18, 30, 33}, 5, false, 101, 51, 3, 3, 2, 3, 1, 2, "16.8"},
        // the special of a separate pool counted with the option
        {typeOf(1, 33, 6, 16), {1, 2, 17, 18, 30, 33}, 5, true, 106, 56, 4, 3, 3, 3, 1, 3, "15.1"},
        // pool 0..9: 0-4 small, 5-9 big
        {typeOf(2, 10, 3, 0), {4, 5, 0}, 0, false, 9, 5, 1, 1, 2, 1, 1, 1, "3.0"},
        // a type without a special number: the option changes nothing
        {typeOf(2, 10, 3, 0), {4, 5, 0}, 7, true, 9, 5, 1, 1, 2, 1, 1, 1, "3.0"},
    };
    for (const Case& c : cases) {
        const NUMSTRUCT draw = makeDraw(1, c.numbers, c.special);
        const STATDATA s = computeStatData(c.type, draw, nullptr, c.includeSpecial);
        EXPECT_EQ(s.total, c.total);
        EXPECT_EQ(s.oddSum, c.oddSum);
        EXPECT_EQ(s.oddCount, c.oddCount);
        EXPECT_EQ(s.bigCount, c.big);
        EXPECT_EQ(s.smallCount, c.small);
        EXPECT_EQ(s.remainderCount[0], c.r0);
        EXPECT_EQ(s.remainderCount[1], c.r1);
        EXPECT_EQ(s.remainderCount[2], c.r2);
        EXPECT_EQ(averageText(s), QString::fromUtf8(c.average));
        EXPECT_EQ(oddSumText(s), QString::number(c.oddSum) + u' ');
    }
}

TEST(DrawStatistics, AcValueByKind)
{
    // 1 2 3 4 5 6: differences 1..5, 5 distinct, +1 - 6 = 0; 1 5 10 20 26 33 spreads wide.
    const AnalysisType lotto = typeOf(1, 33, 6, 16);
    EXPECT_EQ(computeStatData(lotto, makeDraw(1, {1, 2, 3, 4, 5, 6}), nullptr, false).acValue, 0);
    EXPECT_EQ(computeStatData(lotto, makeDraw(1, {1, 5, 10, 20, 26, 33}), nullptr, false).acValue, 10);
    // with the special: its differences to the main numbers join the list
    EXPECT_EQ(computeStatData(lotto, makeDraw(1, {1, 2, 3, 4, 5, 6}, 16), nullptr, true).acValue, 6);
    // digits with repeats, 3 3 5: {0, 2} less one
    const AnalysisType digits = typeOf(6, 10, 3, 0);
    const STATDATA s = computeStatData(digits, makeDraw(1, {3, 3, 5}), nullptr, false);
    EXPECT_EQ(s.acValue, 1);
    EXPECT_EQ(runsText(digits, s), QStringLiteral("  3(1)"));
    // the full bar: min(k(k-1)/2, P-1), less k-1 without repeats
    EXPECT_EQ(acBarMaximum(lotto, 6), 10);
    EXPECT_EQ(acBarMaximum(digits, 3), 3);
}

TEST(DrawStatistics, RepeatsWithAndWithoutPositions)
{
    const AnalysisType positional = typeOf(2, 10, 3, 0);
    const NUMSTRUCT previous = makeDraw(1, {1, 2, 3});
    const NUMSTRUCT draw = makeDraw(2, {1, 5, 3});
    const STATDATA first = computeStatData(positional, previous, nullptr, false);
    EXPECT_TRUE(filled(first.repeats).empty());
    EXPECT_EQ(repeatsText(positional, first), QString());
    const STATDATA s = computeStatData(positional, draw, &previous, false);
    EXPECT_EQ(repeatsText(positional, s), QStringLiteral("   1(1)   3(3)"));
    // the same numbers in other places repeat for an ordinary type, and its special repeats a main number
    const AnalysisType kind0 = typeOf(0, 35, 5, 1);
    const NUMSTRUCT p = makeDraw(1, {2, 7, 11, 20, 30}, 9);
    const NUMSTRUCT d = makeDraw(2, {7, 8, 20, 31, 33}, 11);
    const STATDATA withSpecial = computeStatData(kind0, d, &p, true);
    EXPECT_EQ(filled(withSpecial.repeats), (std::vector<int>{7, 20, 11}));
    EXPECT_EQ(repeatsText(kind0, withSpecial), QStringLiteral("   7  20  11"));
    EXPECT_EQ(filled(computeStatData(kind0, d, &p, false).repeats), (std::vector<int>{7, 20}));
}

TEST(DrawStatistics, EqualNumbersOrderedBySixteensThenLatestFirst)
{
    const AnalysisType digits = typeOf(6, 40, 6, 0);
    const STATDATA s = computeStatData(digits, makeDraw(1, {20, 3, 18, 3, 20, 18}), nullptr, false);
    // 18 and 20 share a sixteen (16..31); 18 was seen after 20 so comes first
    EXPECT_EQ(runsText(digits, s), QStringLiteral("  3(1)  18(1)  20(1)"));
}

TEST(DrawStatistics, DamagedNumbersStayInsideTheRecord)
{
    // 0xFF reads as -1: counted as a number, but never indexes outside the remainder counts
    const AnalysisType lotto = typeOf(1, 33, 6, 16);
    NUMSTRUCT draw = makeDraw(1, {1, 2, 3, 4, 5, 6});
    draw.numbers[0] = 0xFF;
    draw.numbers[1] = 0xFE;
    const STATDATA s = computeStatData(lotto, draw, &draw, false);
    EXPECT_EQ(s.remainderCount[0] + s.remainderCount[1] + s.remainderCount[2], 6);
    EXPECT_EQ(s.total, 15);
    EXPECT_EQ(repeatsText(lotto, s), QStringLiteral("   3   4   5   6"));
}

TEST(DrawStatistics, NextRowNeedsAWholeSelection)
{
    const AnalysisType lotto = typeOf(1, 33, 6, 16);
    NextDrawSelection selection;
    NUMSTRUCT record{};
    for (int v : {3, 9, 12, 20, 21})
        selection.main[selection.mainCount++] = static_cast<int8_t>(v);
    EXPECT_FALSE(nextDrawRecord(lotto, selection, record));
    selection.main[selection.mainCount++] = 30;
    selection.special[0] = 7;
    selection.specialCount = 1;
    ASSERT_TRUE(nextDrawRecord(lotto, selection, record));
    EXPECT_EQ(record.numbers[5], 30);
    EXPECT_EQ(record.specialNumber, 7);
}

TEST(DrawStatistics, NextRowWithoutAPickedSpecialCountsTheMainNumbersOnly)
{
    const AnalysisType lotto = typeOf(1, 33, 3, 16);
    const std::vector<NUMSTRUCT> draws = {makeDraw(1, {4, 9, 20}, 3)};
    NextDrawSelection selection;
    for (int v : {5, 9, 21})
        selection.main[selection.mainCount++] = static_cast<int8_t>(v);
    StatisticsRows rows;
    rows.rebuild(lotto, draws, true);
    rows.updateNext(selection);
    const STATDATA* next = rows.row(1);
    ASSERT_NE(next, nullptr);
    // the empty special slot (-1) is no number: not odd, not small, not in the total
    EXPECT_EQ(next->total, 35);
    EXPECT_EQ(next->oddCount, 3);
    EXPECT_EQ(next->numberCount, 3);
    EXPECT_EQ(repeatsText(lotto, *next), QStringLiteral("   9"));
    selection.special[0] = 3;
    selection.specialCount = 1;
    rows.updateNext(selection);
    EXPECT_EQ(rows.row(1)->total, 38);
    EXPECT_EQ(repeatsText(lotto, *rows.row(1)), QStringLiteral("   9   3"));
    EXPECT_EQ(rows.maxTotal(), 38);
}

TEST(DrawStatistics, SummaryOverAWindow)
{
    const AnalysisType lotto = typeOf(0, 10, 3, 1);
    std::vector<NUMSTRUCT> draws = {makeDraw(1, {1, 2, 3}, 9), makeDraw(2, {2, 3, 7}, 1), makeDraw(3, {3, 8, 9}, 2)};
    std::vector<STATDATA> rows;
    for (std::size_t i = 0; i < draws.size(); ++i)
        rows.push_back(computeStatData(lotto, draws[i], i ? &draws[i - 1] : nullptr, false));

    const NumberSummary all = summarizeNumbers(lotto, rows, 0, false);
    EXPECT_EQ(all.occurrences, (std::vector<int>{1, 2, 3, 0, 0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(all.repeats, (std::vector<int>{0, 1, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(all.runs, (std::vector<int>{1, 2, 2, 0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(all.averages[0], QStringLiteral("0.9"));
    EXPECT_EQ(all.averages[1], QStringLiteral("0.3"));
    // the window counts only the last draws; a window larger than the history counts all of them
    const NumberSummary last = summarizeNumbers(lotto, rows, 1, false);
    EXPECT_EQ(last.occurrences, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(summarizeNumbers(lotto, rows, 10, false).occurrences, all.occurrences);
    // with the special counted
    EXPECT_EQ(summarizeNumbers(lotto, rows, 0, true).occurrences, (std::vector<int>{2, 3, 3, 0, 0, 0, 1, 1, 2, 0}));

    // kinds with repeats show one less equal-number count where there is one
    const AnalysisType digits = typeOf(6, 9, 3, 0);
    const NUMSTRUCT d = makeDraw(1, {4, 4, 4});
    const STATDATA s = computeStatData(digits, d, nullptr, false);
    EXPECT_EQ(summarizeNumbers(digits, std::span(&s, 1), 0, false).runs[3], 2);
}

} // namespace
