#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace covering {

// A permutation group on the points, given by generators. Searching only for
// designs that the group maps onto themselves shrinks the search by about the
// group order, which is what makes the larger wheels reachable.
class Group {
public:
    // The identity: every point fixed.
    explicit Group(int v);
    // "CxL": C disjoint cycles of length L shifted together, the other points
    // fixed; or generators in cycle notation on points 1..v separated by ';',
    // e.g. "(1 2 3)(4 5);(1 4)". Empty error on success.
    static std::string parse(const std::string& text, int v, Group& out);

    // Number of group elements (1 for the identity).
    int order() const { return m_order; }
    // Every distinct image of `mask` under the group, `mask` first.
    std::vector<std::uint32_t> orbit(std::uint32_t mask) const;
    std::string describe() const { return m_text; }

private:
    std::uint32_t apply(const std::vector<int>& perm, std::uint32_t mask) const;
    std::string parseCycles(const std::string& text);
    void computeOrder();

    int m_v;
    int m_order = 1;
    std::string m_text = "1";
    std::vector<std::vector<int>> m_generators;
};

} // namespace covering
