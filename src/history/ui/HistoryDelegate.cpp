#include "history/ui/HistoryDelegate.h"

#include "history/HistoryModel.h"

#include <QPainter>

namespace sarvello {

namespace {

QColor rgb(const QVariant& value, QColor fallback)
{
    return value.isValid() ? QColor::fromRgb(value.toUInt()) : fallback;
}

} // namespace

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = rgb(index.data(HistoryModel::TextColorRole), Qt::black);
    // The whole cell gets its column colour first: the table has already filled a selected row with the style's
    // highlight, which would show in the two pixels that the selection leaves free in the first column.
    painter->fillRect(option.rect, rgb(index.data(HistoryModel::BackgroundColorRole), Qt::white));
    if (selected) {
        QRect fill = option.rect;
        if (index.column() == 0)
            fill.setLeft(fill.left() + 2);
        painter->fillRect(fill, selectedBackground());
    }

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
