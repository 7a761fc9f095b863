// The purchase list view: its rows, painting, keys and mouse, and its bars and menus.
#include "purchase/ui/CLSPurchaseListView.h"

#include "controls/ui/CButtonEx.h"
#include "controls/ui/CLockableHeader.h"
#include "controls/ui/ListFonts.h"
#include "core/LotteryKind.h"
#include "purchase/PurchaseModel.h"
#include "purchase/PurchaseOrder.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelDoc.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace sarvello {

namespace {

constexpr QColor kFocusFrame(180, 180, 255);
constexpr QColor kGrid(208, 208, 208);
constexpr int kTextMargin = 6;

QColor rgb(unsigned value)
{
    return QColor::fromRgb(value);
}

} // namespace

WorkView* createPurchaseListView(const ViewContext& context, QWidget* parent)
{
    return new CLSPurchaseListView(context, parent);
}

CLSPurchaseListView::CLSPurchaseListView(const ViewContext& context, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(context.doc), m_frame(context.frame), m_list(context.doc.purchaseList()),
      m_model(new PurchaseModel(m_list, context.doc.typeContext().type(), context.doc.typeContext().flags(), this)),
      m_header(new CLockableHeader(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("purchaseListView"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // The shared list font in its fixed-pitch form, so the numbers of the bets stand in columns.
    setFont(fixedListFont());
    // Each row is one line of the list font plus 4 pixels. A 14-pixel line gives 18-pixel rows,
    // and rowRect, rowAt and visibleRowCount all divide or multiply by this height.
    m_rowHeight = QFontMetrics(font()).height() + 4;
    // No automatic fill, and the viewport is opaque. paintEvent must therefore paint every exposed
    // pixel itself, which it does with the column bands and the white strip past the last column.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    m_header->setModel(m_model);
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(false);
    m_header->setSortIndicatorShown(true);
    m_header->setLocked(true);
    m_header->setFont(listFont());
    m_header->setDefaultAlignment(Qt::AlignCenter);
    // A click sorts the document's list itself, not the model. listChanged then reloads the model
    // and reads the new sort column and direction back from the list for the header's mark.
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) {
        sortByColumn(m_list, column);
        listChanged();
    });
    // A new section width changes the header length, which is the horizontal scroll range, and the
    // cell positions the painter reads, so both are refreshed.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        updateScrollBars();
        viewport()->update();
    });
    // The vertical bar counts rows, not pixels: its value is the index of the first visible row,
    // so one step is one row. The horizontal bar counts pixels, 20 per step.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);

    buildMenus();
    buildBar();
    connect(&m_doc, &CVornelDoc::purchaseListChanged, this, [this] {
        // m_shownRows still holds the old count here, because listChanged overwrites it. With 10
        // rows shown and 3 added, before is 10 and row 10, the first new bet, is scrolled into
        // view.
        const int before = m_shownRows;
        listChanged();
        // Bets added by another view show at once: the first of them comes into view.
        if (m_list.size() > before)
            ensureRowVisible(before);
    });
    // The save, load and export dialogs start in the folder of the document's type file. Each
    // successful pick later replaces it.
    m_directory = QFileInfo(m_doc.typeContext().path()).absolutePath();
    listChanged();
}

CLSPurchaseListView::~CLSPurchaseListView() = default;

QList<QMenu*> CLSPurchaseListView::menus() const
{
    return {m_optionsMenu, m_viewMenu};
}

QList<QWidget*> CLSPurchaseListView::controlBars() const
{
    return {m_bar};
}

void CLSPurchaseListView::refreshView(int code)
{
    // The list does not depend on the draws or the selection; only the rows are read again.
    (void)code;
    listChanged();
}

// Each action carries its id both in its object name and in the property "commandId", which
// action() searches. Passing no menu leaves the action out of every menu. Passing no slot leaves
// the caller to connect it.
QAction* CLSPurchaseListView::makeAction(QMenu* menu, const QString& text, int id, void (CLSPurchaseListView::*slot)())
{
    auto* a = new QAction(text, this);
    a->setObjectName(QStringLiteral("action%1").arg(id));
    a->setProperty("commandId", id);
    if (menu)
        menu->addAction(a);
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    m_actions.append(a);
    return a;
}

