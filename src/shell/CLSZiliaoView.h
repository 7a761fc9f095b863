#pragma once

#include "shell/WorkView.h"

#include <QWidget>

class QTextBrowser;

namespace sarvello {

// The information view: a local page with the program's keys and a short guide to its views. Each of the three
// navigation commands that lead here shows the page with its own section first, at the top.
class CLSZiliaoView : public QWidget, public WorkView {
    Q_OBJECT

public:
    static constexpr int kCommandInfo = 43011;
    static constexpr int kCommandResources = 43020;
    static constexpr int kCommandOnline = 43021;

    explicit CLSZiliaoView(QWidget* parent = nullptr);

    // Shows the page of `command`: 43011 the keys first, 43020 the guide to the views, 43021 data and updates.
    void showPage(int command);
    int currentCommand() const { return m_command; }

    QWidget* widget() override { return this; }
    void showCommand(int command) override { showPage(command); }

    QTextBrowser* browser() const { return m_browser; }

    // The page of `command`, HTML.
    static QString pageHtml(int command = kCommandInfo);

private:
    QTextBrowser* m_browser = nullptr;
    int m_command = 0;
    int m_shownPage = kCommandInfo;
};

// The factory of the view table.
WorkView* createInfoView(const ViewContext& context, QWidget* parent);

} // namespace sarvello
