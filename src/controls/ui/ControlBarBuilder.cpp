/*
 * Fills a bar widget with a horizontal row of buttons, labels, spin boxes and spacing, in the
 * order the add calls are made. Buttons made from actions follow those actions. bind mirrors the
 * action's enabled, visible and checked state onto a CButtonEx and triggers the action on click,
 * while tool buttons use Qt's default action. button() finds the button made for an action.
 */
#include "controls/ui/ControlBarBuilder.h"

#include "controls/ui/CButtonEx.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

namespace sarvello {

ControlBarBuilder::ControlBarBuilder(QWidget* bar, int height) : m_bar(bar), m_layout(new QHBoxLayout(bar))
{
    m_layout->setContentsMargins(8, 4, 8, 4);
    // A height of zero or less leaves the bar's height free.
    if (height > 0)
        bar->setFixedHeight(height);
}

void ControlBarBuilder::setButtonTextColors(const QColor& normal, const QColor& disabled)
{
    m_normal = normal;
    m_disabled = disabled;
}

CButtonEx* ControlBarBuilder::addButton(QAction* action, const QString& text)
{
    auto* button = new CButtonEx(text.isEmpty() ? action->iconText() : text, m_bar);
    // The name lets tests and accessibility tools tell the buttons apart; nothing looks buttons up by it.
    if (const QVariant command = action->property("commandId"); command.isValid())
        button->setObjectName(QStringLiteral("button%1").arg(command.toInt()));
    if (m_normal.isValid())
        button->setTextColors(m_normal, m_disabled.isValid() ? m_disabled : m_normal);
    bind(button, action);
    m_layout->addWidget(button);
    m_buttons.append(button);
    return button;
}

QToolButton* ControlBarBuilder::addToolButton(QAction* action)
{
    auto* button = new QToolButton(m_bar);
    button->setDefaultAction(action);
    // Actions without an icon get a text-only button.
    button->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    m_layout->addWidget(button);
    m_buttons.append(button);
    return button;
}

QLabel* ControlBarBuilder::addLabel(const QString& text)
{
    auto* label = new QLabel(text, m_bar);
    m_layout->addWidget(label);
    return label;
}

QSpinBox* ControlBarBuilder::addSpinBox(const QString& caption, int minimum, int maximum, int value)
{
    auto* spin = new QSpinBox(m_bar);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    // The caption label becomes the spin box's buddy, so its shortcut focuses the spin box.
    if (!caption.isEmpty())
        addLabel(caption)->setBuddy(spin);
    m_layout->addWidget(spin);
    return spin;
}

void ControlBarBuilder::addWidget(QWidget* widget, int stretch)
{
    m_layout->addWidget(widget, stretch);
}

void ControlBarBuilder::addSpacing(int size)
{
    m_layout->addSpacing(size);
}

void ControlBarBuilder::addStretch()
{
    m_layout->addStretch();
}

QAbstractButton* ControlBarBuilder::button(const QAction* action) const
{
    for (QAbstractButton* b : m_buttons) {
        // A CButtonEx carries its action in a property; a tool button holds it as its default
        // action.
        if (b->property("boundAction").value<QObject*>() == action)
            return b;
        if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->defaultAction() == action)
            return b;
    }
    return nullptr;
}

void ControlBarBuilder::bind(QAbstractButton* button, QAction* action)
{
    button->setProperty("boundAction", QVariant::fromValue<QObject*>(action));
    const auto follow = [button, action] {
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
        button->setCheckable(action->isCheckable());
        button->setChecked(action->isChecked());
    };
    // Copies the current state at once; later changes arrive through QAction::changed.
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    // toggled keeps the check state in step when the action is changed from elsewhere.
    QObject::connect(action, &QAction::toggled, button, &QAbstractButton::setChecked);
    // A checkable action is toggled by trigger(); the button's own toggle is undone first, so it follows the action.
    QObject::connect(button, &QAbstractButton::clicked, action, [button, action] {
        if (button->isCheckable())
            button->setChecked(action->isChecked());
        action->trigger();
    });
}

} // namespace sarvello
