// The curve trajectory, the golden section and the probability chart in the frame, driven as a user would.
#include "analysis/ui/CLSFourierView.h"
#include "analysis/ui/CLSGailvtuView.h"
#include "analysis/ui/CLSGoldDivView.h"
#include "core/DrawHistory.h"
#include "core/NextDrawSelection.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"

#include "support/ProgramStart.h"
#include "support/PromptRecorder.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace sarvello;

class GoldCurveViewsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::answerFirstStart(); }

    void init()
    {
        test::failOnWarningsButSizeHints();
        test::makeFolders(m_data, &m_other);
    }

    void cleanup()
    {
        m_app.reset();
        setFileDialogHook({});
    }

    // Position 2's end point dragged below position 1 stops one above it; the other views learn of the change.
    void curveDragStopsAtTheNeighbour()
    {
        CMainFrame* frame = openType(1);
        QVERIFY(frame);
        QTest::keyClick(frame, Qt::Key_F2);
        setSelection({3, 10, 20, 25, 30, 33}, 5);
        QTest::keyClick(frame, Qt::Key_F5);
        auto* view = qobject_cast<CLSFourierView*>(frame->activeView());
        QVERIFY(view);
        QCOMPARE(view->painter().sampleCount(), 8);
        QCOMPARE(selectedMains(), (std::vector<int>{3, 10, 20, 25, 30, 33}));

        const CurveLayout& l = view->painter().layout();
        drag(view, view->painter().endPoint(1), l.yOf(1));
        QCOMPARE(selectedMains(), (std::vector<int>{3, 4, 20, 25, 30, 33}));
        QCOMPARE(frame->refreshCode(CMainFrame::CmdTrend), 2);
        QCOMPARE(view->painter().dragged(), CurveChartPainter::kNone);
        // the trajectory ends at the new value
        QCOMPARE(view->painter().endPoint(1).y(), l.yOf(4));

        // upwards it stops below the next slot
        drag(view, view->painter().endPoint(1), l.yOf(28));
        QCOMPARE(selectedMains()[1], 19);
        // the blue ball keeps inside its own pool
        drag(view, view->painter().endPoint(kCurveSpecial), l.yOf(31));
        QCOMPARE(int(selection().special[0]), 16);
        // a press on the body of a curve highlights it and changes nothing
        const QPoint body(l.xOf(2), view->painter().trajectoryY(5, l.xOf(2)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, body - view->scrollOffset());
        QCOMPARE(view->painter().highlighted(), 5);
        QCOMPARE(selectedMains(), (std::vector<int>{3, 19, 20, 25, 30, 33}));
    }

    // A kind 0 type: a main number dragged onto the special pushes the special to the next free number.
    void curveDragPushesTheSpecialAside()
    {
        CMainFrame* frame = openType(0);
        QVERIFY(frame);
        setSelection({3, 10, 15, 22, 25, 30}, 20);
        QTest::keyClick(frame, Qt::Key_F5);
        auto* view = qobject_cast<CLSFourierView*>(frame->activeView());
        QVERIFY(view);
        const CurveLayout& l = view->painter().layout();
        // the special passes 21 and stops there: 22 is a main number
        drag(view, view->painter().endPoint(kCurveSpecial), l.yOf(22));
        QCOMPARE(int(selection().special[0]), 21);
        drag(view, view->painter().endPoint(3), l.yOf(21));
        QCOMPARE(selectedMains(), (std::vector<int>{3, 10, 15, 21, 25, 30}));
        QCOMPARE(int(selection().special[0]), 22);
        QCOMPARE(view->painter().endPoint(kCurveSpecial).y(), l.yOf(22));
    }

    // "+" and "-" zoom between 1 and 10; the menu items follow the limits.
    void curveZoomKeys()
    {
        CMainFrame* frame = openType(1, 40);
        QVERIFY(frame);
        QTest::keyClick(frame, Qt::Key_F5);
        auto* view = qobject_cast<CLSFourierView*>(frame->activeView());
        QVERIFY(view);
        // an empty selection was completed at random
        QCOMPARE(selection().mainCount, 6);
        QCOMPARE(view->options().zoom, 4);
        QCOMPARE(view->painter().chartSize().width(), 32 * 64 + 28);
        QTest::keyClick(frame, Qt::Key_Plus);
        QCOMPARE(view->options().zoom, 5);
        QCOMPARE(view->painter().chartSize().width(), 32 * 80 + 28);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(frame, Qt::Key_Plus);
        QCOMPARE(view->options().zoom, 10);
        QVERIFY(!view->action(CLSFourierView::CmdZoomIn)->isEnabled());
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(frame, Qt::Key_Minus);
        QCOMPARE(view->options().zoom, 1);
        QVERIFY(!view->action(CLSFourierView::CmdZoomOut)->isEnabled());
        QVERIFY(view->action(CLSFourierView::CmdZoomIn)->isEnabled());
        QCOMPARE(view->painter().chartSize().width(), 32 * 16 + 28);
        // the bar's buttons do the same
        view->barControl(CLSFourierView::CmdZoomIn)->click();
        QCOMPARE(view->options().zoom, 2);
        // line mode from the bar, and the menu's check marks follow
        view->barControl(CLSFourierView::CmdLineMode)->click();
        QVERIFY(!view->options().curveMode);
        QVERIFY(view->action(CLSFourierView::CmdLineMode)->isChecked());
        QVERIFY(!view->action(CLSFourierView::CmdCurveMode)->isChecked());
    }

    // F4 ranks every row by the draws before it; the row's numbers are balls in the columns that show them.
    void goldenSectionView()
    {
        CMainFrame* frame = openType(1, 30);
        QVERIFY(frame);
        QTest::keyClick(frame, Qt::Key_F4);
        auto* view = qobject_cast<CLSGoldDivView*>(frame->activeView());
        QVERIFY(view);
        const GoldChartPainter& chart = view->painter();
        QCOMPARE(chart.layout().drawCount, 30);
        // the newest rows are in view
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());

        const std::vector<NUMSTRUCT>& draws = m_app->document()->draws().draws();
        const QImage image = chart.renderImage();
        const GoldTable::Row row = view->table().row(29, draws);
        for (int i = 0; i < 6; ++i) {
            const int column = row.columnOf(draws[29].numbers[i], 1);
            QVERIFY(column >= 0);
            const QRect cell = chart.layout().grid().cellRect(column, 29);
            const QColor c = image.pixelColor(cell.left() + 4, cell.center().y());
            QVERIFY2(c.red() > 180 && c.blue() < 100, qPrintable(c.name()));
        }
        // the first row shows the pool in its natural order: no ball, dark blue digits on white
        QCOMPARE(view->table().row(0, draws).shownAt(0, 1), 1);
        QCOMPARE(view->table().row(0, draws).shownAt(32, 1), 33);
        QVERIFY(frame->action(CMainFrame::CmdGoldDiv)->isEnabled());
    }

    // Digit types have no golden section.
    void goldenSectionNotForDigits()
    {
        CMainFrame* frame = openType(2);
        QVERIFY(frame);
        QVERIFY(!frame->action(CMainFrame::CmdGoldDiv)->isEnabled());
    }

    // The tools menu opens the probability chart; the window and "包含特码" recount.
    void probabilityChart()
    {
        CMainFrame* frame = openType(0, 30);
        QVERIFY(frame);
        QAction* item = frame->action(CMainFrame::CmdProbability);
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("概率图表"));
        QCOMPARE(frame->action(CMainFrame::CmdColdPick)->text(), QStringLiteral("冷号选号"));
        item->trigger();
        auto* view = qobject_cast<CLSGailvtuView*>(frame->activeView());
        QVERIFY(view);
        QCOMPARE(view->windowChoice()->currentText(), QStringLiteral("全部"));
        const auto sumOfTotals = [&] {
            int sum = 0;
            for (int r = 0; r < view->counts().rows(); ++r)
                sum += view->counts().total(r);
            return sum;
        };
        QCOMPARE(sumOfTotals(), 30 * 6);
        view->windowChoice()->setCurrentIndex(0); // 10期
        QCOMPARE(sumOfTotals(), 10 * 6);
        QVERIFY(view->specialCheck()->isVisibleTo(view->specialCheck()->parentWidget()));
        view->specialCheck()->setChecked(true);
        QCOMPARE(sumOfTotals(), 10 * 7);
        // the special never counts in a position column
        int positions = 0;
        for (int r = 0; r < view->counts().rows(); ++r)
            for (int p = 0; p < 6; ++p)
                positions += view->counts().cell(r, p);
        QCOMPARE(positions, 10 * 6);
        // bars: the largest total fills its cell but for 32 pixels
        int widest = 0;
        for (int r = 0; r < view->counts().rows(); ++r)
            widest = std::max(widest, view->painter().barWidth(r, 1));
        QCOMPARE(widest, ProbabilityChartPainter::kCountWidth - 32);
        // the hovered row follows the mouse
        const QPoint over(100, ProbabilityChartPainter::kHeaderHeight + 3 * 18 + 5);
        QTest::mouseMove(view->viewport(), over);
        QCOMPARE(view->painter().hovered(), 3);

        // the cold-number pick is a page until it is built
        frame->action(CMainFrame::CmdColdPick)->trigger();
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdColdPick));
    }

    // "保存图片(&I)..." in the three views writes the whole chart.
    void threeViewsSaveAPicture()
    {
        CMainFrame* frame = openType(1);
        QVERIFY(frame);
        QTemporaryDir out;
        QString target;
        setFileDialogHook([&](const FileDialogRequest& request) {
            return request.defaultSuffix == QStringLiteral("png") ? target : QString();
        });
        QTest::keyClick(frame, Qt::Key_F4);
        auto* golden = qobject_cast<CLSGoldDivView*>(frame->activeView());
        QVERIFY(golden);
        target = out.filePath(QStringLiteral("golden"));
        golden->saveImageAction()->trigger();
        const QImage goldenImage(out.filePath(QStringLiteral("golden.png")));
        QCOMPARE(goldenImage.size(), QSize(100 + 33 * 18, 12 * 18 + 51));

        QTest::keyClick(frame, Qt::Key_F5);
        auto* curve = qobject_cast<CLSFourierView*>(frame->activeView());
        QVERIFY(curve);
        target = out.filePath(QStringLiteral("curve.png"));
        curve->action(CLSFourierView::CmdSaveImage)->trigger();
        QCOMPARE(QImage(target).size(), curve->painter().chartSize());

        frame->action(CMainFrame::CmdProbability)->trigger();
        auto* probability = qobject_cast<CLSGailvtuView*>(frame->activeView());
        QVERIFY(probability);
        target = out.filePath(QStringLiteral("probability.png"));
        probability->menus().at(0)->actions().at(0)->trigger();
        QCOMPARE(QImage(target).size(), QSize(80 + 7 * 160, 20 + 33 * 18));
    }

