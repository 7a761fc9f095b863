#include "Group.h"

#include <charconv>

namespace covering {

Group::Group(int v)
    : m_v(v)
    , m_image(static_cast<std::size_t>(v))
{
    for (int i = 0; i < v; ++i)
        m_image[static_cast<std::size_t>(i)] = i;
}

std::string Group::parse(const std::string& text, int v, Group& out)
{
    const auto x = text.find('x');
    int cycles = 0, length = 0;
    if (x == std::string::npos
        || std::from_chars(text.data(), text.data() + x, cycles).ec != std::errc()
        || std::from_chars(text.data() + x + 1, text.data() + text.size(), length).ec != std::errc())
        return "group must read CxL (C cycles of length L)";
    if (cycles < 1 || length < 1 || cycles * length > v)
        return "group does not fit on " + std::to_string(v) + " points";
    out = Group(v);
    out.m_order = length;
    out.m_cycles = cycles;
    for (int c = 0; c < cycles; ++c) {
        for (int i = 0; i < length; ++i)
            out.m_image[static_cast<std::size_t>(c * length + i)] = c * length + (i + 1) % length;
    }
    return {};
}

std::uint32_t Group::apply(std::uint32_t mask) const
{
    std::uint32_t out = 0;
    for (int i = 0; i < m_v; ++i) {
        if (mask & (1u << i))
            out |= 1u << m_image[static_cast<std::size_t>(i)];
    }
    return out;
}

std::vector<std::uint32_t> Group::orbit(std::uint32_t mask) const
{
    std::vector<std::uint32_t> out{mask};
    for (std::uint32_t m = apply(mask); m != mask; m = apply(m))
        out.push_back(m);
    return out;
}

std::string Group::describe() const
{
    return std::to_string(m_cycles) + "x" + std::to_string(m_order);
}

} // namespace covering
