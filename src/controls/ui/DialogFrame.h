#pragma once

class QWidget;

namespace sarvello {

// Gives a dialog or message box the title bar of a dialog: a title and a close button, without the minimise and
// maximise buttons that window managers add to any window that does not list its buttons itself.
void useDialogTitleBar(QWidget* dialog);

// Places a top-level window in the middle of the available area of `screenOf`'s screen (the primary screen when
// it has none), whatever window it belongs to; a hidden parent's geometry says nothing about where the user looks.
void centreOnScreen(QWidget* window, const QWidget* screenOf = nullptr);

} // namespace sarvello
