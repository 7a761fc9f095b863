#pragma once

#include "core/Prompt.h"

class QWidget;

namespace sarvello {

// The program's prompt: modal message boxes over the active window.
class MessageBoxPrompt : public Prompt {
public:
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    Answer askWithDetail(
        const QString& text, const QString& detail, const QString& title, Buttons buttons, Icon icon) override;
};

} // namespace sarvello
