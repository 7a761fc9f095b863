/*
 * Brings the GUI program up inside a test process. answerFirstStart replaces the welcome and type
 * dialogs with fixed answers and stops colour-bar animation. makeFolders creates fresh temporary
 * folders and points SARVELLO_DATA_DIR at the data one. startProgram and startWithType then build
 * a CVornelApp on an INI settings file and wait for its frame. makeFolders has to run before a
 * start, because the environment variable is set there.
 */
#include "ProgramStart.h"

#include "TestFiles.h"

#include "core/DataFile.h"
#include "history/ui/TypeDialogRunner.h"
#include "shell/CColorDialogBar.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/WelcomeDialog.h"

#include <QDialog>
#include <QSettings>
#include <QTest>

namespace sarvello::test {

void answerFirstStart()
{
    CColorDialogBar::setAnimated(false);
    // The runners return at once without showing anything: the welcome counts as accepted and the
    // type list as rejected.
    setWelcomeRunner([](QDialog&) { return int(QDialog::Accepted); });
    setTypeDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
}

void makeFolders(std::unique_ptr<QTemporaryDir>& data, std::unique_ptr<QTemporaryDir>* other)
{
    // Replacing the pointers destroys the previous QTemporaryDir objects, which removes their
    // folders.
    data = std::make_unique<QTemporaryDir>();
    if (other)
        *other = std::make_unique<QTemporaryDir>();
    qputenv("SARVELLO_DATA_DIR", data->path().toLocal8Bit());
}

CMainFrame* startProgram(std::unique_ptr<CVornelApp>& app, const QString& settingsPath)
{
    app = std::make_unique<CVornelApp>(std::make_unique<QSettings>(settingsPath, QSettings::IniFormat));
    // On failure the half-started app is left in `app` for the caller to reset.
    if (!app->initInstance({QStringLiteral("sarvello")}))
        return nullptr;
    CMainFrame* frame = app->frame();
    frame->activateWindow();
    // Only a warning here; under failOnQtMessages that warning fails the test.
    if (!QTest::qWaitForWindowActive(frame))
        qWarning("the frame did not become active");
    return frame;
}

CMainFrame* startWithType(
    std::unique_ptr<CVornelApp>& app, const QTemporaryDir& data, const QTemporaryDir& other, uint8_t kind, int draws)
{
    TYPESTRUCT type = makeType("t", kind, 33, 6, kind == 0 ? 1 : 16);
    std::vector<NUMSTRUCT> history = makeHistory(draws);
    if (kind == 0) {
        // Kind 0 gets a special number from the main pool: 33, unless the sixth number is 33, in
        // which case 32. For i = 7 the sixth number is 1 + (7 + 25) % 33 = 33, so the special is
        // 32.
        for (NUMSTRUCT& d : history)
            d.specialNumber = d.numbers[5] < 33 ? uint8_t(33) : uint8_t(32);
    }
    const QString path = data.filePath(QStringLiteral("t.vrd"));
    // A non-empty result from saveDataFile is taken as a failed save.
    if (!saveDataFile(path, type, {}, history).isEmpty())
        return nullptr;
    // The settings go into `other` so that the data folder holds only t.vrd.
    auto settings = std::make_unique<QSettings>(other.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    app = std::make_unique<CVornelApp>(std::move(settings));
    if (!app->initInstance({QStringLiteral("sarvello")}))
        return nullptr;
    CMainFrame* frame = app->frame();
    // A fixed size keeps layout-dependent checks the same on every run.
    frame->resize(1200, 800);
    frame->activateWindow();
    // The file is opened only once the frame is active; a failure at either step gives nullptr.
    if (!QTest::qWaitForWindowActive(frame) || !app->openDocumentFile(path))
        return nullptr;
    return frame;
}

} // namespace sarvello::test
