# Files of this folder: list(APPEND SARVELLO_CORE_SOURCES ...) for the core, SARVELLO_UI_SOURCES for widgets.
list(APPEND SARVELLO_CORE_SOURCES
    smartpick/SmartPick.h
    smartpick/SmartPick.cpp
)
list(APPEND SARVELLO_UI_SOURCES
    smartpick/CWheelViewIQNumsetDlg1.h
    smartpick/CWheelViewIQNumsetDlg1.cpp
    smartpick/CIQSetDlg.h
    smartpick/CIQSetDlg.cpp
    smartpick/CIQLenghaoSetDlg.h
    smartpick/CIQLenghaoSetDlg.cpp
    smartpick/CLSIQView.h
    smartpick/CLSIQView.cpp
)
