list(APPEND SARVELLO_UI_SOURCES
    shell/CColorDialogBar.h
    shell/CColorDialogBar.cpp
    shell/CLSPlaceholderView.h
    shell/CLSPlaceholderView.cpp
    shell/CMainFrame.h
    shell/CMainFrame.cpp
    shell/CMainFrameViews.cpp
    shell/CMainFrameTypes.cpp
    shell/CVornelApp.h
    shell/CVornelApp.cpp
    shell/CVornelDoc.h
    shell/CVornelDoc.cpp
    shell/FileDialogs.h
    shell/FileDialogs.cpp
    shell/MessageBoxPrompt.h
    shell/MessageBoxPrompt.cpp
)
list(APPEND SARVELLO_UI_SOURCES
    shell/CLSStartView.h
    shell/CLSStartView.cpp
    shell/CLSZiliaoView.h
    shell/CLSZiliaoView.cpp
    shell/WelcomeDialog.h
    shell/WelcomeDialog.cpp
)
