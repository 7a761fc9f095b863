/*
 * Both commands first check that the view accepts several selected rows, then apply a single range
 * that spans every row and column under the view's root index, either selecting it or toggling it,
 * by whole rows.
 */
#include "controls/ui/ListSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace sarvello {

namespace {

bool allowsSeveral(const QAbstractItemView* view)
{
    // A view with no model or no selection model counts as single-selection, so the commands
    // return false instead of dereferencing null.
    if (!view || !view->model() || !view->selectionModel())
        return false;
    const auto mode = view->selectionMode();
    return mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection
        || mode == QAbstractItemView::ContiguousSelection;
}

QItemSelection everyRow(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    const int rows = model->rowCount(view->rootIndex());
    const int columns = model->columnCount(view->rootIndex());
    // An empty model yields an empty selection; otherwise index(rows - 1, ...) would be built from
    // -1.
    if (rows == 0 || columns == 0)
        return {};
    return QItemSelection(
        model->index(0, 0, view->rootIndex()), model->index(rows - 1, columns - 1, view->rootIndex()));
}

} // namespace

bool selectAllRows(QAbstractItemView* view)
{
    if (!allowsSeveral(view))
        return false;
    view->selectionModel()->select(everyRow(view), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

bool invertRowSelection(QAbstractItemView* view)
{
    if (!allowsSeveral(view))
        return false;
    // One range over all rows toggled at once: linear however many rows there are.
    view->selectionModel()->select(everyRow(view), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    return true;
}

} // namespace sarvello
