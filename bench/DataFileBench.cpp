/*
 * Writes a history of 65,535 draws to a data file in a temporary folder and times reading and
 * writing it. The draws come from a fixed seed, so every run measures the same file. Reading
 * writes the file once before its loop, so only the load is timed. Writing saves the same prepared
 * draws over one path each round.
 */
#include "support/BenchData.h"

#include "core/DataFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

// Each draw's six numbers come from a linear congruential step on `state`. Its fixed start of
// 12345 makes the history the same on every call.
std::vector<NUMSTRUCT> history(int count)
{
    std::vector<NUMSTRUCT> draws(static_cast<std::size_t>(count));
    uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        NUMSTRUCT& d = draws[static_cast<std::size_t>(i)];
        // Issues count up from 2000000 in draw order. The specials cycle 1..16.
        d.issue = 2000000 + static_cast<uint64_t>(i);
        for (int j = 0; j < 6; ++j) {
            state = state * 214013u + 2531011u;
            d.numbers[j] = static_cast<uint8_t>(1 + (state >> 16) % 33);
        }
        d.specialNumber = static_cast<uint8_t>(1 + i % 16);
        d.present = 0x7F;
        d.sales = 30000000 + static_cast<int32_t>(state % 1000000);
        // The date follows the index: for i = 300 this gives year 1992, month 1 and day 21.
        d.year = static_cast<int16_t>(1990 + i / 150);
        d.month = static_cast<uint8_t>(1 + i % 12);
        d.day = static_cast<uint8_t>(1 + i % 28);
    }
    return draws;
}

void BM_ReadDataFile65535(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.vrd"));
    TYPESTRUCT type = bench::ssqType();
    // The file is written once, outside the loop, so each round times only `loadDataFile`.
    saveDataFile(path, type, {}, history(65535));
    for (auto _ : state) {
        DataFileLoad load = loadDataFile(path);
        benchmark::DoNotOptimize(load.contents.draws.data());
        // A short or failed read is reported as an error rather than timed as a fast run.
        if (load.contents.draws.size() != 65535)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_ReadDataFile65535)->Unit(benchmark::kMillisecond);

void BM_WriteDataFile65535(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.vrd"));
    const std::vector<NUMSTRUCT> draws = history(65535);
    for (auto _ : state) {
        TYPESTRUCT type = bench::ssqType();
        // `saveDataFile` returns an empty string on success, so any text means the round failed.
        const QString error = saveDataFile(path, type, {}, draws);
        if (!error.isEmpty())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_WriteDataFile65535)->Unit(benchmark::kMillisecond);

} // namespace
