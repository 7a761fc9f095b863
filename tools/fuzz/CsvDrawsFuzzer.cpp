// libFuzzer target for the CSV draw import. The first byte picks the type, the rest is the CSV text (UTF-8), merged
// into a short history. Every draw afterwards passes the type's check, issues stay unique and in the history's
// order, and the counts add up.

#include "FuzzTypes.h"

#include "core/DrawCsv.h"
#include "core/DrawRules.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

using namespace sarvello;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const TYPESTRUCT type = fuzz::typeFor(data[0]);
    const KindFlags flags = deriveKindFlags(type.kind);
    const QString csv = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    std::vector<NUMSTRUCT> draws;
    // A history already holding two issues, so that rows can replace draws as well as add them.
    for (uint64_t issue : {2011036u, 7u}) {
        NUMSTRUCT draw{};
        draw.issue = issue;
        for (int i = 0; i < type.mainCount; ++i)
            draw.numbers[i] = static_cast<uint8_t>(flags.numberBase + i);
        if (type.special != 0)
            draw.specialNumber = static_cast<uint8_t>(flags.numberBase + (type.kind == 0 ? type.mainCount : 0));
        if (!checkDraw(type, draw, flags))
            std::abort();
        draws.push_back(draw);
    }
    std::stable_sort(draws.begin(), draws.end(),
        [](const NUMSTRUCT& a, const NUMSTRUCT& b) { return issueTextLess(a.issue, b.issue); });
    const std::size_t before = draws.size();

    const CsvMergeResult result = mergeCsvDraws(type, flags, csv, draws);
    if (result.added < 0 || result.changed < 0 || draws.size() != before + static_cast<std::size_t>(result.added))
        std::abort();
    std::set<uint64_t> issues;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        NUMSTRUCT copy = draws[i];
        if (!checkDraw(type, copy, flags) || !issues.insert(draws[i].issue).second
            || (i > 0 && issueTextLess(draws[i].issue, draws[i - 1].issue)))
            std::abort();
    }
    // Exporting the merged history and merging it again changes nothing.
    std::vector<NUMSTRUCT> again = draws;
    const CsvMergeResult second = mergeCsvDraws(type, flags, drawsToCsv(type, draws), again);
    if (second.added != 0 || second.changed != 0 || !second.rejectedLines.empty()
        || std::memcmp(again.data(), draws.data(), draws.size() * sizeof(NUMSTRUCT)) != 0)
        std::abort();
    return 0;
}
