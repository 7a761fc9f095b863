#pragma once

#include "analysis/DrawStatistics.h"
#include "analysis/ui/ChartPainter.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

namespace sarvello {

// Draws the cells of the statistics list: texts, the total and AC bars and the odd/even, big/small and remainder
// splits. The list's delegate draws each cell through it, and as a ChartPainter it draws the whole list (header
// and every row) for the picture export.
class StatisticsPainter : public ChartPainter {
public:
    static constexpr int kColumns = 10;

    explicit StatisticsPainter(const StatisticsRows& rows) : m_rows(rows) { }

    static QStringList headers(const AnalysisType& type);
    // w = max(160, (W - scroll bar - 468) / 3) for a view that would be W wide with the frame as wide as the screen.
    static std::vector<int> columnWidths(int width, int scrollBarWidth);
    // The text of a cell (columns 0, 1, 3, 8 and 9), "下一期" for the last row's column 0.
    QString cellText(int row, int column) const;
    QString toolTip(int row) const;

    void setColumnWidths(std::vector<int> widths) { m_widths = std::move(widths); }
    void setRowHeight(int height) { m_rowHeight = height; }
    void setFont(const QFont& font) { m_font = font; }
    void setHeaders(const QStringList& headers) { m_headers = headers; }

    void paintCell(QPainter& painter, const QRect& rect, int row, int column) const;

    QSize chartSize() const override;
    int fixedTop() const override { return m_rowHeight; }
    void paint(QPainter& painter, const QRect& exposed, const QRect& window) const override;

private:
    const StatisticsRows& m_rows;
    std::vector<int> m_widths;
    QStringList m_headers;
    QFont m_font;
    int m_rowHeight = 18;
};

} // namespace sarvello
