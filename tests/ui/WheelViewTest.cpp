// The reduction view (F6) driven through the real frame: balls clicked, pages filled in, commands given from the
// bar, runs on the worker thread.
#include "controls/ui/CPoolStatic.h"
#include "core/DataFile.h"
#include "core/Records.h"
#include "history/HistoryModel.h"
#include "reduction/FilterScheme.h"
#include "reduction/ui/CFilterField.h"
#include "reduction/ui/CGroupDlg.h"
#include "reduction/ui/CLSWheelView.h"
#include "reduction/ui/CResultListView.h"
#include "reduction/ui/CWheelViewFilterPage.h"
#include "reduction/ui/CWheelViewFilterSheet.h"
#include "reduction/ui/CWheelViewNumsetDlg1.h"
#include "reduction/ui/CWheelViewNumsetDlg2.h"
#include "reduction/ui/CWheelViewResultDlg.h"
#include "reduction/ui/CWheelViewResultInfoDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"

#include "support/ProgramStart.h"
#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace sarvello;

namespace {

// This is the command-line program built beside the tests. It is run only to compare an exported
// filter scheme's count with the view's count.
const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

// A 33/6 type with a special pool of 16 (kind 1), 40 draws; or a three-digit game (kind 2).
QString writeType(const QString& dir, uint8_t kind = 1)
{
    // Kind 2 gets the three-digit type and no draws. Any other kind gets the 33/6 type with 40
    // generated draws.
    TYPESTRUCT type = kind == 2 ? test::makeType("3d", 2, 10, 3, 0) : test::makeType("ssq", 1, 33, 6, 16);
    const QString path = QDir(dir).filePath(kind == 2 ? QStringLiteral("d.vrd") : QStringLiteral("s.vrd"));
    const std::vector<NUMSTRUCT> draws = kind == 2 ? std::vector<NUMSTRUCT>{} : test::makeHistory(40);
    // saveDataFile returns an error text. A non-empty text yields an empty path, so open() then
    // fails at openDocumentFile.
    if (!saveDataFile(path, type, {}, draws).isEmpty())
        return {};
    return path;
}

// The ball index is the number minus the pool's numberBase. The same call therefore hits ball 0 in
// digit pools and ball 1 in pools that start at 1. In the main pool, a right click makes the
// number a banker.
void click(CPoolStatic* pool, int number, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(pool, button, {}, pool->ballRect(number - pool->numberBase()).center());
}

CFilterField* field(CWheelViewFilterSheet* sheet, int page, const char* key)
{
    return sheet->page(page)->keyField(QString::fromLatin1(key));
}

// Clearing with selectAll and del and then typing key by key drives the field through real edits.
// An empty text leaves the edit empty, which is how a field is made to read kInvalid.
void type(CFilterField* f, const QString& text)
{
    QLineEdit* edit = f->findChild<QLineEdit*>();
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

// The check box is found by its exact label; the function gives nullptr when no box on the page
// carries that text.
QCheckBox* box(CWheelViewFilterSheet* sheet, int page, const QString& text)
{
    for (QCheckBox* b : sheet->page(page)->boxes()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

} // namespace

// Each test builds a new application on a settings file kept in the second folder, opens a written
// type and goes to the wheel view with F6. cleanup drops the recorder and the application again.
class WheelViewTest : public QObject {
    Q_OBJECT

private slots:
    // The first-start questions are answered once for the whole run rather than in each test.
    void initTestCase() { test::answerFirstStart(); }

    void init()
    {
        // Both folders are made anew for each test, so settings and schemes never carry over.
        test::makeFolders(m_data, &m_other);
        m_settingsPath = m_other->filePath(QStringLiteral("settings.ini"));
    }

    void cleanup()
    {
        // The recorder exists only once open() has got past initInstance, so tests that failed
        // earlier skip this check.
        if (m_recorder)
            QCOMPARE(m_recorder->problems(), QStringList());
        m_recorder.reset();
        // The file dialog hook is cleared because the hooks in the scheme tests capture locals by
        // reference.
        m_app.reset();
        setFileDialogHook({});
    }

    // Ten picked numbers plus bankers 20 and 33 give the count of 12. With 6 per bet, each bet
    // holds both bankers and 4 of the 10, so C(10,4) = 210 rows. At the default price of 2 that
    // totals 420, and at a price of 5 it totals 1050.
    void bankersJoinEveryCombinationAndThePriceMakesTheTotal()
    {
        CLSWheelView* view = open();
        auto* panel = static_cast<CWheelViewNumsetDlg1*>(view->numsetPanel());
        CPoolStatic* pool = panel->mainPool();
        for (int n = 1; n <= 10; ++n)
            click(pool, n);
        click(pool, 20, Qt::RightButton);
        click(pool, 33, Qt::RightButton);
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("ballCount"))->text(), QStringLiteral("12"));
        panel->setNumbersPerBet(6);
        panel->setGuarantee(6);
        QCOMPARE(panel->guarantee(), 6);
        generate(view);
        CWheelViewResultDlg* result = view->resultPanel();
        QCOMPARE(result->list()->rowCount(), 210);
        QCOMPARE(result->info()->count(), 210);
        for (int64_t row = 0; row < 210; ++row) {
            const QString text = result->list()->rowText(row);
            QVERIFY2(text.contains(QStringLiteral(" 20 ")) && text.contains(QStringLiteral(" 33 ")), qPrintable(text));
        }
        QCOMPARE(result->list()->rowText(0), QStringLiteral("  1   2   3   4  20  33 "));
        QCOMPARE(result->info()->priceSpin()->value(), 2);
        QCOMPARE(result->info()->totalText(), QStringLiteral("420"));
        result->info()->priceSpin()->setValue(5);
        QCOMPARE(result->info()->totalText(), QStringLiteral("1050"));
        QCOMPARE(result->info()->stepText(), QStringLiteral("第 0 步"));
        // The list holds nothing per row after a generation.
        QCOMPARE(result->rows().memoryBytes(), std::size_t(0));
    }

    // Seven numbers plus banker 30, with 4 per bet, leave three free places per bet. The two bets
    // 1 2 3 and 4 5 6 share no number, and 7 is in neither.
    void aGuaranteeOfOneTakesDisjointBlocks()
    {
        CLSWheelView* view = open();
        auto* panel = static_cast<CWheelViewNumsetDlg1*>(view->numsetPanel());
        for (int n = 1; n <= 7; ++n)
            click(panel->mainPool(), n);
        click(panel->mainPool(), 30, Qt::RightButton);
        panel->setNumbersPerBet(4);
        panel->setGuarantee(2);
        QCOMPARE(panel->guarantee(), 2);
        generate(view);
        CResultListView* list = view->resultPanel()->list();
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->rowText(0), QStringLiteral("  1   2   3  30 "));
        QCOMPARE(list->rowText(1), QStringLiteral("  4   5   6  30 "));
    }

