/*
 * Checks CombinationMetrics, which measures a candidate built from free numbers and bankers within
 * a MeasureContext. It also checks FilterSettings, which supplies default zones and loads filter
 * limits from an INI file. Each expectation pins one measure on a small hand-picked combination,
 * so a changed rule fails on one line. The INI test feeds malformed values on purpose and checks
 * which become kInvalid and which are kept as written.
 */
#include "reduction/CombinationMetrics.h"
#include "reduction/FilterSettings.h"

#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// The first two values of each context match the base and pool pairs in DefaultZones; the digit
// context is the only one with both trailing flags set.
const MeasureContext kPool33{1, 33, 6, false, false};
const MeasureContext kPool35{1, 35, 5, false, false};
const MeasureContext kDigits{0, 10, 3, true, true};

// Takes free numbers before bankers, the reverse of the constructor's order, so most cases can
// leave bankers out.
CombinationMetrics measure(const MeasureContext& c, std::vector<uint8_t> free, std::vector<uint8_t> bankers = {})
{
    return CombinationMetrics(c, bankers, free);
}

} // namespace

TEST(CombinationMetrics, EdgeCases)
{
    EXPECT_EQ(measure(kPool33, {7}).acValue(), 0);
    EXPECT_EQ(measure(kDigits, {7}).acValue(), -1);
    // The adjacent pairs 3-4, 4-5 and 9-10 give 3, and 22 stands alone.
    EXPECT_EQ(measure(kPool33, {3, 4, 5, 9, 10, 22}).consecutiveCount(), 3);
    EXPECT_EQ(measure(kPool33, {1, 2, 3}).consecutiveCount(), 2);
    // A run of three spread over bankers and free numbers counts 1 in each of these cases, while
    // three free numbers in a row count 2.
    EXPECT_EQ(measure(kPool33, {2}, {1, 3}).consecutiveCount(), 1);
    EXPECT_EQ(measure(kPool33, {5}, {4, 6}).consecutiveCount(), 1);
    EXPECT_EQ(measure(kPool33, {4, 5}, {3}).consecutiveCount(), 1);
    // Three 3s count 1, the same as the one repeated 1 in 1 2 1.
    EXPECT_EQ(measure(kDigits, {3, 3, 3}).sameNumberCount(), 1);
    EXPECT_EQ(measure(kDigits, {1, 2, 1}).sameNumberCount(), 1);
    EXPECT_EQ(measure(kDigits, {1, 2, 3}).sameNumberCount(), 0);
    EXPECT_EQ(measure(kDigits, {1, 2, 1}).successCount(), 1);
    // The tails are 1 1 1 5 5 3, and the largest group, three numbers ending in 1, gives 3.
    EXPECT_EQ(measure(kPool33, {1, 11, 21, 5, 15, 33}).sameTailCount(), 3);
    // Four numbers end in 5, yet the count is 3; 35 lies beyond this pool of 33.
    EXPECT_EQ(measure(kPool33, {5, 15, 25, 35}).sameTailCount(), 3);
    // The tails are 5, 0 and 9, and only tails of 5 or more count, giving 2.
    EXPECT_EQ(measure(kPool33, {5, 10, 19}).highTailCount(), 2);
    // Pool 0-9: 0 is even, not big, tail 0; 5 ... 9 are big.
    const CombinationMetrics zero = measure(kDigits, {0, 4, 5});
    EXPECT_EQ(zero.oddCount(), 1);
    EXPECT_EQ(zero.bigCount(), 1);
    EXPECT_EQ(zero.highTailCount(), 1);
    // Each threshold is (lowest + highest) / 2 in integer division: (1 + 33) / 2 = 17, (1 + 35) /
    // 2 = 18 and (0 + 9) / 2 = 4. Big numbers lie above it, as 5 ... 9 do.
    EXPECT_EQ(kPool33.bigThreshold(), 17);
    EXPECT_EQ(kPool35.bigThreshold(), 18);
    EXPECT_EQ(kDigits.bigThreshold(), 4);
    // AC counts pairs with and between bankers too: 1 2 4 7 has the differences 1 2 3 5 6, so 5 - 3 = 2.
    EXPECT_EQ(measure(kPool33, {2, 7}, {1, 4}).acValue(), 2);
    // First-last spacing takes the smaller of f0 and b0 and the larger of the last ones.
    EXPECT_EQ(measure(kPool33, {5, 9}, {2, 30}).firstLastSpacing(), 28);
    // Digit games keep draw order, so first and last are 7 and 4, giving a spacing of 3, while the
    // span is 7 - 1 = 6.
    EXPECT_EQ(measure(kDigits, {7, 1, 4}).firstLastSpacing(), 3);
    EXPECT_EQ(measure(kDigits, {7, 1, 4}).span(), 6);
    // Spacing positions count in merged order.
    EXPECT_EQ(measure(kPool33, {5, 9}, {2, 30}).spacing(1, 4), 28);
    EXPECT_EQ(measure(kPool33, {5, 9}, {2, 30}).spacing(2, 3), 4);
}

