/*
 * Tests for NumberSetGenerator, which builds a NumberSet from chosen numbers and bankers. For a
 * bet size K and a guarantee T, it either lists every subset or maps blocks from a wheel table
 * onto the sorted chosen numbers. The tests check sorting, counts, guarantees and bankers, and the
 * positional form that stores face values. They also check the warning or error prompt on each
 * refusal, and that a failed call leaves count at 0 with no combinations. A small wheel table
 * written to a temporary directory supplies the wheel cases, and setMemoryLimit forces
 * out-of-memory failures.
 */
#include "reduction/NumberSetGenerator.h"
#include "reduction/WheelTableWriter.h"

#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

std::vector<std::vector<int>> combinationsOf(const NumberSet& set)
{
    std::vector<std::vector<int>> list;
    for (int32_t c = 0; c < set.count; ++c)
        list.emplace_back(set.combination(c), set.combination(c) + set.freeCount);
    return list;
}

std::vector<uint8_t> numbers(std::initializer_list<int> values)
{
    return std::vector<uint8_t>(values.begin(), values.end());
}

// A table holding the one wheel C(7, 4, 3) of two blocks, {1 2 3 4} and {4 5 6 7}.
bool writeSmallWheelTable(const QString& path)
{
    WheelTableWriter writer(8, 6, 5, 4);
    WheelBlocks blocks{7, 4, 3, 2, {}};
    // Block entries are 1-based positions in the sorted chosen numbers, four to a block.
    for (const int index : {1, 2, 3, 4, 4, 5, 6, 7})
        blocks.blocks.append(static_cast<char>(index));
    return writer.setBlocks(blocks) && writer.save(path);
}

} // namespace

TEST(NumberSetGenerator, Binomial)
{
    EXPECT_EQ(NumberSetGenerator::binomial(33, 6), 1107568);
    EXPECT_EQ(NumberSetGenerator::binomial(49, 6), 13983816);
    EXPECT_EQ(NumberSetGenerator::binomial(10, 0), 1);
    EXPECT_EQ(NumberSetGenerator::binomial(66, 33), 7219428434016265740LL);
    // C(66, 33) still fits in 64 bits. C(200, 100) does not, so binomial returns -1 instead of a
    // wrapped value.
    EXPECT_EQ(NumberSetGenerator::binomial(200, 100), -1); // far past 64 bits: no wrapped count
}

