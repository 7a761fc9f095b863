#pragma once

#include "analysis/AnalysisType.h"
#include "core/RandomSource.h"
#include "core/Records.h"
#include "purchase/PurchaseSources.h"

#include <complex>
#include <span>
#include <vector>

namespace sarvello {

// The curve trajectory: for each main position (and the special number) the values of the last draws and the
// next-draw selection as samples, their discrete Fourier transform, and the smooth curve evaluated from it the way
// the view draws it (whole-degree angles, a sine table of four decimals).

inline constexpr int kMaxCurveSamples = 256;
inline constexpr int kMinCurveZoom = 1;
inline constexpr int kMaxCurveZoom = 10;
inline constexpr int kCurveSpecial = -1; // the trajectory of the special number

// The largest power of two not above `drawCount`, at most 256; 0 without draws.
int curveSampleCount(int drawCount);

// Pixels per sample at `zoom`.
inline int curveStep(int zoom)
{
    return 16 * zoom;
}

// The N samples of a trajectory (`position` a main position or kCurveSpecial): the signed values of the last N - 1
// draws and, last, the selection's slot.
std::vector<double> curveSamples(
    std::span<const NUMSTRUCT> draws, const NextDrawSelection& selection, int position, int sampleCount);

// The forward transform of `samples` (a power of two of them): bit reversal, then radix-2 butterflies; no scaling.
std::vector<std::complex<double>> forwardTransform(std::span<const double> samples);

// sin and cos of a whole number of degrees from the table of sin 0° ... 90° rounded to four decimals.
double tableSin(int degrees);
double tableCos(int degrees);

// The curve's sum s at pixel offset `x` from the plot's left edge for `step` pixels per sample; s / N is the value.
// The angles are computed in 64 bits, so every zoom gives the same curve.
double curveSum(std::span<const std::complex<double>> transform, long long x, int step);

// Completes the selection for the curve: the missing main numbers drawn as the random pick draws them, and a missing
// special number. False (the selection as it was) when the pool cannot hold them. `changed` tells whether anything
// was drawn.
bool completeCurveSelection(
    const AnalysisType& type, RandomSource& random, NextDrawSelection& selection, bool* changed = nullptr);

// The highest value the special number may take: its own pool for separate pools, else the main pool.
int curveSpecialHigh(const AnalysisType& type);

// Dragging the end point of main position `position` to value `v` (already inside the pool). Unless the type is
// positional the slots stay ascending: v stops at the neighbours' values (one apart unless repeats are allowed).
// True when the slot changed.
bool dragCurveMain(const AnalysisType& type, NextDrawSelection& selection, int position, int v);
// Dragging the special number's end point to `v`: refused onto a selected main number unless the special number is
// apart; held inside the special pool. True when it changed.
bool dragCurveSpecial(const AnalysisType& type, NextDrawSelection& selection, int v);
// After a main position's drag: a special number of the same pool that now equals that position's value moves to
// the nearest free number above it, else below it. True when it moved.
bool pushSpecialAside(const AnalysisType& type, NextDrawSelection& selection, int position);

} // namespace sarvello

namespace sarvello {

// Where the curve view puts things for a window `height` pixels high: a plot of one line per pool number, samples
// `step` pixels apart from x = 20, the issues in a band below.
struct CurveLayout {
    static constexpr int kScaleWidth = 20;

    int plotHeight = 0;
    int unit = 1;
    int margin = 0;
    int top = 0;
    int step = 64;
    int zoom = 4;
    int sampleCount = 0;
    int poolSize = 1;
    int numberBase = 1;

    static CurveLayout compute(const AnalysisType& type, int height, int sampleCount, int zoom);

    int xOf(int sample) const { return kScaleWidth + sample * step; }
    int yOf(int v) const { return top + plotHeight - margin - unit * (v - numberBase + 1); }
    // The screen y of a curve sum `s` (s / N is the value).
    int yOfSum(double s) const;
    // The value a drag at `y` points at, inside the pool.
    int valueAt(int y) const;
    int lastX() const { return xOf(sampleCount > 0 ? sampleCount - 1 : 0); }
    int chartWidth() const { return sampleCount * step + 28; }
    int chartHeight() const { return plotHeight + 2 * top + 54; }
};

} // namespace sarvello
