// Compares the filter engine (its fast path and its plain path) and the combination measures with a plain
// implementation written here from the definitions, on random combinations, settings and histories of every kind.
#include "reduction/CombinationMetrics.h"
#include "reduction/FilterEngine.h"
#include "reduction/FilterSettings.h"
#include "reduction/NumberSet.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// One game shape under test: context goes unchanged to the measures and the engine, while the
// other fields only steer the random material.
struct Kind {
    const char* name;
    MeasureContext context;
    int bankers; // how many bankers the random sets get (ordinary kinds only)
    int perBet; // numbers per bet K (bankers included)
};

// ---- The plain measures, written from the definitions. ----

std::vector<int> mergedOf(const MeasureContext& c, const std::vector<int>& bankers, const std::vector<int>& free)
{
    // The combination as the measures see it: for positional kinds the free numbers in position
    // order, with no bankers since randomBankers gives them none; otherwise bankers and free
    // numbers merged into one ascending list.
    std::vector<int> x = free;
    if (!c.positional) {
        x.insert(x.end(), bankers.begin(), bankers.end());
        std::sort(x.begin(), x.end());
    }
    return x;
}

int plainAc(const MeasureContext& c, const std::vector<int>& x)
{
    std::set<int> d;
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = i + 1; j < x.size(); ++j)
            d.insert(std::abs(x[i] - x[j]));
    // Counts distinct pairwise differences, less the N-1 that N distinct numbers always give:
    // {1,2,4} gives differences 1, 3, 2, so 3 - 2 = 1. Positional digits may repeat, so 0 can
    // count and only 1 is subtracted: {3,3,5} gives {0,2}, so 1.
    return c.positional ? int(d.size()) - 1 : int(d.size()) - (int(x.size()) - 1);
}

int plainSuccess(
    const MeasureContext& c, const std::vector<int>& b, const std::vector<int>& f, const std::vector<int>& x)
{
    // With repeats allowed, success counts the values occurring at least twice, each value once
    // however many copies it has.
    if (c.repeatsAllowed) {
        int count = 0;
        for (int value = 0; value < 256; ++value)
            count += std::count(x.begin(), x.end(), value) >= 2;
        return count;
    }
    // Otherwise each consecutive banker pair counts, then each free number counts once if the next
    // free number follows it or a banker is one away: bankers {5,9} with free {6,7,20} give 0 + 1
    // + 0 + 0 = 1.
    int count = 0;
    for (std::size_t j = 1; j < b.size(); ++j)
        count += b[j] - b[j - 1] == 1;
    auto nearBanker = [&](int v) {
        for (int y : b)
            if (std::abs(y - v) == 1)
                return true;
        return false;
    };
    for (std::size_t i = 0; i + 1 < f.size(); ++i)
        count += (f[i + 1] - f[i] == 1) || nearBanker(f[i]);
    if (!f.empty())
        count += nearBanker(f.back());
    return count;
}

int plainRepeat(const MeasureContext& c, const std::vector<int>& f, const std::vector<int>& x, const NUMSTRUCT& d)
{
    int count = 0;
    if (c.positional) {
        // Positional: digits equal to the draw at the same position, looking at no more than 10
        // positions.
        for (std::size_t i = 0; i < f.size() && i < 10; ++i)
            count += f[i] == d.numbers[i];
        return count;
    }
    // Ordinary: each distinct drawn main number found anywhere in the combination, bankers
    // included, counts once.
    std::set<int> drawn(d.numbers, d.numbers + c.mainCount);
    for (int v : drawn)
        count += std::count(x.begin(), x.end(), v) > 0;
    return count;
}

int plainNeighbours(const MeasureContext& c, const std::vector<int>& f, const std::vector<int>& x, const NUMSTRUCT& d)
{
    int count = 0;
    if (c.positional) {
        // Same split as plainRepeat, but counting positions whose digits are one apart, or drawn
        // numbers that have a combination number one above or below.
        for (std::size_t i = 0; i < f.size() && i < 10; ++i)
            count += std::abs(f[i] - d.numbers[i]) == 1;
        return count;
    }
    std::set<int> drawn(d.numbers, d.numbers + c.mainCount);
    for (int v : drawn) {
        bool near = false;
        for (int y : x)
            near = near || std::abs(y - v) == 1;
        count += near;
    }
    return count;
}

