/*
 * Shows the draws of a HistoryModel in a table and edits them through commands shared by the
 * options menu, its popup, the keyboard and a hidden control bar. Each command is a QAction tagged
 * with its id, so action() can find it for the bar and for callers. Additions and edits go through
 * CNumDlg, run by runDialog, and the automatic update goes through CDataUpdateDlg or an injected
 * runner. After each change the view reselects and scrolls to the affected rows. Column widths are
 * recomputed on model reset and on width changes, and a frame is painted over the whole current
 * row.
 */
#include "history/ui/CLSManageView.h"

#include "controls/ui/BusyCursor.h"
#include "controls/ui/CLockableHeader.h"
#include "controls/ui/ControlBarBuilder.h"
#include "controls/ui/ListFonts.h"
#include "controls/ui/ListSelection.h"
#include "core/Prompt.h"
#include "history/HistoryModel.h"
#include "history/HistoryText.h"
#include "history/ui/CDataUpdateDlg.h"
#include "history/ui/CNumDlg.h"
#include "history/ui/HistoryDelegate.h"
#include "shell/CVornelDoc.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace sarvello {

CLSManageView::CLSManageView(HistoryModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setObjectName(QStringLiteral("manageView"));

    // The header is locked once installed, its sections ignore clicks and sorting stays off, so
    // rows keep the model's order.
    auto* header = new CLockableHeader(Qt::Horizontal, this);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    setHorizontalHeader(header);
    header->setLocked(true);
    setModel(model);
    setItemDelegate(new HistoryDelegate(this));
    setFont(fixedListFont());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Rows of one fixed height keep scrolling through tens of thousands of rows cheap.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the list font's line height plus 6 pixels of padding.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(fixedListFont()).height() + 6);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(240, 255, 240));
    setPalette(p);

    m_optionsMenu = new QMenu(QStringLiteral("选项(&O)"), this);
    m_optionsMenu->setObjectName(QStringLiteral("menuOptions"));
    m_optionsMenu->setProperty("menuId", kMenuId);
    makeAction(m_optionsMenu, QStringLiteral("增加号码(&P)"), CmdAddDraw, {}, &CLSManageView::addDraw);
    makeAction(m_optionsMenu, QStringLiteral("修改号码(&E)"), CmdEditDraw, {}, &CLSManageView::editDraw);
    makeAction(m_optionsMenu, QStringLiteral("删除号码(&D)"), CmdDeleteDraws, QKeySequence(Qt::Key_Delete),
        &CLSManageView::deleteDraws);
    m_optionsMenu->addSeparator();
    makeAction(m_optionsMenu, QStringLiteral("全选(&A)"), CmdSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A),
        &CLSManageView::selectAll);
    makeAction(m_optionsMenu, QStringLiteral("反选(&V)"), CmdInvertSelection, QKeySequence(Qt::CTRL | Qt::Key_I),
        &CLSManageView::invertSelection);
    m_optionsMenu->addSeparator();
    makeAction(m_optionsMenu, QStringLiteral("自动更新(&U)..."), CmdAutoUpdate, QKeySequence(Qt::CTRL | Qt::Key_U),
        &CLSManageView::autoUpdate);

    // The bar looks its buttons' actions up by command id, so it must be built after the options
    // actions exist; before that action() returns null.
    buildBar();
    m_viewMenu = new QMenu(QStringLiteral("视图(&V)"), this);
    m_viewMenu->setObjectName(QStringLiteral("menuView"));
    // The toggle starts unchecked to match the bar, which buildBar leaves hidden, and it shows or
    // hides the bar directly; keeping it in m_actions lets action(CmdToggleBar) find it.
    QAction* bar = m_viewMenu->addAction(QStringLiteral("控制窗口(&1)"));
    bar->setObjectName(QStringLiteral("action22001"));
    bar->setProperty("commandId", int(CmdToggleBar));
    bar->setCheckable(true);
    connect(bar, &QAction::toggled, m_bar, &QWidget::setVisible);
    m_actions.append(bar);

    // editDraw works on the current row, which the click has made current.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            editDraw();
    });
    // After a reset the captions and the type's counts may differ, so widths are measured again.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { updateColumnWidths(); });
}

// Each action gets the object name "action<id>" and the commandId property that action() searches
// for, and is kept in m_actions. Only actions with a key are added to the view itself, which is
// what lets their shortcuts fire.
QAction* CLSManageView::makeAction(
    QMenu* menu, const QString& text, Command id, const QKeySequence& key, void (CLSManageView::*slot)())
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QStringLiteral("action%1").arg(int(id)));
    action->setProperty("commandId", int(id));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // The keys work wherever the focus is in the window while the list is shown (the frame leaves a key that a
        // view binds to the view). A hidden view's keys are dead, so another view's list keeps its own Ctrl+A.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(action, &QAction::triggered, this, slot);
    m_actions.append(action);
    return action;
}

