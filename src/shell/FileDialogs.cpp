/*
 * Answers each open or save question through a hook set by setFileDialogHook, or else through a
 * QFileDialog with Chinese labels; in both cases an empty string means Cancel. The hook is one
 * process-wide function that stays until it is replaced. Setting an empty function brings back the
 * real dialog.
 */
#include "shell/FileDialogs.h"

#include "controls/ui/DialogFrame.h"

#include <QFileDialog>

namespace sarvello {

namespace {

FileDialogHook& hook()
{
    // A function-local static, built on first use and shared by both questions.
    static FileDialogHook h;
    return h;
}

// Qt's own file dialog, with the texts of its fields in the program's language.
QString runDialog(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.caption, request.directory, request.filter);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    useDialogTitleBar(&dialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only an existing file; saving accepts any name.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The caller completes the name with the default suffix and asks before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围："));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名(&N)："));
    dialog.setLabelText(
        QFileDialog::FileType, request.save ? QStringLiteral("保存类型：") : QStringLiteral("文件类型："));
    dialog.setLabelText(QFileDialog::Accept, request.save ? QStringLiteral("保存(&S)") : QStringLiteral("打开(&O)"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty string when nothing is selected, which callers read as Cancel.
    return dialog.selectedFiles().value(0);
}

} // namespace

void setFileDialogHook(FileDialogHook h)
{
    hook() = std::move(h);
}

QString askOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    const FileDialogRequest request{false, caption, directory, filter, {}};
    // An empty std::function tests false, so the real dialog runs.
    return hook() ? hook()(request) : runDialog(parent, request);
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
    const QString& defaultSuffix)
{
    const FileDialogRequest request{true, caption, directory, filter, defaultSuffix};
    return hook() ? hook()(request) : runDialog(parent, request);
}

} // namespace sarvello
