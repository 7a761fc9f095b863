#include "cli/CliCommand.h"

#include "core/QtTranslations.h"

#include <QCoreApplication>
#if defined(SARVELLO_CLI_CHARTS) || defined(SARVELLO_CLI_PDF)
#include <QGuiApplication>
#endif

#include <memory>

using namespace sarvello::cli;

namespace {

// Commands that paint (charts, printed pages) need fonts and a paint device, and so a GUI application, on the
// offscreen platform unless another is asked for.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
#if defined(SARVELLO_CLI_CHARTS) || defined(SARVELLO_CLI_PDF)
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (needsGui(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sarvello"));
    // Network errors of the update come from Qt; they print in Chinese like the rest of the update log.
    sarvello::installQtTranslations(*app);
    return dispatch(QCoreApplication::arguments().mid(1));
}
