#pragma once

#include "core/DrawHistory.h"
#include "core/Records.h"
#include "core/TypeContext.h"

#include <QAbstractTableModel>

#include <vector>

namespace sarvello {

// The history list's presentation of the draws of the open type: one row per draw in the order of the
// DrawHistory it shows, which owns them. The changing members pass straight on to that history; they stay here for
// the list's commands, which work on rows.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Colours of a cell as 0xRRGGBB, for the delegate that paints the list.
    enum Role { TextColorRole = Qt::UserRole + 1, BackgroundColorRole };

    // Shows `history` as a list of the type `type`; either may be null, and the model then has one of its own (an
    // empty history, no type open).
    HistoryModel(DrawHistory* history, const TypeContext* type, QObject* parent = nullptr);
    explicit HistoryModel(QObject* parent = nullptr);

    DrawHistory* drawHistory() const { return m_history; }
    const TypeContext& typeContext() const { return *m_type; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The captions and the texts follow the type; the model calls this when it changed.
    void typeChanged();

    const std::vector<NUMSTRUCT>& draws() const { return m_history->draws(); }
    const NUMSTRUCT& draw(int row) const { return m_history->draw(row); }
    int count() const { return m_history->count(); }
    int rowOfIssue(uint64_t issue) const { return m_history->rowOfIssue(issue); }

    int addDraw(NUMSTRUCT draw, bool silent) { return m_history->addDraw(draw, silent); }
    int addDrawsSilently(std::vector<NUMSTRUCT> draws) { return m_history->addDrawsSilently(std::move(draws)); }
    void replaceDraw(int row, const NUMSTRUCT& draw) { m_history->replaceDraw(row, draw); }
    void removeDraws(std::vector<int> rows) { m_history->removeDraws(std::move(rows)); }
    void clear() { m_history->clear(); }

signals:
    // Any change of the draws (passed on from the history).
    void drawsChanged();

private:
    void attach();

    DrawHistory* m_history;
    const TypeContext* m_type;
};

} // namespace sarvello
