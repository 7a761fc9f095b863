#pragma once

#include <QList>
#include <QString>

namespace sarvello {

// Every message box and question of the program goes through one Prompt: message boxes in the program, a recorder
// in tests, standard error in the command-line tool.
class Prompt {
public:
    enum class Icon { None, Information, Question, Warning, Error };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompt() = default;

    virtual Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) = 0;
    // Asks with a detail below the text (the file and the reason of a failed save, say). A message box shows it as
    // its informative text; a prompt that cannot shows it as a line of its own after the text.
    virtual Answer askWithDetail(
        const QString& text, const QString& detail, const QString& title, Buttons buttons, Icon icon)
    {
        return ask(detail.isEmpty() ? text : text + u'\n' + detail, title, buttons, icon);
    }

    void message(const QString& text, Icon icon = Icon::Warning, const QString& title = {})
    {
        ask(text, title, Buttons::Ok, icon);
    }
    void messageWithDetail(
        const QString& text, const QString& detail, Icon icon = Icon::Warning, const QString& title = {})
    {
        askWithDetail(text, detail, title, Buttons::Ok, icon);
    }
    bool okCancel(const QString& text, Icon icon = Icon::Question, const QString& title = {})
    {
        return ask(text, title, Buttons::OkCancel, icon) == Answer::Ok;
    }
    bool yesNo(const QString& text, Icon icon = Icon::Question, const QString& title = {})
    {
        return ask(text, title, Buttons::YesNo, icon) == Answer::Yes;
    }
    Answer yesNoCancel(const QString& text, Icon icon = Icon::Question, const QString& title = {})
    {
        return ask(text, title, Buttons::YesNoCancel, icon);
    }
};

// Writes messages to standard error and answers every question with its safe choice (Cancel, or No).
class StderrPrompt : public Prompt {
public:
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
};

// The process-wide prompt. Without one set it is a StderrPrompt. The caller keeps ownership of what it sets.
// A thread that set its own prompt (ThreadPrompt) gets that one instead.
Prompt& prompt();
void setPrompt(Prompt* prompt);

// Keeps the messages of work that runs off the interface thread, where no box may open, so that the interface
// thread can show them when the work is done. Questions get their safe choice (Cancel, or No).
class DeferredPrompt : public Prompt {
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
    };

    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    const QList<Message>& messages() const { return m_messages; }
    // Shows the kept messages through prompt() on the calling thread, in order, and forgets them.
    void replay();

private:
    QList<Message> m_messages;
};

// Makes `prompt` the prompt of the calling thread for the life of the object.
class ThreadPrompt {
public:
    explicit ThreadPrompt(Prompt* prompt);
    ~ThreadPrompt();
    ThreadPrompt(const ThreadPrompt&) = delete;
    ThreadPrompt& operator=(const ThreadPrompt&) = delete;

private:
    Prompt* m_previous;
};

// The title used when a message names none.
QString defaultPromptTitle();

} // namespace sarvello
