// The golden section ranking, the curve trajectory (samples, transform, curve values, dragging) and the probability
// counts.
#include "analysis/CurveTrajectory.h"
#include "analysis/GoldenSection.h"
#include "analysis/ProbabilityCounts.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <vector>

using namespace sarvello;
using namespace sarvello::test;

namespace {

AnalysisType typeOf(uint8_t kind, uint8_t pool, uint8_t main, uint8_t special)
{
    return AnalysisType::of(makeType("t", kind, pool, main, special));
}

std::vector<NUMSTRUCT> history(int count, const AnalysisType& type)
{
    std::vector<NUMSTRUCT> draws;
    for (int i = 0; i < count; ++i) {
        NUMSTRUCT d{};
        d.issue = 1000 + i;
        for (int p = 0; p < type.mainSlots(); ++p)
            d.numbers[p] = static_cast<uint8_t>(type.numberBase + (i * 7 + p * 5) % type.poolSize);
        d.specialNumber = static_cast<uint8_t>(type.numberBase + (i * 3) % std::max(type.special, 1));
        draws.push_back(d);
    }
    return draws;
}

std::vector<int> shown(const AnalysisType& type, const GoldTable::Row& row)
{
    std::vector<int> v;
    for (int c = 0; c < type.poolSize; ++c)
        v.push_back(row.shownAt(c, type.numberBase));
    return v;
}

// --- golden section ---

TEST(GoldenSection, WeightWindowsGrowWithTheNumber)
{
    const AnalysisType ssq = typeOf(1, 33, 6, 16);
    std::vector<uint8_t> w = goldWeights(ssq, makeDraw(1, {1, 0, 0, 0, 0, 0}));
    // number 1 touches itself only; the five zeros (h = 0) touch index -1, wrapped to the last one
    EXPECT_EQ(w[0], 4);
    EXPECT_EQ(w[32], 20);
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), 24);
    w = goldWeights(ssq, makeDraw(1, {33, 2, 3, 4, 5, 6}));
    // 33 touches every index once; 2 touches 0 ... 2
    EXPECT_EQ(w[1], 4 + 4 + 4 + 4);
    EXPECT_EQ(w[20], 4);
}

TEST(GoldenSection, ForeignNumbersWrapFullyIntoThePool)
{
    // A damaged file: numbers up to 255 and a special of -128; nothing may index outside the pool.
    const AnalysisType ssq = typeOf(1, 33, 6, 16);
    const NUMSTRUCT wild = makeDraw(1, {255, 254, 200, 0, 128, 77}, 0x80);
    const std::vector<uint8_t> w = goldWeights(ssq, wild);
    ASSERT_EQ(w.size(), 33u);
    // 255 spans 255 indices: 24 of them seven times and 9 of them eight times... all counted modulo 256
    int windows = 0;
    for (int a : {255, 254, 200, 0, 128, 77})
        windows += 2 * (a / 2) + 1;
    int total = 0;
    for (uint8_t v : w)
        total += v;
    EXPECT_EQ(total % 256, (windows * 4) % 256);
    EXPECT_EQ(goldShift(ssq, wild), -79);

    const AnalysisType lotto = typeOf(0, 35, 5, 0);
    const NUMSTRUCT big = makeDraw(1, {255, 255, 255, 255, 255});
    EXPECT_EQ(goldShift(lotto, big), 255);
    const std::vector<NUMSTRUCT> draws = {wild, big, wild, big, wild, big};
    for (const AnalysisType& type : {ssq, lotto}) {
        const GoldTable table(type, draws);
        for (int r = 0; r <= table.drawCount(); ++r) {
            const GoldTable::Row row = table.row(r, draws);
            std::vector<int> numbers = shown(type, row);
            std::sort(numbers.begin(), numbers.end());
            std::vector<int> pool(static_cast<std::size_t>(type.poolSize));
            std::iota(pool.begin(), pool.end(), 1);
            EXPECT_EQ(numbers, pool) << "row " << r;
            for (int v = 1; v <= type.poolSize; ++v) {
                const int c = row.columnOf(v, 1);
                ASSERT_GE(c, 0);
                ASSERT_LT(c, type.poolSize);
                EXPECT_EQ(row.shownAt(c, 1), v);
            }
            EXPECT_EQ(row.columnOf(255, 1), -1);
        }
    }
}

