#pragma once

#include <QDialog>

#include <functional>

class QSettings;

namespace sarvello {

// The dialog of the first start: what the program does and where its data lives. OK goes on, Cancel ends the
// program.
class WelcomeDialog : public QDialog {
    Q_OBJECT

public:
    explicit WelcomeDialog(QWidget* parent = nullptr);
};

// Shows the welcome dialog on the first start and returns false when it is cancelled. Once it has been closed
// with OK (recorded in the settings as Welcome/Shown) later starts return true without showing anything.
bool runWelcome(QWidget* parent, QSettings& settings);

// Runs the dialog in place of exec(), for tests; an empty function restores exec().
void setWelcomeRunner(std::function<int(QDialog&)> runner);

} // namespace sarvello
