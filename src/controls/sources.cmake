# The core files of this folder (Qt Core and Network only); its widgets are the files of ui/.
list(APPEND SARVELLO_CORE_SOURCES
    controls/BallPool.h
    controls/BallPool.cpp
    controls/BallQueue.h
    controls/BallQueue.cpp
)