TEST(GoldenSection, RowsRankTheFiveDrawsBeforeAndShiftByThePrevious)
{
    const AnalysisType ssq = typeOf(1, 33, 6, 16);
    std::vector<NUMSTRUCT> draws = history(8, ssq);
    draws[2].specialNumber = 16;
    const GoldTable table(ssq, draws);

    // the first row has no earlier draws: natural order, no shift
    const GoldTable::Row first = table.row(0, draws);
    EXPECT_EQ(first.shift, 0);
    std::vector<int> natural(33);
    std::iota(natural.begin(), natural.end(), 1);
    EXPECT_EQ(shown(ssq, first), natural);

    // a previous special 16 shifts by 9 (0.618 x 16 = 9.888)
    EXPECT_EQ(table.row(3, draws).shift, 9);

    // row 7 ranks the weights of rows 2 ... 6 (not row 1) and shifts by row 6's special
    std::vector<int> sums(33, 0);
    for (int r = 2; r <= 6; ++r)
        for (int i = 0; i < 33; ++i)
            sums[static_cast<std::size_t>(i)]
                += goldWeights(ssq, draws[static_cast<std::size_t>(r)])[static_cast<std::size_t>(i)];
    const GoldTable::Row seventh = table.row(7, draws);
    EXPECT_EQ(seventh.order, goldExchangeOrder(sums));
    EXPECT_EQ(seventh.shift, static_cast<int>(0.618 * draws[6].specialNumber));
    // the column of order[j] is j + shift, wrapped
    EXPECT_EQ(seventh.shownAt((5 + seventh.shift) % 33, 1), seventh.order[5] + 1);

    // the next row follows the last draw; a type without special shifts by the average
    const AnalysisType lotto = typeOf(0, 35, 5, 0);
    const std::vector<NUMSTRUCT> two = {makeDraw(1, {1, 2, 3, 4, 5}), makeDraw(2, {3, 8, 9, 20, 31})};
    EXPECT_EQ(GoldTable(lotto, two).row(2, two).shift, 71 / 5);
}

