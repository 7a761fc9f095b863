#pragma once

#include "Covering.h"
#include "Group.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace covering {

// Designs made of whole orbits of k-subsets under a larger group: the orbits
// of k-subsets and of t-subsets are listed once, and the design is a set cover
// of the t-orbits by k-orbits, weighted by orbit size. Randomised greedy
// covers, trimmed of redundant orbits, are repeated until the deadline.
class OrbitCover {
public:
    OrbitCover(int v, int k, int t, const Group& group);

    int blockOrbits() const { return static_cast<int>(m_blockWeight.size()); }
    int subsetOrbits() const { return m_subsetOrbits; }

    // Best cover found; empty blocks when none beat `limit` blocks.
    Covering search(std::size_t limit, std::uint64_t seed, std::chrono::steady_clock::time_point deadline) const;

    // Smallest cover by depth-first branch and bound (branching on the t-orbit
    // with fewest covering orbits); gives up after `maxNodes` nodes or at the
    // deadline, returning the best found so far.
    Covering exact(std::size_t limit, long long maxNodes, std::chrono::steady_clock::time_point deadline) const;

private:
    Covering expand(const std::vector<std::int32_t>& choice) const;
    // Ruin and recreate from a cover: drop a few orbits, cover again greedily from
    // random uncovered t-orbits, trim, keep the result when it is no larger.
    std::vector<std::int32_t> improve(
        std::vector<std::int32_t> choice, std::mt19937_64& rng, std::chrono::steady_clock::time_point deadline) const;
    int m_v;
    int m_k;
    int m_t;
    int m_subsetOrbits = 0;
    std::vector<std::uint32_t> m_subsetWeight; // size of each t-orbit
    std::vector<std::uint32_t> m_blockWeight; // size of each k-orbit
    std::vector<std::vector<std::uint32_t>> m_blockImages; // members of each k-orbit
    std::vector<std::vector<std::int32_t>> m_covers; // t-orbits each k-orbit covers
    std::vector<std::vector<std::int32_t>> m_coveredBy; // k-orbits covering each t-orbit
};

} // namespace covering
