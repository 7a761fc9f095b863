#include "support/BenchData.h"

#include "core/DataFile.h"
#include "core/GbkText.h"
#include "core/TypeCatalogue.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

// 400 type names in a scrambled order, Chinese and Latin mixed.
QStringList names()
{
    QStringList list;
    uint32_t state = 777;
    for (int i = 0; i < TypeCatalogue::kMaxTypes; ++i) {
        state = state * 214013u + 2531011u;
        list << QStringLiteral("%1彩%2").arg(QChar(0x4E00 + static_cast<int>((state >> 16) % 2000))).arg(i);
    }
    return list;
}

// Fills a full menu: every add walks the items once.
void BM_AddTypes400(benchmark::State& state)
{
    const QStringList list = names();
    for (auto _ : state) {
        TypeCatalogue catalogue;
        for (const QString& name : list)
            catalogue.addType(name, false);
        benchmark::DoNotOptimize(catalogue.count());
    }
}
BENCHMARK(BM_AddTypes400)->Unit(benchmark::kMillisecond);

// The scan at start-up over 400 files, 50 of them repeating a name and so renamed once (the first run) and then
// found under their new names.
void BM_ScanDirectory400(benchmark::State& state)
{
    QTemporaryDir dir;
    const QStringList list = names();
    for (int i = 0; i < list.size(); ++i) {
        TYPESTRUCT type = bench::ssqType();
        setGbkField(type.name, sizeof type.name, i % 8 == 7 ? list[i - 1] : list[i]);
        saveDataFile(dir.filePath(QStringLiteral("t%1.vrd").arg(i, 3, 10, QLatin1Char('0'))), type, {}, {});
    }
    for (auto _ : state) {
        TypeCatalogue catalogue;
        catalogue.scanDirectory(dir.path());
        benchmark::DoNotOptimize(catalogue.count());
    }
}
BENCHMARK(BM_ScanDirectory400)->Unit(benchmark::kMillisecond);

} // namespace
