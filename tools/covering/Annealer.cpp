/*
 * Keeps a fixed number of blocks and anneals them toward covering every t-subset orbit. The
 * constructor numbers the orbits and seeds the generator. load then fills m_count, which holds how
 * many blocks cover each orbit, and m_uncovered, the list of orbits at count zero; the size of
 * that list is the cost. After that, every change to the blocks goes through increment and
 * decrement, which keep m_count, m_uncovered and m_position in step. annealOnce picks moves that
 * cover one uncovered orbit, prices them with delta or by trial, and cools; run repeats it until
 * the cost is 0 or the deadline passes.
 */
#include "Annealer.h"
#include "Covering.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace covering {

Annealer::Annealer(int v, int k, int t, std::uint64_t seed) : Annealer(v, k, t, seed, Group(v)) { }

Annealer::Annealer(int v, int k, int t, std::uint64_t seed, const Group& group)
    : m_v(v), m_k(k), m_t(t), m_index(v, t), m_group(group), m_symmetric(group.order() > 1),
      m_blockPatterns(subsetPatterns(k, t)), m_pointPatterns(subsetPatterns(k - 1, t - 1)),
      m_checkDeltas(std::getenv("COVERING_CHECK") != nullptr)
{
    // Number the orbits of t-subsets; without a group each subset is its own.
    const auto n = static_cast<std::size_t>(m_index.size());
    // Orbits are numbered in the order their first rank is met. A rank already claimed by an
    // earlier orbit is skipped, so each t-subset rank gets exactly one class.
    m_classOf.assign(n, -1);
    for (std::size_t r = 0; r < n; ++r) {
        if (m_classOf[r] >= 0)
            continue;
        const auto id = static_cast<std::int32_t>(m_classStart.size());
        m_classStart.push_back(static_cast<std::int32_t>(m_members.size()));
        for (std::uint32_t image : m_group.orbit(m_index.mask(static_cast<int>(r)))) {
            m_classOf[static_cast<std::size_t>(m_index.rank(image))] = id;
            m_members.push_back(image);
        }
    }
    // Closing sentinel. With it, orbit c's members always span m_classStart[c] up to
    // m_classStart[c+1], the last orbit included.
    m_classStart.push_back(static_cast<std::int32_t>(m_members.size()));

    // splitmix64 seeds xoshiro256**.
    std::uint64_t z = seed;
    // Fills the four state words in turn from successive splitmix64 outputs, so the same seed
    // always gives the same starting state.
    for (auto& s : m_state) {
        z += 0x9e3779b97f4a7c15ull;
        std::uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        s = x ^ (x >> 31);
    }
}

std::uint64_t Annealer::nextRandom()
{
    // The output is taken from state word 1 before the state advances.
    const std::uint64_t result = std::rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = std::rotl(m_state[3], 45);
    return result;
}

void Annealer::load(const std::vector<std::uint32_t>& blocks)
{
    // Sizes are per orbit, not per rank: thanks to the sentinel, n is the number of orbits. Every
    // orbit starts uncovered at its own position, and then each block's t-subsets are counted in.
    const auto n = m_classStart.size() - 1;
    m_count.assign(n, 0);
    m_position.assign(n, -1);
    m_uncovered.clear();
    for (std::size_t r = 0; r < n; ++r) {
        m_position[r] = static_cast<std::int32_t>(m_uncovered.size());
        m_uncovered.push_back(static_cast<std::int32_t>(r));
    }
    // A block listed twice is counted twice, so removing one copy later leaves the other copy's
    // coverage intact.
    m_blocks.clear();
    for (std::uint32_t b : blocks) {
        m_blocks.push_back(b);
        addBlock(b);
    }
}

