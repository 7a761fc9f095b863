#pragma once

#include <functional>

class QDialog;

namespace sarvello {

// Runs the modal dialogs of type management (the type list, the property sheet and the update dialog it starts):
// exec() unless a test has put its own runner in place. Returns the dialog's result.
int runTypeDialog(QDialog& dialog);

// For tests; an empty function restores exec().
void setTypeDialogRunner(std::function<int(QDialog&)> runner);

} // namespace sarvello
