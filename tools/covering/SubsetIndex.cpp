/*
 * Enumerates r-subsets as bit masks, ranks the t-subsets of {0..v-1} by their position in that
 * enumeration through a table indexed by mask, and computes binomial coefficients.
 */
#include "SubsetIndex.h"

#include <stdexcept>

namespace covering {

std::uint64_t binomial(int n, int r)
{
    if (r < 0 || n < 0 || r > n)
        return 0;
    // Multiplying before dividing keeps every partial result an exact binomial: for C(5,2),
    // 1*4/1=4, then 4*5/2=10.
    std::uint64_t result = 1;
    for (int i = 1; i <= r; ++i)
        result = result * static_cast<std::uint64_t>(n - r + i) / static_cast<std::uint64_t>(i);
    return result;
}

std::vector<std::uint32_t> subsetPatterns(int n, int r)
{
    std::vector<std::uint32_t> out;
    // Above 31, 1u<<n would overflow.
    if (r < 0 || r > n || n > 31)
        return out;
    if (r == 0) {
        out.push_back(0);
        return out;
    }
    const std::uint32_t limit = 1u << n;
    // Gosper's hack walks the masks of equal popcount in increasing order.
    for (std::uint32_t m = (1u << r) - 1; m < limit;) {
        out.push_back(m);
        // c is the lowest set bit, rr carries it into the next higher zero, and the cleared bits
        // return to the bottom: 0b0011 becomes 0b0101.
        const std::uint32_t c = m & (~m + 1);
        const std::uint32_t rr = m + c;
        m = (((rr ^ m) >> 2) / c) | rr;
    }
    return out;
}

SubsetIndex::SubsetIndex(int v, int t) : m_v(v), m_t(t)
{
    if (v < 1 || v > kMaxV || t < 0 || t > v)
        throw std::invalid_argument("subset index out of range");
    m_masks = subsetPatterns(v, t);
    // The table holds 2^v entries, one per mask, with -1 for masks that are not t-subsets; at v=24
    // that is 16,777,216 entries.
    m_rankOf.assign(std::size_t{1} << v, -1);
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        m_rankOf[m_masks[i]] = static_cast<std::int32_t>(i);
}

} // namespace covering
