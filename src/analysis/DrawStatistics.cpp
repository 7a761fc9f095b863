/*
 * Derives the statistics list's measures for each draw: sum, odd count and sum, big and small
 * counts against the pool's middle, remainders mod 3, the AC value, numbers repeated from the
 * previous draw, and consecutive or equal numbers. The text functions format these for cells, and
 * summarizeNumbers tallies them per pool number over the last rows. StatisticsRows caches one row
 * per draw through rebuild and adds the next-draw row through updateNext, which relies on the
 * type, draws and history maximum set by rebuild. Rows point into the draws given to rebuild, so
 * that storage must outlive them.
 */
#include "analysis/DrawStatistics.h"

#include <algorithm>
#include <bitset>
#include <cstring>

namespace sarvello {

namespace {

int signedNumber(uint8_t byte)
{
    // A byte of 255 reads as -1.
    return static_cast<int8_t>(byte);
}

// x mod 3 as 0, 1 or 2, also for the negative values a damaged record may hold.
int remainderOf3(int x)
{
    // -4 % 3 is -1 in C++, and adding 3 gives 2.
    return ((x % 3) + 3) % 3;
}

// Appends to a slot list of twenty, ignoring what would not fit (a damaged draw can ask for more).
void put(int8_t (&cells)[20], int& j, int value)
{
    if (j >= 0 && j < 20)
        cells[j] = static_cast<int8_t>(value);
    ++j;
}

} // namespace

STATDATA computeStatData(
    const AnalysisType& type, const NUMSTRUCT& draw, const NUMSTRUCT* previous, bool includeSpecial)
{
    STATDATA s;
    // Every byte becomes 0xFF, which is -1 in each int8_t, so all repeat and run slots start
    // empty.
    std::memset(s.repeats, -1, sizeof s.repeats);
    std::memset(s.runs, -1, sizeof s.runs);
    s.draw = &draw;
    const int n = type.mainSlots();
    const bool withSpecial = includeSpecial && type.hasSpecial();
    const int special = signedNumber(draw.specialNumber);
    int d[kMainNumberSlots];
    for (int i = 0; i < n; ++i)
        d[i] = signedNumber(draw.numbers[i]);

    // This is twice the pool's middle, lowest plus highest. For 1 ... 33 it is 34, so 17 counts
    // neither big nor small, 18 counts big and 16 counts small.
    const int mid2 = type.poolSize + 2 * type.numberBase - 1;
    auto count = [&](int x) {
        // x % 2 is -1 for negative odd x, so those count as odd too.
        if (x % 2 != 0) {
            ++s.oddCount;
            s.oddSum += x;
        }
        if (2 * x > mid2)
            ++s.bigCount;
        else if (2 * x < mid2)
            ++s.smallCount;
        s.total += x;
        ++s.remainderCount[remainderOf3(x)];
    };
    for (int i = 0; i < n; ++i)
        count(d[i]);
    if (withSpecial)
        count(special);
    s.numberCount = n + (withSpecial ? 1 : 0);

    // AC value: the distinct differences of all pairs, less the n - 1 that any n numbers have.
    std::bitset<512> differences;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j)
            differences.set(static_cast<std::size_t>(std::abs(d[j] - d[i])));
        if (withSpecial)
            differences.set(static_cast<std::size_t>(std::abs(special - d[i])));
    }
    s.acValue = static_cast<int>(differences.count());
    // For 1, 2, 3, 4, 5, 6 without repeats the differences are 1 ... 5, so 5 + 1 - 6 gives 0. With
    // repeats only 1 is taken off. The special's differences add to the set, but n excludes it.
    if (type.repeatsAllowed)
        s.acValue -= 1;
    else
        s.acValue += 1 - n;

    if (previous) {
        int p[kMainNumberSlots];
        for (int i = 0; i < n; ++i)
            p[i] = signedNumber(previous->numbers[i]);
        const int previousSpecial = signedNumber(previous->specialNumber);
        if (type.positional) {
            for (int i = 0; i < n; ++i) {
                // Positional kinds count a repeat only at the same slot, and the special only
                // against the previous special.
                if (d[i] == p[i])
                    s.repeats[i] = static_cast<int8_t>(d[i]);
            }
            if (withSpecial && special == previousSpecial)
                s.repeats[n] = static_cast<int8_t>(special);
        } else {
            auto inPrevious = [&](int x) { return std::find(p, p + n, x) != p + n; };
            for (int i = 0; i < n; ++i) {
                if (inPrevious(d[i]))
                    s.repeats[i] = static_cast<int8_t>(d[i]);
            }
            if (withSpecial && (special == previousSpecial || inPrevious(special)))
                s.repeats[n] = static_cast<int8_t>(special);
        }
    }

    if (type.repeatsAllowed) {
        for (int i = 0; i < n; ++i) {
            if (std::count(d, d + n, d[i]) > 1)
                s.runs[i] = static_cast<int8_t>(d[i]);
        }
        if (withSpecial && std::find(d, d + n, special) != d + n)
            s.runs[n] = static_cast<int8_t>(special);
    } else if (n >= 2) {
        // The walk joins the special into a run only between two main numbers or before one: it never looks past
        // the last main number.
        int j = 0;
        bool inRun = false;
        // Only slot neighbours are compared. Main numbers 3, 4, 5, 9, 10, 20 put 3, 4, 5, 9, 10,
        // and each group is closed by its last member when the next gap is not 1.
        for (int m = 0; m <= n - 2; ++m) {
            if (withSpecial && d[m] - special == 1) {
                put(s.runs, j, special);
                inRun = true;
            }
            if (d[m + 1] - d[m] == 1) {
                put(s.runs, j, d[m]);
                inRun = true;
            } else if (withSpecial && special - d[m] == 1) {
                put(s.runs, j, d[m]);
                put(s.runs, j, special);
                inRun = d[m + 1] - special == 1;
            } else if (inRun) {
                put(s.runs, j, d[m]);
                inRun = false;
            }
        }
        if (inRun)
            put(s.runs, j, d[n - 1]);
    }
    return s;
}