TEST(CombinationMetrics, HistoryMeasures)
{
    const NUMSTRUCT latest = makeDraw(3, {2, 8, 15, 20, 27, 33});
    const std::vector<NUMSTRUCT> history
        = {makeDraw(1, {1, 2, 3, 4, 5, 6}), makeDraw(2, {1, 2, 3, 30, 31, 32}), latest};
    // The merged candidate is 1 2 3 9 16 21.
    const CombinationMetrics m = measure(kPool33, {3, 9, 16, 21}, {1, 2});
    EXPECT_EQ(m.repeatsWith(latest), 1); // 2 (a banker)
    EXPECT_EQ(m.neighboursOf(latest), 4); // 2 (by 1 and 3), 8 (by 9), 15 (by 16), 20 (by 21)
    // Draws 1 and 2 each share 1, 2 and 3, and the latest shares only 2. A window of one sees just
    // that 1, so the window counts back from the end of the list.
    EXPECT_EQ(m.largestRepeat(history, 50), 3); // all three draws looked at
    EXPECT_EQ(m.largestRepeat(history, 1), 1);
    // An empty window or an empty history gives 0.
    EXPECT_EQ(m.largestRepeat(history, 0), 0);
    EXPECT_EQ(m.largestRepeat({}, 50), 0);
    // Positional: by position only.
    NUMSTRUCT digits{};
    digits.numbers[0] = 1, digits.numbers[1] = 5, digits.numbers[2] = 5;
    // Positions 0 and 2 match (1 and 5), while position 1 holds 6 against 5.
    EXPECT_EQ(measure(kDigits, {1, 6, 5}).repeatsWith(digits), 2);
    // Every position is off by exactly one: 2-1, 6-5 and 4-5.
    EXPECT_EQ(measure(kDigits, {2, 6, 4}).neighboursOf(digits), 3);
}

TEST(FilterSettings, DefaultZones)
{
    // Zones are listed as lo, hi pairs; -1, -1 marks the fourth zone that the digit pool does not
    // get.
    struct Case {
        int base, pool;
        std::vector<std::pair<int, int>> zones;
    } cases[] = {
        {1, 33, {{1, 8}, {9, 16}, {17, 24}, {25, 33}}},
        {1, 35, {{1, 9}, {10, 18}, {19, 27}, {28, 35}}},
        {0, 10, {{0, 2}, {3, 5}, {6, 9}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        const auto zones = defaultZones(c.base, c.pool);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(zones[i].lo, c.zones[i].first) << c.pool << " zone " << i;
            EXPECT_EQ(zones[i].hi, c.zones[i].second) << c.pool << " zone " << i;
        }
    }
}

TEST(FilterSettings, ReadsTheIniFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("filters.ini"));
    // The file holds a text value, a negative, an empty value, an inverted zone and group lists
    // with a letter or an out-of-range number, so each case shows how it is read.
    ASSERT_TRUE(writeFile(path,
        "[FilterSettings]\nACMin=4\nACMax=9\nSumMin=abc\nSumMax=120\nOddMin=-1\nOddMax=3\n"
        "DIVISOR=4\nINTERVALINDEXa1=7\nHISTORYMOSTREPEATAMOUNT=\n\n"
        "[Enabled]\nAC=1\nSum=1\nOdd=1\nZone2=1\nGroup3=1\nBig=0\n\n"
        "[Zones]\nZone2Lo=10\nZone2Hi=5\nZone2Min=1\nZone2Max=2\n\n"
        "[Groups]\nGroup3=3,7, 12\nGroup3Min=1\nGroup3Max=2\nGroup4=3,7,x\nGroup5=3,300\n"));
    FilterSettings s;
    QString error;
    ASSERT_TRUE(FilterSettings::loadIni(path, s, error));
    EXPECT_EQ(s.ACMin, 4);
    EXPECT_EQ(s.ACMax, 9);
    EXPECT_EQ(s.SumMin, FilterSettings::kInvalid);
    EXPECT_EQ(s.SumMax, 120);
    // A negative minimum reads as kInvalid, like text and an empty value.
    EXPECT_EQ(s.OddMin, FilterSettings::kInvalid);
    EXPECT_EQ(s.DIVISOR, 4);
    EXPECT_EQ(s.INTERVALINDEXa1, 7);
    EXPECT_EQ(s.INTERVALINDEXa2, FilterSettings::kInvalid); // missing: invalid, as on the pages
    EXPECT_EQ(s.HISTORYMOSTREPEATAMOUNT, FilterSettings::kInvalid);
    EXPECT_TRUE(s.enabled.AC);
    EXPECT_TRUE(s.enabled.Sum);
    EXPECT_FALSE(s.enabled.Big);
    // INI names count from 1 and the arrays from 0, so Zone2 is zones[1] and Group3 is groups[2].
    EXPECT_TRUE(s.enabled.Zone[1]);
    EXPECT_EQ(s.zones[1].lo, 10);
    // An inverted zone is kept as written, because reading does not order lo and hi.
    EXPECT_EQ(s.zones[1].hi, 5);
    // A zone absent from the file stays kInvalid.
    EXPECT_EQ(s.zones[0].lo, FilterSettings::kInvalid);
    EXPECT_TRUE(s.enabled.Group[2]);
    // Spaces after the commas are accepted.
    EXPECT_EQ(s.groups[2].numbers, (std::vector<uint8_t>{3, 7, 12}));
    EXPECT_EQ(s.groups[2].max, 2);
    // A group list with anything but numbers 0 ... 255 is invalid: that group is empty, so its row is off.
    EXPECT_TRUE(s.groups[3].numbers.empty());
    EXPECT_TRUE(s.groups[4].numbers.empty());
    EXPECT_FALSE(FilterSettings::loadIni(dir.filePath(QStringLiteral("missing.ini")), s, error));
    EXPECT_FALSE(error.isEmpty());
}
