/*
 * Paints one cell of the history list from the colours and alignment HistoryModel gives each
 * column. It fills the background first, then draws the display text on one line, vertically
 * centred and inset from the side it is aligned to.
 */
#include "history/HistoryDelegate.h"

#include "history/HistoryModel.h"

#include <QPainter>

namespace sarvello {

namespace {

QColor rgb(const QVariant& value, QColor fallback)
{
    // fromRgb takes the 0xRRGGBB value at full opacity, and a role the model leaves empty keeps
    // the fallback.
    return value.isValid() ? QColor::fromRgb(value.toUInt()) : fallback;
}

} // namespace

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = rgb(index.data(HistoryModel::TextColorRole), Qt::black);
    QRect fill = option.rect;
    // A selected cell in the first column leaves 2 pixels at its left unfilled.
    if (selected && index.column() == 0)
        fill.setLeft(fill.left() + 2);
    painter->fillRect(fill, selected ? selectedBackground()
                                     : rgb(index.data(HistoryModel::BackgroundColorRole), Qt::white));

    const int align = index.data(Qt::TextAlignmentRole).toInt();
    QRect textRect = option.rect;
    if (align & Qt::AlignRight)
        textRect.setRight(textRect.right() - 6);
    else if (align & Qt::AlignLeft)
        textRect.setLeft(textRect.left() + 6);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(text);
    painter->drawText(textRect, align | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    painter->restore();
}

} // namespace sarvello