QString oddSumText(const STATDATA& data)
{
    return QString::asprintf("%d ", data.oddSum);
}

QString averageText(const STATDATA& data)
{
    // Empty without counted numbers; a total of 100 over 7 numbers shows 14.3.
    return data.numberCount > 0 ? QString::asprintf("%.1f", double(data.total) / data.numberCount) : QString();
}

QString repeatsText(const AnalysisType& type, const STATDATA& data)
{
    QString text;
    // With a special, all twenty slots are scanned, so slot n, where the special's repeat is kept,
    // is reached.
    const int shown = type.hasSpecial() ? 20 : type.mainSlots();
    for (int i = 0; i < shown; ++i) {
        const int v = data.repeats[i];
        if (v < type.numberBase)
            continue;
        text += type.positional ? QString::asprintf("  %2d(%d)", v, i + 1) : QString::asprintf("  %2d", v);
    }
    return text;
}

QString runsText(const AnalysisType& type, const STATDATA& data)
{
    QString text;
    if (!type.repeatsAllowed) {
        bool chained = false;
        int last = 0;
        for (int v : data.runs) {
            if (v < type.numberBase) {
                // An empty slot breaks the chain.
                chained = false;
                continue;
            }
            // Joins a value to the previous one with a dash when it is one higher, so runs 3, 4,
            // 5, 9, 10 read "  3-4-5  9-10".
            text += chained && v == last + 1 ? QString::asprintf("-%d", v) : QString::asprintf("  %d", v);
            chained = true;
            last = v;
        }
        return text;
    }
    // Equal numbers: each value once with its extra occurrences, by sixteens ascending and, within one sixteen, the
    // value seen first last.
    struct Seen {
        int value;
        int extra;
        int order;
    };
    std::vector<Seen> seen;
    for (int v : data.runs) {
        if (v < type.numberBase)
            continue;
        auto it = std::find_if(seen.begin(), seen.end(), [v](const Seen& s) { return s.value == v; });
        if (it == seen.end())
            seen.push_back({v, 0, static_cast<int>(seen.size())});
        else
            ++it->extra;
    }
    // The order keys are unique. Runs 5, 5, 20, 20, 20 give "  5(1)  20(2)", and when 3 is seen
    // before 7 in the same sixteen, 7 comes first.
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        if (a.value / 16 != b.value / 16)
            return a.value / 16 < b.value / 16;
        return a.order > b.order;
    });
    for (const Seen& s : seen)
        text += QString::asprintf("  %d(%d)", s.value, s.extra);
    return text;
}

int acBarMaximum(const AnalysisType& type, int k)
{
    // k numbers give at most k(k-1)/2 pair differences, and the pool allows at most poolSize - 1.
    // Without repeats, k - 1 is removed as well: k = 7 and pool 33 give 21 - 6 = 15.
    int m = std::min(k * (k - 1) / 2, type.poolSize - 1);
    if (!type.repeatsAllowed)
        m -= k - 1;
    return m;
}

