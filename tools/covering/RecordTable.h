#pragma once

#include <optional>
#include <string>
#include <vector>

namespace covering {

struct Record {
    int v = 0;
    int k = 0;
    int t = 0;
    long long lowerBound = 0;
    long long bestKnown = 0;
    long long schonheim = 0;
};

// The list of best known sizes: CSV "v,k,t,lower_bound,best_known,schonheim",
// '#' comment lines and one header line. Returns an error text, empty if fine.
std::string readRecords(const std::string& path, std::vector<Record>& out);

std::optional<Record> findRecord(const std::vector<Record>& records, int v, int k, int t);

// Markdown table of our sizes against the records, with median and max ratio.
// Every file is verified; a missing or broken one is listed as such.
std::string recordTable(const std::string& dir, const std::vector<Record>& records);

} // namespace covering
