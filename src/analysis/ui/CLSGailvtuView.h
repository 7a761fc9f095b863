#pragma once

#include "analysis/ProbabilityCounts.h"
#include "analysis/ui/ChartView.h"
#include "analysis/ui/ProbabilityChartPainter.h"
#include "shell/WorkView.h"

class QCheckBox;
class QComboBox;
class QMenu;

namespace sarvello {

// "概率图表": how often each pool number was drawn over the newest draws, in total and per position, each count
// as a bar. Its bar chooses the window ("统计最近期数：") and whether the special number counts ("包含特码").
class CLSGailvtuView : public ChartView, public WorkView {
    Q_OBJECT

public:
    static constexpr int CmdSaveImage = 32986;

    CLSGailvtuView(const ViewContext& context, QWidget* parent = nullptr);
    ~CLSGailvtuView() override;

    QWidget* widget() override { return this; }
    QList<QMenu*> menus() const override { return {m_optionsMenu}; }
    QList<QWidget*> controlBars() const override { return {m_bar}; }
    void refreshView(int code) override;

    const ProbabilityCounts& counts() const { return m_counts; }
    const ProbabilityChartPainter& painter() const { return m_painter; }
    QComboBox* windowChoice() const { return m_window; }
    QCheckBox* specialCheck() const { return m_special; }
    void saveImage();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void recount();
    void setHovered(int row);

    CVornelDoc& m_doc;
    AnalysisType m_type;
    ProbabilityCounts m_counts;
    ProbabilityChartPainter m_painter;
    QMenu* m_optionsMenu = nullptr;
    QWidget* m_bar = nullptr;
    QComboBox* m_window = nullptr;
    QCheckBox* m_special = nullptr;
};

} // namespace sarvello
