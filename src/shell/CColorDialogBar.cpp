/*
 * Builds a collapsible bar docked on one side, with a corner button that switches it between a
 * kCollapsed strip and its saved size. The size is held as a fixed width for left and right bars
 * and as a fixed height for top and bottom bars. When animation is on, the bar steps through
 * barAnimationSizes() and refreshes the parent layout at each step. The content keeps the saved
 * size and is hidden in the strip. Text and background colors are keyed by the "controlId"
 * property, or by kAllStatics for labels without one, and are reapplied to every descendant of the
 * content.
 */
#include "shell/CColorDialogBar.h"

#include "core/BarAnimation.h"

#include <QLabel>
#include <QLayout>
#include <QToolButton>

namespace sarvello {

namespace {

// This one flag serves every bar; setAnimated() turns sliding on or off for all of them.
bool g_animated = true;

// Left and right bars change their width; top and bottom bars change their height.
bool horizontalSide(CColorDialogBar::Side side)
{
    return side == CColorDialogBar::Side::Left || side == CColorDialogBar::Side::Right;
}

} // namespace

void CColorDialogBar::setAnimated(bool animated)
{
    g_animated = animated;
}

CColorDialogBar::CColorDialogBar(int id, Side side, int savedSize, QWidget* parent)
    : QWidget(parent), m_id(id), m_side(side), m_savedSize(savedSize)
{
    setObjectName(QStringLiteral("bar%1").arg(id));
    setAutoFillBackground(true);
    m_corner = new QToolButton(this);
    m_corner->setObjectName(QStringLiteral("button%1").arg(id));
    m_corner->setProperty("controlId", id);
    m_corner->setFixedSize(kCollapsed, kCollapsed);
    m_corner->setAutoRaise(true);
    m_corner->setFocusPolicy(Qt::NoFocus);
    connect(m_corner, &QToolButton::clicked, this, &CColorDialogBar::toggle);
    // The bar starts at the saved size.
    setBarSize(savedSize);
    updateCornerArrow();
}

void CColorDialogBar::setContent(QWidget* content)
{
    m_content = content;
    content->setParent(this);
    content->show();
    // The corner button is raised so the newly shown content does not cover it.
    m_corner->raise();
    applyColors();
    placeChildren();
}

void CColorDialogBar::setTextColor(int controlId, const QColor& color)
{
    m_textColors.insert(controlId, color);
    applyColors();
}

void CColorDialogBar::setBackgroundColor(int controlId, const QColor& color)
{
    m_backgroundColors.insert(controlId, color);
    applyColors();
}

void CColorDialogBar::applyColors()
{
    if (!m_content)
        return;
    // Descendants carrying a "controlId" use it as the key, labels without one use kAllStatics,
    // and other widgets without one are skipped. Only the colors stored for the key change.
    for (QWidget* control : m_content->findChildren<QWidget*>()) {
        const QVariant id = control->property("controlId");
        int key = id.isValid() ? id.toInt() : 0;
        if (!id.isValid() && qobject_cast<QLabel*>(control))
            key = kAllStatics;
        if (!id.isValid() && key != kAllStatics)
            continue;
        QPalette p = control->palette();
        const auto text = m_textColors.constFind(key);
        if (text != m_textColors.constEnd()) {
            p.setColor(QPalette::WindowText, *text);
            p.setColor(QPalette::ButtonText, *text);
        }
        const auto back = m_backgroundColors.constFind(key);
        // The background is applied to Window and Button roles, and auto-fill makes plain widgets
        // paint it.
        if (back != m_backgroundColors.constEnd()) {
            p.setColor(QPalette::Window, *back);
            p.setColor(QPalette::Button, *back);
            control->setAutoFillBackground(true);
        }
        control->setPalette(p);
    }
}

int CColorDialogBar::barSize() const
{
    // setBarSize() fixes the minimum and the maximum, so the maximum is the current bar size.
    return horizontalSide(m_side) ? maximumWidth() : maximumHeight();
}

void CColorDialogBar::setBarSize(int size)
{
    if (horizontalSide(m_side))
        setFixedWidth(size);
    else
        setFixedHeight(size);
}

void CColorDialogBar::toggle()
{
    slideTo(isExpanded() ? kCollapsed : m_savedSize);
}

void CColorDialogBar::slideTo(int target)
{
    // Each step resizes the bar, activates the parent's layout so neighbouring widgets follow, and
    // repaints at once. The target size is set afterwards in every case, including a hidden or
    // unanimated bar.
    if (g_animated && isVisible()) {
        for (int size : barAnimationSizes(barSize(), target)) {
            setBarSize(size);
            if (QWidget* host = parentWidget(); host && host->layout())
                host->layout()->activate();
            repaint();
        }
    }
    setBarSize(target);
    updateCornerArrow();
    placeChildren();
    // slid is emitted only after the final size, arrow and placement are in place.
    emit slid(isExpanded());
}

void CColorDialogBar::updateCornerArrow()
{
    // The arrow points the way the bar moves next.
    const bool expanded = isExpanded();
    Qt::ArrowType arrow = Qt::LeftArrow;
    switch (m_side) {
    case Side::Left:
        arrow = expanded ? Qt::LeftArrow : Qt::RightArrow;
        break;
    case Side::Right:
        arrow = expanded ? Qt::RightArrow : Qt::LeftArrow;
        break;
    case Side::Top:
        arrow = expanded ? Qt::UpArrow : Qt::DownArrow;
        break;
    case Side::Bottom:
        arrow = expanded ? Qt::DownArrow : Qt::UpArrow;
        break;
    }
    m_corner->setArrowType(arrow);
    m_corner->setToolTip(expanded ? QStringLiteral("隐藏") : QStringLiteral("显示"));
}

void CColorDialogBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void CColorDialogBar::placeChildren()
{
    // The corner button sits in the top-right corner as a kCollapsed square.
    m_corner->move(width() - kCollapsed, 0);
    if (!m_content)
        return;
    const bool strip = barSize() <= kCollapsed;
    m_content->setVisible(!strip);
    // The content keeps the saved size rather than the current one, so while the bar slides the
    // bar clips it instead of relaying it out.
    if (horizontalSide(m_side))
        m_content->setGeometry(0, 0, m_savedSize, height());
    else
        m_content->setGeometry(0, 0, width(), m_savedSize);
    m_corner->raise();
}

} // namespace sarvello
