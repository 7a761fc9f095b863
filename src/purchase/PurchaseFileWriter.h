#pragma once

#include "purchase/PurchaseList.h"

#include <QByteArray>
#include <QString>

namespace sarvello {

// Lays out a purchase list file: the 48-byte header, then the entries, the whole number block and, when it exists,
// the whole special block, each one gzip stream.
class PurchaseFileWriter {
public:
    // The file's bytes; empty when the list has no number block (nothing is written for it).
    static QByteArray encode(const PurchaseList& list);
};

// The header text every purchase list file starts with.
QByteArray purchaseFileMagic();

enum class PurchaseSave { NothingToSave, Failed, Saved };

// Writes `list` to `path` aside and then puts it in place, so a failure leaves the old file as it was. A list
// without a number block creates no file. The changed flag is cleared unless writing failed; a failure shows
// "无法保存文件".
PurchaseSave savePurchaseFile(const QString& path, PurchaseList& list);

} // namespace sarvello
