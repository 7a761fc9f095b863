/*
 * Shows one statistics row per draw in a table, plus a last row. StatisticsRows m_rows holds the
 * data and StatisticsPainter m_painter, built over m_rows, gives cell texts, tooltips and cell
 * painting. The model and delegate hold only references and forward to them, so every rebuild must
 * reset the model. The bar's ball list shows a summary of the numbers over a chosen window.
 * refreshView code 2 updates only the last row, code 0 does nothing, and other codes rebuild
 * everything.
 */
#include "analysis/ui/CLSStatisticsView.h"

#include "analysis/ui/AnalysisViews.h"
#include "analysis/ui/CBarBallListCtrl.h"
#include "analysis/ui/ChartView.h"
#include "controls/ui/ListFonts.h"
#include "core/LotteryKind.h"
#include "core/Prompt.h"
#include "core/TypeContext.h"
#include "shell/CVornelDoc.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace sarvello {

// The list's rows as a table model: it holds nothing, the rows and the cell painter answer.
class StatisticsModel : public QAbstractTableModel {
public:
    StatisticsModel(
        const StatisticsRows& rows, const StatisticsPainter& painter, const QStringList& headers, QObject* parent)
        : QAbstractTableModel(parent), m_rows(rows), m_painter(painter), m_headers(headers)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // One row per draw plus one more, the "下一期" row that updateNext fills from the next-draw
        // selection.
        return parent.isValid() ? 0 : m_rows.drawCount() + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : StatisticsPainter::kColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_painter.cellText(index.row(), index.column());
        if (role == Qt::ToolTipRole)
            return m_painter.toolTip(index.row());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
            return m_headers[section];
        // Column 0 and columns 8 onward are left-aligned; the rest are centred.
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return int(section == 0 || section >= 8 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        return {};
    }
    // The model stores nothing, so a reset only tells the table that every row and cell may have
    // changed.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    // References into the view's own members; the model is parented to the view and lives no
    // longer than it.
    const StatisticsRows& m_rows;
    const StatisticsPainter& m_painter;
    QStringList m_headers;
};

namespace {

class StatisticsDelegate : public QStyledItemDelegate {
public:
    StatisticsDelegate(const StatisticsPainter& painter, QObject* parent)
        : QStyledItemDelegate(parent), m_painter(painter)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The selected state is never painted: the hovered row gets a frame instead.
        m_painter.paintCell(*painter, option.rect, index.row(), index.column());
    }

private:
    const StatisticsPainter& m_painter;
};

QString includeSpecialText(int kind)
{
    // 超级大乐透 keeps the plain text.
    const auto names = ownPoolNames(kind);
    // 超级大乐透 has its own pool names but still gets the generic text.
    if (names && lotteryKind(kind) != LotteryKind::SuperLotto)
        return QStringLiteral("统计包括") + names->second;
    return QStringLiteral("统计特别号");
}

} // namespace

WorkView* createStatisticsView(const ViewContext& context, QWidget* parent)
{
    return new CLSStatisticsView(context, parent);
}

CLSStatisticsView::CLSStatisticsView(const ViewContext& context, QWidget* parent)
    : QTableView(parent), m_doc(context.doc), m_painter(m_rows)
{
    setObjectName(QStringLiteral("statisticsView"));
    const TypeContext& open = m_doc.typeContext();
    m_type = AnalysisType::of(open.type(), open.flags());
    const QStringList headers = StatisticsPainter::headers(m_type);
    setFont(fixedListFont());
    // Font height plus 6; a 14-pixel font gives 20-pixel rows.
    const int rowHeight = QFontMetrics(fixedListFont()).height() + 6;
    m_painter.setFont(fixedListFont());
    m_painter.setRowHeight(rowHeight);
    m_painter.setHeaders(headers);
    m_model = new StatisticsModel(m_rows, m_painter, headers, this);
    setModel(m_model);
    setItemDelegate(new StatisticsDelegate(m_painter, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setMouseTracking(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Rows of one fixed height keep tens of thousands of rows cheap.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);

    m_optionsMenu = new QMenu(QStringLiteral("选项(&O)"), this);
    m_optionsMenu->setObjectName(QStringLiteral("menuOptions"));
    m_includeSpecial = m_optionsMenu->addAction(includeSpecialText(m_type.kind));
    m_includeSpecial->setObjectName(QStringLiteral("action%1").arg(int(CmdIncludeSpecial)));
    m_includeSpecial->setProperty("commandId", int(CmdIncludeSpecial));
    m_includeSpecial->setCheckable(true);
    // Toggling the special number rebuilds the rows, because every statistic includes or excludes
    // it.
    connect(m_includeSpecial, &QAction::toggled, this, [this] { rebuild(); });
    m_optionsMenu->addSeparator();
    QAction* save = m_optionsMenu->addAction(QStringLiteral("保存图片(&I)..."));
    save->setObjectName(QStringLiteral("action%1").arg(int(CmdSaveImage)));
    save->setProperty("commandId", int(CmdSaveImage));
    connect(save, &QAction::triggered, this, &CLSStatisticsView::saveImage);
    auto* print = new QAction(QStringLiteral("打印(&P)..."), this);
    print->setProperty("commandId", 57607);
    connect(print, &QAction::triggered, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            m_painter.print(printer);
    });
    addAction(print);
    m_viewMenu = new QMenu(QStringLiteral("视图(&V)"), this);
    m_viewMenu->setObjectName(QStringLiteral("menuView"));
    QAction* bar = m_viewMenu->addAction(QStringLiteral("控制窗口(&1)"));
    bar->setProperty("commandId", int(CmdToggleBar));
    // Checkable, with no handler connected here.
    bar->setCheckable(true);

    // buildBar must come before rebuild, whose recount reads the window box and fills the ball
    // list.
    buildBar();
    updateColumnWidths();
    rebuild();
}

CLSStatisticsView::~CLSStatisticsView() = default;

void CLSStatisticsView::buildBar()
{
    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("bar192"));
    auto* layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(8, 4, 16, 4);
    auto* label = new QLabel(QStringLiteral("最近"), m_bar);
    m_window = new QComboBox(m_bar);
    m_window->setObjectName(QStringLiteral("windowBox"));
    // A window of 0 is shown as "全部"; the last entry is selected before the signal is connected.
    for (int window : kSummaryWindows)
        m_window->addItem(window > 0 ? QStringLiteral("%1期").arg(window) : QStringLiteral("全部"), window);
    m_window->setCurrentIndex(m_window->count() - 1);
    connect(m_window, &QComboBox::currentIndexChanged, this, [this] { recount(); });
    m_ballList = new CBarBallListCtrl(m_bar);
    m_ballList->setType(m_type);
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(m_window);
    left->addStretch(1);
    layout->addLayout(left);
    layout->addWidget(m_ballList, 1);
    m_ballList->horizontalHeader()->setFixedHeight(24);
    // Header 24 plus three 20-pixel rows, both frames, a scroll bar and 2 spare pixels. With a
    // frame of 1 and a 16-pixel bar that is 24+60+2+16+2 = 104, and the bar is 112 high.
    const int listHeight
        = 24 + 3 * 20 + 2 * m_ballList->frameWidth() + m_ballList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    m_ballList->setFixedHeight(listHeight);
    m_bar->setFixedHeight(listHeight + 8);
}

