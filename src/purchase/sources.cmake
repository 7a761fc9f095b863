# The core files of this folder (Qt Core and Network only); its widgets are the files of ui/.
list(APPEND SARVELLO_CORE_SOURCES
    purchase/PurchaseData.h
    purchase/PurchaseData.cpp
    purchase/PurchaseSources.h
    purchase/PurchaseList.h
    purchase/PurchaseList.cpp
    purchase/PurchaseFileReader.h
    purchase/PurchaseFileReader.cpp
    purchase/PurchaseFileWriter.h
    purchase/PurchaseFileWriter.cpp
    purchase/PurchaseText.h
    purchase/PurchaseText.cpp
    purchase/PurchaseListFiles.h
    purchase/PurchaseListFiles.cpp
    purchase/PurchaseCommands.h
    purchase/PurchaseCommands.cpp
    purchase/PurchaseCells.h
    purchase/PurchaseCells.cpp
    purchase/PrizeCheck.h
    purchase/PrizeCheck.cpp
    purchase/PurchaseOrder.h
    purchase/PurchaseOrder.cpp
    purchase/PurchasePrintLayout.h
    purchase/PurchasePrintLayout.cpp
    purchase/PurchaseModel.h
    purchase/PurchaseModel.cpp
)
# Painting of printed pages: Qt Gui without widgets, shared by the program and the command-line tool.
list(APPEND SARVELLO_PAINT_SOURCES
    purchase/PurchaseListPrinter.h
    purchase/PurchaseListPrinter.cpp
)
