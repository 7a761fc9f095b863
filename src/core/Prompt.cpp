/*
 * Resolves which prompt is in force: the calling thread's own prompt set through ThreadPrompt,
 * then the process-wide one, then a standard-error fallback. DeferredPrompt collects messages so
 * that they can be replayed later through whatever prompt() returns then.
 */
#include "core/Prompt.h"

#include <cstdio>
#include <utility>

namespace sarvello {

namespace {

Prompt* g_prompt = nullptr;
// Being thread_local, a ThreadPrompt on a worker thread leaves the prompt of every other thread
// untouched.
thread_local Prompt* t_prompt = nullptr;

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
    if (t_prompt)
        return *t_prompt;
    return g_prompt ? *g_prompt : fallback;
}

void setPrompt(Prompt* prompt)
{
    g_prompt = prompt;
}

Prompt::Answer DeferredPrompt::ask(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    m_messages.append({text, title, icon});
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void DeferredPrompt::replay()
{
    // The list is taken out before the loop, so a message added while replaying goes into a fresh
    // list instead of the one being walked.
    const QList<Message> messages = std::exchange(m_messages, {});
    for (const Message& m : messages)
        prompt().message(m.text, m.icon, m.title);
}

// Keeps the previous thread prompt so that nested ThreadPrompt objects restore it in reverse
// order.
ThreadPrompt::ThreadPrompt(Prompt* prompt) : m_previous(std::exchange(t_prompt, prompt)) { }

ThreadPrompt::~ThreadPrompt()
{
    t_prompt = m_previous;
}

QString defaultPromptTitle()
{
    return QStringLiteral("Sarvello");
}

} // namespace sarvello
