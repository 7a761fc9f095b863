/*
 * Checks that DrawListMerge, which merges draws into a list it indexes, matches a plain scan of
 * the list. For every draw it must give the same accept or reject, and the two lists must stay
 * byte-identical. Random draws from a fixed seed make repeated issues, invalid numbers and
 * clashing fields common.
 */
#include "history/DrawListMerge.h"

#include "core/DrawRules.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace sarvello;

namespace {

// The merge as a scan of the list: the first listed draw of the issue decides.
bool scanMerge(std::vector<NUMSTRUCT>& list, NUMSTRUCT draw, const TYPESTRUCT& type, const KindFlags& flags)
{
    if (!checkDraw(type, draw, flags))
        return false;
    for (NUMSTRUCT& listed : list) {
        // 0 means the same draw is already listed and the new one is rejected. 1 means a different
        // draw of this issue, which replaces the listed one. -1 moves on, and a draw matching no
        // listed issue is appended.
        const int result = compareAndMerge(&draw, &listed);
        if (result == 0)
            return false;
        if (result == 1) {
            listed = draw;
            return true;
        }
    }
    list.push_back(draw);
    return true;
}

NUMSTRUCT randomDraw(std::mt19937& random)
{
    NUMSTRUCT d{};
    // Only 12 issues, so most draws hit an issue already listed.
    d.issue = 1 + random() % 12;
    for (int i = 0; i < 3; ++i)
        d.numbers[i] = static_cast<uint8_t>(1 + random() % 6); // repeats and out-of-pool values are checked
    d.specialNumber = static_cast<uint8_t>(random() % 4);
    d.present = random() % 0x80;
    d.sales = static_cast<int32_t>(random() % 2);
    d.topPrizeAmount = static_cast<int32_t>(random() % 2);
    d.year = static_cast<int16_t>(random() % 2);
    d.month = static_cast<uint8_t>(1 + random() % 2);
    d.day = 1;
    return d;
}

} // namespace

TEST(DrawListMerge, GivesExactlyTheResultsOfAScan)
{
    const TYPESTRUCT type = test::makeType("t", 0, 5, 3, 1);
    const KindFlags flags = deriveKindFlags(type.kind);
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        // Lists read from files may repeat an issue.
        std::vector<NUMSTRUCT> scanned;
        for (int i = 0; i < 8; ++i)
            scanned.push_back(randomDraw(random));
        std::vector<NUMSTRUCT> indexed = scanned;
        DrawListMerge merge(indexed, type, flags);
        int counted = 0;
        for (int i = 0; i < 200; ++i) {
            const NUMSTRUCT draw = randomDraw(random);
            const bool expected = scanMerge(scanned, draw, type, flags);
            ASSERT_EQ(merge.merge(draw), expected) << "round " << round << " draw " << i;
            counted += expected;
            ASSERT_EQ(indexed.size(), scanned.size());
            // The lists must agree byte for byte, order included.
            ASSERT_EQ(std::memcmp(indexed.data(), scanned.data(), indexed.size() * sizeof(NUMSTRUCT)), 0);
        }
        EXPECT_EQ(merge.count(), counted);
    }
}
