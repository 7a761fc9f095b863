#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace sarvello {

// The open and save file dialogs of the shell, with a seam for tests: a hook set here answers instead of the
// dialog (an empty answer is Cancel).
struct FileDialogRequest {
    bool save = false;
    QString caption;
    QString directory;
    QString filter;
};
using FileDialogHook = std::function<QString(const FileDialogRequest&)>;
void setFileDialogHook(FileDialogHook hook);

QString askOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);

} // namespace sarvello
