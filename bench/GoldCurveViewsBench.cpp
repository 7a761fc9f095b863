// The golden section, the curve trajectory and the probability chart on 65,535 draws: opening each to a painted
// first page, a repaint during a curve drag, and the computations behind them. Runs on the offscreen platform.

#include "support/BenchProgram.h"

#include "analysis/CurveTrajectory.h"
#include "analysis/GoldenSection.h"
#include "analysis/ProbabilityCounts.h"
#include "analysis/ui/CLSFourierView.h"
#include "analysis/ui/CLSGailvtuView.h"
#include "analysis/ui/CLSGoldDivView.h"
#include "core/DrawHistory.h"
#include "core/TypeContext.h"
#include "shell/CVornelDoc.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

// The program with a 33/6/16 type of 65,535 draws open, and a selection of six numbers and a special.
class Program : public bench::LongHistoryProgram {
public:
    void resetSelection() { selectSixAndSpecial(); }
    const NextDrawSelection& selection() { return document().nextDrawSelection().selection(); }
    AnalysisType type()
    {
        const TypeContext& open = document().typeContext();
        return AnalysisType::of(open.type(), open.flags());
    }
};

Program& program()
{
    static Program p;
    return p;
}

template <typename View> void BM_OpenToFirstPage(benchmark::State& state)
{
    bench::openToFirstPage<View>(state, program());
}
BENCHMARK(BM_OpenToFirstPage<CLSGoldDivView>)->Name("BM_GoldenOpenToFirstPage")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToFirstPage<CLSFourierView>)->Name("BM_CurveOpenToFirstPage")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToFirstPage<CLSGailvtuView>)->Name("BM_ProbabilityOpenToFirstPage")->Unit(benchmark::kMillisecond);

void sendMouse(QWidget* port, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, port->mapToGlobal(at), Qt::LeftButton, held, {});
    QApplication::sendEvent(port, &event);
}

// One mouse move while an end point is dragged and the repaint it causes: range(0) is the zoom; the curve of the
// dragged position is transformed again and drawn over the kept picture.
void BM_CurveDragRepaint(benchmark::State& state)
{
    program().resetSelection();
    CLSFourierView view(program().context());
    view.resize(1200, 800);
    view.show();
    view.scrollToNewest();
    for (int i = 4; i < state.range(0); ++i)
        view.zoomIn();
    view.scrollToNewest();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    QWidget* port = view.viewport();
    const CurveLayout& l = view.painter().layout();
    const QPoint tip = view.painter().endPoint(2) - view.scrollOffset();
    sendMouse(port, QEvent::MouseButtonPress, tip);
    if (view.painter().dragged() != 2)
        state.SkipWithError("no drag");
    int value = 15;
    for (auto _ : state) {
        value = value == 15 ? 17 : 15;
        sendMouse(port, QEvent::MouseMove, QPoint(tip.x(), l.yOf(value) - view.scrollOffset().y()));
        port->repaint();
    }
    sendMouse(port, QEvent::MouseButtonRelease, tip);
    program().resetSelection();
}
BENCHMARK(BM_CurveDragRepaint)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

// A whole repaint of the curve view's window (a resize, a scroll) at zoom 4 and 10.
void BM_CurveFullRepaint(benchmark::State& state)
{
    CLSFourierView view(program().context());
    view.resize(1200, 800);
    view.show();
    for (int i = 4; i < state.range(0); ++i)
        view.zoomIn();
    view.scrollToNewest();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        view.updateChartRect(view.visibleChart());
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_CurveFullRepaint)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

// The computations alone: the golden weights of every draw, the probability counts over every draw, the values of
// all seven trajectories at every zoom-10 point (what `sarvello-cli curve --zoom 10` prints).
void BM_GoldTable(benchmark::State& state)
{
    for (auto _ : state) {
        const GoldTable table(program().type(), program().draws());
        benchmark::DoNotOptimize(table.weights(0).data());
    }
}
BENCHMARK(BM_GoldTable)->Unit(benchmark::kMillisecond);

void BM_ProbabilityCounts(benchmark::State& state)
{
    for (auto _ : state) {
        const ProbabilityCounts counts(program().type(), program().draws(), 0, true);
        benchmark::DoNotOptimize(counts.total(0));
    }
}
BENCHMARK(BM_ProbabilityCounts)->Unit(benchmark::kMillisecond);

void BM_CurveSubstepsZoom10(benchmark::State& state)
{
    const std::vector<NUMSTRUCT>& draws = program().draws();
    const int n = curveSampleCount(static_cast<int>(draws.size()));
    for (auto _ : state) {
        double sum = 0;
        for (int p = -1; p < 6; ++p) {
            const auto transform = forwardTransform(curveSamples(draws, program().selection(), p, n));
            for (int x = 0; x <= (n - 1) * curveStep(10); x += 10)
                sum += curveSum(transform, x, curveStep(10));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CurveSubstepsZoom10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, [] { program(); });
}
