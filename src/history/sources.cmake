list(APPEND SARVELLO_CORE_SOURCES
    history/HistoryModel.h
    history/HistoryModel.cpp
    history/HistoryText.h
    history/HistoryText.cpp
    history/DrawInput.h
    history/DrawInput.cpp
)
list(APPEND SARVELLO_UI_SOURCES
    history/CNumDlg.h
    history/CNumDlg.cpp
    history/CLSManageView.h
    history/CLSManageView.cpp
    history/HistoryDelegate.h
    history/HistoryDelegate.cpp
)
list(APPEND SARVELLO_CORE_SOURCES
    history/DrawTemplate.h
    history/DrawTemplate.cpp
    history/ImportFormat.h
    history/ImportFormat.cpp
    history/DrawListMerge.h
    history/DrawListMerge.cpp
    history/RecordParser.h
    history/RecordParser.cpp
)
list(APPEND SARVELLO_CORE_SOURCES
    history/DataUpdateWorker.h
    history/DataUpdateWorker.cpp
    history/DataUpdateEngine.h
    history/DataUpdateEngine.cpp
)
list(APPEND SARVELLO_UI_SOURCES
    history/CDataUpdateDlg.h
    history/CDataUpdateDlg.cpp
)
list(APPEND SARVELLO_UI_SOURCES
    history/TypeDialogRunner.h
    history/TypeDialogRunner.cpp
    history/CTypeInfoPage.h
    history/CTypeInfoPage.cpp
    history/CTypePropertySheet.h
    history/CTypePropertySheet.cpp
    history/CTypeManDlg.h
    history/CTypeManDlg.cpp
)
