#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace covering {

// A list of k-subsets of {1..v} (kept as bit masks, bit i-1 for point i) meant
// to contain every t-subset.
struct Covering {
    int v = 0;
    int k = 0;
    int t = 0;
    std::vector<std::uint32_t> blocks;

    std::size_t size() const { return blocks.size(); }
};

// Checks v, k and t against what the tool supports; empty when fine.
std::string checkParameters(int v, int k, int t);

// Number of t-subsets of {1..v} that no block contains, after checking that every
// block is a k-subset of {1..v}; -1 when a block is malformed.
long long countUncovered(const Covering& c);

// The text block file: "C(v,k,t)<=n", then one block per line, points ascending.
std::string toText(const Covering& c);

struct ReadResult {
    std::optional<Covering> covering;
    std::string error;
};

// Reads a text block file strictly: the header must name (v, k, t) and the count
// of block lines that follow; every block must be k distinct ascending points.
ReadResult readCoveringFile(const std::string& path, int v, int k, int t);

// Verifies, then writes beside the target and renames so a crash never leaves a
// half-written file. Returns an error text, empty on success.
std::string writeCoveringFile(const std::string& path, const Covering& c);

std::string coveringFileName(int v, int k, int t);

} // namespace covering
