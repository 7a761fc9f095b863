/*
 * Shows one curve per position across the draws, with the next draw's numbers as draggable end
 * points. Menu commands and bar controls both change m_options; optionsChanged then runs
 * syncControls to bring every check state and enabled state into line, and redraws. reload feeds
 * the draws and the document's next-draw selection to the painter, first completing a partial
 * selection at random. Dragging an end point writes the changed selection back to the document,
 * and a complete selection can be added to the purchase list.
 */
#include "analysis/ui/CLSFourierView.h"

#include "analysis/ui/AnalysisViews.h"
#include "controls/ui/CButtonEx.h"
#include "core/Prompt.h"
#include "core/RandomSource.h"
#include "core/TypeContext.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelDoc.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace sarvello {

namespace {

// "显示正选号" / "显示特别号" by kind; the menu has no texts of its own for kind 4.
std::pair<QString, QString> showCaptions(int kind, bool bar)
{
    const auto names = ownPoolNames(kind);
    // Two-step kinds use their pool names only on the bar; their menu falls back to the general
    // texts.
    if (names && (bar || lotteryKind(kind) != LotteryKind::TwoStep))
        return {QStringLiteral("显示") + names->first, QStringLiteral("显示") + names->second};
    return {QStringLiteral("显示正选号"), bar ? QStringLiteral("显示特别号") : QStringLiteral("显示特别号(&S)")};
}

// The faces of "放大" and "缩小": a magnifying glass with a plus or a minus.
QIcon zoomFace(bool in)
{
    QPixmap face(50, 25);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 120), 2));
    // The lens circle and handle, then the horizontal bar; only "放大" gets the vertical bar that
    // makes a plus.
    p.drawEllipse(QPointF(21, 11), 7, 7);
    p.drawLine(QPointF(26, 16), QPointF(32, 22));
    p.drawLine(QPointF(17, 11), QPointF(25, 11));
    if (in)
        p.drawLine(QPointF(21, 7), QPointF(21, 15));
    return QIcon(face);
}

} // namespace

WorkView* createFourierView(const ViewContext& context, QWidget* parent)
{
    return new CLSFourierView(context, parent);
}

CLSFourierView::CLSFourierView(const ViewContext& context, QWidget* parent)
    : ChartView(parent), m_doc(context.doc), m_frame(context.frame)
{
    setObjectName(QStringLiteral("fourierView"));
    const TypeContext& open = m_doc.typeContext();
    m_type = AnalysisType::of(open.type(), open.flags());
    m_painter.setType(m_type);
    // The painter keeps a pointer to m_options, so later option changes take effect at the next
    // paint without being set again.
    m_painter.setOptions(&m_options);
    viewport()->setMouseTracking(false);
    // Menus come first because buildBars ends with syncControls, which looks up these commands.
    // reload lays out the data before setChart hands the painter to the view.
    buildMenus();
    buildBars();
    addAction(printAction());
    reload();
    setChart(&m_painter);
}

CLSFourierView::~CLSFourierView() = default;