    // Six bankers are asked for with only 5 numbers per bet. The expectation is set before
    // generating because the refusal is shown during generate.
    void tooManyBankersIsRefusedWithItsMessage()
    {
        CLSWheelView* view = open();
        auto* panel = static_cast<CWheelViewNumsetDlg1*>(view->numsetPanel());
        for (int n = 1; n <= 8; ++n)
            click(panel->mainPool(), n);
        for (int n = 20; n <= 25; ++n)
            click(panel->mainPool(), n, Qt::RightButton);
        panel->setNumbersPerBet(5);
        m_recorder->expect(QStringLiteral("选择的胆码太多！"));
        generate(view);
        QCOMPARE(m_recorder->shown().at(0).title, QStringLiteral("DUVAR UDUZU"));
        QCOMPARE(view->resultPanel()->list()->rowCount(), 0);
        // A count of -1 marks that no result was made, and filtering stays disabled without one.
        QCOMPARE(view->resultPanel()->info()->count(), -1);
        QVERIFY(!view->action(CLSWheelView::CmdFilter)->isEnabled());
    }

    // Five numbers taken 3 at a time give C(5,3) = 10 triples. Each is paired with the 3 specials,
    // giving 30 rows. The specials vary first, so row 1 is the first triple with the second
    // special, 9.
    void specialsMultiplyTheRowsAndAnEmptyResultCanBeSteppedBack()
    {
        CLSWheelView* view = open();
        auto* panel = static_cast<CWheelViewNumsetDlg1*>(view->numsetPanel());
        QVERIFY(panel->specialPool()->isVisible());
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("specialCaption"))->text(), QStringLiteral("蓝球"));
        for (int n = 1; n <= 5; ++n)
            click(panel->mainPool(), n);
        for (int n : {3, 9, 14})
            click(panel->specialPool(), n);
        panel->setNumbersPerBet(3);
        panel->setGuarantee(3);
        generate(view);
        CWheelViewResultDlg* result = view->resultPanel();
        QCOMPARE(result->list()->rowCount(), 30);
        QCOMPARE(result->info()->count(), 30);
        QCOMPARE(result->list()->rowText(1), QStringLiteral("  1   2   3   +  9 "));

        // Sums of the triples of 1 ... 5 run from 6 to 12; 6 ... 8 keeps four of them.
        CWheelViewFilterSheet* sheet = view->filterSheet();
        type(field(sheet, 0, "SumMin"), QStringLiteral("6"));
        type(field(sheet, 0, "SumMax"), QStringLiteral("8"));
        box(sheet, 0, QStringLiteral("总和："))->setChecked(true);
        filter(view);
        // The sums 1+2+3 = 6, 1+2+4 = 7, 1+2+5 = 8 and 1+3+4 = 8 stay. That is 4 triples times 3
        // specials = 12 rows, and 30 − 12 = 18 removed.
        QCOMPARE(result->list()->rowCount(), 12);
        QCOMPARE(result->info()->count(), 12);
        QCOMPARE(result->info()->stepText(), QStringLiteral("第 1 步"));
        QCOMPARE(result->info()->removedText(), QStringLiteral("上次过滤去掉 18 注"));
        // 12 kept rows held in fewer than 96 bytes means less than 8 bytes per row.
        QVERIFY(result->rows().memoryBytes() < 8 * 12);

        // With both limits at 0 no triple fits, so the filter empties the result. Step back then
        // brings back the 12 rows, and step forward returns to the empty step.
        type(field(sheet, 0, "SumMax"), QStringLiteral("0"));
        type(field(sheet, 0, "SumMin"), QStringLiteral("0"));
        filter(view);
        QCOMPARE(result->info()->count(), 0);
        QCOMPARE(result->list()->rowCount(), 0);
        QVERIFY(!view->action(CLSWheelView::CmdFilter)->isEnabled());
        QVERIFY(!view->barButton(CLSWheelView::CmdFilter)->isEnabled());
        QVERIFY(view->barButton(CLSWheelView::CmdStepBack)->isEnabled());
        view->barButton(CLSWheelView::CmdStepBack)->click();
        QCOMPARE(result->info()->count(), 12);
        QVERIFY(view->action(CLSWheelView::CmdStepForward)->isEnabled());
        view->barButton(CLSWheelView::CmdStepForward)->click();
        QCOMPARE(result->info()->count(), 0);
    }

    // On fresh settings both sum limits are 0, so ticking the sum box removes every bet. Page 1
    // has not been built at this point.
    void aFreshInstallWithTheSumTickedRemovesEveryBet()
    {
        CLSWheelView* view = open();
        pickAndGenerate(view, 8, 6);
        CWheelViewFilterSheet* sheet = view->filterSheet();
        QCOMPARE(field(sheet, 0, "SumMin")->value(), 0);
        QCOMPARE(field(sheet, 0, "SumMax")->value(), 0);
        QVERIFY(!sheet->isPageCreated(1));
        box(sheet, 0, QStringLiteral("总和："))->setChecked(true);
        filter(view);
        QCOMPARE(view->resultPanel()->info()->count(), 0);
    }

    // Typed values go to the settings file and come back after the type is reopened. The emptied
    // AverageMin edit reads kInvalid, but the stored 5 is not overwritten. AC was never typed, so
    // it has no key in the file.
    void storedNumbersComeBackAndAnEmptiedEditKeepsItsValue()
    {
        CLSWheelView* view = open();
        CWheelViewFilterSheet* sheet = view->filterSheet();
        type(field(sheet, 0, "SumMax"), QStringLiteral("140"));
        type(field(sheet, 0, "AverageMin"), QStringLiteral("5"));
        sheet->tabs()->setCurrentIndex(2);
        type(field(sheet, 2, "DIVISOR"), QStringLiteral("4"));
        // This checks untouched pages: page 4 starts INTERVALINDEXb5 at 6, and page 3 limits
        // SPANMAX to one character.
        QCOMPARE(field(sheet, 4, "INTERVALINDEXb5")->value(), 6);
        QVERIFY(field(sheet, 3, "SPANMAX")->findChild<QLineEdit*>()->maxLength() == 1);
        box(sheet, 0, QStringLiteral("总和："))->setChecked(true);

        view = reopen();
        sheet = view->filterSheet();
        QCOMPARE(field(sheet, 0, "SumMax")->value(), 140);
        QCOMPARE(field(sheet, 0, "AverageMin")->value(), 5);
        QVERIFY(!box(sheet, 0, QStringLiteral("总和："))->isChecked()); // boxes are never stored
        QCOMPARE(field(sheet, 2, "DIVISOR")->value(), 4);
        type(field(sheet, 0, "AverageMin"), QString());
        QCOMPARE(field(sheet, 0, "AverageMin")->value(), FilterSettings::kInvalid);

        view = reopen();
        QCOMPARE(field(view->filterSheet(), 0, "AverageMin")->value(), 5);
        QSettings stored(m_settingsPath, QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("FilterSettings/SumMax")).toInt(), 140);
        QVERIFY(!stored.contains(QStringLiteral("FilterSettings/AC")));
    }

    void aStoppedRunLeavesThePreviousResult()
    {
        // Large enough that a run is still going when the button is clicked.
        CLSWheelView* view = open();
        // All 33 numbers taken 6 at a time give C(33,6) = 1107568 rows, so the sum filter must
        // keep fewer than that but more than none.
        pickAndGenerate(view, 33, 6);
        CWheelViewFilterSheet* sheet = view->filterSheet();
        type(field(sheet, 0, "SumMin"), QStringLiteral("20"));
        type(field(sheet, 0, "SumMax"), QStringLiteral("40"));
        box(sheet, 0, QStringLiteral("总和："))->setChecked(true);
        filter(view);
        CWheelViewResultDlg* result = view->resultPanel();
        const int64_t count = result->info()->count();
        const QString first = result->list()->rowText(0);
        const std::vector<uint8_t> levels = view->numberSet()->levels;
        QVERIFY(count > 0 && count < 1107568);

        // Stopped by the button, which reads "停止" while the run goes on.
        type(field(sheet, 0, "SumMin"), QStringLiteral("30"));
        // view->filter() is called directly instead of through the filter helper, because the
        // helper waits for the run to end; here it must still be running when the button is
        // clicked.
        view->filter();
        QVERIFY(view->isRunning());
        QCOMPARE(view->barButton(CLSWheelView::CmdFilter)->text(), QStringLiteral("停止"));
        QVERIFY(!view->barButton(CLSWheelView::CmdGenerate)->isEnabled());
        view->barButton(CLSWheelView::CmdFilter)->click();
        QTRY_VERIFY(!view->isRunning());
        QCOMPARE(view->barButton(CLSWheelView::CmdFilter)->text(), QStringLiteral("过滤"));
        // A stopped filter run leaves the count, the first row, the levels and step 1 as they
        // were.
        QCOMPARE(result->info()->count(), count);
        QCOMPARE(result->list()->rowText(0), first);
        QCOMPARE(view->numberSet()->levels, levels);
        QCOMPARE(view->numberSet()->step, 1);

        // Stopped by Esc, which does not leave the view; a stopped generation keeps the old set too.
        view->generate();
        QVERIFY(view->isRunning());
        QTest::keyClick(m_app->frame(), Qt::Key_Escape);
        QTRY_VERIFY(!view->isRunning());
        QCOMPARE(m_app->frame()->activeCommand(), int(CMainFrame::CmdWheel));
        QCOMPARE(result->info()->count(), count);
        QCOMPARE(view->numberSet()->levels, levels);
    }

    // This test runs the same generation and filter once on the worker thread and once on the
    // interface thread, and compares the levels and the count.
    void theWorkerGivesWhatTheInterfaceThreadGives()
    {
        CLSWheelView* view = open();
        pickAndGenerate(view, 14, 6);
        CWheelViewFilterSheet* sheet = view->filterSheet();
        for (auto [key, value] : {std::pair{"ACMin", "6"}, {"ACMax", "10"}, {"SumMin", "40"}, {"SumMax", "60"}})
            type(field(sheet, 0, key), QString::fromLatin1(value));
        box(sheet, 0, QStringLiteral("AC值："))->setChecked(true);
        box(sheet, 0, QStringLiteral("总和："))->setChecked(true);
        box(sheet, 0, QStringLiteral("与上期重号数："))->setChecked(true);
        type(field(sheet, 0, "RepeatMax"), QStringLiteral("1"));
        filter(view);
        const std::vector<uint8_t> onWorker = view->numberSet()->levels;
        const int64_t count = view->resultPanel()->info()->count();

        // With the worker off, a click runs to the end before returning, so isRunning is already
        // false and no wait is needed.
        view->setRunsOnWorker(false);
        view->barButton(CLSWheelView::CmdGenerate)->click();
        QVERIFY(!view->isRunning());
        view->barButton(CLSWheelView::CmdFilter)->click();
        QCOMPARE(view->numberSet()->levels, onWorker);
        QCOMPARE(view->resultPanel()->info()->count(), count);
    }

    // F1 pressed in a page field reaches the frame and switches to history. F6 then brings back
    // the very same view object.
    void theFrameKeysWorkFromAPage()
    {
        CLSWheelView* view = open();
        CFilterField* f = field(view->filterSheet(), 0, "ACMin");
        f->setFocus();
        QTest::keyClick(f, Qt::Key_F1);
        QCOMPARE(m_app->frame()->activeCommand(), int(CMainFrame::CmdHistory));
        QTest::keyClick(m_app->frame(), Qt::Key_F6);
        QCOMPARE(m_app->frame()->activeCommand(), int(CMainFrame::CmdWheel));
        QCOMPARE(m_app->frame()->view(CMainFrame::CmdWheel), static_cast<QWidget*>(view));
    }

    // Five numbers plus banker 9, with 4 per bet, give C(5,3) = 10 triples times 2 specials = 20
    // entries. Although 7 was clicked before 2, the first entry carries special 2.
    void theResultGoesToThePurchaseList()
    {
        CLSWheelView* view = open();
        auto* panel = static_cast<CWheelViewNumsetDlg1*>(view->numsetPanel());
        for (int n = 1; n <= 5; ++n)
            click(panel->mainPool(), n);
        click(panel->mainPool(), 9, Qt::RightButton);
        click(panel->specialPool(), 7);
        click(panel->specialPool(), 2);
        panel->setNumbersPerBet(4);
        panel->setGuarantee(4);
        generate(view);
        QCOMPARE(view->resultPanel()->info()->count(), 20);
        QSignalSpy changed(m_app->document(), &CVornelDoc::purchaseListChanged);
        view->barButton(CLSWheelView::CmdAddToPurchaseList)->click();
        QCOMPARE(m_app->frame()->activeCommand(), int(CMainFrame::CmdPurchaseList));
        QCOMPARE(changed.count(), 1);
        const PurchaseList& list = m_app->document()->purchaseList();
        QCOMPARE(list.size(), 20);
        const PURCHASEDATA& first = list.entries().front();
        const uint8_t* numbers = list.mainNumbers(first);
        QCOMPARE(QList<int>(numbers, numbers + first.numberCount), (QList<int>{1, 2, 3, 9}));
        QCOMPARE(int(*list.specialNumbers(first)), 2);
    }

    // Twelve numbers taken 6 at a time give C(12,6) = 924 rows. The odd count, zone 1, group 1 and
    // the page 4 limits must keep fewer than that but more than none. The exported scheme given to
    // the command line must then show the same count.
    void anExportedSchemeGivesTheSameCountOnTheCommandLine()
    {
        CLSWheelView* view = open();
        pickAndGenerate(view, 12, 6);
        CWheelViewFilterSheet* sheet = view->filterSheet();
        type(field(sheet, 0, "OddMin"), QStringLiteral("2"));
        type(field(sheet, 0, "OddMax"), QStringLiteral("4"));
        box(sheet, 0, QStringLiteral("奇数（个数）："))->setChecked(true);
        sheet->tabs()->setCurrentIndex(1);
        box(sheet, 1, QStringLiteral("区间1："))->setChecked(true);
        type(sheet->page(1)->findChildren<CFilterField*>().at(3), QStringLiteral("3")); // zone 1 holds 0 ... 3
        sheet->tabs()->setCurrentIndex(5);
        // The runner stands in for the group dialog: it clicks 1 to 4 in its pool and accepts, so
        // group 0 becomes {1, 2, 3, 4}.
        sheet->setGroupDialogRunner([](CGroupDlg& dialog) {
            for (int n : {1, 2, 3, 4})
                click(dialog.findChild<CPoolStatic*>(), n);
            return int(QDialog::Accepted);
        });
        sheet->findChild<QPushButton*>(QStringLiteral("group1"))->click();
        QCOMPARE(sheet->group(0), (std::vector<uint8_t>{1, 2, 3, 4}));
        type(sheet->page(5)->findChildren<CFilterField*>().at(1), QStringLiteral("2"));
        box(sheet, 5, QStringLiteral("组1："))->setChecked(true);
        sheet->tabs()->setCurrentIndex(4);
        box(sheet, 4, QStringLiteral("第"))->setChecked(true);
        type(field(sheet, 4, "INTERVALJOINT1MAX"), QStringLiteral("3"));
        filter(view);
        const int64_t count = view->resultPanel()->info()->count();
        QVERIFY(count > 0 && count < 924);

        const QString scheme = m_other->filePath(QStringLiteral("scheme.ini"));
        // The hook answers only save requests with the scheme path and gives an empty path for
        // anything else.
        setFileDialogHook([&](const FileDialogRequest& request) { return request.save ? scheme : QString(); });
        view->action(CLSWheelView::CmdExportScheme)->trigger();
        QByteArray out, err;
        const QStringList args{QStringLiteral("reduce"), m_typePath, QStringLiteral("--numbers"),
            QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"), QStringLiteral("--k"), QStringLiteral("6"),
            QStringLiteral("--filters"), scheme};
        // The command must exit with 0 and print JSON whose "shown" value is the view's count.
        QCOMPARE(test::runProgram(kCli, args, &out, &err), 0);
        QCOMPARE(QJsonDocument::fromJson(out).object().value(QStringLiteral("shown")).toInteger(), count);
    }

    // The good scheme's SumMin, span box and group 7 must all reach the sheet. The two bad files
    // must each be refused with their message and leave those values in place.
    void importingTakesAGoodSchemeAndRefusesABadOne()
    {
        CLSWheelView* view = open();
        CWheelViewFilterSheet* sheet = view->filterSheet();
        FilterSettings scheme;
        scheme.SumMin = 77;
        scheme.enabled.Span = true;
        scheme.groups[6].numbers = {5, 6};
        const QString good = m_other->filePath(QStringLiteral("good.ini"));
        QString error;
        QVERIFY(FilterScheme::save(good, scheme, error));
        const QString bad = m_other->filePath(QStringLiteral("bad.ini"));
        QVERIFY(test::writeFile(bad, "[FilterSettings]\nSumMin=abc\n"));
        const QString outside = m_other->filePath(QStringLiteral("outside.ini"));
        // The same scheme is saved again with 40 in group 7, beyond the 33 of this type.
        scheme.groups[6].numbers = {5, 40};
        QVERIFY(FilterScheme::save(outside, scheme, error));

        QString chosen = good;
        // The hook reads chosen by reference, so changing chosen in the loop changes the file the
        // next import opens.
        setFileDialogHook([&](const FileDialogRequest&) { return chosen; });
        view->action(CLSWheelView::CmdImportScheme)->trigger();
        QCOMPARE(field(sheet, 0, "SumMin")->value(), 77);
        QVERIFY(box(sheet, 3, QStringLiteral("跨度："))->isChecked());
        QCOMPARE(sheet->group(6), (std::vector<uint8_t>{5, 6}));

        for (const QString& path : {bad, outside}) {
            chosen = path;
            m_recorder->expect(path == bad
                    ? QStringLiteral(
                        "无法导入过滤方案：\n第 2 行：[FilterSettings] 中 SumMin 的值“abc”不是最多 3 位的整数。")
                    : QStringLiteral("无法导入过滤方案：\n组7 的号码 40 不在 1 到 33 之间。"));
            view->action(CLSWheelView::CmdImportScheme)->trigger();
            QCOMPARE(field(sheet, 0, "SumMin")->value(), 77);
            QCOMPARE(sheet->group(6), (std::vector<uint8_t>{5, 6}));
        }
    }

    // The three-digit type gives one pool per position. Position 2 is empty at first, which is
    // refused with a count of -1. Then 2 digits × 3 digits × 10 digits = 60 rows, running from 1 0
    // 0 to row 59, 7 9 9.
    void digitGamesTakeOneDigitPerPosition()
    {
        CLSWheelView* view = open(2);
        auto* panel = qobject_cast<CWheelViewNumsetDlg2*>(view->numsetPanel());
        QVERIFY(panel);
        QCOMPARE(panel->positionCount(), 3);
        click(panel->positionPool(0), 1);
        click(panel->positionPool(0), 7);
        m_recorder->expect(QStringLiteral("第 2 位没有选择可能出现的球！"));
        generate(view);
        QCOMPARE(view->resultPanel()->info()->count(), -1);
        for (int d : {0, 5, 9})
            click(panel->positionPool(1), d);
        panel->findChild<QPushButton*>(QStringLiteral("allOfPosition3"))->click();
        generate(view);
        QCOMPARE(view->resultPanel()->info()->count(), 2 * 3 * 10);
        QCOMPARE(view->resultPanel()->list()->rowText(0), QStringLiteral("  1   0   0 "));
        QCOMPARE(view->resultPanel()->list()->rowText(59), QStringLiteral("  7   9   9 "));
    }

