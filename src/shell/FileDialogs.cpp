#include "shell/FileDialogs.h"

#include <QFileDialog>

namespace sarvello {

namespace {

FileDialogHook& hook()
{
    static FileDialogHook h;
    return h;
}

} // namespace

void setFileDialogHook(FileDialogHook h)
{
    hook() = std::move(h);
}

QString askOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    if (hook())
        return hook()({false, caption, directory, filter});
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    if (hook())
        return hook()({true, caption, directory, filter});
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

} // namespace sarvello