void CLSFourierView::buildMenus()
{
    m_optionsMenu = new QMenu(QStringLiteral("选项(&O)"), this);
    m_optionsMenu->setObjectName(QStringLiteral("menuOptions"));
    connect(
        addCommand(m_optionsMenu, QStringLiteral("全选(&A)"), CmdSelectAll, false), &QAction::triggered, this, [this] {
            m_options.visible.fill(true);
            optionsChanged();
        });
    connect(addCommand(m_optionsMenu, QStringLiteral("反选(&I)"), CmdInvert, false), &QAction::triggered, this, [this] {
        for (bool& v : m_options.visible)
            v = !v;
        optionsChanged();
    });
    QMenu* positions = m_optionsMenu->addMenu(QStringLiteral("显示位数(&D)"));
    positions->setObjectName(QStringLiteral("menuPositions"));
    // Nine position commands exist; those at or beyond mainSlots are disabled.
    for (int p = 0; p < 9; ++p) {
        QAction* a = addCommand(positions, QStringLiteral("第%1位(&%1)").arg(p + 1), CmdFirstPosition + p, true);
        a->setEnabled(p < m_type.mainSlots());
        connect(a, &QAction::triggered, this, [this, p](bool on) {
            m_options.visible[static_cast<std::size_t>(p)] = on;
            optionsChanged();
        });
    }
    const auto [mainText, specialText] = showCaptions(m_type.kind, false);
    connect(addCommand(m_optionsMenu, mainText, CmdShowMain, true), &QAction::triggered, this, [this](bool on) {
        m_options.showMain = on;
        optionsChanged();
    });
    connect(addCommand(m_optionsMenu, specialText, CmdShowSpecial, true), &QAction::triggered, this, [this](bool on) {
        m_options.showSpecial = on;
        optionsChanged();
    });
    action(CmdShowSpecial)->setEnabled(m_type.hasSpecial());
    m_optionsMenu->addSeparator();
    connect(addCommand(m_optionsMenu, QStringLiteral("放大(&Z)\t+"), CmdZoomIn, false), &QAction::triggered, this,
        &CLSFourierView::zoomIn);
    connect(addCommand(m_optionsMenu, QStringLiteral("缩小(&O)\t-"), CmdZoomOut, false), &QAction::triggered, this,
        &CLSFourierView::zoomOut);
    m_optionsMenu->addSeparator();
    // Both menu items flip the mode, so choosing either one switches between curve and line.
    connect(addCommand(m_optionsMenu, QStringLiteral("曲线拟合(&V)"), CmdCurveMode, true), &QAction::triggered, this,
        [this] { setCurveMode(!m_options.curveMode); });
    connect(addCommand(m_optionsMenu, QStringLiteral("直线连接(&L)"), CmdLineMode, true), &QAction::triggered, this,
        [this] { setCurveMode(!m_options.curveMode); });
    m_optionsMenu->addSeparator();
    connect(addCommand(m_optionsMenu, QStringLiteral("加入购买清单(&B)"), CmdAddToPurchaseList, false),
        &QAction::triggered, this, &CLSFourierView::addToPurchaseList);
    connect(addCommand(m_optionsMenu, QStringLiteral("保存图片(&I)..."), CmdSaveImage, false), &QAction::triggered,
        this, &CLSFourierView::saveImage);
    // Check and enabled states are refreshed each time the menu opens.
    connect(m_optionsMenu, &QMenu::aboutToShow, this, [this] { syncControls(); });
}

void CLSFourierView::buildBars()
{
    // The bottom bar: the drawing mode, zoom and the purchase list.
    m_bottomBar = new QWidget;
    m_bottomBar->setObjectName(QStringLiteral("bar173"));
    m_bottomBar->setFixedHeight(40);
    auto* bottom = new QHBoxLayout(m_bottomBar);
    bottom->setContentsMargins(8, 4, 8, 4);
    for (const auto& [text, command] :
        {std::pair{QStringLiteral("曲线拟合"), int(CmdCurveMode)}, {QStringLiteral("直线连接"), int(CmdLineMode)}}) {
        auto* radio = new QRadioButton(text, m_bottomBar);
        radio->setObjectName(QStringLiteral("radio%1").arg(command));
        bottom->addWidget(radio);
        // Each radio sets the mode it stands for instead of flipping it.
        connect(radio, &QRadioButton::clicked, this, [this, command] { setCurveMode(command == CmdCurveMode); });
        // Controls are stored by command, so syncControls can find them through barControl.
        m_controls[command] = radio;
    }
    bottom->addSpacing(12);
    for (const auto& [text, command] :
        {std::pair{QStringLiteral("放大"), int(CmdZoomIn)}, {QStringLiteral("缩小"), int(CmdZoomOut)}}) {
        auto* button = new QPushButton(m_bottomBar);
        button->setObjectName(QStringLiteral("button%1").arg(command));
        button->setIcon(zoomFace(command == CmdZoomIn));
        button->setIconSize(QSize(50, 25));
        button->setToolTip(text);
        button->setAccessibleName(text);
        bottom->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (command == CmdZoomIn)
                zoomIn();
            else
                zoomOut();
        });
        m_controls[command] = button;
    }
    bottom->addSpacing(12);
    auto* add = new CButtonEx(QStringLiteral("加入购买清单"), m_bottomBar);
    add->setObjectName(QStringLiteral("button%1").arg(int(CmdAddToPurchaseList)));
    add->setTextColors(QColor(0, 0, 160), QColor(128, 128, 128));
    bottom->addWidget(add);
    connect(add, &QAbstractButton::clicked, this, &CLSFourierView::addToPurchaseList);
    m_controls[CmdAddToPurchaseList] = add;
    bottom->addStretch(1);

    // The side bar: which trajectories show.
    m_sideBar = new QWidget;
    m_sideBar->setObjectName(QStringLiteral("bar174"));
    m_sideBar->setFixedHeight(40);
    m_sideBar->setAutoFillBackground(true);
    QPalette dark = m_sideBar->palette();
    dark.setColor(QPalette::Window, QColor(80, 80, 80));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    m_sideBar->setPalette(dark);
    auto* side = new QHBoxLayout(m_sideBar);
    side->setContentsMargins(8, 4, 8, 4);
    // Seven boxes against the menu's nine position commands; syncControls checks each barControl
    // result before using it.
    for (int p = 0; p < 7; ++p) {
        auto* box = new QCheckBox(QStringLiteral("第%1位").arg(p + 1), m_sideBar);
        box->setObjectName(QStringLiteral("check%1").arg(CmdFirstPosition + p));
        if (p < m_type.mainSlots()) {
            QPalette colour = box->palette();
            colour.setColor(QPalette::WindowText, CurveChartPainter::positionColor(p));
            box->setPalette(colour);
        } else {
            box->setEnabled(false);
        }
        side->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, p](bool on) {
            m_options.visible[static_cast<std::size_t>(p)] = on;
            optionsChanged();
        });
        m_controls[CmdFirstPosition + p] = box;
    }
    side->addSpacing(8);
    for (const auto& [text, command] :
        {std::pair{QStringLiteral("全选"), int(CmdSelectAll)}, {QStringLiteral("反选"), int(CmdInvert)}}) {
        auto* button = new QPushButton(text, m_sideBar);
        button->setObjectName(QStringLiteral("button%1").arg(command));
        side->addWidget(button);
        // The bar buttons trigger the menu actions, so both run the same handler.
        connect(button, &QPushButton::clicked, this, [this, command] { action(command)->trigger(); });
        m_controls[command] = button;
    }
    const auto [mainText, specialText] = showCaptions(m_type.kind, true);
    for (const auto& [text, command] : {std::pair{mainText, int(CmdShowMain)}, {specialText, int(CmdShowSpecial)}}) {
        auto* box = new QCheckBox(text, m_sideBar);
        box->setObjectName(QStringLiteral("check%1").arg(command));
        box->setEnabled(command == CmdShowMain || m_type.hasSpecial());
        side->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, command](bool on) {
            (command == CmdShowMain ? m_options.showMain : m_options.showSpecial) = on;
            optionsChanged();
        });
        m_controls[command] = box;
    }
    side->addStretch(1);
    syncControls();
}

