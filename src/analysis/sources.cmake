# Files of this folder: list(APPEND SARVELLO_CORE_SOURCES ...) for the core, SARVELLO_UI_SOURCES for widgets.
list(APPEND SARVELLO_CORE_SOURCES
    analysis/AnalysisType.h
    analysis/AnalysisType.cpp
    analysis/ChartGrid.h
    analysis/ChartGrid.cpp
    analysis/DrawStatistics.h
    analysis/DrawStatistics.cpp
    analysis/TrendChart.h
    analysis/TrendChart.cpp
    analysis/GoldenSection.h
    analysis/GoldenSection.cpp
    analysis/CurveTrajectory.h
    analysis/CurveTrajectory.cpp
    analysis/ProbabilityCounts.h
    analysis/ProbabilityCounts.cpp
)
list(APPEND SARVELLO_UI_SOURCES
    analysis/ui/AnalysisViews.h
    analysis/ui/ChartPainter.h
    analysis/ui/ChartPainter.cpp
    analysis/ui/ChartView.h
    analysis/ui/ChartView.cpp
    analysis/ui/TrendChartPainter.h
    analysis/ui/TrendChartPainter.cpp
    analysis/ui/CTrendViewZoneSetDlg.h
    analysis/ui/CTrendViewZoneSetDlg.cpp
    analysis/ui/CLSPlotTrendView.h
    analysis/ui/CLSPlotTrendView.cpp
    analysis/ui/StatisticsPainter.h
    analysis/ui/StatisticsPainter.cpp
    analysis/ui/CBarBallListCtrl.h
    analysis/ui/CBarBallListCtrl.cpp
    analysis/ui/CLSStatisticsView.h
    analysis/ui/CLSStatisticsView.cpp
)
