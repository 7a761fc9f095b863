/*
 * Drives CNumDlg the way a user would and checks two things: the layout it builds for each lottery
 * kind, and the NUMSTRUCT it writes back on accept. Every test first opens a type in the one
 * shared TypeContext with openType, then builds the dialog on a local NUMSTRUCT in AddMode or
 * ModifyMode. Balls are chosen by clicking the centre of their rectangles. Line edits and labels
 * are found by object name, so the names used here must match the dialog's children. Where a test
 * expects or forbids prompts, a PromptRecorder catches them.
 */
#include "controls/ui/CBallQueueStatic.h"
#include "controls/ui/CPoolStatic.h"
#include "core/TypeContext.h"
#include "history/ui/CNumDlg.h"

#include "support/PromptRecorder.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace sarvello;
using test::PromptRecorder;

namespace {

// The type the dialogs are made for.
TypeContext& theType()
{
    // A function-local static, built on first use and shared by every test, so each test must call
    // openType before it builds a dialog.
    static TypeContext type;
    return type;
}

void openType(uint8_t kind, uint8_t pool, uint8_t main, uint8_t special)
{
    // The four numbers pass to test::makeType in the same order, and every test uses the same file
    // name for the opened type.
    theType().open(test::makeType("t", kind, pool, main, special), QStringLiteral("t.vrd"));
}

// Clicks the centre of the ball at a zero-based index. In these tests index i stands for number i
// + 1, except in the digit game, where it stands for the digit i itself.
void pick(CPoolStatic* pool, int index)
{
    QTest::mouseClick(pool, Qt::LeftButton, {}, pool->ballRect(index).center());
}

void setText(CNumDlg& dlg, const char* name, const QString& text)
{
    auto* edit = dlg.findChild<QLineEdit*>(QString::fromLatin1(name));
    // QVERIFY returns from this helper only; the failure is still recorded for the running test,
    // which goes on.
    QVERIFY(edit);
    edit->setText(text);
}

QString text(CNumDlg& dlg, const char* name)
{
    return dlg.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

std::vector<int> numbers(const NUMSTRUCT& d, int count)
{
    // Copies the first count entries of the draw's number array, in stored order.
    return std::vector<int>(d.numbers, d.numbers + count);
}

} // namespace

class NumDlgTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function.
    void init() { test::failOnQtMessages(); }

    void laysOutByKind_data()
    {
        // Each row names a kind and its special count, then what the dialog should show: a second
        // pool or not, the main pool's position, its caption, the first prize caption, and whether
        // the special queue is visible.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("special");
        QTest::addColumn<bool>("secondPool");
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QString>("mainCaption");
        QTest::addColumn<QString>("prizeCaption");
        QTest::addColumn<bool>("specialQueue");
        QTest::newRow("lotto with special")
            << 0 << 1 << false << QPoint(85, 75) << QStringLiteral("正选号") << QStringLiteral("特等奖注数：") << true;
        QTest::newRow("lotto without") << 0 << 0 << false << QPoint(85, 75) << QStringLiteral("正选号")
                                       << QStringLiteral("一等奖注数") << false;
        QTest::newRow("ssq") << 1 << 16 << true << QPoint(15, 75) << QStringLiteral("红色球")
                             << QStringLiteral("一等奖注数") << true;
        QTest::newRow("gold and silver") << 3 << 18 << true << QPoint(15, 75) << QStringLiteral("银球")
                                         << QStringLiteral("一等奖注数") << true;
        QTest::newRow("two steps") << 4 << 32 << true << QPoint(15, 75) << QStringLiteral("一步区")
                                   << QStringLiteral("一等奖注数") << true;
        // A separate pool without names of its own: the queues keep their default captions.
        QTest::newRow("big lotto") << 5 << 12 << true << QPoint(15, 75) << QStringLiteral("正选号")
                                   << QStringLiteral("一等奖注数") << true;
    }

