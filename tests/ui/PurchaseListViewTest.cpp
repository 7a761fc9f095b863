/*
 * Runs the whole application on a temporary data file and exercises the purchase list view through
 * its commands, its dialog bar, its table and the frame's print command. openList writes a type
 * and its draws to m_data, starts a CVornelApp with settings in m_other and switches the frame to
 * the list view; cleanup tears the app down after every test. Bets enter through the document's
 * addSelectedNumbers. Modal dialogs, file dialogs and the print preview are answered by runners
 * and hooks set by each test, so nothing waits on a user. TextRecorder and pdfPageCount let
 * printed output be checked without a printer.
 */
#include "purchase/ui/CLSPurchaseListView.h"

#include "controls/ui/CLockableHeader.h"
#include "core/DataFile.h"
#include "core/LotteryKind.h"
#include "purchase/PurchaseListPrinter.h"
#include "purchase/PurchaseModel.h"
#include "purchase/ui/CPurchaseBingoDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"

#include "purchase/PurchaseFixtures.h"
#include "support/ProgramStart.h"
#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextItem>
#include <QToolButton>
#include <QtTest>

#include <map>
#include <memory>

using namespace sarvello;
using test::Bet;
using test::PromptRecorder;

namespace {

// The exact texts the tests expect for the save question about a changed list and for the delete
// confirmation.
const QString kSaveQuestion = QStringLiteral("购买清单已经更改，是否保存？");
const QString kDeleteQuestion = QStringLiteral("确定是否删除？");

// A paint device that keeps the text drawn on it, line by line: the pieces drawn on one baseline, left to right.
class TextRecorder : public QPaintDevice {
public:
    // Size in device pixels, with one resolution for both axes.
    TextRecorder(int width, int height, int dpi) : m_width(width), m_height(height), m_dpi(dpi) { }

    // Returns the one recording engine; m_engine is mutable because this override is const.
    QPaintEngine* paintEngine() const override { return &m_engine; }

    QStringList lines() const
    {
        QStringList result;
        // std::map keeps baselines top to bottom, and within one baseline the pieces left to
        // right, so each line is its pieces joined in reading order.
        for (const auto& [y, pieces] : m_engine.pieces) {
            QString line;
            for (const auto& [x, text] : pieces)
                line += text;
            result.append(line);
        }
        return result;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            // Millimetres from pixels in integer arithmetic, at 25.4 mm to the inch. The A4 page
            // of 9921 by 14031 pixels at 1200 dpi gives 9921 * 254 / 12000 = 209 and 14031 * 254 /
            // 12000 = 296.
            return m_width * 254 / (10 * m_dpi);
        case PdmHeightMM:
            return m_height * 254 / (10 * m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            // Any other metric reads as 0.
            return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        // drawPixmap must be overridden; images are dropped and only text is kept.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // Baselines are keyed by rounded y, so pieces a fraction of a pixel apart share a
            // line. x keys stay exact, and text drawn twice at the same point is appended.
            pieces[qRound(p.y())][p.x()] += item.text();
        }
        Type type() const override { return User; }
        // Baseline y, then x, to the text drawn there.
        std::map<int, std::map<qreal, QString>> pieces;
    };

    mutable Engine m_engine;
    int m_width;
    int m_height;
    int m_dpi;
};

int pdfPageCount(const QString& path)
{
    const QByteArray pdf = test::readFile(path);
    // Counts page objects. Each pattern needs a newline, space or slash after /Page, so the /Type
    // /Pages tree node is never counted.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/"));
}

// Copies a Bet into the selection's fixed arrays as int8_t, taking the counts from the vector
// sizes.
NextDrawSelection selectionOf(const Bet& bet)
{
    NextDrawSelection s;
    s.mainCount = int(bet.main.size());
    for (int i = 0; i < s.mainCount; ++i)
        s.main[i] = int8_t(bet.main[std::size_t(i)]);
    s.specialCount = int(bet.special.size());
    for (int i = 0; i < s.specialCount; ++i)
        s.special[i] = int8_t(bet.special[std::size_t(i)]);
    return s;
}

} // namespace

class PurchaseListViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test.
    void initTestCase() { test::answerFirstStart(); }

    // Runs before every test to set up the data folder and the other folder.
    void init() { test::makeFolders(m_data, &m_other); }

    void cleanup()
    {
        // Cleared first, since a changed list makes closing ask the save question that
        // loadingAndClosingAskAboutAChangedList checks.
        if (m_app && m_app->document())
            m_app->document()->purchaseList().changed = false;
        m_app.reset();
        // Hooks capture test locals by reference, so the hook is reset here before it can outlive
        // them.
        setFileDialogHook({});
    }

    void hitTextsFollowTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("draw");
        QTest::addColumn<int>("special");
        QTest::addColumn<QList<QList<int>>>("bets");
        // hits and winning are the expected texts of columns 2 and 3, row by row in the order the
        // check sorts them; an empty text means no hit.
        QTest::addColumn<QStringList>("hits");
        QTest::addColumn<QStringList>("winning");
        // Six from 33 with a special of its own pool: five and the special, three, nothing.
        QTest::newRow("separate special pool")
            << 1 << QList<int>{9, 13, 17, 25, 28, 31} << 8
            << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 7}, {9, 13, 17, 1, 2, 3, 5}, {9, 13, 17, 25, 28, 1, 8}}
            << QStringList{QStringLiteral(" 5  + 1"), QStringLiteral(" 3     "), QString()}
            << QStringList{QStringLiteral("  9  13  17  25  28  + 8"), QStringLiteral("  9  13  17 "), QString()};
        // Seven from 30 with the special ball drawn from the main pool: a bet's 20 is a special hit, and the 28
        // after it is still listed.
        QTest::newRow("special from the main pool")
            << 0 << QList<int>{2, 4, 6, 8, 10, 12, 28} << 20
            << QList<QList<int>>{{2, 4, 20, 21, 22, 23, 28}, {1, 3, 5, 7, 9, 11, 13}, {1, 3, 5, 7, 9, 11, 20}}
            << QStringList{QStringLiteral(" 3  + 1"), QStringLiteral(" 0  + 1"), QString()}
            << QStringList{QStringLiteral("  2   4  +20 28 "), QStringLiteral(" +20"), QString()};
    }

    void hitTextsFollowTheKind()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, draw);
        QFETCH(int, special);
        QFETCH(QList<QList<int>>, bets);
        QFETCH(QStringList, hits);
        QFETCH(QStringList, winning);
        // Kind 1 is six from 33 with a special from 1 to 16; kind 0 is seven from 30 with one
        // special from the main pool.
        const TYPESTRUCT type = kind == 1 ? test::makeType("ssq", 1, 33, 6, 16) : test::makeType("qlc", 0, 30, 7, 1);
        NUMSTRUCT drawn{};
        drawn.issue = 2025001;
        for (int i = 0; i < draw.size(); ++i)
            drawn.numbers[i] = uint8_t(draw[i]);
        drawn.specialNumber = uint8_t(special);
        // The older draw is stored first, yet the check dialog must still offer 2025001.
        NUMSTRUCT older = drawn;
        older.issue = 2024150;
        CLSPurchaseListView* view = openList(type, {older, drawn});
        const int mainCount = type.mainCount;
        for (const QList<int>& numbers : bets) {
            Bet bet;
            // The first mainCount numbers are the main ones, and one more is the special. For kind
            // 1, {1, 2, 3, 4, 5, 6, 7} is six main numbers and special 7; for kind 0 all seven are
            // main and the bet has no special.
            bet.main.assign(numbers.begin(), numbers.begin() + mainCount);
            if (numbers.size() > mainCount)
                bet.special.push_back(numbers[mainCount]);
            QVERIFY(doc()->addSelectedNumbers(selectionOf(bet)));
        }
        // The bets show at once, without switching views.
        QCOMPARE(view->model()->rowCount(), 3);
        QCOMPARE(bar<QLabel>(view, "betCount")->text(), QStringLiteral("3"));

        QString offered;
        // Stands in for running the check dialog: records the preselected issue and accepts.
        view->setDialogRunner([&offered](QDialog& dialog) {
            auto* issues = static_cast<CPurchaseBingoDlg&>(dialog).issueList();
            offered = issues->currentText();
            return int(QDialog::Accepted);
        });
        clickBar(view, CLSPurchaseListView::CmdPrizeCheck);
        QCOMPARE(offered, QStringLiteral("2025001")); // the newest draw is preselected

        // The check sorts by hits; the rows follow the table's order.
        for (int row = 0; row < 3; ++row) {
            // For kind 1, the bet 9, 13, 17, 25, 28, 1 with special 8 matches five main numbers
            // and the special, so it sorts first as " 5  + 1".
            QCOMPARE(view->model()->cellText(row, 2), hits[row]);
            QCOMPARE(view->model()->cellText(row, 3), winning[row]);
        }
        QCOMPARE(view->header()->sortIndicatorSection(), 2);
        const QString drawText = bar<QLabel>(view, "checkedDraw")->text();
        // The checked draw's label starts with the draw's numbers, followed by its special for
        // kind 1.
        QVERIFY2(drawText.startsWith(kind == 1 ? QStringLiteral(" 9 13 17 25 28 31  + 8") : QStringLiteral(" 2  4")),
            qPrintable(drawText));

        // A header click on column 0 restores the number order.
        QTest::mouseClick(
            view->header()->viewport(), Qt::LeftButton, {}, QPoint(view->header()->sectionViewportPosition(0) + 10, 5));
        // The click lands 10 pixels into section 0 and 5 pixels down in the header viewport.
        QCOMPARE(view->header()->sortIndicatorSection(), 0);
        QCOMPARE(view->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        // Column 1 texts compare as strings, rising from row to row.
        QVERIFY(view->model()->cellText(0, 1) < view->model()->cellText(1, 1));
        QVERIFY(view->model()->cellText(1, 1) < view->model()->cellText(2, 1));
    }

    void aCheckedListSavedAndLoadedKeepsItsCounts()
    {
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        // One bet with five main numbers and the special hit, one with three main numbers and no
        // special.
        for (const Bet& bet : std::vector<Bet>{{{9, 13, 17, 25, 28, 1}, {8}}, {{9, 13, 17, 1, 2, 3}, {5}}})
            QVERIFY(doc()->addSelectedNumbers(selectionOf(bet)));
        view->setDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
        view->action(CLSPurchaseListView::CmdPrizeCheck)->trigger();
        // After the sort by hits, the three-hit bet is row 1.
        QCOMPARE(view->model()->cellText(1, 2), QStringLiteral(" 3     "));

        const QString path = m_other->filePath(QStringLiteral("checked"));
        QList<FileDialogRequest> requests;
        // Save requests get the path without a suffix, any other request the .qd name.
        setFileDialogHook([&](const FileDialogRequest& r) -> QString {
            requests.append(r);
            return r.save ? path : path + QStringLiteral(".qd");
        });
        PromptRecorder recorder;
        // Typed without a suffix, the name gets the dialog's "txt", a text export; ask again for the .qd file.
        clickBar(view, CLSPurchaseListView::CmdSave);
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".txt")));
        QVERIFY(doc()->purchaseList().changed); // a text export leaves the flag as it was
        // One file dialog so far; its request is checked below.
        QCOMPARE(requests.size(), 1);
        setFileDialogHook([&](const FileDialogRequest& r) -> QString {
            requests.append(r);
            return path + QStringLiteral(".qd");
        });
        clickBar(view, CLSPurchaseListView::CmdSave);
        QVERIFY(!doc()->purchaseList().changed);
        QCOMPARE(requests.at(0).caption, QStringLiteral("保存购买清单"));
        // The offered folder ends in a name built from today's date.
        QVERIFY(requests.at(0).directory.endsWith(
            QStringLiteral("购买清单(%1)").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))));
        QCOMPARE(requests.at(0).defaultSuffix, QStringLiteral("txt"));

        // Saving again over the file asks first; No keeps it.
        recorder.expect(
            QStringLiteral("%1 已存在。\n要替换它吗？").arg(QDir::toNativeSeparators(path + QStringLiteral(".qd"))),
            Prompt::Answer::No);
        // With No the save gives false and the file stays.
        QVERIFY(!view->save());

        // Emptied so that the load has to bring both rows back.
        view->clearList();
        QCOMPARE(view->model()->rowCount(), 0);
        // The second hook answers the load with the .qd file.
        clickBar(view, CLSPurchaseListView::CmdLoad);
        QCOMPARE(requests.last().caption, QStringLiteral("载入购买清单"));
        QCOMPARE(view->model()->rowCount(), 2);
        // The stored counts of a bet with a special hit show; the rest waits for the next check.
        QCOMPARE(view->model()->cellText(0, 2), QStringLiteral(" 5  + 1"));
        QCOMPARE(view->model()->cellText(1, 2), QString());
        QCOMPARE(view->model()->cellText(0, 3), QString());
        QVERIFY(recorder.problems().isEmpty());
        // The overwrite question is the only prompt in this test.
        QCOMPARE(recorder.shown().size(), 1);
    }

    void loadingAndClosingAskAboutAChangedList_data()
    {
        QTest::addColumn<int>("answer");
        // answer is the reply to the save question, dialogAnswers whether the save dialog returns
        // a path, and closes what canCloseType must give.
        QTest::addColumn<bool>("dialogAnswers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << int(Prompt::Answer::Cancel) << true << false;
        QTest::newRow("no") << int(Prompt::Answer::No) << true << true;
        QTest::newRow("yes, saved") << int(Prompt::Answer::Yes) << true << true;
        // Going on after a save the user cancelled would drop the bets unasked.
        QTest::newRow("yes, dialog cancelled") << int(Prompt::Answer::Yes) << false << false;
    }

    void loadingAndClosingAskAboutAChangedList()
    {
        QFETCH(int, answer);
        QFETCH(bool, dialogAnswers);
        QFETCH(bool, closes);
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        QVERIFY(doc()->addSelectedNumbers(selectionOf({{1, 2, 3, 4, 5, 6}, {7}})));
        const QString path = m_other->filePath(QStringLiteral("a.qd"));
        // An empty path stands for a cancelled save dialog.
        setFileDialogHook([&](const FileDialogRequest&) { return dialogAnswers ? path : QString(); });
        PromptRecorder recorder;
        recorder.expect(kSaveQuestion, Prompt::Answer(answer));
        QCOMPARE(m_app->frame()->canCloseType(), closes);
        QVERIFY(recorder.problems().isEmpty());
        // A file is written only after Yes with a path given.
        QCOMPARE(QFileInfo::exists(path), answer == int(Prompt::Answer::Yes) && dialogAnswers);
        // Whenever the type may close, the flag must be clear; when it may not, the bet still
        // counts as unsaved.
        QCOMPARE(doc()->purchaseList().changed, !closes);

        // The list goes with the type.
        if (closes) {
            m_app->frame()->closeType();
            QVERIFY(doc()->purchaseList().isEmpty());
            QVERIFY(!doc()->purchaseList().hasNumberBlock());
            return;
        }
        // Loading another list asks the same question first.
        {
            recorder.expect(kSaveQuestion, Prompt::Answer::Cancel);
            // Cancel on the repeated question keeps the one bet in the list.
            view->load();
            QVERIFY(recorder.problems().isEmpty());
            QCOMPARE(view->model()->rowCount(), 1);
        }
    }

    void duplicateFiltersKeepTheLastOfEqualBets_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("numbers") << int(CLSPurchaseListView::CmdFilterNumbers);
        QTest::newRow("bets") << int(CLSPurchaseListView::CmdFilterBets);
    }

    void duplicateFiltersKeepTheLastOfEqualBets()
    {
        QFETCH(int, command);
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        const Bet same{{1, 2, 3, 4, 5, 6}, {7}};
        // Three equal bets sit at positions 0, 2 and 4. Bet 1 differs only in its special, bet 3
        // only in its main numbers.
        const std::vector<Bet> bets{same, {{1, 2, 3, 4, 5, 6}, {8}}, same, {{2, 3, 4, 5, 6, 7}, {7}}, same};
        for (const Bet& bet : bets)
            QVERIFY(doc()->addSelectedNumbers(selectionOf(bet)));
        view->action(command)->trigger();
        // Each group of equal bets leaves only its last copy, so the list becomes bets 1, 3 and 4;
        // in this data both commands give the same result.
        QCOMPARE(test::betsOf(doc()->purchaseList()), (std::vector<Bet>{bets[1], bets[3], same}));
        QCOMPARE(bar<QLabel>(view, "betCount")->text(), QStringLiteral("3"));
    }

    void deletingTheOnlyRowKeepsTheNumberBlock()
    {
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        QVERIFY(doc()->addSelectedNumbers(selectionOf({{1, 2, 3, 4, 5, 6}, {7}})));
        // Cleared so that the later check shows the deletion itself set the flag.
        doc()->purchaseList().changed = false;
        PromptRecorder recorder;
        // Nothing selected: the key does nothing.
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(recorder.shown().isEmpty());
        // Clicks row 0, 40 pixels in and half a row down.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, view->rowHeight() / 2));
        QCOMPARE(view->currentRow(), 0);
        recorder.expect(kDeleteQuestion, Prompt::Answer::Cancel);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(view->model()->rowCount(), 1);
        // Ok on the second question deletes the row.
        recorder.expect(kDeleteQuestion, Prompt::Answer::Ok);
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(recorder.problems().isEmpty());
        QCOMPARE(recorder.shown().at(0).title, QStringLiteral("删除号码"));
        QCOMPARE(view->model()->rowCount(), 0);
        // The number block stays even though no bet is left.
        QVERIFY(doc()->purchaseList().hasNumberBlock());
        QVERIFY(doc()->purchaseList().changed);
        QCOMPARE(view->currentRow(), -1);
        QCOMPARE(bar<QLabel>(view, "betCount")->text(), QStringLiteral("0"));
        QCOMPARE(bar<QLabel>(view, "totalAmount")->text(), QStringLiteral("0"));
    }

    void thePriceSetsTheTotal()
    {
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        // Seven bets at the starting price of 2 give a total of 14.
        for (const Bet& bet : test::randomBets(7, 3))
            QVERIFY(doc()->addSelectedNumbers(selectionOf(bet)));
        auto* price = bar<QLineEdit>(view, "priceEdit");
        auto* total = bar<QLabel>(view, "totalAmount");
        QCOMPARE(price->text(), QStringLiteral("2"));
        QCOMPARE(total->text(), QStringLiteral("14"));
        price->selectAll();
        // Typing 5 over the selected text: 7 * 5 = 35.
        QTest::keyClicks(price, QStringLiteral("5"));
        QCOMPARE(total->text(), QStringLiteral("35"));
        // A text that is no number leaves the total as it was.
        price->setText(QStringLiteral("x"));
        QCOMPARE(total->text(), QStringLiteral("35"));
        price->clear();
        QCOMPARE(total->text(), QStringLiteral("35"));
        // The spin steps from the last price and stops at 99.
        price->setText(QStringLiteral("98"));
        for (int i = 0; i < 3; ++i)
            bar<QToolButton>(view, "priceUp")->click();
        QCOMPARE(price->text(), QStringLiteral("99"));
        // The first click reaches 99, the other two stop there, and 7 * 99 = 693.
        QCOMPARE(total->text(), QStringLiteral("693"));
    }

    void betsOfAReductionShowAtOnce()
    {
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        // 200 bets first, so the two results land at rows 200 and 201.
        for (const Bet& bet : test::randomBets(200, 4))
            QVERIFY(doc()->addSelectedNumbers(selectionOf(bet)));
        // A reduction's table of three bets, of which the result keeps two, with a banker and specials.
        const uint8_t table[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        const uint8_t banker[] = {33};
        const uint8_t specials[] = {16, 9};
        const BetSource source = test::resultSource(table, 5, banker, specials);
        // Each pair picks a table row and an index into specials, with -1 for none. {2, 0} gives
        // 11 to 15 with banker 33 and special 16; {0, -1} gives 1 to 5 and 33 with no special.
        QCOMPARE(doc()->addResultList({{2, 0}, {0, -1}}, source), 2);
        QCOMPARE(view->model()->rowCount(), 202);
        // 202 bets at the price of 2 make 404.
        QCOMPARE(bar<QLabel>(view, "totalAmount")->text(), QStringLiteral("404"));
        QCOMPARE(view->model()->cellText(200, 1), QStringLiteral(" 11  12  13  14  15  33  + 16 "));
        QCOMPARE(view->model()->cellText(201, 1), QStringLiteral("  1   2   3   4   5  33       "));
        // The first new bet comes into view.
        QVERIFY(view->firstVisibleRow() <= 200);
        QVERIFY(view->firstVisibleRow() + view->visibleRowCount() > 200);
    }

    void doubleClickShowsTheBetInTheStatistics()
    {
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        QVERIFY(doc()->addSelectedNumbers(selectionOf({{3, 8, 12, 19, 26, 30}, {9}})));
        QVERIFY(doc()->addSelectedNumbers(selectionOf({{1, 2, 3, 4, 5, 6}, {7}})));
        // Double click on row 0, which holds the first bet added.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, view->rowHeight() / 2));
        QCOMPARE(m_app->frame()->activeCommand(), int(CMainFrame::CmdStatistics));
        // The bet's numbers must reach the document's next-draw selection in their order.
        const NextDrawSelection& s = doc()->nextDrawSelection().selection();
        QCOMPARE(s.mainCount, 6);
        QCOMPARE(int(s.main[0]), 3);
        QCOMPARE(int(s.main[5]), 30);
        QCOMPARE(s.specialCount, 1);
        QCOMPARE(int(s.special[0]), 9);
        // Every other view reads the selection when it is next shown.
        QCOMPARE(m_app->frame()->refreshCode(CMainFrame::CmdHistory), 2);
    }

    void paintsSelectedRowsAndTheAreaBelowTheRows()
    {
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        for (const Bet& bet : test::randomBets(3, 5))
            QVERIFY(doc()->addSelectedNumbers(selectionOf(bet)));
        // While alive, the tester checks the model's answers against the rules of
        // QAbstractItemModel and reports failures through QtTest.
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view->setCurrentRow(1);
        // Rows start at the top of the viewport, so row r spans r * h to (r + 1) * h; with three
        // rows, y = 6 * h lies well below them.
        const QImage shot = view->viewport()->grab().toImage();
        const int h = view->rowHeight();
        // 3 pixels into column 1.
        const int col1 = view->header()->sectionPosition(1) + 3;
        QCOMPARE(QColor(shot.pixel(3, h + h / 2)), QColor(180, 180, 255)); // a selected row's column 0
        QCOMPARE(QColor(shot.pixel(3, h / 2)), QColor(247, 247, 247)); // another row's column 0
        QCOMPARE(QColor(shot.pixel(3, 6 * h)), QColor(247, 247, 247)); // below the last row
        QCOMPARE(QColor(shot.pixel(col1, 6 * h)), QColor(Qt::white));
        QCOMPARE(view->header()->sectionSize(0), 80);
        QCOMPARE(view->header()->sectionSize(2), 100);
    }

    void printsThePagesOfTheLayout()
    {
        CLSPurchaseListView* view = openList(test::makeType("ssq", 1, 33, 6, 16), {ssqDraw()});
        for (const Bet& bet : test::randomBets(150, 9))
            QVERIFY(doc()->addSelectedNumbers(selectionOf(bet)));
        const QString pdf = m_other->filePath(QStringLiteral("printed.pdf"));
        int expected = 0;
        int painted = -1;
        // The frame's print command reaches the view; the preview is answered by printing into a PDF file.
        view->setPrintRunner([&](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            const PurchaseListPrinter pages(
                doc()->purchaseList(), doc()->typeContext().type(), doc()->typeContext().flags());
            expected = pages.pageCount(printer);
            painted = view->printTo(printer);
            (void)paint;
        });
        QVERIFY(m_app->frame()->action(CMainFrame::CmdFilePrint)->isEnabled());
        m_app->frame()->action(CMainFrame::CmdFilePrint)->trigger();
        // 150 bets must need more than one page.
        QVERIFY(expected >= 2);
        QCOMPARE(painted, expected);
        QCOMPARE(pdfPageCount(pdf), expected);

        // "导出PDF(&E)..." writes the pages of an A4 printer.
        const QString exported = m_other->filePath(QStringLiteral("exported"));
        setFileDialogHook([&](const FileDialogRequest& r) {
            // Only a save request with a pdf suffix gets a name; the test expects the suffix to be
            // added to it.
            return r.save && r.defaultSuffix == QStringLiteral("pdf") ? exported : QString();
        });
        view->action(CLSPurchaseListView::CmdExportPdf)->trigger();
        QCOMPARE(pdfPageCount(exported + QStringLiteral(".pdf")), 3); // 150 bets, 63 lines to a page
        // A folder that is not there: the user hears of it, and no file is left half written.
        const QString nowhere = m_other->filePath(QStringLiteral("missing/list.pdf"));
        setFileDialogHook([&](const FileDialogRequest&) -> QString { return nowhere; });
        PromptRecorder recorder;
        recorder.expect(QStringLiteral("无法保存文件"));
        view->action(CLSPurchaseListView::CmdExportPdf)->trigger();
        QVERIFY(recorder.problems().isEmpty());
        QVERIFY(recorder.shown().at(0).detail.contains(QDir::toNativeSeparators(nowhere)));
        QVERIFY(!QFileInfo::exists(nowhere));

        // Page 1 as the layout has it, on an A4 page at 1200 dots per inch.
        TextRecorder page(9921, 14031, 1200);
        const PurchaseListPrinter printer(
            doc()->purchaseList(), doc()->typeContext().type(), doc()->typeContext().flags(), QDate(2011, 5, 7));
        const PurchasePrintLayout layout = printer.layout(page);
        {
            QPainter painter(&page);
            // The painter ends when the block closes, before the recorded lines are read.
            printer.paintPage(painter, 1, layout, printer.lineHeight(page));
        }
        QStringList wanted;
        // The lines the layout gives for page 1 are what the recorder must have collected.
        for (const PrintLine& line : layout.pageLines(doc()->purchaseList(), 1, doc()->typeContext().type(),
                 doc()->typeContext().flags(), QDate(2011, 5, 7)))
            wanted.append(line.text);
        const QStringList lines = page.lines();
        QCOMPARE(lines.size(), wanted.size());
        // Only the first four lines are compared text for text; the rest are compared by count,
        // with the first and last lines checked on their own.
        QCOMPARE(lines.mid(0, 4), wanted.mid(0, 4));
        QCOMPARE(lines.first(), QStringLiteral("购买清单         (2011-05-07)"));
        QCOMPARE(lines.last(), QStringLiteral("第1页/共%1页         总共 150 注").arg(layout.pageCount(150)));
    }

    void theCommandLineToolPrintsTheSampleList()
    {
        // Paths are built from the build directory, where the program and its sample files are
        // expected.
        const QString data = QStringLiteral(SARVELLO_BINARY_DIR "/bin/Data/");
        const QString pdf = m_other->filePath(QStringLiteral("sample.pdf"));
        QByteArray out;
        QByteArray err;
        const int code = test::runProgram(QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli"),
            {QStringLiteral("list"), QStringLiteral("pdf"), data + QStringLiteral("sample-ssq.vrd"),
                data + QStringLiteral("sample-ssq.qd"), pdf},
            &out, &err);
        QCOMPARE(code, 0);
        // 72 bets, 63 lines to an A4 page.
        QCOMPARE(out, QByteArray("pages 2\n"));
        QCOMPARE(pdfPageCount(pdf), 2);
    }

private:
    // Six from 33 with special 8, the same numbers the hit test draws for kind 1.
    static NUMSTRUCT ssqDraw() { return test::makeDraw(2025087, {9, 13, 17, 25, 28, 31}, 8); }

    CVornelDoc* doc() const { return m_app->document(); }

    // Opens a type with `draws` in a frame and shows the purchase list.
    CLSPurchaseListView* openList(TYPESTRUCT type, const std::vector<NUMSTRUCT>& draws)
    {
        const QString path = m_data->filePath(QStringLiteral("t.vrd"));
        // A non-empty result stops the setup, and the caller gets nullptr.
        if (!saveDataFile(path, type, {}, draws).isEmpty())
            return nullptr;
        // Settings live in an ini file in the other folder.
        auto settings = std::make_unique<QSettings>(m_other->filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        m_app = std::make_unique<CVornelApp>(std::move(settings));
        if (!m_app->initInstance({QStringLiteral("sarvello")}) || !m_app->openDocumentFile(path))
            return nullptr;
        CMainFrame* frame = m_app->frame();
        frame->activateWindow();
        // A frame that never becomes active only gives a warning, and the test goes on.
        if (!QTest::qWaitForWindowActive(frame))
            qWarning("the frame did not become active");
        frame->switchView(CMainFrame::CmdPurchaseList);
        // nullptr when the active view is not the purchase list view.
        auto* view = qobject_cast<CLSPurchaseListView*>(frame->activeView());
        if (view)
            view->setFocus();
        return view;
    }

    template <typename T> static T* bar(CLSPurchaseListView* view, const char* name)
    {
        T* found = view->dialogBar()->findChild<T*>(QString::fromLatin1(name));
        // qFatal ends the run, so callers never get nullptr.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    static void clickBar(CLSPurchaseListView* view, int command)
    {
        // Buttons are named "button" followed by the command number.
        bar<QPushButton>(view, QStringLiteral("button%1").arg(command).toLatin1().constData())->click();
    }

    // Holds the data file t.vrd written by openList.
    std::unique_ptr<QTemporaryDir> m_data;
    // Holds the settings file, saved lists and PDFs.
    std::unique_ptr<QTemporaryDir> m_other;
    // Reset in cleanup after each test.
    std::unique_ptr<CVornelApp> m_app;
};

QTEST_MAIN(PurchaseListViewTest)
#include "PurchaseListViewTest.moc"
