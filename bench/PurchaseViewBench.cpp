// The purchase list view with a full reduction of the six-from-33 game in it (1,107,568 bets, one special each), in
// the program's frame on the offscreen platform: showing the list, scrolling to its end, the prize check, and what
// the view adds to the memory of the list.

#include "support/BenchData.h"
#include "support/BenchProgram.h"

#include "purchase/PurchaseModel.h"
#include "purchase/ui/CLSPurchaseListView.h"
#include "shell/CColorDialogBar.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelDoc.h"

#include <QCoreApplication>
#include <QDialog>
#include <QScrollBar>

#include <malloc.h>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

// The program with the type open and the list filled, as after "加入购买清单" of a reduction.
struct Program : bench::BenchProgram {
    Program() : BenchProgram(bench::ssqType(), {firstDraw()}, QStringLiteral("ssq.vrd"))
    {
        frame().resize(1400, 900);
        frame().show();
        const bench::FullReduction reduction;
        document().addResultList(reduction.rows, reduction.source);
    }
    ~Program() { document().purchaseList().changed = false; }

    static NUMSTRUCT firstDraw()
    {
        NUMSTRUCT draw{};
        draw.issue = 2025001;
        const uint8_t numbers[6] = {3, 9, 14, 21, 27, 33};
        std::copy(numbers, numbers + 6, draw.numbers);
        draw.specialNumber = 5;
        return draw;
    }
    CLSPurchaseListView* view()
    {
        return qobject_cast<CLSPurchaseListView*>(frame().view(CMainFrame::CmdPurchaseList));
    }
};

Program& program()
{
    static Program p;
    return p;
}

void paint(CLSPurchaseListView* view)
{
    view->viewport()->repaint();
}

// From the history list to F8 and the first page on screen; the first round also makes the view.
void BM_SwitchToListAndPaint(benchmark::State& state)
{
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        p.frame().switchView(CMainFrame::CmdHistory);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        p.frame().switchView(CMainFrame::CmdPurchaseList);
        paint(p.view());
    }
    state.counters["rows"] = p.view()->model()->rowCount();
}
BENCHMARK(BM_SwitchToListAndPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollToEndAndPaint(benchmark::State& state)
{
    Program& p = program();
    p.frame().switchView(CMainFrame::CmdPurchaseList);
    CLSPurchaseListView* view = p.view();
    for (auto _ : state) {
        state.PauseTiming();
        view->verticalScrollBar()->setValue(0);
        paint(view);
        state.ResumeTiming();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        paint(view);
    }
    state.counters["lastRowShown"] = view->firstVisibleRow() + view->visibleRowCount();
}
BENCHMARK(BM_ScrollToEndAndPaint)->Unit(benchmark::kMillisecond);

// "对奖" through the view: the check of every bet, the sort by hits and the repaint.
void BM_PrizeCheckSortAndPaint(benchmark::State& state)
{
    Program& p = program();
    p.frame().switchView(CMainFrame::CmdPurchaseList);
    CLSPurchaseListView* view = p.view();
    view->setDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    PurchaseList& list = p.document().purchaseList();
    const std::vector<PURCHASEDATA> entries = list.entries();
    for (auto _ : state) {
        state.PauseTiming();
        list.mutableEntries() = entries;
        state.ResumeTiming();
        view->prizeCheck();
        paint(view);
    }
}
BENCHMARK(BM_PrizeCheckSortAndPaint)->Unit(benchmark::kMillisecond);

// What a view of the filled list costs beyond the list: made, shown, painted and scrolled to the end.
void BM_ViewMemoryPerBet(benchmark::State& state)
{
    Program& p = program();
    const std::size_t listBytes = p.document().purchaseList().memoryBytes();
    const int bets = p.document().purchaseList().size();
    double perBet = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        auto* view = static_cast<CLSPurchaseListView*>(createPurchaseListView(p.context(), nullptr)->widget());
        view->resize(1200, 800);
        view->show();
        paint(view);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        paint(view);
        const std::size_t after = mallinfo2().uordblks;
        perBet = (double(after) - double(before)) / bets;
        delete view;
    }
    state.counters["viewBytesPerBet"] = perBet;
    state.counters["listBytesPerBet"] = double(listBytes) / bets;
}
BENCHMARK(BM_ViewMemoryPerBet)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Colour bars jump to their new size at once: no sliding is timed.
    CColorDialogBar::setAnimated(false);
    return bench::runWidgetBenchmarks(argc, argv, [] { program(); });
}
