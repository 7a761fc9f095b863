#pragma once

#include <QColor>
#include <QList>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace sarvello {

class CButtonEx;

// Lays out a view's control bar from left to right and binds its buttons to the view's actions: a button triggers
// its action and follows the action's enabled state, visibility and check mark, so the bar, the menu and
// the keys stay one command. The view keeps the actions; the bar needs no names to be found by.
class ControlBarBuilder {
public:
    // Builds into `bar` (which gets a row layout) of a fixed height; 0 keeps the height free.
    explicit ControlBarBuilder(QWidget* bar, int height = 40);

    // Colours of the text of the push buttons added from here on.
    void setButtonTextColors(const QColor& normal, const QColor& disabled);

    // A push button for `action`; its text is `text`, or the action's icon text when empty.
    CButtonEx* addButton(QAction* action, const QString& text = {});
    // A tool button showing `action` itself (text, icon, check mark).
    QToolButton* addToolButton(QAction* action);
    QLabel* addLabel(const QString& text);
    // A spin box with its caption in front (none when `caption` is empty).
    QSpinBox* addSpinBox(const QString& caption, int minimum, int maximum, int value);
    void addWidget(QWidget* widget, int stretch = 0);
    void addSpacing(int size);
    void addStretch();

    QWidget* bar() const { return m_bar; }
    // The button made for `action`, or null.
    QAbstractButton* button(const QAction* action) const;

    // Makes `button` follow `action` as the builder's buttons do.
    static void bind(QAbstractButton* button, QAction* action);

private:
    QWidget* m_bar;
    QHBoxLayout* m_layout;
    QColor m_normal;
    QColor m_disabled;
    QList<QAbstractButton*> m_buttons;
};

} // namespace sarvello