TEST(GoldenSection, TiesFollowTheExchangeSortNotTheNaturalOrder)
{
    struct Case {
        std::vector<int> sums;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, {3, 1, 2, 0}}, // the swap sends index 0 behind the other ties
        {{1, 0, 2, 1}, {2, 0, 3, 1}},
        {{0, 0, 0}, {0, 1, 2}},
        {{0, 1, 2, 2}, {2, 3, 1, 0}},
        {{5}, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(goldExchangeOrder(c.sums), c.order);
}

// --- curve trajectory ---

TEST(CurveTrajectory, SampleCountAndSamples)
{
    const std::pair<int, int> counts[] = {{0, 0}, {1, 1}, {5, 4}, {255, 128}, {256, 256}, {300, 256}, {65535, 256}};
    for (const auto& [draws, n] : counts)
        EXPECT_EQ(curveSampleCount(draws), n) << draws;

    const AnalysisType lotto = typeOf(0, 35, 5, 1);
    std::vector<NUMSTRUCT> draws = history(5, lotto);
    draws[4].numbers[1] = 0xFE; // signed byte: -2
    NextDrawSelection s;
    s.main[1] = 17;
    s.special[0] = 9;
    // 5 draws: N = 4, the last three draws and the selection
    const std::vector<double> samples = curveSamples(draws, s, 1, 4);
    EXPECT_EQ(samples, (std::vector<double>{double(draws[2].numbers[1]), double(draws[3].numbers[1]), -2.0, 17.0}));
    EXPECT_EQ(curveSamples(draws, s, kCurveSpecial, 4).back(), 9.0);
    // 300 draws: the first 45 are left out
    const std::vector<NUMSTRUCT> many = history(300, lotto);
    EXPECT_EQ(curveSamples(many, s, 0, 256).front(), double(many[45].numbers[0]));
}

TEST(CurveTrajectory, TransformMatchesAPlainDiscreteFourierTransform)
{
    for (int n : {1, 2, 8, 256}) {
        std::vector<double> samples;
        for (int i = 0; i < n; ++i)
            samples.push_back((i * 37 + 11) % 33 + 1);
        const auto fast = forwardTransform(samples);
        ASSERT_EQ(static_cast<int>(fast.size()), n);
        for (int k = 0; k < n; ++k) {
            std::complex<double> plain;
            for (int j = 0; j < n; ++j)
                plain += samples[static_cast<std::size_t>(j)] * std::polar(1.0, -2.0 * std::numbers::pi * k * j / n);
            EXPECT_NEAR(fast[static_cast<std::size_t>(k)].real(), plain.real(), 1e-6) << n << "," << k;
            EXPECT_NEAR(fast[static_cast<std::size_t>(k)].imag(), plain.imag(), 1e-6) << n << "," << k;
        }
    }
}

TEST(CurveTrajectory, SineTableHasFourDecimalsOverTheWholeCircle)
{
    EXPECT_EQ(tableSin(0), 0.0);
    EXPECT_EQ(tableSin(90), 1.0);
    EXPECT_EQ(tableSin(30), 0.5);
    EXPECT_EQ(tableSin(1), 0.0175);
    EXPECT_EQ(tableSin(181), -0.0175);
    EXPECT_EQ(tableSin(359), -0.0175);
    EXPECT_EQ(tableCos(60), 0.5);
    EXPECT_EQ(tableCos(180), -1.0);
    EXPECT_EQ(tableSin(-90), -1.0);
}

TEST(CurveTrajectory, CurvePassesNearEverySampleAtEveryZoom)
{
    // 256 samples: from zoom 6 up the angle k * x * 360 exceeds 32 bits; the curve must stay the same.
    std::vector<double> samples;
    for (int i = 0; i < 256; ++i)
        samples.push_back((i * 13 + 5) % 33 + 1);
    const auto transform = forwardTransform(samples);
    for (int zoom = kMinCurveZoom; zoom <= kMaxCurveZoom; ++zoom) {
        const int step = curveStep(zoom);
        for (int n = 0; n < 256; ++n) {
            const double value = curveSum(transform, static_cast<long long>(n) * step, step) / 256.0;
            EXPECT_NEAR(value, samples[static_cast<std::size_t>(n)], 0.25) << "zoom " << zoom << " sample " << n;
        }
        // between samples the curve at zoom 10 is the plain inverse transform at whole-degree angles
        const long long x = 255LL * step - 3 * zoom;
        double plain = 0.0;
        for (int k = 0; k < 256; ++k) {
            const long long theta = (static_cast<long long>(k) * x * 360 / 256) / step % 360;
            plain += transform[static_cast<std::size_t>(k)].real() * std::cos(theta * std::numbers::pi / 180)
                - transform[static_cast<std::size_t>(k)].imag() * std::sin(theta * std::numbers::pi / 180);
        }
        EXPECT_NEAR(curveSum(transform, x, step), plain, 0.03 * 256) << "zoom " << zoom;
    }
}

TEST(CurveTrajectory, DraggingKeepsTheSlotsInOrder)
{
    const AnalysisType ssq = typeOf(1, 33, 6, 16);
    auto selection = [] {
        NextDrawSelection s;
        const int v[] = {3, 10, 20, 25, 30, 33};
        std::copy(v, v + 6, s.main);
        s.mainCount = 6;
        s.special[0] = 5;
        s.specialCount = 1;
        return s;
    };
    struct Case {
        int position;
        int to;
        int expected;
        bool changed;
    };
    const Case cases[] = {
        {1, 1, 4, true}, // below position 1's value: stops at its value + 1
        {1, 30, 19, true}, // above the next slot: stops one below it
        {1, 15, 15, true},
        {1, 10, 10, false},
        {0, 1, 1, true},
        {5, 33, 33, false},
        {2, 11, 11, true},
    };
    for (const Case& c : cases) {
        NextDrawSelection s = selection();
        EXPECT_EQ(dragCurveMain(ssq, s, c.position, c.to), c.changed) << c.position << "->" << c.to;
        EXPECT_EQ(s.main[c.position], c.expected) << c.position << "->" << c.to;
    }
    // a separate special pool keeps the special inside its pool; the same value is no change
    NextDrawSelection s = selection();
    EXPECT_TRUE(dragCurveSpecial(ssq, s, 30));
    EXPECT_EQ(s.special[0], 16);
    EXPECT_FALSE(dragCurveSpecial(ssq, s, 16));
    // positional digits move freely and may repeat
    const AnalysisType digits = typeOf(2, 10, 3, 0);
    NextDrawSelection d;
    d.main[0] = 5;
    d.main[1] = 5;
    d.main[2] = 1;
    d.mainCount = 3;
    EXPECT_TRUE(dragCurveMain(digits, d, 1, 0));
    EXPECT_EQ(d.main[1], 0);
}

TEST(CurveTrajectory, TheSpecialOfTheSamePoolIsPushedAside)
{
    const AnalysisType kind0 = typeOf(0, 10, 3, 1);
    NextDrawSelection s;
    s.main[0] = 2;
    s.main[1] = 4;
    s.main[2] = 6;
    s.mainCount = 3;
    s.special[0] = 7;
    s.specialCount = 1;
    // the special refuses a main number's value
    EXPECT_FALSE(dragCurveSpecial(kind0, s, 4));
    EXPECT_EQ(s.special[0], 7);
    // position 2 dragged onto the special: the special goes to the next free number above
    ASSERT_TRUE(dragCurveMain(kind0, s, 2, 7));
    EXPECT_TRUE(pushSpecialAside(kind0, s, 2));
    EXPECT_EQ(s.special[0], 8);
    // at the top of the pool with 9 taken... it goes below, past the taken numbers
    s.main[2] = 10;
    s.main[1] = 9;
    s.special[0] = 10;
    EXPECT_TRUE(pushSpecialAside(kind0, s, 2));
    EXPECT_EQ(s.special[0], 8);
    EXPECT_FALSE(pushSpecialAside(kind0, s, 2));
    // a special of its own pool stays
    const AnalysisType ssq = typeOf(1, 33, 6, 16);
    NextDrawSelection t;
    t.main[0] = 5;
    t.mainCount = 1;
    t.special[0] = 5;
    EXPECT_FALSE(pushSpecialAside(ssq, t, 0));
}

TEST(CurveTrajectory, CompletionDrawsWhatIsMissing)
{
    const AnalysisType ssq = typeOf(1, 33, 6, 16);
    const AnalysisType kind0 = typeOf(0, 10, 3, 1);
    const AnalysisType digits = typeOf(2, 10, 3, 0);
    RandomSource random;
    for (uint32_t seed = 1; seed < 200; ++seed) {
        random.seed(seed);
        NextDrawSelection s;
        s.main[0] = 7;
        s.main[1] = 20;
        s.mainCount = 2;
        bool changed = false;
        ASSERT_TRUE(completeCurveSelection(ssq, random, s, &changed));
        EXPECT_TRUE(changed);
        EXPECT_EQ(s.mainCount, 6);
        EXPECT_TRUE(std::is_sorted(s.main, s.main + 6));
        EXPECT_EQ(std::adjacent_find(s.main, s.main + 6), s.main + 6);
        EXPECT_NE(std::find(s.main, s.main + 6, 7), s.main + 6);
        EXPECT_NE(std::find(s.main, s.main + 6, 20), s.main + 6);
        EXPECT_GE(s.special[0], 1);
        EXPECT_LE(s.special[0], 16);

        NextDrawSelection k;
        ASSERT_TRUE(completeCurveSelection(kind0, random, k));
        EXPECT_EQ(std::find(k.main, k.main + 3, k.special[0]), k.main + 3);
        EXPECT_GE(k.main[0], 1);
        EXPECT_LE(k.main[2], 10);

        NextDrawSelection d;
        d.main[1] = 4;
        ASSERT_TRUE(completeCurveSelection(digits, random, d));
        EXPECT_EQ(d.main[1], 4);
        EXPECT_GE(d.main[0], 0);
        EXPECT_LE(d.main[2], 9);
    }
    // a whole selection stays as it is
    NextDrawSelection whole;
    whole.main[0] = 1;
    whole.main[1] = 2;
    whole.main[2] = 3;
    whole.mainCount = 3;
    whole.special[0] = 9;
    whole.specialCount = 1;
    bool changed = true;
    ASSERT_TRUE(completeCurveSelection(kind0, random, whole, &changed));
    EXPECT_FALSE(changed);
    // a pool too small for the draw is refused instead of looping
    NextDrawSelection none;
    EXPECT_FALSE(completeCurveSelection(typeOf(0, 3, 3, 1), random, none));
}

// --- probability ---

TEST(ProbabilityCounts, PositionsTotalsSpecialAndWindow)
{
    const AnalysisType kind0 = typeOf(0, 10, 3, 1);
    std::vector<NUMSTRUCT> draws = {makeDraw(1, {1, 2, 3}, 4), makeDraw(2, {1, 5, 9}, 2), makeDraw(3, {2, 5, 200}, 77)};
    const ProbabilityCounts all(kind0, draws, 0, true);
    ASSERT_EQ(all.rows(), 10);
    EXPECT_EQ(all.cell(0, 0), 2); // 1 at position 1 twice
    EXPECT_EQ(all.cell(4, 1), 2);
    EXPECT_EQ(all.cell(1, 0), 1);
    EXPECT_EQ(all.cell(1, 1), 1);
    // the special counts in the total only, never in a position; 200 and 77 lie outside the pool
    EXPECT_EQ(all.cell(3, ProbabilityCounts::kSpecialCell), 1);
    EXPECT_EQ(all.total(3), 1);
    EXPECT_EQ(all.total(1), 3);
    EXPECT_EQ(all.largestTotal(), 3);
    const ProbabilityCounts plain(kind0, draws, 0, false);
    EXPECT_EQ(plain.total(1), 2);
    EXPECT_EQ(plain.total(3), 0);
    EXPECT_EQ(plain.cell(1, ProbabilityCounts::kSpecialCell), 0);

    // a window of the newest draws; one longer than the history counts every draw
    EXPECT_EQ(ProbabilityCounts(kind0, draws, 1, false).total(0), 0);
    EXPECT_EQ(ProbabilityCounts(kind0, draws, 2, false).total(0), 1);
    const std::vector<NUMSTRUCT> thirty = history(30, kind0);
    const ProbabilityCounts window(kind0, thirty, 100, false);
    int sum = 0;
    for (int r = 0; r < window.rows(); ++r)
        sum += window.total(r);
    EXPECT_EQ(sum, 30 * 3);

    // no draws: every count 0
    const ProbabilityCounts empty(kind0, {}, 10, true);
    EXPECT_EQ(empty.largestTotal(), 0);
    EXPECT_EQ(empty.largestInCell(0), 0);
}

} // namespace
