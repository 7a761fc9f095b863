/*
 * Turns one run's FilterSettings, number set and draw history into a FilterPlan and tests single
 * combinations against it. prepare builds every row from its tick box and its min/max pair. It
 * then subtracts the bankers' share from the bounds of the additive rows, so that passes can
 * measure those rows on the free numbers alone. prepare also copies the only draws the history
 * rows need: the latest draw and the trailing window. passes checks the rows in a fixed order and
 * returns false at the first one that fails.
 */
#include "reduction/FilterPlan.h"

#include <algorithm>

namespace sarvello {

namespace {

bool valid(int value)
{
    // Any negative value counts as an unset or broken field.
    return value >= 0;
}

// A row is on when its box is ticked and every field is valid; min above max is swapped.
FilterRow row(bool enabled, int min, int max)
{
    FilterRow r;
    r.on = enabled && valid(min) && valid(max);
    // Bounds are ordered even for a row that is off: min 30 and max 10 give lo 10 and hi 30.
    r.lo = std::min(min, max);
    r.hi = std::max(min, max);
    return r;
}

void shift(FilterRow& r, int64_t share)
{
    // Example: sum 100 to 150 with bankers 12 and 25 leaves the free numbers 63 to 113.
    r.lo -= share;
    r.hi -= share;
}

} // namespace

FilterPlan FilterPlan::prepare(
    const MeasureContext& context, const NumberSet& set, const FilterSettings& s, std::span<const NUMSTRUCT> history)
{
    FilterPlan p;
    p.context = context;
    p.freeCount = set.freeCount;
    if (!context.positional)
        p.bankers = set.bankers;
    p.total = p.freeCount + static_cast<int>(p.bankers.size());
    const FilterSettings::Enabled& on = s.enabled;

    int64_t bankerSum = 0, bankerOddSum = 0, bankerOdd = 0, bankerBig = 0;
    for (const int b : p.bankers) {
        bankerSum += b;
        bankerOddSum += b % 2 == 1 ? b : 0;
        bankerOdd += b % 2;
        bankerBig += b > context.bigThreshold() ? 1 : 0;
    }
    const auto bankersWhere = [&](auto predicate) {
        return static_cast<int64_t>(std::count_if(p.bankers.begin(), p.bankers.end(), predicate));
    };

    p.sum = row(on.Sum, s.SumMin, s.SumMax);
    shift(p.sum, bankerSum);
    p.average = row(on.Average, s.AverageMin, s.AverageMax);
    // An average of all N numbers in [lo, hi] is a total in [lo * N, hi * N]. With N 6, average 20
    // to 25 and bankers summing 37, the free numbers must sum 83 to 113, which is why passes tests
    // this row against the free sum.
    p.average.lo = p.average.lo * p.total - bankerSum;
    p.average.hi = p.average.hi * p.total - bankerSum;
    p.oddSum = row(on.SumOdd, s.SumOddMin, s.SumOddMax);
    shift(p.oddSum, bankerOddSum);
    p.odd = row(on.Odd, s.OddMin, s.OddMax);
    shift(p.odd, bankerOdd);
    p.big = row(on.Big, s.BigMin, s.BigMax);
    shift(p.big, bankerBig);

    for (int i = 0; i < 4; ++i) {
        const FilterSettings::Zone& z = s.zones[i];
        // The zone needs both of its bounds valid as well; the bankers counted are those inside
        // the ordered bounds, ends included.
        p.zone[i] = row(on.Zone[i] && valid(z.lo) && valid(z.hi), z.min, z.max);
        p.zoneLo[i] = std::min(z.lo, z.hi);
        p.zoneHi[i] = std::max(z.lo, z.hi);
        shift(p.zone[i], bankersWhere([&](int b) { return p.zoneLo[i] <= b && b <= p.zoneHi[i]; }));
    }

    // The divisor is read once; 0 or an invalid one switches all three remainder rows off.
    p.divisor = s.DIVISOR;
    for (int i = 0; i < 3; ++i) {
        p.remainder[i] = s.remainder(i);
        p.div[i] = row(on.Div[i] && p.divisor > 0 && valid(p.remainder[i]), s.divMin(i), s.divMax(i));
        // The shift runs only for a row that is on, so b % divisor never runs with a divisor of 0.
        if (p.div[i].on)
            shift(p.div[i], bankersWhere([&](int b) { return b % p.divisor == p.remainder[i]; }));
    }

    for (int i = 0; i < 10; ++i) {
        const FilterSettings::Group& g = s.groups[i];
        for (const uint8_t number : g.numbers)
            p.groupMembers[i].set(number);
        // A group without members stays off, whatever its tick box.
        p.group[i] = row(on.Group[i] && p.groupMembers[i].any(), g.min, g.max);
        if (!p.group[i].on)
            continue;
        shift(p.group[i], bankersWhere([&](int b) { return p.groupMembers[i].test(static_cast<std::size_t>(b)); }));
        // A group whose bankers alone pass its max is switched off rather than rejecting everything.
        if (p.group[i].hi < 0)
            p.group[i].on = false;
    }

    p.tailSame = row(on.TailSame, s.TAILSAMEMIN, s.TAILSAMEMAX);
    p.tailHigh = row(on.TailHigh, s.TAILHIGHMIN, s.TAILHIGHMAX);
    p.firstLast = row(on.IntervalBE, s.INTERVALBEMIN, s.INTERVALBEMAX);
    p.span = row(on.Span, s.SPANMIN, s.SPANMAX);
    p.success = row(on.Success, s.SuccessMin, s.SuccessMax);
    p.ac = row(on.AC, s.ACMin, s.ACMax);

    // Positions are clamped to the numbers a bet really holds as well as to the type's main count, so no row reads
    // past a combination of fewer numbers.
    const int lastPosition = std::min(context.mainCount, p.total);
    for (int i = 0; i < 5; ++i) {
        const int a = s.intervalA(i);
        const int b = s.intervalB(i);
        p.spacing[i]
            = row(on.Interval[i] && valid(a) && valid(b) && lastPosition >= 1, s.intervalMin(i), s.intervalMax(i));
        // The upper clamp bound is at least 1, so std::clamp keeps lo <= hi when lastPosition is
        // 0; the row is already off in that case.
        p.spacingA[i] = std::clamp(std::min(a, b), 1, std::max(lastPosition, 1));
        p.spacingB[i] = std::clamp(std::max(a, b), 1, std::max(lastPosition, 1));
        if (p.spacingA[i] == p.spacingB[i])
            p.spacing[i].on = false;
    }

    p.adjoint = row(on.Adjoint, s.ADJOINTMIN, s.ADJOINTMAX);
    p.repeat = row(on.Repeat, s.RepeatMin, s.RepeatMax);
    p.mostRepeat
        = row(on.HistoryMostRepeat && valid(s.HISTORYMOSTREPEATAMOUNT), s.HISTORYMOSTREPEATMin, s.HISTORYMOSTREPEATMax);
    if (p.mostRepeat.on) {
        // The window is the last min(history size, amount) draws: amount 50 with 30 draws takes
        // all 30, and amount 0 takes none.
        const std::size_t taken = std::min<std::size_t>(history.size(), std::size_t(s.HISTORYMOSTREPEATAMOUNT));
        p.window.assign(history.end() - static_cast<std::ptrdiff_t>(taken), history.end());
    }
    // Without any history, hasLatest stays false, and passes skips the neighbour and repeat rows
    // even when they are on.
    if ((p.repeat.on || p.adjoint.on) && !history.empty()) {
        p.hasLatest = true;
        p.latest = history.back();
    }
    return p;
}

bool FilterPlan::anyOn() const
{
    // The engine treats a plan with no row on as nothing to run.
    const auto anyRow = [](const auto& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const FilterRow& r) { return r.on; });
    };
    return sum.on || average.on || oddSum.on || odd.on || big.on || anyRow(zone) || anyRow(div) || anyRow(group)
        || tailSame.on || tailHigh.on || firstLast.on || anyRow(spacing) || span.on || success.on || ac.on || adjoint.on
        || repeat.on || mostRepeat.on;
}

