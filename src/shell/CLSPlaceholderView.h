#pragma once

#include "shell/WorkView.h"

#include <QWidget>

namespace sarvello {

// Holds the place of a working view that this version does not have yet: a plain page that names the view.
class CLSPlaceholderView : public QWidget, public WorkView {
    Q_OBJECT

public:
    CLSPlaceholderView(int command, const QString& viewName, QWidget* parent = nullptr);

    QWidget* widget() override { return this; }

    int command() const { return m_command; }
    QString viewName() const { return m_viewName; }

private:
    int m_command;
    QString m_viewName;
};

} // namespace sarvello
