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
)
