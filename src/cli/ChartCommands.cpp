/*
 * Renders a data file's trend chart to a PNG without a window. It loads and sorts the draws and
 * sets up a TrendChartPainter with the initial zones, an empty next-draw selection and, with
 * --omission, an omission table. It then lays the chart out, saves it and prints the picture's
 * size and number of draws.
 */
#include "cli/AnalysisCommands.h"
#include "cli/CliCommand.h"

#include "analysis/TrendChart.h"
#include "analysis/ui/TrendChartPainter.h"

#include <climits>

namespace sarvello::cli {

int runTrend(const Call& call)
{
    int last = 0;
    if (!numberOption(call.args, QStringLiteral("--last"), 0, INT_MAX, 0, last))
        return usageError(call, QStringLiteral("--last 需要一个不小于 0 的整数（0：全部开奖）"));
    AnalysisInput in;
    if (!loadAnalysisType(call.arg(0), in))
        return BadInput;
    TrendOptions options;
    options.zones = initialZones(in.type.poolSize);
    options.showOmission = call.args.has(QStringLiteral("--omission"));
    const int count = static_cast<int>(in.draws.size());
    // The table is built over all draws even when --last shows fewer, so omissions count from the
    // start of the history.
    const OmissionTable omissions = options.showOmission ? OmissionTable(in.type, options, in.draws) : OmissionTable();
    const NextDrawSelection empty;
    TrendChartPainter chart;
    chart.setType(in.type);
    chart.setOptions(&options);
    // --last N shows only the final N draws: 200 draws with --last 50 start at row 150, and N
    // above the count starts at 0.
    chart.setDraws(in.draws, last > 0 ? std::max(0, count - last) : 0);
    chart.setSelection(&empty);
    chart.setOmissions(options.showOmission ? &omissions : nullptr);
    chart.layOut(0);
    QString error;
    if (!chart.savePng(call.arg(1), {}, &error)) {
        fileError(error, call.arg(1));
        return BadInput;
    }
    out(QStringLiteral("趋势图 %1×%2 像素，%3 期开奖\n")
            .arg(chart.chartSize().width())
            .arg(chart.chartSize().height())
            .arg(chart.layout().drawCount));
    return Success;
}

} // namespace sarvello::cli
