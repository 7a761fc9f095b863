/*
 * Keeps up to capacity ball indexes in one row, in ascending order when sorted, and maps slots to
 * squares of a row centred in the client area.
 */
#include "controls/BallQueue.h"

#include "controls/BallPool.h"

#include <algorithm>
#include <utility>

namespace sarvello {

void BallQueue::setCapacity(int capacity)
{
    // Shrinking keeps the first slots and drops the rest.
    m_capacity = std::clamp(capacity, 0, 255);
    if (count() > m_capacity)
        m_slots.resize(static_cast<std::size_t>(m_capacity));
}

bool BallQueue::add(int index)
{
    // Indexes above 255 would not fit the byte slots.
    if (full() || index < 0 || index > 255)
        return false;
    // The new ball is appended and then sorted into place: [3, 7, 12] plus 5 swaps 5 and 7, then 7
    // and 12, giving [3, 5, 7, 12].
    m_slots.push_back(static_cast<uint8_t>(index));
    if (m_sorted) {
        // The exchange sort the lists were always kept with; the queues hold a handful of balls.
        for (std::size_t i = 0; i + 1 < m_slots.size(); ++i) {
            for (std::size_t j = i + 1; j < m_slots.size(); ++j) {
                if (m_slots[j] < m_slots[i])
                    std::swap(m_slots[i], m_slots[j]);
            }
        }
    }
    return true;
}

bool BallQueue::removeValue(int index)
{
    const auto it = std::find(m_slots.begin(), m_slots.end(), index);
    if (it == m_slots.end())
        return false;
    m_slots.erase(it);
    return true;
}

QPoint BallQueue::rowOffset(QSize client) const
{
    // With 10 slots in a 300 x 40 client, the row starts at (30, 8).
    return {(client.width() - m_capacity * kBallSize) / 2, (client.height() - kBallSize) / 2};
}

QRect BallQueue::slotRect(int slot, QSize client) const
{
    const QPoint offset = rowOffset(client);
    return {offset.x() + slot * kBallSize, offset.y(), kBallSize, kBallSize};
}

int BallQueue::slotAt(QPoint point, QSize client) const
{
    const QPoint offset = rowOffset(client);
    if (point.x() < offset.x() || point.y() < offset.y() || point.y() >= offset.y() + kBallSize)
        return -1;
    const int slot = (point.x() - offset.x()) / kBallSize;
    // A point over an empty slot past the count gives -1.
    return slot < count() ? slot : -1;
}

} // namespace sarvello
