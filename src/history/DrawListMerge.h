#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"

#include <unordered_map>
#include <vector>

namespace sarvello {

// Merges parsed draws into a draw list. A draw is checked against the type first; then the first listed draw of
// its issue is compared with it: the same draw is dropped, a different one is overwritten by it (carrying the
// listed draw's optional fields it lacked), and a draw of a new issue is appended. The first draw of each issue is
// found through an index, so a page of n records costs O(n) instead of a scan of the list per record.
class DrawListMerge {
public:
    DrawListMerge(std::vector<NUMSTRUCT>& draws, const TYPESTRUCT& type, const KindFlags& flags);

    // True when the draw was added or changed a listed draw.
    bool merge(NUMSTRUCT draw);

    int count() const { return m_count; }

private:
    std::vector<NUMSTRUCT>& m_draws;
    TYPESTRUCT m_type;
    KindFlags m_flags;
    std::unordered_map<uint64_t, std::size_t> m_firstOfIssue;
    int m_count = 0;
};

} // namespace sarvello
