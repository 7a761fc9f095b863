/*
 * Computes the trend chart's data apart from painting it: default zones, the column of each
 * number, the layout's geometry, the balls each draw row places, omission counts, and the editing
 * of the next-draw selection. trendColumnCount and trendColumnOf define the column space.
 * trendBalls maps a draw into that space, and OmissionTable replays every draw through trendBalls
 * to count gaps. pickInNextRow and randomSelection change a NextDrawSelection in place, and
 * selectionDraw turns a selection into a draw record.
 */
#include "analysis/TrendChart.h"

#include <algorithm>

namespace sarvello {

std::array<int, 4> initialZones(int poolSize)
{
    const int p = poolSize;
    // Three zones for pools up to 15, and for 16 ... 23 when p % 3 < p % 4; four otherwise.
    // Example: p = 22 gives 1 < 2, so 3 zones; p = 20 gives 2 < 0, so 4 zones.
    const int a = (p <= 15 || (p >= 16 && p <= 23 && p % 3 < p % 4)) ? 3 : 4;
    int q = p / a;
    // Rounds the zone size up when the remainder is more than half of a. Example: p = 35, a = 4
    // gives q = 8 and remainder 3; 6 > 4, so q = 9 and rest = -1.
    if (2 * (p - a * q) > a)
        q += 1;
    const int rest = p - a * q;
    std::array<int, 4> z{};
    z[0] = q;
    // The remainder is spread over the middle zones, and integer division truncates toward zero.
    // With p = 35: z = 9, 9 + (-1)/3 = 9, 9 + (-2)/3 = 9, and 35 - 27 = 8.
    z[1] = q + rest / (a - 1);
    // With three zones the third takes what is left, so z[3] becomes 0. Example: p = 22 gives 7,
    // 7, 8, 0.
    z[2] = a == 4 ? q + (2 * rest) / 3 : p - z[1] - z[0];
    z[3] = p - z[0] - z[1] - z[2];
    return z;
}

bool zonesValid(const std::array<int, 4>& zones, int poolSize)
{
    int sum = 0;
    for (int z : zones) {
        if (z < 0 || z > poolSize)
            return false;
        sum += z;
    }
    return sum == poolSize;
}

int trendColumnCount(const AnalysisType& type)
{
    if (!type.positional)
        return type.poolSize;
    // Each block is a label column plus poolSize number columns. Example: mainCount 3 with a
    // special number and poolSize 10 gives 4 * 11 = 44 columns.
    return (type.mainCount + (type.hasSpecial() ? 1 : 0)) * (type.poolSize + 1);
}

int trendColumnOf(const AnalysisType& type, int block, int v)
{
    const int j = v - type.numberBase;
    // Example: poolSize 10, block 2, j = 4 gives 2 * 11 + 1 + 4 = 27. The + 1 skips the block's
    // label column.
    return type.positional ? block * (type.poolSize + 1) + 1 + j : j;
}

TrendLayout TrendLayout::compute(const AnalysisType& type, int viewWidth, int drawCount)
{
    TrendLayout l;
    l.columns = trendColumnCount(type);
    l.chartWidth = kCell * l.columns;
    const int spare = viewWidth - l.chartWidth;
    // The issue column takes the spare width only when it is 80 ... 120 pixels; otherwise it is
    // 100.
    l.issueWidth = spare >= 80 && spare <= 120 ? spare : 100;
    // Centres issue and number columns with a 24-pixel allowance, never left of 0.
    l.x0 = std::max(0, (viewWidth - l.issueWidth - l.chartWidth - 24) / 2);
    l.x1 = l.x0 + l.issueWidth;
    l.totalWidth = l.chartWidth + l.issueWidth;
    l.drawCount = std::max(0, drawCount);
    return l;
}

std::vector<TrendBall> trendBalls(const AnalysisType& type, const TrendOptions& options, const NUMSTRUCT& draw)
{
    std::vector<TrendBall> balls;
    const bool mainShown = !(type.separateSpecialPool && !options.showMain);
    if (mainShown) {
        for (int i = 0; i < type.mainSlots(); ++i) {
            // Reading the byte as signed turns values of 128 and above negative, so inPool rejects
            // them.
            const int v = static_cast<int8_t>(draw.numbers[i]);
            if (type.inPool(v))
                balls.push_back({trendColumnOf(type, i, v), v, false});
        }
    }
    // With a separate special pool, exactly one of main and special is shown, chosen by showMain.
    const bool specialShown = type.separateSpecialPool ? !options.showMain : type.hasSpecial() && options.showSpecial;
    if (specialShown) {
        const int v = static_cast<int8_t>(draw.specialNumber);
        // When the main numbers are hidden, the special number goes to block 0, the first columns.
        const int block = mainShown ? type.mainCount : 0;
        // A separate special pool has `special` numbers and is drawn in the first columns.
        const int limit = type.separateSpecialPool ? std::min<int>(type.special, type.poolSize) : type.poolSize;
        const bool blockExists = !type.positional || block <= type.mainCount;
        if (blockExists && v >= type.numberBase && v < type.numberBase + limit)
            balls.push_back({trendColumnOf(type, block, v), v, true});
    }
    return balls;
}

NUMSTRUCT selectionDraw(const NextDrawSelection& selection)
{
    NUMSTRUCT d{};
    for (int i = 0; i < kMainNumberSlots; ++i)
        d.numbers[i] = static_cast<uint8_t>(selection.main[i]);
    d.specialNumber = static_cast<uint8_t>(selection.special[0]);
    return d;
}

OmissionTable::OmissionTable(const AnalysisType& type, const TrendOptions& options, std::span<const NUMSTRUCT> draws)
    : m_columns(trendColumnCount(type))
{
    const std::size_t cols = static_cast<std::size_t>(std::max(m_columns, 0));
    // One row per draw plus the "下一期" row.
    m_values.resize((draws.size() + 1) * cols);
    // -1 means the column never held a ball, so row r then reads r + 1.
    std::vector<int32_t> last(cols, -1);
    for (std::size_t r = 0; r <= draws.size(); ++r) {
        int32_t* row = m_values.data() + r * cols;
        for (std::size_t c = 0; c < cols; ++c)
            row[c] = static_cast<int32_t>(r) - last[c];
        if (r == draws.size())
            break;
        for (const TrendBall& ball : trendBalls(type, options, draws[r])) {
            // Balls with columns outside the table are ignored.
            if (ball.column >= 0 && std::size_t(ball.column) < cols)
                last[static_cast<std::size_t>(ball.column)] = static_cast<int32_t>(r);
        }
    }
}

namespace {

int8_t byteOf(int v)
{
    return static_cast<int8_t>(v);
}

void clearSpecial(NextDrawSelection& s)
{
    s.special[0] = -1;
    s.specialCount = 0;
}

} // namespace

bool pickInNextRow(const AnalysisType& type, const TrendOptions& options, NextDrawSelection& s, int column)
{
    if (column < 0 || column >= trendColumnCount(type))
        return false;
    if (type.positional) {
        // Undoes trendColumnOf. Example: poolSize 10 and column 27 give block 2 and j = 5 - 1 = 4.
        const int block = column / (type.poolSize + 1);
        const int j = column % (type.poolSize + 1) - 1;
        if (j < 0 || j >= type.poolSize)
            return false; // the block's label column
        const int v = j + type.numberBase;
        if (block < type.mainSlots()) {
            // Clicking the number a slot already holds empties the slot. Another number replaces
            // it, and the count grows only when the slot was empty.
            if (s.main[block] == v) {
                s.main[block] = -1;
                --s.mainCount;
            } else {
                if (s.main[block] < 0)
                    ++s.mainCount;
                s.main[block] = byteOf(v);
            }
            return true;
        }
        if (block == type.mainCount && type.hasSpecial()) {
            if (s.special[0] == v) {
                clearSpecial(s);
            } else {
                s.special[0] = byteOf(v);
                s.specialCount = 1;
            }
            return true;
        }
        return false;
    }

    const bool specialPoolShown = type.separateSpecialPool && !options.showMain;
    const int limit = specialPoolShown ? type.special : type.poolSize;
    if (column >= limit)
        return false;
    const int v = column + type.numberBase;
    // A click on the current special number drops it, before it can be taken as a main number.
    if (options.showSpecial && !(type.separateSpecialPool && options.showMain) && s.specialCount > 0
        && s.special[0] == v) {
        clearSpecial(s);
        return true;
    }
    if (!specialPoolShown) {
        const int n = std::clamp(s.mainCount, 0, kMainNumberSlots);
        int i = 0;
        // The first n main slots are kept ascending, so this finds the number or its insertion
        // point.
        while (i < n && s.main[i] < v)
            ++i;
        if (i < n && s.main[i] == v) {
            // Removes the number by shifting the later slots left and emptying the last slot.
            std::copy(s.main + i + 1, s.main + kMainNumberSlots, s.main + i);
            s.main[kMainNumberSlots - 1] = -1;
            s.mainCount = n - 1;
            return true;
        }
        if (n < type.mainSlots()) {
            // Example: main {3, 8, 12}, n = 3, v = 5 gives i = 1; 8 and 12 move right and 5 goes
            // in, giving {3, 5, 8, 12}.
            std::copy_backward(s.main + i, s.main + n, s.main + n + 1);
            s.main[i] = byteOf(v);
            s.mainCount = n + 1;
            return true;
        }
        // A full selection takes the click as the special number of the same pool, once.
        if (options.showSpecial && !type.separateSpecialPool && type.hasSpecial() && s.specialCount == 0) {
            s.special[0] = byteOf(v);
            s.specialCount = 1;
            return true;
        }
        return false;
    }
    // A shown separate special pool takes every click as the special number.
    s.special[0] = byteOf(v);
    s.specialCount = 1;
    return true;
}

void clearSelection(NextDrawSelection& selection)
{
    selection = NextDrawSelection{};
}

void drawMainSlot(const AnalysisType& type, RandomSource& random, NextDrawSelection& s, int i, bool ascending)
{
    bool again = true;
    while (again) {
        again = false;
        const int v = random.below(type.poolSize) + type.numberBase;
        s.main[i] = byteOf(v);
        for (int j = 0; j < i; ++j) {
            // The earlier slots are ascending, so an equal number is met before the first larger
            // one, and the repeat check below still sees it.
            if (ascending && v < s.main[j]) {
                // Shifts the larger numbers one slot right and moves v in at j.
                std::copy_backward(s.main + j, s.main + i, s.main + i + 1);
                s.main[j] = byteOf(v);
                break;
            }
            if (!type.repeatsAllowed && v == s.main[j]) {
                again = true;
                break;
            }
        }
    }
}

bool randomSelection(const AnalysisType& type, RandomSource& random, NextDrawSelection& selection)
{
    const int n = type.mainSlots();
    const int specialPool = type.separateSpecialPool ? type.special : type.poolSize;
    // Refuses when distinct numbers could not fill the slots; positional types may repeat across
    // positions.
    if (type.poolSize <= 0 || (!type.repeatsAllowed && !type.positional && type.poolSize < n))
        return false;
    // A special number drawn from the same pool and kept distinct needs more pool numbers than
    // slots.
    if (type.hasSpecial() && (specialPool <= 0 || (!type.specialApart && !type.repeatsAllowed && specialPool <= n)))
        return false;
    NextDrawSelection s;
    s.mainCount = n;
    for (int i = 0; i < n; ++i)
        drawMainSlot(type, random, s, i, !type.positional);
    if (type.hasSpecial()) {
        s.specialCount = 1;
        // Draws again until the special number differs from every main number, unless the type
        // keeps it apart.
        for (;;) {
            const int v = random.below(specialPool) + type.numberBase;
            s.special[0] = byteOf(v);
            if (type.specialApart || std::find(s.main, s.main + n, v) == s.main + n)
                break;
        }
    }
    // The selection is built in a local, so the caller's selection changes only on success.
    selection = s;
    return true;
}

} // namespace sarvello
