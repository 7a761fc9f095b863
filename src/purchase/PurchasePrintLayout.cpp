/*
 * Computes where every printed line of a purchase list lands on a page of a given height, in the
 * same units as the line height h. The constructor fixes the print rectangle and how many entries
 * fit on a page. pageCount and pageLines both use that count, so the footer's page total matches
 * the entries sliced onto each page.
 */
#include "purchase/PurchasePrintLayout.h"

#include "purchase/PurchaseText.h"

#include <algorithm>

namespace sarvello {

namespace {

QString numberText(int value, bool twoDigits)
{
    // With two digits each number is framed by blanks (" 07 "); otherwise it is one blank and a
    // right-aligned two-wide field (" 7" padded).
    return twoDigits ? QString::asprintf(" %02d ", value) : QString::asprintf(" %2d", value);
}

} // namespace

PurchasePrintLayout::PurchasePrintLayout(int pageHeight, int lineHeight)
    : m_h(std::max(lineHeight, 1)), m_top(4 * m_h), m_bottom(pageHeight - 4 * m_h)
{
    // A page too small for even one line still takes one per page, rather than dividing by nothing.
    const int height = m_bottom - m_top;
    // Rounded up: with a height of 1050 and h of 100 there are 11 lines, and the last one starts
    // 50 units above m_bottom.
    m_linesPerPage = std::max(1, (height + m_h - 1) / m_h);
}

int PurchasePrintLayout::pageCount(int entryCount) const
{
    // An empty list still prints its title page with the total of 0.
    return std::max(1, (std::max(entryCount, 0) + m_linesPerPage - 1) / m_linesPerPage);
}

QString PurchasePrintLayout::entryText(
    const PurchaseList& list, const PURCHASEDATA& e, const TYPESTRUCT& type, const KindFlags& flags)
{
    // The largest number is numberBase + poolSize − 1. Once that reaches 10, every number is
    // printed with two digits; for example, base 1 with pool 33 gives 33.
    const bool twoDigits = flags.numberBase + type.poolSize - 1 >= 10;
    QString text;
    const uint8_t* numbers = list.mainNumbers(e);
    for (int i = 0; i < e.numberCount; ++i)
        text += numberText(numbers[i], twoDigits);
    if (const uint8_t* specials = list.specialNumbers(e)) {
        text += QStringLiteral("  +");
        for (int i = 0; i < e.specialCount; ++i)
            text += numberText(specials[i], twoDigits);
    }
    return text;
}

std::vector<PrintLine> PurchasePrintLayout::pageLines(
    const PurchaseList& list, int page, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date) const
{
    std::vector<PrintLine> lines;
    const int pages = pageCount(list.size());
    if (page < 1 || page > pages)
        return lines;
    const QString underscores(58, u'_');
    // The title goes two lines above the print rectangle and the underscores directly above it.
    lines.push_back({m_top - 2 * m_h, QStringLiteral("购买清单         ") + purchaseDateText(date)});
    lines.push_back({m_top - m_h, underscores});
    // Page p holds entries (p−1)·L up to p·L−1, clipped to the list size. With L = 50 and 120
    // entries, page 3 holds entries 100 to 119.
    const int first = (page - 1) * m_linesPerPage;
    const int last = std::min(list.size(), first + m_linesPerPage);
    int y = m_top;
    for (int i = first; i < last; ++i, y += m_h)
        lines.push_back({y, entryText(list, list.entries()[static_cast<std::size_t>(i)], type, flags)});
    lines.push_back({m_bottom, underscores});
    lines.push_back(
        {m_bottom + m_h, QStringLiteral("第%1页/共%2页         总共 %3 注").arg(page).arg(pages).arg(list.size())});
    return lines;
}

} // namespace sarvello
