/*
 * Starts the desktop program: it sets Qt's application identity and translations, routes prompts
 * to message boxes, then runs the event loop.
 */
#include "shell/CVornelApp.h"
#include "shell/MessageBoxPrompt.h"

#include "core/Prompt.h"
#include "core/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pellwick"));
    QApplication::setApplicationName(QStringLiteral("Sarvello"));
    QApplication::setApplicationVersion(QStringLiteral(SARVELLO_VERSION));
    sarvello::installQtTranslations(app);

    sarvello::MessageBoxPrompt messageBoxes;
    sarvello::setPrompt(&messageBoxes);
    sarvello::CVornelApp vornel;
    // A failed start-up exits with 0 without entering the event loop.
    if (!vornel.initInstance(QApplication::arguments()))
        return 0;
    return QApplication::exec();
}
