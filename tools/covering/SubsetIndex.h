#pragma once

#include <cstdint>
#include <vector>

#if defined(__BMI2__)
#include <immintrin.h>
#endif

namespace covering {

// Largest v the tool handles: point sets are bit masks in a uint32_t and the
// rank table is indexed by mask, so 2^v entries must stay small.
inline constexpr int kMaxV = 24;

std::uint64_t binomial(int n, int r);

// Places the bits of `pattern` onto the set bits of `mask`, lowest first
// (bit i of pattern selects the i-th smallest element of mask).
inline std::uint32_t scatterBits(std::uint32_t pattern, std::uint32_t mask)
{
#if defined(__BMI2__)
    return _pdep_u32(pattern, mask);
#else
    std::uint32_t result = 0;
    for (std::uint32_t bit = 1; mask != 0; bit <<= 1) {
        const std::uint32_t lowest = mask & (~mask + 1);
        if (pattern & bit)
            result |= lowest;
        mask &= mask - 1;
    }
    return result;
#endif
}

// All r-subsets of {0..n-1} as bit masks, in colex order.
std::vector<std::uint32_t> subsetPatterns(int n, int r);

// Numbers the t-subsets of {0..v-1} by colex rank so that coverage counters can
// live in a flat array; the mask-to-rank table makes ranking one load.
class SubsetIndex {
public:
    SubsetIndex(int v, int t);

    int v() const { return m_v; }
    int t() const { return m_t; }
    int size() const { return static_cast<int>(m_masks.size()); }
    std::int32_t rank(std::uint32_t mask) const { return m_rankOf[mask]; }
    std::uint32_t mask(int rank) const { return m_masks[static_cast<std::size_t>(rank)]; }

private:
    int m_v;
    int m_t;
    std::vector<std::int32_t> m_rankOf;
    std::vector<std::uint32_t> m_masks;
};

} // namespace covering
