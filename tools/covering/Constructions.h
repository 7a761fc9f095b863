#pragma once

#include "Covering.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace covering {

// The designs that need no search: one block when k >= v, ceil(v/k) blocks for
// t = 1, all k-subsets for t = k. Returns false when none applies.
bool trivialCovering(int v, int k, int t, Covering& out);

// Greedy covering: repeatedly takes the k-subset covering most uncovered
// t-subsets. Gains only fall, so a lazily re-checked heap finds the best cheaply.
// Blocks in `initial` are kept and count as covering from the start, which
// completes a near-covering (say, a symmetric design a few orbits short).
Covering greedyCovering(int v, int k, int t, std::uint64_t seed, const std::vector<std::uint32_t>& initial = {});

// C(v,k,t) <= C(v-1,k,t) + C(v-1,k-1,t-1): a covering of 1..v-1, plus the
// blocks of a (k-1, t-1) covering of 1..v-1 each extended by v.
Covering extendByPoint(const Covering& without, const Covering& withPoint);

// Best starting covering from the files already built (when `dir` is set), the
// recursive construction and greedy, memoised across sub-problems.
class StartBuilder {
public:
    StartBuilder(std::string dir, std::uint64_t seed);
    Covering build(int v, int k, int t);

private:
    std::string m_dir;
    std::uint64_t m_seed;
    std::map<std::tuple<int, int, int>, Covering> m_memo;
    std::tuple<int, int, int> m_top{}; // the first request: always tries greedy too
};

} // namespace covering
