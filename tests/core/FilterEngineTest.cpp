/*
 * Tests for FilterEngine, which narrows a NumberSet in numbered steps, and for NumberSet's step
 * history and bet multiplier. Each test builds a small set of combinations with makeSet, ticks
 * filter rows through FilterSettings and calls run. The tests check the returned survivor count,
 * which combinations stay in the result, and how step, lastStep and shownCount move when the set
 * steps back and forward. run returns -1 when it removes nothing, and otherwise the number of
 * combinations left, including 0. Several tests run both the fast path and the plain path and
 * expect the same outcome.
 */
#include "reduction/FilterEngine.h"
#include "reduction/NumberSet.h"

#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// Shared by every engine here except the one in GoesOnPast255Steps, which needs numbers up to 255.
const MeasureContext kPool33{1, 33, 6, false, false};

// Every combination must have as many numbers as the first, because freeCount is read from the
// front one. The combinations are stored one after another in a flat byte array.
NumberSet makeSet(std::vector<std::vector<uint8_t>> free, std::vector<uint8_t> bankers = {})
{
    NumberSet set;
    set.freeCount = static_cast<uint8_t>(free.front().size());
    set.bankers = bankers;
    set.bankerCount = static_cast<uint8_t>(bankers.size());
    for (const auto& c : free)
        set.combinations.insert(set.combinations.end(), c.begin(), c.end());
    set.count = static_cast<int32_t>(free.size());
    return set;
}

// Indices of the combinations in the current result.
std::vector<int> result(const NumberSet& set)
{
    std::vector<int> list;
    for (int32_t c = 0; c < set.count; ++c) {
        if (set.inResult(c))
            list.push_back(c);
    }
    return list;
}

// Only the Sum row is ticked, so each run in these tests is filtered by the sum alone.
FilterSettings sumBetween(int lo, int hi)
{
    FilterSettings s;
    s.enabled.Sum = true;
    s.SumMin = lo;
    s.SumMax = hi;
    return s;
}

} // namespace

