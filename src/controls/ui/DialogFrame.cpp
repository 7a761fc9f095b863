#include "controls/ui/DialogFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace sarvello {

void useDialogTitleBar(QWidget* dialog)
{
    // CustomizeWindowHint makes the window list its buttons; without it the window manager shows them all.
    const Qt::WindowFlags type = dialog->windowFlags() & Qt::WindowType_Mask;
    dialog->setWindowFlags(
        type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void centreOnScreen(QWidget* window, const QWidget* screenOf)
{
    QScreen* screen = screenOf ? screenOf->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->adjustSize();
    window->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->availableGeometry()));
}

} // namespace sarvello
