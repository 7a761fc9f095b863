# The widgets of this folder.
list(APPEND SARVELLO_UI_SOURCES
    purchase/ui/CLSPurchaseListView.h
    purchase/ui/CLSPurchaseListView.cpp
    purchase/ui/PurchaseListViewCommands.cpp
    purchase/ui/CPurchaseBingoDlg.h
    purchase/ui/CPurchaseBingoDlg.cpp
)
