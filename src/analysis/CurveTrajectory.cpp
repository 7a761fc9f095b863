/*
 * Turns the last draws and the next-draw selection into sample series, transforms them with an
 * unscaled radix-2 FFT and evaluates the smooth curve at pixel offsets with a four-decimal sine
 * table. It also fills, drags and adjusts the selection's end points. curveSampleCount picks N,
 * curveSamples builds the series ending in the selection slot, forwardTransform gives its spectrum
 * and curveSum evaluates it, so a changed selection needs a new transform. CurveLayout::compute
 * fixes the vertical scale that yOf, yOfSum and valueAt share.
 */
#include "analysis/CurveTrajectory.h"

#include "analysis/TrendChart.h"
#include "core/LotteryKind.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sarvello {

namespace {

int8_t byteOf(int v)
{
    return static_cast<int8_t>(v);
}

bool holdsMain(const AnalysisType& type, const NextDrawSelection& s, int v)
{
    const int n = type.mainSlots();
    return std::find(s.main, s.main + n, byteOf(v)) != s.main + n;
}

} // namespace

int curveSampleCount(int drawCount)
{
    // Doubles p while it stays within both limits: 100 draws give 64, 300 give 256 (the cap), and
    // 0 draws leave 0.
    int n = 0;
    for (int p = 1; p <= drawCount && p <= kMaxCurveSamples; p *= 2)
        n = p;
    return n;
}

std::vector<double> curveSamples(
    std::span<const NUMSTRUCT> draws, const NextDrawSelection& selection, int position, int sampleCount)
{
    std::vector<double> samples;
    const int count = static_cast<int>(draws.size());
    if (sampleCount <= 0 || sampleCount > count || position >= kMainNumberSlots)
        return samples;
    samples.reserve(static_cast<std::size_t>(sampleCount));
    // The last N - 1 draws start here: 100 draws and N = 64 read indices 37 ... 99, and the
    // selection fills the 64th sample.
    const int first = count - sampleCount + 1;
    for (int n = 0; n < sampleCount - 1; ++n) {
        const NUMSTRUCT& draw = draws[static_cast<std::size_t>(first + n)];
        const uint8_t byte = position == kCurveSpecial ? draw.specialNumber : draw.numbers[position];
        // The byte is read as signed, so 200 becomes -56, matching the selection's signed slots.
        samples.push_back(static_cast<int8_t>(byte));
    }
    samples.push_back(position == kCurveSpecial ? selection.special[0] : selection.main[position]);
    return samples;
}

std::vector<std::complex<double>> forwardTransform(std::span<const double> samples)
{
    const std::size_t n = samples.size();
    std::vector<std::complex<double>> x(n);
    // A size that is not a power of two gives N zeros instead of a transform, and an empty input
    // gives an empty vector.
    if (n == 0 || (n & (n - 1)) != 0)
        return x;
    int bits = 0;
    while ((std::size_t(1) << bits) < n)
        ++bits;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1u) << (bits - 1 - b);
        x[r] = samples[i];
    }
    // Each stage merges half-length transforms of size d/2 with the twiddle e^(-2πi/d). Because
    // nothing is divided by N, x[0] ends up as the plain sum of the samples.
    for (std::size_t d = 2; d <= n; d *= 2) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(d);
        const std::complex<double> wd(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += d) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < d / 2; ++k) {
                const std::complex<double> t = w * x[start + k + d / 2];
                x[start + k + d / 2] = x[start + k] - t;
                x[start + k] += t;
                w *= wd;
            }
        }
    }
    return x;
}

double tableSin(int degrees)
{
    static const std::array<double, 91> table = [] {
        std::array<double, 91> t{};
        for (int i = 0; i <= 90; ++i)
            t[static_cast<std::size_t>(i)] = std::round(std::sin(i * std::numbers::pi / 180.0) * 10000.0) / 10000.0;
        return t;
    }();
    // Reduces into 0 ... 359, also for negative angles (-30 becomes 330), then folds each quadrant
    // onto the table: 200 reads -table[20] and 300 reads -table[60].
    int d = degrees % 360;
    if (d < 0)
        d += 360;
    if (d <= 90)
        return table[static_cast<std::size_t>(d)];
    if (d <= 180)
        return table[static_cast<std::size_t>(180 - d)];
    if (d <= 270)
        return -table[static_cast<std::size_t>(d - 180)];
    return -table[static_cast<std::size_t>(360 - d)];
}

