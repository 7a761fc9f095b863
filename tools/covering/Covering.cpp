/*
 * Checks, counts, prints, reads and writes coverings in the text form toText produces: a header
 * line C(v,k,t)<=n, then one line of ascending 1-based points per block. Blocks are bitmasks, with
 * bit i standing for point i+1. readCoveringFile checks the header, the declared count and each
 * block before returning a covering. writeCoveringFile first confirms with countUncovered that
 * every t-subset is covered, then writes a temporary file and renames it to the target.
 */
#include "Covering.h"

#include "SubsetIndex.h"

#include <bit>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace covering {

// An empty string means the parameters are acceptable; otherwise the first rule that fails is
// named.
std::string checkParameters(int v, int k, int t)
{
    if (v < 1 || v > kMaxV)
        return "v must lie in 1.." + std::to_string(kMaxV);
    if (k < 1 || k > v)
        return "k must lie in 1..v";
    if (t < 1 || t > k)
        return "t must lie in 1..k";
    return {};
}

long long countUncovered(const Covering& c)
{
    // -1 flags bad parameters or a bad block, so callers testing for 0 reject both.
    if (!checkParameters(c.v, c.k, c.t).empty())
        return -1;
    // Shifting 1u by 32 is undefined, so the full mask for v == 32 is written directly.
    const std::uint32_t all = c.v == 32 ? ~0u : (1u << c.v) - 1;
    for (std::uint32_t b : c.blocks) {
        // Each block must lie within points 1..v and have exactly k points.
        if ((b & ~all) != 0 || std::popcount(b) != c.k)
            return -1;
    }
    // Mark every t-subset of every block, then count what is left unmarked.
    const SubsetIndex index(c.v, c.t);
    const std::vector<std::uint32_t> patterns = subsetPatterns(c.k, c.t);
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(index.size()), 0);
    for (std::uint32_t b : c.blocks) {
        for (std::uint32_t p : patterns)
            seen[static_cast<std::size_t>(index.rank(scatterBits(p, b)))] = 1;
    }
    // Example: no blocks with v=4, t=2 leaves all 6 pairs uncovered.
    long long missing = 0;
    for (std::uint8_t s : seen)
        missing += s == 0 ? 1 : 0;
    return missing;
}

std::string toText(const Covering& c)
{
    std::string out = "C(" + std::to_string(c.v) + "," + std::to_string(c.k) + "," + std::to_string(c.t)
        + ")<=" + std::to_string(c.blocks.size()) + "\n";
    // Example: mask 0b1011 prints as "1 2 4".
    for (std::uint32_t b : c.blocks) {
        bool first = true;
        for (int i = 0; i < c.v; ++i) {
            if (b & (1u << i)) {
                if (!first)
                    out += ' ';
                out += std::to_string(i + 1);
                first = false;
            }
        }
        out += '\n';
    }
    return out;
}

namespace {

// Parses one block line: k distinct points in 1..v, strictly ascending, single blanks.
std::optional<std::uint32_t> parseBlock(const std::string& line, int v, int k)
{
    std::istringstream in(line);
    std::uint32_t mask = 0;
    int count = 0;
    int previous = 0;
    std::string token;
    while (in >> token) {
        // Tokens over 3 digits are rejected before conversion, so value stays below 1000 and the
        // shift below stays in range once checked against v.
        if (token.size() > 3)
            return std::nullopt;
        int value = 0;
        for (char ch : token) {
            if (ch < '0' || ch > '9')
                return std::nullopt;
            value = value * 10 + (ch - '0');
        }
        // Strict ascent rejects repeated points, and because previous starts at 0 it also rejects
        // point 0.
        if (value <= previous || value > v)
            return std::nullopt;
        mask |= 1u << (value - 1);
        previous = value;
        ++count;
    }
    // A blank line gives count 0, so it fails whenever k >= 1.
    if (count != k)
        return std::nullopt;
    return mask;
}

} // namespace

ReadResult readCoveringFile(const std::string& path, int v, int k, int t)
{
    ReadResult result;
    if (std::string bad = checkParameters(v, k, t); !bad.empty()) {
        result.error = bad;
        return result;
    }
    std::ifstream in(path);
    if (!in) {
        result.error = "cannot open " + path;
        return result;
    }
    std::string line;
    if (!std::getline(in, line)) {
        result.error = path + ": empty file";
        return result;
    }
    const std::string expected = "C(" + std::to_string(v) + "," + std::to_string(k) + "," + std::to_string(t) + ")<=";
    // The header must be the expected prefix followed by 1 to 9 characters, which keeps the
    // declared count below 10^9.
    if (line.compare(0, expected.size(), expected) != 0 || line.size() == expected.size()
        || line.size() > expected.size() + 9) {
        result.error = path + ": first line is not \"" + expected + "n\"";
        return result;
    }
    unsigned long long declared = 0;
    for (std::size_t i = expected.size(); i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') {
            result.error = path + ": bad block count in the first line";
            return result;
        }
        declared = declared * 10 + static_cast<unsigned>(line[i] - '0');
    }
    // No covering needs more blocks than there are k-subsets; refuse before reading on.
    if (declared == 0 || declared > binomial(v, k)) {
        result.error = path + ": block count " + std::to_string(declared) + " out of range";
        return result;
    }
    Covering c{v, k, t, {}};
    c.blocks.reserve(static_cast<std::size_t>(declared));
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        // Once the declared number of blocks is read, only lines of spaces, tabs or carriage
        // returns may follow.
        if (c.blocks.size() == declared) {
            if (line.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            result.error = path + ": more blocks than the declared " + std::to_string(declared);
            return result;
        }
        // A blank line before the count is reached fails to parse and is reported with its line
        // number.
        const auto block = parseBlock(line, v, k);
        if (!block) {
            result.error = path + ":" + std::to_string(lineNo) + ": not " + std::to_string(k)
                + " ascending points in 1.." + std::to_string(v);
            return result;
        }
        c.blocks.push_back(*block);
    }
    // Catches files that end before the declared number of blocks.
    if (c.blocks.size() != declared) {
        result.error = path + ": " + std::to_string(c.blocks.size()) + " blocks, declared " + std::to_string(declared);
        return result;
    }
    result.covering = std::move(c);
    return result;
}

std::string writeCoveringFile(const std::string& path, const Covering& c)
{
    // Both uncovered subsets and the -1 for invalid input are refused here.
    const long long missing = countUncovered(c);
    if (missing != 0)
        return "refusing to write a non-covering (" + std::to_string(missing) + " t-subsets uncovered)";
    // Writing to a temporary file and renaming it means a failed write leaves the file at path
    // untouched.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << toText(c);
        out.flush();
        // Checked after the flush, so buffered write errors are caught before the rename.
        if (!out)
            return "cannot write " + tmp;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        return "cannot rename " + tmp + " to " + path;
    return {};
}

std::string coveringFileName(int v, int k, int t)
{
    // Example: (10,5,3) gives C_10_5_3.txt.
    return "C_" + std::to_string(v) + "_" + std::to_string(k) + "_" + std::to_string(t) + ".txt";
}

} // namespace covering
