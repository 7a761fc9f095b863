#include "cli/CliCommand.h"

#include "core/QtTranslations.h"

#include <QCoreApplication>
#ifdef SARVELLO_CLI_PDF
#include <QGuiApplication>
#endif

#include <cstring>
#include <memory>

using namespace sarvello::cli;

#ifdef SARVELLO_CLI_CHARTS
namespace sarvello::cli {
std::unique_ptr<QCoreApplication> makeChartApplication(int& argc, char** argv);
}
#endif

namespace {

// Commands that draw pictures need a GUI application (without a screen).
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
#ifdef SARVELLO_CLI_CHARTS
    if (argc > 1 && std::strcmp(argv[1], "trend") == 0)
        return makeChartApplication(argc, argv);
#endif
#ifdef SARVELLO_CLI_PDF
    // Painting a PDF needs fonts, and so a GUI application, on the offscreen platform.
    if (argc > 2 && std::strcmp(argv[1], "list") == 0 && std::strcmp(argv[2], "pdf") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    return std::make_unique<QCoreApplication>(argc, argv);
}

void printOverview()
{
    out(QStringLiteral("usage: sarvello-cli COMMAND [ARGS...]\n\ncommands:\n"));
    for (const CliCommand& command : commands())
        out(QStringLiteral("  %1\n").arg(QString::fromUtf8(command.usage)));
    out(QStringLiteral("\n'sarvello-cli COMMAND --help' describes one command.\n"));
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sarvello"));
    // Network errors of the update come from Qt; they print in Chinese like the rest of the update log.
    sarvello::installQtTranslations(*app);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printOverview();
        return WrongUsage;
    }
    const QString name = args.takeFirst();
    if (name == QStringLiteral("--help") || name == QStringLiteral("help")) {
        printOverview();
        return Success;
    }
    for (const CliCommand& command : commands()) {
        if (name != QLatin1StringView(command.name))
            continue;
        if (args.contains(QStringLiteral("--help"))) {
            out(QStringLiteral("usage: sarvello-cli %1\n\n%2\n")
                    .arg(QString::fromUtf8(command.usage), QString::fromUtf8(command.help)));
            return Success;
        }
        return command.run(args);
    }
    err(QStringLiteral("sarvello-cli: unknown command '%1'\n").arg(name));
    printOverview();
    return WrongUsage;
}
