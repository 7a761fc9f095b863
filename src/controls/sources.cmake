list(APPEND SARVELLO_CORE_SOURCES
    controls/BallPool.h
    controls/BallPool.cpp
    controls/BallQueue.h
    controls/BallQueue.cpp
)
list(APPEND SARVELLO_UI_SOURCES
    controls/BallImages.h
    controls/BusyCursor.h
    controls/ListFonts.h
    controls/ListFonts.cpp
    controls/BallImages.cpp
    controls/CPoolStatic.h
    controls/CPoolStatic.cpp
    controls/CBallQueueStatic.h
    controls/CBallQueueStatic.cpp
    controls/CLockableHeader.h
    controls/CLockableHeader.cpp
    controls/CColorListBox.h
    controls/CColorListBox.cpp
    controls/CButtonEx.h
    controls/CButtonEx.cpp
    controls/ControlBarBuilder.h
    controls/ControlBarBuilder.cpp
    controls/ListSelection.h
    controls/ListSelection.cpp
)
