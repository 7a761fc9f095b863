// The smart pick from the chosen numbers to the marked bets, and the wheel tool rebuilding the bundled table from
// the Wheel folder beside the program.
#include "core/RandomSource.h"
#include "reduction/NumberSetGenerator.h"
#include "reduction/WheelUpdate.h"
#include "smartpick/SmartPick.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

// 1,000 bets from all 13,983,816 combinations of 49 numbers, the generation included.
void BM_SmartPick1000Of49(benchmark::State& state)
{
    std::vector<uint8_t> chosen;
    for (int n = 1; n <= 49; ++n)
        chosen.push_back(static_cast<uint8_t>(n));
    RandomSource random;
    random.seed(12345);
    for (auto _ : state) {
        NumberSetGenerator generator;
        NumberSet set;
        if (!generator.generateSmartPick(chosen, {}, 6, {}, set)
            || SmartPick::pick(set, 1000, [&random] { return random.next(); }) != SmartPick::Outcome::Ok) {
            state.SkipWithError("the pick failed");
            return;
        }
        benchmark::DoNotOptimize(set.levels.data());
    }
}

// Every listed wheel of the bundled table (V 4 ... 20, K up to 7, T up to 6) read from Wheel/ and saved.
void BM_RebuildBundledTable(benchmark::State& state)
{
    const QString wheels = QStringLiteral(SARVELLO_BINARY_DIR "/bin/Wheel/");
    const QString source = QStringLiteral(SARVELLO_BINARY_DIR "/bin/whls.vrw");
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("whls.vrw"));
    int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(table);
        QFile::copy(source, table);
        state.ResumeTiming();
        WheelUpdateSession session(table, 20, 4, 7, 6);
        if (!session.open()) {
            state.SkipWithError("whls.vrw beside the program cannot be read");
            return;
        }
        QList<int> all;
        for (int i = 0; i < static_cast<int>(session.rows().size()); ++i)
            all.append(i);
        QEventLoop loop;
        QObject::connect(&session, &WheelUpdateSession::finished, &loop, &QEventLoop::quit);
        int read = 0;
        QObject::connect(&session, &WheelUpdateSession::rowFinished, &loop,
            [&](int row, int, int) { read += session.wasUpdated(row); });
        session.start(all, wheels, {});
        loop.exec();
        if (read != static_cast<int>(all.size()) || !session.save()) {
            state.SkipWithError("a wheel was not read or the table not saved");
            return;
        }
        rows = read;
    }
    state.counters["wheels"] = static_cast<double>(rows);
}

} // namespace

BENCHMARK(BM_SmartPick1000Of49)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RebuildBundledTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
