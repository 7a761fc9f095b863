/*
 * Builds the trend view over the document's draws and its next-draw selection. The painter
 * receives the type, a pointer to the options and a pointer to the document's selection, so it
 * always draws the current selection. A menu action's toggled handler updates m_options and calls
 * optionsChanged, which syncs the controls, reloads and repaints. Bar check boxes and radio
 * buttons only set their action's checked state, so both paths meet in the same handler. Clicks in
 * the next row, the clear and random commands all edit a copy of the selection and store it
 * through selectionEdited. refreshView code 2 repaints only that row.
 */
#include "analysis/ui/CLSPlotTrendView.h"

#include "analysis/ui/AnalysisViews.h"
#include "analysis/ui/CTrendViewZoneSetDlg.h"
#include "controls/ui/CButtonEx.h"
#include "core/LotteryKind.h"
#include "core/Prompt.h"
#include "core/RandomSource.h"
#include "core/TypeContext.h"
#include "shell/CColorDialogBar.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelDoc.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>

namespace sarvello {

namespace {

// The captions of the two pools of a separate special pool, by kind: menu texts and bar texts.
std::pair<QString, QString> poolCaptions(int kind)
{
    // Types without their own pool names fall back to "红球" and "蓝球".
    return ownPoolNames(kind).value_or(std::pair{QStringLiteral("红球"), QStringLiteral("蓝球")});
}

} // namespace

WorkView* createTrendView(const ViewContext& context, QWidget* parent)
{
    return new CLSPlotTrendView(context, parent);
}

CLSPlotTrendView::CLSPlotTrendView(const ViewContext& context, QWidget* parent)
    : ChartView(parent), m_doc(context.doc), m_frame(context.frame)
{
    setObjectName(QStringLiteral("trendView"));
    const TypeContext& open = m_doc.typeContext();
    m_type = AnalysisType::of(open.type(), open.flags());
    m_options.zones = initialZones(m_type.poolSize);
    m_painter.setType(m_type);
    m_painter.setOptions(&m_options);
    // A pointer into the document, not a copy: edits stored there show up without handing the
    // painter anything new.
    m_painter.setSelection(&selection());
    buildMenus();
    // buildBar must follow buildMenus, because each bar check box is created only when its
    // command's action already exists.
    buildBar();
    addAction(printAction());
    // Charts wider than the screen beside the navigation bar fold the bar while they are shown.
    const int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 0;
    const int navigation = m_frame.navigationBar() ? m_frame.navigationBar()->width() : 0;
    m_autoCollapse = 18 * m_type.poolSize + 120 + navigation > screenWidth;
    reload();
    setChart(&m_painter);
}

CLSPlotTrendView::~CLSPlotTrendView() = default;

const NextDrawSelection& CLSPlotTrendView::selection() const
{
    return m_doc.nextDrawSelection().selection();
}

void CLSPlotTrendView::buildMenus()
{
    m_optionsMenu = new QMenu(QStringLiteral("选项(&O)"), this);
    m_optionsMenu->setObjectName(QStringLiteral("menuOptions"));
    // Takes a pointer to a TrendOptions flag. The early return when the flag already matches stops
    // syncControls' setChecked calls from reloading the chart again.
    auto toggle = [this](int command, bool TrendOptions::*flag) {
        connect(action(command), &QAction::toggled, this, [this, flag](bool on) {
            if (m_options.*flag == on)
                return;
            m_options.*flag = on;
            optionsChanged();
        });
    };
    addCommand(m_optionsMenu, QStringLiteral("显示数字(&D)"), CmdShowDigits, true);
    toggle(CmdShowDigits, &TrendOptions::showDigits);
    // The special-number option exists only when the special number shares the main pool and the
    // type is not positional; otherwise there is no action and the bar's check box is skipped as
    // well.
    const bool specialOption = !m_type.separateSpecialPool && !m_type.positional && m_type.hasSpecial();
    if (specialOption) {
        addCommand(m_optionsMenu, QStringLiteral("显示特别号(&S)"), CmdShowSpecial, true);
        toggle(CmdShowSpecial, &TrendOptions::showSpecial);
    }
    if (m_type.separateSpecialPool) {
        const auto [mainText, specialText] = poolCaptions(m_type.kind);
        // The group makes the two pool entries exclusive. Only the main entry has a handler:
        // checking the special pool unchecks the main entry, whose toggled(false) clears showMain.
        auto* group = new QActionGroup(this);
        group->addAction(addCommand(m_optionsMenu, QStringLiteral("显示%1(&R)").arg(mainText), CmdShowMain, true));
        group->addAction(
            addCommand(m_optionsMenu, QStringLiteral("显示%1(&B)").arg(specialText), CmdShowSpecialPool, true));
        connect(action(CmdShowMain), &QAction::toggled, this, [this](bool on) {
            if (m_options.showMain == on)
                return;
            m_options.showMain = on;
            optionsChanged();
        });
    }
    m_optionsMenu->addSeparator();
    addCommand(m_optionsMenu, QStringLiteral("分区显示(&Z)"), CmdZoneDisplay, true);
    toggle(CmdZoneDisplay, &TrendOptions::zoneDisplay);
    connect(addCommand(m_optionsMenu, QStringLiteral("区间设置(&G)..."), CmdZoneSettings, false), &QAction::triggered,
        this, &CLSPlotTrendView::editZones);
    addCommand(m_optionsMenu, QStringLiteral("显示遗漏(&M)"), CmdShowOmission, true);
    toggle(CmdShowOmission, &TrendOptions::showOmission);
    m_optionsMenu->addSeparator();
    connect(addCommand(m_optionsMenu, QStringLiteral("重新预测(&C)"), CmdClearSelection, false), &QAction::triggered,
        this, &CLSPlotTrendView::clearSelection);
    connect(addCommand(m_optionsMenu, QStringLiteral("随机预测(&N)"), CmdRandomSelection, false), &QAction::triggered,
        this, &CLSPlotTrendView::randomSelection);
    // The menu entry's enabled state is set by syncControls; addToPurchaseList checks the
    // selection again itself.
    connect(addCommand(m_optionsMenu, QStringLiteral("加入购买清单(&B)"), CmdAddToPurchaseList, false),
        &QAction::triggered, this, &CLSPlotTrendView::addToPurchaseList);
    m_optionsMenu->addSeparator();
    connect(addCommand(m_optionsMenu, QStringLiteral("保存图片(&I)..."), CmdSaveImage, false), &QAction::triggered,
        this, &CLSPlotTrendView::saveImage);
    // The entry that needs a whole selection is enabled when the menu opens.
    connect(m_optionsMenu, &QMenu::aboutToShow, this, [this] { syncControls(); });

    m_viewMenu = new QMenu(QStringLiteral("视图(&V)"), this);
    m_viewMenu->setObjectName(QStringLiteral("menuView"));
    addCommand(m_viewMenu, QStringLiteral("控制窗口(&1)"), CmdToggleBar, true);
}

void CLSPlotTrendView::buildBar()
{
    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("bar155"));
    m_bar->setFixedHeight(40);
    auto* layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(8, 4, 8, 4);
    // Captures the layout by reference, which is valid only because every call happens inside this
    // function.
    auto check = [&](const QString& text, int command) {
        if (!action(command))
            return;
        auto* box = new QCheckBox(text, m_bar);
        box->setObjectName(QStringLiteral("check%1").arg(command));
        layout->addWidget(box);
        // The box drives the action, and the action's toggled handler changes the options, so the
        // menu and the bar share one path.
        connect(box, &QCheckBox::clicked, this, [this, command](bool on) { action(command)->setChecked(on); });
        m_controls[command] = box;
    };
    check(QStringLiteral("显示数字"), CmdShowDigits);
    check(QStringLiteral("特别号"), CmdShowSpecial);
    check(QStringLiteral("分区显示"), CmdZoneDisplay);
    check(QStringLiteral("显示遗漏"), CmdShowOmission);
    if (m_type.separateSpecialPool) {
        const auto [mainText, specialText] = poolCaptions(m_type.kind);
        for (const auto& [text, command] : {std::pair{mainText, int(CmdShowMain)}, {specialText, CmdShowSpecialPool}}) {
            auto* radio = new QRadioButton(text, m_bar);
            radio->setObjectName(QStringLiteral("radio%1").arg(command));
            layout->addWidget(radio);
            // A click only checks its action; the action group then unchecks the other pool.
            connect(radio, &QRadioButton::clicked, this, [this, command] { action(command)->setChecked(true); });
            m_controls[command] = radio;
        }
    }
    layout->addSpacing(12);
    const std::pair<const char*, int> buttons[]
        = {{"重置", CmdClearSelection}, {"图形预测", CmdRandomSelection}, {"加入购买清单", CmdAddToPurchaseList}};
    for (const auto& [text, command] : buttons) {
        auto* button = new CButtonEx(QString::fromUtf8(text), m_bar);
        button->setObjectName(QStringLiteral("button%1").arg(command));
        button->setTextColors(QColor(0, 0, 160), QColor(128, 128, 128));
        layout->addWidget(button);
        // The bar's button works whatever the selection holds; the menu entry waits for a whole one.
        const int id = command;
        // The buttons call the commands directly, so the add entry's disabled state never blocks
        // them; addToPurchaseList rejects an incomplete selection with a warning.
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            if (id == CmdClearSelection)
                clearSelection();
            else if (id == CmdRandomSelection)
                randomSelection();
            else
                addToPurchaseList();
        });
        m_controls[command] = button;
    }
    layout->addStretch(1);
    syncControls();
}

