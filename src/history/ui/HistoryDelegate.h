#pragma once

#include <QStyledItemDelegate>

namespace sarvello {

// Paints the cells of the history list in their column colours; a selected row is filled light blue and its text
// is drawn aligned like the column's header.
class HistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QColor selectedBackground() { return {180, 200, 255}; }
    static QColor focusFrame() { return {100, 200, 255}; }
};

} // namespace sarvello