private:
    // The type file is written, the application is built on the test's settings file and the frame
    // is activated. The type is opened and F6 is sent to reach the wheel view. The function gives
    // nullptr if start-up or opening fails.
    CLSWheelView* open(uint8_t kind = 1)
    {
        m_typePath = writeType(m_data->path(), kind);
        auto settings = std::make_unique<QSettings>(m_settingsPath, QSettings::IniFormat);
        m_app = std::make_unique<CVornelApp>(std::move(settings));
        if (!m_app->initInstance({QStringLiteral("sarvello")}))
            return nullptr;
        m_recorder = std::make_unique<test::PromptRecorder>();
        CMainFrame* frame = m_app->frame();
        frame->activateWindow();
        // An inactive frame only logs a warning; the test goes on.
        if (!QTest::qWaitForWindowActive(frame))
            qWarning("the frame did not become active");
        if (!m_app->openDocumentFile(m_typePath))
            return nullptr;
        QTest::keyClick(frame, Qt::Key_F6);
        return qobject_cast<CLSWheelView*>(frame->view(CMainFrame::CmdWheel));
    }

    // The type closes (the view and its sheet go) and opens again.
    CLSWheelView* reopen()
    {
        // The settings file is kept while the type closes, so stored filter values come back in
        // the new sheet.
        m_app->frame()->closeType();
        if (!m_app->openDocumentFile(m_typePath))
            return nullptr;
        QTest::keyClick(m_app->frame(), Qt::Key_F6);
        return qobject_cast<CLSWheelView*>(m_app->frame()->view(CMainFrame::CmdWheel));
    }

    // Picking 1 to numbers with per-bet and guarantee both set to K gives C(numbers, K) rows
    // before any filter.
    void pickAndGenerate(CLSWheelView* view, int numbers, int K)
    {
        auto* panel = static_cast<CWheelViewNumsetDlg1*>(view->numsetPanel());
        for (int n = 1; n <= numbers; ++n)
            click(panel->mainPool(), n);
        panel->setNumbersPerBet(K);
        panel->setGuarantee(K);
        generate(view);
    }

    // The click may leave the run going on the worker, so the test waits until isRunning turns
    // false.
    static void generate(CLSWheelView* view)
    {
        view->barButton(CLSWheelView::CmdGenerate)->click();
        QTRY_VERIFY(!view->isRunning());
    }

    static void filter(CLSWheelView* view)
    {
        view->barButton(CLSWheelView::CmdFilter)->click();
        QTRY_VERIFY(!view->isRunning());
    }

    // m_data holds the type file. m_other holds the settings file and the scheme files.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_other;
    QString m_settingsPath;
    QString m_typePath;
    std::unique_ptr<CVornelApp> m_app;
    std::unique_ptr<test::PromptRecorder> m_recorder;
};

QTEST_MAIN(WheelViewTest)
#include "WheelViewTest.moc"
