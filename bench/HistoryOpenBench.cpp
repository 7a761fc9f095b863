// Opening a type as the program does: the data file's header and draws are read and handed to the history model
// in one pass, and the history list shows them. Runs on the offscreen platform.

#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "core/TypeContext.h"
#include "history/HistoryModel.h"
#include "history/ui/CLSManageView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

constexpr int kDraws = 65535;

TYPESTRUCT ssq()
{
    TYPESTRUCT type{};
    std::strncpy(type.name, "ssq", sizeof type.name - 1);
    type.kind = 1;
    type.poolSize = 33;
    type.mainCount = 6;
    type.special = 16;
    return type;
}

// Draws as a long-running game collects them: issues year by year ("2003001"...), so the issue texts change length
// nowhere and the file is in order, plus every field filled.
std::vector<NUMSTRUCT> history()
{
    std::vector<NUMSTRUCT> draws(kDraws);
    uint32_t state = 12345;
    for (int i = 0; i < kDraws; ++i) {
        NUMSTRUCT& d = draws[static_cast<std::size_t>(i)];
        d.issue = static_cast<uint64_t>(1000 + i / 150) * 1000 + static_cast<uint64_t>(1 + i % 150);
        uint8_t picked = 0;
        for (int j = 0; j < 6; ++j) {
            state = state * 214013u + 2531011u;
            picked = static_cast<uint8_t>(picked + 1 + (state >> 16) % 4);
            d.numbers[j] = picked;
        }
        d.specialNumber = static_cast<uint8_t>(1 + i % 16);
        d.present = 0x7F;
        d.sales = 30000000 + static_cast<int32_t>(state % 1000000);
        d.topPrizeCount = static_cast<int16_t>(i % 20);
        d.topPrizeAmount = 5000000;
        d.secondPrizeCount = static_cast<int16_t>(i % 300);
        d.secondPrizeAmount = 200000;
        d.year = static_cast<int16_t>(1000 + i / 150);
        d.month = static_cast<uint8_t>(1 + i % 12);
        d.day = static_cast<uint8_t>(1 + i % 28);
    }
    return draws;
}

class DataFixture {
public:
    DataFixture()
    {
        m_path = m_dir.filePath(QStringLiteral("big.vrd"));
        TYPESTRUCT type = ssq();
        if (!saveDataFile(m_path, type, {}, history()).isEmpty())
            std::abort();
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

const DataFixture& dataFile()
{
    static const DataFixture fixture;
    return fixture;
}

// The open as the application does it: the header becomes the open type, the draws go to the model in one pass.
int openInto(const QString& path, TypeContext& opened, HistoryModel& model)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    DataFileReader reader(file);
    TYPESTRUCT type{};
    if (!reader.readHeader(type))
        return -1;
    opened.open(type, path);
    std::vector<NUMSTRUCT> draws;
    reader.readDraws(type, draws);
    return model.addDrawsSilently(std::move(draws));
}

void BM_OpenIntoHistoryModel(benchmark::State& state)
{
    const QString& path = dataFile().path();
    for (auto _ : state) {
        TypeContext type;
        HistoryModel model(nullptr, &type);
        if (openInto(path, type, model) != kDraws)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(model.draws().data());
    }
}
BENCHMARK(BM_OpenIntoHistoryModel)->Unit(benchmark::kMillisecond);

// Up to the filled list on screen: the list is made (the application shows it before the draws arrive), filled,
// scrolled to its end and painted once.
void BM_OpenIntoHistoryList(benchmark::State& state)
{
    const QString& path = dataFile().path();
    for (auto _ : state) {
        TypeContext type;
        HistoryModel model(nullptr, &type);
        CLSManageView view(&model);
        view.resize(1200, 800);
        view.show();
        if (openInto(path, type, model) != kDraws)
            state.SkipWithError("wrong count");
        view.scrollToBottom();
        const QImage shot = view.grab().toImage();
        benchmark::DoNotOptimize(shot.constBits());
        state.PauseTiming();
        view.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenIntoHistoryList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    dataFile();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