QAction* CLSPurchaseListView::action(int command) const
{
    // This is a linear search in creation order, and the first action with a matching id wins. An
    // unknown id gives nullptr.
    for (QAction* a : m_actions) {
        if (a->property("commandId").toInt() == command)
            return a;
    }
    return nullptr;
}

void CLSPurchaseListView::buildMenus()
{
    m_optionsMenu = new QMenu(QStringLiteral("选项(&O)"), this);
    m_optionsMenu->setObjectName(QStringLiteral("menuOptions"));
    m_optionsMenu->setProperty("menuId", kMenuId);
    QAction* del
        = makeAction(m_optionsMenu, QStringLiteral("删除号码(&D)\tDel"), CmdDelete, &CLSPurchaseListView::deleteBet);
    // The key works in the list only: Delete in the price field edits the price.
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    // With widget context the shortcut fires only while the view itself has focus. Adding the
    // action to the view is what lets that shortcut fire at all.
    del->setShortcutContext(Qt::WidgetShortcut);
    addAction(del);
    makeAction(m_optionsMenu, QStringLiteral("清空(&R)"), CmdClear, &CLSPurchaseListView::clearList);
    makeAction(
        m_optionsMenu, QStringLiteral("过滤重复号码(&F)"), CmdFilterNumbers, &CLSPurchaseListView::filterDuplicateBets);
    m_optionsMenu->addSeparator();
    const std::pair<const char*, int> shows[] = {{"查看走势分布(&T)", CmdShowTrend},
        {"查看数值统计(&N)", CmdShowStatistics}, {"查看曲线拟合(&F)", CmdShowFourier}};
    for (const auto& [text, id] : shows) {
        // Each of the view's own show commands maps to the frame's view command. For example,
        // CmdShowStatistics maps to CMainFrame::CmdStatistics, and anything that is neither trend
        // nor statistics maps to the Fourier view.
        const int target = id == CmdShowTrend ? CMainFrame::CmdTrend
            : id == CmdShowStatistics         ? CMainFrame::CmdStatistics
                                              : CMainFrame::CmdFourier;
        QAction* a = makeAction(m_optionsMenu, QString::fromUtf8(text), id, nullptr);
        connect(a, &QAction::triggered, this, [this, target] { showInView(target); });
    }
    m_optionsMenu->addSeparator();
    makeAction(
        m_optionsMenu, QStringLiteral("过滤重复注数(&K)"), CmdFilterBets, &CLSPurchaseListView::filterDuplicateBets);
    makeAction(m_optionsMenu, QStringLiteral("对奖(&C)..."), CmdPrizeCheck, &CLSPurchaseListView::prizeCheck);
    m_optionsMenu->addSeparator();
    QAction* save = makeAction(m_optionsMenu, QStringLiteral("保存清单(&S)..."), CmdSave, nullptr);
    // save() returns bool, so it cannot be passed as a void member slot. The lambda calls it and
    // drops the result.
    connect(save, &QAction::triggered, this, [this] { this->save(); });
    makeAction(m_optionsMenu, QStringLiteral("载入清单(&L)..."), CmdLoad, &CLSPurchaseListView::load);
    makeAction(m_optionsMenu, QStringLiteral("导出PDF(&E)..."), CmdExportPdf, &CLSPurchaseListView::exportPdf);
    // The frame's print command (Ctrl+P) and the bar's button reach the view through this action.
    addAction(makeAction(nullptr, QStringLiteral("打印"), CmdPrint, &CLSPurchaseListView::print));

    m_viewMenu = new QMenu(QStringLiteral("视图(&V)"), this);
    m_viewMenu->setObjectName(QStringLiteral("menuView"));
    QAction* toolBar = makeAction(m_viewMenu, QStringLiteral("工具栏(&T)"), CmdToolBar, nullptr);
    toolBar->setCheckable(true);
    connect(toolBar, &QAction::triggered, this, [this](bool on) { m_frame.toolBar()->setVisible(on); });
    connectFrameItem(
        makeAction(m_viewMenu, QStringLiteral("主菜单"), CmdNavigationBar, nullptr), CMainFrame::CmdNavigationBar);
    QAction* bar = makeAction(m_viewMenu, QStringLiteral("控制窗口(&1)"), CmdToggleBar, nullptr);
    bar->setCheckable(true);
    connectFrameItem(makeAction(m_viewMenu, QStringLiteral("全屏(&F)\tAlt+Enter"), CmdFullScreen, nullptr),
        CMainFrame::CmdFullScreen);
    // The check marks are copied from the frame's state each time the menu opens, because the
    // frame's items can change elsewhere. A command the frame does not offer keeps its last check
    // mark.
    connect(m_viewMenu, &QMenu::aboutToShow, this, [this, toolBar] {
        toolBar->setChecked(m_frame.toolBar()->isVisible());
        for (int id : {int(CmdNavigationBar), int(CmdFullScreen)}) {
            if (QAction* own = action(id); QAction* frameItem = m_frame.action(id))
                own->setChecked(frameItem->isChecked());
        }
    });
}

