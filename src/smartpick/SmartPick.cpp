/*
 * Turns the user's bet-count text into a checked count, draws that many distinct combinations of a
 * generated number set by writing marks into its levels array, and computes the cold-number
 * selection from recent draws. pick calls uniformIndex once per bet and needs a set whose count is
 * already filled in. takeAll is its counterpart for the cold mode: it advances the step without
 * any levels. coldSelection does not touch the set; it only reads the draws.
 */
#include "smartpick/SmartPick.h"

#include "core/RandomSource.h"

#include <algorithm>
#include <new>

namespace sarvello {

QString SmartPick::message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ok:
        return {};
    case Outcome::NotANumber:
        return QStringLiteral("请正确设置智能组号注数");
    case Outcome::OutOfRange:
        return QStringLiteral("本软件智能组号限制在1-1000注之间");
    case Outcome::TooFewCombinations:
        return QStringLiteral("您设置的注数超过了复式号码组合后的全部注数，将不能运算");
    case Outcome::OutOfMemory:
        return QStringLiteral("内存不足！");
    }
    // Reached only for a value outside the enumeration, which gets no text, like Ok.
    return {};
}

SmartPick::Outcome SmartPick::parseBetCount(const QString& text, int& bets)
{
    bool ok = false;
    // Trimming lets spaces around the number pass. toLongLong takes a leading sign, so "-3" parses
    // and is then rejected as out of range. bets is written only on Ok.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return Outcome::NotANumber;
    if (value <= 0 || value > kMaxBets)
        return Outcome::OutOfRange;
    bets = static_cast<int>(value);
    return Outcome::Ok;
}

int64_t SmartPick::uniformIndex(int64_t count, const Random& random)
{
    if (count <= 1)
        return 0;
    constexpr uint64_t kRange = uint64_t(1) << 45;
    const uint64_t n = static_cast<uint64_t>(count);
    // limit is the largest multiple of count not above 2^45. Values at or past it are drawn again,
    // so every residue has the same number of raw values behind it. With count 10, 2^45 % 10 is 2,
    // so only the top two values are redrawn.
    const uint64_t limit = kRange - kRange % n;
    for (;;) {
        uint64_t value = 0;
        // Each piece is masked to its low 15 bits before it is shifted in, so three pieces fill
        // exactly 45 bits.
        for (int i = 0; i < 3; ++i)
            value = (value << 15) | (static_cast<uint64_t>(random()) & 0x7FFF);
        if (value < limit)
            return static_cast<int64_t>(value % n);
    }
}

SmartPick::Outcome SmartPick::pick(NumberSet& set, int bets, const Random& random)
{
    // An empty Random falls back to the program's random source.
    const Random draw = random ? random : Random([] { return randomSource().next(); });
    const int64_t count = set.count;
    if (count < bets)
        return Outcome::TooFewCombinations;
    if (set.step >= NumberSet::kMaxStep)
        set.step = 0; // a fresh array of marks makes earlier steps meaningless
    std::vector<uint8_t> marks;
    try {
        marks.assign(static_cast<std::size_t>(count), 0);
    } catch (const std::bad_alloc&) {
        return Outcome::OutOfMemory;
    }
    const uint8_t mark = static_cast<uint8_t>(set.step + 1);
    // The probe always finds a free slot, because bets ≤ count was checked above, so fewer than
    // count slots are ever marked. Example: with count 5, if index 2 is drawn while marked and 1
    // is free, 1 takes the mark.
    for (int i = 0; i < bets; ++i) {
        int64_t index = uniformIndex(count, draw);
        while (marks[static_cast<std::size_t>(index)] == mark)
            index = index == 0 ? count - 1 : index - 1;
        marks[static_cast<std::size_t>(index)] = mark;
    }
    set.step = mark;
    set.lastStep = mark;
    set.levels = std::move(marks);
    return Outcome::Ok;
}

void SmartPick::takeAll(NumberSet& set)
{
    set.levels.clear();
    // The step is capped at kMaxStep, so repeated calls never lift it past that. pick then
    // restarts at mark 1.
    set.step = std::min(set.step + 1, NumberSet::kMaxStep);
    set.lastStep = set.step;
}

ColdSelection coldSelection(
    const std::vector<NUMSTRUCT>& draws, const TYPESTRUCT& type, const KindFlags& flags, int window, int marginPercent)
{
    ColdSelection result;
    const int pool = type.poolSize;
    // At most ten positions are read from each draw, and a negative mainCount reads none.
    const int positions = std::clamp<int>(type.mainCount, 0, 10);
    const int d = std::min<int>(window, static_cast<int>(draws.size()));
    if (d <= 0 || pool <= 0)
        return result;
    result.window = d;
    // counts[p][v - numberBase]: draws with number v at position p.
    std::vector<std::vector<int>> counts(static_cast<std::size_t>(positions), std::vector<int>(std::size_t(pool), 0));
    // Counting starts d rows before the end, so only the newest d draws are counted, since draws
    // are stored oldest first.
    for (std::size_t row = draws.size() - static_cast<std::size_t>(d); row < draws.size(); ++row) {
        for (int p = 0; p < positions; ++p) {
            const int ball = int(draws[row].numbers[p]) - flags.numberBase;
            // Numbers outside numberBase ... numberBase + poolSize − 1 are skipped.
            if (ball >= 0 && ball < pool)
                ++counts[std::size_t(p)][std::size_t(ball)];
        }
    }
    if (flags.positional) {
        // This is the integer mean per digit at one position. With 30 draws and a pool of 10 it is
        // 3, so digits drawn 0 to 2 times there are cold. When the window is smaller than the pool
        // it is 0, and no digit is cold.
        const int below = d / pool;
        result.positions.resize(static_cast<std::size_t>(positions));
        for (int p = 0; p < positions; ++p) {
            for (int ball = 0; ball < pool; ++ball) {
                if (counts[std::size_t(p)][std::size_t(ball)] < below)
                    result.positions[std::size_t(p)].push_back(ball);
            }
        }
        return result;
    }
    const int margin = std::clamp(marginPercent, 0, 100);
    // Example: 30 draws, five numbers per draw, pool 35 and margin 20. Then 80 × 5 × 30 = 12000, ÷
    // 35 gives 342, and ÷ 100 gives 3, so numbers drawn at most three times are cold.
    result.threshold = ((100 - margin) * positions * d / pool) / 100;
    for (int ball = 0; ball < pool; ++ball) {
        int total = 0;
        for (int p = 0; p < positions; ++p)
            total += counts[std::size_t(p)][std::size_t(ball)];
        if (total <= result.threshold)
            result.numbers.push_back(ball + flags.numberBase);
    }
    return result;
}

} // namespace sarvello
