/*
 * Times operations on a purchase list filled from a full reduction: adding the result rows, saving
 * and loading the purchase file, exporting and importing text, filtering duplicates, the prize
 * check and sorting. One reduction and one list built from it are made lazily on first use and
 * shared. Benchmarks that change a list copy its entries once. Each round then restores them with
 * timing paused, so every round works on the same input.
 */
#include "support/BenchData.h"

#include "purchase/PrizeCheck.h"
#include "purchase/PurchaseFileReader.h"
#include "purchase/PurchaseFileWriter.h"
#include "purchase/PurchaseOrder.h"
#include "purchase/PurchaseText.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

using bench::FullReduction;

// A function-local static, built on first call and shared by every benchmark in this file.
const FullReduction& reduction()
{
    static const FullReduction r;
    return r;
}

const PurchaseList& fullList()
{
    // The lambda runs once. Benchmarks copy this list and never change it.
    static const PurchaseList list = [] {
        PurchaseList l;
        l.addResultList(reduction().rows, reduction().source, deriveKindFlags(1));
        return l;
    }();
    return list;
}

void BM_AddResultList(benchmark::State& state)
{
    const FullReduction& r = reduction();
    std::size_t bytes = 0;
    for (auto _ : state) {
        PurchaseList list;
        list.addResultList(r.rows, r.source, deriveKindFlags(1));
        bytes = list.memoryBytes();
        benchmark::DoNotOptimize(list.entries().data());
        // Clearing is paused so each round times only `addResultList` into an empty list.
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.counters["bets"] = static_cast<double>(r.rows.size());
    // `bytes` holds the memory of the last round's list, divided by the number of result rows.
    state.counters["bytesPerBet"] = static_cast<double>(bytes) / static_cast<double>(r.rows.size());
}
BENCHMARK(BM_AddResultList)->Unit(benchmark::kMillisecond);

void BM_WritePurchaseFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.qd"));
    PurchaseList list = fullList();
    for (auto _ : state) {
        if (savePurchaseFile(path, list) != PurchaseSave::Saved)
            state.SkipWithError("write failed");
    }
    // The size read is the file left by the last round's save.
    state.counters["fileBytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_WritePurchaseFile)->Unit(benchmark::kMillisecond);

void BM_ReadPurchaseFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.qd"));
    PurchaseList original = fullList();
    savePurchaseFile(path, original);
    for (auto _ : state) {
        PurchaseList list;
        // Comparing sizes with the saved list turns a partial load into an error.
        if (loadPurchaseFile(path, list) != PurchaseLoad::Loaded || list.size() != original.size())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(list.entries().data());
    }
}
BENCHMARK(BM_ReadPurchaseFile)->Unit(benchmark::kMillisecond);

void BM_ExportText(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.txt"));
    const TYPESTRUCT type = bench::ssqType();
    for (auto _ : state) {
        // The same fixed date is passed every round, so each export gets identical input.
        if (savePurchaseText(path, fullList(), type, deriveKindFlags(1), QDate(2011, 5, 7)) != PurchaseTextResult::Done)
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

void BM_ImportText(benchmark::State& state)
{
    // The text is produced once before the loop, so only parsing is timed.
    const QByteArray text = exportPurchaseText(fullList(), bench::ssqType(), deriveKindFlags(1), QDate(2011, 5, 7));
    for (auto _ : state) {
        PurchaseList list;
        importPurchaseText(text, list, deriveKindFlags(1));
        benchmark::DoNotOptimize(list.entries().data());
    }
}
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);

void BM_FilterDuplicates(benchmark::State& state)
{
    // Half the list again, so half the bets are repeats.
    PurchaseList list = fullList();
    // With N rows, `doubled` holds the N full-list bets plus the first N/2 again. Arg(1) filters
    // that list; Arg(0) filters the plain list, which has none of those repeats added.
    ResultRows half(reduction().rows.begin(), reduction().rows.begin() + reduction().rows.size() / 2);
    PurchaseList doubled = fullList();
    doubled.addResultList(half, reduction().source, deriveKindFlags(1));
    const std::vector<PURCHASEDATA> entries = state.range(0) ? doubled.entries() : list.entries();
    PurchaseList& target = state.range(0) ? doubled : list;
    for (auto _ : state) {
        state.PauseTiming();
        // Restoring is paused, and every round filters the same entries as the first.
        target.mutableEntries() = entries;
        state.ResumeTiming();
        benchmark::DoNotOptimize(filterDuplicates(target));
    }
    state.counters["bets"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_FilterDuplicates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PrizeCheckWithSort(benchmark::State& state)
{
    PurchaseList list = fullList();
    const std::vector<PURCHASEDATA> entries = list.entries();
    NUMSTRUCT draw{};
    // A fixed draw with special 5, checked against every bet of the list.
    const uint8_t numbers[6] = {3, 9, 14, 21, 27, 33};
    std::copy(numbers, numbers + 6, draw.numbers);
    draw.specialNumber = 5;
    const TYPESTRUCT type = bench::ssqType();
    for (auto _ : state) {
        state.PauseTiming();
        // The list is reset to its built order before each check, outside the timing.
        list.mutableEntries() = entries;
        state.ResumeTiming();
        runPrizeCheck(list, draw, type, deriveKindFlags(1));
        benchmark::DoNotOptimize(list.entries().data());
    }
}
BENCHMARK(BM_PrizeCheckWithSort)->Unit(benchmark::kMillisecond);

void BM_SortByNumbers(benchmark::State& state)
{
    PurchaseList list = fullList();
    // Sorting by hits first makes the restored order differ from the one the list was built in.
    // The timed `sortByNumbers` then has real reordering to do.
    sortByHits(list);
    const std::vector<PURCHASEDATA> entries = list.entries();
    for (auto _ : state) {
        state.PauseTiming();
        list.mutableEntries() = entries;
        state.ResumeTiming();
        sortByNumbers(list);
    }
}
BENCHMARK(BM_SortByNumbers)->Unit(benchmark::kMillisecond);

} // namespace
