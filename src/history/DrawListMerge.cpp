#include "history/DrawListMerge.h"

#include "core/DrawRules.h"

namespace sarvello {

DrawListMerge::DrawListMerge(std::vector<NUMSTRUCT>& draws, const TYPESTRUCT& type, const KindFlags& flags)
    : m_draws(draws), m_type(type), m_flags(flags)
{
    m_firstOfIssue.reserve(draws.size() * 2 + 16);
    // A list read from a file may repeat an issue; only its first draw is ever compared, as a scan would.
    for (std::size_t i = 0; i < draws.size(); ++i)
        m_firstOfIssue.emplace(draws[i].issue, i);
}

bool DrawListMerge::merge(NUMSTRUCT draw)
{
    if (!checkDraw(m_type, draw, m_flags))
        return false;
    const auto found = m_firstOfIssue.find(draw.issue);
    if (found == m_firstOfIssue.end()) {
        m_firstOfIssue.emplace(draw.issue, m_draws.size());
        m_draws.push_back(draw);
        ++m_count;
        return true;
    }
    NUMSTRUCT& listed = m_draws[found->second];
    if (compareAndMerge(&draw, &listed) == 0)
        return false;
    listed = draw;
    ++m_count;
    return true;
}

} // namespace sarvello
