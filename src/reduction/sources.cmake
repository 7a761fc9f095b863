# Files of this folder: list(APPEND SARVELLO_CORE_SOURCES ...) for the core, SARVELLO_UI_SOURCES for widgets.
list(APPEND SARVELLO_CORE_SOURCES
    reduction/WheelTable.h
    reduction/WheelTable.cpp
    reduction/WheelTableWriter.h
    reduction/WheelTableWriter.cpp
    reduction/WheelTextReader.h
    reduction/WheelTextReader.cpp
)