TEST(NumberSetGenerator, AllSubsetsWithBankers)
{
    PromptRecorder prompts;
    NumberSetGenerator generator;
    NumberSet set;
    const auto chosen = numbers({30, 2, 5, 7, 11, 13, 17, 19, 23, 29});
    // Ten chosen numbers and two bankers in bets of 6 leave 4 free numbers and C(10, 4) = 210
    // combinations. The guarantee shrinks from 6 to 4 by the two bankers.
    ASSERT_TRUE(generator.generate(chosen, numbers({31, 1}), 6, 6, {}, set));
    EXPECT_EQ(set.count, 210);
    EXPECT_EQ(set.freeCount, 4);
    EXPECT_EQ(set.guarantee, 4);
    EXPECT_EQ(set.bankerCount, 2);
    EXPECT_EQ(set.chosenCount, 10);
    EXPECT_EQ(set.bankers, numbers({1, 31}));
    const auto all = combinationsOf(set);
    EXPECT_EQ(all.front(), (std::vector<int>{2, 5, 7, 11}));
    EXPECT_EQ(all[1], (std::vector<int>{2, 5, 7, 13}));
    EXPECT_EQ(all.back(), (std::vector<int>{19, 23, 29, 30}));
    // The free numbers of each combination are sorted, the combinations come in increasing order,
    // and no combination repeats.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(NumberSetGenerator, SmallBlockCases)
{
    PromptRecorder prompts;
    NumberSetGenerator generator;
    NumberSet set;
    // t = 1: disjoint blocks, the 7th number in none.
    ASSERT_TRUE(generator.generate(numbers({3, 9, 12, 15, 20, 22, 30}), numbers({1}), 4, 2, {}, set));
    EXPECT_EQ(combinationsOf(set), (std::vector<std::vector<int>>{{3, 9, 12}, {15, 20, 22}}));
    // k = v: one block of all.
    ASSERT_TRUE(generator.generate(numbers({8, 4, 6}), {}, 3, 2, {}, set));
    EXPECT_EQ(combinationsOf(set), (std::vector<std::vector<int>>{{4, 6, 8}}));
    // k = 0: one combination of bankers only.
    ASSERT_TRUE(generator.generate(numbers({8, 4, 6}), numbers({1, 2, 3}), 3, 3, {}, set));
    EXPECT_EQ(set.count, 1);
    EXPECT_EQ(set.freeCount, 0);
    EXPECT_TRUE(set.combinations.empty());
    // Smart pick: T = K, every subset; specials sorted and the bet multiplier.
    ASSERT_TRUE(generator.generateSmartPick(numbers({5, 1, 3, 2, 4}), {}, 3, numbers({12, 7}), set));
    EXPECT_EQ(set.count, 10);
    EXPECT_EQ(set.specials, numbers({7, 12}));
    EXPECT_EQ(set.betMultiplier(), 2);
    EXPECT_EQ(set.shownCount(), 20);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(NumberSetGenerator, RefusesWithThePanelsMessages)
{
    struct Case {
        std::vector<uint8_t> chosen, bankers;
        int K, T;
        const char* text;
    } cases[] = {
        {numbers({1, 2, 3}), {}, 6, 5, "选择的号码太少！"},
        {numbers({10, 11}), numbers({1, 2, 3, 4, 5, 6}), 5, 4, "选择的胆码太多！"},
    };
    for (const Case& c : cases) {
        PromptRecorder prompts;
        prompts.expect(QString::fromUtf8(c.text));
        NumberSetGenerator generator;
        NumberSet set;
        // A refused call must reset count from 99 to 0.
        set.count = 99;
        EXPECT_FALSE(generator.generate(c.chosen, c.bankers, c.K, c.T, {}, set));
        EXPECT_EQ(set.count, 0);
        EXPECT_TRUE(prompts.problems().isEmpty()) << prompts.problems().join(u'\n').toStdString();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("DUVAR UDUZU"));
        EXPECT_EQ(prompts.shown()[0].icon, Prompt::Icon::Warning);
    }
    // All subsets of 200 numbers in bets of 100 cannot be had.
    PromptRecorder prompts;
    prompts.expect(QStringLiteral("内存不足！"));
    std::vector<uint8_t> many;
    for (int i = 1; i <= 200; ++i)
        many.push_back(static_cast<uint8_t>(i));
    NumberSetGenerator generator;
    NumberSet set;
    // C(200, 100) overflows 64 bits, so the generator refuses with the error icon instead of a
    // warning.
    EXPECT_FALSE(generator.generate(many, {}, 100, 100, {}, set));
    EXPECT_TRUE(prompts.problems().isEmpty());
    EXPECT_EQ(prompts.shown()[0].icon, Prompt::Icon::Error);
}

TEST(NumberSetGenerator, WheelFromTheTableMappedToTheChosenNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("whls.vrw"));
    ASSERT_TRUE(writeSmallWheelTable(path));

    PromptRecorder prompts;
    NumberSetGenerator generator;
    generator.setWheelTablePath(path);
    NumberSet set;
    // Seven chosen numbers, one banker, K = 5, T = 4: the wheel C(7, 4, 3).
    ASSERT_TRUE(generator.generate(numbers({40, 10, 20, 30, 35, 15, 25}), numbers({2}), 5, 4, {}, set));
    EXPECT_EQ(combinationsOf(set), (std::vector<std::vector<int>>{{10, 15, 20, 25}, {25, 30, 35, 40}}));
    EXPECT_EQ(set.guarantee, 3);
    // A wheel the table does not hold, or no table: fails without a message.
    EXPECT_FALSE(generator.generate(numbers({1, 2, 3, 4, 5, 6, 7, 8}), {}, 4, 3, {}, set));
    generator.setWheelTablePath(dir.filePath(QStringLiteral("missing.vrw")));
    EXPECT_FALSE(generator.generate(numbers({40, 10, 20, 30, 35, 15, 25}), numbers({2}), 5, 4, {}, set));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// Memory that cannot be had: the messages of the three places that allocate, each with the error icon and the
// program's own caption.
TEST(NumberSetGenerator, OutOfMemoryMessages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("whls.vrw"));
    ASSERT_TRUE(writeSmallWheelTable(path));

    struct Case {
        const char* name;
        std::function<bool(NumberSetGenerator&, NumberSet&)> generate;
        const char* text;
    } cases[] = {
        {"every subset",
            [](NumberSetGenerator& g, NumberSet& set) {
                return g.generate(numbers({1, 2, 3, 4, 5, 6, 7}), {}, 3, 3, {}, set);
            },
            "内存不足！"},
        {"wheel blocks mapped",
            [](NumberSetGenerator& g, NumberSet& set) {
                return g.generate(numbers({40, 10, 20, 30, 35, 15, 25}), numbers({2}), 5, 4, {}, set);
            },
            "矩阵错误！"},
        {"positional",
            [](NumberSetGenerator& g, NumberSet& set) {
                return g.generatePositional({{1, 2}, {3, 4}, {5, 6}}, {}, 0, set);
            },
            "内存不足！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberSetGenerator generator;
        generator.setWheelTablePath(path);
        // The limit of 7 is too small for each of the three generations below, so each one fails
        // with the error icon and an empty title.
        generator.setMemoryLimit(7);
        PromptRecorder prompts;
        prompts.expect(QString::fromUtf8(c.text));
        NumberSet set;
        // count starts at 5 so the test can see that a failure resets it to 0.
        set.count = 5;
        EXPECT_FALSE(c.generate(generator, set));
        EXPECT_EQ(set.count, 0);
        EXPECT_TRUE(set.combinations.empty());
        EXPECT_TRUE(prompts.problems().isEmpty()) << prompts.problems().join(u'\n').toStdString();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].icon, Prompt::Icon::Error);
        EXPECT_TRUE(prompts.shown()[0].title.isEmpty());
        // With room enough the same generation goes through.
        generator.setMemoryLimit(NumberSetGenerator::kMaxBytes);
        EXPECT_TRUE(c.generate(generator, set));
    }
}

