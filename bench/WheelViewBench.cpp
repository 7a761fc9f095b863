// The reduction view as a user meets it, on the offscreen platform: from "过滤" to the painted result list over
// C(33, 6) with every filter on and 2,000 draws of history; C(49, 6) generated and filtered while the window keeps
// painting and the progress bar keeps moving; and what the result list holds per row.
#include "controls/ui/CPoolStatic.h"
#include "core/DataFile.h"
#include "history/ui/TypeDialogRunner.h"
#include "reduction/ui/CLSWheelView.h"
#include "reduction/ui/CResultListView.h"
#include "reduction/ui/CWheelViewFilterSheet.h"
#include "reduction/ui/CWheelViewNumsetDlg1.h"
#include "reduction/ui/CWheelViewResultDlg.h"
#include "reduction/ui/CWheelViewResultInfoDlg.h"
#include "shell/CColorDialogBar.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/WelcomeDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

using namespace sarvello;

namespace {

// The number of history draws written for the benchmark type.
constexpr int kDraws = 2000;

// Writes a type with six main numbers out of `poolSize` and `kDraws` draws to `path`. A special of
// 0 gives kind 0 and no special numbers. The fixed seed makes every run write the same history.
void writeType(const QString& path, int poolSize, uint8_t special)
{
    TYPESTRUCT type{};
    std::strncpy(type.name, "bench", sizeof type.name - 1);
    type.kind = special ? 1 : 0;
    type.poolSize = static_cast<uint8_t>(poolSize);
    type.mainCount = 6;
    type.special = special;
    std::mt19937 random(2026);
    std::vector<NUMSTRUCT> draws;
    for (int d = 0; d < kDraws; ++d) {
        std::vector<uint8_t> pool(static_cast<std::size_t>(poolSize));
        for (int i = 0; i < poolSize; ++i)
            pool[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i + 1);
        // Shuffling 1..poolSize and keeping the first six gives six distinct numbers, and sorting
        // makes them rise.
        std::shuffle(pool.begin(), pool.end(), random);
        std::sort(pool.begin(), pool.begin() + 6);
        NUMSTRUCT draw{};
        draw.issue = static_cast<uint64_t>(2000001 + d);
        std::copy_n(pool.begin(), 6, draw.numbers);
        // The special numbers cycle through 1..special. For special 16, draw 17 gets 2.
        draw.specialNumber = special ? static_cast<uint8_t>(1 + d % special) : 0;
        draws.push_back(draw);
    }
    // A non-empty result from saveDataFile aborts the run, because a benchmark without its file
    // would measure nothing.
    if (!saveDataFile(path, type, {}, draws).isEmpty())
        std::abort();
}

// Every row of every page on, with ranges a player might set (the span row is off: one digit would leave almost
// nothing of a 33-number pool).
FilterSettings everyFilter(int poolSize)
{
    FilterSettings s;
    auto& on = s.enabled;
    on.AC = on.Sum = on.Average = on.SumOdd = on.Odd = on.Big = on.Success = on.Repeat = true;
    on.TailSame = on.TailHigh = on.Adjoint = on.HistoryMostRepeat = on.IntervalBE = true;
    on.Zone.fill(true);
    on.Div.fill(true);
    on.Interval.fill(true);
    on.Group.fill(true);
    s.zones = defaultZones(1, poolSize);
    // Each zone lets through zero to three numbers of a bet.
    for (auto& z : s.zones)
        z.min = 0, z.max = 3;
    for (int i = 0; i < 10; ++i) {
        // Group i holds the numbers ending in digit i + 1. For a pool of 33, group 0 is 1, 11, 21,
        // 31 and group 9 is 10, 20, 30. At most three of any group may appear in a bet.
        for (int n = 1 + i; n <= poolSize; n += 10)
            s.groups[static_cast<std::size_t>(i)].numbers.push_back(static_cast<uint8_t>(n));
        s.groups[static_cast<std::size_t>(i)].max = 3;
    }
    s.ACMin = 4, s.ACMax = 10, s.SumMin = 70, s.SumMax = 160, s.AverageMin = 10, s.AverageMax = 28;
    s.SumOddMin = 10, s.SumOddMax = 99, s.OddMin = 1, s.OddMax = 5, s.BigMin = 1, s.BigMax = 5;
    s.SuccessMax = 2, s.RepeatMax = 2, s.DIV1Max = s.DIV2Max = s.DIV3Max = 4;
    s.TAILSAMEMAX = 2, s.TAILHIGHMIN = 1, s.TAILHIGHMAX = 5, s.ADJOINTMAX = 3;
    s.HISTORYMOSTREPEATAMOUNT = 50, s.HISTORYMOSTREPEATMin = 1, s.HISTORYMOSTREPEATMax = 4;
    s.INTERVALBEMIN = 15, s.INTERVALBEMAX = 48;
    s.INTERVALJOINT1MIN = s.INTERVALJOINT2MIN = s.INTERVALJOINT3MIN = s.INTERVALJOINT4MIN = s.INTERVALJOINT5MIN = 1;
    s.INTERVALJOINT1MAX = s.INTERVALJOINT2MAX = s.INTERVALJOINT3MAX = s.INTERVALJOINT4MAX = s.INTERVALJOINT5MAX = 20;
    return s;
}

// The program with a type open and the reduction view shown, every ball picked and K = T = 6.
class Program {
public:
    // The order matters here. Animation is turned off and both start-up dialogs are answered
    // automatically. The data folder is set before the application exists. The type file is
    // written before it is opened. Any failure to start or open aborts. Then the wheel view is
    // shown, every ball is picked and announced with changed(), and K and T are set. The final
    // processEvents() lets the posted work run before the first benchmark round.
    explicit Program(int poolSize, uint8_t special)
    {
        CColorDialogBar::setAnimated(false);
        setWelcomeRunner([](QDialog&) { return int(QDialog::Accepted); });
        setTypeDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
        qputenv("SARVELLO_DATA_DIR", m_dir.path().toLocal8Bit());
        const QString path = m_dir.filePath(QStringLiteral("bench.vrd"));
        writeType(path, poolSize, special);
        m_app = std::make_unique<CVornelApp>(
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
        if (!m_app->initInstance({QStringLiteral("sarvello")}) || !m_app->openDocumentFile(path))
            std::abort();
        m_app->frame()->resize(1400, 900);
        m_app->frame()->switchView(CMainFrame::CmdWheel);
        view = qobject_cast<CLSWheelView*>(m_app->frame()->view(CMainFrame::CmdWheel));
        auto* panel = static_cast<CWheelViewNumsetDlg1*>(view->numsetPanel());
        for (int ball = 0; ball < poolSize; ++ball)
            panel->mainPool()->add(ball, BallPick);
        emit panel->changed();
        panel->setNumbersPerBet(6);
        panel->setGuarantee(6);
        view->filterSheet()->applyScheme(everyFilter(poolSize));
        QCoreApplication::processEvents();
    }

    // Gives a command and waits until its run has ended.
    void run(void (CLSWheelView::*command)())
    {
        // The connection is made before the command. When the command has already ended by the
        // time isRunning() is checked, the loop is skipped, because exec() would otherwise wait
        // for a signal that has already gone.
        QEventLoop loop;
        QObject::connect(view, &CLSWheelView::runFinished, &loop, &QEventLoop::quit);
        (view->*command)();
        if (view->isRunning())
            loop.exec();
    }

    CLSWheelView* view = nullptr;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CVornelApp> m_app;
};

// The combinations are generated once, outside the loop. Each round times the filter and a
// synchronous repaint of the result list. Outside the timing, it records how many rows are shown
// and calls stepBack(), so the next round filters again.
void BM_FilterToPaintedList33(benchmark::State& state)
{
    Program program(33, 16);
    program.run(&CLSWheelView::generate);
    CResultListView* list = program.view->resultPanel()->list();
    int64_t shown = 0;
    for (auto _ : state) {
        program.run(&CLSWheelView::filter);
        list->repaint();
        state.PauseTiming();
        shown = program.view->resultPanel()->info()->count();
        program.view->stepBack();
        state.ResumeTiming();
    }
    // For a pool of 33 this is C(33, 6), 1,107,568 bets.
    state.counters["combinations"] = static_cast<double>(program.view->numberSet()->count);
    state.counters["shown"] = static_cast<double>(shown);
}

// Records when the progress bar moved and when the window painted while a run goes on.
class Watch : public QObject {
public:
    // Only a reference to the clock is held, so the clock must outlive the Watch.
    explicit Watch(QElapsedTimer& clock) : m_clock(clock) { }
    std::vector<qint64> moves;
    std::vector<qint64> paints;

