/*
 * Implements Prompt with a modal QMessageBox built anew for each question and parented to the
 * active window. The request's icon and button set are mapped one to one onto Qt's, the standard
 * buttons get Chinese captions, and the button pressed is mapped back to an Answer. ask is
 * askWithDetail with an empty detail.
 */
#include "shell/MessageBoxPrompt.h"

#include "controls/ui/DialogFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace sarvello {

Prompt::Answer MessageBoxPrompt::ask(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    // An empty informative text adds nothing to the box.
    return askWithDetail(text, {}, title, buttons, icon);
}

Prompt::Answer MessageBoxPrompt::askWithDetail(
    const QString& text, const QString& detail, const QString& title, Buttons buttons, Icon icon)
{
    QMessageBox box(QApplication::activeWindow());
    // An empty title falls back to defaultPromptTitle().
    box.setWindowTitle(title.isEmpty() ? defaultPromptTitle() : title);
    useDialogTitleBar(&box);
    box.setText(text);
    box.setInformativeText(detail);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The program speaks Chinese, also where Qt would name its standard buttons in English.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {{QMessageBox::Ok, "确定"},
        {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是(&Y)"}, {QMessageBox::No, "否(&N)"}};
    // box.button gives null for a button not in the set, so only shown buttons are renamed; with
    // YesNo only Yes and No change.
    for (const auto& [button, caption] : captions) {
        if (QAbstractButton* shown = box.button(button))
            shown->setText(QString::fromUtf8(caption));
    }
    // exec returns the standard button pressed; Cancel, and any result not listed, comes back as
    // Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

} // namespace sarvello
