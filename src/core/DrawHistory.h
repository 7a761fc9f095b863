#pragma once

#include "core/Records.h"

#include <QObject>

#include <span>
#include <vector>

namespace sarvello {

// The draws of the open type, ordered by the text of the issue ("1000" before "999"), owned by the document. Views
// read them through the const members and follow the signals; the history list's commands and the open change them.
// Every change is announced twice: a precise signal for presentations (before and after, so a table model can keep
// its rows and selection) and `drawsChanged` for everyone else.
class DrawHistory : public QObject {
    Q_OBJECT

public:
    explicit DrawHistory(QObject* parent = nullptr);

    int count() const { return static_cast<int>(m_draws.size()); }
    const NUMSTRUCT& draw(int row) const { return m_draws[static_cast<std::size_t>(row)]; }
    std::span<const NUMSTRUCT> all() const { return m_draws; }
    const std::vector<NUMSTRUCT>& draws() const { return m_draws; }
    // The row that holds `issue`, or -1.
    int rowOfIssue(uint64_t issue) const;

    // Adds a draw as the history list does: a draw with the issue of a row is compared with it (the row's optional
    // fields are merged into the new draw where it lacks them); the same draw is dropped (-1), a different one
    // replaces the row when `silent`, otherwise only when the user agrees. Returns the row or -1.
    int addDraw(NUMSTRUCT draw, bool silent);
    // Adds many draws in one pass, with exactly the results of adding them one by one in silent mode, in
    // O(n log n). Returns how many draws the list took: each new row and each replacement counts.
    int addDrawsSilently(std::vector<NUMSTRUCT> draws);
    void replaceDraw(int row, const NUMSTRUCT& draw);
    // Removes the rows named (duplicates and rows out of range are ignored).
    void removeDraws(std::vector<int> rows);
    // Forgets every draw; not a change of the document's draws (the type closes).
    void clear();

signals:
    void aboutToInsert(int row);
    void inserted(int row);
    void aboutToRemove(int first, int last);
    void removed(int first, int last);
    void aboutToReset();
    void reset();
    void replaced(int row);
    // Any change of the draws; the document sets its modified flag on it.
    void drawsChanged();

private:
    // Where a draw with `issue` stands or would stand in the order of issue texts.
    std::size_t lowerBound(uint64_t issue) const;

    std::vector<NUMSTRUCT> m_draws;
};

} // namespace sarvello