void Annealer::increment(std::uint32_t subset)
{
    const std::int32_t r = classOf(subset);
    // Only the step from 0 to 1 changes coverage.
    if (m_count[static_cast<std::size_t>(r)]++ == 0) {
        // Swap-remove from the uncovered list.
        const std::int32_t at = m_position[static_cast<std::size_t>(r)];
        // Swap-remove in O(1). Example: with uncovered [4,7,9], covering 4 moves 9 into slot 0,
        // giving [9,7], and sets position[9] to 0.
        const std::int32_t last = m_uncovered.back();
        m_uncovered[static_cast<std::size_t>(at)] = last;
        m_position[static_cast<std::size_t>(last)] = at;
        m_uncovered.pop_back();
        // This is set after the swap: when r is itself the last entry, the swap just rewrote r's
        // own position, and this assignment still marks it covered.
        m_position[static_cast<std::size_t>(r)] = -1;
    }
}

void Annealer::decrement(std::uint32_t subset)
{
    const std::int32_t r = classOf(subset);
    // Only the step from 1 to 0 uncovers the orbit. Appending it leaves every other orbit's
    // position valid.
    if (--m_count[static_cast<std::size_t>(r)] == 0) {
        m_position[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(m_uncovered.size());
        m_uncovered.push_back(r);
    }
}

void Annealer::addBlock(std::uint32_t block)
{
    // Each pattern selects one t-subset of the block, so all C(k,t) of them are counted, for
    // example 10 for k=5, t=3.
    for (std::uint32_t p : m_blockPatterns)
        increment(scatterBits(p, block));
}

void Annealer::removeBlock(std::uint32_t block)
{
    for (std::uint32_t p : m_blockPatterns)
        decrement(scatterBits(p, block));
}

void Annealer::dropWeakestBlock()
{
    if (m_blocks.empty())
        return;
    std::size_t weakest = 0;
    // Starts above any possible loss, so the first block always becomes the candidate.
    int weakestLoss = 1 << 30;
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        // Loss counts the block's t-subsets whose orbit count is exactly 1, that is, covered by no
        // other block. A block whose t-subsets are all covered elsewhere has loss 0.
        int loss = 0;
        for (std::uint32_t p : m_blockPatterns)
            loss += m_count[static_cast<std::size_t>(classOf(scatterBits(p, m_blocks[i])))] == 1 ? 1 : 0;
        // Random tie-break keeps repeated runs from always dropping the same block.
        if (loss < weakestLoss || (loss == weakestLoss && (nextRandom() & 1))) {
            weakestLoss = loss;
            weakest = i;
        }
    }
    // Counts are removed before the slot is overwritten by the last block, so the order of
    // m_blocks changes.
    removeBlock(m_blocks[weakest]);
    m_blocks[weakest] = m_blocks.back();
    m_blocks.pop_back();
}

void Annealer::applyMove(std::uint32_t block, std::uint32_t out, std::uint32_t in)
{
    // Increments first: a subset orbit met on both sides never passes through zero.
    const std::uint32_t rest = block & ~out;
    // Only t-subsets through `in` or `out` change: each (t-1)-subset of the remaining k-1 points
    // is joined to one of them. For k=5, t=3 that is 6 gained and 6 lost.
    for (std::uint32_t p : m_pointPatterns)
        increment(scatterBits(p, rest) | in);
    for (std::uint32_t p : m_pointPatterns)
        decrement(scatterBits(p, rest) | out);
}

