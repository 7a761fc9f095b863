/*
 * Starts the whole program on its own temporary data folder for widget benchmarks. The constructor
 * saves the given draws as a type file, answers the first-start dialogs automatically, and opens
 * the file. Any failure aborts. The accessors reach the document and frame through the application
 * it owns. LongHistoryProgram adds a 65,535-draw history and a fixed next-draw selection.
 * runWidgetBenchmarks() is the shared main: it sets the offscreen platform, builds the
 * application, runs `prepare` and then the benchmarks.
 */
#include "support/BenchProgram.h"

#include "support/BenchData.h"

#include "core/DataFile.h"
#include "core/DrawHistory.h"
#include "history/ui/TypeDialogRunner.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/WelcomeDialog.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace sarvello::bench {

BenchProgram::BenchProgram(const TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws, const QString& fileName)
{
    // The data folder has to be in the environment before the application is created, so that its
    // first start uses the temporary folder.
    qputenv("SARVELLO_DATA_DIR", m_dir.path().toLocal8Bit());
    setWelcomeRunner([](QDialog&) { return int(QDialog::Accepted); });
    // The type list a first start opens by itself is closed at once.
    setTypeDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    const QString path = m_dir.filePath(fileName);
    TYPESTRUCT saved = type;
    if (!saveDataFile(path, saved, {}, draws).isEmpty())
        std::abort();
    // A settings file in the same folder keeps the program's settings out of the user's own.
    m_app = std::make_unique<CVornelApp>(
        std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
    if (!m_app->initInstance({QStringLiteral("sarvello")}) || !m_app->openDocumentFile(path))
        std::abort();
}

BenchProgram::~BenchProgram() = default;

CVornelDoc& BenchProgram::document()
{
    return *m_app->document();
}

CMainFrame& BenchProgram::frame()
{
    return *m_app->frame();
}

ViewContext BenchProgram::context()
{
    return ViewContext{*m_app->document(), *m_app->frame()};
}

void BenchProgram::selectSixAndSpecial()
{
    NextDrawSelection s;
    for (int v : {3, 8, 15, 21, 27, 33})
        s.main[s.mainCount++] = static_cast<int8_t>(v);
    s.special[0] = 9;
    s.specialCount = 1;
    document().nextDrawSelection().setSelection(s);
}

LongHistoryProgram::LongHistoryProgram() : BenchProgram(ssqType("ssq"), longHistory(kDraws), QStringLiteral("big.vrd"))
{
    // The selection is made once, when the program is built, so the benchmarks find it already
    // set.
    selectSixAndSpecial();
}

const std::vector<NUMSTRUCT>& LongHistoryProgram::draws()
{
    return document().draws().draws();
}

int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the run with exit code 1 before `prepare` does any work.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace sarvello::bench
