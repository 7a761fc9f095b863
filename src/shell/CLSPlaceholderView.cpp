/*
 * Shows a page for a view that has no working code: a pale tinted background with two centred
 * labels, the view's name in a bigger bold font and a note that sends the user to the history
 * data. The command and name passed in are kept for the accessors.
 */
#include "shell/CLSPlaceholderView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sarvello {

CLSPlaceholderView::CLSPlaceholderView(int command, const QString& viewName, QWidget* parent)
    : QWidget(parent), m_command(command), m_viewName(viewName)
{
    // The object name carries the command, so command 32 gives "view32".
    setObjectName(QStringLiteral("view%1").arg(command));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(250, 250, 245));
    setPalette(p);

    auto* title = new QLabel(viewName, this);
    title->setObjectName(QStringLiteral("placeholderTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* note
        = new QLabel(QStringLiteral("“%1”视图在这个版本中还没有提供。\n请先使用历史数据（F1）。").arg(viewName), this);
    note->setObjectName(QStringLiteral("placeholderNote"));
    note->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    // Stretch 2 above and 3 below split the spare height 2:3, which puts the labels a little above
    // the middle.
    layout->addStretch(2);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(note);
    layout->addStretch(3);
}

} // namespace sarvello
