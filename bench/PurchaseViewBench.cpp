// The purchase list view with a full reduction of the six-from-33 game in it (1,107,568 bets, one special each), in
// the program's frame on the offscreen platform: showing the list, scrolling to its end, the prize check, and what
// the view adds to the memory of the list.

#include "BenchTypes.h"

#include "core/DataFile.h"
#include "history/ui/TypeDialogRunner.h"
#include "purchase/PurchaseModel.h"
#include "purchase/ui/CLSPurchaseListView.h"
#include "shell/CColorDialogBar.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/WelcomeDialog.h"

#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <malloc.h>

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

// Every six-number bet of 1..33, each with one of the sixteen specials.
struct FullReduction {
    std::vector<uint8_t> table;
    std::vector<uint8_t> candidates;
    ResultRows rows;
    BetSource source;

    FullReduction()
    {
        uint8_t c[6];
        for (c[0] = 1; c[0] <= 28; ++c[0])
            for (c[1] = c[0] + 1; c[1] <= 29; ++c[1])
                for (c[2] = c[1] + 1; c[2] <= 30; ++c[2])
                    for (c[3] = c[2] + 1; c[3] <= 31; ++c[3])
                        for (c[4] = c[3] + 1; c[4] <= 32; ++c[4])
                            for (c[5] = c[4] + 1; c[5] <= 33; ++c[5])
                                table.insert(table.end(), c, c + 6);
        for (uint8_t s = 1; s <= 16; ++s)
            candidates.push_back(s);
        const auto total = static_cast<int32_t>(table.size() / 6);
        for (int32_t i = 0; i < total; ++i)
            rows.push_back({i, i % 16});
        source.k = 6;
        source.betTable = table.data();
        source.betTotal = total;
        source.specialCandidates = candidates.data();
        source.specialCount = 16;
        source.useSpecials = 1;
    }
};

// The program with the type open and the list filled, as after "加入购买清单" of a reduction.
struct Program {
    QTemporaryDir dir;
    std::unique_ptr<CVornelApp> app;

    Program()
    {
        qputenv("SARVELLO_DATA_DIR", dir.path().toLocal8Bit());
        CColorDialogBar::setAnimated(false);
        setWelcomeRunner([](QDialog&) { return int(QDialog::Accepted); });
        setTypeDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
        const QString path = dir.filePath(QStringLiteral("ssq.vrd"));
        NUMSTRUCT draw{};
        draw.issue = 2025001;
        const uint8_t numbers[6] = {3, 9, 14, 21, 27, 33};
        std::copy(numbers, numbers + 6, draw.numbers);
        draw.specialNumber = 5;
        TYPESTRUCT type = bench::ssqType();
        if (!saveDataFile(path, type, {}, {draw}).isEmpty())
            std::abort();
        app = std::make_unique<CVornelApp>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
        if (!app->initInstance({QStringLiteral("sarvello")}) || !app->openDocumentFile(path))
            std::abort();
        app->frame()->resize(1400, 900);
        app->frame()->show();
        const FullReduction reduction;
        app->document()->addResultList(reduction.rows, reduction.source);
    }
    ~Program() { app->document()->purchaseList().changed = false; }

    CMainFrame& frame() { return *app->frame(); }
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
    PurchaseList& list = p.app->document()->purchaseList();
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
    const std::size_t listBytes = p.app->document()->purchaseList().memoryBytes();
    const int bets = p.app->document()->purchaseList().size();
    double perBet = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        auto* view = static_cast<CLSPurchaseListView*>(
            createPurchaseListView({*p.app->document(), p.frame()}, nullptr)->widget());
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
