/*
 * Draws a BallPool as a grid of balls and feeds mouse clicks to its rules. A left or right press
 * on a ball becomes leftClick or rightClick, and a change the pool accepts is repainted and
 * emitted through changed. In flash mode chosen balls are not drawn from the lists. Instead, each
 * added ball is lit for kFlashMs through m_flashing and then drawn plain again.
 */
#include "controls/ui/CPoolStatic.h"

#include "controls/ui/BallImages.h"
#include "core/TypeContext.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace sarvello {

namespace {
constexpr int kFlashMs = 100;
}

CPoolStatic::CPoolStatic(const TypeContext& type, QWidget* parent)
    : QWidget(parent), m_pool(type.type()), m_numberBase(type.flags().numberBase)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The widget starts at the size of the layout: 10 x 5 cells of 26 pixels, giving 260 x 130 by
    // default.
    resize(m_pool.fitSize());
}

void CPoolStatic::clear()
{
    m_pool.clear();
    update();
}

void CPoolStatic::add(int index, int kind)
{
    m_pool.add(index, kind);
    // An owner's add flashes too, as a user click would.
    if (m_pool.flashMode())
        flash(index);
    update();
}

void CPoolStatic::remove(int index, int kind)
{
    m_pool.remove(index, kind);
    update();
}

void CPoolStatic::setNumberBase(int base)
{
    m_numberBase = base;
    update();
}

void CPoolStatic::setShowNumbers(bool on)
{
    m_showNumbers = on;
    update();
}

void CPoolStatic::setStyle(int style)
{
    m_style = style;
    update();
}

void CPoolStatic::setInverted(bool on)
{
    m_inverted = on;
    update();
}

void CPoolStatic::setOffset(QPoint offset)
{
    m_offset = offset;
    update();
}

void CPoolStatic::setFlashMode(bool on)
{
    m_pool.setFlashMode(on);
    update();
}

void CPoolStatic::sizeToFit()
{
    resize(m_pool.fitSize());
}

void CPoolStatic::flash(int index)
{
    // The ball lights up for a moment and then shows normal again: in flash mode the same ball may be chosen again.
    m_flashing.insert(index);
    // The multiset counts a ball added twice within the interval, so it stays lit until its last
    // timer fires; each timer erases one entry. With the widget as the timer's context, pending
    // timers are dropped when it is destroyed.
    QTimer::singleShot(kFlashMs, this, [this, index] {
        const auto it = m_flashing.find(index);
        if (it != m_flashing.end())
            m_flashing.erase(it);
        update();
    });
}

void CPoolStatic::paintBall(QPainter& painter, int index, bool selected, int kind) const
{
    BallImage image = selected ? chosenBallImage(m_style, kind) : BallImage::Green;
    QColor numberColor = selected ? selectedNumberColor() : normalNumberColor();
    // Inverted swaps the looks: chosen balls are plain green with white numbers, and the rest use
    // the pick image.
    if (m_inverted) {
        image = selected ? BallImage::Green : chosenBallImage(m_style, BallPick);
        numberColor = selected ? normalNumberColor() : selectedNumberColor();
    }
    const int number = m_showNumbers ? index + m_numberBase : -1;
    drawBall(painter, ballRect(index).topLeft(), image, number, numberColor);
}

void CPoolStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ballFieldColor());
    // All balls are drawn plain first and the chosen ones over them.
    for (int i = 0; i < m_pool.ballCount(); ++i)
        paintBall(painter, i, false, BallPick);
    if (m_pool.flashMode()) {
        for (int i : m_flashing)
            paintBall(painter, i, true, BallPick);
    } else {
        for (int i : m_pool.picks())
            paintBall(painter, i, true, BallPick);
        for (int i : m_pool.bankers())
            paintBall(painter, i, true, BallBanker);
        if (m_pool.specialMode()) {
            for (int i : m_pool.specials())
                paintBall(painter, i, true, BallSpecial);
        }
    }
    drawBumpEdge(painter, rect());
}

void CPoolStatic::mousePressEvent(QMouseEvent* event)
{
    const int index = m_pool.ballAt(event->position().toPoint(), size(), m_offset);
    if (index < 0)
        return;
    // Other buttons leave the default Change, which means no change.
    BallPool::Change change;
    if (event->button() == Qt::LeftButton)
        change = m_pool.leftClick(index);
    else if (event->button() == Qt::RightButton)
        change = m_pool.rightClick(index);
    if (!change.changed())
        return;
    if (change.added && m_pool.flashMode())
        flash(index);
    update();
    emit changed(index, change.kind, change.added);
}

} // namespace sarvello