void CLSPlotTrendView::syncControls()
{
    // The special-pool state is the inverse of showMain. Commands that have no action or no bar
    // control fall through the null checks.
    const std::pair<int, bool> states[]
        = {{CmdShowDigits, m_options.showDigits}, {CmdShowSpecial, m_options.showSpecial},
            {CmdZoneDisplay, m_options.zoneDisplay}, {CmdShowOmission, m_options.showOmission},
            {CmdShowMain, m_options.showMain}, {CmdShowSpecialPool, !m_options.showMain}};
    for (const auto& [command, on] : states) {
        // The handlers ignore a state the options already have; signals stay on for the radio group.
        if (QAction* a = action(command))
            a->setChecked(on);
        if (QAbstractButton* control = barControl(command))
            control->setChecked(on);
    }
    if (QAction* add = action(CmdAddToPurchaseList))
        add->setEnabled(selection().mainCount == m_type.mainCount);
}

void CLSPlotTrendView::reload()
{
    const std::vector<NUMSTRUCT>& draws = m_doc.draws().draws();
    m_painter.setDraws(draws);
    // The omission table is computed only while it is shown; otherwise it is emptied and the
    // painter gets null.
    m_omissions = m_options.showOmission ? OmissionTable(m_type, m_options, draws) : OmissionTable();
    m_painter.setOmissions(m_options.showOmission ? &m_omissions : nullptr);
    m_painter.layOut(viewport()->width());
}