    void laysOutByKind()
    {
        QFETCH(int, kind);
        QFETCH(int, special);
        QFETCH(bool, secondPool);
        QFETCH(QPoint, mainAt);
        QFETCH(QString, mainCaption);
        QFETCH(QString, prizeCaption);
        QFETCH(bool, specialQueue);
        // Kind 4 gets a 36-ball pool and the others 33; every row uses six main numbers and the
        // row's special count.
        openType(uint8_t(kind), kind == 4 ? 36 : 33, 6, uint8_t(special));
        NUMSTRUCT draw{};
        CNumDlg dlg(theType(), draw, CNumDlg::AddMode);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("增加号码"));
        QCOMPARE(dlg.secondPool()->isVisibleTo(&dlg), secondPool);
        // Without a second pool the main pool sits at x 85; with one it moves left to x 15 to make
        // room.
        QCOMPARE(dlg.mainPool()->pos(), mainAt);
        QCOMPARE(dlg.specialQueue()->isVisibleTo(&dlg), specialQueue);
        // prizeCaption0 is the first prize label; for kind 0 its text depends on whether the type
        // has a special.
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("prizeCaption0"))->text(), prizeCaption);
        bool captionFound = false;
        // Any label may carry the main pool's caption, so the loop only asks that one of them
        // does.
        for (QLabel* label : dlg.findChildren<QLabel*>())
            captionFound = captionFound || label->text() == mainCaption;
        QVERIFY(captionFound);
        if (kind == 4) {
            // For kind 4 the main pool is 8 by 5 balls of 26 pixels, 208 by 130. The second pool
            // sits 20 pixels to its right at x 228, in 7 columns.
            QCOMPARE(dlg.mainPool()->size(), QSize(8 * 26, 5 * 26));
            QCOMPARE(dlg.secondPool()->pos(), QPoint(8 * 26 + 20, 75));
            QCOMPARE(dlg.secondPool()->pool().columns(), 7);
        }
        // Every control stays inside the dialog.
        for (QWidget* w : dlg.findChildren<QWidget*>()) {
            // Only visible direct children are checked, because their geometry is given in the
            // dialog's own coordinates.
            if (w->isVisibleTo(&dlg) && w->parentWidget() == &dlg)
                QVERIFY2(dlg.rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    void entersATwoPoolDraw()
    {
        openType(1, 33, 6, 16);
        PromptRecorder recorder;
        NUMSTRUCT draw{};
        // The issue must appear in its edit, and the hour, set by no field in this test, must come
        // back unchanged.
        draw.issue = 2024050;
        draw.hour = 21;
        CNumDlg dlg(theType(), draw, CNumDlg::AddMode);
        QCOMPARE(text(dlg, "issueEdit"), QStringLiteral("2024050"));
        // Picked out of order: indexes 32, 4, 10, 0, 21, 7 are numbers 33, 5, 11, 1, 22, 8, stored
        // sorted as 1, 5, 8, 11, 22, 33.
        for (int i : {32, 4, 10, 0, 21, 7})
            pick(dlg.mainPool(), i);
        pick(dlg.secondPool(), 3);
        pick(dlg.secondPool(), 12); // one special at a time: the later choice wins
        QCOMPARE(dlg.secondPool()->pool().picks(), std::vector<int>{12});
        setText(dlg, "salesEdit", QStringLiteral("3500000"));
        setText(dlg, "yearEdit", QStringLiteral("2024"));
        setText(dlg, "monthEdit", QStringLiteral("5"));
        setText(dlg, "dayEdit", QStringLiteral("2"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // A complete entry must not raise any prompt.
        QCOMPARE(recorder.shown().size(), 0);
        QCOMPARE(numbers(draw, 6), (std::vector<int>{1, 5, 8, 11, 22, 33}));
        // Second-pool index 12 is special number 13.
        QCOMPARE(int(draw.specialNumber), 13);
        // Only fields given text set their bits; the top prize count stayed empty, so its bit is
        // clear.
        QCOMPARE(draw.present, uint32_t(PresentSales | PresentYear | PresentMonthDay));
        QCOMPARE(int(draw.hour), 21);
    }

    void digitGameKeepsTheEnteredOrder()
    {
        // Kind 2 with ten digits, three positions and no special.
        openType(2, 10, 3, 0);
        NUMSTRUCT draw{};
        draw.issue = 8;
        CNumDlg dlg(theType(), draw, CNumDlg::AddMode);
        QVERIFY(!dlg.specialQueue()->isVisibleTo(&dlg));
        for (int digit : {7, 3, 7})
            pick(dlg.mainPool(), digit);
        pick(dlg.mainPool(), 1); // full
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Digits keep the click order, repeats included. The fourth entry stays zero because the
        // three positions were already full when 1 was clicked.
        QCOMPARE(numbers(draw, 4), (std::vector<int>{7, 3, 7, 0}));
    }

    void mainPoolServesTheSpecialWithoutASecondPool()
    {
        // Kind 0, seven from 30, with one special drawn from the same pool.
        openType(0, 30, 7, 1);
        NUMSTRUCT draw{};
        draw.issue = 1;
        CNumDlg dlg(theType(), draw, CNumDlg::AddMode);
        // Clicks indexes 20 down to 13. The first seven fill the main queue, and the eighth,
        // number 14, is expected in the special queue.
        for (int i = 0; i < 8; ++i)
            pick(dlg.mainPool(), 20 - i);
        QCOMPARE(dlg.specialQueue()->count(), 1);
        // Taking the special out of its queue releases it in the pool.
        QTest::mouseClick(dlg.specialQueue(), Qt::LeftButton, {}, dlg.specialQueue()->slotRect(0).center());
        QVERIFY(dlg.mainPool()->pool().specials().empty());
        // Index 2 becomes the new special, number 3; the main numbers stay at indexes 14 to 20,
        // which are numbers 15 to 21.
        pick(dlg.mainPool(), 2);
        dlg.accept();
        QCOMPARE(numbers(draw, 7), (std::vector<int>{15, 16, 17, 18, 19, 20, 21}));
        QCOMPARE(int(draw.specialNumber), 3);
    }

    void refusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QString>("issue");
        // picks is the number of balls clicked: six main ones, plus index 0 of the second pool
        // when it is 7. Empty month and day leave the date out.
        QTest::addColumn<int>("picks");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("issue 0") << QStringLiteral("0") << 7 << QString() << QString()
                                 << QStringLiteral("请检查期号输入是否正确！") << QStringLiteral("期号错误");
        QTest::newRow("no digits") << QStringLiteral("abc") << 7 << QString() << QString()
                                   << QStringLiteral("请检查期号输入是否正确！") << QStringLiteral("期号错误");
        QTest::newRow("no special") << QStringLiteral("12") << 6 << QString() << QString()
                                    << QStringLiteral("请检查号码输入是否完全！") << QStringLiteral("号码错误");
        QTest::newRow("30 February") << QStringLiteral("12") << 7 << QStringLiteral("2") << QStringLiteral("30")
                                     << QStringLiteral("日期输入错误！") << QStringLiteral("日期错误");
    }

    void refusesWhatCannotBeStored()
    {
        QFETCH(QString, issue);
        QFETCH(int, picks);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, message);
        QFETCH(QString, title);
        openType(1, 33, 6, 16);
        PromptRecorder recorder;
        // The dialog must show exactly this message; problems() is checked empty afterwards.
        recorder.expect(message);
        NUMSTRUCT draw{};
        // A copy of the zeroed draw, compared bytewise after the refusal to show that the dialog
        // wrote nothing into it.
        const NUMSTRUCT before = draw;
        CNumDlg dlg(theType(), draw, CNumDlg::AddMode);
        setText(dlg, "issueEdit", issue);
        // Indexes 0 to 5 are numbers 1 to 6; a seventh pick is special 1 from the second pool.
        for (int i = 0; i < std::min(picks, 6); ++i)
            pick(dlg.mainPool(), i);
        if (picks > 6)
            pick(dlg.secondPool(), 0);
        setText(dlg, "monthEdit", month);
        setText(dlg, "dayEdit", day);
        dlg.accept();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().title, title);
        QCOMPARE(recorder.shown().first().icon, Prompt::Icon::Warning);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(memcmp(&draw, &before, sizeof draw) == 0);
        // The typed text stays in the edit after the refusal, so it can be corrected.
        QCOMPARE(text(dlg, "monthEdit"), month);
    }

    void emptyDayStoresNoDate()
    {
        openType(2, 10, 3, 0);
        NUMSTRUCT draw{};
        draw.issue = 3;
        CNumDlg dlg(theType(), draw, CNumDlg::AddMode);
        for (int digit : {1, 2, 3})
            pick(dlg.mainPool(), digit);
        setText(dlg, "monthEdit", QStringLiteral("2"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Month 2 without a day sets no date bit, and with no other field filled present stays 0.
        QCOMPARE(draw.present, 0u);
    }

    void modifyModePreselectsTheDraw()
    {
        openType(1, 33, 6, 16);
        // Numbers 2, 9, 14, 20, 31, 33 with special 16 must preselect main-pool indexes 1, 8, 13,
        // 19, 30, 32 and second-pool index 15.
        NUMSTRUCT draw = test::makeDraw(77, {2, 9, 14, 20, 31, 33}, 16);
        draw.present = PresentMonthDay | PresentTopPrizeCount;
        draw.topPrizeCount = 4;
        draw.month = 11;
        draw.day = 3;
        draw.year = 2011; // no year bit: not shown
        CNumDlg dlg(theType(), draw, CNumDlg::ModifyMode);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("修改号码"));
        QCOMPARE(dlg.mainPool()->pool().picks(), (std::vector<int>{1, 8, 13, 19, 30, 32}));
        QCOMPARE(dlg.secondPool()->pool().picks(), std::vector<int>{15});
        QCOMPARE(dlg.specialQueue()->at(0), 15);
        // The year is 2011 but PresentYear is not set, so its edit stays empty; sales has no bit
        // either and stays empty too.
        QCOMPARE(text(dlg, "yearEdit"), QString());
        QCOMPARE(text(dlg, "monthEdit"), QStringLiteral("11"));
        QCOMPARE(text(dlg, "dayEdit"), QStringLiteral("3"));
        QCOMPARE(text(dlg, "topPrizeCountEdit"), QStringLiteral("4"));
        QCOMPARE(text(dlg, "salesEdit"), QString());
        // A number taken out of the queue is released in the pool.
        QTest::mouseClick(dlg.mainQueue(), Qt::LeftButton, {}, dlg.mainQueue()->slotRect(0).center());
        // Slot 0 holds the lowest number, 2, at pool index 1, which is no longer picked.
        QVERIFY(!dlg.mainPool()->contains(1, BallPick));
    }

    void modifyModeSkipsNumbersOutsideThePool()
    {
        openType(1, 33, 6, 16);
        // 0 and 200 lie outside 1 to 33, and 40 lies outside 1 to 16, so four main numbers and no
        // special are preselected.
        NUMSTRUCT draw = test::makeDraw(5, {0, 9, 14, 20, 31, 200}, 40);
        CNumDlg dlg(theType(), draw, CNumDlg::ModifyMode);
        QCOMPARE(dlg.mainQueue()->count(), 4);
        QCOMPARE(dlg.specialQueue()->count(), 0);
    }
};

QTEST_MAIN(NumDlgTest)
#include "NumDlgTest.moc"
