// The smart pick's bet count, its draw over the combinations, and the cold-number selection.
#include "smartpick/SmartPick.h"
#include "core/RandomSource.h"
#include "reduction/NumberSetGenerator.h"

#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

using namespace sarvello;
using namespace sarvello::test;

namespace {

NumberSet allSubsets(int v, int k)
{
    std::vector<uint8_t> chosen;
    for (int n = 1; n <= v; ++n)
        chosen.push_back(static_cast<uint8_t>(n));
    NumberSetGenerator generator;
    NumberSet set;
    EXPECT_TRUE(generator.generateSmartPick(chosen, {}, k, {}, set));
    return set;
}

std::vector<int32_t> marked(const NumberSet& set)
{
    std::vector<int32_t> result;
    for (int32_t c = 0; c < set.count; ++c) {
        if (set.inResult(c))
            result.push_back(c);
    }
    return result;
}

SmartPick::Random seeded(uint32_t seed)
{
    auto source = std::make_shared<RandomSource>();
    source->seed(seed);
    return [source] { return source->next(); };
}

} // namespace

TEST(SmartPickTest, BetCountFieldIsAWholeNumberFromOneToAThousand)
{
    const struct {
        const char* text;
        SmartPick::Outcome outcome;
        int bets;
    } cases[] = {
        {"10", SmartPick::Outcome::Ok, 10},
        {"1000", SmartPick::Outcome::Ok, 1000},
        {" 1 ", SmartPick::Outcome::Ok, 1},
        {"1001", SmartPick::Outcome::OutOfRange, 0},
        {"0", SmartPick::Outcome::OutOfRange, 0},
        {"-5", SmartPick::Outcome::OutOfRange, 0},
        {"99999999999", SmartPick::Outcome::OutOfRange, 0},
        {"", SmartPick::Outcome::NotANumber, 0},
        {"abc", SmartPick::Outcome::NotANumber, 0},
        {"12注", SmartPick::Outcome::NotANumber, 0},
    };
    for (const auto& c : cases) {
        int bets = 0;
        EXPECT_EQ(SmartPick::parseBetCount(QString::fromUtf8(c.text), bets), c.outcome) << c.text;
        EXPECT_EQ(bets, c.bets) << c.text;
    }
    EXPECT_EQ(SmartPick::message(SmartPick::Outcome::NotANumber), QStringLiteral("请正确设置智能组号注数"));
    EXPECT_EQ(SmartPick::message(SmartPick::Outcome::OutOfRange), QStringLiteral("本软件智能组号限制在1-1000注之间"));
    EXPECT_EQ(SmartPick::message(SmartPick::Outcome::TooFewCombinations),
        QStringLiteral("您设置的注数超过了复式号码组合后的全部注数，将不能运算"));
}

