#pragma once

#include "controls/BallPool.h"

#include <QWidget>

#include <set>

namespace sarvello {

class TypeContext;

// A grid of the balls of a pool; left clicks choose numbers, right clicks bankers. The owner is asked before every
// change (see BallPool) and can refuse it. The pool and the number base follow the type open when it is made.
class CPoolStatic : public QWidget {
    Q_OBJECT

public:
    explicit CPoolStatic(const TypeContext& type, QWidget* parent = nullptr);

    // The rules and the lists; change limits and modes here, then call update() if the look changed.
    BallPool& pool() { return m_pool; }
    const BallPool& pool() const { return m_pool; }

    void setBeforeAdd(BallPool::Ask ask) { m_pool.setBeforeAdd(std::move(ask)); }
    void setBeforeRemove(BallPool::Ask ask) { m_pool.setBeforeRemove(std::move(ask)); }

    void clear();
    void add(int index, int kind);
    void remove(int index, int kind);
    bool contains(int index, int kind) const { return m_pool.contains(index, kind); }

    int numberBase() const { return m_numberBase; }
    void setNumberBase(int base);
    void setShowNumbers(bool on);
    void setStyle(int style);
    void setInverted(bool on);
    void setOffset(QPoint offset);
    void setFlashMode(bool on);
    void sizeToFit();

    QRect ballRect(int index) const { return m_pool.ballRect(index, size(), m_offset); }
    QSize sizeHint() const override { return m_pool.fitSize(); }

signals:
    // After a change the user made.
    void changed(int index, int kind, bool added);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintBall(QPainter& painter, int index, bool selected, int kind) const;
    void flash(int index);

    BallPool m_pool;
    int m_numberBase = 1;
    bool m_showNumbers = true;
    int m_style = 1;
    bool m_inverted = false;
    QPoint m_offset;
    std::multiset<int> m_flashing;
};

} // namespace sarvello
