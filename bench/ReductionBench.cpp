// Generation and filtering at full size: C(33, 6) and C(49, 6) with every filter of every page on.
#include "core/Prompt.h"
#include "reduction/FilterEngine.h"
#include "reduction/FilterSettings.h"
#include "reduction/NumberSetGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace sarvello;

namespace {

std::vector<uint8_t> pool(int size)
{
    std::vector<uint8_t> numbers;
    for (int i = 1; i <= size; ++i)
        numbers.push_back(static_cast<uint8_t>(i));
    return numbers;
}

std::vector<NUMSTRUCT> history(int poolSize, int draws)
{
    std::mt19937 random(2026);
    std::vector<NUMSTRUCT> list;
    for (int d = 0; d < draws; ++d) {
        std::vector<uint8_t> numbers = pool(poolSize);
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::sort(numbers.begin(), numbers.begin() + 6);
        NUMSTRUCT draw{};
        std::copy_n(numbers.begin(), 6, draw.numbers);
        list.push_back(draw);
    }
    return list;
}

// Every row of every page on. `wide` makes every combination pass every test, so no test is skipped by an early
// rejection: the most work a run can do. Otherwise the ranges are ones a player might set.
FilterSettings everyFilter(int poolSize, bool wide)
{
    FilterSettings s;
    auto& on = s.enabled;
    on.AC = on.Sum = on.Average = on.SumOdd = on.Odd = on.Big = on.Success = on.Repeat = true;
    on.TailSame = on.TailHigh = on.Adjoint = on.HistoryMostRepeat = on.Span = on.IntervalBE = true;
    on.Zone.fill(true);
    on.Div.fill(true);
    on.Interval.fill(true);
    on.Group.fill(true);
    s.zones = defaultZones(1, poolSize);
    for (int i = 0; i < 10; ++i) {
        for (int n = 1 + i; n <= poolSize; n += 10)
            s.groups[i].numbers.push_back(static_cast<uint8_t>(n));
        s.groups[i].min = 0;
        s.groups[i].max = wide ? 6 : 3;
    }
    s.HISTORYMOSTREPEATAMOUNT = 50;
    if (wide) {
        s.ACMax = s.AverageMax = s.OddMax = s.BigMax = s.SuccessMax = s.RepeatMax = 99;
        s.SumMax = s.SumOddMax = 999;
        for (auto& z : s.zones)
            z.max = 6;
        s.DIV1Max = s.DIV2Max = s.DIV3Max = 6;
        s.TAILSAMEMAX = s.TAILHIGHMAX = s.ADJOINTMAX = 9;
        s.SPANMAX = 99; // more than the page's one digit allows, so that the span test passes too
        s.HISTORYMOSTREPEATMax = 6;
        s.INTERVALBEMAX = 99;
        s.INTERVALJOINT1MAX = s.INTERVALJOINT2MAX = s.INTERVALJOINT3MAX = s.INTERVALJOINT4MAX = s.INTERVALJOINT5MAX
            = 99;
        return s;
    }
    s.ACMin = 4, s.ACMax = 10;
    s.SumMin = 70, s.SumMax = 140;
    s.AverageMin = 10, s.AverageMax = 25;
    s.SumOddMin = 10, s.SumOddMax = 90;
    s.OddMin = 1, s.OddMax = 5;
    s.BigMin = 1, s.BigMax = 5;
    s.SuccessMin = 0, s.SuccessMax = 2;
    s.RepeatMin = 0, s.RepeatMax = 2;
    for (auto& z : s.zones)
        z.min = 0, z.max = 3;
    s.DIV1Min = s.DIV2Min = s.DIV3Min = 0;
    s.DIV1Max = s.DIV2Max = s.DIV3Max = 4;
    s.TAILSAMEMIN = 0, s.TAILSAMEMAX = 2;
    s.TAILHIGHMIN = 1, s.TAILHIGHMAX = 5;
    s.ADJOINTMIN = 0, s.ADJOINTMAX = 3;
    s.HISTORYMOSTREPEATMin = 1, s.HISTORYMOSTREPEATMax = 4;
    // A one-digit span would leave almost nothing of a 33-number pool, so this row stays off here.
    on.Span = false;
    s.INTERVALBEMIN = 15, s.INTERVALBEMAX = 40;
    s.INTERVALJOINT1MIN = s.INTERVALJOINT2MIN = s.INTERVALJOINT3MIN = s.INTERVALJOINT4MIN = s.INTERVALJOINT5MIN = 1;
    s.INTERVALJOINT1MAX = s.INTERVALJOINT2MAX = s.INTERVALJOINT3MAX = s.INTERVALJOINT4MAX = s.INTERVALJOINT5MAX = 20;
    return s;
}

NumberSet generateAll(int poolSize)
{
    NumberSetGenerator generator;
    NumberSet set;
    const std::vector<uint8_t> numbers = pool(poolSize);
    generator.generate(numbers, {}, 6, 6, {}, set);
    return set;
}

void BM_Generate33Choose6(benchmark::State& state)
{
    NumberSetGenerator generator;
    const std::vector<uint8_t> numbers = pool(33);
    for (auto _ : state) {
        NumberSet set;
        generator.generate(numbers, {}, 6, 6, {}, set);
        benchmark::DoNotOptimize(set.combinations.data());
        if (set.count != 1107568)
            state.SkipWithError("wrong count");
    }
}

void filterRun(benchmark::State& state, int poolSize, bool wide, int window = 50)
{
    NumberSet set = generateAll(poolSize);
    const std::vector<NUMSTRUCT> draws = history(poolSize, std::max(2000, window));
    FilterSettings settings = everyFilter(poolSize, wide);
    settings.HISTORYMOSTREPEATAMOUNT = window;
    const MeasureContext context{1, poolSize, 6, false, false};
    int64_t survivors = 0;
    for (auto _ : state) {
        set.levels.clear(); // the first run after a generation allocates its levels
        set.step = set.lastStep = 0;
        FilterEngine engine(context);
        survivors = engine.run(set, settings, draws);
        benchmark::DoNotOptimize(survivors);
    }
    state.counters["survivors"] = static_cast<double>(survivors);
    state.counters["combinations"] = set.count;
}

void BM_Filter33Choose6Typical(benchmark::State& state)
{
    filterRun(state, 33, false);
}

void BM_Filter33Choose6EverythingPasses(benchmark::State& state)
{
    filterRun(state, 33, true);
}

// The largest repeat over 5,000 draws: its bit planes span 79 words per number.
void BM_Filter33Choose6LongWindow(benchmark::State& state)
{
    filterRun(state, 33, true, 5000);
}

// One cheap row alone: the cost of walking the set and measuring each combination at all.
void BM_Filter33Choose6SumOnly(benchmark::State& state)
{
    NumberSet set = generateAll(33);
    FilterSettings settings;
    settings.enabled.Sum = true;
    settings.SumMin = 0;
    settings.SumMax = 999;
    const MeasureContext context{1, 33, 6, false, false};
    for (auto _ : state) {
        set.levels.clear();
        set.step = set.lastStep = 0;
        FilterEngine engine(context);
        benchmark::DoNotOptimize(engine.run(set, settings, {}));
    }
}

void BM_GenerateAndFilter49Choose6(benchmark::State& state)
{
    const std::vector<NUMSTRUCT> draws = history(49, 2000);
    const bool wide = state.range(0) != 0;
    const FilterSettings settings = everyFilter(49, wide);
    const MeasureContext context{1, 49, 6, false, false};
    int64_t survivors = 0;
    for (auto _ : state) {
        NumberSet set = generateAll(49);
        FilterEngine engine(context);
        survivors = engine.run(set, settings, draws);
        benchmark::DoNotOptimize(survivors);
    }
    state.counters["survivors"] = static_cast<double>(survivors);
}

} // namespace

BENCHMARK(BM_Generate33Choose6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter33Choose6Typical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter33Choose6EverythingPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter33Choose6LongWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter33Choose6SumOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateAndFilter49Choose6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
