// The trend chart's zones, layout, picking in "下一期", the random pick and the omission counts.
#include "analysis/TrendChart.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace sarvello;
using namespace sarvello::test;

namespace {

AnalysisType typeOf(uint8_t kind, uint8_t pool, uint8_t main, uint8_t special)
{
    return AnalysisType::of(makeType("t", kind, pool, main, special));
}

std::vector<int> mains(const NextDrawSelection& s)
{
    return std::vector<int>(s.main, s.main + s.mainCount);
}

TEST(TrendChart, InitialZonesAndTheZoneCheck)
{
    struct Case {
        int pool;
        std::array<int, 4> zones;
    };
    const Case cases[] = {{33, {8, 8, 8, 9}}, {35, {9, 9, 9, 8}}, {10, {3, 3, 4, 0}}, {16, {4, 4, 4, 4}},
        {22, {7, 7, 8, 0}}, {11, {4, 4, 3, 0}}, {80, {20, 20, 20, 20}}};
    for (const Case& c : cases) {
        EXPECT_EQ(initialZones(c.pool), c.zones) << c.pool;
        EXPECT_TRUE(zonesValid(initialZones(c.pool), c.pool)) << c.pool;
    }
    EXPECT_FALSE(zonesValid({8, 8, 8, 8}, 33));
    EXPECT_FALSE(zonesValid({34, -1, 0, 0}, 33));
    EXPECT_TRUE(zonesValid({33, 0, 0, 0}, 33));
}

TEST(TrendChart, LayoutByWidthAndKind)
{
    struct Case {
        AnalysisType type;
        int width;
        int columns, issueWidth, x0;
    };
    const Case cases[] = {
        {typeOf(1, 33, 6, 16), 1000, 33, 100, 141}, // room to spare: centred
        {typeOf(1, 33, 6, 16), 700, 33, 106, 0}, // the issue column takes what is left between 80 and 120
        {typeOf(1, 33, 6, 16), 500, 33, 100, 0}, // too narrow: 100 and scrolling
        {typeOf(2, 10, 3, 0), 1000, 33, 100, 141}, // positional: a label column and ten digits per position
        {typeOf(2, 10, 3, 1), 1000, 44, 100, 42}, // and one more block for the special number
    };
    for (const Case& c : cases) {
        const TrendLayout l = TrendLayout::compute(c.type, c.width, 50);
        EXPECT_EQ(l.columns, c.columns);
        EXPECT_EQ(l.issueWidth, c.issueWidth) << c.width;
        EXPECT_EQ(l.x0, c.x0) << c.width;
        EXPECT_EQ(l.x1, l.x0 + l.issueWidth);
        EXPECT_EQ(l.totalWidth, 18 * c.columns + l.issueWidth);
        EXPECT_EQ(l.chartSize().height(), 50 * 18 + 51);
        EXPECT_EQ(l.grid().rows, 51);
    }
}

TEST(TrendChart, BallsOfARowByKindAndOption)
{
    const NUMSTRUCT draw = makeDraw(1, {1, 5, 9}, 4);
    TrendOptions options;
    // positional: block i starts at i * 11, its label column first
    const AnalysisType positional = typeOf(2, 10, 3, 1);
    std::vector<int> columns;
    for (const TrendBall& b : trendBalls(positional, options, draw))
        columns.push_back(b.column);
    EXPECT_EQ(columns, (std::vector<int>{2, 17, 32, 38}));
    // a separate special pool shows either its main or its special numbers
    const AnalysisType separate = typeOf(1, 33, 3, 16);
    EXPECT_EQ(trendBalls(separate, options, draw).size(), 3u);
    options.showMain = false;
    const auto specials = trendBalls(separate, options, draw);
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(specials[0].column, 3);
    EXPECT_TRUE(specials[0].special);
    // a special number beyond its pool is not drawn
    EXPECT_TRUE(trendBalls(separate, options, makeDraw(1, {1, 5, 9}, 20)).empty());
}

TEST(TrendChart, PickingForAKindZeroTypeTakesTheSpecialWhenFull)
{
    const AnalysisType kind0 = typeOf(0, 35, 5, 1);
    const TrendOptions options;
    NextDrawSelection s;
    for (int column : {20, 3, 11, 30, 7})
        EXPECT_TRUE(pickInNextRow(kind0, options, s, column));
    EXPECT_EQ(mains(s), (std::vector<int>{4, 8, 12, 21, 31}));
    EXPECT_TRUE(pickInNextRow(kind0, options, s, 0)); // full: the special
    EXPECT_EQ(s.special[0], 1);
    EXPECT_EQ(s.specialCount, 1);
    EXPECT_FALSE(pickInNextRow(kind0, options, s, 1)); // full, and a special is chosen
    EXPECT_TRUE(pickInNextRow(kind0, options, s, 0)); // the special again clears it
    EXPECT_EQ(s.specialCount, 0);
    EXPECT_EQ(s.special[0], -1);
    EXPECT_TRUE(pickInNextRow(kind0, options, s, 11)); // a main number again drops it, closing the gap
    EXPECT_EQ(mains(s), (std::vector<int>{4, 8, 21, 31}));
    EXPECT_EQ(s.main[4], -1);
    EXPECT_FALSE(pickInNextRow(kind0, options, s, 35)); // beyond the pool

    // without "显示特别号" a full selection ignores more numbers
    TrendOptions noSpecial;
    noSpecial.showSpecial = false;
    NextDrawSelection full;
    for (int column : {0, 1, 2, 3, 4})
        pickInNextRow(kind0, noSpecial, full, column);
    EXPECT_FALSE(pickInNextRow(kind0, noSpecial, full, 9));
    // a type without special numbers never takes one
    NextDrawSelection plain;
    const AnalysisType noSpecialType = typeOf(0, 35, 2, 0);
    pickInNextRow(noSpecialType, options, plain, 0);
    pickInNextRow(noSpecialType, options, plain, 1);
    EXPECT_FALSE(pickInNextRow(noSpecialType, options, plain, 5));
    EXPECT_EQ(plain.specialCount, 0);
}

TEST(TrendChart, PickingInASeparateSpecialPool)
{
    const AnalysisType ssq = typeOf(1, 33, 6, 16);
    TrendOptions options;
    options.showMain = false;
    NextDrawSelection s;
    EXPECT_TRUE(pickInNextRow(ssq, options, s, 3));
    EXPECT_EQ(s.special[0], 4);
    EXPECT_TRUE(pickInNextRow(ssq, options, s, 10)); // a second special replaces the first
    EXPECT_EQ(s.special[0], 11);
    EXPECT_EQ(s.specialCount, 1);
    EXPECT_FALSE(pickInNextRow(ssq, options, s, 16)); // past the special pool of 16
    EXPECT_EQ(s.mainCount, 0);
    options.showMain = true;
    EXPECT_TRUE(pickInNextRow(ssq, options, s, 10)); // the red 11 is a main number, the blue 11 stays
    EXPECT_EQ(mains(s), (std::vector<int>{11}));
    EXPECT_EQ(s.special[0], 11);
}

TEST(TrendChart, PickingInAPositionalDigitType)
{
    const AnalysisType digits = typeOf(2, 10, 3, 1);
    const TrendOptions options;
    NextDrawSelection s;
    EXPECT_TRUE(pickInNextRow(digits, options, s, 1 + 7)); // position 1: 7
    EXPECT_TRUE(pickInNextRow(digits, options, s, 11 + 1 + 7)); // position 2: 7 again, digits repeat
    EXPECT_EQ(s.mainCount, 2);
    EXPECT_EQ(s.main[0], 7);
    EXPECT_EQ(s.main[1], 7);
    EXPECT_TRUE(pickInNextRow(digits, options, s, 1 + 3)); // another digit replaces it
    EXPECT_EQ(s.main[0], 3);
    EXPECT_EQ(s.mainCount, 2);
    EXPECT_TRUE(pickInNextRow(digits, options, s, 1 + 3)); // the same digit twice empties the position
    EXPECT_EQ(s.main[0], -1);
    EXPECT_EQ(s.mainCount, 1);
    EXPECT_FALSE(pickInNextRow(digits, options, s, 0)); // label columns pick nothing
    EXPECT_FALSE(pickInNextRow(digits, options, s, 11));
    EXPECT_TRUE(pickInNextRow(digits, options, s, 33 + 1 + 5)); // the special block
    EXPECT_EQ(s.special[0], 5);
    EXPECT_TRUE(pickInNextRow(digits, options, s, 33 + 1 + 5));
    EXPECT_EQ(s.specialCount, 0);
}

TEST(TrendChart, RandomPickByKind)
{
    const AnalysisType kind0 = typeOf(0, 35, 7, 1);
    const AnalysisType ssq = typeOf(1, 33, 6, 16);
    const AnalysisType digits = typeOf(2, 10, 3, 0);
    RandomSource random;
    random.seed(12345);
    bool digitRepeated = false;
    for (int round = 0; round < 300; ++round) {
        NextDrawSelection s;
        ASSERT_TRUE(randomSelection(kind0, random, s));
        const std::vector<int> m = mains(s);
        EXPECT_TRUE(std::is_sorted(m.begin(), m.end()));
        EXPECT_EQ(std::adjacent_find(m.begin(), m.end()), m.end());
        EXPECT_TRUE(std::all_of(m.begin(), m.end(), [](int v) { return v >= 1 && v <= 35; }));
        EXPECT_EQ(std::count(m.begin(), m.end(), s.special[0]), 0);
        EXPECT_EQ(s.specialCount, 1);

        ASSERT_TRUE(randomSelection(ssq, random, s));
        EXPECT_TRUE(s.special[0] >= 1 && s.special[0] <= 16);

        ASSERT_TRUE(randomSelection(digits, random, s));
        EXPECT_EQ(s.mainCount, 3);
        EXPECT_EQ(s.specialCount, 0);
        EXPECT_TRUE(std::all_of(s.main, s.main + 3, [](int v) { return v >= 0 && v <= 9; }));
        digitRepeated = digitRepeated || s.main[0] == s.main[1] || s.main[1] == s.main[2];
    }
    EXPECT_TRUE(digitRepeated);
    // a pool smaller than a draw cannot be picked from and leaves the selection alone
    NextDrawSelection kept;
    kept.main[0] = 3;
    kept.mainCount = 1;
    EXPECT_FALSE(randomSelection(typeOf(0, 4, 5, 0), random, kept));
    EXPECT_EQ(kept.mainCount, 1);
}

TEST(TrendChart, OmissionCountsDrawsSinceTheLastBall)
{
    const AnalysisType type = typeOf(0, 5, 2, 0);
    const std::vector<NUMSTRUCT> draws = {makeDraw(1, {1, 2}), makeDraw(2, {2, 3}), makeDraw(3, {1, 3})};
    const OmissionTable table(type, TrendOptions{}, draws);
    ASSERT_EQ(table.rows(), 4);
    // column of number 1: drawn in rows 0 and 2
    EXPECT_EQ(table.omission(1, 0), 1);
    EXPECT_EQ(table.omission(2, 0), 2);
    EXPECT_EQ(table.omission(3, 0), 1); // "下一期": its current omission
    // number 5 never drawn: every row counts from the start
    EXPECT_EQ(table.omission(0, 4), 1);
    EXPECT_EQ(table.omission(3, 4), 4);
}

} // namespace