void CLSPurchaseListView::connectFrameItem(QAction* item, int frameCommand)
{
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, frameCommand] {
        if (QAction* frameItem = m_frame.action(frameCommand))
            frameItem->trigger();
    });
}

void CLSPurchaseListView::buildBar()
{
    // The bar has no parent, so the view does not own it. It is deleted through the destroyed
    // connection at the end of this method.
    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("bar%1").arg(kBarId));
    auto* rows = new QVBoxLayout(m_bar);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->setSpacing(3);
    auto* line = new QHBoxLayout;
    rows->addLayout(line);
    const auto label = [this, line](const QString& text, const char* name = nullptr) {
        auto* l = new QLabel(text, m_bar);
        if (name)
            l->setObjectName(QString::fromLatin1(name));
        line->addWidget(l);
        return l;
    };
    label(QStringLiteral("号码总数："));
    m_countLabel = label(QStringLiteral("0"), "betCount");
    m_countLabel->setMinimumWidth(56);
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("注"));
    line->addSpacing(12);
    label(QStringLiteral("每注："));
    m_priceEdit = new QLineEdit(QString::number(m_price), m_bar);
    m_priceEdit->setObjectName(QStringLiteral("priceEdit"));
    // Two characters at most, and the arrows clamp to 1..99, so the price stays below 100.
    m_priceEdit->setMaxLength(2);
    m_priceEdit->setFixedWidth(QFontMetrics(m_priceEdit->font()).horizontalAdvance(QStringLiteral("888")) + 8);
    line->addWidget(m_priceEdit);
    // The spin of the price: 1 to 99, one step per click.
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    for (const auto& [name, step] : {std::pair{"priceUp", 1}, std::pair{"priceDown", -1}}) {
        auto* arrow = new QToolButton(m_bar);
        arrow->setObjectName(QString::fromLatin1(name));
        arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFixedSize(16, 11);
        arrow->setAutoRepeat(true);
        // The arrow parses the current text and falls back to m_price when it is no number, then
        // adds the step and clamps. With text "99", up stays at 99. With text "abc" and price 2,
        // down gives 1. setText emits textChanged, so priceEdited updates the total.
        connect(arrow, &QToolButton::clicked, this, [this, step = step] {
            const int price = std::clamp(parsePricePerBet(m_priceEdit->text()).value_or(m_price) + step, 1, 99);
            m_priceEdit->setText(QString::number(price));
        });
        spin->addWidget(arrow);
    }
    line->addLayout(spin);
    label(QStringLiteral("元"));
    connect(m_priceEdit, &QLineEdit::textChanged, this, &CLSPurchaseListView::priceEdited);
    line->addSpacing(12);
    label(QStringLiteral("总共投资："));
    m_totalLabel = label(QStringLiteral("0"), "totalAmount");
    m_totalLabel->setMinimumWidth(64);
    m_totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("元"));
    line->addSpacing(12);
    const auto button = [this, line](const QString& text, int id) {
        auto* b = new CButtonEx(text, m_bar);
        b->setObjectName(QStringLiteral("button%1").arg(id));
        b->setTextColors(QColor(0, 0, 160), QColor(128, 128, 128));
        // The action is looked up by id at click time, so a bar button runs exactly what the menu
        // entry of the same id runs.
        connect(b, &QPushButton::clicked, this, [this, id] { action(id)->trigger(); });
        line->addWidget(b);
    };
    button(QStringLiteral("对奖"), CmdPrizeCheck);
    m_drawLabel = label(QStringLiteral("正选号码"), "checkedDraw");
    m_drawLabel->setMinimumWidth(180);
    QPalette orange = m_drawLabel->palette();
    orange.setColor(QPalette::WindowText, QColor(255, 100, 0));
    m_drawLabel->setPalette(orange);
    line->addStretch();
    button(QStringLiteral("保存"), CmdSave);
    button(QStringLiteral("载入"), CmdLoad);
    button(QStringLiteral("打印"), CmdPrint);
    auto* toggle = new QToolButton(m_bar);
    toggle->setObjectName(QStringLiteral("button%1").arg(int(CmdToggleBar)));
    toggle->setArrowType(Qt::DownArrow);
    toggle->setFixedSize(13, 13);
    line->addWidget(toggle, 0, Qt::AlignTop);
    m_progress = new QProgressBar(m_bar);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(8);
    // A 0..1 range at value 0 shows an empty bar until setProgress switches to percent.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    rows->addWidget(m_progress);
    // The height is fixed to the size hint, so a dock cannot stretch the bar vertically.
    m_bar->setFixedHeight(m_bar->sizeHint().height());
    m_bar->hide();
    // The bar is a top-level widget until the frame docks it; it goes with the view.
    connect(this, &QObject::destroyed, m_bar, &QObject::deleteLater);
}

