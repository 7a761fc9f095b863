// Opening a type as the program does: the data file's header and draws are read and handed to the history model
// in one pass, and the history list shows them. Runs on the offscreen platform.

#include "support/BenchData.h"
#include "support/BenchProgram.h"

#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "core/TypeContext.h"
#include "history/HistoryModel.h"
#include "history/ui/CLSManageView.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

constexpr int kDraws = 65535;

// A data file of 65,535 draws of a 33/6/16 type with every field filled.
class DataFixture {
public:
    DataFixture()
    {
        m_path = m_dir.filePath(QStringLiteral("big.vrd"));
        TYPESTRUCT type = bench::ssqType("ssq");
        if (!saveDataFile(m_path, type, {}, bench::longHistory(kDraws, bench::DrawFields::EveryField)).isEmpty())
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

// The open as the application does it: the header becomes the open type, then (once `showList` has made the list
// when one is wanted) the draws go to the model in one pass.
template <typename ShowList>
int openInto(const QString& path, TypeContext& opened, HistoryModel& model, ShowList showList)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    DataFileReader reader(file);
    TYPESTRUCT type{};
    if (!reader.readHeader(type))
        return -1;
    opened.open(type, path);
    showList();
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
        if (openInto(path, type, model, [] {}) != kDraws)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(model.draws().data());
    }
}
BENCHMARK(BM_OpenIntoHistoryModel)->Unit(benchmark::kMillisecond);

// Up to the filled list on screen: the list is made for the open type (the application shows it before the draws
// arrive), filled, scrolled to its end and painted once.
void BM_OpenIntoHistoryList(benchmark::State& state)
{
    const QString& path = dataFile().path();
    for (auto _ : state) {
        TypeContext type;
        HistoryModel model(nullptr, &type);
        std::optional<CLSManageView> view;
        const auto showList = [&] {
            view.emplace(&model);
            view->resize(1200, 800);
            view->show();
        };
        if (openInto(path, type, model, showList) != kDraws)
            state.SkipWithError("wrong count");
        view->scrollToBottom();
        const QImage shot = view->grab().toImage();
        benchmark::DoNotOptimize(shot.constBits());
        state.PauseTiming();
        view->hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenIntoHistoryList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, [] { dataFile(); });
}
