#pragma once

#include "core/LotteryKind.h"
#include "core/SafeSave.h"
#include "purchase/PurchaseList.h"
#include "purchase/PurchasePrintLayout.h"

#include <QDate>
#include <QFont>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace sarvello {

// Paints the pages of a printed purchase list: the lines of PurchasePrintLayout in the print font, one font height
// h per line, where h is 16 screen pixels in the device's units. The print preview, the printer, the PDF export of
// the view and the command-line tool all print through this class.
class PurchaseListPrinter {
public:
    PurchaseListPrinter(const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags,
        const QDate& date = QDate::currentDate());

    // 16 × the device's vertical resolution / the screen's; never below one unit.
    static int lineHeight(int deviceDpiY, int screenDpiY);
    // The screen's vertical resolution, 96 without a screen (the command-line tool).
    static int screenDpiY();
    // "宋体" at h units, or an installed fixed-pitch CJK font in its place.
    static QFont font(int lineHeight);

    int lineHeight(const QPaintDevice& device) const;
    // The layout of a device's pages: the page is the device's paintable area.
    PurchasePrintLayout layout(const QPaintDevice& device) const;
    int pageCount(const QPaintDevice& device) const;

    // Paints page `page` (1-based) of the layout; the painter's origin is the page's top left.
    void paintPage(QPainter& painter, int page, const PurchasePrintLayout& layout, int lineHeight) const;
    // Prints every page on a printer or PDF writer that the painter has begun on. Returns the number of pages.
    int printAll(QPainter& painter, QPagedPaintDevice& device) const;

    void setScreenDpiY(int dpi) { m_screenDpiY = dpi; }

private:
    const PurchaseList& m_list;
    const TYPESTRUCT& m_type;
    const KindFlags& m_flags;
    QDate m_date;
    int m_screenDpiY;
};

// The printed pages of the list as a PDF document on A4 paper, and how many pages it has.
QByteArray purchasePdf(
    const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date, int* pages = nullptr);

// Writes purchasePdf() to `path` the safe way (see saveFile). Returns the number of pages, or -1 when the file could
// not be written; `result` then says why.
int writePurchasePdf(const QString& path, const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags,
    const QDate& date = QDate::currentDate(), SaveResult* result = nullptr);

} // namespace sarvello