bool CLSFourierView::selectionComplete() const
{
    const NextDrawSelection& s = m_doc.nextDrawSelection().selection();
    // Complete means every main number is chosen, plus a special number when the type has one kept
    // apart.
    return s.mainCount == m_type.mainCount && (!m_type.specialApart || !m_type.hasSpecial() || s.specialCount > 0);
}

void CLSFourierView::syncControls()
{
    for (int p = 0; p < 9; ++p) {
        const bool on = m_options.visible[static_cast<std::size_t>(p)];
        action(CmdFirstPosition + p)->setChecked(on);
        if (QAbstractButton* box = barControl(CmdFirstPosition + p))
            box->setChecked(on);
    }
    const std::pair<int, bool> states[] = {{CmdShowMain, m_options.showMain}, {CmdShowSpecial, m_options.showSpecial},
        {CmdCurveMode, m_options.curveMode}, {CmdLineMode, !m_options.curveMode}};
    for (const auto& [command, on] : states) {
        action(command)->setChecked(on);
        if (QAbstractButton* control = barControl(command))
            control->setChecked(on);
    }
    // Zoom commands are disabled at kMaxCurveZoom and kMinCurveZoom, so the guards in zoomIn and
    // zoomOut are not reached from the controls.
    action(CmdZoomIn)->setEnabled(m_options.zoom < kMaxCurveZoom);
    action(CmdZoomOut)->setEnabled(m_options.zoom > kMinCurveZoom);
    barControl(CmdZoomIn)->setEnabled(m_options.zoom < kMaxCurveZoom);
    barControl(CmdZoomOut)->setEnabled(m_options.zoom > kMinCurveZoom);
    // The purchase command is offered only for a complete selection.
    action(CmdAddToPurchaseList)->setEnabled(selectionComplete());
}

void CLSFourierView::reload()
{
    const std::vector<NUMSTRUCT>& draws = m_doc.draws().draws();
    // With no draws there is nothing to complete from, and the selection is left as it is.
    if (!draws.empty()) {
        // A partial selection is completed at random; the document tells the other views.
        NextDrawSelection completed = m_doc.nextDrawSelection().selection();
        bool changed = false;
        // The document is updated only when completion changed something.
        if (completeCurveSelection(m_type, randomSource(), completed, &changed) && changed)
            m_doc.nextDrawSelection().setSelection(completed);
    }
    m_painter.setData(draws, m_doc.nextDrawSelection().selection());
    // The layout depends on the viewport height, so it is redone after new data.
    m_painter.layOut(viewport()->height());
    syncControls();
}

void CLSFourierView::refreshView(int code)
{
    (void)code;
    // Any drag in progress ends before reload replaces the data it refers to.
    m_painter.endDrag();
    reload();
    chartChanged();
}

void CLSFourierView::scrollToNewest()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
}

void CLSFourierView::optionsChanged()
{
    syncControls();
    chartChanged();
}

