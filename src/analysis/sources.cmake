# The core files of this folder (Qt Core and Network only); its widgets are the files of ui/.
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
