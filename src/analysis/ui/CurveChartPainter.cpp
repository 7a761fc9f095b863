/*
 * Draws the curve chart: setData builds, for each main position and for the special number when
 * the type has one, a Trajectory of samples plus its forward transform, and keeps the issues of
 * the sampled draws. layOut must come after setData, because it reads the sample count that
 * setData stores in the layout. paint draws the background and then the trajectories. Between
 * beginDrag and endDrag, paint copies a cached picture and draws only the dragged line, as long as
 * the window is unchanged. hitTest, trajectoryY and endPoint map between chart points and
 * trajectories for the mouse code.
 */
#include "analysis/ui/CurveChartPainter.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace sarvello {

namespace {

// Fills for the plot, the band under it and the scale strip, the colour of the grid lines, and the
// colour of the special number's line.
const QColor kPlot(80, 80, 80);
const QColor kBand(100, 100, 100);
const QColor kScale(20, 20, 80);
const QColor kLine(110, 110, 110);
const QColor kSpecialColor(170, 0, 221);

// A fixed 12-pixel font for the issue labels under the samples, so that rotating them gives the
// same height on every platform.
QFont verticalFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

} // namespace

// There are ten colours, one per position; positions outside 0 to 9 clamp to the nearest end, so
// -1 gets the first colour and 12 gets the last.
QColor CurveChartPainter::positionColor(int position)
{
    static const QColor colors[] = {{255, 136, 0}, {255, 170, 0}, {255, 221, 0}, {170, 255, 0}, {0, 255, 0},
        {0, 255, 170}, {0, 255, 255}, {0, 170, 255}, {0, 0, 255}, {136, 0, 255}};
    return colors[std::clamp(position, 0, 9)];
}

// The trajectories are cleared first, so none survives from an earlier call when n is 0. Only the
// sample count in the layout is updated here; layOut must run afterwards to place anything.
void CurveChartPainter::setData(std::span<const NUMSTRUCT> draws, const NextDrawSelection& selection)
{
    const int n = curveSampleCount(static_cast<int>(draws.size()));
    m_layout.sampleCount = n;
    m_main.clear();
    m_special.reset();
    m_issues.clear();
    if (n == 0)
        return;
    // m_main is indexed by position, so the trajectory id of a main position is its index. The
    // special number is kept apart under kCurveSpecial.
    for (int p = 0; p < m_type.mainSlots(); ++p) {
        Trajectory t;
        t.samples = curveSamples(draws, selection, p, n);
        t.transform = forwardTransform(t.samples);
        m_main.push_back(std::move(t));
    }
    if (m_type.hasSpecial()) {
        Trajectory t;
        t.samples = curveSamples(draws, selection, kCurveSpecial, n);
        t.transform = forwardTransform(t.samples);
        m_special = std::move(t);
    }
    // There are n-1 issues, from the last draws; sample n-1 is the next-draw selection and has no
    // issue. With 100 draws and n = 30, first is 71 and the issues of draws 71 to 99 are kept.
    const int first = static_cast<int>(draws.size()) - n + 1;
    for (int i = 0; i < n - 1; ++i)
        m_issues.push_back(draws[static_cast<std::size_t>(first + i)].issue);
}

// Only one trajectory is rebuilt, and it keeps the current sample count, so the layout stays
// valid. An unknown id, or kCurveSpecial when the type has no special number, changes nothing.
void CurveChartPainter::updateTrajectory(int id, std::span<const NUMSTRUCT> draws, const NextDrawSelection& selection)
{
    Trajectory* t = nullptr;
    if (id == kCurveSpecial && m_special)
        t = &*m_special;
    else if (id >= 0 && id < static_cast<int>(m_main.size()))
        t = &m_main[static_cast<std::size_t>(id)];
    if (!t)
        return;
    t->samples = curveSamples(draws, selection, id, m_layout.sampleCount);
    t->transform = forwardTransform(t->samples);
}

// The sample count survives the recompute because it is passed back in. Without options the zoom
// is 4, the same as the CurveOptions default.
void CurveChartPainter::layOut(int height)
{
    const int n = m_layout.sampleCount;
    m_layout = CurveLayout::compute(m_type, height, n, m_options ? m_options->zoom : 4);
}

// Returns null for an id outside m_main, and for kCurveSpecial when no special trajectory was
// built.
const CurveChartPainter::Trajectory* CurveChartPainter::trajectory(int id) const
{
    if (id == kCurveSpecial)
        return m_special ? &*m_special : nullptr;
    if (id < 0 || id >= static_cast<int>(m_main.size()))
        return nullptr;
    return &m_main[static_cast<std::size_t>(id)];
}