double tableCos(int degrees)
{
    return tableSin(degrees + 90);
}

double curveSum(std::span<const std::complex<double>> transform, long long x, int step)
{
    const long long n = static_cast<long long>(transform.size());
    if (n == 0 || step <= 0)
        return 0.0;
    double s = 0.0;
    for (long long k = 0; k < n; ++k) {
        // Both divisions truncate, so at x = m·step the angle is k·m·360 / N rounded down, and the
        // sum approximates N times sample m. Each term below is Re(X_k·e^(iθ)). The 64-bit product
        // keeps large k·x from overflowing.
        long long theta = ((k * x * 360) / n) / step;
        if (theta > 360 || theta < -360)
            theta %= 360;
        const std::complex<double>& v = transform[static_cast<std::size_t>(k)];
        s += v.real() * tableCos(static_cast<int>(theta)) - v.imag() * tableSin(static_cast<int>(theta));
    }
    return s;
}

int curveSpecialHigh(const AnalysisType& type)
{
    // With base 1, a separate 16-number special pool gives 16, while sharing a 33-number main pool
    // gives 33.
    return type.numberBase + (hasOwnSpecialPool(type.kind) ? type.special : type.poolSize) - 1;
}

bool completeCurveSelection(const AnalysisType& type, RandomSource& random, NextDrawSelection& selection, bool* changed)
{
    if (changed)
        *changed = false;
    const int n = type.mainSlots();
    if (type.poolSize <= 0)
        return false;
    // Works on a copy and writes it back only at the end, so every false return leaves the
    // caller's selection untouched.
    NextDrawSelection s = selection;
    bool drew = false;
    auto empty = [&](int i) { return s.main[i] < type.numberBase; };
    if (type.positional) {
        // Positional slots belong to their positions: every empty one is drawn.
        for (int i = 0; i < n; ++i) {
            if (!empty(i))
                continue;
            for (;;) {
                const int v = random.below(type.poolSize) + type.numberBase;
                if (type.repeatsAllowed || !holdsMain(type, s, v)) {
                    s.main[i] = byteOf(v);
                    break;
                }
            }
            drew = true;
        }
    } else {
        int count = 0;
        // count is the length of the filled prefix. Every slot from the first empty one onward
        // goes to drawMainSlot, including filled slots after a gap.
        while (count < n && !empty(count))
            ++count;
        if (!type.repeatsAllowed && type.poolSize < n)
            return false;
        for (int i = count; i < n; ++i) {
            drawMainSlot(type, random, s, i, true);
            drew = true;
        }
    }
    s.mainCount = n;
    if (type.hasSpecial() && s.special[0] < type.numberBase) {
        const int e = curveSpecialHigh(type) - type.numberBase + 1;
        int freeValues = 0;
        for (int v = type.numberBase; v < type.numberBase + e; ++v)
            freeValues += (type.specialApart || !holdsMain(type, s, v)) ? 1 : 0;
        if (e <= 0 || freeValues == 0)
            return false;
        for (;;) {
            // Draws over the main pool size and rejects anything outside the special range: with
            // poolSize 33 and e = 16, the values 16 ... 32 are redrawn.
            const int r = random.below(type.poolSize);
            if (r >= e)
                continue;
            const int v = r + type.numberBase;
            if (!type.specialApart && holdsMain(type, s, v))
                continue;
            s.special[0] = byteOf(v);
            break;
        }
        s.specialCount = 1;
        drew = true;
    }
    selection = s;
    if (changed)
        *changed = drew;
    return true;
}