// Linear search of m_actions by the commandId property; it returns the first match, or null for an
// id that no action has yet.
QAction* CLSManageView::action(Command command) const
{
    for (QAction* a : m_actions) {
        if (a->property("commandId").toInt() == int(command))
            return a;
    }
    return nullptr;
}

void CLSManageView::buildBar()
{
    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("bar154"));
    ControlBarBuilder bar(m_bar);
    bar.setButtonTextColors(QColor(0, 0, 160), QColor(128, 128, 128));
    // Each button is bound to an existing action, so the bar triggers the same slots as the menu.
    bar.addButton(action(CmdAddDraw), QStringLiteral("增加号码"));
    bar.addButton(action(CmdEditDraw), QStringLiteral("修改号码"));
    bar.addButton(action(CmdDeleteDraws), QStringLiteral("删除号码"));
    bar.addButton(action(CmdAutoUpdate), QStringLiteral("自动更新"));
    bar.addStretch();
    m_bar->hide();
    // The bar is a top-level widget until the frame docks it; it goes with the view.
    connect(this, &QObject::destroyed, m_bar, &QObject::deleteLater);
}

// setDialogRunner can replace exec(); addDraw and editDraw treat any result other than
// QDialog::Accepted as cancel.
int CLSManageView::runDialog(CNumDlg& dialog)
{
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

void CLSManageView::showRow(int row)
{
    // Negative or past-the-end rows do nothing and leave the selection unchanged.
    if (row < 0 || row >= m_model->count())
        return;
    clearSelection();
    const QModelIndex index = m_model->index(row, 0);
    // The row becomes current and the only selected row in one step, which also gives it the focus
    // frame.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void CLSManageView::addDraw()
{
    NUMSTRUCT draw{};
    const int rows = m_model->count();
    // The proposed issue follows the last row's: with 105 last, the dialog opens on 106; an empty
    // list starts at 1. The user may still change it.
    draw.issue = rows > 0 ? m_model->draw(rows - 1).issue + 1 : 1;
    CNumDlg dialog(m_model->typeContext(), draw, CNumDlg::AddMode, this);
    // On accept the dialog has written the entry into draw; on cancel nothing is added.
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    showRow(m_model->addDraw(draw, false));
}

void CLSManageView::editDraw()
{
    // Without a current row, or with one past the end, there is nothing to edit.
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    if (row < 0 || row >= m_model->count())
        return;
    // The dialog edits a copy, so the model stays untouched until the dialog is accepted.
    NUMSTRUCT copy = m_model->draw(row);
    CNumDlg dialog(m_model->typeContext(), copy, CNumDlg::ModifyMode, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // The issue may have changed, so the row that now holds it decides which case applies.
    int result = m_model->rowOfIssue(copy.issue);
    // Example: row 3 is changed to the issue in row 7. After confirmation row 7 takes the entry
    // and row 3 is removed, which moves row 7 up to row 6, the row shown.
    if (result >= 0 && result != row) {
        // Declining leaves both rows as they were.
        if (!prompt().yesNo(
                QStringLiteral("该期号码已经存在，是否覆盖？"), Prompt::Icon::Question, QStringLiteral("期号重复")))
            return;
        m_model->replaceDraw(result, copy);
        m_model->removeDraws({row});
        if (row < result)
            --result;
    } else if (result == row) {
        m_model->replaceDraw(row, copy);
    } else {
        m_model->removeDraws({row});
        result = m_model->addDraw(copy, true);
    }
    showRow(result);
}

void CLSManageView::deleteDraws()
{
    // With nothing selected, no question is asked.
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const QString question
        = selected.size() == 1 ? QStringLiteral("确定是否删除这期号码？") : QStringLiteral("确定是否删除这些号码？");
    if (!prompt().okCancel(question, Prompt::Icon::Warning, QStringLiteral("删除号码")))
        return;
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(selected.size()));
    // The rows are read again after the question and passed to the model in selection order.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The busy cursor lasts until the function returns, which covers the removal.
    BusyCursor busy;
    m_model->removeDraws(std::move(rows));
}

void CLSManageView::selectAll()
{
    selectAllRows(this);
}

void CLSManageView::invertSelection()
{
    invertRowSelection(this);
}

void CLSManageView::autoUpdate()
{
    // Without any server address the update cannot run; the view warns and stops before touching
    // the selection.
    if (m_model->typeContext().type().urlCount == 0) {
        prompt().message(QStringLiteral("未设置自动更新服务器地址！无法自动更新！"), Prompt::Icon::Warning,
            QStringLiteral("自动更新"));
        return;
    }
    int taken = 0;
    int reveal = -1;
    {
        BusyCursor busy;
        // Clearing first leaves only the rows taken in this run in the selection that is built
        // below.
        clearSelection();
        const std::vector<NUMSTRUCT> found
            = m_runUpdate ? m_runUpdate() : CDataUpdateDlg::collectFor(m_model->typeContext(), this);
        for (const NUMSTRUCT& draw : found) {
            // A negative row means the model did not take the draw, so it is neither counted nor
            // selected.
            const int row = m_model->addDraw(draw, true);
            if (row < 0)
                continue;
            // Example: rows 10, 11 and 12 arrive in that order, so reveal goes 10, 11, 12; a row 4
            // arriving next is tracked instead.
            ++taken;
            const QModelIndex index = m_model->index(row, 0);
            // Select, rather than ClearAndSelect, adds each new row to the selection and makes it
            // current.
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // A new row above the tracked one is tracked instead; any other moves the tracked row down by one, so
            // that a page read in issue order ends on its last row.
            reveal = reveal < 0 || row < reveal ? row : std::min(reveal + 1, m_model->count() - 1);
        }
    }
    // When nothing was taken, including an empty result, the view reports it and does not scroll.
    if (taken == 0) {
        prompt().message(
            QStringLiteral("更新完成，没有得到任何更新！"), Prompt::Icon::Information, QStringLiteral("自动更新"));
        return;
    }
    // reveal is a valid row here because at least one draw was taken.
    scrollTo(m_model->index(reveal, 0));
    prompt().message(QStringLiteral("更新完成，成功更新数据 %1 期！").arg(taken), Prompt::Icon::Information,
        QStringLiteral("自动更新"));
}

void CLSManageView::updateColumnWidths()
{
    // The table's width and the scroll bar's hinted width go to historyColumnWidths, with the
    // type's main number count and whether it has a special number.
    const int available = width();
    const QFontMetrics header(horizontalHeader()->font());
    const QFontMetrics cells(font());
    ColumnWidthInput in;
    in.available = available;
    in.scrollBarWidth = verticalScrollBar()->sizeHint().width();
    in.mainCount = m_model->typeContext().type().mainCount;
    in.hasSpecial = m_model->typeContext().type().special != 0;
    // A measured column is the wider of its caption and a sample of its widest content, plus 16
    // pixels: a 40 px caption and a 55 px sample give 71.
    auto fit = [&](int column, const QString& widest) {
        const QString caption = m_model->headerData(column, Qt::Horizontal).toString();
        return std::max(header.horizontalAdvance(caption), cells.horizontalAdvance(widest)) + 16;
    };
    // Only these three columns are measured here; historyColumnWidths decides the rest from the
    // input.
    in.fit[ColSpecialNumber] = fit(ColSpecialNumber, QStringLiteral("88"));
    in.fit[ColTopPrizeCount] = fit(ColTopPrizeCount, QStringLiteral("88888 注"));
    in.fit[ColSecondPrizeCount] = fit(ColSecondPrizeCount, QStringLiteral("88888 注"));
    const auto widths = historyColumnWidths(in);
    for (int c = 0; c < HistoryColumnCount; ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void CLSManageView::resizeEvent(QResizeEvent* event)
{
    // A list shown down to its newest draw keeps showing it when it gets shorter (a bar sliding in, a smaller window).
    QScrollBar* bar = verticalScrollBar();
    // The end position must be read before the base class resizes, because resizing changes the
    // maximum.
    const bool atEnd = bar->value() == bar->maximum();
    QTableView::resizeEvent(event);
    if (atEnd)
        bar->setValue(bar->maximum());
    // Widths are recomputed only when the width changed; m_lastWidth starts at -1, so the first
    // resize always recomputes them.
    if (width() != m_lastWidth) {
        m_lastWidth = width();
        updateColumnWidths();
    }
}

void CLSManageView::paintEvent(QPaintEvent* event)
{
    // The frame is painted after the cells so that it lies on top of them.
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const QRect first = visualRect(m_model->index(current.row(), 0));
    const QRect last = visualRect(m_model->index(current.row(), HistoryColumnCount - 1));
    // The frame runs from 2 pixels inside the first column to the right edge of the last column,
    // over the row's height.
    QRect frame(QPoint(first.left() + 2, first.top()), QPoint(last.right(), first.bottom()));
    // A row scrolled out of sight needs no frame.
    if (!frame.intersects(viewport()->rect()))
        return;
    QPainter painter(viewport());
    painter.setPen(HistoryDelegate::focusFrame());
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the pen's right and bottom lines inside the row instead of one
    // pixel past it.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void CLSManageView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The focus frame spans the whole row; Qt repaints only the cells of the two indexes.
    for (const QModelIndex& index : {previous, current}) {
        if (index.isValid())
            viewport()->update(rowRect(index.row()));
    }
}

QRect CLSManageView::rowRect(int row) const
{
    return QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
}

void CLSManageView::contextMenuEvent(QContextMenuEvent* event)
{
    // The options menu pops up wherever the click lands, over a row or not, and its commands act
    // on the current selection.
    m_optionsMenu->popup(event->globalPos());
}

WorkView* createHistoryView(const ViewContext& context, QWidget* parent)
{
    // The model reads the document's draws and type through pointers, so the document must outlive
    // the view.
    auto* model = new HistoryModel(&context.doc.draws(), &context.doc.typeContext());
    auto* view = new CLSManageView(model, parent);
    // Parenting the model to the view deletes it together with the view.
    model->setParent(view);
    return view;
}

} // namespace sarvello
