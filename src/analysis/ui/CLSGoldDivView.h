#pragma once

#include "analysis/GoldenSection.h"
#include "analysis/ui/ChartView.h"
#include "analysis/ui/GoldChartPainter.h"
#include "shell/WorkView.h"

class QMenu;

namespace sarvello {

// "黄金分割" (F4): every draw's row shows the pool ranked by the five draws before it and rotated by the shift of
// the draw before it, with the row's own numbers on balls; "下一期" shows the ranking for the coming draw.
class CLSGoldDivView : public ChartView, public WorkView {
    Q_OBJECT

public:
    static constexpr int CmdSaveImage = 32986;
    static constexpr int kMaxPictureRows = 5000;

    CLSGoldDivView(const ViewContext& context, QWidget* parent = nullptr);
    ~CLSGoldDivView() override;

    QWidget* widget() override { return this; }
    QList<QMenu*> menus() const override { return {m_optionsMenu}; }
    void refreshView(int code) override;
    void scrollToNewest() override { scrollToChartBottom(); }

    const GoldChartPainter& painter() const { return m_painter; }
    const GoldTable& table() const { return m_table; }
    QAction* saveImageAction() const { return m_saveImage; }
    // The whole chart as a PNG file (the last kMaxPictureRows draws of a longer history).
    void saveImage();

protected:
    void viewportResized(QSize size) override;

private:
    void rebuild();

    CVornelDoc& m_doc;
    AnalysisType m_type;
    GoldTable m_table;
    GoldChartPainter m_painter;
    QMenu* m_optionsMenu = nullptr;
    QAction* m_saveImage = nullptr;
};

} // namespace sarvello