bool nextDrawRecord(const AnalysisType& type, const NextDrawSelection& selection, NUMSTRUCT& record)
{
    if (selection.mainCount != type.mainCount || type.mainSlots() != type.mainCount)
        return false;
    record = NUMSTRUCT{};
    for (int i = 0; i < type.mainSlots(); ++i)
        record.numbers[i] = static_cast<uint8_t>(selection.main[i]);
    // An unpicked special of -1 is stored as byte 255 and reads back as -1.
    record.specialNumber = static_cast<uint8_t>(selection.special[0]);
    return true;
}

NumberSummary summarizeNumbers(
    const AnalysisType& type, std::span<const STATDATA> rows, int window, bool includeSpecial)
{
    NumberSummary summary;
    const auto pool = static_cast<std::size_t>(std::max(type.poolSize, 0));
    summary.occurrences.assign(pool, 0);
    summary.repeats.assign(pool, 0);
    summary.runs.assign(pool, 0);
    const bool withSpecial = includeSpecial && type.hasSpecial();
    // Window 10 over 50 rows starts at row 40; a window of 0, or one longer than the history,
    // starts at 0.
    const std::size_t first = window > 0 && rows.size() > std::size_t(window) ? rows.size() - std::size_t(window) : 0;
    auto add = [&](std::vector<int>& counts, int& total, int v) {
        // Out-of-pool values, including the -1 empty marks, are neither counted nor totalled.
        if (!type.inPool(v))
            return;
        ++counts[static_cast<std::size_t>(v - type.numberBase)];
        ++total;
    };
    for (std::size_t r = first; r < rows.size(); ++r) {
        const STATDATA& s = rows[r];
        if (!s.draw)
            continue;
        for (int i = 0; i < type.mainSlots(); ++i)
            add(summary.occurrences, summary.totals[0], static_cast<int8_t>(s.draw->numbers[i]));
        if (withSpecial)
            add(summary.occurrences, summary.totals[0], static_cast<int8_t>(s.draw->specialNumber));
        for (int v : s.repeats)
            add(summary.repeats, summary.totals[1], v);
        for (int v : s.runs)
            add(summary.runs, summary.totals[2], v);
    }
    if (type.repeatsAllowed) {
        // With repeats, each number's positive run count drops by one, while the totals stay as
        // counted.
        for (int& c : summary.runs)
            c = c > 0 ? c - 1 : c;
    }
    for (int i = 0; i < 3; ++i)
        summary.averages[static_cast<std::size_t>(i)] = type.poolSize > 0
            ? QString::asprintf("%.1f", double(summary.totals[static_cast<std::size_t>(i)]) / type.poolSize)
            : QString();
    return summary;
}

void StatisticsRows::rebuild(const AnalysisType& type, std::span<const NUMSTRUCT> draws, bool includeSpecial)
{
    m_type = type;
    m_includeSpecial = includeSpecial;
    m_draws = draws;
    m_rows.clear();
    m_rows.reserve(draws.size());
    m_maxTotal = 1;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        m_rows.push_back(computeStatData(type, draws[i], i > 0 ? &draws[i - 1] : nullptr, includeSpecial));
        m_maxTotal = std::max(m_maxTotal, m_rows.back().total);
    }
    // Kept apart so that updateNext can drop an earlier selection's total before it takes the new
    // one.
    m_maxTotalHistory = m_maxTotal;
    m_hasNext = false;
}

void StatisticsRows::updateNext(const NextDrawSelection& selection)
{
    m_maxTotal = std::max(1, m_maxTotalHistory);
    m_hasNext = nextDrawRecord(m_type, selection, m_nextDraw);
    if (!m_hasNext)
        return;
    // Without a picked special there is nothing to count for it: an empty slot is no number.
    const bool withSpecial = m_includeSpecial && selection.specialCount > 0 && selection.special[0] >= 0;
    m_next = computeStatData(m_type, m_nextDraw, m_draws.empty() ? nullptr : &m_draws.back(), withSpecial);
    m_maxTotal = std::max(m_maxTotal, m_next.total);
}

const STATDATA* StatisticsRows::row(int index) const
{
    if (index >= 0 && index < drawCount())
        return &m_rows[static_cast<std::size_t>(index)];
    // Index drawCount is the next-draw row and exists only after a successful updateNext; any
    // other index gives null.
    return index == drawCount() && m_hasNext ? &m_next : nullptr;
}

const NUMSTRUCT* StatisticsRows::draw(int index) const
{
    if (index >= 0 && index < drawCount())
        return &m_draws[static_cast<std::size_t>(index)];
    return index == drawCount() && m_hasNext ? &m_nextDraw : nullptr;
}

} // namespace sarvello
