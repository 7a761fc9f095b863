list(APPEND SARVELLO_UI_SOURCES
    shell/CMainFrame.h
    shell/CMainFrame.cpp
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