// ---- The plain filter test of one combination. ----

bool ok(int v)
{
    // Any negative bound counts as unset; each row below is applied only when every bound it uses
    // passes this.
    return v >= 0;
}

bool inRange(long long value, int a, int b)
{
    // Bounds may arrive in either order, since randomSettings often draws the lower bound above
    // the upper one.
    return std::min(a, b) <= value && value <= std::max(a, b);
}

bool plainPasses(const MeasureContext& c, const std::vector<int>& b, const std::vector<int>& f, const FilterSettings& s,
    const std::vector<NUMSTRUCT>& history)
{
    const std::vector<int> x = mergedOf(c, b, f);
    const int N = int(x.size());
    const auto& on = s.enabled;
    auto count = [&](auto pred) { return static_cast<long long>(std::count_if(x.begin(), x.end(), pred)); };
    long long sum = 0, oddSum = 0;
    for (int v : x) {
        sum += v;
        oddSum += v % 2 ? v : 0;
    }
    if (on.Sum && ok(s.SumMin) && ok(s.SumMax) && !inRange(sum, s.SumMin, s.SumMax))
        return false;
    // The average is tested without dividing: with N = 6 and bounds 10 and 20 the sum must lie in
    // 60..120, so no rounding of the mean enters.
    if (on.Average && ok(s.AverageMin) && ok(s.AverageMax)
        && !(std::min(s.AverageMin, s.AverageMax) * static_cast<long long>(N) <= sum
            && sum <= std::max(s.AverageMin, s.AverageMax) * static_cast<long long>(N)))
        return false;
    if (on.SumOdd && ok(s.SumOddMin) && ok(s.SumOddMax) && !inRange(oddSum, s.SumOddMin, s.SumOddMax))
        return false;
    // Numbers here are never negative, so v % 2 == 1 picks exactly the odd ones.
    if (on.Odd && ok(s.OddMin) && ok(s.OddMax) && !inRange(count([](int v) { return v % 2 == 1; }), s.OddMin, s.OddMax))
        return false;
    // Threshold above which a number is big: for pool 1-33 it is 17 + 1 - 1 = 17, so 18..33 are
    // big; for digits 0-9 it is 5 + 0 - 1 = 4, so 5..9.
    const int big = (c.poolSize + 1) / 2 + c.numberBase - 1;
    if (on.Big && ok(s.BigMin) && ok(s.BigMax) && !inRange(count([&](int v) { return v > big; }), s.BigMin, s.BigMax))
        return false;
    for (int i = 0; i < 4; ++i) {
        const auto& z = s.zones[i];
        // Zone bounds lo and hi may be swapped; min and max bound how many numbers fall inside the
        // zone.
        if (!on.Zone[i] || !ok(z.lo) || !ok(z.hi) || !ok(z.min) || !ok(z.max))
            continue;
        const int lo = std::min(z.lo, z.hi), hi = std::max(z.lo, z.hi);
        if (!inRange(count([&](int v) { return lo <= v && v <= hi; }), z.min, z.max))
            return false;
    }
    // A divisor of 0 or unset switches off all three remainder rows together, so the modulo below
    // never sees zero.
    if (ok(s.DIVISOR) && s.DIVISOR > 0) {
        for (int i = 0; i < 3; ++i) {
            if (on.Div[i] && ok(s.remainder(i)) && ok(s.divMin(i)) && ok(s.divMax(i))
                && !inRange(count([&](int v) { return v % s.DIVISOR == s.remainder(i); }), s.divMin(i), s.divMax(i)))
                return false;
        }
    }
    for (int i = 0; i < 10; ++i) {
        const auto& g = s.groups[i];
        // A group needs at least one listed number; a number listed twice still counts once per
        // combination number, because membership uses find.
        if (!on.Group[i] || g.numbers.empty() || !ok(g.min) || !ok(g.max))
            continue;
        auto member = [&](int v) { return std::find(g.numbers.begin(), g.numbers.end(), v) != g.numbers.end(); };
        const long long inBankers = std::count_if(b.begin(), b.end(), member);
        if (std::max(g.min, g.max) - inBankers < 0)
            continue; // switched off by its bankers
        if (!inRange(count(member), g.min, g.max))
            return false;
    }
    std::set<int> tails;
    for (int v : x)
        tails.insert(v % 10);
    // TailSame is N minus the number of distinct last digits: {3,13,23,5} has tails {3,5}, so 4 -
    // 2 = 2.
    if (on.TailSame && ok(s.TAILSAMEMIN) && ok(s.TAILSAMEMAX)
        && !inRange(N - static_cast<int>(tails.size()), s.TAILSAMEMIN, s.TAILSAMEMAX))
        return false;
    if (on.TailHigh && ok(s.TAILHIGHMIN) && ok(s.TAILHIGHMAX)
        && !inRange(count([](int v) { return v % 10 >= 5; }), s.TAILHIGHMIN, s.TAILHIGHMAX))
        return false;
    if (on.IntervalBE && ok(s.INTERVALBEMIN) && ok(s.INTERVALBEMAX) && N > 0) {
        // Ordinary free numbers are sorted, so front and back are the extremes, and the 1000 and
        // -1000 starting values let the bankers alone decide when no free number exists; for
        // positional kinds this is the distance between the first and last position.
        int first = f.empty() ? 1000 : f.front(), last = f.empty() ? -1000 : f.back();
        if (!b.empty()) {
            first = std::min(first, b.front());
            last = std::max(last, b.back());
        }
        if (!inRange(std::abs(last - first), s.INTERVALBEMIN, s.INTERVALBEMAX))
            return false;
    }
    // Interval rows compare two 1-based positions of the merged list clamped into
    // 1..min(mainCount, N): with a limit of 6, positions 7 and 2 become 2 and 6, comparing x[5]
    // with x[1], and a pair clamped onto one position is skipped.
    const int limit = std::min(c.mainCount, N);
    for (int i = 0; i < 5; ++i) {
        int a = s.intervalA(i), bb = s.intervalB(i);
        if (!on.Interval[i] || !ok(a) || !ok(bb) || !ok(s.intervalMin(i)) || !ok(s.intervalMax(i)) || limit < 1)
            continue;
        if (a > bb)
            std::swap(a, bb);
        a = std::clamp(a, 1, limit);
        bb = std::clamp(bb, 1, limit);
        if (a != bb && !inRange(std::abs(x[bb - 1] - x[a - 1]), s.intervalMin(i), s.intervalMax(i)))
            return false;
    }
    if (on.Span && ok(s.SPANMIN) && ok(s.SPANMAX) && N > 0
        && !inRange(
            *std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end()), s.SPANMIN, s.SPANMAX))
        return false;
    if (on.Success && ok(s.SuccessMin) && ok(s.SuccessMax)
        && !inRange(plainSuccess(c, b, f, x), s.SuccessMin, s.SuccessMax))
        return false;
    if (on.AC && ok(s.ACMin) && ok(s.ACMax) && !inRange(plainAc(c, x), s.ACMin, s.ACMax))
        return false;
    // With no draw at all, the neighbour and repeat rows let everything pass.
    if (!history.empty() && on.Adjoint && ok(s.ADJOINTMIN) && ok(s.ADJOINTMAX)
        && !inRange(plainNeighbours(c, f, x, history.back()), s.ADJOINTMIN, s.ADJOINTMAX))
        return false;
    if (!history.empty() && on.Repeat && ok(s.RepeatMin) && ok(s.RepeatMax)
        && !inRange(plainRepeat(c, f, x, history.back()), s.RepeatMin, s.RepeatMax))
        return false;
    // Takes the largest repeat count against each of the last AMOUNT draws, or all of them if
    // fewer exist; with no draw or an amount of 0 the count stays 0 and is still checked against
    // the bounds.
    if (on.HistoryMostRepeat && ok(s.HISTORYMOSTREPEATAMOUNT) && ok(s.HISTORYMOSTREPEATMin)
        && ok(s.HISTORYMOSTREPEATMax)) {
        int largest = 0;
        const int taken = std::min<int>(int(history.size()), s.HISTORYMOSTREPEATAMOUNT);
        for (int j = int(history.size()) - taken; j < int(history.size()); ++j)
            largest = std::max(largest, plainRepeat(c, f, x, history[j]));
        if (!inRange(largest, s.HISTORYMOSTREPEATMin, s.HISTORYMOSTREPEATMax))
            return false;
    }
    return true;
}

