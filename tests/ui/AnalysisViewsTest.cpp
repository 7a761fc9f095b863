// The chart painter, the trend chart and the statistics list in the frame, driven as a user would.
#include "analysis/ui/CBarBallListCtrl.h"
#include "analysis/ui/CLSPlotTrendView.h"
#include "analysis/ui/CLSStatisticsView.h"
#include "analysis/ui/CTrendViewZoneSetDlg.h"
#include "analysis/ui/TrendChartPainter.h"
#include "history/HistoryModel.h"
#include "history/ui/CLSManageView.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"

#include "support/ProgramStart.h"
#include "support/PromptRecorder.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace sarvello;

namespace {

// A kind 0 type: pool 1..10, three main numbers and a special number of the same pool.
AnalysisType smallType()
{
    return AnalysisType::of(test::makeType("small", 0, 10, 3, 1));
}

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Red high, green in the middle and at least 30 below red, blue below green: (255, 140, 0) passes.
bool orangeish(const QColor& c)
{
    return c.red() > 200 && c.green() > 60 && c.green() < c.red() - 30 && c.blue() < c.green();
}

bool greenish(const QColor& c)
{
    // Green above 100, red at least 60 below it, blue below it: (0, 160, 0) passes.
    return c.green() > 100 && c.red() < c.green() - 60 && c.blue() < c.green();
}

} // namespace

