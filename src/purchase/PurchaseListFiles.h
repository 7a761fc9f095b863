#pragma once

#include "purchase/PurchaseList.h"

#include <QDate>
#include <QString>

#include <functional>

namespace sarvello {

// True when `path` names a text export: its extension is exactly "txt". Any other name, ".TXT" included, is a
// purchase list file.
bool isPurchaseTextPath(const QString& path);

// Saves the list in the format its name asks for. Returns false when writing failed.
bool savePurchaseList(const QString& path, PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags,
    const QDate& date = QDate::currentDate());
// Loads the list from a text export or a purchase list file by its name. Returns false when nothing was loaded.
bool loadPurchaseList(const QString& path, PurchaseList& list, const KindFlags& flags);

// The question before the list is closed or replaced. `save` runs the save command (with its file dialog) and
// returns whether the list was written. Returns false when the caller must stop: the user cancelled, or chose to
// save and the list did not get saved.
bool promptSaveList(PurchaseList& list, const std::function<bool()>& save);

// The proposed name of the save dialog, "购买清单(2011-05-07)".
QString proposedPurchaseFileName(const QDate& date);

} // namespace sarvello
