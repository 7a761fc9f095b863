// The trend chart and the statistics list on 65,535 draws: opening each to a painted first page, painting a page
// while scrolling, and the picture of the last 1,000 draws. Runs on the offscreen platform.

#include "analysis/ui/CLSPlotTrendView.h"
#include "analysis/ui/CLSStatisticsView.h"
#include "analysis/ui/TrendChartPainter.h"
#include "core/DataFile.h"
#include "core/TypeContext.h"
#include "history/ui/TypeDialogRunner.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/WelcomeDialog.h"

#include <QApplication>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

constexpr int kDraws = 65535;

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
    }
    return draws;
}

// The program with a 33/6/16 type of 65,535 draws open, and a selection of six numbers and a special.
class Program {
public:
    Program()
    {
        qputenv("SARVELLO_DATA_DIR", m_dir.path().toLocal8Bit());
        setWelcomeRunner([](QDialog&) { return int(QDialog::Accepted); });
        // The type list a first start opens by itself is closed at once.
        setTypeDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
        TYPESTRUCT type{};
        std::strncpy(type.name, "ssq", sizeof type.name - 1);
        type.kind = 1;
        type.poolSize = 33;
        type.mainCount = 6;
        type.special = 16;
        const QString path = m_dir.filePath(QStringLiteral("big.vrd"));
        if (!saveDataFile(path, type, {}, history()).isEmpty())
            std::abort();
        m_app = std::make_unique<CVornelApp>(
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
        if (!m_app->initInstance({QStringLiteral("sarvello")}) || !m_app->openDocumentFile(path))
            std::abort();
        NextDrawSelection s;
        for (int v : {3, 8, 15, 21, 27, 33})
            s.main[s.mainCount++] = static_cast<int8_t>(v);
        s.special[0] = 9;
        s.specialCount = 1;
        m_app->document()->nextDrawSelection().setSelection(s);
    }
    const TYPESTRUCT& type() { return m_app->document()->typeContext().type(); }
    ViewContext context() { return ViewContext{*m_app->document(), *m_app->frame()}; }
    const std::vector<NUMSTRUCT>& draws() { return m_app->document()->draws().draws(); }
    QString file(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CVornelApp> m_app;
};

Program& program()
{
    static Program p;
    return p;
}

// Made, laid out for 1200 x 800, scrolled to the newest draws and painted once.
template <typename View> void BM_OpenToFirstPage(benchmark::State& state)
{
    for (auto _ : state) {
        auto view = std::make_unique<View>(program().context());
        view->resize(1200, 800);
        view->show();
        view->scrollToNewest();
        const QImage shot = view->grab().toImage();
        benchmark::DoNotOptimize(shot.constBits());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstPage<CLSPlotTrendView>)->Name("BM_TrendOpenToFirstPage")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToFirstPage<CLSStatisticsView>)->Name("BM_StatisticsOpenToFirstPage")->Unit(benchmark::kMillisecond);

// One step of scrolling (range(0): 1 a row, 0 a whole page) and the repaint it causes, through the history.
template <typename View> void BM_ScrollAndPaint(benchmark::State& state)
{
    View view(program().context());
    view.resize(1200, 800);
    view.show();
    view.scrollToNewest();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    QScrollBar* bar = view.verticalScrollBar();
    const int step = state.range(0) == 1 ? bar->singleStep() : bar->pageStep();
    for (auto _ : state) {
        int next = bar->value() - step;
        if (next < bar->minimum())
            next = bar->maximum();
        bar->setValue(next);
        view.viewport()->repaint();
    }
    if (!view.viewport()->isVisible())
        state.SkipWithError("not shown");
}
BENCHMARK(BM_ScrollAndPaint<CLSPlotTrendView>)->Name("BM_TrendScroll")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollAndPaint<CLSStatisticsView>)
    ->Name("BM_StatisticsScroll")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The chart of the last 1,000 draws written as a PNG file, as "保存图片" and `sarvello-cli trend --last 1000` do.
void BM_TrendPictureOfLast1000(benchmark::State& state)
{
    const std::vector<NUMSTRUCT>& draws = program().draws();
    TrendOptions options;
    options.zones = initialZones(33);
    const NextDrawSelection selection;
    TrendChartPainter chart;
    chart.setType(AnalysisType::of(program().type()));
    chart.setOptions(&options);
    chart.setSelection(&selection);
    chart.setDraws(draws, static_cast<int>(draws.size()) - 1000);
    chart.layOut(0);
    const QString path = program().file("trend.png");
    for (auto _ : state) {
        QString error;
        if (!chart.savePng(path, {}, &error))
            state.SkipWithError("not saved");
    }
}
// Only the drawing of the same picture into an image.
void BM_TrendImageOfLast1000(benchmark::State& state)
{
    const std::vector<NUMSTRUCT>& draws = program().draws();
    TrendOptions options;
    options.zones = initialZones(33);
    const NextDrawSelection selection;
    TrendChartPainter chart;
    chart.setType(AnalysisType::of(program().type()));
    chart.setOptions(&options);
    chart.setSelection(&selection);
    chart.setDraws(draws, static_cast<int>(draws.size()) - 1000);
    chart.layOut(0);
    for (auto _ : state) {
        const QImage image = chart.renderImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TrendImageOfLast1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendPictureOfLast1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    program();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
