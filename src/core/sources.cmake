list(APPEND SARVELLO_CORE_SOURCES
    core/BarAnimation.h
    core/BarAnimation.cpp
    core/MenuText.h
    core/MenuText.cpp
    core/RecentFileList.h
    core/RecentFileList.cpp
    core/NextDrawSelection.h
    core/NextDrawSelection.cpp
)
list(APPEND SARVELLO_CORE_SOURCES
    core/ByteOrder.h
    core/Records.h
    core/Records.cpp
    core/LotteryKind.h
    core/LotteryKind.cpp
    core/TypeContext.h
    core/TypeContext.cpp
    core/DrawRules.h
    core/DrawRules.cpp
    core/DrawHistory.h
    core/DrawHistory.cpp
    core/Gzip.h
    core/Gzip.cpp
    core/DataFileReader.h
    core/DataFileReader.cpp
    core/DataFileWriter.h
    core/DataFileWriter.cpp
    core/SafeSave.h
    core/SafeSave.cpp
    core/DataFile.h
    core/DataFile.cpp
    core/DrawCsv.h
    core/DrawCsv.cpp
    core/GbkText.h
    core/GbkText.cpp
    core/Prompt.h
    core/Prompt.cpp
    core/RandomSource.h
    core/RandomSource.cpp
    core/DataDirectory.h
    core/DataDirectory.cpp
)
list(APPEND SARVELLO_CORE_SOURCES
    core/TypeCatalogue.h
    core/TypeCatalogue.cpp
)
list(APPEND SARVELLO_CORE_SOURCES
    core/RecentTypeList.h
    core/RecentTypeList.cpp
)
list(APPEND SARVELLO_CORE_SOURCES
    core/TypeDocument.h
    core/TypeDocument.cpp
)
list(APPEND SARVELLO_CORE_SOURCES
    core/TypeProperties.h
    core/TypeProperties.cpp
)
list(APPEND SARVELLO_CORE_SOURCES
    core/QtTranslations.h
    core/QtTranslations.cpp
)
