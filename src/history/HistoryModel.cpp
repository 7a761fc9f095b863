#include "history/HistoryModel.h"

#include "core/DrawRules.h"
#include "core/Prompt.h"

#include <algorithm>

namespace sarvello {

HistoryModel::HistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int HistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 9;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= count())
        return {};
    if (index.column() == 0)
        return QString::number(draw(index.row()).issue);
    return {};
}

std::size_t HistoryModel::lowerBound(uint64_t issue) const
{
    const auto it = std::lower_bound(m_draws.begin(), m_draws.end(), issue,
                                     [](const NUMSTRUCT& d, uint64_t i) { return issueTextLess(d.issue, i); });
    return static_cast<std::size_t>(it - m_draws.begin());
}

int HistoryModel::rowOfIssue(uint64_t issue) const
{
    const std::size_t at = lowerBound(issue);
    return at < m_draws.size() && m_draws[at].issue == issue ? static_cast<int>(at) : -1;
}

int HistoryModel::addDraw(NUMSTRUCT draw, bool silent)
{
    const int row = rowOfIssue(draw.issue);
    if (row >= 0) {
        if (compareAndMerge(&draw, &m_draws[static_cast<std::size_t>(row)]) == 0)
            return -1;
        if (!silent
            && !prompt().yesNo(QStringLiteral("该期号码已经存在，是否覆盖？"), Prompt::Icon::Question,
                               QStringLiteral("期号重复")))
            return -1;
        replaceDraw(row, draw);
        return row;
    }
    const int at = static_cast<int>(lowerBound(draw.issue));
    beginInsertRows({}, at, at);
    m_draws.insert(m_draws.begin() + at, draw);
    endInsertRows();
    emit drawsChanged();
    return at;
}

int HistoryModel::addDrawsSilently(std::vector<NUMSTRUCT> incoming)
{
    if (incoming.empty())
        return 0;
    // Stable: draws of one issue keep their order, so folding them left to right gives what adding them one by one
    // would have given.
    std::stable_sort(incoming.begin(), incoming.end(),
                     [](const NUMSTRUCT& a, const NUMSTRUCT& b) { return issueTextLess(a.issue, b.issue); });
    std::vector<NUMSTRUCT> merged;
    merged.reserve(m_draws.size() + incoming.size());
    int kept = 0;
    std::size_t old = 0;
    for (std::size_t i = 0; i < incoming.size();) {
        const uint64_t issue = incoming[i].issue;
        while (old < m_draws.size() && issueTextLess(m_draws[old].issue, issue))
            merged.push_back(m_draws[old++]);
        const bool hadRow = old < m_draws.size() && m_draws[old].issue == issue;
        NUMSTRUCT current = hadRow ? m_draws[old++] : incoming[i++];
        kept += hadRow ? 0 : 1;
        for (; i < incoming.size() && incoming[i].issue == issue; ++i) {
            NUMSTRUCT next = incoming[i];
            if (compareAndMerge(&next, &current) != 0) {
                current = next;
                ++kept;
            }
        }
        merged.push_back(current);
    }
    while (old < m_draws.size())
        merged.push_back(m_draws[old++]);

    beginResetModel();
    m_draws = std::move(merged);
    endResetModel();
    if (kept > 0)
        emit drawsChanged();
    return kept;
}

void HistoryModel::replaceDraw(int row, const NUMSTRUCT& draw)
{
    m_draws[static_cast<std::size_t>(row)] = draw;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit drawsChanged();
}

void HistoryModel::removeDraws(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= count())
            continue;
        beginRemoveRows({}, row, row);
        m_draws.erase(m_draws.begin() + row);
        endRemoveRows();
    }
    if (!rows.empty())
        emit drawsChanged();
}

void HistoryModel::clear()
{
    beginResetModel();
    m_draws.clear();
    endResetModel();
}

} // namespace sarvello