// Without options, a default CurveOptions is used, which shows every trajectory. A trajectory that
// does not exist is never shown.
bool CurveChartPainter::trajectoryShown(int id) const
{
    const CurveOptions options = m_options ? *m_options : CurveOptions{};
    if (!trajectory(id))
        return false;
    if (id == kCurveSpecial)
        return options.showSpecial;
    return options.showMain && options.visible[static_cast<std::size_t>(id)];
}

QSize CurveChartPainter::chartSize() const
{
    return QSize(m_layout.chartWidth(), m_layout.chartHeight());
}

// In curve mode, the transform is summed at the offset from the scale. In line mode, the value is
// interpolated between neighbouring samples: with a step of 20 and an offset of 50, i is 2 and y
// lies halfway between samples 2 and 3. The offset is clamped, so x left of the scale gives the
// first sample and x past the end gives the last. An empty or unknown trajectory gives 0.
int CurveChartPainter::trajectoryY(int id, int x) const
{
    const Trajectory* t = trajectory(id);
    if (!t || t->samples.empty())
        return 0;
    const CurveLayout& l = m_layout;
    const bool curve = !m_options || m_options->curveMode;
    if (curve)
        return l.yOfSum(curveSum(t->transform, x - CurveLayout::kScaleWidth, l.step));
    const int n = static_cast<int>(t->samples.size());
    const int offset = std::clamp(x - CurveLayout::kScaleWidth, 0, (n - 1) * l.step);
    const int i = std::min(offset / l.step, n - 1);
    const int y0 = l.yOf(static_cast<int>(t->samples[static_cast<std::size_t>(i)]));
    if (i == n - 1)
        return y0;
    const int y1 = l.yOf(static_cast<int>(t->samples[static_cast<std::size_t>(i + 1)]));
    return y0 + (y1 - y0) * (offset - i * l.step) / l.step;
}

// The last sample is the next-draw selection, placed at lastX; an unknown or empty trajectory
// gives QPoint().
QPoint CurveChartPainter::endPoint(int id) const
{
    const Trajectory* t = trajectory(id);
    if (!t || t->samples.empty())
        return {};
    return QPoint(m_layout.lastX(), m_layout.yOf(static_cast<int>(t->samples.back())));
}

// Points left of the scale, or more than 16 px right of the last sample, never hit. Within 6 px of
// lastX the point tests against the end point, which can then be dragged. A line hits if it is
// less than half a unit away, and an end point also hits within 3 px.
std::optional<CurveChartPainter::Hit> CurveChartPainter::hitTest(QPoint point) const
{
    const CurveLayout& l = m_layout;
    if (l.sampleCount == 0 || point.x() > l.lastX() + 16 || point.x() < CurveLayout::kScaleWidth)
        return std::nullopt;
    const bool end = point.x() >= l.lastX() - 6;
    const int x = end ? l.lastX() : point.x();
    auto test = [&](int id) -> std::optional<Hit> {
        if (!trajectoryShown(id))
            return std::nullopt;
        const int y = end ? endPoint(id).y() : trajectoryY(id, x);
        if (std::abs(point.y() - y) < l.unit / 2 || (end && std::abs(point.y() - y) <= 3))
            return Hit{id, end};
        return std::nullopt;
    };
    // Main positions are tried from the last one down, then the special number. This is the
    // reverse of the drawing order, so the line drawn on top wins where lines overlap.
    for (int p = static_cast<int>(m_main.size()) - 1; p >= 0; --p) {
        if (auto hit = test(p))
            return hit;
    }
    return test(kCurveSpecial);
}

// The highlight is cleared before painting, so no line in the cached picture is bold. The painter
// is translated so that the window's top-left lands at the pixmap origin. The background and every
// shown trajectory except the dragged one are painted into it.
void CurveChartPainter::beginDrag(int id, const QRect& window)
{
    m_dragged = id;
    m_highlighted = kNone;
    m_dragWindow = window;
    m_dragBackground = QPixmap(window.size());
    QPainter p(&m_dragBackground);
    p.translate(-window.topLeft());
    p.setClipRect(window);
    paintBackground(p, window, window);
    paintTrajectories(p, window, false, true);
}

// A null pixmap makes paint fall back to drawing everything.
void CurveChartPainter::endDrag()
{
    m_dragged = kNone;
    m_dragBackground = QPixmap();
}

