#include "support/PromptRecorder.h"

namespace sarvello::test {

namespace {

// The newest live recorder. The outermost recorder saves null here, so destroying it calls
// setPrompt(nullptr).
Prompt* g_installed = nullptr;

// Ok for an Ok-only prompt, No for Yes/No, Cancel for every other set of buttons.
Prompt::Answer safeAnswer(Prompt::Buttons buttons)
{
    switch (buttons) {
    case Prompt::Buttons::Ok:
        return Prompt::Answer::Ok;
    case Prompt::Buttons::YesNo:
        return Prompt::Answer::No;
    default:
        return Prompt::Answer::Cancel;
    }
}

} // namespace

PromptRecorder::PromptRecorder() : m_previous(g_installed)
{
    g_installed = this;
    setPrompt(this);
}

PromptRecorder::~PromptRecorder()
{
    g_installed = m_previous;
    setPrompt(m_previous);
}

void PromptRecorder::expect(const QString& text, Answer answer)
{
    m_expected.append({text, answer});
}

Prompt::Answer PromptRecorder::ask(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    return askWithDetail(text, {}, title, buttons, icon);
}

Prompt::Answer PromptRecorder::askWithDetail(
    const QString& text, const QString& detail, const QString& title, Buttons buttons, Icon icon)
{
    // The prompt is recorded before it is matched, so unexpected prompts show up in shown() as
    // well.
    m_shown.append({text, title, buttons, icon, detail});
    if (m_expected.isEmpty()) {
        m_mismatches << QStringLiteral("unexpected prompt: ") + text;
        return safeAnswer(buttons);
    }
    // A text mismatch still uses up the expectation and returns its queued answer, so later
    // prompts stay aligned with the queue.
    const Expected next = m_expected.takeFirst();
    if (next.text != text)
        m_mismatches << QStringLiteral("expected prompt \"%1\", shown \"%2\"").arg(next.text, text);
    return next.answer;
}

QStringList PromptRecorder::texts() const
{
    QStringList list;
    for (const Shown& s : m_shown)
        list << s.text;
    return list;
}

QStringList PromptRecorder::problems() const
{
    QStringList list = m_mismatches;
    for (const Expected& e : m_expected)
        list << QStringLiteral("expected prompt not shown: ") + e.text;
    return list;
}

void PromptRecorder::clear()
{
    // The recorder stays installed; only what it has recorded and expects is cleared.
    m_expected.clear();
    m_shown.clear();
    m_mismatches.clear();
}

} // namespace sarvello::test
