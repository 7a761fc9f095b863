# Files of this folder: list(APPEND SARVELLO_CORE_SOURCES ...) for the core, SARVELLO_UI_SOURCES for widgets.
list(APPEND SARVELLO_CORE_SOURCES
    smartpick/SmartPick.h
    smartpick/SmartPick.cpp
)
