#pragma once

class QWidget;

namespace sarvello {

class WorkView;
struct ViewContext;

// "走势分布" (F2) and "数值统计" (F3).
WorkView* createTrendView(const ViewContext& context, QWidget* parent);
WorkView* createStatisticsView(const ViewContext& context, QWidget* parent);

} // namespace sarvello
