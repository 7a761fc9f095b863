# The core files of this folder (Qt Core and Network only); its widgets are the files of ui/.
list(APPEND SARVELLO_CORE_SOURCES
    history/HistoryModel.h
    history/HistoryModel.cpp
    history/HistoryText.h
    history/HistoryText.cpp
    history/DrawInput.h
    history/DrawInput.cpp
    history/DrawTemplate.h
    history/DrawTemplate.cpp
    history/ImportFormat.h
    history/ImportFormat.cpp
    history/DrawListMerge.h
    history/DrawListMerge.cpp
    history/RecordParser.h
    history/RecordParser.cpp
    history/DataUpdateWorker.h
    history/DataUpdateWorker.cpp
    history/DataUpdateEngine.h
    history/DataUpdateEngine.cpp
)
