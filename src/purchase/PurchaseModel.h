#pragma once

#include "core/LotteryKind.h"
#include "purchase/PurchaseList.h"

#include <QAbstractTableModel>

#include <array>

namespace sarvello {

// The purchase list as a table of four columns. It holds nothing per row: every cell's text is made when it is
// asked for, so a list of a million bets costs the view nothing beyond the list itself. The list and the type
// belong to others; call reload() after the list changed under the model.
class PurchaseModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Colours as 0xRRGGBB.
    enum Role { TextColorRole = Qt::UserRole + 1, BackgroundColorRole, SelectedTextColorRole, SelectedBackgroundRole };
    static constexpr int kColumnCount = 4;

    PurchaseModel(const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const PurchaseList& list() const { return m_list; }
    QString cellText(int row, int column) const;

    // Tells the views that rows, their order or their texts changed.
    void reload();

    static QString caption(int column);
    static Qt::Alignment alignment(int column);
    static unsigned textColor(int column);
    static unsigned selectedTextColor(int column);
    static unsigned backgroundColor(int column);
    static unsigned selectedBackground(int column);

    // Widths of the four columns for a list `width` pixels wide: 80 and 100 for the number and hit columns, the
    // rest shared by the bet and the winning numbers, 16 pixels left over.
    static std::array<int, kColumnCount> columnWidths(int width);

private:
    const PurchaseList& m_list;
    const TYPESTRUCT& m_type;
    const KindFlags& m_flags;
};

} // namespace sarvello