void CLSPurchaseListView::priceEdited(const QString& text)
{
    // A text that is no number leaves the price, and so the total, as they were.
    if (const std::optional<int> price = parsePricePerBet(text)) {
        m_price = *price;
        updateTotals();
    }
}

void CLSPurchaseListView::updateTotals()
{
    m_countLabel->setText(QString::number(m_list.size()));
    // The total comes from purchaseTotal with the current bet count and the price last accepted by
    // priceEdited.
    m_totalLabel->setText(QString::number(purchaseTotal(m_list.size(), m_price)));
}

void CLSPurchaseListView::listChanged()
{
    // The model is reloaded first, so the header and the cell texts read the new rows. The current
    // row is clamped: with 5 rows, current 4, and two deleted, it becomes 2; an empty list gives
    // -1.
    m_model->reload();
    m_shownRows = m_list.size();
    if (m_current >= m_list.size())
        m_current = m_list.size() - 1;
    updateColumnWidths();
    updateSortMark();
    updateScrollBars();
    updateTotals();
    viewport()->update();
}

void CLSPurchaseListView::updateSortMark()
{
    // A column of -1, or any other value outside the model's columns, clears the mark. A direction
    // of 1 is ascending and every other value is descending.
    if (m_list.sortColumn < 0 || m_list.sortColumn >= PurchaseModel::kColumnCount) {
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    m_header->setSortIndicator(m_list.sortColumn, m_list.sortDirection == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int CLSPurchaseListView::visibleRowCount() const
{
    // At least one row, so paging and ensureRowVisible still move even in a viewport lower than a
    // row. For example, 100 pixels at 18 per row gives 5.
    return std::max(1, viewport()->height() / m_rowHeight);
}

int CLSPurchaseListView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

void CLSPurchaseListView::updateScrollBars()
{
    const int visible = visibleRowCount();
    verticalScrollBar()->setPageStep(visible);
    // The last value leaves a full page at the bottom: 20 rows with 5 visible give 0..15. The
    // horizontal range is the header's pixel length minus the viewport width.
    verticalScrollBar()->setRange(0, std::max(0, m_list.size() - visible));
    const int width = m_header->length();
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
}

void CLSPurchaseListView::updateColumnWidths()
{
    // The widths follow the width the view would have in a window as wide as the screen.
    const QWidget* frame = window();
    // The part of the window that is not this view is the window width minus the view width.
    // Subtracting it from the screen width keeps the columns stable while the window is resized.
    // Without a screen, 1024 is used.
    const int nonView = frame == this ? 0 : frame->width() - width();
    const int screenWidth = screen() ? screen()->geometry().width() : 1024;
    const int w = screenWidth - nonView;
    if (w == m_columnsWidth && m_header->sectionSize(0) == 80)
        return;
    m_columnsWidth = w;
    const auto widths = PurchaseModel::columnWidths(w);
    for (int c = 0; c < PurchaseModel::kColumnCount; ++c)
        m_header->resizeSection(c, std::max(widths[static_cast<std::size_t>(c)], 20));
    m_progress->setMaximumWidth(std::max(w - 16, 40));
    updateScrollBars();
}

void CLSPurchaseListView::updateHeaderGeometry()
{
    const int headerHeight = m_header->sizeHint().height();
    // A top viewport margin as tall as the header reserves its strip. The header then sits above
    // the viewport, exactly as wide as the viewport, so it stops at the vertical scroll bar.
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = contentsRect();
    m_header->setGeometry(area.left(), area.top(), viewport()->width(), headerHeight);
}

void CLSPurchaseListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The header geometry comes first, so the viewport has its final size before the column widths
    // and scroll ranges read it.
    updateHeaderGeometry();
    updateColumnWidths();
    updateScrollBars();
}

void CLSPurchaseListView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    updateHeaderGeometry();
    // Bets may have come while the view was hidden.
    if (m_shownRows != m_list.size())
        listChanged();
    updateColumnWidths();
}

void CLSPurchaseListView::scrollContentsBy(int dx, int dy)
{
    (void)dx;
    (void)dy;
    // Nothing is scrolled pixel-wise. The header follows the horizontal bar, and paintEvent
    // redraws everything from the bars' values, the vertical one being the first row.
    m_header->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

QRect CLSPurchaseListView::rowRect(int row) const
{
    // Y is relative to the first visible row, so rows scrolled above get a negative top. For
    // example, row 7 with first row 5 and 18-pixel rows has top 36.
    return QRect(0, (row - firstVisibleRow()) * m_rowHeight, viewport()->width(), m_rowHeight);
}

int CLSPurchaseListView::rowAt(int y) const
{
    if (y < 0)
        return -1;
    // This is the inverse of rowRect: y 40 with first row 5 and 18-pixel rows gives row 7.
    // Negative y, or any point below the last row, gives -1.
    const int row = firstVisibleRow() + y / m_rowHeight;
    return row < m_list.size() ? row : -1;
}

void CLSPurchaseListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int offset = horizontalScrollBar()->value();
    const int columns = PurchaseModel::kColumnCount;
    const int rightEdge = m_header->length() - offset;
    // Every column's colour runs down to the bottom, below the last row too; past the last column it is white.
    for (int c = 0; c < columns; ++c) {
        const QRect band(m_header->sectionPosition(c) - offset, area.top(), m_header->sectionSize(c), area.height());
        painter.fillRect(band, rgb(PurchaseModel::backgroundColor(c)));
    }
    if (rightEdge < area.right() + 1)
        painter.fillRect(QRect(rightEdge, area.top(), area.right() + 1 - rightEdge, area.height()), Qt::white);

    // Only rows crossing the exposed rectangle are drawn. With an empty list, last is -1 and the
    // loop does not run.
    const int first = firstVisibleRow() + std::max(0, area.top()) / m_rowHeight;
    const int last = std::min(m_list.size() - 1, firstVisibleRow() + area.bottom() / m_rowHeight);
    painter.setFont(font());
    for (int row = first; row <= last; ++row) {
        const QRect line = rowRect(row);
        const bool selected = row == m_current;
        for (int c = 0; c < columns; ++c) {
            const QRect cell(m_header->sectionPosition(c) - offset, line.top(), m_header->sectionSize(c), m_rowHeight);
            // Cells outside the exposed horizontal span are skipped, both their selection fill and
            // their text.
            if (cell.right() < area.left() || cell.left() > area.right())
                continue;
            if (selected)
                painter.fillRect(cell, rgb(PurchaseModel::selectedBackground(c)));
            const QString text = m_model->cellText(row, c);
            if (text.isEmpty())
                continue;
            painter.setPen(rgb(selected ? PurchaseModel::selectedTextColor(c) : PurchaseModel::textColor(c)));
            const Qt::Alignment align = PurchaseModel::alignment(c);
            // Centred columns use the whole cell. Others are inset by kTextMargin on both sides,
            // so left- or right-aligned text does not touch the grid.
            const QRect textRect = align & Qt::AlignHCenter ? cell : cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
            painter.drawText(textRect, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
        }
        painter.setPen(kGrid);
        // Each row's bottom line stops at the last column's right edge, or at the viewport edge if
        // that is nearer.
        painter.drawLine(0, line.bottom(), std::min(rightEdge, viewport()->width()), line.bottom());
    }
    // Grid lines between the columns, down the rows that exist.
    const int rowsBottom = std::min(area.bottom() + 1, (m_list.size() - firstVisibleRow()) * m_rowHeight);
    if (rowsBottom > 0) {
        painter.setPen(kGrid);
        for (int c = 0; c < columns; ++c) {
            // X is the last pixel of each column, shifted by the horizontal scroll.
            const int x = m_header->sectionPosition(c) + m_header->sectionSize(c) - 1 - offset;
            painter.drawLine(x, area.top(), x, rowsBottom - 1);
        }
    }
    if (m_current >= first && m_current <= last) {
        painter.setPen(kFocusFrame);
        painter.setBrush(Qt::NoBrush);
        const QRect line = rowRect(m_current);
        // The frame spans every column at the header's length. It is shrunk by one pixel so its
        // right and bottom edges stay inside the row.
        painter.drawRect(QRect(-offset, line.top(), m_header->length(), m_rowHeight).adjusted(0, 0, -1, -1));
    }
}

void CLSPurchaseListView::setCurrentRow(int row)
{
    // Any out-of-range row, above all the last size or more, clears the selection to -1 instead of
    // failing.
    if (row < -1 || row >= m_list.size())
        row = -1;
    // The old row is repainted before m_current changes, and the new one after it is scrolled into
    // view, so both rects match what is on screen.
    if (m_current >= 0)
        viewport()->update(rowRect(m_current));
    m_current = row;
    if (row >= 0) {
        ensureRowVisible(row);
        viewport()->update(rowRect(row));
    }
}

void CLSPurchaseListView::ensureRowVisible(int row)
{
    const int first = firstVisibleRow();
    const int visible = visibleRowCount();
    // The list scrolls as little as possible. For example, with first row 0 and 5 visible, row 7
    // sets the first row to 3 so that row 7 is the bottom one.
    if (row < first)
        verticalScrollBar()->setValue(row);
    else if (row >= first + visible)
        verticalScrollBar()->setValue(row - visible + 1);
}

void CLSPurchaseListView::keyPressEvent(QKeyEvent* event)
{
    const int rows = m_list.size();
    const int page = visibleRowCount();
    // With no current row (-1), Up and Down both give row 0, and PageDown counts from row 0. With
    // an empty list the target is computed but never applied.
    int target = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        target = std::max(0, m_current - 1);
        break;
    case Qt::Key_Down:
        target = std::min(rows - 1, m_current + 1);
        break;
    case Qt::Key_PageUp:
        target = std::max(0, m_current - page);
        break;
    case Qt::Key_PageDown:
        target = std::min(rows - 1, std::max(m_current, 0) + page);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = rows - 1;
        break;
    default:
        // Every other key goes to the scroll area's own handling.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (rows > 0)
        setCurrentRow(target);
    event->accept();
}

void CLSPurchaseListView::mousePressEvent(QMouseEvent* event)
{
    // Focus comes first, so the Delete shortcut, which needs the view focused, works right after a
    // click.
    setFocus(Qt::MouseFocusReason);
    const int row = rowAt(event->position().toPoint().y());
    // A click below the last row selects nothing, as in any list.
    setCurrentRow(row);
    event->accept();
}

void CLSPurchaseListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    // Only a left double-click on an existing row selects it and opens the statistics view with
    // that bet.
    if (event->button() == Qt::LeftButton && row >= 0) {
        setCurrentRow(row);
        showInView(CMainFrame::CmdStatistics);
    }
    event->accept();
}

void CLSPurchaseListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The popup is the same menu object the frame shows, so its actions and shortcuts are shared.
    m_optionsMenu->popup(event->globalPos());
}

void CLSPurchaseListView::setProgress(int done, int total)
{
    // A repaint of the bar per step of a million bets would cost more than the work; one per percent is enough.
    const int percent = total > 0 ? static_cast<int>(qint64(done) * 100 / total) : 0;
    if (percent == m_progressShown)
        return;
    m_progressShown = percent;
    m_progress->setRange(0, 100);
    m_progress->setValue(percent);
}

void CLSPurchaseListView::endProgress()
{
    // Resetting to -1 lets the next run's first 0% count as a change instead of a repeat.
    m_progressShown = -1;
    m_progress->setValue(0);
}

int CLSPurchaseListView::runDialog(QDialog& dialog)
{
    // A runner set by setDialogRunner replaces the modal exec.
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

} // namespace sarvello
