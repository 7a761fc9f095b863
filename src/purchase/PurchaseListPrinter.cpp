/*
 * Turns a purchase list into printed pages. A PurchaseListPrinter keeps references to the list,
 * type and flags, plus the date and the screen's vertical resolution. It derives the line height h
 * from each device's resolution, asks PurchasePrintLayout for a page's lines and draws them in a
 * fixed-pitch font. printAll walks pages 1 to pageCount on a paged device. purchasePdf runs
 * printAll on an A4 PDF writer into a memory buffer, and writePurchasePdf hands those bytes to
 * saveFile. Because the printer holds references, the list, type and flags must outlive it.
 */
#include "purchase/PurchaseListPrinter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

#include <algorithm>

namespace sarvello {

// The screen resolution is read once here; setScreenDpiY can replace it afterwards.
PurchaseListPrinter::PurchaseListPrinter(
    const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date)
    : m_list(list), m_type(type), m_flags(flags), m_date(date), m_screenDpiY(screenDpiY())
{
}

int PurchaseListPrinter::lineHeight(int deviceDpiY, int screenDpiY)
{
    // Multiplying before dividing keeps integer precision: a 1200 dpi PDF against a 96 dpi screen
    // gives 16 × 1200 / 96 = 200 units. A screen dpi of 0 is taken as 1.
    return std::max(1, 16 * deviceDpiY / std::max(screenDpiY, 1));
}

int PurchaseListPrinter::screenDpiY()
{
    // primaryScreen needs a QGuiApplication, so a plain QCoreApplication or no application at all
    // falls through to 96.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInchY());
    }
    return 96;
}

QFont PurchaseListPrinter::font(int lineHeight)
{
    QFont f(QStringLiteral("宋体"));
    // The entries are columns of two-digit numbers; a fixed-pitch face keeps them under each other.
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
        QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("Noto Sans Mono CJK SC"),
        QStringLiteral("DejaVu Sans Mono")});
    // The names above are tried in order; the style hint and fixed pitch steer font matching when
    // none of them is installed.
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setWeight(QFont::Normal);
    // Pixel size ties the glyph height to h in device units, so one text line fills one layout
    // line.
    f.setPixelSize(std::max(lineHeight, 1));
    return f;
}

int PurchaseListPrinter::lineHeight(const QPaintDevice& device) const
{
    return lineHeight(device.logicalDpiY(), m_screenDpiY);
}

PurchasePrintLayout PurchaseListPrinter::layout(const QPaintDevice& device) const
{
    return PurchasePrintLayout(device.height(), lineHeight(device));
}

int PurchaseListPrinter::pageCount(const QPaintDevice& device) const
{
    return layout(device).pageCount(m_list.size());
}

void PurchaseListPrinter::paintPage(
    QPainter& painter, int page, const PurchasePrintLayout& layout, int lineHeight) const
{
    painter.save();
    painter.setFont(font(lineHeight));
    painter.setPen(Qt::black);
    const int left = layout.top(); // the print rectangle is inset by 4h on every side
    // At least one line height wide, so a device narrower than the two insets still gets a usable
    // rectangle.
    const int width = std::max(painter.device()->width() - 2 * left, lineHeight);
    for (const PrintLine& line : layout.pageLines(m_list, page, m_type, m_flags, m_date))
        painter.drawText(
            QRect(left, line.y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.text);
    painter.restore();
}

int PurchaseListPrinter::printAll(QPainter& painter, QPagedPaintDevice& device) const
{
    // The layout and h are computed once and shared by every page, so all pages have the same
    // geometry.
    const PurchasePrintLayout pages = layout(device);
    const int h = lineHeight(device);
    const int count = pages.pageCount(m_list.size());
    for (int page = 1; page <= count; ++page) {
        // The device starts on its first page, so newPage is only called between pages.
        if (page > 1)
            device.newPage();
        paintPage(painter, page, pages, h);
    }
    return count;
}

QByteArray purchasePdf(
    const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date, int* pages)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    int count = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Zero margins make the paintable area the whole A4 sheet, so the layout's 4h inset is the
        // only margin.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("购买清单"));
        writer.setCreator(QStringLiteral("Sarvello"));
        QPainter painter(&writer);
        count = PurchaseListPrinter(list, type, flags, date).printAll(painter, writer);
    }
    if (pages)
        *pages = count;
    return pdf;
}

int writePurchasePdf(const QString& path, const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags,
    const QDate& date, SaveResult* result)
{
    int pages = 0;
    const SaveResult saved = saveFile(path, purchasePdf(list, type, flags, date, &pages));
    if (result)
        *result = saved;
    // pageCount is never below 1, so a successful write returns at least 1 and -1 cannot be
    // confused with a result.
    return saved ? pages : -1;
}

} // namespace sarvello
