# The widgets of this folder.
list(APPEND SARVELLO_UI_SOURCES
    smartpick/ui/CWheelViewIQNumsetDlg1.h
    smartpick/ui/CWheelViewIQNumsetDlg1.cpp
    smartpick/ui/CIQSetDlg.h
    smartpick/ui/CIQSetDlg.cpp
    smartpick/ui/CIQLenghaoSetDlg.h
    smartpick/ui/CIQLenghaoSetDlg.cpp
    smartpick/ui/CLSIQView.h
    smartpick/ui/CLSIQView.cpp
)
