#pragma once

class QWidget;

namespace sarvello {

class WorkView;
struct ViewContext;

// "走势分布" (F2) and "数值统计" (F3).
WorkView* createTrendView(const ViewContext& context, QWidget* parent);
WorkView* createStatisticsView(const ViewContext& context, QWidget* parent);
// "黄金分割" (F4), "曲线轨迹" (F5) and the probability chart (43004).
WorkView* createGoldDivView(const ViewContext& context, QWidget* parent);
WorkView* createFourierView(const ViewContext& context, QWidget* parent);
WorkView* createGailvtuView(const ViewContext& context, QWidget* parent);

} // namespace sarvello
