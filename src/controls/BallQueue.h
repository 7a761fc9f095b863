#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace sarvello {

// The chosen balls shown in one row: up to `capacity` ball indexes, kept ascending when sorted.
class BallQueue {
public:
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity);
    bool sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }

    int count() const { return static_cast<int>(m_slots.size()); }
    bool full() const { return count() >= m_capacity; }
    int at(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
    const std::vector<uint8_t>& indexes() const { return m_slots; }

    // False when the queue is full or the index is not a ball.
    bool add(int index);
    // Takes out the first slot that holds `index`; later slots move left.
    bool removeValue(int index);
    void clear() { m_slots.clear(); }

    // The row of capacity balls is centred in the client area.
    QPoint rowOffset(QSize client) const;
    QRect slotRect(int slot, QSize client) const;
    // The filled slot under `point`, or -1.
    int slotAt(QPoint point, QSize client) const;

private:
    int m_capacity = 50;
    bool m_sorted = true;
    std::vector<uint8_t> m_slots;
};

} // namespace sarvello