    // Only paint events are recorded here; the bar's moves come from its valueChanged signal.
    // Returning false lets the paint still reach the bar.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back(m_clock.elapsed());
        return false;
    }
    // The longest time without an event between `start` and `end`.
    static qint64 largestGap(const std::vector<qint64>& times, qint64 start, qint64 end)
    {
        // The times must be rising, as they are when appended in elapsed order. Times outside
        // start..end are skipped, and the stretch up to `end` also counts. For times {5, 40} in
        // 0..100 the gaps are 5, 35 and 60, so the result is 60. With no times it is end - start.
        qint64 gap = 0, last = start;
        for (const qint64 t : times) {
            if (t < start || t > end)
                continue;
            gap = std::max(gap, t - last);
            last = t;
        }
        return std::max(gap, end - last);
    }

private:
    QElapsedTimer& m_clock;
};

// This runs once, because C(49, 6) is 13,983,816 combinations. It generates and then filters,
// recording every bar move and bar paint on one clock. The counters report the phase times and the
// longest stretches in which the bar neither moved nor painted. The gaps are measured within each
// run only.
void BM_GenerateAndFilter49(benchmark::State& state)
{
    Program program(49, 0);
    QProgressBar* bar = program.view->resultPanel()->info()->progressBar();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Watch watch(clock);
        const auto moved
            = QObject::connect(bar, &QProgressBar::valueChanged, [&](int) { watch.moves.push_back(clock.elapsed()); });
        bar->installEventFilter(&watch);
        program.run(&CLSWheelView::generate);
        const qint64 generated = clock.elapsed();
        // The filter gap is measured from here, so the moment between the two runs counts in
        // neither of them.
        const qint64 filterStart = clock.elapsed();
        program.run(&CLSWheelView::filter);
        const qint64 end = clock.elapsed();
        bar->removeEventFilter(&watch);
        QObject::disconnect(moved);
        // Setting this environment variable dumps every move and paint time to stderr, so the gaps
        // can be inspected.
        if (qEnvironmentVariableIsSet("SARVELLO_BENCH_TRACE")) {
            for (const qint64 t : watch.moves)
                std::fprintf(stderr, "move %lld\n", static_cast<long long>(t));
            for (const qint64 t : watch.paints)
                std::fprintf(stderr, "paint %lld\n", static_cast<long long>(t));
        }
        state.counters["generateMs"] = static_cast<double>(generated);
        state.counters["totalMs"] = static_cast<double>(end);
        state.counters["barMoves"] = static_cast<double>(watch.moves.size());
        state.counters["barPaints"] = static_cast<double>(watch.paints.size());
        // Within each run: from the command to the result shown.
        state.counters["largestMoveGapMs"] = static_cast<double>(
            std::max(Watch::largestGap(watch.moves, 0, generated), Watch::largestGap(watch.moves, filterStart, end)));
        state.counters["largestPaintGapMs"] = static_cast<double>(
            std::max(Watch::largestGap(watch.paints, 0, generated), Watch::largestGap(watch.paints, filterStart, end)));
        const auto& rows = program.view->resultPanel()->rows();
        state.counters["rows"] = static_cast<double>(rows.rowCount());
        // A list with no rows reports 0 rather than dividing by zero.
        state.counters["listBytesPerRow"]
            = rows.rowCount() ? static_cast<double>(rows.memoryBytes()) / static_cast<double>(rows.rowCount()) : 0;
    }
}

} // namespace

// Wall time is used because the runs wait in an event loop.
BENCHMARK(BM_FilterToPaintedList33)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateAndFilter49)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    // The platform has to be chosen before QApplication is built, so the widgets paint without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