// The cached picture is used only while the window equals the one given to beginDrag; after a
// scroll everything is drawn again. The exposed rectangle is shifted into pixmap coordinates for
// the copy.
void CurveChartPainter::paint(QPainter& painter, const QRect& exposed, const QRect& window) const
{
    if (m_dragged != kNone && !m_dragBackground.isNull() && window == m_dragWindow) {
        // Only the dragged trajectory moves: the rest comes from the picture kept when the drag began.
        painter.drawPixmap(exposed.topLeft(), m_dragBackground, exposed.translated(-window.topLeft()));
        paintTrajectories(painter, exposed, true, false);
        return;
    }
    paintBackground(painter, exposed, window);
    paintTrajectories(painter, exposed, true, true);
}

void CurveChartPainter::paintBackground(QPainter& painter, const QRect& exposed, const QRect& window) const
{
    const CurveLayout& l = m_layout;
    // The plot is filled, then the band under plotBottom, clamped to zero height when the exposed
    // area ends above the band.
    painter.fillRect(exposed, kPlot);
    const int plotBottom = l.top + l.plotHeight;
    painter.fillRect(
        QRect(exposed.left(), plotBottom, exposed.width(), std::max(0, exposed.bottom() - plotBottom + 1)), kBand);
    painter.setPen(kLine);
    // There is one horizontal line per pool number, one unit apart, starting one unit below the
    // top margin.
    for (int i = 1; i <= l.poolSize; ++i) {
        const int y = l.top + l.margin + l.unit * i;
        painter.drawLine(exposed.left(), y, exposed.right(), y);
    }
    // The samples: grid lines and their issues, written upward.
    const int n = l.sampleCount;
    // The range is widened by 20 px on each side, so a sample whose rotated label reaches into the
    // exposed area is drawn as well.
    const int firstSample = std::max(0, (exposed.left() - CurveLayout::kScaleWidth - 20) / l.step);
    const int endSample = std::min(n, (exposed.right() - CurveLayout::kScaleWidth + 20) / l.step + 1);
    painter.setFont(verticalFont());
    for (int s = firstSample; s < endSample; ++s) {
        const int x = l.xOf(s);
        painter.setPen(kLine);
        painter.drawLine(x, l.top + l.margin + l.unit, x, plotBottom - l.margin - l.unit);
        painter.save();
        // After the -90° rotation the local x axis points up. The right-aligned rectangle from -46
        // to 0 puts the end of the text 4 px under the plot, and the text runs downward from
        // there, read bottom to top.
        painter.translate(x - 6, plotBottom + 4);
        painter.rotate(-90);
        const bool next = s == n - 1;
        painter.setPen(next ? QColor(255, 0, 0) : QColor(50, 150, 50));
        const QString text = next ? QStringLiteral("下一期") : QString::number(m_issues[static_cast<std::size_t>(s)]);
        painter.drawText(QRect(-46, -12, 46, 14), Qt::AlignRight | Qt::AlignVCenter, text);
        painter.restore();
    }
    // The scale stays at the window's left.
    const int left = window.left();
    painter.fillRect(QRect(left, exposed.top(), CurveLayout::kScaleWidth, exposed.height()), kScale);
    QFont small = QGuiApplication::font();
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(QColor(180, 180, 180));
    // Below 25 px per unit, only multiples of 5 are labelled, starting at the first one not below
    // numberBase: base 1 gives 5, 10 and so on, base 0 gives 0, 5 and so on. Otherwise every
    // number is labelled.
    const int firstLabel = l.unit < 25 ? 5 * ((l.numberBase + 4) / 5) : l.numberBase;
    const int every = l.unit < 25 ? 5 : 1;
    for (int v = firstLabel; v < l.numberBase + l.poolSize; v += every)
        painter.drawText(QRect(left, l.yOf(v) - 8 - 6, 18, 12), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    painter.setPen(QColor(0, 200, 180));
    painter.drawText(QRect(left, plotBottom + 4, CurveLayout::kScaleWidth, 40), Qt::AlignHCenter | Qt::AlignTop,
        QStringLiteral("期\n号"));
}

// Lines are clipped to the plot band and kept right of kScaleWidth. The special number is drawn
// first, then the main positions in order, and the dragged line last so it lies on top. beginDrag
// asks for only the others; paint during a drag asks for only the dragged line.
void CurveChartPainter::paintTrajectories(
    QPainter& painter, const QRect& exposed, bool withDragged, bool othersToo) const
{
    const CurveLayout& l = m_layout;
    painter.save();
    painter.setClipRect(QRect(std::max(exposed.left(), CurveLayout::kScaleWidth), l.top, exposed.width(), l.plotHeight)
                            .intersected(exposed),
        Qt::IntersectClip);
    painter.setBackgroundMode(Qt::TransparentMode);
    if (othersToo) {
        if (m_special && m_dragged != kCurveSpecial && trajectoryShown(kCurveSpecial))
            paintTrajectory(painter, kCurveSpecial, exposed);
        for (int p = 0; p < static_cast<int>(m_main.size()); ++p) {
            if (p != m_dragged && trajectoryShown(p))
                paintTrajectory(painter, p, exposed);
        }
    }
    if (withDragged && m_dragged != kNone && trajectory(m_dragged))
        paintTrajectory(painter, m_dragged, exposed);
    painter.restore();
}

void CurveChartPainter::paintTrajectory(QPainter& painter, int id, const QRect& exposed) const
{
    // Callers pass only ids for which trajectory() is not null, so t is used unchecked.
    const Trajectory* t = trajectory(id);
    const CurveLayout& l = m_layout;
    const int n = static_cast<int>(t->samples.size());
    if (n == 0)
        return;
    const bool special = id == kCurveSpecial;
    const QColor colour = special ? kSpecialColor : positionColor(id);
    // The dragged or highlighted line is drawn 2 px wide.
    const bool bold = id == m_dragged || id == m_highlighted;
    painter.setPen(QPen(colour, bold ? 2 : 1));
    // The polyline starts and ends one step beyond the exposed area, so segments crossing its
    // edges are drawn whole.
    const int fromX = std::max(exposed.left() - l.step, CurveLayout::kScaleWidth);
    const int toX = std::min(exposed.right() + l.step, l.lastX());
    if (fromX <= toX) {
        QPolygon line;
        if (!m_options || m_options->curveMode) {
            // Every zoom pixels from the first visible sample's side, and the last sample itself.
            const int start = fromX - (fromX - CurveLayout::kScaleWidth) % l.zoom;
            for (int x = start; x < toX; x += l.zoom)
                line << QPoint(x, trajectoryY(id, x));
            line << QPoint(toX, trajectoryY(id, toX));
        } else {
            // One extra sample on the right closes the segment that leaves the exposed area.
            const int first = std::max(0, (fromX - CurveLayout::kScaleWidth) / l.step);
            const int last = std::min(n - 1, (toX - CurveLayout::kScaleWidth) / l.step + 1);
            for (int s = first; s <= last; ++s)
                line << QPoint(l.xOf(s), l.yOf(static_cast<int>(t->samples[static_cast<std::size_t>(s)])));
        }
        painter.drawPolyline(line);
    }
    // The samples of the draws as dots, the selection as the end marker.
    painter.setPen(special ? QColor(150, 150, 255) : QColor(255, 255, 200));
    painter.setBrush(Qt::black);
    const int first = std::max(0, (exposed.left() - CurveLayout::kScaleWidth - 4) / l.step);
    // end never passes n-1, so the last sample (the selection) gets no dot; it gets the end marker
    // instead.
    const int end = std::min(n - 1, (exposed.right() - CurveLayout::kScaleWidth + 4) / l.step + 1);
    for (int s = first; s < end; ++s)
        painter.drawEllipse(QPoint(l.xOf(s), l.yOf(static_cast<int>(t->samples[static_cast<std::size_t>(s)]))), 2, 2);
    painter.setBrush(Qt::NoBrush);
    const QPoint tip = endPoint(id);
    // The marker and its value are skipped when they are more than 40 px outside the exposed area;
    // within that distance, the label can still reach into it.
    if (tip.x() > exposed.right() + 40 || tip.x() < exposed.left() - 40)
        return;
    const bool dragged = id == m_dragged;
    // The dragged end point gets a larger square, 6 px outer and 4 px inner instead of 4 and 2.
    const int outer = dragged ? 6 : 4;
    const int inner = dragged ? 4 : 2;
    painter.fillRect(QRect(tip.x() - outer / 2, tip.y() - outer / 2, outer, outer),
        special ? QColor(200, 200, 255) : QColor(255, 0, 0));
    painter.fillRect(QRect(tip.x() - inner / 2, tip.y() - inner / 2, inner, inner),
        special ? QColor(100, 0, 255) : QColor(0, 255, 0));
    painter.setPen(colour);
    painter.setFont(QGuiApplication::font());
    const int value = static_cast<int>(t->samples.back());
    // The special number's value is marked with a trailing "*".
    painter.drawText(tip + QPoint(8, -8), special ? QStringLiteral("%1*").arg(value) : QString::number(value));
}

} // namespace sarvello
