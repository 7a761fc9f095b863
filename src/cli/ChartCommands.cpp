#include "cli/AnalysisCommands.h"
#include "cli/CliCommand.h"

#include "analysis/TrendChart.h"
#include "analysis/ui/TrendChartPainter.h"

#include <QGuiApplication>

#include <memory>

namespace sarvello::cli {

std::unique_ptr<QCoreApplication> makeChartApplication(int& argc, char** argv)
{
    // Pictures need fonts and a paint device, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int runTrend(const QStringList& args)
{
    const CliCommand& self = commandNamed("trend");
    const Arguments a = parseArguments(args, {QStringLiteral("--last")}, {QStringLiteral("--omission")});
    if (!a.error.isEmpty() || a.positional.size() != 2)
        return usageError(self, a.error.isEmpty() ? QStringLiteral("expected a data file and a PNG file") : a.error);
    bool lastOk = true;
    const int last = a.values.contains(QStringLiteral("--last")) ? a.value(QStringLiteral("--last")).toInt(&lastOk) : 0;
    if (!lastOk || last < 0)
        return usageError(self, QStringLiteral("--last needs a whole number (0: every draw)"));
    AnalysisInput in;
    if (!loadAnalysisType(a.positional[0], in))
        return BadInput;
    TrendOptions options;
    options.zones = initialZones(in.type.poolSize);
    options.showOmission = a.has(QStringLiteral("--omission"));
    const int count = static_cast<int>(in.draws.size());
    const OmissionTable omissions = options.showOmission ? OmissionTable(in.type, options, in.draws) : OmissionTable();
    const NextDrawSelection empty;
    TrendChartPainter chart;
    chart.setType(in.type);
    chart.setOptions(&options);
    chart.setDraws(in.draws, last > 0 ? std::max(0, count - last) : 0);
    chart.setSelection(&empty);
    chart.setOmissions(options.showOmission ? &omissions : nullptr);
    chart.layOut(0);
    QString error;
    if (!chart.savePng(a.positional[1], {}, &error)) {
        err(error + u'\n');
        return BadInput;
    }
    out(QStringLiteral("%1 x %2, %3 draws\n")
            .arg(chart.chartSize().width())
            .arg(chart.chartSize().height())
            .arg(chart.layout().drawCount));
    return Success;
}

} // namespace sarvello::cli
