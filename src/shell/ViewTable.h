#pragma once

#include "shell/WorkView.h"

#include <vector>

namespace sarvello {

// Every view command of the frame, once: the tools menu lists the rows with a menu text in this order, the
// navigation bar the rows with a navigation text. Adding a view is its own files and one row here.
const std::vector<ViewEntry>& viewTable();

// The row of `command`, or null when it is no view command.
const ViewEntry* findViewEntry(int command);

// Test seam: makes the views of `command` with `factory` while it lives, then puts the row's own factory back.
class ScopedViewFactory {
public:
    ScopedViewFactory(int command, ViewEntry::Factory factory);
    ~ScopedViewFactory();
    ScopedViewFactory(const ScopedViewFactory&) = delete;
    ScopedViewFactory& operator=(const ScopedViewFactory&) = delete;

private:
    int m_command;
    ViewEntry::Factory m_saved;
};

} // namespace sarvello
