/*
 * Turns purchase-list entries into the texts of the list view's cells and of the checked-draw
 * display. purchaseCellText picks a text by column. The bet column reads the entry's numbers from
 * the list's blocks, and the hits column shows the counts a prize check stored. The winning column
 * compares the bet with the list's checkedDraw, and only once the list is marked checked. Every
 * number goes through padded2, so numbers 0 to 9 take two places like the others.
 */
#include "purchase/PurchaseCells.h"

#include <algorithm>

namespace sarvello {

namespace {

// Searches only the first `count` drawn numbers, so slots past the type's main count never match.
bool drawHolds(const NUMSTRUCT& draw, int count, uint8_t number)
{
    return std::find(draw.numbers, draw.numbers + count, number) != draw.numbers + count;
}

QString betText(const PurchaseList& list, const PURCHASEDATA& e, const TYPESTRUCT& type)
{
    QString text;
    const uint8_t* numbers = list.mainNumbers(e);
    for (int i = 0; i < e.numberCount; ++i)
        text += u' ' + padded2(numbers[i]) + u' ';
    // When the type has a special part but this bet has none, six spaces stand in for " +" and one
    // padded special, so the rows stay aligned.
    if (type.special != 0 && list.hasSpecialBlock()) {
        if (const uint8_t* specials = list.specialNumbers(e)) {
            text += QStringLiteral(" +");
            for (int i = 0; i < e.specialCount; ++i)
                text += u' ' + padded2(specials[i]) + u' ';
        } else {
            text += QStringLiteral("      ");
        }
    }
    return text;
}

QString hitsText(const PurchaseList& list, const PURCHASEDATA& e)
{
    // A special hit shows both counts even without the checked flag. Main hits alone show only
    // after a check and only above zero, so -1 (not checked) and 0 leave the cell empty.
    if (e.specialHits > 0)
        return QStringLiteral(" %1  + %2").arg(e.hits).arg(e.specialHits);
    if (list.checked && e.hits > 0)
        return QStringLiteral(" %1     ").arg(e.hits);
    return {};
}

} // namespace

QString padded2(int value)
{
    // For example, 7 gives " 7" and 12 gives "12"; negatives and values of 100 or more are not
    // padded.
    return value >= 0 && value < 10 ? u' ' + QString::number(value) : QString::number(value);
}

int drawMainCount(const TYPESTRUCT& type)
{
    return std::min<int>(type.mainCount, kMainNumberSlots);
}

QString purchaseCellText(const PurchaseList& list, int row, int column, const TYPESTRUCT& type, const KindFlags& flags)
{
    if (row < 0 || row >= list.size())
        return {};
    // The row was range-checked above, so this index is valid.
    const PURCHASEDATA& e = list.entries()[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return QString::number(row + 1);
    case 1:
        return betText(list, e, type);
    case 2:
        return hitsText(list, e);
    case 3:
        return list.checked && list.checkedDraw ? winningNumbersText(list, e, *list.checkedDraw, type, flags)
                                                : QString();
    default:
        return {};
    }
}

QString winningNumbersText(const PurchaseList& list, const PURCHASEDATA& e, const NUMSTRUCT& draw,
    const TYPESTRUCT& type, const KindFlags& flags)
{
    QString text;
    const uint8_t* numbers = list.mainNumbers(e);
    const int drawn = drawMainCount(type);
    const bool hasSpecial = type.special != 0 && list.hasSpecialBlock();
    const uint8_t* specials = list.specialNumbers(e);
    const auto specialMark = [&](int value) { text += QStringLiteral(" +") + padded2(value); };
    // Positional games compare place by place: bet 1 2 3 against draw 1 5 3 marks 1 and 3.
    if (flags.positional) {
        // A bet shorter than the type's positions (an imported one) is compared only where it has numbers.
        for (int i = 0; i < std::min<int>(drawn, e.numberCount); ++i) {
            if (numbers[i] == draw.numbers[i])
                text += u' ' + padded2(numbers[i]) + u' ';
        }
        if (hasSpecial && specials && specials[0] == draw.specialNumber)
            specialMark(specials[0]);
        return text;
    }
    // The special ball of the main pool is one of the bet's main numbers; such bets never have a special block, so
    // its mark cannot wait for one.
    for (int i = 0; i < e.numberCount; ++i) {
        // Here order does not matter: a bet number counts if it appears anywhere among the first
        // drawn numbers.
        if (drawHolds(draw, drawn, numbers[i]))
            text += u' ' + padded2(numbers[i]) + u' ';
        else if (type.special != 0 && flags.specialApart == 0 && numbers[i] == draw.specialNumber)
            specialMark(numbers[i]);
    }
    // Separate specials are compared once, using the bet's first special only.
    if (hasSpecial && flags.specialApart == 1 && specials && specials[0] == draw.specialNumber)
        specialMark(specials[0]);
    return text;
}

QString checkedDrawText(const NUMSTRUCT& draw, const TYPESTRUCT& type)
{
    QString text;
    for (int i = 0; i < drawMainCount(type); ++i)
        text += padded2(draw.numbers[i]) + u' ';
    // Numbers 3, 7 and 12 with special 5 give " 3  7 12  + 5". Without a special, the space after
    // the last number is chopped.
    if (type.special != 0)
        text += QStringLiteral(" +") + padded2(draw.specialNumber);
    else
        text.chop(1);
    return text;
}

} // namespace sarvello
