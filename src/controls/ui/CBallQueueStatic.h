#pragma once

#include "controls/BallQueue.h"

#include <QWidget>

#include <functional>

namespace sarvello {

class TypeContext;

// One row of chosen balls. Clicking a ball asks the owner to take it out; unless the owner refuses, it goes. The
// numbers shown start at the number base of the type open when the row is made.
class CBallQueueStatic : public QWidget {
    Q_OBJECT

public:
    // Asked with the ball and the state shown; a negative answer keeps the ball.
    using Ask = std::function<int(int index, int state)>;

    explicit CBallQueueStatic(const TypeContext& type, QWidget* parent = nullptr);

    BallQueue& queue() { return m_queue; }
    const BallQueue& queue() const { return m_queue; }

    void setBeforeRemove(Ask ask) { m_beforeRemove = std::move(ask); }

    bool add(int index);
    bool removeValue(int index);
    void clear();
    int count() const { return m_queue.count(); }
    int at(int slot) const { return m_queue.at(slot); }

    void setCapacity(int capacity);
    void setSorted(bool on) { m_queue.setSorted(on); }
    void setStyle(int style);
    void setStateShown(int state);
    void setNumberBase(int base);

    QRect slotRect(int slot) const { return m_queue.slotRect(slot, size()); }
    QSize sizeHint() const override;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    BallQueue m_queue;
    Ask m_beforeRemove;
    int m_style = 1;
    int m_stateShown = 0;
    int m_numberBase = 1;
};

} // namespace sarvello