TEST(NumberSetGenerator, PositionalStoresFaceValues)
{
    PromptRecorder prompts;
    NumberSetGenerator generator;
    NumberSet set;
    // Ball positions; kind 6 digits start at 1, so ball 0 is the digit 1.
    ASSERT_TRUE(generator.generatePositional({{4, 0}, {1, 2, 3}, {9}}, std::vector<int>{2}, 1, set));
    EXPECT_EQ(set.count, 6);
    EXPECT_EQ(set.freeCount, 3);
    EXPECT_EQ(set.guarantee, 3);
    // chosenCount is the total number of balls offered across positions: 2 + 3 + 1 = 6.
    EXPECT_EQ(set.chosenCount, 6);
    EXPECT_EQ(combinationsOf(set),
        (std::vector<std::vector<int>>{{1, 2, 10}, {1, 3, 10}, {1, 4, 10}, {5, 2, 10}, {5, 3, 10}, {5, 4, 10}}));
    EXPECT_EQ(set.specials, numbers({3}));
    // With the third argument 0, face values equal the ball numbers, so ball 0 is stored as 0.
    ASSERT_TRUE(generator.generatePositional({{0}, {9}}, {}, 0, set));
    EXPECT_EQ(combinationsOf(set), (std::vector<std::vector<int>>{{0, 9}}));
    EXPECT_TRUE(prompts.shown().isEmpty());

    prompts.expect(QStringLiteral("第 2 位没有选择可能出现的球！"));
    // An empty position refuses generation with a warning that names the position, and count is
    // reset to 0.
    EXPECT_FALSE(generator.generatePositional({{1}, {}, {3}}, {}, 0, set));
    EXPECT_EQ(set.count, 0);
    EXPECT_TRUE(prompts.problems().isEmpty());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].icon, Prompt::Icon::Warning);
    EXPECT_TRUE(prompts.shown()[0].title.isEmpty());
}
