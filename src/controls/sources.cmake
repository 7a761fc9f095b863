# The core files of this folder (Qt Core and Network only); its widgets are listed in ui/sources.cmake.
list(APPEND SARVELLO_CORE_SOURCES
    controls/BallPool.h
    controls/BallPool.cpp
    controls/BallQueue.h
    controls/BallQueue.cpp
)
