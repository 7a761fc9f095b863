#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace covering {

// A cyclic permutation group on the points: `cycles` disjoint cycles of equal
// `length` shifted together, the remaining points fixed. Searching only for
// designs that the group maps onto themselves shrinks the search by about the
// group order, which is what makes the larger wheels reachable.
class Group
{
public:
    // The identity: every point fixed.
    explicit Group(int v);
    // Parses "CxL" (C cycles of length L); empty error on success.
    static std::string parse(const std::string& text, int v, Group& out);

    int order() const { return m_order; }
    std::uint32_t apply(std::uint32_t mask) const;
    // Every distinct image of `mask` under the group, `mask` first.
    std::vector<std::uint32_t> orbit(std::uint32_t mask) const;
    std::string describe() const;

private:
    int m_v;
    int m_order = 1;
    int m_cycles = 0;
    std::vector<int> m_image;
};

} // namespace covering
