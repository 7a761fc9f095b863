/*
 * Keeps the document's draws in one vector in issue-text order and changes it only through members
 * that announce each change. Lookups go through lowerBound, a binary search with issueTextLess.
 * addDraw inserts or replaces one draw, while addDrawsSilently sorts a batch by IssueKey and
 * merges it with the existing vector in a single pass. Each mutation is wrapped in a before/after
 * signal pair (or aboutToReset/reset) and then followed by drawsChanged, except in clear.
 * compareAndMerge decides whether a draw whose issue already has a row is dropped or replaces that
 * row.
 */
#include "core/DrawHistory.h"

#include "core/DrawRules.h"
#include "core/Prompt.h"

#include <algorithm>

namespace sarvello {

namespace {

// The issue text as a sortable number: one nibble per digit (digit + 1), left-aligned, so that comparing keys
// compares the texts ("1000" before "999") without printing them.
struct IssueKey {
    // Digit i of the text sits at bit 60 - 4*i, so the first digit is the most significant nibble
    // and the key compares left to right like the text.
    uint64_t high = 0; // first 16 digits
    uint64_t low = 0; // the remaining up to 4
    bool operator<(const IssueKey& o) const { return high != o.high ? high < o.high : low < o.low; }
};

// The digits are collected in reverse and then placed from the top nibble down. Each nibble is
// digit + 1, so an absent digit (0) sorts before any digit and a prefix comes first. Example: 999
// gives high 0xAAA0…, 1000 gives 0x2111…, so 1000 sorts before 999, as in text. A uint64_t has at
// most 20 digits, which fills both words exactly.
IssueKey issueKey(uint64_t issue)
{
    char digits[20];
    int n = 0;
    // A do-while loop, so issue 0 still yields the single digit "0".
    do {
        digits[n++] = static_cast<char>(issue % 10);
        issue /= 10;
    } while (issue != 0);
    IssueKey key;
    for (int i = 0; i < 20; ++i) {
        const uint64_t nibble = i < n ? static_cast<uint64_t>(digits[n - 1 - i] + 1) : 0;
        if (i < 16)
            key.high |= nibble << (60 - 4 * i);
        else
            key.low |= nibble << (60 - 4 * (i - 16));
    }
    return key;
}

} // namespace

DrawHistory::DrawHistory(QObject* parent) : QObject(parent) { }

// Binary search is valid only because every insertion keeps m_draws in issueTextLess order.
std::size_t DrawHistory::lowerBound(uint64_t issue) const
{
    const auto it = std::lower_bound(m_draws.begin(), m_draws.end(), issue,
        [](const NUMSTRUCT& d, uint64_t i) { return issueTextLess(d.issue, i); });
    return static_cast<std::size_t>(it - m_draws.begin());
}

int DrawHistory::rowOfIssue(uint64_t issue) const
{
    const std::size_t at = lowerBound(issue);
    // lower_bound gives the first row that is not before the issue, and that row holds the issue
    // only on an exact match.
    return at < m_draws.size() && m_draws[at].issue == issue ? static_cast<int>(at) : -1;
}

int DrawHistory::addDraw(NUMSTRUCT draw, bool silent)
{
    const int row = rowOfIssue(draw.issue);
    if (row >= 0) {
        // compareAndMerge first fills the incoming draw's missing optional fields from the row, so
        // a replacement keeps what the row already knew; an identical draw (0) is dropped without
        // asking.
        if (compareAndMerge(&draw, &m_draws[static_cast<std::size_t>(row)]) == 0)
            return -1;
        if (!silent
            && !prompt().yesNo(
                QStringLiteral("该期号码已经存在，是否覆盖？"), Prompt::Icon::Question, QStringLiteral("期号重复")))
            return -1;
        replaceDraw(row, draw);
        return row;
    }
    // A new issue is inserted at its lower bound, which keeps the vector in text order.
    const int at = static_cast<int>(lowerBound(draw.issue));
    emit aboutToInsert(at);
    m_draws.insert(m_draws.begin() + at, draw);
    emit inserted(at);
    emit drawsChanged();
    return at;
}

int DrawHistory::addDrawsSilently(std::vector<NUMSTRUCT> incoming)
{
    if (incoming.empty())
        return 0;
    // Stable: draws of one issue keep their order, so folding them left to right gives what adding them one by one
    // would have given. A data file is normally in order already, and then nothing moves.
    std::vector<IssueKey> keys(incoming.size());
    for (std::size_t i = 0; i < incoming.size(); ++i)
        keys[i] = issueKey(incoming[i].issue);
    // Input that is already in order skips the sort entirely.
    if (!std::is_sorted(keys.begin(), keys.end())) {
        std::vector<uint32_t> order(incoming.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<uint32_t>(i);
        // Sorting indices moves each draw only once; stability keeps draws of one issue in arrival
        // order.
        std::stable_sort(order.begin(), order.end(), [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        std::vector<NUMSTRUCT> sorted;
        std::vector<IssueKey> sortedKeys;
        sorted.reserve(order.size());
        sortedKeys.reserve(order.size());
        for (uint32_t i : order) {
            sorted.push_back(incoming[i]);
            sortedKeys.push_back(keys[i]);
        }
        incoming = std::move(sorted);
        keys = std::move(sortedKeys);
    }
    std::vector<NUMSTRUCT> merged;
    merged.reserve(m_draws.size() + incoming.size());
    int kept = 0;
    std::size_t old = 0;
    for (std::size_t i = 0; i < incoming.size();) {
        const uint64_t issue = incoming[i].issue;
        // Existing rows before the current issue are copied unchanged; comparing keys gives the
        // same order as issueTextLess.
        while (old < m_draws.size() && issueKey(m_draws[old].issue) < keys[i])
            merged.push_back(m_draws[old++]);
        const bool hadRow = old < m_draws.size() && m_draws[old].issue == issue;
        // If the issue already has a row, that row is the starting value and incoming[i] is folded
        // into it below. Otherwise the first incoming draw becomes a new row and counts one.
        NUMSTRUCT current = hadRow ? m_draws[old++] : incoming[i++];
        kept += hadRow ? 0 : 1;
        for (; i < incoming.size() && incoming[i].issue == issue; ++i) {
            NUMSTRUCT next = incoming[i];
            // This matches silent addDraw. An identical draw is dropped; a different one, with
            // current's missing optional fields merged in, replaces current and counts. Example:
            // an existing row, then an incoming draw that differs, then a copy of that draw gives
            // kept 1.
            if (compareAndMerge(&next, &current) != 0) {
                current = next;
                ++kept;
            }
        }
        merged.push_back(current);
    }
    while (old < m_draws.size())
        merged.push_back(m_draws[old++]);

    // The whole vector is swapped at once and announced as a reset instead of per-row signals.
    emit aboutToReset();
    m_draws = std::move(merged);
    emit reset();
    // A batch that took nothing emits no drawsChanged.
    if (kept > 0)
        emit drawsChanged();
    return kept;
}

void DrawHistory::replaceDraw(int row, const NUMSTRUCT& draw)
{
    m_draws[static_cast<std::size_t>(row)] = draw;
    emit replaced(row);
    emit drawsChanged();
}

void DrawHistory::removeDraws(std::vector<int> rows)
{
    // Sorting in descending order lets unique drop repeated rows and makes runs grow from the
    // bottom up.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= count(); }), rows.end());
    if (rows.empty())
        return;
    // Runs of neighbouring rows go in one step each, from the bottom up. A selection scattered over many runs is
    // removed in one pass instead, so deleting every other row of a long list stays linear.
    std::vector<std::pair<int, int>> runs; // (first, last), bottom run first
    for (int row : rows) {
        // Example rows {7,6,3}: 7 opens (7,7), 6 extends it to (6,7), and 3 opens (3,3). Erasing
        // (6,7) first leaves row 3 in place.
        if (!runs.empty() && runs.back().first == row + 1)
            runs.back().first = row;
        else
            runs.push_back({row, row});
    }
    constexpr std::size_t kMaxRuns = 64;
    if (runs.size() <= kMaxRuns) {
        for (const auto& [first, last] : runs) {
            emit aboutToRemove(first, last);
            m_draws.erase(m_draws.begin() + first, m_draws.begin() + last + 1);
            emit removed(first, last);
        }
    } else {
        // Rows are marked, then the kept rows are compacted in place in their old order.
        std::vector<char> gone(m_draws.size(), 0);
        for (int row : rows)
            gone[static_cast<std::size_t>(row)] = 1;
        emit aboutToReset();
        std::size_t out = 0;
        for (std::size_t i = 0; i < m_draws.size(); ++i) {
            if (!gone[i])
                m_draws[out++] = m_draws[i];
        }
        m_draws.resize(out);
        emit reset();
    }
    emit drawsChanged();
}

void DrawHistory::clear()
{
    emit aboutToReset();
    m_draws.clear();
    emit reset();
}

} // namespace sarvello
