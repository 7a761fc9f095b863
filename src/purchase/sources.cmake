# Files of this folder: list(APPEND SARVELLO_CORE_SOURCES ...) for the core, SARVELLO_UI_SOURCES for widgets.
