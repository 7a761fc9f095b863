// The frame drives its working views only through WorkView and the view table: a fake view stands in for the views
// to come and records what the frame asks of it.
#include "shell/CMainFrame.h"

#include "core/DataFile.h"
#include "history/HistoryModel.h"
#include "history/ui/CLSManageView.h"
#include "shell/CColorDialogBar.h"
#include "shell/CLSPlaceholderView.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"
#include "shell/ViewTable.h"

#include "support/ProgramStart.h"
#include "support/PromptRecorder.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace sarvello;

namespace {

// A working view that records every call of the frame.
class FakeView : public QWidget, public WorkView {
public:
    FakeView(const ViewContext& context, QWidget* parent) : QWidget(parent), doc(&context.doc)
    {
        m_menu = new QMenu(QStringLiteral("假菜单(&K)"), this);
        selectAll = m_menu->addAction(QStringLiteral("全选"));
        selectAll->setProperty("commandId", int(CMainFrame::CmdSelectAll));
        barItem = m_menu->addAction(QStringLiteral("控制窗口(&1)"));
        barItem->setProperty("commandId", int(CMainFrame::CmdControlBar1));
        barItem->setCheckable(true);
        bar = new QLabel(QStringLiteral("假控制条"));
        bar->setFixedHeight(30);
        connect(this, &QObject::destroyed, bar, &QObject::deleteLater);
        connect(selectAll, &QAction::triggered, this, [this] { ++selectAllCount; });
    }

    QWidget* widget() override { return this; }
    QList<QMenu*> menus() const override { return {m_menu}; }
    QList<QWidget*> controlBars() const override { return {bar}; }
    void refreshView(int code) override { refreshes.append(code); }
    void scrollToNewest() override { ++scrolled; }
    void showCommand(int command) override { commands.append(command); }
    bool queryClose() override
    {
        ++queried;
        return allowClose;
    }

    CVornelDoc* doc;
    QAction* selectAll;
    QAction* barItem;
    QLabel* bar;
    QList<int> refreshes;
    QList<int> commands;
    int scrolled = 0;
    int queried = 0;
    int selectAllCount = 0;
    bool allowClose = true;

private:
    QMenu* m_menu;
};

} // namespace

class ViewContractTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::answerFirstStart(); }

    void init()
    {
        test::failOnQtMessages();
        test::makeFolders(m_data);
        m_trend = std::make_unique<ScopedViewFactory>(CMainFrame::CmdTrend, factory(&m_trendView));
        m_statistics = std::make_unique<ScopedViewFactory>(CMainFrame::CmdStatistics, factory(&m_statisticsView));
        const QString path = m_data->filePath(QStringLiteral("a.vrd"));
        TYPESTRUCT type = test::makeType("ssq", 1, 33, 6, 16);
        QVERIFY(saveDataFile(path, type, {}, test::makeHistory(12)).isEmpty());
        auto settings
            = std::make_unique<QSettings>(m_data->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        m_app = std::make_unique<CVornelApp>(std::move(settings));
        QVERIFY(m_app->initInstance({QStringLiteral("sarvello")}));
        m_frame = m_app->frame();
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame));
        QVERIFY(m_app->openDocumentFile(path));
    }

    void cleanup()
    {
        m_app.reset();
        m_trend.reset();
        m_statistics.reset();
        QVERIFY(!m_trendView);
    }

    void theTableListsEveryCommandOnce()
    {
        QSet<int> seen;
        QSet<QKeySequence> keys;
        for (const ViewEntry& entry : viewTable()) {
            QVERIFY2(!seen.contains(entry.command), qPrintable(QString::number(entry.command)));
            seen.insert(entry.command);
            QVERIFY(findViewEntry(entry.command) == &entry);
            if (!entry.key.isEmpty()) {
                QVERIFY(!keys.contains(entry.key));
                keys.insert(entry.key);
            }
            // A row that shows no view of its own names one that exists.
            if (entry.servedBy != 0)
                QVERIFY(findViewEntry(entry.servedBy) && findViewEntry(entry.servedBy)->servedBy == 0);
            else
                QVERIFY2(!entry.name.isEmpty(), qPrintable(QString::number(entry.command)));
            if (!entry.menuText.isEmpty())
                QCOMPARE(m_frame->action(entry.command)->text(), entry.menuText);
        }
        QVERIFY(!findViewEntry(CMainFrame::CmdFileOpen));
    }

    void aViewIsMadeOnceAndBringsItsMenusAndBars()
    {
        QTest::keyClick(m_frame, Qt::Key_F2);
        QVERIFY(m_trendView);
        QCOMPARE(m_frame->activeView(), m_trendView.data());
        QCOMPARE(m_frame->workView(CMainFrame::CmdTrend), m_trendView.data());
        QCOMPARE(m_trendView->doc, m_app->document());
        QCOMPARE(m_trendView->scrolled, 1);
        QCOMPARE(m_trendView->commands, QList<int>{CMainFrame::CmdTrend});
        const QStringList merged{QStringLiteral("文件(&F)"), QStringLiteral("工具(&T)"), QStringLiteral("假菜单(&K)"),
            QStringLiteral("帮助(&H)")};
        QCOMPARE(m_frame->menuBarTitles(), merged);
        QVERIFY(m_frame->controlBar(0) && m_frame->controlBar(0)->isVisible());
        QVERIFY(m_frame->controlBar(0)->isAncestorOf(m_trendView->bar));
        QVERIFY(!m_frame->controlBar(1));

        // The view's bar item collapses and expands the frame's bar and shows its state.
        QVERIFY(m_frame->controlBar(0)->isExpanded());
        m_trendView->barItem->trigger();
        QVERIFY(!m_frame->controlBar(0)->isExpanded());
        QVERIFY(!m_trendView->barItem->isChecked());
        m_trendView->barItem->trigger();
        QVERIFY(m_frame->controlBar(0)->isExpanded());
        QVERIFY(m_trendView->barItem->isChecked());

        // A routed key reaches the active view's action of that command.
        QVERIFY(m_frame->action(CMainFrame::CmdSelectAll)->isEnabled());
        m_frame->action(CMainFrame::CmdSelectAll)->trigger();
        QCOMPARE(m_trendView->selectAllCount, 1);

        // Away and back: the same view, its menus again, no second scroll; the other view's menus in between.
        QPointer<QWidget> first = m_trendView.data();
        QTest::keyClick(m_frame, Qt::Key_F1);
        QCOMPARE(m_frame->menuBarTitles(),
            QStringList({QStringLiteral("文件(&F)"), QStringLiteral("工具(&T)"), QStringLiteral("选项(&O)"),
                QStringLiteral("视图(&V)"), QStringLiteral("帮助(&H)")}));
        QVERIFY(!m_trendView->bar->isVisible());
        m_frame->action(CMainFrame::CmdSelectAll)->trigger();
        QCOMPARE(m_trendView->selectAllCount, 1);
        QTest::keyClick(m_frame, Qt::Key_F2);
        QCOMPARE(m_frame->activeView(), first.data());
        QCOMPARE(m_trendView->scrolled, 1);
        QCOMPARE(m_frame->menuBarTitles(), merged);
        QCOMPARE(m_trendView->commands, (QList<int>{CMainFrame::CmdTrend, CMainFrame::CmdTrend}));
        QVERIFY(m_trendView->bar->isVisible());

        // A row without a factory shows the page that names it.
        const ScopedViewFactory noCurve(CMainFrame::CmdFourier, nullptr);
        QTest::keyClick(m_frame, Qt::Key_F5);
        auto* placeholder = qobject_cast<CLSPlaceholderView*>(m_frame->activeView());
        QVERIFY(placeholder);
        QCOMPARE(placeholder->viewName(), QStringLiteral("曲线轨迹"));
        QCOMPARE(m_frame->menuBarTitles().size(), 3);

        // Closing the type deletes the view and its bar.
        QPointer<QLabel> bar = m_trendView->bar;
        m_frame->closeType();
        QVERIFY(!first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!bar);
        QCOMPARE(m_frame->menuBarTitles().size(), 3);
    }

    void refreshCodesReachTheViewWhenItIsShown()
    {
        QTest::keyClick(m_frame, Qt::Key_F2);
        QTest::keyClick(m_frame, Qt::Key_F3);
        QTest::keyClick(m_frame, Qt::Key_F1);
        QVERIFY(m_trendView && m_statisticsView);

        // The draws changed: code 1 for every view, given once when each is shown next.
        m_frame->historyView()->historyModel()->addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true);
        QCOMPARE(m_frame->refreshCode(CMainFrame::CmdTrend), 1);
        QTest::keyClick(m_frame, Qt::Key_F2);
        QCOMPARE(m_trendView->refreshes, QList<int>{1});
        QCOMPARE(m_frame->refreshCode(CMainFrame::CmdTrend), 0);

        // The active view changed the selection: the pending rebuilds of the others stay rebuilds (the history list
        // was active when the draw came, so it has one too), the active view gets nothing.
        NextDrawSelection selection;
        selection.main[0] = 4;
        selection.mainCount = 1;
        m_app->document()->nextDrawSelection().setSelection(selection);
        QCOMPARE(m_frame->refreshCode(CMainFrame::CmdTrend), 0);
        QCOMPARE(m_frame->refreshCode(CMainFrame::CmdStatistics), 1);
        QCOMPARE(m_frame->refreshCode(CMainFrame::CmdHistory), 1);
        QTest::keyClick(m_frame, Qt::Key_F3);
        QCOMPARE(m_statisticsView->refreshes, QList<int>{1});

        // Only the selection changed since: code 2; the same selection again changes nothing.
        selection.main[1] = 9;
        selection.mainCount = 2;
        m_app->document()->nextDrawSelection().setSelection(selection);
        QCOMPARE(m_frame->refreshCode(CMainFrame::CmdTrend), 2);
        QTest::keyClick(m_frame, Qt::Key_F2);
        QCOMPARE(m_trendView->refreshes, (QList<int>{1, 2}));
        m_app->document()->nextDrawSelection().setSelection(selection);
        QCOMPARE(m_frame->refreshCode(CMainFrame::CmdStatistics), 0);

        // A view shown with nothing pending is not asked to refresh.
        QTest::keyClick(m_frame, Qt::Key_F3);
        QCOMPARE(m_statisticsView->refreshes, QList<int>{1});

        // A new type starts with an empty selection.
        m_app->document()->setModified(false);
        m_frame->closeType();
        QVERIFY(m_app->document()->nextDrawSelection().selection().isEmpty());
    }

    void eachViewIsAskedBeforeTheTypeCloses()
    {
        QTest::keyClick(m_frame, Qt::Key_F2);
        QTest::keyClick(m_frame, Qt::Key_F3);
        m_app->document()->setModified(false);

        // The first view that says no keeps the type open; the views after it are not asked.
        m_trendView->allowClose = false;
        QVERIFY(!m_frame->canCloseType());
        QCOMPARE(m_trendView->queried, 1);
        QCOMPARE(m_statisticsView->queried, 0);
        QVERIFY(!m_frame->close());
        QVERIFY(m_app->document()->typeOpen());
        QVERIFY(m_trendView);

        m_trendView->allowClose = true;
        QVERIFY(m_frame->canCloseType());
        QCOMPARE(m_statisticsView->queried, 1);

        // Unsaved draws are asked about first; cancelling there asks no view.
        test::PromptRecorder recorder;
        m_app->document()->setModified(true);
        recorder.expect(QStringLiteral("历史数据已更改，是否保存？"), Prompt::Answer::Cancel);
        const int asked = m_trendView->queried;
        QVERIFY(!m_frame->canCloseType());
        QCOMPARE(m_trendView->queried, asked);
        QCOMPARE(recorder.problems(), QStringList());
        m_app->document()->setModified(false);
    }

private:
    static ViewEntry::Factory factory(QPointer<FakeView>* made)
    {
        return [made](const ViewContext& context, QWidget* parent) {
            auto* view = new FakeView(context, parent);
            *made = view;
            return view;
        };
    }

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<ScopedViewFactory> m_trend;
    std::unique_ptr<ScopedViewFactory> m_statistics;
    std::unique_ptr<CVornelApp> m_app;
    CMainFrame* m_frame = nullptr;
    QPointer<FakeView> m_trendView;
    QPointer<FakeView> m_statisticsView;
};

QTEST_MAIN(ViewContractTest)
#include "ViewContractTest.moc"
