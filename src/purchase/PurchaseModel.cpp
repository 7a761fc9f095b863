/*
 * Presents a purchase list as a flat four-column table model that stores nothing per row. rowCount
 * is the list's size, and every display text comes from purchaseCellText on demand. Colours and
 * alignment depend only on the column and are returned through custom roles as 0xRRGGBB integers
 * for the view to paint. reload only resets the model, so views query everything again after the
 * list changed.
 */
#include "purchase/PurchaseModel.h"

#include "purchase/PurchaseCells.h"

namespace sarvello {

namespace {

constexpr unsigned kGrey = 0xF7F7F7;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kSelected = 0xB4B4FF;

} // namespace

PurchaseModel::PurchaseModel(const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_type(type), m_flags(flags)
{
}

int PurchaseModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children, which keeps the model a flat table.
    return parent.isValid() ? 0 : m_list.size();
}

int PurchaseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QString PurchaseModel::cellText(int row, int column) const
{
    return purchaseCellText(m_list, row, column, m_type, m_flags);
}

QVariant PurchaseModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes, and indexes that have a parent, get an empty variant for every role.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(column) | Qt::AlignVCenter);
    case TextColorRole:
        return textColor(column);
    case BackgroundColorRole:
        return backgroundColor(column);
    case SelectedTextColorRole:
        return selectedTextColor(column);
    case SelectedBackgroundRole:
        return selectedBackground(column);
    default:
        return {};
    }
}

QVariant PurchaseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return caption(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignment(section) | Qt::AlignVCenter);
    return {};
}

void PurchaseModel::reload()
{
    beginResetModel();
    endResetModel();
}

QString PurchaseModel::caption(int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("No.");
    case 1:
        return QStringLiteral("购买号码清单");
    case 2:
        return QStringLiteral("中奖球数");
    case 3:
        return QStringLiteral("中奖号码");
    default:
        return {};
    }
}

Qt::Alignment PurchaseModel::alignment(int column)
{
    // The bet and hit columns are centred; the row number and winning numbers are left-aligned.
    return column == 1 || column == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

unsigned PurchaseModel::textColor(int column)
{
    switch (column) {
    case 2:
        return 0xFF0000;
    case 3:
        return 0x32C800;
    default:
        return 0x000000;
    }
}

unsigned PurchaseModel::selectedTextColor(int column)
{
    // A selected row turns the bet column's text blue; the other columns keep their normal colour.
    return column == 1 ? 0x0000FF : textColor(column);
}

unsigned PurchaseModel::backgroundColor(int column)
{
    // Even columns (number and hits) are grey and odd ones white, so the columns alternate;
    // selection only recolours the grey ones.
    return column % 2 == 0 ? kGrey : kWhite;
}

unsigned PurchaseModel::selectedBackground(int column)
{
    return column % 2 == 0 ? kSelected : kWhite;
}

std::array<int, PurchaseModel::kColumnCount> PurchaseModel::columnWidths(int width)
{
    // For width 600, shared is 210 and the widths are 80, 258, 100 and 146, which sum to 584 =
    // width − 16. The +48/−64 split moves 112 pixels from the winning numbers to the bet column.
    const int shared = (width - 180) / 2;
    return {80, shared + 48, 100, shared - 64};
}

} // namespace sarvello