void CLSFourierView::viewportResized(QSize size)
{
    m_painter.layOut(size.height());
}

void CLSFourierView::setZoom(int zoom, int scrollX)
{
    m_options.zoom = zoom;
    m_painter.layOut(viewport()->height());
    syncControls();
    chartChanged();
    horizontalScrollBar()->setValue(scrollX);
}

void CLSFourierView::zoomIn()
{
    if (m_options.zoom >= kMaxCurveZoom)
        return;
    const int zoom = m_options.zoom + 1;
    // Scales the scroll position with the zoom. Example: going from 2 to 3 at 200 scrolls to 300.
    setZoom(zoom, horizontalScrollBar()->value() * zoom / (zoom - 1));
}

void CLSFourierView::zoomOut()
{
    if (m_options.zoom <= kMinCurveZoom)
        return;
    const int old = m_options.zoom;
    const int zoom = old - 1;
    // Example: going from 3 to 2 at 300 with a 400-pixel viewport gives 200 - 400 = -200, which
    // QScrollBar clamps to its minimum.
    setZoom(zoom, zoom * horizontalScrollBar()->value() / old - viewport()->width());
}

void CLSFourierView::setCurveMode(bool curve)
{
    m_options.curveMode = curve;
    optionsChanged();
}

void CLSFourierView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return ChartView::mousePressEvent(event);
    const QPoint point = toChart(event->position().toPoint());
    const CurveLayout& l = m_painter.layout();
    // Presses above or below the plot or over the scale are ignored.
    if (point.y() < l.top || point.y() > l.top + l.plotHeight || point.x() < CurveLayout::kScaleWidth)
        return;
    m_painter.endDrag();
    m_painter.setHighlighted(CurveChartPainter::kNone);
    // Hitting an end point starts a drag. Hitting elsewhere on a trajectory highlights it, and a
    // miss leaves nothing highlighted.
    if (const auto hit = m_painter.hitTest(point)) {
        if (hit->endPoint)
            m_painter.beginDrag(hit->trajectory, visibleChart());
        else
            m_painter.setHighlighted(hit->trajectory);
    }
    updateChartRect(visibleChart());
}

void CLSFourierView::mouseMoveEvent(QMouseEvent* event)
{
    const int dragged = m_painter.dragged();
    if (dragged == CurveChartPainter::kNone || !(event->buttons() & Qt::LeftButton))
        return ChartView::mouseMoveEvent(event);
    // The value under the pointer's height becomes the dragged number.
    const int v = m_painter.layout().valueAt(toChart(event->position().toPoint()).y());
    NextDrawSelection selection = m_doc.nextDrawSelection().selection();
    const bool changed = dragged == kCurveSpecial ? dragCurveSpecial(m_type, selection, v)
                                                  : dragCurveMain(m_type, selection, dragged, v);
    // Unchanged moves skip the trajectory update and the document write.
    if (!changed)
        return;
    m_painter.updateTrajectory(dragged, m_doc.draws().draws(), selection);
    m_doc.nextDrawSelection().setSelection(selection);
    syncControls();
    updateChartRect(visibleChart());
}

void CLSFourierView::mouseReleaseEvent(QMouseEvent* event)
{
    const int dragged = m_painter.dragged();
    if (event->button() != Qt::LeftButton || dragged == CurveChartPainter::kNone)
        return ChartView::mouseReleaseEvent(event);
    NextDrawSelection selection = m_doc.nextDrawSelection().selection();
    // After a main number is dropped, pushSpecialAside may move the special number. Its trajectory
    // is then redrawn and the document updated.
    if (dragged != kCurveSpecial && pushSpecialAside(m_type, selection, dragged)) {
        m_painter.updateTrajectory(kCurveSpecial, m_doc.draws().draws(), selection);
        m_doc.nextDrawSelection().setSelection(selection);
    }
    m_painter.endDrag();
    updateChartRect(visibleChart());
}

void CLSFourierView::addToPurchaseList()
{
    const NextDrawSelection& selection = m_doc.nextDrawSelection().selection();
    // Only the main count is checked here; the special number is not required.
    if (selection.mainCount != m_type.mainCount) {
        prompt().message(QStringLiteral("所选号码位数与该类型彩票正选号码位数不符！"), Prompt::Icon::Warning);
        return;
    }
    const TypeContext& open = m_doc.typeContext();
    m_doc.purchaseList().addSelectedNumbers(selection, open.type(), open.flags());
    // Adds the numbers, then switches the frame to the purchase list view.
    m_frame.switchView(CMainFrame::CmdPurchaseList);
    m_frame.repaint();
}

void CLSFourierView::saveImage()
{
    saveChartImage(this, m_painter, {});
}

} // namespace sarvello
