/*
 * Holds the statistics command and the helpers shared by the analysis commands: loading a data
 * file into an AnalysisInput sorted in history order, and parsing a next-draw selection. runStats
 * computes a STATDATA for every draw, each against the draw before it, and a row for the next-draw
 * selection when --next is given. It also computes a summary over the rows within the window, then
 * prints everything as one indented JSON document.
 */
#include "cli/AnalysisCommands.h"
#include "cli/CliCommand.h"

#include "analysis/DrawStatistics.h"
#include "core/DataFile.h"
#include "core/DrawRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <climits>

namespace sarvello::cli {

bool loadAnalysisType(const QString& path, AnalysisInput& input)
{
    DataFileLoad load;
    // openDataFile has already printed the reason for a failure.
    if (!openDataFile(path, load, false))
        return false;
    input.record = load.contents.type;
    input.type = AnalysisType::of(input.record);
    input.draws = load.contents.draws;
    // The history list's order: by the text of the issue.
    std::stable_sort(input.draws.begin(), input.draws.end(),
        [](const NUMSTRUCT& a, const NUMSTRUCT& b) { return issueTextLess(a.issue, b.issue); });
    return true;
}

namespace {

QJsonArray slotsJson(const int8_t (&cells)[20])
{
    QJsonArray array;
    // All 20 slots are written, whatever the counts.
    for (int v : cells)
        array.append(v);
    return array;
}

// The issue is taken as a QJsonValue so the next-draw row can carry text where the others carry a
// number.
QJsonObject rowJson(const AnalysisType& type, const STATDATA& s, const QJsonValue& issue)
{
    return QJsonObject{
        {QStringLiteral("issue"), issue},
        {QStringLiteral("total"), s.total},
        {QStringLiteral("oddSum"), s.oddSum},
        {QStringLiteral("oddCount"), s.oddCount},
        {QStringLiteral("acValue"), s.acValue},
        {QStringLiteral("bigCount"), s.bigCount},
        {QStringLiteral("smallCount"), s.smallCount},
        {QStringLiteral("remainderCount"), QJsonArray{s.remainderCount[0], s.remainderCount[1], s.remainderCount[2]}},
        {QStringLiteral("repeats"), slotsJson(s.repeats)},
        {QStringLiteral("runs"), slotsJson(s.runs)},
        {QStringLiteral("texts"),
            QJsonObject{{QStringLiteral("oddSum"), oddSumText(s)}, {QStringLiteral("average"), averageText(s)},
                {QStringLiteral("repeats"), repeatsText(type, s)}, {QStringLiteral("runs"), runsText(type, s)}}},
    };
}

QJsonArray countsJson(const std::vector<int>& counts)
{
    QJsonArray array;
    for (int c : counts)
        array.append(c);
    return array;
}

} // namespace

QString windowUsage()
{
    return QStringLiteral("--window 需要一个不小于 0 的整数（0：全部开奖）");
}

bool parseSelection(const AnalysisType& type, const QString& text, NextDrawSelection& selection, QString& error)
{
    // Every call starts from an empty selection.
    selection = NextDrawSelection{};
    // Splits on "+": "3 12 25+7" gives the main part "3 12 25" and the special part "7". Text
    // without "+" gives one part, and more than one "+" is refused.
    const QStringList halves = text.split(u'+');
    if (halves.size() > 2) {
        error = QStringLiteral("特别号码前只能有一个“+”");
        return false;
    }
    const QStringList mains = halves[0].split(u' ', Qt::SkipEmptyParts);
    // The count is checked before filling, so indexes into main stay below kMainNumberSlots.
    if (mains.size() > kMainNumberSlots) {
        error = QStringLiteral("基本号码最多 %1 个").arg(kMainNumberSlots);
        return false;
    }
    const int low = type.numberBase;
    // The pool's range, e.g. base 1 with a pool of 35 gives 1..35.
    const int high = type.numberBase + type.poolSize - 1;
    for (const QString& part : mains) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok || v < low || v > high) {
            error = QStringLiteral("基本号码应在 %1..%2 之间").arg(low).arg(high);
            return false;
        }
        selection.main[selection.mainCount++] = static_cast<int8_t>(v);
    }
    // Non-positional numbers are sorted ascending. Positional ones keep the order given, since
    // there the order is the position.
    if (!type.positional)
        std::sort(selection.main, selection.main + selection.mainCount);
    if (halves.size() == 2) {
        const QStringList specials = halves[1].split(u' ', Qt::SkipEmptyParts);
        // A separate special pool has `special` numbers, e.g. base 1 and special 12 give 1..12.
        // Otherwise the special comes from the main pool.
        const int specialHigh = type.numberBase + (type.separateSpecialPool ? type.special : type.poolSize) - 1;
        // ok starts false when there is not exactly one special or the type has none, and then
        // toInt is not called.
        bool ok = specials.size() == 1 && type.hasSpecial();
        const int v = ok ? specials[0].toInt(&ok) : 0;
        if (!ok || v < low || v > specialHigh) {
            error = type.hasSpecial() ? QStringLiteral("特别号码只能有一个，应在 %1..%2 之间").arg(low).arg(specialHigh)
                                      : QStringLiteral("这个彩票类型没有特别号码");
            return false;
        }
        selection.special[0] = static_cast<int8_t>(v);
        selection.specialCount = 1;
    }
    return true;
}

