/*
 * Holds the chosen picks, bankers and special of a ball grid and turns clicks into changes.
 * leftClick and rightClick choose a change from the lists and the limits. The owner's callback can
 * refuse it through tryAdd or tryRemove, and only then is add or remove called. ballRect and
 * ballAt map indexes to cells of the columns-by-rows grid and back.
 */
#include "controls/BallPool.h"

#include <algorithm>

namespace sarvello {

BallPool::BallPool(const TYPESTRUCT& type)
    : m_ballCount(type.poolSize), m_maxPicks(type.mainCount), m_maxSpecials(type.special != 0 ? 1 : 0)
{
}

void BallPool::setBallCount(int count)
{
    // Chosen balls at or past the new count leave all three lists, so every stored index stays a
    // ball.
    m_ballCount = std::max(0, count);
    auto outside = [this](int i) { return i >= m_ballCount; };
    for (std::vector<int>* l : {&m_picks, &m_bankers, &m_specials})
        l->erase(std::remove_if(l->begin(), l->end(), outside), l->end());
}

void BallPool::setLayout(int columns, int rows)
{
    // At least one of each, so the geometry never divides by zero.
    m_columns = std::max(1, columns);
    m_rows = std::max(1, rows);
}

std::vector<int>& BallPool::list(int kind)
{
    return kind == BallBanker ? m_bankers : kind == BallSpecial ? m_specials : m_picks;
}

const std::vector<int>& BallPool::list(int kind) const
{
    return kind == BallBanker ? m_bankers : kind == BallSpecial ? m_specials : m_picks;
}

void BallPool::clear()
{
    m_picks.clear();
    m_bankers.clear();
}

void BallPool::add(int index, int kind)
{
    // Limits and duplicates are not checked here; a new special replaces the previous one.
    if (index < 0 || index >= m_ballCount)
        return;
    if (kind == BallSpecial)
        m_specials.clear();
    list(kind).push_back(index);
}

void BallPool::remove(int index, int kind)
{
    std::vector<int>& l = list(kind);
    const auto it = std::find(l.begin(), l.end(), index);
    if (it != l.end())
        l.erase(it);
}

bool BallPool::contains(int index, int kind) const
{
    const std::vector<int>& l = list(kind);
    return std::find(l.begin(), l.end(), index) != l.end();
}

BallPool::Change BallPool::tryRemove(int index, int kind)
{
    // A refused change gives kind -1 and leaves the lists alone.
    if (!ask(m_beforeRemove, index, kind))
        return {};
    remove(index, kind);
    return {kind, false};
}

BallPool::Change BallPool::tryAdd(int index, int kind)
{
    if (!ask(m_beforeAdd, index, kind))
        return {};
    add(index, kind);
    return {kind, true};
}

BallPool::Change BallPool::leftClick(int index)
{
    if (index < 0 || index >= m_ballCount)
        return {};
    // Outside flash mode a click on a chosen ball takes it out; in flash mode a click only adds.
    if (!m_flashMode) {
        if (m_specialMode && contains(index, BallSpecial))
            return tryRemove(index, BallSpecial);
        if (contains(index, BallPick))
            return tryRemove(index, BallPick);
        if (contains(index, BallBanker))
            return tryRemove(index, BallBanker);
    }
    const int picks = static_cast<int>(m_picks.size());
    // With 6 as the pick limit and 6 picks already chosen, special mode makes the next ball the
    // special.
    if (m_specialMode && picks == m_maxPicks && static_cast<int>(m_specials.size()) < m_maxSpecials)
        return tryAdd(index, BallSpecial);
    if (picks < m_maxPicks)
        return tryAdd(index, BallPick);
    return {};
}

BallPool::Change BallPool::rightClick(int index)
{
    if (index < 0 || index >= m_ballCount)
        return {};
    if (contains(index, BallBanker))
        return tryRemove(index, BallBanker);
    if (contains(index, BallPick))
        return tryRemove(index, BallPick);
    if (static_cast<int>(m_bankers.size()) < m_maxBankers)
        return tryAdd(index, BallBanker);
    return {};
}

QRect BallPool::ballRect(int index, QSize client, QPoint offset) const
{
    const int cellWidth = client.width() / m_columns;
    const int cellHeight = client.height() / m_rows;
    // Each ball is centred in its cell: with a 260 x 130 client and 10 x 5 cells of 26 x 26, ball
    // 13 sits at (79, 27).
    const int x = (index % m_columns) * cellWidth + (cellWidth - kBallSize) / 2 + offset.x();
    const int y = (index / m_columns) * cellHeight + (cellHeight - kBallSize) / 2 + offset.y();
    return {x, y, kBallSize, kBallSize};
}

int BallPool::ballAt(QPoint point, QSize client, QPoint offset) const
{
    const int cellWidth = client.width() / m_columns;
    const int cellHeight = client.height() / m_rows;
    if (cellWidth <= 0 || cellHeight <= 0 || point.x() < offset.x() || point.y() < offset.y())
        return -1;
    const int column = (point.x() - offset.x()) / cellWidth;
    const int row = (point.y() - offset.y()) / cellHeight;
    if (column >= m_columns)
        return -1;
    const int index = row * m_columns + column;
    // The point must fall on the ball itself: (78, 30) is in ball 13's cell but left of its rect,
    // so the result is -1.
    if (index >= m_ballCount || !ballRect(index, client, offset).contains(point))
        return -1;
    return index;
}

} // namespace sarvello
