#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace sarvello {

// The open and save file dialogs of the shell, with a seam for tests: a hook set here answers instead of the
// dialog (an empty answer is Cancel). The save dialog does not ask before replacing a file: the caller, who
// completes the name with the default suffix, asks through prompt().
struct FileDialogRequest {
    bool save = false;
    QString caption;
    QString directory;
    QString filter;
    // Added by the dialog to a name typed without a suffix (save only), without its dot.
    QString defaultSuffix;
};
using FileDialogHook = std::function<QString(const FileDialogRequest&)>;
void setFileDialogHook(FileDialogHook hook);

QString askOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
    const QString& defaultSuffix = {});

} // namespace sarvello