int runStats(const Call& call)
{
    const Arguments& a = call.args;
    int window = 0;
    // An absent --window leaves 0. A value that is not an integer or is below 0 is a usage error.
    if (!numberOption(a, QStringLiteral("--window"), 0, INT_MAX, 0, window))
        return usageError(call, windowUsage());
    AnalysisInput in;
    if (!loadAnalysisType(call.arg(0), in))
        return BadInput;
    NextDrawSelection selection;
    // Without --next the selection stays empty.
    if (a.contains(QStringLiteral("--next"))) {
        QString error;
        if (!parseSelection(in.type, a.value(QStringLiteral("--next")), selection, error))
            return usageError(call, error);
    }
    const bool includeSpecial = a.has(QStringLiteral("--special"));

    std::vector<STATDATA> rows;
    rows.reserve(in.draws.size());
    QJsonArray rowsJson;
    for (std::size_t i = 0; i < in.draws.size(); ++i) {
        // The first draw is compared with no previous draw.
        rows.push_back(computeStatData(in.type, in.draws[i], i > 0 ? &in.draws[i - 1] : nullptr, includeSpecial));
        rowsJson.append(rowJson(in.type, rows.back(), QString::number(in.draws[i].issue)));
    }
    QJsonValue next = QJsonValue::Null;
    NUMSTRUCT nextDraw{};
    // The next row is produced only when --next was given and nextDrawRecord accepts the
    // selection. Otherwise "next" is JSON null.
    if (a.values.contains(QStringLiteral("--next")) && nextDrawRecord(in.type, selection, nextDraw)) {
        const STATDATA s = computeStatData(in.type, nextDraw, in.draws.empty() ? nullptr : &in.draws.back(),
            includeSpecial && selection.specialCount > 0);
        next = rowJson(in.type, s, QStringLiteral("下一期"));
    }
    // The summary is computed over the per-draw rows with the window from --window.
    const NumberSummary summary = summarizeNumbers(in.type, rows, window, includeSpecial);
    const QJsonObject json{
        {QStringLiteral("rows"), rowsJson},
        {QStringLiteral("next"), next},
        {QStringLiteral("summary"),
            QJsonObject{{QStringLiteral("occurrences"), countsJson(summary.occurrences)},
                {QStringLiteral("repeats"), countsJson(summary.repeats)},
                {QStringLiteral("runs"), countsJson(summary.runs)},
                {QStringLiteral("averages"),
                    QJsonArray{summary.averages[0], summary.averages[1], summary.averages[2]}}}},
    };
    out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    return Success;
}

} // namespace sarvello::cli
