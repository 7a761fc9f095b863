#pragma once

#include "Group.h"
#include "SubsetIndex.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace covering {

struct AnnealSettings {
    double startTemperature = 0.6;
    double cooling = 0.99;
    double minTemperature = 0.02;
    // Moves per temperature step, as a multiple of blocks * k.
    double movesFactor = 1.0;
    // Temperature steps without a new best cost before the run counts as frozen.
    int frozenSteps = 60;
};

// Simulated annealing on a fixed number of blocks (Nurmela and Ostergard):
// the cost is the number of uncovered t-subsets; a move picks an uncovered
// t-subset and a block meeting it in t-1 points, and swaps one point of the
// block for the missing one, so that subset becomes covered.
class Annealer {
public:
    // With a group, the blocks are base blocks standing for their whole orbits
    // and the cost counts uncovered orbits of t-subsets.
    Annealer(int v, int k, int t, std::uint64_t seed, const Group& group);
    Annealer(int v, int k, int t, std::uint64_t seed);

    void load(const std::vector<std::uint32_t>& blocks);
    const std::vector<std::uint32_t>& blocks() const { return m_blocks; }
    long long cost() const { return static_cast<long long>(m_uncovered.size()); }

    // Removes the block whose loss uncovers the fewest t-subsets.
    void dropWeakestBlock();

    // Anneals, restarting frozen runs, until the cost is 0 or the deadline passes.
    bool run(const AnnealSettings& settings, std::chrono::steady_clock::time_point deadline);
    // One annealing run from the current blocks, cooling until frozen; true when it reached cost 0.
    bool runOnce(const AnnealSettings& settings, std::chrono::steady_clock::time_point deadline)
    {
        return m_uncovered.empty() || annealOnce(settings, deadline);
    }

    std::uint64_t moves() const { return m_moves; }
    // The design the base blocks stand for: all their images, without repeats.
    std::vector<std::uint32_t> expandedBlocks() const;

private:
    std::uint64_t nextRandom();
    std::uint32_t randomBelow(std::uint32_t n) { return static_cast<std::uint32_t>((nextRandom() >> 32) * n >> 32); }
    void addBlock(std::uint32_t block);
    void removeBlock(std::uint32_t block);
    std::int32_t classOf(std::uint32_t subset) const
    {
        return m_classOf[static_cast<std::size_t>(m_index.rank(subset))];
    }
    void applyMove(std::uint32_t block, std::uint32_t out, std::uint32_t in);
    void increment(std::uint32_t subset);
    void decrement(std::uint32_t subset);
    // Cost change of replacing point `out` by point `in` in block `block`.
    int delta(std::uint32_t block, std::uint32_t out, std::uint32_t in) const;
    bool annealOnce(const AnnealSettings& settings, std::chrono::steady_clock::time_point deadline);

    int m_v;
    int m_k;
    int m_t;
    SubsetIndex m_index;
    Group m_group;
    bool m_symmetric = false;
    std::vector<std::int32_t> m_classOf; // orbit of each t-subset rank
    std::vector<std::int32_t> m_classStart; // members of orbit c: m_members[start[c]..start[c+1])
    std::vector<std::uint32_t> m_members;
    std::vector<std::uint32_t> m_blockPatterns; // t-subsets of a k-block
    std::vector<std::uint32_t> m_pointPatterns; // (t-1)-subsets of the other k-1 points
    std::vector<std::uint32_t> m_blocks;
    std::vector<std::uint32_t> m_count; // blocks containing each t-subset
    std::vector<std::int32_t> m_uncovered; // ranks with count 0
    std::vector<std::int32_t> m_position; // where a rank sits in m_uncovered, -1 if covered
    bool m_checkDeltas = false; // COVERING_CHECK: recount every accepted move
    std::uint64_t m_state[4];
    std::uint64_t m_moves = 0;
};

} // namespace covering
