#pragma once

#include "core/Records.h"
#include "shell/WorkView.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace sarvello {
class CMainFrame;
class CVornelApp;
class CVornelDoc;
} // namespace sarvello

namespace sarvello::bench {

// The program started on a data folder of its own, with `draws` of `type` saved there as `fileName` and opened.
// The first start's welcome is accepted and the type list it opens by itself is closed at once. Aborts when the
// file cannot be saved or opened: no figure would mean anything.
class BenchProgram {
public:
    BenchProgram(const TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws, const QString& fileName);
    ~BenchProgram();

    CVornelApp& app() { return *m_app; }
    CVornelDoc& document();
    CMainFrame& frame();
    ViewContext context();
    // A path in the program's data folder.
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Sets six main numbers (3, 8, 15, 21, 27, 33) and the special 9 as the next draw's selection.
    void selectSixAndSpecial();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CVornelApp> m_app;
};

// The program with a 33/6/16 type "ssq" of 65,535 draws (longHistory()) open, and a selection of six numbers and a
// special.
class LongHistoryProgram : public BenchProgram {
public:
    static constexpr int kDraws = 65535;

    LongHistoryProgram();
    const std::vector<NUMSTRUCT>& draws();
};

// Each round a `View` of the program is made, laid out for 1200 x 800, scrolled to the newest draws and painted once.
template <typename View> void openToFirstPage(benchmark::State& state, BenchProgram& program)
{
    for (auto _ : state) {
        auto view = std::make_unique<View>(program.context());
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

// The main of a benchmark of widgets: an application on the offscreen platform, `prepare` run before the first
// benchmark (to build what the benchmarks share outside their timing), then the benchmarks named on the command line.
int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare);

} // namespace sarvello::bench