TEST(FilterEngine, StepsBackAndForwardAndLosesTheStepsAfterANewRun)
{
    // Indices 0 to 4 have sums 3, 4, 5, 6 and 7. Each narrower upper bound removes the top
    // remaining sum, giving 4, 3 and then 2 survivors.
    NumberSet set = makeSet({{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}); // sums 3 ... 7
    FilterEngine engine(kPool33);
    EXPECT_EQ(engine.run(set, sumBetween(0, 6), {}), 4);
    EXPECT_EQ(engine.run(set, sumBetween(0, 5), {}), 3);
    EXPECT_EQ(engine.run(set, sumBetween(0, 4), {}), 2);
    // Each run that removes something adds one step, so three runs leave step and lastStep at 3.
    EXPECT_EQ(set.step, 3);
    EXPECT_EQ(set.lastStep, 3);
    // A run that removes nothing: -1, step and count unchanged.
    EXPECT_EQ(engine.run(set, sumBetween(0, 99), {}), -1);
    EXPECT_EQ(set.step, 3);
    EXPECT_EQ(set.shownCount(), 2);
    // Stepping back twice reaches step 1, the result of the first run, which shows the four sums 3
    // to 6.
    ASSERT_TRUE(set.stepBack());
    ASSERT_TRUE(set.stepBack());
    EXPECT_EQ(set.shownCount(), 4);
    ASSERT_TRUE(set.stepForward());
    EXPECT_EQ(set.shownCount(), 3);
    ASSERT_TRUE(set.stepBack());
    // A new run from step 1 rewrites the current result; step 3 is gone.
    EXPECT_EQ(engine.run(set, sumBetween(4, 99), {}), 3);
    EXPECT_EQ(set.step, 2);
    EXPECT_EQ(set.lastStep, 2);
    EXPECT_FALSE(set.canStepForward());
    EXPECT_EQ(result(set), (std::vector<int>{1, 2, 3}));
    // stepBack returns false once no earlier step is left. At that point all five combinations
    // show again.
    while (set.stepBack()) { }
    EXPECT_EQ(set.shownCount(), 5);
}

TEST(FilterEngine, NothingToDoGivesMinusOne)
{
    FilterEngine engine(kPool33);
    NumberSet empty;
    // An empty set and settings with no row ticked both report -1 and leave step at 0.
    EXPECT_EQ(engine.run(empty, sumBetween(0, 1), {}), -1);
    NumberSet set = makeSet({{1, 2}, {3, 4}});
    EXPECT_EQ(engine.run(set, FilterSettings{}, {}), -1); // no row ticked
    FilterSettings invalid = sumBetween(0, 1);
    invalid.SumMax = FilterSettings::kInvalid; // ticked but invalid: off
    EXPECT_EQ(engine.run(set, invalid, {}), -1);
    EXPECT_EQ(set.step, 0);
    // A fresh install's zeros: ticking the sum keeps only sum 0, so everything goes.
    EXPECT_EQ(engine.run(set, sumBetween(0, 0), {}), 0);
    EXPECT_EQ(set.shownCount(), 0);
}

TEST(FilterEngine, BankersMoveIntoTheBounds)
{
    // Average 5 ... 6 over six numbers with banker 10: the free sum must lie in 20 ... 26.
    NumberSet set = makeSet({{1, 2, 3, 4, 9}, {1, 2, 3, 5, 9}, {1, 2, 3, 9, 11}, {1, 2, 3, 9, 12}}, {10});
    FilterSettings s;
    s.enabled.Average = true;
    // The swapped bounds are read as the range 5 to 6, since the run still keeps indices 1 and 2.
    s.AverageMin = 6; // swapped on purpose
    s.AverageMax = 5;
    FilterEngine engine(kPool33);
    EXPECT_EQ(engine.run(set, s, {}), 2);
    EXPECT_EQ(result(set), (std::vector<int>{1, 2}));

    // Group 1 holds both bankers and allows 1: switched off. Group 2 still applies.
    NumberSet grouped = makeSet({{1, 2}, {1, 5}, {5, 6}}, {20, 21});
    FilterSettings g;
    g.enabled.Group[0] = g.enabled.Group[1] = true;
    g.groups[0] = {{20, 21, 1}, 0, 1};
    g.groups[1] = {{5, 6}, 0, 1};
    EXPECT_EQ(engine.run(grouped, g, {}), 2);
    EXPECT_EQ(result(grouped), (std::vector<int>{0, 1}));
}

TEST(FilterEngine, RowPreparation)
{
    FilterEngine engine(kPool33);
    const NumberSet six = makeSet({{1, 2, 3, 4, 5, 6}, {1, 5, 9, 13, 17, 21}, {1, 3, 5, 7, 9, 33}});
    struct Case {
        const char* name;
        std::function<void(FilterSettings&)> set;
        // Cases that remove nothing all expect -1. The size-3 check below only skips comparing the
        // kept list for the case that names all three.
        std::vector<int> kept; // empty with removes = false: -1
        bool removes;
    } cases[] = {
        {"spacing 3 and 3 is off",
            [](FilterSettings& s) {
                s.enabled.Interval[0] = true;
                s.INTERVALINDEXa1 = s.INTERVALINDEXb1 = 3;
                s.INTERVALJOINT1MIN = s.INTERVALJOINT1MAX = 50;
            },
            {}, false},
        {"spacing 7 and 2 becomes 2 and 6",
            [](FilterSettings& s) {
                s.enabled.Interval[0] = true;
                s.INTERVALINDEXa1 = 7;
                s.INTERVALINDEXb1 = 2;
                s.INTERVALJOINT1MIN = 16;
                s.INTERVALJOINT1MAX = 16;
            },
            {1}, true},
        {"divisor 0 switches the remainder rows off",
            [](FilterSettings& s) {
                s.DIVISOR = 0;
                s.enabled.Div = {true, true, true};
                s.DIV1Max = s.DIV2Max = s.DIV3Max = 0;
            },
            {}, false},
        {"remainder 5 of divisor 3 counts nothing and passes with min 0",
            [](FilterSettings& s) {
                s.DIVISOR = 3;
                s.DIVREMAINDER1 = 5;
                s.enabled.Div[0] = true;
                s.DIV1Min = 0;
                s.DIV1Max = 0;
            },
            {0, 1, 2}, false},
        {"remainder 5 of divisor 3 with min 1 rejects all",
            [](FilterSettings& s) {
                s.DIVREMAINDER1 = 5;
                s.enabled.Div[0] = true;
                s.DIV1Min = 1;
                s.DIV1Max = 6;
            },
            {}, true},
        {"largest repeat with window 0 and min 1 rejects all",
            [](FilterSettings& s) {
                s.enabled.HistoryMostRepeat = true;
                s.HISTORYMOSTREPEATAMOUNT = 0;
                s.HISTORYMOSTREPEATMin = 1;
                s.HISTORYMOSTREPEATMax = 6;
            },
            {}, true},
    };
    const std::vector<NUMSTRUCT> history = {makeDraw(1, {1, 2, 3, 4, 5, 6})};
    for (const Case& c : cases) {
        NumberSet set = six;
        FilterSettings s;
        c.set(s);
        const int64_t survivors = engine.run(set, s, history);
        // Case names matter only in the failure output. The expectations come from kept and
        // removes.
        if (!c.removes && c.kept.size() == 3) {
            EXPECT_EQ(survivors, -1) << c.name;
            continue;
        }
        EXPECT_EQ(survivors, c.removes ? static_cast<int64_t>(c.kept.size()) : -1) << c.name;
        if (c.removes) {
            EXPECT_EQ(result(set), c.kept) << c.name;
        }
    }
}

// A bet of four numbers on a six-number type: a spacing row 2-6 reads positions 2 and 4, never past the bet.
TEST(FilterEngine, SpacingPositionsAreClampedToTheNumbersPerBet)
{
    // Clamped to the four numbers per bet, the row reads positions 2 and 4. The differences are 4
    // - 2 = 2, 30 - 2 = 28 and 30 - 10 = 20, so the range 20 to 28 keeps indices 1 and 2.
    NumberSet set = makeSet({{1, 2, 3, 4}, {1, 2, 3, 30}, {1, 10, 20, 30}});
    FilterSettings s;
    s.enabled.Interval[0] = true;
    s.INTERVALINDEXa1 = 2;
    s.INTERVALINDEXb1 = 6;
    s.INTERVALJOINT1MIN = 20;
    s.INTERVALJOINT1MAX = 28;
    // The fast and plain paths run on fresh copies of the set with fresh engines, so both must
    // give the same answer from the same start.
    for (const bool fast : {true, false}) {
        NumberSet copy = set;
        FilterEngine engine(kPool33);
        engine.setFastPathAllowed(fast);
        EXPECT_EQ(engine.run(copy, s, {}), 2);
        EXPECT_EQ(result(copy), (std::vector<int>{1, 2})); // |30 - 2| = 28, |30 - 10| = 20
    }
}

// K equal to the bankers: one combination with no free number, measured by its bankers alone on both paths.
TEST(FilterEngine, ACombinationOfBankersAlone)
{
    // With freeCount 0 and no combination bytes, the one combination is made of the six bankers
    // alone.
    NumberSet set;
    set.bankers = {1, 2, 3, 10, 20, 30};
    set.bankerCount = 6;
    set.count = 1;
    // The draw shares only the number 2 with the bankers, which gives the one repeat that a later
    // case expects.
    const std::vector<NUMSTRUCT> history = {makeDraw(1, {2, 11, 21, 31, 32, 33})};
    struct Case {
        const char* name;
        std::function<void(FilterSettings&)> set;
        int64_t survivors;
    } cases[] = {
        {"sum 66 passes", [](FilterSettings& s) { s.enabled.Sum = true, s.SumMin = 60, s.SumMax = 70; }, -1},
        {"sum 66 fails", [](FilterSettings& s) { s.enabled.Sum = true, s.SumMin = 0, s.SumMax = 65; }, 0},
        {"two consecutive pairs", [](FilterSettings& s) { s.enabled.Success = true, s.SuccessMin = s.SuccessMax = 2; },
            -1},
        {"spacing 1-6 is 29",
            [](FilterSettings& s) {
                s.enabled.Interval[0] = true, s.INTERVALINDEXa1 = 1, s.INTERVALINDEXb1 = 6;
                s.INTERVALJOINT1MIN = s.INTERVALJOINT1MAX = 29;
            },
            -1},
        {"first-last 29",
            [](FilterSettings& s) { s.enabled.IntervalBE = true, s.INTERVALBEMIN = s.INTERVALBEMAX = 28; }, 0},
        {"one repeat and four neighbours",
            [](FilterSettings& s) {
                s.enabled.Repeat = s.enabled.Adjoint = true;
                s.RepeatMin = s.RepeatMax = 1;
                s.ADJOINTMIN = s.ADJOINTMAX = 4; // 2 (by 1, 3), 11 (by 10), 21 (by 20), 31 (by 30)
            },
            -1},
    };
    for (const Case& c : cases) {
        for (const bool fast : {true, false}) {
            NumberSet copy = set;
            FilterSettings s;
            c.set(s);
            FilterEngine engine(kPool33);
            engine.setFastPathAllowed(fast);
            EXPECT_EQ(engine.run(copy, s, history), c.survivors) << c.name << (fast ? " fast" : " plain");
        }
    }
}

TEST(FilterEngine, EmptyHistoryLetsRepeatAndNeighbourPass)
{
    // With no history, the repeat and neighbour rows let everything pass even with a minimum of 1.
    // The run returns -1.
    NumberSet set = makeSet({{1, 2}, {3, 4}});
    FilterSettings s;
    s.enabled.Repeat = s.enabled.Adjoint = true;
    s.RepeatMin = s.ADJOINTMIN = 1;
    s.RepeatMax = s.ADJOINTMAX = 2;
    FilterEngine engine(kPool33);
    EXPECT_EQ(engine.run(set, s, {}), -1);
    const std::vector<NUMSTRUCT> history = {makeDraw(1, {2, 10, 11, 12, 13, 14})};
    // {3, 4} has no repeat of the draw, so it fails the minimum of 1 and only index 0 is left.
    EXPECT_EQ(engine.run(set, s, history), 1); // {1, 2} repeats 2 and neighbours it
    EXPECT_EQ(result(set), std::vector<int>{0});
}

TEST(FilterEngine, ReportsProgressIn64Steps)
{
    std::vector<std::vector<uint8_t>> free;
    for (int i = 0; i < 6400; ++i)
        free.push_back({static_cast<uint8_t>(1 + i % 33)});
    NumberSet set = makeSet(free);
    std::vector<int64_t> positions;
    FilterEngine engine(kPool33);
    engine.setProgress([&](int64_t position, int64_t total) {
        EXPECT_EQ(total, 6400);
        positions.push_back(position);
    });
    engine.run(set, sumBetween(0, 10), {});
    // 66 calls are made: a first call at 0, then one call every 6400 / 64 = 100 combinations up to
    // 6400, then a last call at 0.
    ASSERT_EQ(positions.size(), 66u);
    EXPECT_EQ(positions.front(), 0);
    EXPECT_EQ(positions[1], 100);
    EXPECT_EQ(positions[64], 6400);
    EXPECT_EQ(positions.back(), 0);
}

// Levels are bytes: past step 255 the oldest steps are folded away and filtering goes on.
TEST(FilterEngine, GoesOnPast255Steps)
{
    std::vector<std::vector<uint8_t>> free;
    // The sums run from 3 to 509, which gives 507 combinations. a = max(1, sum - 255) keeps both
    // numbers at or below 255, so sum 509 becomes {254, 255}.
    for (int sum = 3; sum <= 509; ++sum) {
        const int a = std::max(1, sum - 255);
        free.push_back({static_cast<uint8_t>(a), static_cast<uint8_t>(sum - a)});
    }
    NumberSet set = makeSet(free);
    const int total = set.count;
    FilterEngine engine(MeasureContext{1, 255, 6, false, false});
    for (int run = 1; run <= 300; ++run) {
        // Each run lowers the upper bound by one and so removes exactly one combination, even
        // after step passes 255.
        ASSERT_EQ(engine.run(set, sumBetween(0, 509 - run), {}), total - run) << run;
        ASSERT_EQ(set.shownCount(), total - run);
    }
    EXPECT_LE(set.step, NumberSet::kMaxStep);
    ASSERT_TRUE(set.stepBack());
    EXPECT_EQ(set.shownCount(), total - 299);
    while (set.step > 1)
        set.stepBack();
    // The oldest steps are folded into step 1, so step 1 shows what remained after the first 300 -
    // (lastStep - 1) runs.
    EXPECT_EQ(set.shownCount(), total - (300 - (set.lastStep - 1)));
    set.stepBack();
    EXPECT_EQ(set.shownCount(), total);
}

TEST(NumberSet, BetMultiplier)
{
    NumberSet set = makeSet({{1, 2}, {3, 4}});
    EXPECT_EQ(set.shownCount(), 2);
    set.specials = {3, 9, 12};
    set.specialCount = 3;
    set.multiplierByte = 3;
    // These checks show shownCount as count times betMultiplier: 2 × 3 = 6.
    EXPECT_EQ(set.betMultiplier(), 3);
    EXPECT_EQ(set.shownCount(), 6);
}