void CLSPlotTrendView::refreshView(int code)
{
    // Code 2 means only the selection changed: controls and the next row are updated, without
    // reloading the draws.
    if (code == 2) {
        syncControls();
        updateChartRect(m_painter.nextRowRect());
        return;
    }
    reload();
    chartChanged();
}

void CLSPlotTrendView::optionsChanged()
{
    syncControls();
    reload();
    chartChanged();
}

void CLSPlotTrendView::viewportResized(QSize size)
{
    m_painter.layOut(size.width());
}

void CLSPlotTrendView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return ChartView::mousePressEvent(event);
    // Mouse events of the viewport arrive here in the viewport's coordinates.
    const QPoint point = toChart(event->position().toPoint());
    const std::optional<ChartGrid::Cell> cell = m_painter.layout().grid().cellAt(point, true);
    // Clicks outside the grid or on any row but the next-draw row do nothing.
    if (!cell || cell->row != m_painter.layout().nextRow())
        return;
    NextDrawSelection picked = selection();
    // pickInNextRow edits the copy; only a reported change is stored, so a rejected click causes
    // no notification.
    if (pickInNextRow(m_type, m_options, picked, cell->column))
        selectionEdited(picked);
}

void CLSPlotTrendView::selectionEdited(const NextDrawSelection& selection)
{
    // The document announces the change; the frame passes it on to the other views.
    m_doc.nextDrawSelection().setSelection(selection);
    // The add entry's enabled state depends on the new selection.
    syncControls();
    updateChartRect(m_painter.nextRowRect());
}

void CLSPlotTrendView::clearSelection()
{
    selectionEdited(NextDrawSelection{});
}

void CLSPlotTrendView::randomSelection()
{
    NextDrawSelection picked = selection();
    // Qualified because the member function of the same name hides the free function.
    if (sarvello::randomSelection(m_type, randomSource(), picked))
        selectionEdited(picked);
}

void CLSPlotTrendView::addToPurchaseList()
{
    if (selection().mainCount != m_type.mainCount) {
        prompt().message(QStringLiteral("所选号码位数与该类型彩票正选号码位数不符！"), Prompt::Icon::Warning);
        return;
    }
    // Added before the switch, so that a purchase list made by the switch already holds the bet.
    const TypeContext& open = m_doc.typeContext();
    m_doc.purchaseList().addSelectedNumbers(selection(), open.type(), open.flags());
    m_frame.switchView(CMainFrame::CmdPurchaseList);
    // The frame is repainted after the switch so the purchase list shows the added bet.
    m_frame.repaint();
}

void CLSPlotTrendView::editZones()
{
    // The callback stores the zones and repaints right away; exec keeps the dialog modal.
    CTrendViewZoneSetDlg dialog(
        m_options.zones, m_type.poolSize,
        [this](const std::array<int, 4>& zones) {
            m_options.zones = zones;
            chartChanged();
        },
        this);
    dialog.exec();
}

void CLSPlotTrendView::saveImage()
{
    // A picture of tens of thousands of rows would take gigabytes: the newest rows only.
    TrendChartPainter picture = m_painter;
    const int count = static_cast<int>(m_doc.draws().draws().size());
    // Same start index as the golden-section picture: 12000 draws start at 7000.
    picture.setDraws(m_doc.draws().draws(), std::max(0, count - kMaxPictureRows));
    picture.layOut(0);
    if (count > kMaxPictureRows)
        prompt().message(QStringLiteral("图片只包含最近%1期。").arg(kMaxPictureRows), Prompt::Icon::Information,
            QStringLiteral("保存图片"));
    saveChartImage(this, picture, {});
}

void CLSPlotTrendView::showEvent(QShowEvent* event)
{
    ChartView::showEvent(event);
    // m_deactivated is set by the first hide, so the navigation bar is collapsed only on shows
    // before the view was first hidden.
    if (m_autoCollapse && !m_deactivated) {
        if (CColorDialogBar* navigation = m_frame.navigationBar(); navigation && navigation->isExpanded())
            navigation->collapse();
    }
}

void CLSPlotTrendView::hideEvent(QHideEvent* event)
{
    ChartView::hideEvent(event);
    m_deactivated = true;
}

} // namespace sarvello
