/*
 * Drives the whole main window as a user would: opening types from the type menu, the recent
 * lists, File Open, a drop, the start page and the command line. It switches views by function
 * keys and navigation buttons, checking which menus and bars get merged, and covers saving, Save
 * As and the save question before changed draws are lost. It also covers reporting unreadable
 * files and the guide window. init() makes two fresh folders for every test: m_data serves as the
 * program's data directory and m_other holds the settings file and files kept outside it. start()
 * then starts the program in m_app, and cleanup() destroys the application and clears the file
 * dialog hook so nothing carries into the next test.
 */
#include "shell/CMainFrame.h"
#include "shell/ViewTable.h"

#include "core/DataFile.h"
#include "core/LotteryKind.h"
#include "core/RecentFileList.h"
#include "core/RecentTypeList.h"
#include "history/HistoryModel.h"
#include "history/ui/CLSManageView.h"
#include "shell/CColorDialogBar.h"
#include "shell/CLSStartView.h"
#include "shell/CLSZiliaoView.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"
#include "shell/GuideWindow.h"
#include "shell/WelcomeDialog.h"

#include "support/ProgramStart.h"
#include "support/PromptRecorder.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace sarvello;

namespace {

// The question asked when switching type or closing the window would drop changed draws; Yes
// saves, No discards, Cancel keeps the type open.
const QString kQuery = QStringLiteral("历史数据已更改，是否保存？");

// A data file in `dir` holding a 33/6/16 type (or a digit game for kind 2) with `draws` draws and two sources.
QString writeType(const QString& dir, const QString& file, const char* name, uint8_t kind = 1, int draws = 12)
{
    // Kind 2 gets a 10-ball, 3-number digit game with no draws; any other kind gets a 33/6/16 type
    // with `draws` generated draws.
    TYPESTRUCT type = kind == 2 ? test::makeType(name, 2, 10, 3, 0) : test::makeType(name, kind, 33, 6, 16);
    UpdateSources sources{test::makeSource("http://example.invalid/a", "<td>[ISSUE]</td>"),
        test::makeSource("http://example.invalid/b", "<tr>[ISSUE]</tr>")};
    const QString path = QDir(dir).filePath(file);
    const std::vector<NUMSTRUCT> history = kind == 2 ? std::vector<NUMSTRUCT>{} : test::makeHistory(draws);
    // saveDataFile returns an error text, empty on success; a failed write yields an empty path,
    // which callers can check.
    if (!saveDataFile(path, type, sources, history).isEmpty())
        return {};
    return path;
}

void saveShot(QWidget& widget, const QString& name)
{
    // Screenshots are written only when SARVELLO_SCREENSHOTS names a folder; otherwise the call
    // does nothing.
    const QString folder = qEnvironmentVariable("SARVELLO_SCREENSHOTS");
    if (!folder.isEmpty())
        widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The title as the window system shows it: Qt puts "*" in place of the title's "[*]" while the draws are changed.
QString shownTitle(const QWidget* frame)
{
    // Before the frame has a native window there is no title to read, so a fixed text is returned
    // that no test expects.
    return frame->windowHandle() ? frame->windowHandle()->title() : QStringLiteral("(no window)");
}

QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    // Separators have no text and are skipped, so the lists compare only the real items.
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator())
            texts.append(a->text());
    }
    return texts;
}

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests, so the first-start questions never interrupt a test.
    void initTestCase() { test::answerFirstStart(); }

    void init()
    {
        test::failOnQtMessages();
        // Each test gets new, empty folders, so data files and settings from earlier tests cannot
        // leak in.
        test::makeFolders(m_data, &m_other);
        m_settingsPath = m_other->filePath(QStringLiteral("settings.ini"));
    }

    void cleanup()
    {
        // The application goes first, then the file dialog hook set by some tests is cleared so
        // later tests use no stale lambda.
        m_app.reset();
        setFileDialogHook({});
    }

    void viewCommandsNeedAnOpenType()
    {
        CMainFrame* frame = start();
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdStartPage));
        // With no type open, F1 to F8 must leave the start page active.
        for (int key = Qt::Key_F1; key <= Qt::Key_F8; ++key) {
            QTest::keyClick(frame, Qt::Key(key));
            QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdStartPage));
        }
        for (int command : {43000, 43001, 43002, 43003, 43005, 43006, 43007, 43008, 43010, 57603, 57604})
            QVERIFY2(!frame->action(command)->isEnabled(), qPrintable(QString::number(command)));
        QVERIFY(!frame->historyView());
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello"));
        QCOMPARE(frame->menuBarTitles(),
            QStringList({QStringLiteral("文件(&F)"), QStringLiteral("工具(&T)"), QStringLiteral("帮助(&H)")}));
    }

    void switchesViewsAndMergesTheirMenus()
    {
        writeType(m_data->path(), QStringLiteral("a.vrd"), "ssq");
        CMainFrame* frame = start();
        test::PromptRecorder recorder;
        QVERIFY(m_app->openDocumentFile(m_data->filePath(QStringLiteral("a.vrd"))));
        // Opening a data file switches to the history list, merges its two menus between Tools and
        // Help and shows the type name in the title.
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdHistory));
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - ssq"));
        QCOMPARE(frame->historyView()->historyModel()->count(), 12);
        const QStringList merged{QStringLiteral("文件(&F)"), QStringLiteral("工具(&T)"), QStringLiteral("选项(&O)"),
            QStringLiteral("视图(&V)"), QStringLiteral("帮助(&H)")};
        QCOMPARE(frame->menuBarTitles(), merged);
        QVERIFY(frame->action(CMainFrame::CmdHistory)->isChecked());

        // The active view's command again changes nothing.
        QWidget* history = frame->activeView();
        // F1 is the history command; with the history list already active it keeps the same view
        // and menus.
        QTest::keyClick(frame, Qt::Key_F1);
        QCOMPARE(frame->activeView(), history);
        QCOMPARE(frame->menuBarTitles(), merged);
        QVERIFY(frame->controlBar(0) && frame->controlBar(0)->isVisible());

        // A view that brings no menus and no bars (a placeholder page).
        const ScopedViewFactory noSmartPick(CMainFrame::CmdSimpleReduction, nullptr);
        QTest::keyClick(frame, Qt::Key_F7);
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdSimpleReduction));
        QCOMPARE(frame->menuBarTitles(),
            QStringList({QStringLiteral("文件(&F)"), QStringLiteral("工具(&T)"), QStringLiteral("帮助(&H)")}));
        QVERIFY(frame->action(CMainFrame::CmdSimpleReduction)->isChecked());
        QVERIFY(!frame->action(CMainFrame::CmdHistory)->isChecked());
        QVERIFY(!frame->controlBar(0));

        // Views are made once and kept: back to the same history list, its menus merged again.
        QTest::keyClick(frame, Qt::Key_F1);
        QCOMPARE(frame->activeView(), history);
        QCOMPARE(frame->menuBarTitles(), merged);
        QTest::keyClick(frame, Qt::Key_Escape);
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdStartPage));
        // The start page collapses the navigation bar to its 13-wide strip; the purchase list
        // opens it to 100 (see barsCollapseToAStripAndComeBack).
        QCOMPARE(frame->navigationBar()->barSize(), 13);
        QTest::keyClick(frame, Qt::Key_F8);
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdPurchaseList));
        QCOMPARE(frame->navigationBar()->barSize(), 100);
        QVERIFY(recorder.shown().isEmpty());
    }

    void goldenSectionNeedsATypeWithoutRepeats_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("lotto") << 1 << true;
        // A digit game disables the golden section command, so F4 leaves the history list active,
        // while the trend command stays enabled.
        QTest::newRow("digit game") << 2 << false;
    }

    void goldenSectionNeedsATypeWithoutRepeats()
    {
        QFETCH(int, kind);
        QFETCH(bool, enabled);
        writeType(m_data->path(), QStringLiteral("t.vrd"), "t", uint8_t(kind));
        CMainFrame* frame = start();
        QVERIFY(m_app->openDocumentFile(m_data->filePath(QStringLiteral("t.vrd"))));
        QCOMPARE(frame->action(CMainFrame::CmdGoldDiv)->isEnabled(), enabled);
        QTest::keyClick(frame, Qt::Key_F4);
        QCOMPARE(frame->activeCommand(), enabled ? int(CMainFrame::CmdGoldDiv) : int(CMainFrame::CmdHistory));
        QVERIFY(frame->action(CMainFrame::CmdTrend)->isEnabled());
    }

    void recentTypesMoveUpAndDropTheOldest()
    {
        const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
        for (const char* name : names)
            writeType(m_data->path(), QString::fromLatin1(name) + QStringLiteral(".vrd"), name);
        CMainFrame* frame = start();
        // Opens a type through its item in the type menu, found by the catalogue id in its object
        // name, then checks the title and that the item is checked.
        const auto open = [&](const char* name) {
            const int id = frame->catalogue().idOf(QString::fromLatin1(name));
            QVERIFY(id != 0);
            frame->findChild<QAction*>(QStringLiteral("action%1").arg(id))->trigger();
            QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - ") + QString::fromLatin1(name));
            QVERIFY(frame->findChild<QAction*>(QStringLiteral("action%1").arg(id))->isChecked());
        };
        open("A");
        open("B");
        open("A");
        // Reopening A moves it to the front: after A, B, A the list is A, B.
        QCOMPARE(m_app->recentTypes().entries(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(menuTexts(frame->recentTypeMenu()), QStringList({QStringLiteral("&1 A"), QStringLiteral("&2 B")}));
        for (const char* name : {"C", "D", "E", "F", "G"})
            open(name);
        // Five more types push to the front while the list keeps six entries: C gives C,A,B and so
        // on, and G gives G,F,E,D,C,A with B, the oldest, dropped.
        QCOMPARE(m_app->recentTypes().entries(),
            QStringList({QStringLiteral("G"), QStringLiteral("F"), QStringLiteral("E"), QStringLiteral("D"),
                QStringLiteral("C"), QStringLiteral("A")}));
        // Kept in the settings as they change.
        QSettings settings(m_settingsPath, QSettings::IniFormat);
        // The settings already hold the new order: A is the sixth recent type and G.vrd the first
        // recent file.
        QCOMPARE(settings.value(QStringLiteral("Recent Type List/type6")).toString(), QStringLiteral("A"));
        QCOMPARE(QDir(settings.value(QStringLiteral("Recent File List/File1")).toString()).dirName(),
            QStringLiteral("G.vrd"));
    }

    void aRecentTypeWithoutAFileIsRemoved()
    {
        writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        {
            QSettings settings(m_settingsPath, QSettings::IniFormat);
            // A recent type with no data file, stored first, ahead of a type that exists.
            settings.setValue(QStringLiteral("Recent Type List/type1"), QStringLiteral("gone"));
            settings.setValue(QStringLiteral("Recent Type List/type2"), QStringLiteral("A"));
        }
        CMainFrame* frame = start();
        QCOMPARE(menuTexts(frame->recentTypeMenu()), QStringList({QStringLiteral("&1 gone"), QStringLiteral("&2 A")}));
        test::PromptRecorder recorder;
        recorder.expect(QStringLiteral("找不到“gone”这个彩票类型！"));
        // action20001 here acts on the first entry, "gone": it warns that the type cannot be
        // found, removes the entry and stays on the start page.
        frame->findChild<QAction*>(QStringLiteral("action20001"))->trigger();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().icon, Prompt::Icon::Warning);
        QCOMPARE(m_app->recentTypes().entries(), QStringList({QStringLiteral("A")}));
        QCOMPARE(menuTexts(frame->recentTypeMenu()), QStringList({QStringLiteral("&1 A")}));
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdStartPage));
        QSettings settings(m_settingsPath, QSettings::IniFormat);
        // The entries are renumbered in the settings too, so A moves up to type1.
        QCOMPARE(settings.value(QStringLiteral("Recent Type List/type1")).toString(), QStringLiteral("A"));

        // The entry that is still there opens its type.
        frame->findChild<QAction*>(QStringLiteral("action20001"))->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - A"));
        QCOMPARE(recorder.shown().size(), 1);
    }

    void aStoredNameThatIsNoGbkTextOpensFromEveryList()
    {
        // "中" and a lead byte without its trail byte, as a name cut in the middle of a character.
        writeType(m_data->path(), QStringLiteral("cut-name.vrd"), "\xd6\xd0\xb9");
        writeType(m_data->path(), QStringLiteral("other.vrd"), "B");
        CMainFrame* frame = start();
        test::PromptRecorder recorder;
        // The type menu lists B first and the cut name last; opening the cut name must load all 12
        // draws and check its item.
        QAction* item = frame->typeMenu()->actions().last();
        item->trigger();
        QVERIFY(frame->historyView());
        QCOMPARE(frame->historyView()->historyModel()->count(), 12);
        QVERIFY(item->isChecked());

        frame->typeMenu()->actions().first()->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - B"));
        QCOMPARE(m_app->recentTypes().entries().size(), 2);
        // After B is opened the recent types are B and then the cut name, so the second entry must
        // reopen the cut-name type without adding a duplicate.
        frame->findChild<QAction*>(QStringLiteral("action20002"))->trigger();
        QVERIFY(item->isChecked());
        QCOMPARE(frame->historyView()->historyModel()->count(), 12);
        QCOMPARE(m_app->recentTypes().entries().size(), 2);
        QVERIFY(recorder.shown().isEmpty());
    }

    void twoFilesWithOneNameAreTold()
    {
        const QString first = writeType(m_data->path(), QStringLiteral("a.vrd"), "abc");
        const QString second = writeType(m_data->path(), QStringLiteral("b.vrd"), "abc");
        CMainFrame* frame = start();
        // The second file with the same name is listed as abc(1), and the new name is written into
        // that file with its 12 draws kept.
        QCOMPARE(menuTexts(frame->typeMenu()), QStringList({QStringLiteral("abc"), QStringLiteral("abc(1)")}));
        const DataFileLoad renamed = loadDataFile(second);
        QVERIFY(renamed.ok);
        QCOMPARE(typeName(renamed.contents.type), QStringLiteral("abc(1)"));
        QCOMPARE(renamed.contents.draws.size(), std::size_t(12));
        QCOMPARE(typeName(loadDataFile(first).contents.type), QStringLiteral("abc"));
    }

    void anEmptyDataDirectoryShowsThePlaceholder()
    {
        CMainFrame* frame = start();
        // An empty data directory gives one disabled placeholder item in the type menu and one
        // placeholder in the recent types menu.
        QCOMPARE(menuTexts(frame->typeMenu()), QStringList({QStringLiteral("无")}));
        QVERIFY(!frame->typeMenu()->actions().first()->isEnabled());
        QCOMPARE(menuTexts(frame->recentTypeMenu()), QStringList({QStringLiteral("无")}));
    }

    void aFileWithoutItsBlocksIsListedAndReportedWhenOpened()
    {
        const QString path = writeType(m_data->path(), QStringLiteral("a.vrd"), "cut");
        // Only the first 106 bytes stay: the type can still be listed by name, but its draws are
        // lost.
        QVERIFY(test::writeFile(path, test::readFile(path).left(106)));
        CMainFrame* frame = start();
        QCOMPARE(menuTexts(frame->typeMenu()), QStringList({QStringLiteral("cut")}));
        test::PromptRecorder recorder;
        recorder.expect(QStringLiteral("文件数据损坏！"));
        frame->typeMenu()->actions().first()->trigger();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().icon, Prompt::Icon::Error);
        // The damaged file still opens, with its name in the title, no draws and no changes to
        // save.
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - cut"));
        QCOMPARE(frame->historyView()->historyModel()->count(), 0);
        QVERIFY(!m_app->document()->isModified());
    }

    // The draws past the damage are still in the file: the first save over it keeps the old file beside it.
    void savingOverADamagedFileKeepsTheOldFile()
    {
        const QString path = writeType(m_data->path(), QStringLiteral("a.vrd"), "cut", 1, 40);
        // Cutting the last 20 bytes damages the file but leaves most of the 40 draws in it.
        QVERIFY(test::writeFile(path, test::readFile(path).chopped(20)));
        const QByteArray old = test::readFile(path);
        const QString copy = path + QStringLiteral(".damaged");
        CMainFrame* frame = start();
        test::PromptRecorder recorder;
        recorder.expect(QStringLiteral("文件数据损坏！"));
        QVERIFY(m_app->openDocumentFile(path));
        HistoryModel* history = frame->historyView()->historyModel();
        QVERIFY(history->addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true) >= 0);

        // A save cut short keeps the draws marked as changed and writes no copy either.
        recorder.expect(QStringLiteral("无法保存文件"));
        {
            // Inside this block the save fails on file size, as the failure detail checked below
            // names.
            const test::FileSizeLimit limit(10);
            frame->action(CMainFrame::CmdFileSave)->trigger();
        }
        QVERIFY(m_app->document()->isModified());
        // The failed save leaves the file as it was and the draws marked as changed.
        QCOMPARE(test::readFile(path), old);
        QVERIFY(!QFile::exists(copy));

        recorder.expect(QStringLiteral("文件已保存。"));
        frame->action(CMainFrame::CmdFileSave)->trigger();
        QCOMPARE(recorder.problems(), QStringList());
        // shown() holds the damage report, then the failed save whose detail names the copy path,
        // then the success notice whose detail names the kept copy.
        QCOMPARE(recorder.shown().at(1).detail,
            QDir::toNativeSeparators(copy) + QStringLiteral("：文件超出了系统允许的大小"));
        QCOMPARE(
            recorder.shown().at(2).detail, QStringLiteral("原来损坏的文件已保留为：") + QDir::toNativeSeparators(copy));
        QCOMPARE(test::readFile(copy), old);
        QVERIFY(!m_app->document()->isModified());
        QVERIFY(loadDataFile(path).error.isEmpty());

        // Only the first save keeps a copy: the file is whole now.
        history->addDraw(test::makeDraw(100, {1, 2, 3, 4, 5, 7}, 7), true);
        frame->action(CMainFrame::CmdFileSave)->trigger();
        QCOMPARE(recorder.shown().size(), 3);
        QCOMPARE(test::readFile(copy), old);
    }

    void theSaveQueryDecides_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<int>("drawsInFileA");
        // Cancel keeps A open with 13 unsaved draws; No switches and leaves 12 in the file; Yes
        // saves 13 first, then switches.
        QTest::newRow("cancel keeps the type") << int(Prompt::Answer::Cancel) << false << 12;
        QTest::newRow("no discards") << int(Prompt::Answer::No) << true << 12;
        QTest::newRow("yes saves") << int(Prompt::Answer::Yes) << true << 13;
    }

    void theSaveQueryDecides()
    {
        QFETCH(int, answer);
        QFETCH(bool, switched);
        QFETCH(int, drawsInFileA);
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        writeType(m_data->path(), QStringLiteral("b.vrd"), "B");
        CMainFrame* frame = start();
        QVERIFY(m_app->openDocumentFile(a));
        HistoryModel* history = frame->historyView()->historyModel();
        QVERIFY(history->addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true) >= 0);
        QVERIFY(m_app->document()->isModified());

        test::PromptRecorder recorder;
        recorder.expect(kQuery, Prompt::Answer(answer));
        // Switching to B through its type menu item raises the save question exactly once.
        frame->findChild<QAction*>(QStringLiteral("action%1").arg(frame->catalogue().idOf(QStringLiteral("B"))))
            ->trigger();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().size(), 1);
        // Kept, the changed draws keep their mark in the title.
        QCOMPARE(shownTitle(frame), switched ? QStringLiteral("Sarvello - B") : QStringLiteral("Sarvello - A*"));
        if (!switched) {
            QCOMPARE(frame->historyView()->historyModel()->count(), 13);
            QVERIFY(m_app->document()->isModified());
            QVERIFY(frame->action(CMainFrame::CmdFileSave)->isEnabled());
        } else {
            QVERIFY(!m_app->document()->isModified());
        }
        QCOMPARE(loadDataFile(a).contents.draws.size(), std::size_t(drawsInFileA));
    }

    void saveAsKeepsTheSourcesOfTheOriginalFile()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start();
        QVERIFY(m_app->openDocumentFile(a));
        frame->historyView()->historyModel()->addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true);
        const QString copy = m_other->filePath(QStringLiteral("copy"));
        QStringList filters;
        setFileDialogHook([&](const FileDialogRequest& request) {
            filters.append(request.filter);
            // Every request's filter is recorded; only a save request is given a path, any other
            // gets an empty one.
            return request.save ? copy : QString();
        });
        test::PromptRecorder recorder;
        frame->action(CMainFrame::CmdFileSaveAs)->trigger();
        QCOMPARE(filters, QStringList({QStringLiteral("彩票文件 (*.vrd)")}));
        // The dialog returns the name without its suffix; the saved file gets ".vrd" added.
        const DataFileLoad saved = loadDataFile(copy + QStringLiteral(".vrd"));
        QVERIFY(saved.ok);
        // The copy keeps both update sources of a.vrd along with all 13 draws, and becomes the
        // document's file, while a.vrd keeps its 12.
        QCOMPARE(saved.contents.type.urlCount, uint8_t(2));
        QCOMPARE(QByteArray(saved.contents.sources.at(1)->url), QByteArray("http://example.invalid/b"));
        QCOMPARE(saved.contents.draws.size(), std::size_t(13));
        QVERIFY(!m_app->document()->isModified());
        QCOMPARE(m_app->document()->pathName(), copy + QStringLiteral(".vrd"));
        QCOMPARE(loadDataFile(a).contents.draws.size(), std::size_t(12));

        // Ctrl+S now writes the new file, still with the sources of the file the type came from.
        QFile::remove(copy + QStringLiteral(".vrd"));
        frame->historyView()->historyModel()->addDraw(test::makeDraw(100, {1, 2, 3, 4, 5, 7}, 7), true);
        frame->action(CMainFrame::CmdFileSave)->trigger();
        QCOMPARE(loadDataFile(copy + QStringLiteral(".vrd")).contents.sources.size(), std::size_t(2));
        QVERIFY(recorder.shown().isEmpty());
    }

    void saveAsAsksBeforeReplacingAFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        // A name typed without its suffix names the existing b.vrd as much as the full name does.
        QTest::newRow("without suffix, no") << QStringLiteral("b") << int(Prompt::Answer::No);
        QTest::newRow("without suffix, yes") << QStringLiteral("b") << int(Prompt::Answer::Yes);
        QTest::newRow("full name, no") << QStringLiteral("b.vrd") << int(Prompt::Answer::No);
    }

    void saveAsAsksBeforeReplacingAFile()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        const QString b = writeType(m_other->path(), QStringLiteral("b.vrd"), "B");
        const QByteArray before = test::readFile(b);
        CMainFrame* frame = start();
        QVERIFY(m_app->openDocumentFile(a));
        frame->historyView()->historyModel()->addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true);
        QStringList suffixes;
        setFileDialogHook([&](const FileDialogRequest& request) {
            suffixes.append(request.defaultSuffix);
            return m_other->filePath(typed);
        });

        test::PromptRecorder recorder;
        recorder.expect(
            QDir::toNativeSeparators(b) + QStringLiteral(" 已存在。\n要替换它吗？"), Prompt::Answer(answer));
        frame->action(CMainFrame::CmdFileSaveAs)->trigger();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().size(), 1);
        QCOMPARE(recorder.shown().first().icon, Prompt::Icon::Warning);
        QCOMPARE(recorder.shown().first().title, QStringLiteral("确认另存为"));
        QCOMPARE(suffixes, QStringList({QStringLiteral("vrd")}));
        // No leaves b.vrd byte for byte as before and keeps the changed draws on a.vrd; Yes writes
        // type A with 13 draws over b.vrd and makes it the document's file.
        if (Prompt::Answer(answer) == Prompt::Answer::No) {
            QCOMPARE(test::readFile(b), before);
            QCOMPARE(m_app->document()->pathName(), a);
            QVERIFY(m_app->document()->isModified());
        } else {
            const DataFileLoad saved = loadDataFile(b);
            QCOMPARE(typeName(saved.contents.type), QStringLiteral("A"));
            QCOMPARE(saved.contents.draws.size(), std::size_t(13));
            QCOMPARE(m_app->document()->pathName(), b);
            QVERIFY(!m_app->document()->isModified());
        }
    }

    void menusShowAmpersandsOfNamesAndPaths()
    {
        const QString path = writeType(m_data->path(), QStringLiteral("r&d.vrd"), "A&B");
        writeType(m_data->path(), QStringLiteral("c.vrd"), "C");
        CMainFrame* frame = start();
        // A literal "&" in a name or path is doubled in menu texts so it shows as an ampersand
        // instead of marking a shortcut key; the title shows the name as stored.
        QCOMPARE(menuTexts(frame->typeMenu()), QStringList({QStringLiteral("A&&B"), QStringLiteral("C")}));
        frame->typeMenu()->actions().first()->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - A&B"));
        QCOMPARE(menuTexts(frame->recentTypeMenu()), QStringList({QStringLiteral("&1 A&&B")}));
        QCOMPARE(menuTexts(frame->recentFileMenu()),
            QStringList({QStringLiteral("&1 ")
                + QDir::toNativeSeparators(path).replace(QStringLiteral("&"), QStringLiteral("&&"))}));
        // The recent file still opens the file whose name has the ampersand.
        frame->typeMenu()->actions().last()->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - C"));
        // After C is opened the recent files are c.vrd and then r&d.vrd, so the second entry,
        // CmdFirstRecentFile + 1, must reopen A&B.
        frame->findChild<QAction*>(QStringLiteral("action%1").arg(CMainFrame::CmdFirstRecentFile + 1))->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - A&B"));
    }

    void everyWayOfChoosingATypeOpensIt()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        const QString b = writeType(m_data->path(), QStringLiteral("b.vrd"), "B");
        const QString c = writeType(m_other->path(), QStringLiteral("c.vrd"), "C");
        CMainFrame* frame = start();
        test::PromptRecorder recorder;

        // File Open, with the data directory and the filter of data files.
        FileDialogRequest asked;
        setFileDialogHook([&](const FileDialogRequest& request) {
            asked = request;
            return b;
        });
        frame->action(CMainFrame::CmdFileOpen)->trigger();
        QCOMPARE(asked.filter, QStringLiteral("彩票文件 (*.vrd)"));
        // File Open starts in the data directory with the filter for data files.
        QCOMPARE(asked.directory, m_data->path());
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - B"));
        // The type menu marks the open type however it was opened.
        const int idB = frame->catalogue().idOf(QStringLiteral("B"));
        QVERIFY(frame->findChild<QAction*>(QStringLiteral("action%1").arg(idB))->isChecked());

        // A dropped file, from outside the data directory.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(c)});
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(frame->acceptDrops());
        // A drop is only delivered after the drag enter is accepted, so both events are sent,
        // enter first.
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        QVERIFY(enter.isAccepted());
        QApplication::sendEvent(frame, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - C"));
        QVERIFY(!frame->findChild<QAction*>(QStringLiteral("action%1").arg(idB))->isChecked());

        // A link of the start page.
        QTest::keyClick(frame, Qt::Key_Escape);
        QCOMPARE(frame->startView()->recentTypes(), QStringList({QStringLiteral("C"), QStringLiteral("B")}));
        // Index 1 of the start page's recent types (C, B) is B.
        emit frame->startView()->recentTypeChosen(1);
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - B"));

        // A recent file that has gone says so and leaves the list.
        QVERIFY(m_app->openDocumentFile(a));
        QCOMPARE(menuTexts(frame->recentFileMenu()).size(), 3);
        QVERIFY(QFile::remove(c));
        recorder.expect(QStringLiteral("文件无法打开！"));
        // The third recent file is c.vrd, deleted just above.
        QCOMPARE(QFileInfo(m_app->recentFiles().entries().at(2)).fileName(), QStringLiteral("c.vrd"));
        // Triggering action57618 reports that the file cannot be opened, drops the entry and
        // returns to the start page with the plain title.
        frame->findChild<QAction*>(QStringLiteral("action57618"))->trigger();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(m_app->recentFiles().entries().size(), 2);
        QCOMPARE(menuTexts(frame->recentFileMenu()).size(), 2);
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdStartPage));
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello"));
        QCOMPARE(recorder.shown().size(), 1);
    }

    void closingTheWindowAsksAboutChangedDraws()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start();
        QVERIFY(m_app->openDocumentFile(a));
        frame->historyView()->historyModel()->addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true);
        test::PromptRecorder recorder;
        recorder.expect(kQuery, Prompt::Answer::Cancel);
        // Cancel refuses the close and the window stays; No lets it close without writing, so
        // a.vrd keeps 12 draws.
        QVERIFY(!frame->close());
        QVERIFY(frame->isVisible());
        recorder.expect(kQuery, Prompt::Answer::No);
        QVERIFY(frame->close());
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(loadDataFile(a).contents.draws.size(), std::size_t(12));
    }

    void navigationButtonsAndFullScreen()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start();
        auto button = [&](int command) {
            return frame->navigationBar()->findChild<QPushButton*>(QStringLiteral("button%1").arg(command));
        };
        // The free resources button is disabled until a type is open.
        QVERIFY(!button(CMainFrame::CmdFreeResources)->isEnabled());
        QVERIFY(m_app->openDocumentFile(a));
        QVERIFY(button(CMainFrame::CmdHistory)->isChecked());

        // The resources and online betting buttons share one CLSZiliaoView, which switches its
        // command; the history button and action lose their checks.
        button(CMainFrame::CmdFreeResources)->click();
        auto* info = qobject_cast<CLSZiliaoView*>(frame->activeView());
        QVERIFY(info);
        QCOMPARE(info->currentCommand(), int(CMainFrame::CmdFreeResources));
        QVERIFY(button(CMainFrame::CmdFreeResources)->isChecked());
        QVERIFY(!button(CMainFrame::CmdHistory)->isChecked());
        QVERIFY(!frame->action(CMainFrame::CmdHistory)->isChecked());
        button(CMainFrame::CmdOnlineBetting)->click();
        QCOMPARE(frame->activeView(), info);
        QCOMPARE(info->currentCommand(), int(CMainFrame::CmdOnlineBetting));
        button(CMainFrame::CmdTrend)->click();
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdTrend));
        QVERIFY(frame->action(CMainFrame::CmdTrend)->isChecked());
        button(CMainFrame::CmdStartPage)->click();
        QCOMPARE(frame->activeView(), frame->startView());

        QTest::keyClick(frame, Qt::Key_F1);
        // Full screen hides the toolbar and collapses the navigation bar; leaving it restores
        // both.
        frame->action(CMainFrame::CmdFullScreen)->trigger();
        QVERIFY(frame->isFullScreenMode());
        QVERIFY(frame->toolBar()->isHidden());
        QCOMPARE(frame->navigationBar()->barSize(), 13);
        QVERIFY(frame->action(CMainFrame::CmdFullScreen)->isChecked());
        frame->action(CMainFrame::CmdFullScreen)->trigger();
        QVERIFY(!frame->isFullScreenMode());
        QVERIFY(!frame->toolBar()->isHidden());
        QCOMPARE(frame->navigationBar()->barSize(), 100);
    }

    void theHelpMenuOpensTheGuideWithItsSectionsAndPictures()
    {
        CMainFrame* frame = start();
        test::PromptRecorder recorder;
        QMenu* help = frame->findChild<QMenu*>(QStringLiteral("menuHelp"));
        QVERIFY(help);
        QCOMPARE(
            menuTexts(help), QStringList({QStringLiteral("用户指南(&G)"), QStringLiteral("关于 Sarvello(&A)...")}));
        frame->action(CMainFrame::CmdGuide)->trigger();
        auto* guide = frame->findChild<GuideWindow*>(QStringLiteral("guideWindow"));
        QVERIFY(guide);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QVERIFY(guide->isWindow());
        QCOMPARE(guide->windowTitle(), QStringLiteral("Sarvello 用户指南"));

        // One section per file of resources/guide, in the order of their numbers, titled by their first heading.
        QStringList expected;
        // The expected sections are read from the guide sources themselves, sorted by file name,
        // so the check follows the files as they are.
        const QDir sources(QStringLiteral(SARVELLO_SOURCE_DIR "/resources/guide"));
        for (const QString& name : sources.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
            const QString text = QString::fromUtf8(test::readFile(sources.filePath(name)));
            expected.append(GuideWindow::sectionTitle(text));
        }
        QVERIFY(expected.size() >= 6);
        QVERIFY(!expected.contains(QString()));
        QCOMPARE(guide->sectionTitles(), expected);
        for (const char* title :
            {"启动与主窗口", "打开彩票类型", "历史数据（F1）", "输入开奖号码", "自动更新", "命令行工具"})
            QVERIFY2(expected.contains(QString::fromUtf8(title)), title);

        // Every picture the sections show is there, from the screenshots of docs/.
        const QStringList images = guide->imageNames();
        QVERIFY(images.size() >= 4);
        for (const QString& name : images) {
            QVERIFY2(name.startsWith(QStringLiteral("docs/")), qPrintable(name));
            // Each picture is loaded through the browser's own resource lookup and must decode
            // into an image.
            const QImage image = QImage::fromData(
                guide->browser()->loadResource(QTextDocument::ImageResource, QUrl(name)).toByteArray());
            QVERIFY2(!image.isNull(), qPrintable(name));
        }

        // Showing a later section scrolls the browser away from the top.
        guide->showSection(2);
        QVERIFY(guide->browser()->verticalScrollBar()->value() > 0);
        guide->resize(1100, 760);
        guide->showSection(0);
        saveShot(*guide, QStringLiteral("guide"));

        // A second request brings the same window forward.
        frame->action(CMainFrame::CmdGuide)->trigger();
        // A second trigger reuses the one guide window instead of making another.
        QCOMPARE(frame->findChildren<GuideWindow*>().size(), 1);
        QVERIFY(recorder.shown().isEmpty());
    }

    void aTypePutIntoTheDataDirectoryLaterJoinsTheTypeMenu()
    {
        writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start();
        test::PromptRecorder recorder;
        QCOMPARE(menuTexts(frame->typeMenu()), QStringList({QStringLiteral("A")}));
        // Added after start-up, opened by File Open, the command line's way and a drop alike.
        const QString b = writeType(m_data->path(), QStringLiteral("b.vrd"), "B");
        const QString c = writeType(m_other->path(), QStringLiteral("c.vrd"), "C");
        // openDocumentFile is the command line's way; opening b.vrd adds B to the type menu and
        // checks it.
        QVERIFY(m_app->openDocumentFile(b));
        QCOMPARE(menuTexts(frame->typeMenu()), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        const int idB = frame->catalogue().idOf(QStringLiteral("B"));
        QVERIFY(frame->findChild<QAction*>(QStringLiteral("action%1").arg(idB))->isChecked());
        // A file outside the data directory is no type of the menu.
        QVERIFY(m_app->openDocumentFile(c));
        QCOMPARE(menuTexts(frame->typeMenu()), QStringList({QStringLiteral("A"), QStringLiteral("B")}));

        // The recent entry of B finds it again and stays.
        QCOMPARE(m_app->recentTypes().entries(), QStringList({QStringLiteral("C"), QStringLiteral("B")}));
        // The recent types are C, B, so the second entry finds B again and moves it to the front.
        frame->findChild<QAction*>(QStringLiteral("action20002"))->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - B"));
        QCOMPARE(m_app->recentTypes().entries(), QStringList({QStringLiteral("B"), QStringLiteral("C")}));
        QVERIFY(recorder.shown().isEmpty());
        // With no types left out, the status label does not exist.
        QVERIFY(!frame->findChild<QLabel*>(QStringLiteral("typesLeftOut")));
    }

    void aMenuOfHundredsOfTypesScrollsAndTheStatusBarCountsTheTypesLeftOut()
    {
        // Two more types than the menu has ids for.
        for (int i = 0; i < TypeCatalogue::kMaxTypes + 2; ++i) {
            const QByteArray name = "T" + QByteArray::number(1000 + i);
            QVERIFY(!writeType(m_data->path(), QStringLiteral("t%1.vrd").arg(i), name.constData(), 1, 0).isEmpty());
        }
        CMainFrame* frame = start();
        QCOMPARE(frame->typeMenu()->actions().size(), TypeCatalogue::kMaxTypes);
        const QLabel* leftOut = frame->findChild<QLabel*>(QStringLiteral("typesLeftOut"));
        QVERIFY(leftOut);
        QVERIFY(leftOut->isVisible());
        QCOMPARE(leftOut->text(),
            QStringLiteral("数据文件夹中另有 2 个彩票类型没有列入“选择现有的彩票类型”：这个菜单最多列出 400 个类型。"));

        // One column that fits on the screen, scrolled, instead of columns across the screen.
        QMenu* menu = frame->typeMenu();
        menu->popup(frame->geometry().topLeft());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QRect screen = menu->screen()->availableGeometry();
        const QRect item = menu->actionGeometry(menu->actions().first());
        QVERIFY2(menu->height() <= screen.height(), qPrintable(QString::number(menu->height())));
        // A menu less than two items wide shows one column; its height fits the screen because the
        // style lets menus scroll.
        QVERIFY2(menu->width() < 2 * item.width(), qPrintable(QString::number(menu->width())));
        QVERIFY(menu->style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, menu));
        menu->hide();

        // A type left out can still be opened; the count stays.
        test::PromptRecorder recorder;
        // Files are listed in the order of their names: t98.vrd and t99.vrd come last.
        QCOMPARE(frame->catalogue().idOf(QStringLiteral("T1099")), 0);
        QVERIFY(m_app->openDocumentFile(m_data->filePath(QStringLiteral("t99.vrd"))));
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - T1099"));
        // Opening a left-out type by its file works and leaves the count of left-out types at 2.
        QVERIFY(leftOut->text().startsWith(QStringLiteral("数据文件夹中另有 2 个")));
        QVERIFY(recorder.shown().isEmpty());
    }

    void theTitleMarksChangedDrawsUntilTheyAreSaved()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start();
        QVERIFY(m_app->openDocumentFile(a));
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - A"));
        QVERIFY(frame->historyView()->historyModel()->addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true) >= 0);
        // Adding a draw marks the document as modified, which puts "*" in the title until Save
        // clears it.
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - A*"));
        frame->action(CMainFrame::CmdFileSave)->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - A"));
    }

    void closingTheTypeResetsTheFrame()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start();
        QVERIFY(m_app->openDocumentFile(a));
        QTest::keyClick(frame, Qt::Key_F2);
        // QPointer becomes null when the trend view is deleted, which closeType must do.
        QPointer<QWidget> trend = frame->activeView();
        QTest::keyClick(frame, Qt::Key_F1);
        // A change of the draws marks the other views for a refresh, which they take when shown.
        frame->historyView()->historyModel()->addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true);
        // A change of the draws sets the trend view's refresh code to 1; showing it with F2 takes
        // the refresh and sets the code back to 0.
        QCOMPARE(frame->refreshCode(CMainFrame::CmdTrend), 1);
        QTest::keyClick(frame, Qt::Key_F2);
        QCOMPARE(frame->refreshCode(CMainFrame::CmdTrend), 0);

        NextDrawSelection chosen;
        chosen.main[0] = 5;
        chosen.mainCount = 1;
        NextDrawSelectionModel& selection = m_app->document()->nextDrawSelection();
        selection.setSelection(chosen);
        // With nothing left to save, closeType has no changed draws to ask about.
        m_app->document()->setModified(false);
        frame->closeType();
        QVERIFY(!trend);
        QVERIFY(!frame->historyView());
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdStartPage));
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello"));
        // Closing the type resets the next-draw selection: mainCount goes to 0 and main[0] back to
        // -1.
        QCOMPARE(selection.selection().mainCount, 0);
        QCOMPARE(selection.selection().main[0], int8_t(-1));
        QVERIFY(!frame->action(CMainFrame::CmdFileSave)->isEnabled());
        QVERIFY(!frame->action(CMainFrame::CmdFileSaveAs)->isEnabled());
        QCOMPARE(frame->menuBarTitles().size(), 3);
    }

    void barsCollapseToAStripAndComeBack()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start();
        QVERIFY(m_app->openDocumentFile(a));
        CColorDialogBar* nav = frame->navigationBar();
        QCOMPARE(nav->barSize(), 100);
        QVERIFY(frame->action(CMainFrame::CmdNavigationBar)->isChecked());
        frame->action(CMainFrame::CmdNavigationBar)->trigger();
        // The navigation bar toggles between 100 and the 13-wide strip, and its action's check
        // follows; the corner button expands it again.
        QCOMPARE(nav->barSize(), 13);
        QVERIFY(!frame->action(CMainFrame::CmdNavigationBar)->isChecked());
        nav->cornerButton()->click();
        QCOMPARE(nav->barSize(), 100);
        QCOMPARE(nav->textColor(CColorDialogBar::kAllStatics), QColor(255, 0, 0));

        // The history list's bar, through the item of its own menu.
        CColorDialogBar* bar = frame->controlBar(0);
        // The history list's bar toggles between 40 and 13 through its own menu item, whose check
        // follows the state.
        QCOMPARE(bar->barSize(), 40);
        QAction* item = frame->historyView()->action(CLSManageView::CmdToggleBar);
        item->trigger();
        QCOMPARE(bar->barSize(), 13);
        QVERIFY(!item->isChecked());
        item->trigger();
        QCOMPARE(bar->barSize(), 40);
        QVERIFY(item->isChecked());
    }

    void reportsFilesThatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // An empty byte array means no file at all, and "dir" means a folder named bad.vrd; any
        // other bytes are written as the file's contents.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("文件无法打开！") << QStringLiteral("文件错误");
        QTest::newRow("folder") << QByteArray("dir") << QStringLiteral("文件无法打开！") << QStringLiteral("文件错误");
        QTest::newRow("short") << QByteArray("KESTRA") << QStringLiteral("文件损坏！") << QString();
        QTest::newRow("foreign") << QByteArray(40, 'x') << QStringLiteral("文件无法识别！") << QString();
    }

    void reportsFilesThatCannotBeRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const QString path = m_other->filePath(QStringLiteral("bad.vrd"));
        if (bytes == "dir")
            QVERIFY(QDir(m_other->path()).mkdir(QStringLiteral("bad.vrd")));
        else if (!bytes.isEmpty())
            QVERIFY(test::writeFile(path, bytes));
        CMainFrame* frame = start();
        test::PromptRecorder recorder;
        recorder.expect(message);
        // Each failure shows an error prompt and leaves the start page, a disabled Save and an
        // empty recent file list.
        QVERIFY(!m_app->openDocumentFile(path));
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().icon, Prompt::Icon::Error);
        QCOMPARE(recorder.shown().first().title, title);
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdStartPage));
        QVERIFY(!frame->action(CMainFrame::CmdFileSave)->isEnabled());
        QVERIFY(m_app->recentFiles().entries().isEmpty());
    }

    void startUpOpensTheFileOfTheCommandLine()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        auto settings = std::make_unique<QSettings>(m_settingsPath, QSettings::IniFormat);
        // Builds the application directly, not through start(), so initInstance can be given a
        // command line naming a.vrd.
        m_app = std::make_unique<CVornelApp>(std::move(settings));
        QVERIFY(m_app->initInstance({QStringLiteral("sarvello"), a}));
        QCOMPARE(shownTitle(m_app->frame()), QStringLiteral("Sarvello - A"));
        QVERIFY(m_app->frame()->isVisible());
        QCOMPARE(m_app->frame()->historyView()->historyModel()->count(), 12);
    }

    void cancellingTheWelcomeEndsStartUp()
    {
        // A rejected welcome dialog makes initInstance fail and leaves the frame hidden.
        setWelcomeRunner([](QDialog&) { return int(QDialog::Rejected); });
        auto settings = std::make_unique<QSettings>(m_settingsPath, QSettings::IniFormat);
        m_app = std::make_unique<CVornelApp>(std::move(settings));
        const bool started = m_app->initInstance({QStringLiteral("sarvello")});
        // The runner is global, so it is set back to accepting before any check can end the test,
        // keeping later tests from inheriting the rejection.
        setWelcomeRunner([](QDialog&) { return int(QDialog::Accepted); });
        QVERIFY(!started);
        QVERIFY(!m_app->frame()->isVisible());
    }

private:
    // startProgram stores the new application in m_app, using the settings file given, and returns
    // its frame.
    CMainFrame* start() { return test::startProgram(m_app, m_settingsPath); }

    // The folder the program takes as its data directory, as File Open shows.
    std::unique_ptr<QTemporaryDir> m_data;
    // Holds the settings file and data files kept outside the data directory.
    std::unique_ptr<QTemporaryDir> m_other;
    QString m_settingsPath;
    // Owns the running application; reset in cleanup() so every test starts without it.
    std::unique_ptr<CVornelApp> m_app;
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
