#pragma once

#include "purchase/PurchaseList.h"

#include <QDate>
#include <QString>

#include <vector>

namespace sarvello {

// One line of a printed page: its top edge in the printer's units and its text, drawn at the left edge of the print
// rectangle.
struct PrintLine {
    int y = 0;
    QString text;
};

// Where the lines of a printed purchase list go. The page is pageHeight units high and a line h units; the print
// rectangle is the page inset by 4h, entries fill it one per line, the title sits two lines above it and the page
// footer one line below it. The printer paints what this returns; tests use h = 1.
class PurchasePrintLayout {
public:
    PurchasePrintLayout(int pageHeight, int lineHeight);

    int top() const { return m_top; }
    int bottom() const { return m_bottom; }
    int linesPerPage() const { return m_linesPerPage; }
    int pageCount(int entryCount) const;

    // Every line of page `page` (1-based): title, underscores, entries, underscores, footer.
    std::vector<PrintLine> pageLines(
        const PurchaseList& list, int page, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date) const;

    // The text of one entry line.
    static QString entryText(
        const PurchaseList& list, const PURCHASEDATA& entry, const TYPESTRUCT& type, const KindFlags& flags);

private:
    int m_h;
    int m_top;
    int m_bottom;
    int m_linesPerPage;
};

} // namespace sarvello
