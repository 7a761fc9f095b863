#pragma once

#include "core/Records.h"

#include <QAbstractTableModel>

#include <vector>

namespace sarvello {

// The draws of the open type, one row per draw, ordered by the text of the issue as the history list shows them.
// It is the one owner of the draws; every view reads them from here.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Colours of a cell as 0xRRGGBB, for the delegate that paints the list.
    enum Role { TextColorRole = Qt::UserRole + 1, BackgroundColorRole };

    explicit HistoryModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The captions and the texts follow the open type; call this when it changed.
    void typeChanged();

    const std::vector<NUMSTRUCT>& draws() const { return m_draws; }
    const NUMSTRUCT& draw(int row) const { return m_draws[static_cast<std::size_t>(row)]; }
    int count() const { return static_cast<int>(m_draws.size()); }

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
    void removeDraws(std::vector<int> rows);
    void clear();

signals:
    // Any change of the draws; the document sets its modified flag on it.
    void drawsChanged();

private:
    // Where a draw with `issue` stands or would stand in the order of issue texts.
    std::size_t lowerBound(uint64_t issue) const;

    std::vector<NUMSTRUCT> m_draws;
};

} // namespace sarvello
