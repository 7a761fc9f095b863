#include "shell/CMainFrame.h"
#include "shell/MessageBoxPrompt.h"

#include "core/CurrentType.h"
#include "core/DataDirectory.h"
#include "core/Prompt.h"
#include "core/RandomSource.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pellwick"));
    QApplication::setApplicationName(QStringLiteral("Sarvello"));

    sarvello::MessageBoxPrompt messageBoxes;
    sarvello::setPrompt(&messageBoxes);
    sarvello::currentType().dataDir = sarvello::dataDirectory();
    sarvello::randomSource().seedFromTime(static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch()));

    sarvello::CMainFrame frame;
    frame.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        frame.openType(args.at(1));
    return QApplication::exec();
}