// Each test gets fresh folders in init() and a new app from openType; cleanup() drops the app and
// the file dialog hook so that nothing carries over to the next test.
class AnalysisViewsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::answerFirstStart(); }

    void init()
    {
        // Set up in init() for each test function, as the guard requires for Qt Test classes.
        test::failOnQtMessages();
        // Any warning fails the test, but the offscreen platform's own note about size hints.
        test::failOnWarningsButSizeHints();
        test::makeFolders(m_data, &m_other);
    }

    void cleanup()
    {
        // The app goes first, before init() replaces the folders it was using.
        m_app.reset();
        setFileDialogHook({});
    }

    // A small chart painted into an image: balls, zones, grid, the "下一期" row and the header where they belong.
    void painterDrawsAChartIntoAnImage()
    {
        const AnalysisType type = smallType();
        TrendOptions options;
        options.zones = initialZones(10); // 3, 3, 4
        options.showDigits = false;
        const std::vector<NUMSTRUCT> draws
            = {test::makeDraw(2024001, {1, 5, 9}, 2), test::makeDraw(2024002, {2, 3, 10}, 7)};
        NextDrawSelection selection;
        selection.main[0] = 4;
        selection.mainCount = 1;
        TrendChartPainter chart;
        chart.setType(type);
        chart.setOptions(&options);
        chart.setDraws(draws);
        chart.setSelection(&selection);
        // With a layout origin of 0, the issue column takes x 0..99 and the ball columns start at
        // x1 = 100.
        chart.layOut(0);
        const TrendLayout& l = chart.layout();
        QCOMPARE(l.x0, 0);
        QCOMPARE(l.x1, 100);
        const QImage image = chart.renderImage();
        // Ten 18-pixel columns make 180 pixels; the two draw rows take 36 pixels and the header
        // and the next-draw row fit in the other 51.
        QCOMPARE(image.size(), QSize(100 + 180, 2 * 18 + 51));

        // Cells are 18 x 18 from x1 and from y = 15, below the header: centre(4, 0) is (100 + 72 +
        // 9, 15 + 8) = (181, 23). Column c holds number c + 1.
        auto centre = [&](int column, int row) { return QPoint(l.x1 + 18 * column + 9, 15 + 18 * row + 8); };
        // main balls orange, the special green, in the columns of their numbers
        for (const auto& [column, row] : {std::pair{0, 0}, {4, 0}, {8, 0}, {1, 1}, {2, 1}, {9, 1}, {3, 2}})
            QVERIFY2(orangeish(pixel(image, centre(column, row).x() - 4, centre(column, row).y())),
                qPrintable(QStringLiteral("%1,%2: ").arg(column).arg(row)
                    + pixel(image, centre(column, row).x() - 4, centre(column, row).y()).name()));
        // Draw 1's special number 2 is in column 1, and draw 2's special number 7 is in column 6.
        QVERIFY(greenish(pixel(image, centre(1, 0).x() - 4, centre(1, 0).y())));
        QVERIFY(greenish(pixel(image, centre(6, 1).x() - 4, centre(6, 1).y())));
        // empty cells carry their zone's colour: 3, 3 and 4 numbers
        QCOMPARE(pixel(image, centre(2, 0).x(), centre(2, 0).y()), QColor(255, 255, 224));
        // Number 4 (column 3) is in the second zone, 4..6, so its empty cell takes that zone's
        // colour.
        QCOMPARE(pixel(image, centre(3, 1).x(), centre(3, 1).y()), QColor(238, 255, 255));
        // Number 8 (column 7) is in the third zone, 7..10.
        QCOMPARE(pixel(image, centre(7, 1).x(), centre(7, 1).y()), QColor(255, 240, 238));
        // grid lines: the vertical line at the left of each column and the row's bottom line
        QCOMPARE(pixel(image, l.x1 + 18 * 5, 40), QColor(200, 200, 200));
        // y = 15 + 17 = 32 is the last pixel row of row 0, where its bottom line is drawn.
        QCOMPARE(pixel(image, l.x1 + 18 * 5 + 9, 15 + 17), QColor(200, 200, 200));
        // the issue column, the "下一期" issue cell and the header strip
        QCOMPARE(pixel(image, 5, centre(0, 1).y()), QColor(250, 250, 250));
        // x = 5 lies in the issue column, and row 2 is the next-draw row, which has its own colour
        // there.
        QCOMPARE(pixel(image, 5, centre(0, 2).y()), QColor(255, 255, 180));
        // y = 8 lies above y = 15, inside the header strip.
        QCOMPARE(pixel(image, 5, 8), QColor(220, 220, 220));
        // below the chart: white
        QCOMPARE(pixel(image, 150, image.height() - 3), QColor(Qt::white));

        // the same chart without zones and with omissions: grey figures in empty cells only
        options.zoneDisplay = false;
        options.showOmission = true;
        // The table is built from the changed options, so omissions are counted with zones
        // switched off.
        const OmissionTable omissions(type, options, draws);
        chart.setOmissions(&omissions);
        const QImage withOmissions = chart.renderImage();
        // The corner of the empty cell is white now that zone colours are off, so any grey nearer
        // its centre comes from the figure.
        QCOMPARE(pixel(withOmissions, centre(2, 0).x() + 7, centre(2, 0).y() - 6), QColor(Qt::white));
        bool grey = false;
        // Searches 11 x 11 pixels around the cell centre for a grey pixel: equal channels below
        // 220.
        for (int x = -5; x <= 5 && !grey; ++x) {
            for (int y = -5; y <= 5 && !grey; ++y) {
                const QColor c = pixel(withOmissions, centre(2, 0).x() + x, centre(2, 0).y() + y);
                grey = c.red() < 220 && c.red() == c.green() && c.green() == c.blue();
            }
        }
        QVERIFY(grey);

        // the same painter prints: a PDF of the chart
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        chart.print(printer);
        // Anything over 1000 bytes is taken to show that the chart was drawn into the PDF.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("chart.pdf"))).size() > 1000);
    }

    void trendViewPicksInTheNextRowOnly()
    {
        // Kind 1 has a separate special pool; F2 switches the frame to the trend view.
        CMainFrame* frame = openType(1);
        QTest::keyClick(frame, Qt::Key_F2);
        auto* view = qobject_cast<CLSPlotTrendView*>(frame->activeView());
        QVERIFY(view);
        // Kind 1 offers no special-number action from the main pool, only the separate special
        // pool.
        QVERIFY(!view->action(CLSPlotTrendView::CmdShowSpecial));
        QCOMPARE(view->barControl(CLSPlotTrendView::CmdShowMain)->text(), QStringLiteral("红球"));
        QCOMPARE(view->action(CLSPlotTrendView::CmdShowSpecialPool)->text(), QStringLiteral("显示蓝球(&B)"));
        // The view opens scrolled to the bottom, where the newest draws and the next row are.
        QVERIFY(view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum());

        // Columns 32, 0, 16, 4, 9 and 20 are numbers 33, 1, 17, 5, 10 and 21; the selection keeps
        // them sorted.
        for (int column : {32, 0, 16, 4, 9, 20})
            clickCell(view, column, view->painter().layout().nextRow());
        const NextDrawSelection& s = m_app->document()->nextDrawSelection().selection();
        QCOMPARE(std::vector<int>(s.main, s.main + s.mainCount), (std::vector<int>{1, 5, 10, 17, 21, 33}));
        clickCell(view, 2, view->painter().layout().nextRow()); // a seventh red: nothing
        clickCell(view, 2, view->painter().layout().nextRow() - 1); // a draw's row: nothing
        QCOMPARE(s.mainCount, 6);
        QCOMPARE(s.specialCount, 0);
        // exactly on a grid line: nothing
        const QPoint onLine = view->painter().layout().grid().cellRect(3, view->painter().layout().nextRow()).topLeft()
            - view->scrollOffset();
        // The point lies on the column's left grid line, 5 pixels down inside the next row.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onLine + QPoint(0, 5));
        QCOMPARE(s.mainCount, 6);
        // the blue pool: a special, and a second one replaces it
        view->barControl(CLSPlotTrendView::CmdShowSpecialPool)->click();
        // Switching to the special pool hides the main numbers.
        QVERIFY(!view->options().showMain);
        clickCell(view, 3, view->painter().layout().nextRow());
        // Column 3 picks 4 and column 15 picks 16; only one special is allowed, so 16 replaces 4.
        clickCell(view, 15, view->painter().layout().nextRow());
        QCOMPARE(s.special[0], int8_t(16));
        QCOMPARE(s.specialCount, 1);
        clickCell(view, 16, view->painter().layout().nextRow()); // past the 16 blue numbers
        QCOMPARE(s.special[0], int8_t(16));
        // Six main numbers and one special make the selection complete, so adding it is enabled.
        QVERIFY(view->action(CLSPlotTrendView::CmdAddToPurchaseList)->isEnabled());
        view->barControl(CLSPlotTrendView::CmdClearSelection)->click();
        QCOMPARE(s.mainCount, 0);
        QCOMPARE(s.specialCount, 0);
    }

    void scrollingPaintsOnlyTheNewStrip()
    {
        // 400 draws are more rows than the viewport holds, so the view can scroll.
        CMainFrame* frame = openType(1, 400);
        QTest::keyClick(frame, Qt::Key_F2);
        auto* view = qobject_cast<CLSPlotTrendView*>(frame->activeView());
        view->viewport()->repaint();
        // The first repaint fills the buffer; the second one has nothing new to paint.
        view->viewport()->repaint();
        const qint64 full = qint64(view->viewport()->width()) * view->viewport()->height();
        QCOMPARE(view->lastPaintedPixels(), qint64(0)); // nothing changed: only copied
        // Scrolling up by one 18-pixel row.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() - 18);
        view->viewport()->repaint();
        // the row that came into view and the header strip
        QCOMPARE(view->lastPaintedPixels(), qint64(view->viewport()->width()) * (18 + 16));
        QVERIFY(view->lastPaintedPixels() < full / 4);
        // a pick repaints the "下一期" row only
        view->scrollToNewest();
        // The scroll and its repaint happen before the pick, so the last count measures the pick
        // alone.
        view->viewport()->repaint();
        clickCell(view, 5, view->painter().layout().nextRow());
        view->viewport()->repaint();
        // Only the next-draw row's rectangle, one row of 18 pixels high, is painted.
        QCOMPARE(view->lastPaintedPixels(), qint64(view->painter().nextRowRect().width()) * 18);
    }

    void statisticsNextRowFollowsThePick()
    {
        CMainFrame* frame = openType(1);
        QTest::keyClick(frame, Qt::Key_F3);
        auto* stats = qobject_cast<CLSStatisticsView*>(frame->activeView());
        QVERIFY(stats);
        // The next row's index equals the number of draws, 12; it has no data until six numbers
        // are picked.
        const int next = stats->rows().drawCount();
        QCOMPARE(next, 12);
        QVERIFY(!stats->rows().row(next));
        QCOMPARE(stats->model()->index(next, 0).data().toString(), QStringLiteral("下一期"));
        QCOMPARE(stats->includeSpecialAction()->text(), QStringLiteral("统计包括蓝球"));

        QTest::keyClick(frame, Qt::Key_F2);
        auto* trend = qobject_cast<CLSPlotTrendView*>(frame->activeView());
        // Columns 1, 3, ..., 11 are numbers 2, 4, ..., 12: their total is 42, and none of them is
        // odd.
        for (int column : {1, 3, 5, 7, 9, 11})
            clickCell(trend, column, trend->painter().layout().nextRow());
        // Code 2 waits while the statistics view is hidden; showing it with F3 clears the code to
        // 0.
        QCOMPARE(frame->refreshCode(CMainFrame::CmdStatistics), 2);
        QTest::keyClick(frame, Qt::Key_F3);
        QCOMPARE(frame->refreshCode(CMainFrame::CmdStatistics), 0);
        const STATDATA* row = stats->rows().row(next);
        QVERIFY(row);
        QCOMPARE(row->total, 2 + 4 + 6 + 8 + 10 + 12);
        QCOMPARE(row->oddCount, 0);
        QCOMPARE(stats->model()->index(next, 3).data().toString(), QStringLiteral("7.0"));

        // a change of the draws waits as code 1; a later pick does not weaken it to 2
        QTest::keyClick(frame, Qt::Key_F1);
        // A draw added to the document raises code 1 for the statistics.
        m_app->document()->draws().addDraw(test::makeDraw(99, {1, 2, 3, 4, 5, 6}, 7), true);
        QCOMPARE(frame->refreshCode(CMainFrame::CmdStatistics), 1);
        QTest::keyClick(frame, Qt::Key_F2);
        clickCell(trend, 1, trend->painter().layout().nextRow()); // drops the 2
        QCOMPARE(frame->refreshCode(CMainFrame::CmdStatistics), 1);
        QTest::keyClick(frame, Qt::Key_F3);
        // The added draw makes 13 draws, so the next row moves to index 13.
        QCOMPARE(stats->rows().drawCount(), 13);
        QVERIFY(!stats->rows().row(13)); // five numbers are no draw

        // the special counted with the option, and the summary over a window
        const int before = stats->rows().row(0)->total;
        stats->includeSpecialAction()->trigger();
        // With the option on, the special number is added to each row's total.
        QVERIFY(stats->rows().row(0)->total > before);
        stats->windowBox()->setCurrentIndex(0); // "10期"
        int counted = 0;
        // Ten draws in the window with six main numbers plus the now-counted special give 70
        // counts over the 33 balls.
        for (int i = 0; i < 33; ++i)
            counted += stats->ballList()->count(0, i).toInt();
        QCOMPARE(counted, 10 * 7);
    }

    void addingToThePurchaseList()
    {
        CMainFrame* frame = openType(1);
        test::PromptRecorder recorder;
        QTest::keyClick(frame, Qt::Key_F2);
        auto* trend = qobject_cast<CLSPlotTrendView*>(frame->activeView());
        clickCell(trend, 4, trend->painter().layout().nextRow());
        // One picked number is not a full ticket, so the action is disabled.
        QVERIFY(!trend->action(CLSPlotTrendView::CmdAddToPurchaseList)->isEnabled());
        recorder.expect(QStringLiteral("所选号码位数与该类型彩票正选号码位数不符！"));
        // The bar button still reacts and shows the count mismatch; the list stays empty and the
        // trend view stays active.
        trend->barControl(CLSPlotTrendView::CmdAddToPurchaseList)->click();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(m_app->document()->purchaseList().size(), 0);
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdTrend));

        // A random pick fills all six main numbers.
        trend->barControl(CLSPlotTrendView::CmdRandomSelection)->click();
        const NextDrawSelection picked = m_app->document()->nextDrawSelection().selection();
        QCOMPARE(picked.mainCount, 6);
        trend->barControl(CLSPlotTrendView::CmdAddToPurchaseList)->click();
        // A successful add switches the frame to the purchase list.
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdPurchaseList));
        const PurchaseList& list = m_app->document()->purchaseList();
        QCOMPARE(list.size(), 1);
        const uint8_t* numbers = list.mainNumbers(list.entries()[0]);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(int(numbers[i]), int(picked.main[i]));
        // The only prompt shown was the earlier mismatch message.
        QCOMPARE(recorder.shown().size(), 1);
    }

    void zoneDialogTakesOnlyWholePools()
    {
        test::PromptRecorder recorder;
        std::array<int, 4> applied{};
        int applies = 0;
        // The zones start at 8 + 8 + 8 + 9 = 33; the callback counts each apply and keeps the
        // zones it was given.
        CTrendViewZoneSetDlg dialog({8, 8, 8, 9}, 33, [&](const std::array<int, 4>& z) {
            applied = z;
            ++applies;
        });
        QCOMPARE(dialog.sumText(), QStringLiteral("33 / 33"));
        // 8 + 8 + 8 + 5 = 29, which no longer matches 33, so the sum is marked with x.
        dialog.field(3)->setValue(5);
        QCOMPARE(dialog.sumText(), QStringLiteral("29 / 33   x"));
        recorder.expect(QStringLiteral("区间分配不正确！"));
        dialog.applyButton()->click();
        recorder.expect(QStringLiteral("区间分配不正确！"));
        dialog.okButton()->click();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().at(0).title, QStringLiteral("区间设置"));
        QCOMPARE(applies, 0);
        // Both Apply and OK refused the zones: nothing was applied and OK did not accept the
        // dialog.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // 12 + 8 + 8 + 5 = 33 makes the zones whole again.
        dialog.field(0)->setValue(12);
        dialog.applyButton()->click();
        QCOMPARE(applies, 1);
        QCOMPARE(applied, (std::array<int, 4>{12, 8, 8, 5}));
        // Apply stays disabled until a field changes again.
        QVERIFY(!dialog.applyButton()->isEnabled());
        dialog.okButton()->click(); // nothing changed since "应用": just closes
        QCOMPARE(applies, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void bothViewsSaveAPicture()
    {
        // Kind 0 draws its special number from the main pool.
        CMainFrame* frame = openType(0);
        QTemporaryDir out;
        QString target;
        // The hook answers only save dialogs with the png suffix; every other dialog gets an empty
        // string.
        setFileDialogHook([&](const FileDialogRequest& request) {
            if (request.defaultSuffix != QStringLiteral("png"))
                return QString();
            return target;
        });
        QTest::keyClick(frame, Qt::Key_F2);
        auto* trend = qobject_cast<CLSPlotTrendView*>(frame->activeView());
        QVERIFY(trend->action(CLSPlotTrendView::CmdShowSpecial));
        QVERIFY(!trend->action(CLSPlotTrendView::CmdShowMain));
        // The name has no suffix; the file is found as trend.png, with the default suffix added.
        target = out.filePath(QStringLiteral("trend"));
        trend->action(CLSPlotTrendView::CmdSaveImage)->trigger();
        QImage image(out.filePath(QStringLiteral("trend.png")));
        // Twelve draw rows of 18 pixels plus 51; width 100 for the issue column plus 33 columns of
        // 18 pixels.
        QCOMPARE(image.height(), 12 * 18 + 51);
        QCOMPARE(image.width(), 100 + 33 * 18);

        QTest::keyClick(frame, Qt::Key_F3);
        auto* stats = qobject_cast<CLSStatisticsView*>(frame->activeView());
        QCOMPARE(stats->includeSpecialAction()->text(), QStringLiteral("统计特别号"));
        target = out.filePath(QStringLiteral("stats.png"));
        // The save-image command is found in the first menu by its commandId property.
        for (QAction* a : stats->menus().at(0)->actions()) {
            if (a->property("commandId").toInt() == CLSStatisticsView::CmdSaveImage)
                a->trigger();
        }
        const QImage list(target);
        QVERIFY(!list.isNull());
        // The picture is exactly 14 default row heights high.
        QCOMPARE(list.height(), stats->verticalHeader()->defaultSectionSize() * 14);
        // the total bar of the first row starts magenta
        const int y = stats->verticalHeader()->defaultSectionSize() * 3 / 2;
        QCOMPARE(list.pixelColor(80 + 50 + 2, y), QColor(255, 0, 255));
    }

private:
    CMainFrame* openType(uint8_t kind, int draws = 12)
    {
        return test::startWithType(m_app, *m_data, *m_other, kind, draws);
    }

    // cellRect is in chart coordinates; subtracting the scroll offset gives the point in the
    // viewport.
    void clickCell(CLSPlotTrendView* view, int column, int row)
    {
        const QRect cell = view->painter().layout().grid().cellRect(column, row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center() - view->scrollOffset());
    }

    // Replaced by makeFolders in each init(); `m_other` holds the settings file.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_other;
    std::unique_ptr<CVornelApp> m_app;
};

QTEST_MAIN(AnalysisViewsTest)
#include "AnalysisViewsTest.moc"
