#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QRegion>

#include <map>

class QAbstractButton;
class QMenu;

class QAction;
class QMenu;

namespace sarvello {

class ChartPainter;

// A scrolling window onto a ChartPainter. It keeps an off-screen buffer of the visible part: scrolling moves the
// buffer and paints only the strip that comes into view (and the chart's fixed strip); updateChartRect() paints
// only the rectangle that changed; a paint event copies only what the window system exposed. It also prints the
// chart (the frame's "打印(&P)..." reaches printAction()) and saves it as a PNG file.
//
// A chart view derives from it, owns its ChartPainter and calls setChart() once:
//   - after the data or the options changed: chartChanged() (new size, everything repainted);
//   - after one cell changed: updateChartRect(chart rectangle);
//   - in mouse handlers: toChart(event->position().toPoint()) gives chart coordinates;
//   - to lay the chart out for a new width, override viewportResized(), which runs before the scroll ranges are
//     set again.
class ChartView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    const ChartPainter* chart() const { return m_chart; }

    void chartChanged();
    void updateChartRect(const QRect& area);

    QPoint scrollOffset() const;
    QRect visibleChart() const;
    QPoint toChart(QPoint viewportPoint) const { return viewportPoint + scrollOffset(); }
    void scrollToChartBottom();

    // Asks for a file name and writes the PNG of `area` (the whole chart when empty); messages on failure.
    bool saveImageAs(QRect area = {});
    // The same for any chart: asks for the name (adding ".png", asking before replacing a file) and writes it.
    static bool saveChartImage(QWidget* parent, const ChartPainter& chart, QRect area);
    // Prints the whole chart through the print dialog.
    void printChart();
    // Carries the command id of "打印(&P)..." so that the frame routes its menu item and key here.
    QAction* printAction() const { return m_printAction; }

    // The view's commands by id: menu items made by addCommand(), and the bar controls a view registers in
    // m_controls. Null for an id the view does not have.
    QAction* action(int command) const;
    QAbstractButton* barControl(int command) const;

    // How many pixels the last buffer update painted (for benchmarks and tests of partial painting).
    qint64 lastPaintedPixels() const { return m_lastPaintedPixels; }

protected:
    void setChart(const ChartPainter* chart);
    // Adds a menu item carrying `command` as its "commandId" (the frame routes its keys by it) and remembers it.
    QAction* addCommand(QMenu* menu, const QString& text, int command, bool checkable);
    virtual void viewportResized(QSize size) { (void)size; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    std::map<int, QAction*> m_actions;
    std::map<int, QAbstractButton*> m_controls;

private:
    void updateRanges();
    void paintBuffer();

    const ChartPainter* m_chart = nullptr;
    QPixmap m_buffer;
    QRegion m_dirty; // viewport coordinates
    QAction* m_printAction = nullptr;
    qint64 m_lastPaintedPixels = 0;
};

} // namespace sarvello
