/*
 * Presents a DrawHistory as a table of HistoryColumnCount columns, with texts, alignments and
 * colours taken from the HistoryText functions and the open type. attach turns the history's
 * signals into the model's begin/end row, reset and dataChanged notifications, so changes made
 * through the model's pass-through members reach views too. A change of type refreshes only the
 * headers and cells, since the rows come from the history alone.
 */
#include "history/HistoryModel.h"

#include "history/HistoryText.h"

namespace sarvello {

namespace {

QVariant alignmentOf(int column)
{
    switch (historyColumnAlign(column)) {
    case ColumnAlign::Left:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case ColumnAlign::Centre:
        return int(Qt::AlignCenter);
    default:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace

HistoryModel::HistoryModel(QObject* parent) : HistoryModel(nullptr, nullptr, parent) { }

HistoryModel::HistoryModel(DrawHistory* history, const TypeContext* type, QObject* parent)
    : QAbstractTableModel(parent), m_history(history ? history : new DrawHistory(this)),
      m_type(type ? type : new TypeContext(this))
{
    attach();
    connect(m_type, &TypeContext::changed, this, &HistoryModel::typeChanged);
}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int HistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : HistoryColumnCount;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= HistoryColumnCount)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return historyCellText(draw(index.row()), column, m_type->type());
    case Qt::TextAlignmentRole:
        return alignmentOf(column);
    case TextColorRole:
        return historyColumnColors(column).text;
    case BackgroundColorRole:
        return historyColumnColors(column).background;
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= HistoryColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return historyColumnCaption(section, m_type->type(), m_type->flags());
    if (role == Qt::TextAlignmentRole)
        return alignmentOf(section);
    return {};
}

void HistoryModel::typeChanged()
{
    emit headerDataChanged(Qt::Horizontal, 0, HistoryColumnCount - 1);
    // With no rows, index(count() - 1, ...) would be invalid, so only the headers are signalled.
    if (count() > 0)
        emit dataChanged(index(0, 0), index(count() - 1, HistoryColumnCount - 1));
}

void HistoryModel::attach()
{
    DrawHistory* h = m_history;
    // The history must send each aboutTo signal before its change and the matching done signal
    // after it, so that every begin call here is balanced by its end call.
    connect(h, &DrawHistory::aboutToInsert, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(h, &DrawHistory::inserted, this, [this] { endInsertRows(); });
    connect(h, &DrawHistory::aboutToRemove, this, [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(h, &DrawHistory::removed, this, [this] { endRemoveRows(); });
    connect(h, &DrawHistory::aboutToReset, this, [this] { beginResetModel(); });
    connect(h, &DrawHistory::reset, this, [this] { endResetModel(); });
    connect(h, &DrawHistory::replaced, this,
        [this](int row) { emit dataChanged(index(row, 0), index(row, HistoryColumnCount - 1)); });
    connect(h, &DrawHistory::drawsChanged, this, &HistoryModel::drawsChanged);
}

} // namespace sarvello