bool FilterPlan::passes(const uint8_t* free) const
{
    const std::span<const uint8_t> freeNumbers(free, static_cast<std::size_t>(freeCount));
    const CombinationMetrics f(context, {}, freeNumbers);
    const CombinationMetrics all(context, bankers, freeNumbers);
    if ((sum.on && !sum.passes(f.sum())) || (oddSum.on && !oddSum.passes(f.oddSum()))
        || (odd.on && !odd.passes(f.oddCount())) || (big.on && !big.passes(f.bigCount()))
        || (average.on && !average.passes(f.sum())))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (zone[i].on && !zone[i].passes(f.zoneCount(zoneLo[i], zoneHi[i])))
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (div[i].on && !div[i].passes(f.remainderCount(divisor, remainder[i])))
            return false;
    }
    for (int i = 0; i < 10; ++i) {
        if (!group[i].on)
            continue;
        // Group counts come straight from the member bitsets rather than from the metrics.
        const int64_t count
            = std::count_if(freeNumbers.begin(), freeNumbers.end(), [&](uint8_t x) { return groupMembers[i].test(x); });
        if (!group[i].passes(count))
            return false;
    }
    if ((tailSame.on && !tailSame.passes(all.sameTailCount())) || (tailHigh.on && !tailHigh.passes(all.highTailCount()))
        || (firstLast.on && !firstLast.passes(all.firstLastSpacing())))
        return false;
    for (int i = 0; i < 5; ++i) {
        if (spacing[i].on && !spacing[i].passes(all.spacing(spacingA[i], spacingB[i])))
            return false;
    }
    if ((span.on && !span.passes(all.span())) || (success.on && !success.passes(all.successCount()))
        || (ac.on && !ac.passes(all.acValue())))
        return false;
    if (hasLatest && adjoint.on && !adjoint.passes(all.neighboursOf(latest)))
        return false;
    if (hasLatest && repeat.on && !repeat.passes(all.repeatsWith(latest)))
        return false;
    // The window's own size is passed as the count, so an empty window is measured with 0.
    if (mostRepeat.on && !mostRepeat.passes(all.largestRepeat(window, static_cast<int>(window.size()))))
        return false;
    return true;
}

} // namespace sarvello