std::vector<std::uint32_t> Annealer::expandedBlocks() const
{
    std::vector<std::uint32_t> out;
    // An orbit may repeat an image, and different base blocks may share images. Sorting and then
    // unique keeps one copy of each.
    for (std::uint32_t b : m_blocks) {
        for (std::uint32_t image : m_group.orbit(b))
            out.push_back(image);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

int Annealer::delta(std::uint32_t block, std::uint32_t out, std::uint32_t in) const
{
    // Subsets through `out` leave with the old block; subsets through `in` arrive
    // with the new one. The two groups are disjoint, so they can be counted apart.
    int change = 0;
    // Exact only when each t-subset is its own class, which holds on the non-symmetric path where
    // it is used. The result lies between -maxDelta and +maxDelta.
    const std::uint32_t rest = block & ~out;
    for (std::uint32_t p : m_pointPatterns) {
        const std::uint32_t others = scatterBits(p, rest);
        // Count 1 means the old block is the only cover, so losing it adds one to the cost.
        if (m_count[static_cast<std::size_t>(classOf(others | out))] == 1)
            ++change;
        // Count 0 means the subset is still uncovered; the new block covers it and takes one off
        // the cost.
        if (m_count[static_cast<std::size_t>(classOf(others | in))] == 0)
            --change;
    }
    return change;
}

bool Annealer::annealOnce(const AnnealSettings& s, std::chrono::steady_clock::time_point deadline)
{
    const auto blocks = static_cast<std::uint32_t>(m_blocks.size());
    // Example: 100 blocks, k=6 and factor 1 give 600, so the floor of 2000 moves per step applies.
    const auto stepMoves
        = static_cast<std::uint64_t>(std::max(2000.0, s.movesFactor * static_cast<double>(blocks) * m_k));
    double temperature = s.startTemperature;
    // Compared at the end of each temperature step: the start cost is no yardstick,
    // since a hot start raises the cost well above it before cooling brings it down.
    long long best = std::numeric_limits<long long>::max();
    int sinceBest = 0;
    // A move changes |m_pointPatterns| t-subsets on each side, so this bounds the rise of a single
    // move on the non-symmetric path. The threshold table has one entry per possible rise.
    const int maxDelta = static_cast<int>(m_pointPatterns.size());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    // Entry d holds exp(-d/T) scaled to nextRandom's range, and a worsening move of d is taken
    // when nextRandom() falls below it. Example: at T=0.6, d=1 is accepted about 19% of the time.
    std::vector<std::uint64_t> acceptBelow(static_cast<std::size_t>(maxDelta) + 1);
    // Stops at the minimum temperature or after frozenSteps steps without a new low. With the
    // defaults, cooling alone ends it after about 338 steps.
    while (temperature > s.minTemperature && sinceBest < s.frozenSteps) {
        // Acceptance thresholds for each positive delta, in 64-bit fixed point.
        for (int d = 1; d <= maxDelta; ++d)
            acceptBelow[static_cast<std::size_t>(d)]
                = static_cast<std::uint64_t>(std::exp(-d / temperature) * 18446744073709549568.0);
        for (std::uint64_t i = 0; i < stepMoves; ++i) {
            // Reaching cost 0 in mid-step returns at once.
            if (m_uncovered.empty())
                return true;
            // Any member of an uncovered orbit will do as the subset to cover.
            const auto cls
                = static_cast<std::size_t>(m_uncovered[randomBelow(static_cast<std::uint32_t>(m_uncovered.size()))]);
            // This orbit's members sit contiguously in m_members from here.
            const auto first = static_cast<std::uint32_t>(m_classStart[cls]);
            std::uint32_t target = 0;
            std::uint32_t j = 0;
            bool found = false;
            if (m_symmetric) {
                // Few base blocks: list every (image, block) pair one point short and pick one.
                pairs.clear();
                const auto last = static_cast<std::uint32_t>(m_classStart[cls + 1]);
                for (std::uint32_t member = first; member < last; ++member) {
                    for (std::uint32_t b = 0; b < blocks; ++b) {
                        // Sharing t-1 points means one swap makes the block contain this member.
                        if (std::popcount(m_blocks[b] & m_members[member]) == m_t - 1)
                            pairs.emplace_back(m_members[member], b);
                    }
                }
                // With no pair, found stays false and the move is skipped.
                if (!pairs.empty()) {
                    const auto& pick = pairs[randomBelow(static_cast<std::uint32_t>(pairs.size()))];
                    target = pick.first;
                    j = pick.second;
                    found = true;
                }
            } else {
                // The non-symmetric path always targets the orbit's first listed member.
                target = m_members[first];
                // Many blocks: sampling finds one meeting the subset in t-1 points quickly.
                for (int tries = 0; tries < 256; ++tries) {
                    // Up to 256 random blocks are tried. If none meets the target in t-1 points,
                    // the move is skipped but still uses up one of the step's moves.
                    j = randomBelow(blocks);
                    if (std::popcount(m_blocks[j] & target) == m_t - 1) {
                        found = true;
                        break;
                    }
                }
            }
            if (!found)
                continue;
            const std::uint32_t block = m_blocks[j];
            // `in` is the one target point missing from the block. `spare` holds the block's k-t+1
            // points outside the target, and `out` is one of them picked at random, so the new
            // block contains the target.
            const std::uint32_t in = target & ~block;
            const std::uint32_t spare = block & ~target;
            const std::uint32_t out
                = scatterBits(1u << randomBelow(static_cast<std::uint32_t>(std::popcount(spare))), spare);
            // Counts every move tried, whether accepted or refused.
            ++m_moves;
            if (m_symmetric) {
                // Subsets of one block may share an orbit, so the change is measured
                // by making the move and undone when refused.
                const long long before = cost();
                applyMove(block, out, in);
                const long long d = cost() - before;
                // A rise larger than maxDelta has no table entry and is always refused, while
                // improvements and ties are always kept. The undo is the same move backwards,
                // swapping `in` back for `out` in the new block.
                if (d > 0 && (d > maxDelta || nextRandom() >= acceptBelow[static_cast<std::size_t>(d)]))
                    applyMove((block & ~out) | in, in, out);
                else
                    m_blocks[j] = (block & ~out) | in;
                continue;
            }
            // Pricing before applying means a refused move costs no count updates.
            const int d = delta(block, out, in);
            // A move with d <= 0 is always taken.
            if (d > 0 && nextRandom() >= acceptBelow[static_cast<std::size_t>(d)])
                continue;
            const long long before = cost();
            applyMove(block, out, in);
            m_blocks[j] = (block & ~out) | in;
            // COVERING_CHECK compares the predicted delta with the real cost change after each
            // accepted move and aborts on any difference.
            if (m_checkDeltas && cost() - before != d) {
                std::fprintf(stderr, "delta mismatch %d vs %lld\n", d, cost() - before);
                std::abort();
            }
        }
        // The best cost is compared once per step; sinceBest counts steps without a new low.
        if (cost() < best) {
            best = cost();
            sinceBest = 0;
        } else {
            ++sinceBest;
        }
        // The environment is read again at every step.
        if (std::getenv("COVERING_TRACE"))
            std::fprintf(
                stderr, "T %.4f cost %lld moves %llu\n", temperature, cost(), static_cast<unsigned long long>(m_moves));
        // Geometric cooling: each step multiplies the temperature by the same factor.
        temperature *= s.cooling;
        // The deadline is checked only between steps, so a step already started runs to its end.
        if (std::chrono::steady_clock::now() >= deadline)
            return m_uncovered.empty();
    }
    return m_uncovered.empty();
}

bool Annealer::run(const AnnealSettings& settings, std::chrono::steady_clock::time_point deadline)
{
    // Blocks are not reset between runs: each restart begins from where the frozen run stopped,
    // back at the start temperature.
    while (!m_uncovered.empty()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (annealOnce(settings, deadline))
            return true;
        if (std::getenv("COVERING_DEBUG")) {
            // The recount works on single t-subsets of the expanded design, while cost() counts
            // orbits, so with a group the two figures need not match.
            Covering c{m_v, m_k, m_t, expandedBlocks()};
            std::fprintf(stderr, "blocks %zu: run ended at cost %lld (recount %lld)\n", m_blocks.size(), cost(),
                countUncovered(c));
        }
    }
    return true;
}

} // namespace covering