// ---- Random material. ----

struct Random {
    std::mt19937 engine;
    int below(int n) { return int(engine() % unsigned(n)); }
    // Inclusive at both ends: between(-2, 2) gives one of five values.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    // A field: mostly near `centre`, sometimes invalid.
    int field(int centre, int spread)
    {
        // Values below zero are lifted to 0, so apart from the 4 percent invalid case a field is
        // never negative.
        return chance(4) ? FilterSettings::kInvalid : std::max(0, centre + between(-spread, spread));
    }
};

// The kind's number of distinct bankers, sorted (none for positional kinds).
std::vector<int> randomBankers(Random& r, const Kind& kind)
{
    const MeasureContext& c = kind.context;
    std::vector<int> b;
    // For positional kinds the loop never runs; otherwise it draws until it has kind.bankers
    // distinct numbers, which needs kind.bankers no larger than the pool.
    while (!c.positional && int(b.size()) < kind.bankers) {
        const int v = c.numberBase + r.below(c.poolSize);
        if (std::find(b.begin(), b.end(), v) == b.end())
            b.push_back(v);
    }
    std::sort(b.begin(), b.end());
    return b;
}

std::vector<int> randomFree(Random& r, const Kind& kind, const std::vector<int>& bankers)
{
    const MeasureContext& c = kind.context;
    const int n = kind.perBet - int(bankers.size());
    std::vector<int> f;
    // Positional free numbers are independent digits that may repeat and keep their drawn order;
    // ordinary ones are distinct, avoid the bankers and are sorted.
    if (c.positional) {
        for (int i = 0; i < n; ++i)
            f.push_back(c.numberBase + r.below(c.poolSize));
        return f;
    }
    while (int(f.size()) < n) {
        const int v = c.numberBase + r.below(c.poolSize);
        if (std::find(f.begin(), f.end(), v) == f.end()
            && std::find(bankers.begin(), bankers.end(), v) == bankers.end())
            f.push_back(v);
    }
    std::sort(f.begin(), f.end());
    return f;
}

