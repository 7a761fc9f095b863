// The smart pick view (F7) and the cold-number pick driven through the real frame.
#include "controls/ui/CPoolStatic.h"
#include "core/DataFile.h"
#include "purchase/PurchaseList.h"
#include "reduction/ui/CResultListView.h"
#include "reduction/ui/CWheelViewNumsetDlg2.h"
#include "reduction/ui/CWheelViewResultDlg.h"
#include "reduction/ui/CWheelViewResultInfoDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "smartpick/ui/CIQLenghaoSetDlg.h"
#include "smartpick/ui/CIQSetDlg.h"
#include "smartpick/ui/CLSIQView.h"
#include "smartpick/ui/CWheelViewIQNumsetDlg1.h"

#include "support/ProgramStart.h"
#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <set>

using namespace sarvello;

namespace {

// A 33/6 type with a special pool of 16. Its 20 draws spread over 1 ... 26, so 27 ... 33 are never drawn.
QString writeType(const QString& dir)
{
    TYPESTRUCT type = test::makeType("ssq", 1, 33, 6, 16);
    std::vector<NUMSTRUCT> draws;
    for (int i = 0; i < 20; ++i) {
        std::vector<int> n;
        for (int j = 0; j < 6; ++j)
            n.push_back((i * 6 + j) % 26 + 1);
        // Draws that wrap past 26 are sorted so their numbers come in ascending order.
        std::sort(n.begin(), n.end());
        // Issues are numbered from 2025001, one per draw.
        draws.push_back(test::makeDraw(2025001 + i, {n[0], n[1], n[2], n[3], n[4], n[5]}, 3));
    }
    const QString path = QDir(dir).filePath(QStringLiteral("s.vrd"));
    // saveDataFile's result is empty on success. On any other result the caller gets an empty
    // path.
    return saveDataFile(path, type, {}, draws).isEmpty() ? path : QString();
}

void click(CPoolStatic* pool, int number)
{
    // ballRect takes a position counted from the pool's base, so numberBase is taken off the
    // number before the click lands on the ball's centre.
    QTest::mouseClick(pool, Qt::LeftButton, {}, pool->ballRect(number - pool->numberBase()).center());
}

QStringList rowTexts(CWheelViewResultDlg* result)
{
    QStringList rows;
    // rowCount is 64-bit, so the row index is too.
    for (int64_t r = 0; r < result->list()->rowCount(); ++r)
        rows.append(result->list()->rowText(r));
    return rows;
}

} // namespace

class SmartPickViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::answerFirstStart(); }

    // Each test gets fresh data and settings folders, so it never sees another test's files or
    // settings.
    void init() { test::makeFolders(m_data, &m_other); }

    void cleanup()
    {
        // Any problem the recorder noted about prompts fails the test that just ran.
        if (m_recorder)
            QCOMPARE(m_recorder->problems(), QStringList());
        // The recorder is destroyed before the application, the reverse of the order in which open
        // creates them.
        m_recorder.reset();
        m_app.reset();
    }

    void theBetCountIsCheckedAndAllCombinationsCanBeDrawn()
    {
        // F7 brings up the smart pick view, which the frame holds under CmdSimpleReduction.
        CLSIQView* view = open(Qt::Key_F7, CMainFrame::CmdSimpleReduction);
        QVERIFY(view);
        QVERIFY(!view->coldMode());
        auto* panel = qobject_cast<CWheelViewIQNumsetDlg1*>(view->numsetPanel());
        QVERIFY(panel);
        QPushButton* pick = view->barButton(CLSIQView::CmdSmartPick);
        QPushButton* add = view->barButton(CLSIQView::CmdAddToPurchaseList);
        QVERIFY(pick->isVisible());
        QVERIFY(!add->isEnabled());
        // The result panel stands right of the number-set panel, the settings under it.
        QVERIFY(view->resultPanel()->x() > panel->geometry().right());
        QVERIFY(view->settingsPanel()->y() > panel->geometry().bottom());

        // Seven main numbers give C(7, 6) = 7 combinations in all, which is the most bets that can
        // be asked for.
        for (int n = 1; n <= 7; ++n)
            click(panel->mainPool(), n);
        QLineEdit* count = view->settingsPanel()->betCountEdit();
        // The bet count starts at 10 and takes at most four characters.
        QCOMPARE(count->text(), QStringLiteral("10"));
        QCOMPARE(count->maxLength(), 4);
        // Each refused count comes with the message it must show: above the 7 combinations,
        // outside 1 ... 1000, empty, or not a number.
        const struct {
            const char* text;
            const char* message;
        } refusals[] = {
            {"8", "您设置的注数超过了复式号码组合后的全部注数，将不能运算"},
            {"1001", "本软件智能组号限制在1-1000注之间"},
            {"0", "本软件智能组号限制在1-1000注之间"},
            {"", "请正确设置智能组号注数"},
            {"x1", "请正确设置智能组号注数"},
        };
        for (const auto& r : refusals) {
            count->setText(QString::fromUtf8(r.text));
            // The message is expected before the click because the prompt appears during the
            // click.
            m_recorder->expect(QString::fromUtf8(r.message));
            pick->click();
            QCOMPARE(m_recorder->shown().last().icon, Prompt::Icon::Information);
        }
        // After refusals alone the result panel holds nothing and its count reads -1.
        QCOMPARE(view->resultPanel()->info()->count(), -1);

        count->setText(QStringLiteral("7"));
        pick->click();
        QCOMPARE(view->resultPanel()->info()->count(), 7);
        const QStringList rows = rowTexts(view->resultPanel());
        QCOMPARE(rows.size(), 7);
        // Asking for all 7 gives every combination in order, from 1 ... 6 to 2 ... 7. Each number
        // is right-aligned in three characters and followed by a space.
        QCOMPARE(rows.first(), QStringLiteral("  1   2   3   4   5   6 "));
        QCOMPARE(rows.last(), QStringLiteral("  2   3   4   5   6   7 "));
        QVERIFY(add->isEnabled());

        // A refusal after a pick leaves the list as it was.
        count->setText(QStringLiteral("8"));
        m_recorder->expect(QStringLiteral("您设置的注数超过了复式号码组合后的全部注数，将不能运算"));
        pick->click();
        QCOMPARE(rowTexts(view->resultPanel()), rows);

        // Too few numbers: the panel's message, and an empty result.
        panel->clearPicks();
        click(panel->mainPool(), 1);
        count->setText(QStringLiteral("1"));
        m_recorder->expect(QStringLiteral("选择的号码太少！"));
        pick->click();
        QCOMPARE(view->resultPanel()->info()->count(), -1);
        // The empty result disables adding to the purchase list again.
        QVERIFY(!add->isEnabled());
    }

    void eachBetGetsOneRandomSpecialAndGoesToThePurchaseList()
    {
        CLSIQView* view = open(Qt::Key_F7, CMainFrame::CmdSimpleReduction);
        auto* panel = qobject_cast<CWheelViewIQNumsetDlg1*>(view->numsetPanel());
        // Twelve main numbers give C(12, 6) = 924 combinations, well above the 30 asked for.
        for (int n = 1; n <= 12; ++n)
            click(panel->mainPool(), n);
        // The specials 4 and 9 are the only ones a bet may get.
        click(panel->specialPool(), 4);
        click(panel->specialPool(), 9);
        view->settingsPanel()->betCountEdit()->setText(QStringLiteral("30"));
        view->barButton(CLSIQView::CmdSmartPick)->click();
        QCOMPARE(view->resultPanel()->info()->count(), 30);
        const QStringList rows = rowTexts(view->resultPanel());
        QCOMPARE(rows.size(), 30);
        std::set<QString> mains, specials;
        for (const QString& row : rows) {
            // A row reads the main numbers, then two spaces and a plus sign, then the special.
            mains.insert(row.section(QStringLiteral("  +"), 0, 0));
            specials.insert(row.section(QStringLiteral("  +"), 1));
        }
        // Thirty different main sets show that no combination was drawn twice. The specials seen
        // must be exactly 4 and 9.
        QCOMPARE(int(mains.size()), 30);
        QCOMPARE(specials, (std::set<QString>{QStringLiteral("  4 "), QStringLiteral("  9 ")}));

        // The spy starts before the click, so it counts only the change that adding makes.
        QSignalSpy changed(m_app->document(), &CVornelDoc::purchaseListChanged);
        view->barButton(CLSIQView::CmdAddToPurchaseList)->click();
        // Adding switches the frame to the purchase list view and adds all 30 bets in a single
        // change.
        QCOMPARE(m_app->frame()->activeCommand(), int(CMainFrame::CmdPurchaseList));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_app->document()->purchaseList().size(), 30);
    }

    void theColdPickPreselectsTheColdNumbersWheneverShown()
    {
        // The item of the tools menu opens the view.
        CLSIQView* view = open(Qt::Key_unknown, CMainFrame::CmdColdPick);
        QVERIFY(view);
        QVERIFY(view->coldMode());
        // In cold mode the smart pick button is hidden, and so is the special pool.
        QVERIFY(!view->barButton(CLSIQView::CmdSmartPick)->isVisible());
        auto* panel = qobject_cast<CWheelViewIQNumsetDlg1*>(view->numsetPanel());
        QVERIFY(!panel->specialPool()->isVisible());
        CIQLenghaoSetDlg* cold = view->coldPanel();
        QCOMPARE(cold->windowList()->currentText(), QStringLiteral("10期"));
        QCOMPARE(cold->ruleList()->currentText(), QStringLiteral("小于均值"));
        QCOMPARE(cold->ruleList()->count(), 5);
        QCOMPARE(cold->ruleList()->itemText(4), QStringLiteral("小于均值-50%"));

        // 27 ... 33 were never drawn: seven numbers, every combination of six.
        QCOMPARE(panel->mainPool()->pool().picks(), (std::vector<int>{26, 27, 28, 29, 30, 31, 32}));
        // The seven picks of six give C(7, 6) = 7 bets, produced without any click.
        QCOMPARE(view->resultPanel()->info()->count(), 7);
        QVERIFY(view->barButton(CLSIQView::CmdAddToPurchaseList)->isEnabled());

        // 100 draws asked for, 20 there: all 20 are counted, (100 × 6 × 20 ÷ 33) ÷ 100 = 3.
        cold->windowList()->setCurrentIndex(4);
        // The picks stay the same after the window changes, so a window longer than the history
        // gives the same result here.
        QCOMPARE(panel->mainPool()->pool().picks(), (std::vector<int>{26, 27, 28, 29, 30, 31, 32}));

        // The user changes the picks; showing the view again selects afresh.
        panel->clearPicks();
        // Switching away and back counts as showing the view again, which restores seven picks
        // after they were cleared.
        m_app->frame()->switchView(CMainFrame::CmdHistory);
        m_app->frame()->switchView(CMainFrame::CmdColdPick);
        QCOMPARE(panel->mainPool()->pool().picks().size(), std::size_t(7));
        // The frame keeps the same view object for the cold pick, and no smart pick view was
        // created in this test.
        QCOMPARE(m_app->frame()->view(CMainFrame::CmdColdPick), static_cast<QWidget*>(view));
        QVERIFY(m_app->frame()->view(CMainFrame::CmdSimpleReduction) == nullptr);
    }

    void positionalKindsPickColdDigitsPerPosition()
    {
        // Three digits; the last ten draws hold 0 ... 4 first, always 5 second, 0 or 1 third: fewer than 10 ÷ 10 = 1
        // times makes a digit cold at its position.
        TYPESTRUCT type = test::makeType("3d", 2, 10, 3, 0);
        std::vector<NUMSTRUCT> draws;
        for (int i = 0; i < 10; ++i)
            draws.push_back(test::makeDraw(2025001 + i, {i % 5, 5, i % 2}));
        const QString path = QDir(m_data->path()).filePath(QStringLiteral("d.vrd"));
        QVERIFY(saveDataFile(path, type, {}, draws).isEmpty());
        CLSIQView* view = open(Qt::Key_unknown, CMainFrame::CmdColdPick, path);
        QVERIFY(view);
        // For positional kinds the rule list is hidden inside the cold panel.
        QVERIFY(!view->coldPanel()->ruleList()->isVisibleTo(view->coldPanel()));
        auto* rows = qobject_cast<CWheelViewNumsetDlg2*>(view->numsetPanel());
        QVERIFY(rows);
        // Only digits never seen at a position fall below the average of one, so they are the
        // picks: 5 ... 9 first, every digit but 5 second, 2 ... 9 third.
        QCOMPARE(rows->positionPool(0)->pool().picks(), (std::vector<int>{5, 6, 7, 8, 9}));
        QCOMPARE(rows->positionPool(1)->pool().picks(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
        QCOMPARE(rows->positionPool(2)->pool().picks(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
        // The bets are every mix of the cold digits at the three positions: 5 × 9 × 8 = 360.
        QCOMPARE(view->resultPanel()->info()->count(), 5 * 9 * 8);
        // The first bet takes the smallest cold digit at each position.
        QCOMPARE(view->resultPanel()->list()->rowText(0), QStringLiteral("  5   0   2 "));
    }

    // With SARVELLO_SCREENSHOTS naming a folder: the smart pick and the cold-number pick on the sample type, as the
    // user's guide shows them.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("SARVELLO_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("SARVELLO_SCREENSHOTS is not set");
        const QString sample = m_data->filePath(QStringLiteral("sample-ssq.vrd"));
        // The sample type is copied from the build tree into this test's data folder, so the test
        // works on its own copy.
        QVERIFY(QFile::copy(QStringLiteral(SARVELLO_BINARY_DIR "/bin/Data/sample-ssq.vrd"), sample));
        CLSIQView* view = open(Qt::Key_F7, CMainFrame::CmdSimpleReduction, sample);
        QVERIFY(view);
        CMainFrame* frame = m_app->frame();
        // A normal window state and a fixed size make each screenshot the same size.
        frame->showNormal();
        frame->resize(1280, 820);
        auto* panel = qobject_cast<CWheelViewIQNumsetDlg1*>(view->numsetPanel());
        for (const int n : {2, 5, 7, 9, 11, 14, 17, 20, 22, 26, 29, 31, 33})
            click(panel->mainPool(), n);
        click(panel->specialPool(), 6);
        click(panel->specialPool(), 12);
        view->settingsPanel()->betCountEdit()->setText(QStringLiteral("20"));
        view->barButton(CLSIQView::CmdSmartPick)->click();
        // The short waits let the frame repaint before each grab.
        QTest::qWait(300);
        frame->grab().save(folder + QStringLiteral("/smart-pick.png"));

        frame->switchView(CMainFrame::CmdColdPick);
        auto* cold = qobject_cast<CLSIQView*>(frame->view(CMainFrame::CmdColdPick));
        QVERIFY(cold);
        // The window and the rule are set by index; as the cold pick test shows, a new window
        // selection leads the view to pick again.
        cold->coldPanel()->windowList()->setCurrentIndex(2);
        cold->coldPanel()->ruleList()->setCurrentIndex(1);
        QTest::qWait(300);
        frame->grab().save(folder + QStringLiteral("/cold-pick.png"));
    }

private:
    // Starts a full application for one test: it reads settings from the second folder, shows and
    // activates the main frame, opens the data file, then opens the view by key or through the
    // tools menu. It returns null if start-up or opening fails, or if the frame holds no CLSIQView
    // for command.
    CLSIQView* open(Qt::Key key, int command, QString path = {})
    {
        // An empty path means the generated 33/6 type from writeType.
        if (path.isEmpty())
            path = writeType(m_data->path());
        auto settings = std::make_unique<QSettings>(m_other->filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        m_app = std::make_unique<CVornelApp>(std::move(settings));
        if (!m_app->initInstance({QStringLiteral("sarvello")}))
            return nullptr;
        m_recorder = std::make_unique<test::PromptRecorder>();
        CMainFrame* frame = m_app->frame();
        frame->activateWindow();
        // A frame that does not become active only produces a warning, and the test goes on.
        if (!QTest::qWaitForWindowActive(frame))
            qWarning("the frame did not become active");
        if (!m_app->openDocumentFile(path))
            return nullptr;
        if (key != Qt::Key_unknown) {
            QTest::keyClick(frame, key);
        } else {
            QMenu* tools = frame->findChild<QMenu*>(QStringLiteral("menuTools"));
            // With no tools menu the loop runs over an empty list and triggers nothing.
            for (QAction* a : tools ? tools->actions() : QList<QAction*>()) {
                if (a->text() == QStringLiteral("冷号选号"))
                    a->trigger();
            }
        }
        return qobject_cast<CLSIQView*>(frame->view(command));
    }

    // Recreated by init before each test: m_data holds the data files and m_other holds the
    // settings file.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_other;
    std::unique_ptr<CVornelApp> m_app;
    std::unique_ptr<test::PromptRecorder> m_recorder;
};

QTEST_MAIN(SmartPickViewTest)
#include "SmartPickViewTest.moc"
