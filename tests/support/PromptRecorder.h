#pragma once

#include "core/Prompt.h"

#include <QList>
#include <QString>

namespace sarvello::test {

// Stands in for message boxes in tests: records every prompt and answers from a queue of expected prompts, each
// with the exact text it must show. A prompt nobody expected is recorded and answered with its safe choice.
class PromptRecorder : public Prompt {
public:
    struct Shown {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
        QString detail; // the line below the text, from askWithDetail
    };

    PromptRecorder();
    ~PromptRecorder() override;

    // The next prompt must show `text`; it gets `answer`.
    void expect(const QString& text, Answer answer = Answer::Ok);

    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    // The text is matched against the expected one as with ask(); the detail is recorded for the test to check.
    Answer askWithDetail(
        const QString& text, const QString& detail, const QString& title, Buttons buttons, Icon icon) override;

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    // Expected prompts that were not shown, and prompts whose text differed from the one expected.
    QStringList problems() const;
    void clear();

private:
    struct Expected {
        QString text;
        Answer answer;
    };
    QList<Expected> m_expected;
    QList<Shown> m_shown;
    QStringList m_mismatches;
    Prompt* m_previous = nullptr;
};

} // namespace sarvello::test
