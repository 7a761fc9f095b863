/*
 * Builds starting coverings without search: fixed designs for easy parameters, a greedy pass, and
 * a recursion that joins two smaller coverings with one extra point. StartBuilder::build ties
 * these together. For each (v,k,t) it tries a stored file, greedy and the recursion, and memoises
 * the smallest valid result, so each sub-problem the recursion reaches is built once.
 */
#include "Constructions.h"

#include "SubsetIndex.h"

#include <algorithm>
#include <queue>
#include <random>

namespace covering {

bool trivialCovering(int v, int k, int t, Covering& out)
{
    out = Covering{v, k, t, {}};
    const std::uint32_t all = (1u << v) - 1;
    // For k > v the block still has only v points and k is lowered to v, but false is returned, so
    // the result is not reported as a covering with the asked k.
    if (k >= v) {
        out.k = v;
        out.blocks.push_back(all);
        return k == v;
    }
    // With t == k each block covers only itself, so every k-subset is needed.
    if (t == k) {
        out.blocks = subsetPatterns(v, k);
        return true;
    }
    if (t == 1) {
        // Consecutive runs of k points; the last run borrows from the start.
        for (int start = 0; start < v; start += k) {
            std::uint32_t b = 0;
            for (int i = 0; i < k; ++i)
                b |= 1u << ((start + i) % v);
            // A run that would pass the last point is replaced by the last k points, so every
            // block keeps exactly k points. Example: v=7, k=3 gives points {0,1,2}, {3,4,5} and
            // {4,5,6}.
            if (start + k > v) {
                b = 0;
                for (int i = v - k; i < v; ++i)
                    b |= 1u << i;
            }
            out.blocks.push_back(b);
        }
        return true;
    }
    return false;
}

Covering greedyCovering(int v, int k, int t, std::uint64_t seed, const std::vector<std::uint32_t>& initial)
{
    const SubsetIndex index(v, t);
    const std::vector<std::uint32_t> candidates = subsetPatterns(v, k);
    const std::vector<std::uint32_t> patterns = subsetPatterns(k, t);
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(index.size()), 0);
    std::mt19937_64 rng(seed);
    // `left` counts uncovered t-subsets. A subset of the initial blocks is subtracted only once,
    // however many blocks hold it.
    long long left = index.size();
    for (std::uint32_t b : initial) {
        for (std::uint32_t p : patterns) {
            auto& c = covered[static_cast<std::size_t>(index.rank(scatterBits(p, b)))];
            left -= c == 0 ? 1 : 0;
            c = 1;
        }
    }

    auto gainOf = [&](std::uint32_t block) {
        int gain = 0;
        for (std::uint32_t p : patterns)
            gain += covered[static_cast<std::size_t>(index.rank(scatterBits(p, block)))] == 0 ? 1 : 0;
        return gain;
    };
    // Key: gain in the high bits, a random tie-breaker below, so equal gains are
    // taken in a seed-dependent order instead of always lexicographically.
    using Entry = std::pair<std::uint64_t, std::uint32_t>;
    std::priority_queue<Entry> heap;
    // C(k,t) is the largest gain any block can have, so every candidate starts at the top and is
    // rechecked on its first pop.
    const auto fullGain = static_cast<std::uint64_t>(patterns.size());
    for (std::uint32_t i = 0; i < candidates.size(); ++i)
        heap.emplace((fullGain << 32) | (rng() & 0xffffffffu), i);

    Covering out{v, k, t, initial};
    // Stops when everything is covered or the candidates run out.
    while (left > 0 && !heap.empty()) {
        auto [key, i] = heap.top();
        heap.pop();
        const auto gain = static_cast<std::uint64_t>(gainOf(candidates[i]));
        // Gains never rise, so a candidate with no gain is dropped for good.
        if (gain == 0)
            continue;
        // Stale key: the entry is put back with its current gain and the same tie-breaker, for
        // example stored 10 but now 7. Since gains only fall, an entry popped with a current gain
        // is no worse than any other.
        if (gain != (key >> 32)) {
            heap.emplace((gain << 32) | (key & 0xffffffffu), i);
            continue;
        }
        out.blocks.push_back(candidates[i]);
        for (std::uint32_t p : patterns) {
            auto& c = covered[static_cast<std::size_t>(index.rank(scatterBits(p, candidates[i])))];
            if (c == 0) {
                c = 1;
                --left;
            }
        }
    }
    return out;
}

Covering extendByPoint(const Covering& without, const Covering& withPoint)
{
    // The new point is numbered v, bit without.v. `without`'s blocks are kept, and each block of
    // `withPoint` gets the new point added.
    Covering out{without.v + 1, without.k, without.t, without.blocks};
    const std::uint32_t point = 1u << without.v;
    for (std::uint32_t b : withPoint.blocks)
        out.blocks.push_back(b | point);
    // Duplicates can appear when the smaller designs were padded; drop them.
    std::sort(out.blocks.begin(), out.blocks.end());
    out.blocks.erase(std::unique(out.blocks.begin(), out.blocks.end()), out.blocks.end());
    return out;
}

StartBuilder::StartBuilder(std::string dir, std::uint64_t seed) : m_dir(std::move(dir)), m_seed(seed) { }

Covering StartBuilder::build(int v, int k, int t)
{
    const auto key = std::make_tuple(v, k, t);
    // The first call, with an empty memo and an unset m_top, records its key as the top-level
    // request.
    if (m_memo.empty() && m_top == std::tuple<int, int, int>{})
        m_top = key;
    if (auto it = m_memo.find(key); it != m_memo.end())
        return it->second;
    Covering best;
    if (trivialCovering(v, k, t, best)) {
        // k >= v gives one block of v points; widen it to k only when k == v.
        m_memo[key] = best;
        return best;
    }
    if (!m_dir.empty()) {
        ReadResult r = readCoveringFile(m_dir + "/" + coveringFileName(v, k, t), v, k, t);
        // A file is used only if it covers completely; an incomplete or unreadable file is passed
        // over.
        if (r.covering && countUncovered(*r.covering) == 0) {
            best = *r.covering;
            // A built file already beats what greedy gives for a smaller part.
            if (m_top != key) {
                m_memo[key] = best;
                return best;
            }
        }
    }
    Covering greedy = greedyCovering(v, k, t, m_seed);
    // Greedy replaces a file result only when strictly smaller.
    if (best.blocks.empty() || greedy.size() < best.size())
        best = std::move(greedy);
    // The recursion needs both parts to be real k- and (k-1)-subsets of 1..v-1.
    if (k < v - 1 && k - 1 >= t - 1 && t >= 2) {
        const Covering a = build(v - 1, k, t);
        const Covering b = build(v - 1, k - 1, t - 1);
        if (a.k == k && b.k == k - 1) {
            Covering joined = extendByPoint(a, b);
            // The joined design is kept only when smaller and confirmed to cover everything.
            if (joined.size() < best.size() && countUncovered(joined) == 0)
                best = std::move(joined);
        }
    }
    m_memo[key] = best;
    return best;
}

} // namespace covering
