#pragma once

#include "purchase/PurchaseList.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace sarvello {

// The plain-text form of a purchase list: a title line with the date, an underscore line, one line per bet with
// two-digit numbers and "  +" before the specials, an underscore line and a closing line. Lines end in CR LF; the
// text is GBK.
QByteArray exportPurchaseText(
    const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date);

// Reads bets from text: only lines that start with a blank or a digit count, numbers are runs of digits, a "+"
// starts the special part. Replaces the contents of `list` (hits and special hits are 0). Counts and ranges are not
// checked against the type; the program's own export reads back to the same bets.
void importPurchaseText(const QByteArray& text, PurchaseList& list, const KindFlags& flags);

// The date as the title lines show it: "(2011-05-07)".
QString purchaseDateText(const QDate& date);

enum class PurchaseTextResult { NothingToWrite, NotOpened, Failed, Done };

// Writes the export aside and then puts it in place. A list without a number block writes no file. The changed flag
// is left as it was.
PurchaseTextResult savePurchaseText(
    const QString& path, const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date);
// Imports a text file; a file that cannot be opened leaves the list as it was. Clears the checked and changed flags.
PurchaseTextResult loadPurchaseText(const QString& path, PurchaseList& list, const KindFlags& flags);

} // namespace sarvello
