#pragma once

#include "core/Records.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

namespace sarvello {

// What a ball of a pool stands for once chosen.
enum BallKind : int { BallPick = 0, BallBanker = 1, BallSpecial = 2 };

inline constexpr int kBallSize = 24;
inline constexpr int kPoolCell = 26;

// The state and the click rules of a ball pool, without any drawing, so the rules can be tested on their own.
// Ball i stands for the number i + numberBase. The owner is asked before every change the user makes and can refuse.
class BallPool {
public:
    // Asked with the ball and the kind of the change; a negative answer cancels it.
    using Ask = std::function<int(int index, int kind)>;

    // Defaults follow `type`: all balls of its main pool, as many picks as a draw has numbers, and one special when
    // the type has a special number. A pool of no type has no balls.
    explicit BallPool(const TYPESTRUCT& type = TYPESTRUCT{});

    int ballCount() const { return m_ballCount; }
    void setBallCount(int count);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    void setLayout(int columns, int rows);

    int maxPicks() const { return m_maxPicks; }
    void setMaxPicks(int max) { m_maxPicks = max; }
    int maxBankers() const { return m_maxBankers; }
    void setMaxBankers(int max) { m_maxBankers = max; }
    int maxSpecials() const { return m_maxSpecials; }
    void setMaxSpecials(int max) { m_maxSpecials = max; }
    bool specialMode() const { return m_specialMode; }
    void setSpecialMode(bool on) { m_specialMode = on; }
    // In flash mode a click only adds, so the same ball can be chosen again (digit games).
    bool flashMode() const { return m_flashMode; }
    void setFlashMode(bool on) { m_flashMode = on; }

    void setBeforeAdd(Ask ask) { m_beforeAdd = std::move(ask); }
    void setBeforeRemove(Ask ask) { m_beforeRemove = std::move(ask); }

    // Changes made by the owner: nobody is asked.
    void clear();
    void add(int index, int kind);
    void remove(int index, int kind);
    bool contains(int index, int kind) const;
    const std::vector<int>& picks() const { return m_picks; }
    const std::vector<int>& bankers() const { return m_bankers; }
    const std::vector<int>& specials() const { return m_specials; }

    // The user's gestures on ball `index`. Return the change made: the kind added or removed, or -1 for none.
    struct Change {
        int kind = -1;
        bool added = false;
        bool changed() const { return kind >= 0; }
    };
    Change leftClick(int index);
    Change rightClick(int index);

    // Geometry inside a client area of `client`, shifted by `offset`.
    QRect ballRect(int index, QSize client, QPoint offset = {}) const;
    int ballAt(QPoint point, QSize client, QPoint offset = {}) const;
    QSize fitSize() const { return {m_columns * kPoolCell, m_rows * kPoolCell}; }

private:
    std::vector<int>& list(int kind);
    const std::vector<int>& list(int kind) const;
    bool ask(const Ask& ask, int index, int kind) const { return !ask || ask(index, kind) >= 0; }
    Change tryRemove(int index, int kind);
    Change tryAdd(int index, int kind);

    int m_ballCount = 0;
    int m_columns = 10;
    int m_rows = 5;
    int m_maxPicks = 0;
    int m_maxBankers = 0;
    int m_maxSpecials = 0;
    bool m_specialMode = false;
    bool m_flashMode = false;
    std::vector<int> m_picks;
    std::vector<int> m_bankers;
    std::vector<int> m_specials;
    Ask m_beforeAdd;
    Ask m_beforeRemove;
};

} // namespace sarvello