// Every combination of a few chosen numbers in generation order: the k-subsets in lexicographic order for ordinary
// kinds, one of a few digits per position (the first position turning slowest) for positional kinds.
std::vector<std::vector<int>> enumerated(Random& r, const Kind& kind, const std::vector<int>& bankers)
{
    const MeasureContext& c = kind.context;
    const int n = kind.perBet - int(bankers.size());
    std::vector<std::vector<int>> list;
    if (c.positional) {
        // Each position gets 1 to 4 distinct sorted digits, or 1 to 2 beyond five positions,
        // keeping the product small: seven positions yield at most 2^7 = 128 combinations.
        std::vector<std::vector<int>> digits(static_cast<std::size_t>(n));
        for (auto& position : digits) {
            const int count = r.between(1, n > 5 ? 2 : 4);
            while (int(position.size()) < count) {
                const int v = c.numberBase + r.below(c.poolSize);
                if (std::find(position.begin(), position.end(), v) == position.end())
                    position.push_back(v);
            }
            std::sort(position.begin(), position.end());
        }
        std::vector<std::size_t> at(static_cast<std::size_t>(n), 0);
        while (true) {
            std::vector<int> f;
            for (int i = 0; i < n; ++i)
                f.push_back(digits[std::size_t(i)][at[std::size_t(i)]]);
            list.push_back(f);
            int i = n - 1;
            // Odometer step: the last position advances first, a wrapped position resets to 0 and
            // carries left, and a carry past position 0 means every combination has been written.
            while (i >= 0 && ++at[std::size_t(i)] == digits[std::size_t(i)].size())
                at[std::size_t(i--)] = 0;
            if (i < 0)
                return list;
        }
    }
    std::vector<int> chosen;
    // Draws between 1 and 6 candidates more than a bet needs, capped by the non-banker numbers, so
    // the subsets share most of their numbers.
    const int v = std::min(n + r.between(1, 6), c.poolSize - int(bankers.size()));
    while (int(chosen.size()) < v) {
        const int x = c.numberBase + r.below(c.poolSize);
        if (std::find(chosen.begin(), chosen.end(), x) == chosen.end()
            && std::find(bankers.begin(), bankers.end(), x) == bankers.end())
            chosen.push_back(x);
    }
    std::sort(chosen.begin(), chosen.end());
    std::vector<int> index(static_cast<std::size_t>(n));
    std::iota(index.begin(), index.end(), 0);
    while (true) {
        std::vector<int> f;
        for (const int i : index)
            f.push_back(chosen[std::size_t(i)]);
        list.push_back(f);
        int i = n - 1;
        // Next subset in lexicographic order: find the rightmost index below its largest value v -
        // n + i, raise it and restart the later ones just after it; for v = 4, n = 2 this walks
        // {0,1} {0,2} {0,3} {1,2} {1,3} {2,3}.
        while (i >= 0 && index[std::size_t(i)] == v - n + i)
            --i;
        if (i < 0)
            return list;
        ++index[std::size_t(i)];
        for (int j = i + 1; j < n; ++j)
            index[std::size_t(j)] = index[std::size_t(j - 1)] + 1;
    }
}

