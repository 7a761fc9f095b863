# The widgets of this folder.
list(APPEND SARVELLO_UI_SOURCES
    history/ui/CNumDlg.h
    history/ui/CNumDlg.cpp
    history/ui/CLSManageView.h
    history/ui/CLSManageView.cpp
    history/ui/HistoryDelegate.h
    history/ui/HistoryDelegate.cpp
    history/ui/CDataUpdateDlg.h
    history/ui/CDataUpdateDlg.cpp
    history/ui/TypeDialogRunner.h
    history/ui/TypeDialogRunner.cpp
    history/ui/CTypeInfoPage.h
    history/ui/CTypeInfoPage.cpp
    history/ui/CTypePropertySheet.h
    history/ui/CTypePropertySheet.cpp
    history/ui/CTypeManDlg.h
    history/ui/CTypeManDlg.cpp
)