private:
    void setSelection(std::initializer_list<int> mains, int special)
    {
        NextDrawSelection s;
        for (int v : mains)
            s.main[s.mainCount++] = static_cast<int8_t>(v);
        s.special[0] = static_cast<int8_t>(special);
        s.specialCount = 1;
        m_app->document()->nextDrawSelection().setSelection(s);
    }

    const NextDrawSelection& selection() const { return m_app->document()->nextDrawSelection().selection(); }

    std::vector<int> selectedMains() const
    {
        return std::vector<int>(selection().main, selection().main + selection().mainCount);
    }

    void drag(CLSFourierView* view, QPoint from, int toY)
    {
        QWidget* port = view->viewport();
        const QPoint start = from - view->scrollOffset();
        const QPoint end(start.x(), toY - view->scrollOffset().y());
        QTest::mousePress(port, Qt::LeftButton, {}, start);
        const QPoint middle(start.x(), (start.y() + end.y()) / 2);
        for (const QPoint& at : {middle, end}) {
            QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(port, &move);
        }
        QTest::mouseRelease(port, Qt::LeftButton, {}, end);
    }

    CMainFrame* openType(uint8_t kind, int draws = 12)
    {
        return test::startWithType(m_app, *m_data, *m_other, kind, draws);
    }

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_other;
    std::unique_ptr<CVornelApp> m_app;
};

QTEST_MAIN(GoldCurveViewsTest)
#include "GoldCurveViewsTest.moc"