FilterSettings randomSettings(Random& r, const Kind& kind)
{
    const MeasureContext& c = kind.context;
    const int N = kind.perBet;
    const int top = c.numberBase + c.poolSize - 1;
    FilterSettings s;
    // The two bounds of a row are drawn independently, either may be invalid and the lower may
    // exceed the upper, so the engine also sees reversed and half-set ranges.
    auto pair = [&](int& lo, int& hi, int centre, int spread) {
        lo = r.field(centre, spread);
        hi = r.field(centre + spread / 2, spread);
    };
    const int p = 45; // chance of a row being on
    auto& on = s.enabled;
    on.AC = r.chance(p);
    pair(s.ACMin, s.ACMax, N / 2 + 1, 3);
    on.Sum = r.chance(p);
    pair(s.SumMin, s.SumMax, N * (top / 2), N * top / 5 + 2);
    on.Average = r.chance(p);
    pair(s.AverageMin, s.AverageMax, top / 2, top / 5 + 1);
    on.SumOdd = r.chance(p);
    pair(s.SumOddMin, s.SumOddMax, N * top / 4, N * top / 5 + 2);
    on.Odd = r.chance(p);
    pair(s.OddMin, s.OddMax, N / 2, 2);
    on.Big = r.chance(p);
    pair(s.BigMin, s.BigMax, N / 2, 2);
    on.Success = r.chance(p);
    pair(s.SuccessMin, s.SuccessMax, 1, 2);
    on.Repeat = r.chance(p);
    pair(s.RepeatMin, s.RepeatMax, 1, 2);
    const auto zones = defaultZones(c.numberBase, c.poolSize);
    for (int i = 0; i < 4; ++i) {
        on.Zone[i] = r.chance(p);
        s.zones[i] = zones[i];
        if (r.chance(30))
            std::swap(s.zones[i].lo, s.zones[i].hi);
        pair(s.zones[i].min, s.zones[i].max, N / 4, 2);
    }
    // A 10 percent chance of 0 exercises the divisor guard, otherwise 1..5 or invalid; remainders
    // may equal or exceed the divisor, and then their row counts no numbers.
    s.DIVISOR = r.chance(10) ? 0 : r.field(3, 2);
    for (int i = 0; i < 3; ++i) {
        on.Div[i] = r.chance(p);
        pair(i == 0      ? s.DIV1Min
                : i == 1 ? s.DIV2Min
                         : s.DIV3Min,
            i == 0       ? s.DIV1Max
                : i == 1 ? s.DIV2Max
                         : s.DIV3Max,
            N / 3, 2);
    }
    s.DIVREMAINDER1 = r.field(0, 1);
    s.DIVREMAINDER2 = r.field(1, 1);
    s.DIVREMAINDER3 = r.field(2, 3);
    on.TailSame = r.chance(p);
    pair(s.TAILSAMEMIN, s.TAILSAMEMAX, 1, 1);
    on.TailHigh = r.chance(p);
    pair(s.TAILHIGHMIN, s.TAILHIGHMAX, N / 2, 2);
    on.Adjoint = r.chance(p);
    pair(s.ADJOINTMIN, s.ADJOINTMAX, 1, 2);
    on.HistoryMostRepeat = r.chance(p);
    // An amount of 0 comes up 10 percent of the time, covering the row with no draws to look at.
    s.HISTORYMOSTREPEATAMOUNT = r.chance(10) ? 0 : r.field(40, 40);
    pair(s.HISTORYMOSTREPEATMin, s.HISTORYMOSTREPEATMax, 2, 2);
    on.Span = r.chance(p);
    pair(s.SPANMIN, s.SPANMAX, top * 2 / 3, top / 4 + 1);
    on.IntervalBE = r.chance(p);
    pair(s.INTERVALBEMIN, s.INTERVALBEMAX, top * 2 / 3, top / 4 + 1);
    // Pointer tables let one loop fill the five numbered interval rows; positions of 0 or beyond
    // mainCount exercise the clamping in plainPasses.
    int* a[] = {&s.INTERVALINDEXa1, &s.INTERVALINDEXa2, &s.INTERVALINDEXa3, &s.INTERVALINDEXa4, &s.INTERVALINDEXa5};
    int* b[] = {&s.INTERVALINDEXb1, &s.INTERVALINDEXb2, &s.INTERVALINDEXb3, &s.INTERVALINDEXb4, &s.INTERVALINDEXb5};
    int* lo[] = {
        &s.INTERVALJOINT1MIN, &s.INTERVALJOINT2MIN, &s.INTERVALJOINT3MIN, &s.INTERVALJOINT4MIN, &s.INTERVALJOINT5MIN};
    int* hi[] = {
        &s.INTERVALJOINT1MAX, &s.INTERVALJOINT2MAX, &s.INTERVALJOINT3MAX, &s.INTERVALJOINT4MAX, &s.INTERVALJOINT5MAX};
    for (int i = 0; i < 5; ++i) {
        on.Interval[i] = r.chance(p);
        *a[i] = r.field(i + 1, 3);
        *b[i] = r.field(i + 2, 4);
        pair(*lo[i], *hi[i], top / N + 1, top / N + 2);
    }
    for (int i = 0; i < 10; ++i) {
        on.Group[i] = r.chance(30);
        // Members are drawn with repeats and the size may be 0, covering the empty-group skip.
        const int size = r.below(top / 2 + 1);
        for (int j = 0; j < size; ++j)
            s.groups[i].numbers.push_back(uint8_t(c.numberBase + r.below(c.poolSize)));
        pair(s.groups[i].min, s.groups[i].max, N / 3, 2);
    }
    return s;
}

