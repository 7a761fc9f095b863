#include "Annealer.h"

#include <bit>
#include <cmath>

namespace covering {

Annealer::Annealer(int v, int k, int t, std::uint64_t seed)
    : m_v(v)
    , m_k(k)
    , m_t(t)
    , m_index(v, t)
    , m_blockPatterns(subsetPatterns(k, t))
    , m_pointPatterns(subsetPatterns(k - 1, t - 1))
{
    // splitmix64 seeds xoshiro256**.
    std::uint64_t z = seed;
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
    const auto n = static_cast<std::size_t>(m_index.size());
    m_count.assign(n, 0);
    m_position.assign(n, -1);
    m_uncovered.clear();
    for (std::size_t r = 0; r < n; ++r) {
        m_position[r] = static_cast<std::int32_t>(m_uncovered.size());
        m_uncovered.push_back(static_cast<std::int32_t>(r));
    }
    m_blocks.clear();
    for (std::uint32_t b : blocks) {
        m_blocks.push_back(b);
        addBlock(b);
    }
}

void Annealer::increment(std::uint32_t subset)
{
    const std::int32_t r = m_index.rank(subset);
    if (m_count[static_cast<std::size_t>(r)]++ == 0) {
        // Swap-remove from the uncovered list.
        const std::int32_t at = m_position[static_cast<std::size_t>(r)];
        const std::int32_t last = m_uncovered.back();
        m_uncovered[static_cast<std::size_t>(at)] = last;
        m_position[static_cast<std::size_t>(last)] = at;
        m_uncovered.pop_back();
        m_position[static_cast<std::size_t>(r)] = -1;
    }
}

void Annealer::decrement(std::uint32_t subset)
{
    const std::int32_t r = m_index.rank(subset);
    if (--m_count[static_cast<std::size_t>(r)] == 0) {
        m_position[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(m_uncovered.size());
        m_uncovered.push_back(r);
    }
}

void Annealer::addBlock(std::uint32_t block)
{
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
    int weakestLoss = 1 << 30;
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        int loss = 0;
        for (std::uint32_t p : m_blockPatterns)
            loss += m_count[static_cast<std::size_t>(m_index.rank(scatterBits(p, m_blocks[i])))] == 1 ? 1 : 0;
        // Random tie-break keeps repeated runs from always dropping the same block.
        if (loss < weakestLoss || (loss == weakestLoss && (nextRandom() & 1))) {
            weakestLoss = loss;
            weakest = i;
        }
    }
    removeBlock(m_blocks[weakest]);
    m_blocks[weakest] = m_blocks.back();
    m_blocks.pop_back();
}

int Annealer::delta(std::uint32_t block, std::uint32_t out, std::uint32_t in) const
{
    // Subsets through `out` leave with the old block; subsets through `in` arrive
    // with the new one. The two groups are disjoint, so they can be counted apart.
    int change = 0;
    const std::uint32_t rest = block & ~out;
    for (std::uint32_t p : m_pointPatterns) {
        const std::uint32_t others = scatterBits(p, rest);
        if (m_count[static_cast<std::size_t>(m_index.rank(others | out))] == 1)
            ++change;
        if (m_count[static_cast<std::size_t>(m_index.rank(others | in))] == 0)
            --change;
    }
    return change;
}

bool Annealer::annealOnce(const AnnealSettings& s, std::chrono::steady_clock::time_point deadline)
{
    const auto blocks = static_cast<std::uint32_t>(m_blocks.size());
    const auto stepMoves = static_cast<std::uint64_t>(
        std::max(2000.0, s.movesFactor * static_cast<double>(blocks) * m_k));
    double temperature = s.startTemperature;
    long long best = cost();
    int sinceBest = 0;
    const int maxDelta = static_cast<int>(m_pointPatterns.size());
    std::vector<std::uint64_t> acceptBelow(static_cast<std::size_t>(maxDelta) + 1);
    while (temperature > s.minTemperature && sinceBest < s.frozenSteps) {
        // Acceptance thresholds for each positive delta, in 64-bit fixed point.
        for (int d = 1; d <= maxDelta; ++d)
            acceptBelow[static_cast<std::size_t>(d)] = static_cast<std::uint64_t>(
                std::exp(-d / temperature) * 18446744073709549568.0);
        for (std::uint64_t i = 0; i < stepMoves; ++i) {
            if (m_uncovered.empty())
                return true;
            const std::uint32_t target = m_index.mask(
                m_uncovered[randomBelow(static_cast<std::uint32_t>(m_uncovered.size()))]);
            std::uint32_t j = 0;
            bool found = false;
            for (int tries = 0; tries < 256; ++tries) {
                j = randomBelow(blocks);
                if (std::popcount(m_blocks[j] & target) == m_t - 1) {
                    found = true;
                    break;
                }
            }
            if (!found)
                continue;
            const std::uint32_t block = m_blocks[j];
            const std::uint32_t in = target & ~block;
            const std::uint32_t spare = block & ~target;
            const std::uint32_t out = scatterBits(1u << randomBelow(static_cast<std::uint32_t>(std::popcount(spare))), spare);
            const int d = delta(block, out, in);
            ++m_moves;
            if (d > 0 && nextRandom() >= acceptBelow[static_cast<std::size_t>(d)])
                continue;
            const std::uint32_t rest = block & ~out;
            for (std::uint32_t p : m_pointPatterns) {
                const std::uint32_t others = scatterBits(p, rest);
                increment(others | in);
                decrement(others | out);
            }
            m_blocks[j] = rest | in;
        }
        if (cost() < best) {
            best = cost();
            sinceBest = 0;
        } else {
            ++sinceBest;
        }
        temperature *= s.cooling;
        if (std::chrono::steady_clock::now() >= deadline)
            return m_uncovered.empty();
    }
    return m_uncovered.empty();
}

bool Annealer::run(const AnnealSettings& settings, std::chrono::steady_clock::time_point deadline)
{
    while (!m_uncovered.empty()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (annealOnce(settings, deadline))
            return true;
    }
    return true;
}

} // namespace covering
