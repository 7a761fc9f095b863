list(APPEND SARVELLO_UI_SOURCES
    shell/CMainFrame.h
    shell/CMainFrame.cpp
    shell/MessageBoxPrompt.h
    shell/MessageBoxPrompt.cpp
)