std::vector<NUMSTRUCT> randomHistory(Random& r, const Kind& kind, int draws)
{
    const MeasureContext& c = kind.context;
    std::vector<NUMSTRUCT> history;
    for (int d = 0; d < draws; ++d) {
        NUMSTRUCT draw{};
        std::vector<int> numbers;
        while (int(numbers.size()) < c.mainCount) {
            const int v = c.numberBase + r.below(c.poolSize);
            // Positional draws may repeat digits and keep their order; ordinary draws are distinct
            // and sorted.
            if (c.positional || std::find(numbers.begin(), numbers.end(), v) == numbers.end())
                numbers.push_back(v);
        }
        if (!c.positional)
            std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < c.mainCount; ++i)
            draw.numbers[i] = uint8_t(numbers[std::size_t(i)]);
        history.push_back(draw);
    }
    return history;
}

// Covers none to three bankers, bets larger and smaller than a draw, positional digits starting at
// 0 and at 1, a pool reaching 80, above 64, and a pool whose top number is exactly 63.
const Kind kKinds[] = {
    {"33/6 no bankers", {1, 33, 6, false, false}, 0, 6},
    {"33/6 two bankers", {1, 33, 6, false, false}, 2, 6},
    {"35/5 one banker, bets of 7", {1, 35, 5, false, false}, 1, 7},
    {"22/5 three bankers, bets of 4", {1, 22, 5, false, false}, 3, 4},
    {"digits 0-9, three positions", {0, 10, 3, true, true}, 0, 3},
    {"digits 0-9, seven positions", {0, 10, 7, true, true}, 0, 7},
    {"kind 6 digits 1-10, five positions", {1, 10, 5, true, true}, 0, 5},
    {"pool 1-80 (plain path), two bankers", {1, 80, 10, false, false}, 2, 8},
    {"pool 1-63 edge, one banker", {1, 63, 6, false, false}, 1, 6},
};

} // namespace

