/*
 * Tests for the ball pool widget, the ball queue widget and the list-selection helpers, driven by
 * real mouse clicks and checked against the widget's grabbed pixels. Before each test, init makes
 * any Qt message fail the test and reopens m_type from a freshly built type. Every widget is built
 * on m_type. Clicks are aimed with ballRect and slotRect. A ball's state is read from its colour:
 * green where nothing is picked or lit, another colour once it is.
 */
#include "controls/ui/BallImages.h"
#include "controls/ui/CBallQueueStatic.h"
#include "controls/ui/CPoolStatic.h"
#include "controls/ui/ListSelection.h"
#include "core/TypeContext.h"

#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QListWidget>
#include <QtTest>

using namespace sarvello;

namespace {

// Clicks the centre of `target`, in the widget's own coordinates, with no modifier keys.
void click(QWidget* widget, QRect target, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(widget, button, {}, target.center());
}

// The colour at the middle of a ball's top half, clear of its number.
QColor ballColour(QWidget* widget, QRect ball)
{
    // Each call renders the widget again, so the result reflects any repaint since the last call.
    return widget->grab().toImage().pixelColor(ball.center().x(), ball.top() + 4);
}

// Only green dominance is tested, so any picked, banker or lit colour counts as not green.
bool looksGreen(const QColor& c)
{
    return c.green() > c.red() && c.green() > c.blue();
}

} // namespace

class BallWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so no test sees the picks or settings of another.
    void init()
    {
        test::failOnQtMessages();
        m_type.open(test::makeType("ssq", 1, 33, 6, 16), QStringLiteral("ssq.vrd"));
    }

    void poolRefusesASeventhPick()
    {
        CPoolStatic pool(m_type);
        pool.show();
        QSignalSpy changed(&pool, &CPoolStatic::changed);
        // Clicks balls 0, 3, …, 18. The seventh click, on 18, is refused, so the picks stay at
        // six, `changed` fires six times and ball 18 stays green.
        for (int i = 0; i < 7; ++i)
            click(&pool, pool.ballRect(i * 3));
        QCOMPARE(pool.pool().picks(), (std::vector<int>{0, 3, 6, 9, 12, 15}));
        QCOMPARE(changed.count(), 6);
        QVERIFY(!looksGreen(ballColour(&pool, pool.ballRect(0))));
        QVERIFY(looksGreen(ballColour(&pool, pool.ballRect(18))));
    }

    void ownersVetoKeepsTheBallUnselected()
    {
        CPoolStatic pool(m_type);
        pool.show();
        QList<int> asked;
        // Packs the index into the upper bits and the kind into the lower, so one list compare
        // checks both. Returning -1 vetoes the add, so the ball must stay unpicked and green.
        pool.setBeforeAdd([&asked](int index, int kind) {
            asked << (index << 16 | kind);
            return -1;
        });
        click(&pool, pool.ballRect(4));
        QCOMPARE(asked, QList<int>{4 << 16 | BallPick});
        QVERIFY(!pool.contains(4, BallPick));
        QVERIFY(looksGreen(ballColour(&pool, pool.ballRect(4))));
    }

    void rightClickMakesBankersInMagenta()
    {
        CPoolStatic pool(m_type);
        // Allows one banker before the widget is shown, so the right-click on ball 2 can make it a
        // banker. Magenta is checked as red and blue each above green.
        pool.pool().setMaxBankers(1);
        pool.show();
        click(&pool, pool.ballRect(2), Qt::RightButton);
        QVERIFY(pool.contains(2, BallBanker));
        const QColor c = ballColour(&pool, pool.ballRect(2));
        QVERIFY2(c.red() > c.green() && c.blue() > c.green(), qPrintable(c.name()));
    }

    void flashModeLightsABallForAMoment()
    {
        CPoolStatic pool(m_type);
        // In flash mode a click lights the ball only briefly. QTRY_VERIFY polls until it turns
        // green again, and a second click on the same ball adds 7 to the picks once more.
        pool.setFlashMode(true);
        pool.show();
        click(&pool, pool.ballRect(7));
        QVERIFY(!looksGreen(ballColour(&pool, pool.ballRect(7))));
        QTRY_VERIFY(looksGreen(ballColour(&pool, pool.ballRect(7))));
        click(&pool, pool.ballRect(7));
        QCOMPARE(pool.pool().picks(), (std::vector<int>{7, 7}));
    }

    void queueOfSevenRefusesAnEighthAndRemovesOnClick()
    {
        CBallQueueStatic queue(m_type);
        queue.setCapacity(7);
        queue.resize(queue.sizeHint());
        queue.show();
        // Indexes are added out of order and come back sorted. With all seven slots full, the
        // eighth add returns false.
        for (int i : {20, 3, 11, 0, 5, 9, 1})
            QVERIFY(queue.add(i));
        QVERIFY(!queue.add(30));
        QCOMPARE(queue.queue().indexes(), (std::vector<uint8_t>{0, 1, 3, 5, 9, 11, 20}));

        int answer = -1;
        QList<int> asked;
        // The callback records the index and state of each asked removal. Answering -1 keeps the
        // ball, so the count stays 7. Answering 0 removes it, and slot 2 holds index 3 after
        // sorting, so `asked` ends as {3, 0, 3, 0}.
        queue.setBeforeRemove([&](int index, int state) {
            asked << index << state;
            return answer;
        });
        click(&queue, queue.slotRect(2));
        QCOMPARE(queue.count(), 7);
        answer = 0;
        click(&queue, queue.slotRect(2));
        QCOMPARE(queue.queue().indexes(), (std::vector<uint8_t>{0, 1, 5, 9, 11, 20}));
        QCOMPARE(asked, (QList<int>{3, 0, 3, 0}));
        click(&queue, queue.slotRect(6)); // empty slot: nothing asked
        QCOMPARE(asked.size(), 4);
    }

    void queueShowsNumbersFromTheBase()
    {
        CBallQueueStatic queue(m_type);
        queue.setCapacity(3);
        // The queue is never shown; grab still paints it at this size.
        queue.resize(100, 40);
        queue.add(0);
        const QImage image = queue.grab().toImage();
        // Slot 0 holds ball 0 and is not green; the empty slot 1 is green.
        QVERIFY(!looksGreen(image.pixelColor(queue.slotRect(0).center().x(), queue.slotRect(0).top() + 4)));
        QVERIFY(looksGreen(image.pixelColor(queue.slotRect(1).center().x(), queue.slotRect(1).top() + 4)));
        // The bump edge: light inside the dark outer line.
        QCOMPARE(image.pixelColor(1, 20).rgb(), QColor(255, 255, 255).rgb());
    }

    void selectAllLeavesSingleSelectionListsAlone()
    {
        QListWidget list;
        list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list.setSelectionMode(QAbstractItemView::SingleSelection);
        list.item(1)->setSelected(true);
        // With SingleSelection both helpers return false and leave the one selected row as it is.
        // Under ExtendedSelection, inverting turns 1 of 3 selected into 2, with row 1 cleared.
        QVERIFY(!selectAllRows(&list));
        QVERIFY(!invertRowSelection(&list));
        QCOMPARE(list.selectedItems().size(), 1);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        QVERIFY(invertRowSelection(&list));
        QCOMPARE(list.selectedItems().size(), 2);
        QVERIFY(!list.item(1)->isSelected());
        QVERIFY(selectAllRows(&list));
        QCOMPARE(list.selectedItems().size(), 3);
    }

private:
    TypeContext m_type;
};

QTEST_MAIN(BallWidgetsTest)
#include "BallWidgetsTest.moc"
