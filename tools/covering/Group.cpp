/*
 * Builds a permutation group on points 0..v-1 from a text description and lists orbits of point
 * masks under it. parse accepts either the CxL shorthand, which yields one generator turning C
 * runs of L consecutive points together, or cycle notation, which parseCycles turns into 0-based
 * permutation arrays. For cycle notation, computeOrder then closes the generators to count the
 * group's elements. orbit works from the generators alone, applying them to a bit mask until no
 * new image appears, so the elements themselves are never stored.
 */
#include "Group.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

namespace covering {

namespace {

// Groups larger than this are not enumerated; their order is only a guide for
// how many base blocks to start from.
constexpr std::size_t kMaxEnumeratedOrder = 200000;

} // namespace

Group::Group(int v) : m_v(v) { }

std::string Group::parse(const std::string& text, int v, Group& out)
{
    // Resets out so that a reused Group keeps no generators from an earlier parse; the text is
    // kept for describe even when parsing later fails.
    out = Group(v);
    out.m_text = text;
    // A leading '(' selects cycle notation; anything else must be the CxL shorthand.
    if (!text.empty() && text[0] == '(') {
        if (std::string err = out.parseCycles(text); !err.empty())
            return err;
        out.computeOrder();
        return {};
    }
    const auto x = text.find('x');
    int cycles = 0, length = 0;
    // from_chars must succeed on both sides of the 'x', so for "3x4" cycles is 3 and length is 4.
    if (x == std::string::npos || std::from_chars(text.data(), text.data() + x, cycles).ec != std::errc()
        || std::from_chars(text.data() + x + 1, text.data() + text.size(), length).ec != std::errc())
        return "group must read CxL (C cycles of length L) or generators in cycle notation";
    // The cycles occupy points 0..C*L-1, so C*L may not exceed v; 3x4 on v=12 uses every point,
    // and on v=13 it leaves point 12 fixed.
    if (cycles < 1 || length < 1 || cycles * length > v)
        return "group does not fit on " + std::to_string(v) + " points";
    std::vector<int> perm(static_cast<std::size_t>(v));
    for (int i = 0; i < v; ++i)
        perm[static_cast<std::size_t>(i)] = i;
    // Point c*L+i goes to c*L+(i+1)%L, so with 2x3 the map is 0→1→2→0 and 3→4→5→3, with both
    // cycles turning in step.
    for (int c = 0; c < cycles; ++c) {
        for (int i = 0; i < length; ++i)
            perm[static_cast<std::size_t>(c * length + i)] = c * length + (i + 1) % length;
    }
    out.m_generators.push_back(std::move(perm));
    // One generator whose cycles all have length L generates a cyclic group of order L, so no
    // closure is computed here.
    out.m_order = length;
    return {};
}

// Each ';'-separated piece becomes one generator, and points not named in any of its cycles stay
// fixed; points are read 1-based and stored 0-based.
std::string Group::parseCycles(const std::string& text)
{
    std::istringstream gens(text);
    std::string one;
    while (std::getline(gens, one, ';')) {
        std::vector<int> perm(static_cast<std::size_t>(m_v));
        for (int i = 0; i < m_v; ++i)
            perm[static_cast<std::size_t>(i)] = i;
        // moved is reset for each generator, so a point may appear in several generators but only
        // once within one; "(1 2)(2 3)" is rejected.
        std::vector<bool> moved(static_cast<std::size_t>(m_v), false);
        std::size_t pos = 0;
        while ((pos = one.find('(', pos)) != std::string::npos) {
            const std::size_t end = one.find(')', pos);
            if (end == std::string::npos)
                return "unclosed cycle in group";
            // The text between the parentheses is read as whitespace-separated integers, and
            // reading stops at the first non-number.
            std::istringstream points(one.substr(pos + 1, end - pos - 1));
            std::vector<int> cycle;
            int p = 0;
            while (points >> p) {
                if (p < 1 || p > m_v || moved[static_cast<std::size_t>(p - 1)])
                    return "bad or repeated point " + std::to_string(p) + " in group";
                moved[static_cast<std::size_t>(p - 1)] = true;
                cycle.push_back(p - 1);
            }
            // Each point maps to the next one in its cycle and the last wraps to the first, so "(1
            // 2 3)" gives 0→1, 1→2, 2→0; a one-point cycle maps its point to itself.
            for (std::size_t i = 0; i < cycle.size(); ++i)
                perm[static_cast<std::size_t>(cycle[i])] = cycle[(i + 1) % cycle.size()];
            pos = end + 1;
        }
        m_generators.push_back(std::move(perm));
    }
    if (m_generators.empty())
        return "group without generators";
    return {};
}

// Breadth-first search over products of generators: each frontier element is extended by every
// generator, and only new permutations enter the next frontier. The loop ends when the closure is
// complete or once kMaxEnumeratedOrder elements are seen; in the latter case m_order counts only
// those found.
void Group::computeOrder()
{
    // Closure of the generators, by breadth-first products.
    std::vector<int> identity(static_cast<std::size_t>(m_v));
    for (int i = 0; i < m_v; ++i)
        identity[static_cast<std::size_t>(i)] = i;
    std::set<std::vector<int>> seen{identity};
    std::vector<std::vector<int>> frontier{identity};
    while (!frontier.empty() && seen.size() < kMaxEnumeratedOrder) {
        std::vector<std::vector<int>> next;
        for (const auto& g : frontier) {
            for (const auto& h : m_generators) {
                std::vector<int> gh(static_cast<std::size_t>(m_v));
                for (int i = 0; i < m_v; ++i)
                    gh[static_cast<std::size_t>(i)] = h[static_cast<std::size_t>(g[static_cast<std::size_t>(i)])];
                if (seen.insert(gh).second)
                    next.push_back(std::move(gh));
            }
        }
        frontier = std::move(next);
    }
    m_order = static_cast<int>(seen.size());
}

// Moves each set bit i of mask to bit perm[i]; because perm is a permutation, the image keeps the
// same number of points.
std::uint32_t Group::apply(const std::vector<int>& perm, std::uint32_t mask) const
{
    std::uint32_t out = 0;
    for (int i = 0; i < m_v; ++i) {
        if (mask & (1u << i))
            out |= 1u << perm[static_cast<std::size_t>(i)];
    }
    return out;
}

std::vector<std::uint32_t> Group::orbit(std::uint32_t mask) const
{
    std::vector<std::uint32_t> out{mask};
    // With a single generator the orbit is the cycle of its powers, so repeated application
    // returns to mask and every image before that is new.
    if (m_generators.size() == 1) {
        for (std::uint32_t m = apply(m_generators[0], mask); m != mask; m = apply(m_generators[0], m))
            out.push_back(m);
        return out;
    }
    // Otherwise out doubles as the breadth-first queue: each new image is expanded by every
    // generator until no new image appears.
    std::set<std::uint32_t> seen{mask};
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (const auto& g : m_generators) {
            const std::uint32_t image = apply(g, out[i]);
            if (seen.insert(image).second)
                out.push_back(image);
        }
    }
    return out;
}

} // namespace covering