TEST(FilterDifferential, MeasuresMatchThePlainDefinitions)
{
    // A fixed seed makes every failing trial reproducible.
    Random r{std::mt19937(12345)};
    for (const Kind& kind : kKinds) {
        const MeasureContext& c = kind.context;
        // One history per kind; only its last draw is used here.
        const std::vector<NUMSTRUCT> history = randomHistory(r, kind, 30);
        for (int trial = 0; trial < 300; ++trial) {
            const std::vector<int> b = randomBankers(r, kind);
            const std::vector<int> f = randomFree(r, kind, b);
            const std::vector<int> x = mergedOf(c, b, f);
            // The measures take byte vectors, so the int lists are copied down; every number in
            // these kinds is below 256.
            const std::vector<uint8_t> b8(b.begin(), b.end()), f8(f.begin(), f.end());
            const CombinationMetrics m(c, b8, f8);
            SCOPED_TRACE(kind.name);
            ASSERT_EQ(m.sum(), std::accumulate(x.begin(), x.end(), 0));
            ASSERT_EQ(m.acValue(), plainAc(c, x));
            ASSERT_EQ(m.successCount(), plainSuccess(c, b, f, x));
            ASSERT_EQ(m.repeatsWith(history.back()), plainRepeat(c, f, x, history.back()));
            ASSERT_EQ(m.neighboursOf(history.back()), plainNeighbours(c, f, x, history.back()));
            ASSERT_EQ(m.span(), *std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end()));
        }
    }
}

