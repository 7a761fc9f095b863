#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"
#include "reduction/NumberSet.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace sarvello {

// The smart pick: a chosen number of bets drawn at random from every combination of a compound selection, and the
// cold-number selection that preselects the numbers drawn rarely in a recent window.
class SmartPick {
public:
    static constexpr int kMaxBets = 1000;

    // 0 ... 32767; the program's random source unless given.
    using Random = std::function<int()>;

    enum class Outcome { Ok, NotANumber, OutOfRange, TooFewCombinations, OutOfMemory };
    // The user's text for an outcome (empty for Ok) and whether it is shown as an error rather than information.
    static QString message(Outcome outcome);
    static bool isError(Outcome outcome) { return outcome == Outcome::OutOfMemory; }

    // The bet count of "自行设置注数:": a signed whole number 1 ... 1000.
    static Outcome parseBetCount(const QString& text, int& bets);

    // A combination index drawn uniformly from 0 ... count - 1. The 15-bit draws of the random source are joined
    // into one 45-bit value, and values of the incomplete last round are drawn again, so every index of even the
    // largest sets can come up and none is favoured.
    static int64_t uniformIndex(int64_t count, const Random& random);

    // Marks `bets` distinct combinations of a freshly generated set: the step rises by one and a new array of
    // levels marks the drawn combinations with it. A drawn combination already marked gives way to the next lower
    // unmarked one, wrapping from 0 to the last. The set is unchanged unless the outcome is Ok.
    static Outcome pick(NumberSet& set, int bets, const Random& random = {});
    // The cold-number mode shows every combination: the step rises without levels.
    static void takeAll(NumberSet& set);
};

// The cold-number selection over the newest `window` draws.
struct ColdSelection {
    int window = 0; // the draws looked at (fewer when the history is shorter); 0: nothing selected
    int threshold = 0; // ordinary kinds: a number drawn at most this often is cold
    // Ordinary kinds: the cold numbers, ascending. Positional kinds: per position the cold digits (as ball
    // positions, numberBase subtracted).
    std::vector<int> numbers;
    std::vector<std::vector<int>> positions;
};

// The windows and margins of the cold-number panel's two drop-downs.
inline constexpr int kColdWindows[] = {10, 20, 30, 50, 100};
inline constexpr int kColdMargins[] = {0, 10, 20, 30, 50};

// Counts how often each number was drawn at each position over the last `window` draws of `draws` (oldest first)
// and selects the cold ones: for positional kinds the digits drawn fewer than window ÷ poolSize times at that
// position, otherwise the numbers drawn at most ((100 − margin) × mainCount × window ÷ poolSize) ÷ 100 times.
ColdSelection coldSelection(
    const std::vector<NUMSTRUCT>& draws, const TYPESTRUCT& type, const KindFlags& flags, int window, int marginPercent);

} // namespace sarvello
