list(APPEND SARVELLO_CORE_SOURCES
    history/HistoryModel.h
    history/HistoryModel.cpp
)