TEST(FilterDifferential, FilterRunsMatchThePlainTest)
{
    Random r{std::mt19937(777)};
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const MeasureContext& c = kind.context;
        for (int trial = 0; trial < 40; ++trial) {
            const std::vector<int> b = randomBankers(r, kind);
            // The set stores every combination's free numbers back to back, freeCount per
            // combination, with the bankers held once alongside.
            NumberSet set;
            set.freeCount = uint8_t(kind.perBet - int(b.size()));
            set.bankers.assign(b.begin(), b.end());
            set.bankerCount = uint8_t(b.size());
            std::vector<std::vector<int>> frees;
            if (trial % 3 == 0) {
                for (int i = 0; i < 400; ++i)
                    frees.push_back(randomFree(r, kind, b));
            } else if (trial % 3 == 2) {
                // Everything the generator would write for a few chosen numbers, in its order, so that prefixes
                // change at every position.
                frees = enumerated(r, kind, b);
            } else {
                // Generation order: neighbours share all numbers but the last, as the generator writes them.
                for (int i = 0; i < 20; ++i) {
                    const std::vector<int> base = randomFree(r, kind, b);
                    for (int last = 0; last < 20; ++last) {
                        std::vector<int> f = base;
                        f.back() = c.numberBase + r.below(c.poolSize);
                        // Ordinary kinds skip a last number that repeats, is a banker or falls
                        // below its predecessor, so the list keeps the ascending form the
                        // generator writes.
                        if (!c.positional) {
                            if (std::count(f.begin(), f.end(), f.back()) > 1
                                || std::find(b.begin(), b.end(), f.back()) != b.end()
                                || (f.size() > 1 && f.back() < f[f.size() - 2]))
                                continue;
                        }
                        frees.push_back(f);
                    }
                }
                // If every candidate was skipped, one random combination keeps the set from being
                // empty.
                if (frees.empty())
                    frees.push_back(randomFree(r, kind, b));
            }
            for (const auto& f : frees)
                set.combinations.insert(set.combinations.end(), f.begin(), f.end());
            set.count = int32_t(frees.size());
            // One trial in ten has no history at all, covering the rows that depend on past draws.
            const int draws = r.chance(10) ? 0 : r.between(1, 120);
            const std::vector<NUMSTRUCT> history = randomHistory(r, kind, draws);
            // Each engine filters its own copy, so their results and states can be compared
            // afterwards.
            NumberSet plainSet = set;
            // alive follows the plain test's survivors across the three runs, giving what the set
            // should still hold.
            std::vector<bool> alive(frees.size(), true);
            // Numbers of 64 and more leave the fast path; a set of smaller ones may take it even on a larger pool.
            int largest = b.empty() ? 0 : b.back();
            for (const auto& f : frees)
                largest = std::max(largest, *std::max_element(f.begin(), f.end()));

            // Three runs in a row, so later runs see only the survivors of earlier ones.
            for (int run = 0; run < 3; ++run) {
                const FilterSettings settings = randomSettings(r, kind);
                FilterEngine fast(c), plain(c);
                plain.setFastPathAllowed(false);
                const int64_t fastResult = fast.run(set, settings, history);
                const int64_t plainResult = plain.run(plainSet, settings, history);
                // Sets with a number of 64 or more must not take the fast path; smaller ones must
                // take it unless the run returns -1, when the flag is left unchecked.
                if (largest >= 64) {
                    EXPECT_FALSE(fast.lastRunWasFast());
                } else if (fastResult != -1) {
                    EXPECT_TRUE(fast.lastRunWasFast());
                }
                int64_t candidates = 0, survivors = 0;
                for (std::size_t i = 0; i < frees.size(); ++i) {
                    if (!alive[i])
                        continue;
                    ++candidates;
                    const bool passes = plainPasses(c, b, frees[i], settings, history);
                    survivors += passes;
                }
                // The engine is expected to return -1 when nothing is removed, otherwise the
                // number of survivors among the candidates it was given.
                const int64_t expected = survivors == candidates ? -1 : survivors;
                ASSERT_EQ(fastResult, expected) << "trial " << trial << " run " << run;
                ASSERT_EQ(plainResult, expected) << "trial " << trial << " run " << run;
                // Both paths must also leave the set's levels and step equal.
                ASSERT_EQ(set.levels, plainSet.levels);
                ASSERT_EQ(set.step, plainSet.step);
                // A run returning -1 removes nothing and leaves alive as it was, so only runs that
                // removed something update it and check each combination's membership through
                // inResult.
                if (expected != -1) {
                    for (std::size_t i = 0; i < frees.size(); ++i) {
                        if (alive[i])
                            alive[i] = plainPasses(c, b, frees[i], settings, history);
                        ASSERT_EQ(set.inResult(int32_t(i)), bool(alive[i])) << i;
                    }
                }
            }
        }
    }
}