TEST(SmartPickTest, PicksDistinctCombinationsUpToAllOfThem)
{
    // 14 numbers give 3003 combinations: a thousand bets are a thousand different ones.
    NumberSet many = allSubsets(14, 6);
    ASSERT_EQ(many.count, 3003);
    ASSERT_EQ(SmartPick::pick(many, 1000, seeded(7)), SmartPick::Outcome::Ok);
    EXPECT_EQ(marked(many).size(), 1000u);
    EXPECT_EQ(many.resultCount(), 1000);
    EXPECT_EQ(many.step, 1);
    EXPECT_EQ(many.lastStep, 1);

    // Seven numbers for a six-number type: all seven combinations can be had, not eight.
    NumberSet seven = allSubsets(7, 6);
    ASSERT_EQ(seven.count, 7);
    NumberSet copy = seven;
    ASSERT_EQ(SmartPick::pick(copy, 7, seeded(1)), SmartPick::Outcome::Ok);
    EXPECT_EQ(marked(copy), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(SmartPick::pick(seven, 8, seeded(1)), SmartPick::Outcome::TooFewCombinations);
    EXPECT_TRUE(seven.levels.empty());
    EXPECT_EQ(seven.step, 0);
}

TEST(SmartPickTest, CollisionsWalkDownAndWrapToTheLast)
{
    // A source that always gives the same draws hits the same index each time: 0 first, then the walk wraps to the
    // last index and goes down from there.
    NumberSet set = allSubsets(7, 5); // 21 combinations
    ASSERT_EQ(SmartPick::pick(set, 4, [] { return 0; }), SmartPick::Outcome::Ok);
    EXPECT_EQ(marked(set), (std::vector<int32_t>{0, 18, 19, 20}));

    // From the middle: the walk goes down first.
    NumberSet middle = allSubsets(7, 5);
    const int64_t start = SmartPick::uniformIndex(middle.count, [] { return 0x4000; });
    ASSERT_GT(start, 2);
    ASSERT_EQ(SmartPick::pick(middle, 3, [] { return 0x4000; }), SmartPick::Outcome::Ok);
    EXPECT_EQ(marked(middle), (std::vector<int32_t>{int32_t(start - 2), int32_t(start - 1), int32_t(start)}));
}

TEST(SmartPickTest, EarlierMarksNeverCountInANewPick)
{
    NumberSet set = allSubsets(8, 6); // 28
    ASSERT_EQ(SmartPick::pick(set, 20, seeded(3)), SmartPick::Outcome::Ok);
    ASSERT_EQ(SmartPick::pick(set, 28, seeded(4)), SmartPick::Outcome::Ok);
    EXPECT_EQ(marked(set).size(), 28u);
    EXPECT_EQ(set.step, 2);
}

TEST(SmartPickTest, SameSeedSameBets)
{
    NumberSet a = allSubsets(20, 6), b = allSubsets(20, 6), c = allSubsets(20, 6);
    ASSERT_EQ(SmartPick::pick(a, 50, seeded(42)), SmartPick::Outcome::Ok);
    ASSERT_EQ(SmartPick::pick(b, 50, seeded(42)), SmartPick::Outcome::Ok);
    ASSERT_EQ(SmartPick::pick(c, 50, seeded(43)), SmartPick::Outcome::Ok);
    EXPECT_EQ(marked(a), marked(b));
    EXPECT_NE(marked(a), marked(c));
}

TEST(SmartPickTest, ReachesEveryPartOfALargeSet)
{
    // Drawing ⌊rand / 32767 × C⌋ reaches only 32,768 of the 1,107,568 combinations of 33 numbers, about one in 34.
    // The picks must land between those as often as a uniform draw does.
    NumberSet base = allSubsets(33, 6);
    ASSERT_EQ(base.count, 1107568);
    const int64_t C = base.count;
    std::vector<int64_t> reachable;
    for (int r = 0; r <= 32767; ++r)
        reachable.push_back(static_cast<int64_t>(double(r) / 32767.0 * double(C)));
    std::sort(reachable.begin(), reachable.end());

    const SmartPick::Random random = seeded(2026);
    int64_t picks = 0, farFromReachable = 0, upperHalf = 0;
    for (int round = 0; round < 20; ++round) {
        NumberSet set;
        set.count = base.count;
        set.freeCount = base.freeCount;
        ASSERT_EQ(SmartPick::pick(set, 1000, random), SmartPick::Outcome::Ok);
        for (int32_t c = 0; c < set.count; ++c) {
            if (set.levels[std::size_t(c)] != set.step)
                continue;
            ++picks;
            upperHalf += c >= C / 2;
            const auto above = std::lower_bound(reachable.begin(), reachable.end(), int64_t(c));
            int64_t distance = above == reachable.end() ? C : *above - c;
            if (above != reachable.begin())
                distance = std::min(distance, c - *(above - 1));
            farFromReachable += distance >= 5;
        }
    }
    ASSERT_EQ(picks, 20000);
    // Reachable indices lie about 34 apart, so a uniform pick is at least 5 away from all of them about 70 % of
    // the time; the old draw never is.
    EXPECT_GT(farFromReachable, picks * 6 / 10);
    EXPECT_NEAR(double(upperHalf) / double(picks), 0.5, 0.02);
}

TEST(SmartPickTest, UniformIndexCoversSmallRangesEvenly)
{
    const SmartPick::Random random = seeded(99);
    std::vector<int> hits(7, 0);
    for (int i = 0; i < 70000; ++i)
        ++hits[std::size_t(SmartPick::uniformIndex(7, random))];
    for (const int h : hits)
        EXPECT_NEAR(h, 10000, 400);
    EXPECT_EQ(SmartPick::uniformIndex(1, random), 0);
}

namespace {

TYPESTRUCT typeOf(uint8_t kind, int pool, int main)
{
    TYPESTRUCT type{};
    type.kind = kind;
    type.poolSize = static_cast<uint8_t>(pool);
    type.mainCount = static_cast<uint8_t>(main);
    return type;
}

NUMSTRUCT drawOf(std::initializer_list<int> numbers)
{
    NUMSTRUCT draw{};
    int i = 0;
    for (const int n : numbers)
        draw.numbers[i++] = static_cast<uint8_t>(n);
    return draw;
}

// 32 draws, oldest first: the two oldest hold 1, 3, 4, 5, 6, 7; of the newest 30, four hold 1, five hold 2 and the
// rest 28 ... 33.
std::vector<NUMSTRUCT> coldFixture()
{
    std::vector<NUMSTRUCT> draws(2, drawOf({1, 3, 4, 5, 6, 7}));
    for (int i = 0; i < 30; ++i) {
        NUMSTRUCT draw = drawOf({28, 29, 30, 31, 32, 33});
        if (i < 4)
            draw.numbers[0] = 1;
        else if (i < 9)
            draw.numbers[0] = 2;
        draws.push_back(draw);
    }
    return draws;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> list;
    for (int n = from; n <= to; ++n)
        list.push_back(n);
    return list;
}

} // namespace

TEST(ColdPickTest, ThresholdFollowsTheRuleOverTheNewestWindow)
{
    const TYPESTRUCT type = typeOf(1, 33, 6);
    const KindFlags flags = deriveKindFlags(1);
    const std::vector<NUMSTRUCT> draws = coldFixture();

    // (90 × 6 × 30 ÷ 33) ÷ 100 = 4: number 1 (4 times) is cold, 2 (5 times) is not; the two oldest draws are
    // outside the window.
    const ColdSelection ten = coldSelection(draws, type, flags, 30, 10);
    EXPECT_EQ(ten.window, 30);
    EXPECT_EQ(ten.threshold, 4);
    std::vector<int> expected = range(3, 27);
    expected.insert(expected.begin(), 1);
    EXPECT_EQ(ten.numbers, expected);

    // "小于均值": (100 × 6 × 30 ÷ 33) ÷ 100 = 5 takes 2 as well.
    const ColdSelection mean = coldSelection(draws, type, flags, 30, 0);
    EXPECT_EQ(mean.threshold, 5);
    EXPECT_EQ(mean.numbers, range(1, 27));

    // "小于均值-50%": (50 × 6 × 30 ÷ 33) ÷ 100 = 2.
    EXPECT_EQ(coldSelection(draws, type, flags, 30, 50).numbers, range(3, 27));
}

TEST(ColdPickTest, ShortOrEmptyHistory)
{
    const TYPESTRUCT type = typeOf(1, 33, 6);
    const KindFlags flags = deriveKindFlags(1);
    std::vector<NUMSTRUCT> draws = coldFixture();
    draws.erase(draws.begin(), draws.end() - 12);
    // Twelve draws for a window of 30: all twelve are looked at, (100 × 6 × 12 ÷ 33) ÷ 100 = 2.
    const ColdSelection shortWindow = coldSelection(draws, type, flags, 30, 0);
    EXPECT_EQ(shortWindow.window, 12);
    EXPECT_EQ(shortWindow.threshold, 2);
    EXPECT_EQ(shortWindow.numbers, range(1, 27));

    const ColdSelection none = coldSelection({}, type, flags, 30, 0);
    EXPECT_EQ(none.window, 0);
    EXPECT_TRUE(none.numbers.empty());

    // Numbers outside the pool (a row without a draw) use up the window and count for nothing.
    std::vector<NUMSTRUCT> blank(10, NUMSTRUCT{});
    const ColdSelection blanks = coldSelection(blank, type, flags, 10, 0);
    EXPECT_EQ(blanks.window, 10);
    EXPECT_EQ(blanks.numbers, range(1, 33));
}

TEST(ColdPickTest, PositionalKindsSelectPerPositionBelowTheMean)
{
    // Three digits 0 ... 9, window 20: a digit is cold at a position when drawn there fewer than 20 ÷ 10 = 2 times.
    const TYPESTRUCT type = typeOf(2, 10, 3);
    const KindFlags flags = deriveKindFlags(2);
    std::vector<NUMSTRUCT> draws;
    for (int i = 0; i < 20; ++i)
        draws.push_back(drawOf({i % 10, i < 10 ? 5 : 6, i == 0 ? 1 : 0}));
    const ColdSelection cold = coldSelection(draws, type, flags, 20, 30);
    ASSERT_EQ(cold.positions.size(), 3u);
    EXPECT_TRUE(cold.positions[0].empty());
    EXPECT_EQ(cold.positions[1], (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 9}));
    EXPECT_EQ(cold.positions[2], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
