/*
 * Implements golden, curve and probability, each loading an analysis type with loadAnalysisType
 * and printing one indented JSON document. golden and curve share readSelectionOptions, which
 * parses --next against the loaded type and reseeds the shared randomSource when --seed is given.
 * curve then fills the selection at random, so a fixed seed makes its output repeat. Options that
 * need no file, such as --zoom and --window, are checked before loading, so a usage error is
 * reported even for an unreadable file.
 */
#include "cli/AnalysisCommands.h"
#include "cli/CliCommand.h"

#include "analysis/CurveTrajectory.h"
#include "analysis/GoldenSection.h"
#include "analysis/ProbabilityCounts.h"
#include "core/RandomSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>
#include <cmath>

namespace sarvello::cli {

namespace {

// --next and --seed, shared by golden and curve: the selection as given, the random source seeded when asked.
bool readSelectionOptions(const Call& call, const AnalysisType& type, NextDrawSelection& selection, int& code)
{
    // On failure code receives usageError's result for the caller to return; on success code is
    // left unchanged.
    const Arguments& a = call.args;
    if (a.values.contains(QStringLiteral("--next"))) {
        QString error;
        if (!parseSelection(type, a.value(QStringLiteral("--next")), selection, error)) {
            code = usageError(call, error);
            return false;
        }
    }
    if (a.values.contains(QStringLiteral("--seed"))) {
        bool ok = false;
        // toUInt rejects negative, non-numeric and overflowing text, so only 0..4294967295 passes.
        const uint32_t seed = a.value(QStringLiteral("--seed")).toUInt(&ok);
        if (!ok) {
            code = usageError(call, QStringLiteral("--seed 需要 0..4294967295 之间的整数"));
            return false;
        }
        // Seeding happens after --next is validated, so a bad --next leaves the generator as it
        // was.
        randomSource().seed(seed);
    }
    return true;
}

QJsonArray orderJson(const AnalysisType& type, const GoldTable::Row& row)
{
    QJsonArray shown;
    for (int c = 0; c < type.poolSize; ++c)
        shown.append(row.shownAt(c, type.numberBase));
    return shown;
}

// Rounds to four decimals: 0.123456 becomes 1234.56, then 1235, then 0.1235. Halves round away
// from zero, as std::round does.
double rounded(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

// The samples are transformed once. values evaluates curveSum at each sample's position i*step
// (widened to long long), while substeps evaluates it at every zoom-th position up to (n-1)*step;
// both are divided by n. With n = 3, step 8 and zoom 4, substeps visits x = 0, 4, 8, 12, 16.
QJsonObject trajectoryJson(const std::vector<double>& samples, int zoom)
{
    const auto transform = forwardTransform(samples);
    const int n = static_cast<int>(samples.size());
    const int step = curveStep(zoom);
    QJsonArray sampleArray;
    QJsonArray values;
    for (int i = 0; i < n; ++i) {
        sampleArray.append(samples[static_cast<std::size_t>(i)]);
        values.append(rounded(curveSum(transform, static_cast<long long>(i) * step, step) / n));
    }
    QJsonArray substeps;
    for (int x = 0; x <= (n - 1) * step; x += zoom)
        substeps.append(rounded(curveSum(transform, x, step) / n));
    return QJsonObject{{QStringLiteral("samples"), sampleArray}, {QStringLiteral("values"), values},
        {QStringLiteral("substeps"), substeps}};
}

QJsonArray intArray(auto&& values)
{
    QJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

} // namespace

// The file is loaded before the options are read, because --next is parsed against the type.
int runGolden(const Call& call)
{
    AnalysisInput in;
    if (!loadAnalysisType(call.arg(0), in))
        return BadInput;
    NextDrawSelection selection;
    int code = Success;
    if (!readSelectionOptions(call, in.type, selection, code))
        return code;
    const GoldTable table(in.type, in.draws);
    QJsonArray rows;
    for (int r = 0; r < table.drawCount(); ++r) {
        const GoldTable::Row row = table.row(r, in.draws);
        rows.append(QJsonObject{{QStringLiteral("issue"), QString::number(in.draws[static_cast<std::size_t>(r)].issue)},
            {QStringLiteral("shift"), row.shift}, {QStringLiteral("order"), orderJson(in.type, row)}});
    }
    // Row drawCount, one past the last draw, gives the next-draw shift and order.
    const GoldTable::Row next = table.row(table.drawCount(), in.draws);
    const QJsonObject json{{QStringLiteral("rows"), rows},
        {QStringLiteral("next"),
            QJsonObject{{QStringLiteral("shift"), next.shift}, {QStringLiteral("order"), orderJson(in.type, next)}}}};
    out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    return Success;
}

int runCurve(const Call& call)
{
    int zoom = 0;
    if (!numberOption(call.args, QStringLiteral("--zoom"), kMinCurveZoom, kMaxCurveZoom, 4, zoom))
        return usageError(call, QStringLiteral("--zoom 需要 %1..%2 之间的整数").arg(kMinCurveZoom).arg(kMaxCurveZoom));
    AnalysisInput in;
    if (!loadAnalysisType(call.arg(0), in))
        return BadInput;
    NextDrawSelection selection;
    int code = Success;
    if (!readSelectionOptions(call, in.type, selection, code))
        return code;
    // When there are no samples, the selection is not completed, positions stays empty and special
    // stays null, but the selection is still printed as given.
    const int n = curveSampleCount(static_cast<int>(in.draws.size()));
    if (n > 0 && !completeCurveSelection(in.type, randomSource(), selection)) {
        err(QStringLiteral("号码池容不下一注完整的号码\n"));
        return BadInput;
    }
    QJsonArray positions;
    QJsonValue special = QJsonValue::Null;
    if (n > 0) {
        for (int p = 0; p < in.type.mainSlots(); ++p)
            positions.append(trajectoryJson(curveSamples(in.draws, selection, p, n), zoom));
        if (in.type.hasSpecial())
            special = trajectoryJson(curveSamples(in.draws, selection, kCurveSpecial, n), zoom);
    }
    QJsonArray mains;
    for (int i = 0; i < selection.mainCount && i < kMainNumberSlots; ++i)
        mains.append(selection.main[i]);
    const QJsonObject json{{QStringLiteral("N"), n},
        {QStringLiteral("selection"),
            QJsonObject{{QStringLiteral("main"), mains},
                {QStringLiteral("special"),
                    selection.specialCount > 0 ? QJsonValue(selection.special[0]) : QJsonValue::Null}}},
        {QStringLiteral("positions"), positions}, {QStringLiteral("special"), special}};
    out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    return Success;
}

int runProbability(const Call& call)
{
    int window = 0;
    // 0 is both the fallback and an accepted value, meaning every draw.
    if (!numberOption(call.args, QStringLiteral("--window"), 0, INT_MAX, 0, window))
        return usageError(call, windowUsage());
    AnalysisInput in;
    if (!loadAnalysisType(call.arg(0), in))
        return BadInput;
    const ProbabilityCounts counts(in.type, in.draws, window, call.args.has(QStringLiteral("--special")));
    std::vector<int> total;
    std::vector<int> special;
    // Both total and special get one entry per counts row. Each positions array below holds that
    // row's count for one main slot.
    for (int r = 0; r < counts.rows(); ++r) {
        total.push_back(counts.total(r));
        special.push_back(counts.cell(r, ProbabilityCounts::kSpecialCell));
    }
    QJsonArray positions;
    for (int p = 0; p < in.type.mainSlots(); ++p) {
        std::vector<int> column;
        for (int r = 0; r < counts.rows(); ++r)
            column.push_back(counts.cell(r, p));
        positions.append(intArray(column));
    }
    const QJsonObject json{{QStringLiteral("total"), intArray(total)}, {QStringLiteral("positions"), positions},
        {QStringLiteral("special"), intArray(special)}};
    out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    return Success;
}

} // namespace sarvello::cli
