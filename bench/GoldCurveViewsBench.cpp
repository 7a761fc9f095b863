// The golden section, the curve trajectory and the probability chart on 65,535 draws: opening each to a painted
// first page, a repaint during a curve drag, and the computations behind them. Runs on the offscreen platform.

#include "analysis/CurveTrajectory.h"
#include "analysis/GoldenSection.h"
#include "analysis/ProbabilityCounts.h"
#include "analysis/ui/CLSFourierView.h"
#include "analysis/ui/CLSGailvtuView.h"
#include "analysis/ui/CLSGoldDivView.h"
#include "core/DataFile.h"
#include "core/DrawHistory.h"
#include "core/TypeContext.h"
#include "history/ui/TypeDialogRunner.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/WelcomeDialog.h"

#include <QApplication>
#include <QMouseEvent>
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
        resetSelection();
    }
    void resetSelection()
    {
        NextDrawSelection s;
        for (int v : {3, 8, 15, 21, 27, 33})
            s.main[s.mainCount++] = static_cast<int8_t>(v);
        s.special[0] = 9;
        s.specialCount = 1;
        m_app->document()->nextDrawSelection().setSelection(s);
    }
    const NextDrawSelection& selection() { return m_app->document()->nextDrawSelection().selection(); }
    ViewContext context() { return ViewContext{*m_app->document(), *m_app->frame()}; }
    const std::vector<NUMSTRUCT>& draws() { return m_app->document()->draws().draws(); }
    AnalysisType type() const
    {
        const TypeContext& open = m_app->document()->typeContext();
        return AnalysisType::of(open.type(), open.flags());
    }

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