void CLSStatisticsView::updateColumnWidths()
{
    // As wide as the view would be with the frame as wide as the screen.
    const QWidget* frame = window();
    const int screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : width();
    // Inside a larger window, w is the width the view would have if the frame were as wide as the
    // screen: a 1920 screen, a 1200 frame and a 1000 view give 1720. When the view is its own
    // window it is max(width, screen).
    const int w = frame && frame != this ? screen + width() - frame->width() : std::max(width(), screen);
    // Resizing the frame changes the view's width and the frame's width together, so w stays the
    // same and the column widths are kept.
    if (w == m_lastWidth)
        return;
    m_lastWidth = w;
    // The vertical scroll bar's width is reserved so the columns fit beside it.
    std::vector<int> widths = StatisticsPainter::columnWidths(w, verticalScrollBar()->sizeHint().width());
    for (int c = 0; c < int(widths.size()); ++c)
        setColumnWidth(c, widths[std::size_t(c)]);
    m_painter.setColumnWidths(std::move(widths));
}

void CLSStatisticsView::rebuild()
{
    m_rows.rebuild(m_type, m_doc.draws().draws(), m_includeSpecial->isChecked());
    m_rows.updateNext(m_doc.nextDrawSelection().selection());
    // The hovered row may no longer exist after the rows change.
    m_hoverRow = -1;
    // Reset after rows and next row are ready, so the table reads the new data.
    m_model->reset();
    scrollToBottom();
    recount();
}

void CLSStatisticsView::updateNextRow()
{
    m_rows.updateNext(m_doc.nextDrawSelection().selection());
    // The largest total may have changed with it, and with it every total bar.
    viewport()->update();
}

void CLSStatisticsView::recount()
{
    // With no draws the ball list keeps whatever summary it showed before.
    if (m_rows.drawCount() == 0)
        return;
    const int window = m_window->currentData().toInt();
    m_ballList->showSummary(summarizeNumbers(m_type, m_rows.rows(), window, m_rows.includeSpecial()));
}

void CLSStatisticsView::refreshView(int code)
{
    if (code == 2)
        updateNextRow();
    else if (code != 0)
        rebuild();
}

void CLSStatisticsView::scrollToNewest()
{
    scrollToBottom();
}

void CLSStatisticsView::saveImage()
{
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int count = m_rows.drawCount();
    const QSize size = m_painter.chartSize();
    QRect area(QPoint(), size);
    if (count > kMaxPictureRows) {
        // The newest rows and "下一期"; the header takes the place of the row above them.
        area.setTop(rowHeight * (count - kMaxPictureRows));
        prompt().message(QStringLiteral("图片只包含最近%1期。").arg(kMaxPictureRows), Prompt::Icon::Information,
            QStringLiteral("保存图片"));
    }
    ChartView::saveChartImage(this, m_painter, area);
}

void CLSStatisticsView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // Also guards a hover row left over from a table that has since shrunk.
    if (m_hoverRow < 0 || m_hoverRow >= m_model->rowCount())
        return;
    const QRect first = visualRect(m_model->index(m_hoverRow, 0));
    const QRect last = visualRect(m_model->index(m_hoverRow, StatisticsPainter::kColumns - 1));
    const QRect row = first.united(last).translated(2, 0);
    if (!row.intersects(viewport()->rect()))
        return;
    QPainter painter(viewport());
    painter.setPen(QColor(0, 255, 255));
    // Shrunk by one pixel so the right and bottom edges stay inside the row.
    painter.drawRect(row.adjusted(0, 0, -1, -1));
}

void CLSStatisticsView::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (row != m_hoverRow) {
        m_hoverRow = row;
        // The selection follows the mouse; the delegate never paints it, so only the frame shows.
        if (row >= 0)
            selectRow(row);
        viewport()->update();
    }
    QTableView::mouseMoveEvent(event);
}

void CLSStatisticsView::leaveEvent(QEvent* event)
{
    // Leaving the view keeps the hover frame and the selected row.
    QTableView::leaveEvent(event);
}

void CLSStatisticsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Usually a no-op, since updateColumnWidths returns when w is unchanged.
    updateColumnWidths();
}

} // namespace sarvello
