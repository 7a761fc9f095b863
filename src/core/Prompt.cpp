#include "core/Prompt.h"

#include <cstdio>

namespace sarvello {

namespace {

Prompt* g_prompt = nullptr;

} // namespace

Prompt::Answer StderrPrompt::ask(const QString& text, const QString&, Buttons buttons, Icon)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    }
    return Answer::Cancel;
}

Prompt& prompt()
{
    static StderrPrompt fallback;
    return g_prompt ? *g_prompt : fallback;
}

void setPrompt(Prompt* prompt)
{
    g_prompt = prompt;
}

QString defaultPromptTitle()
{
    return QStringLiteral("Sarvello");
}

} // namespace sarvello