bool dragCurveMain(const AnalysisType& type, NextDrawSelection& selection, int position, int v)
{
    const int n = type.mainSlots();
    if (position < 0 || position >= n)
        return false;
    const int current = selection.main[position];
    if (v == current)
        return false;
    if (!type.positional) {
        const int gap = type.repeatsAllowed ? 0 : 1;
        // Clamps against the lower neighbour and, when filled, the upper one. With slots 3, 7, 12
        // and no repeats, dragging slot 1 to 2 gives 4, and dragging it to 15 gives 11.
        if (v < current && position > 0)
            v = std::max(v, selection.main[position - 1] + gap);
        if (v > current && position + 1 < n && selection.main[position + 1] >= type.numberBase)
            v = std::min(v, selection.main[position + 1] - gap);
    }
    // The clamp can land back on the current value when a neighbour already sits at the limit, so
    // the no-change test is repeated.
    if (v == current)
        return false;
    selection.main[position] = byteOf(v);
    return true;
}

bool dragCurveSpecial(const AnalysisType& type, NextDrawSelection& selection, int v)
{
    if (!type.hasSpecial())
        return false;
    v = std::clamp(v, type.numberBase, curveSpecialHigh(type));
    if (!type.specialApart && holdsMain(type, selection, v))
        return false;
    if (selection.special[0] == v)
        return false;
    selection.special[0] = byteOf(v);
    selection.specialCount = 1;
    return true;
}

bool pushSpecialAside(const AnalysisType& type, NextDrawSelection& selection, int position)
{
    if (type.specialApart || !type.hasSpecial() || position < 0 || position >= type.mainSlots()
        || selection.special[0] != selection.main[position])
        return false;
    const int v = selection.special[0];
    const int high = type.numberBase + type.poolSize - 1;
    // Searches upward to the top of the main pool, then downward. With main numbers 5, 6, 9 and
    // special 6, the special moves to 7; the call returns false when every number is taken.
    for (int u = v + 1; u <= high; ++u) {
        if (!holdsMain(type, selection, u)) {
            selection.special[0] = byteOf(u);
            return true;
        }
    }
    for (int u = v - 1; u >= type.numberBase; --u) {
        if (!holdsMain(type, selection, u)) {
            selection.special[0] = byteOf(u);
            return true;
        }
    }
    return false;
}

} // namespace sarvello

namespace sarvello {

CurveLayout CurveLayout::compute(const AnalysisType& type, int height, int sampleCount, int zoom)
{
    CurveLayout l;
    l.poolSize = std::max(type.poolSize, 1);
    l.numberBase = type.numberBase;
    l.zoom = std::clamp(zoom, kMinCurveZoom, kMaxCurveZoom);
    l.step = curveStep(l.zoom);
    l.sampleCount = sampleCount;
    l.plotHeight = std::max(3 * height / 4 - 24, 8 * l.poolSize + 8);
    l.unit = std::max(1, l.plotHeight / (l.poolSize + 1));
    l.margin = (l.plotHeight - l.unit * (l.poolSize + 1)) / 2;
    // A margin under one unit is widened by a unit on both sides. Height 600 and pool 33 give
    // plotHeight 426, unit 12 and margin 9, which become margin 21 and plotHeight 450; top is then
    // 28.
    if (l.margin < l.unit) {
        l.margin += l.unit;
        l.plotHeight += 2 * l.unit;
    }
    l.top = std::max(0, (height - l.plotHeight - 94) / 2);
    return l;
}

int CurveLayout::yOfSum(double s) const
{
    const int n = std::max(sampleCount, 1);
    // Uses the same scale as yOf at value s / N, since yOf(v) = top + plotHeight - margin - unit·v
    // + unit·(numberBase - 1). The cast truncates toward zero.
    return top + plotHeight - margin - static_cast<int>(s * unit / n) + unit * (numberBase - 1);
}

int CurveLayout::valueAt(int y) const
{
    // Inverts yOf, with half a unit added so the nearest line wins. In the layout example, y = 397
    // (yOf(5)) gives 66 / 12 = 5; the clamp maps drags beyond the plot to the pool's ends.
    const int v = (unit / 2 + top + plotHeight - margin - y) / unit;
    return std::clamp(v, 1, poolSize) + numberBase - 1;
}

} // namespace sarvello
