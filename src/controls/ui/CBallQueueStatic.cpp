/*
 * Shows a BallQueue as a widget. Every slot up to the capacity is drawn: filled ones with the
 * chosen image and their number, empty ones as plain green balls. The owner's add, removeValue and
 * clear repaint without a signal. A click on a filled ball asks m_beforeRemove and, unless
 * refused, removes the ball and emits changed.
 */
#include "controls/ui/CBallQueueStatic.h"

#include "controls/BallPool.h"
#include "controls/ui/BallImages.h"
#include "core/TypeContext.h"

#include <QMouseEvent>
#include <QPainter>

namespace sarvello {

CBallQueueStatic::CBallQueueStatic(const TypeContext& type, QWidget* parent)
    : QWidget(parent), m_numberBase(type.flags().numberBase)
{
    // paintEvent fills the whole rect, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CBallQueueStatic::add(int index)
{
    if (!m_queue.add(index))
        return false;
    update();
    return true;
}

bool CBallQueueStatic::removeValue(int index)
{
    if (!m_queue.removeValue(index))
        return false;
    update();
    return true;
}

void CBallQueueStatic::clear()
{
    m_queue.clear();
    update();
}

void CBallQueueStatic::setCapacity(int capacity)
{
    m_queue.setCapacity(capacity);
    // The size hint depends on the capacity.
    updateGeometry();
    update();
}

void CBallQueueStatic::setStyle(int style)
{
    m_style = style;
    update();
}

void CBallQueueStatic::setStateShown(int state)
{
    m_stateShown = state;
    update();
}

void CBallQueueStatic::setNumberBase(int base)
{
    m_numberBase = base;
    update();
}

QSize CBallQueueStatic::sizeHint() const
{
    // There are four pixels of margin on each side, so 10 slots give 248 x 32.
    return {m_queue.capacity() * kBallSize + 8, kBallSize + 8};
}

void CBallQueueStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ballFieldColor());
    const BallImage chosen = chosenBallImage(m_style, m_stateShown);
    for (int s = 0; s < m_queue.capacity(); ++s) {
        const QPoint at = slotRect(s).topLeft();
        if (s < m_queue.count())
            drawBall(painter, at, chosen, m_queue.at(s) + m_numberBase, selectedNumberColor());
        else
            drawBall(painter, at, BallImage::Green, -1, normalNumberColor());
    }
    drawBumpEdge(painter, rect());
}

void CBallQueueStatic::mousePressEvent(QMouseEvent* event)
{
    const int slot = m_queue.slotAt(event->position().toPoint(), size());
    if (slot < 0)
        return;
    const int index = m_queue.at(slot);
    if (m_beforeRemove && m_beforeRemove(index, m_stateShown) < 0)
        return;
    m_queue.removeValue(index);
    update();
    emit changed();
}

} // namespace sarvello
