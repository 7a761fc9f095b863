// The trend chart and the statistics list on 65,535 draws: opening each to a painted first page, painting a page
// while scrolling, and the picture of the last 1,000 draws. Runs on the offscreen platform.

#include "support/BenchProgram.h"

#include "analysis/ui/CLSPlotTrendView.h"
#include "analysis/ui/CLSStatisticsView.h"
#include "analysis/ui/TrendChartPainter.h"
#include "core/TypeContext.h"
#include "shell/CVornelDoc.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <memory>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

// The program with a 33/6/16 type of 65,535 draws open, and a selection of six numbers and a special.
using Program = bench::LongHistoryProgram;

Program& program()
{
    static Program p;
    return p;
}

template <typename View> void BM_OpenToFirstPage(benchmark::State& state)
{
    bench::openToFirstPage<View>(state, program());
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

// The trend chart of the last 1,000 draws with the first zones and no selection, laid out.
struct LastThousandChart {
    TrendOptions options;
    const NextDrawSelection selection;
    TrendChartPainter chart;

    LastThousandChart()
    {
        const std::vector<NUMSTRUCT>& draws = program().draws();
        options.zones = initialZones(33);
        chart.setType(AnalysisType::of(program().document().typeContext().type()));
        chart.setOptions(&options);
        chart.setSelection(&selection);
        chart.setDraws(draws, static_cast<int>(draws.size()) - 1000);
        chart.layOut(0);
    }
};

// The chart of the last 1,000 draws written as a PNG file, as "保存图片" and `sarvello-cli trend --last 1000` do.
void BM_TrendPictureOfLast1000(benchmark::State& state)
{
    const LastThousandChart last;
    const QString path = program().file(QStringLiteral("trend.png"));
    for (auto _ : state) {
        QString error;
        if (!last.chart.savePng(path, {}, &error))
            state.SkipWithError("not saved");
    }
}
// Only the drawing of the same picture into an image.
void BM_TrendImageOfLast1000(benchmark::State& state)
{
    const LastThousandChart last;
    for (auto _ : state) {
        const QImage image = last.chart.renderImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TrendImageOfLast1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendPictureOfLast1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, [] { program(); });
}
