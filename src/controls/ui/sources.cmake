# The widgets of this folder.
list(APPEND SARVELLO_UI_SOURCES
    controls/ui/BallImages.h
    controls/ui/BusyCursor.h
    controls/ui/ListFonts.h
    controls/ui/ListFonts.cpp
    controls/ui/BallImages.cpp
    controls/ui/CPoolStatic.h
    controls/ui/CPoolStatic.cpp
    controls/ui/CBallQueueStatic.h
    controls/ui/CBallQueueStatic.cpp
    controls/ui/CLockableHeader.h
    controls/ui/CLockableHeader.cpp
    controls/ui/CColorListBox.h
    controls/ui/CColorListBox.cpp
    controls/ui/CButtonEx.h
    controls/ui/CButtonEx.cpp
    controls/ui/ControlBarBuilder.h
    controls/ui/ControlBarBuilder.cpp
    controls/ui/ListSelection.h
    controls/ui/ListSelection.cpp
    controls/ui/DialogFrame.h
    controls/ui/DialogFrame.cpp
)
