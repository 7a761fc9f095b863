/*
 * Draws the start page: a vertical blue gradient behind a white card that holds the title, a list
 * of recent-type links, a note shown only when that list is empty, and buttons to open a file or
 * manage types. Clicks on the buttons and links are passed on as the view's signals.
 * setRecentTypes throws away the old links and makes new ones each time it is called. The style
 * sheet set on the view styles the card's children by object name and by the dynamic properties
 * "link" and "action".
 */
#include "shell/CLSStartView.h"

#include "core/MenuText.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace sarvello {

namespace {

// The page's colours: a calm blue background, a white card, red accents as on the navigation bar.
const QColor kTop(0x2b, 0x57, 0x8f);
const QColor kBottom(0x9d, 0xb9, 0xdc);

// The widest the card may grow; together with kCardMargin it also sets the room a recent-type name
// gets, because names are measured against this width, not against the card's actual width.
constexpr int kCardMaxWidth = 560;
constexpr int kCardMargin = 36;
// The link's padding (4 pixels each side) and the frame the style leaves around a button's text.
constexpr int kLinkPadding = 16;

// Set on the whole view so its rules reach every child; the selectors match the object names that
// label() and actionButton() give and the "link" and "action" properties.
const char* const kStyle = R"(
#startCard { background: white; border-radius: 10px; }
#startTitle { color: #b22222; font-size: 30pt; font-weight: bold; }
#startSubtitle { color: #555555; font-size: 11pt; }
#startSection { color: #2b578f; font-size: 11pt; font-weight: bold; }
#startNoRecent { color: #777777; }
#startHint { color: #888888; font-size: 9pt; }
QPushButton[link="true"] { border: none; background: transparent; color: #1a56b8; text-align: left;
    font-size: 11pt; padding: 2px 4px; }
QPushButton[link="true"]:hover { color: #b22222; text-decoration: underline; }
QPushButton[action="true"] { background: #f3f6fb; border: 1px solid #9db9dc; border-radius: 5px;
    padding: 7px 18px; font-size: 10pt; }
QPushButton[action="true"]:hover { background: #e2ebf7; }
QPushButton[action="true"]:disabled { color: #a0a0a0; border-color: #d6d6d6; background: #f7f7f7; }
)";

// The object name chosen here picks the label's rule in kStyle.
QLabel* label(const QString& text, const char* objectName, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

QPushButton* actionButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // The "action" property selects the button rules in kStyle, including the grey look of a
    // disabled button.
    button->setProperty("action", true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

CLSStartView::CLSStartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("startView"));
    setStyleSheet(QString::fromUtf8(kStyle));
    auto* outer = new QVBoxLayout(this);
    // Stretch 1 above and 2 below the row, and equal stretch on both sides of the card, centre the
    // card across and put it a third of the way down the spare height.
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buildCard());
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(2);
    // With an empty list the no-recent note shows until the frame passes in names.
    setRecentTypes({});
}

QWidget* CLSStartView::buildCard()
{
    auto* card = new QFrame(this);
    // Kept so that setRecentTypes can make its links children of the card.
    m_card = card;
    card->setObjectName(QStringLiteral("startCard"));
    card->setMinimumWidth(460);
    card->setMaximumWidth(kCardMaxWidth);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(kCardMargin, 28, kCardMargin, 28);
    layout->setSpacing(6);

    layout->addWidget(label(QStringLiteral("Sarvello"), "startTitle", card));
    layout->addWidget(label(QStringLiteral("彩票开奖数据的分析、缩水与购买清单"), "startSubtitle", card));

    layout->addSpacing(8);
    layout->addWidget(label(QStringLiteral("最近选择的类型"), "startSection", card));
    // Links go into this nested layout, so rebuilding them keeps them between the section heading
    // and the no-recent note.
    m_recentLayout = new QVBoxLayout;
    m_recentLayout->setSpacing(0);
    layout->addLayout(m_recentLayout);
    m_noRecent = label(QStringLiteral("还没有选择过彩票类型。请从“文件”菜单的“选择现有的彩票类型”中选择一个类型，"
                                      "按“打开彩票文件…”打开一个彩票文件，或在“彩票类型管理…”中新建一个类型。"),
        "startNoRecent", card);
    m_noRecent->setWordWrap(true);
    layout->addWidget(m_noRecent);

    layout->addSpacing(8);
    layout->addWidget(label(QStringLiteral("开始"), "startSection", card));
    auto* buttons = new QHBoxLayout;
    m_openFile = actionButton(QStringLiteral("打开彩票文件…"), "openFileButton", card);
    m_typeManagement = actionButton(QStringLiteral("彩票类型管理…"), "typeManagementButton", card);
    // Stays disabled until setTypeManagementAvailable(true).
    m_typeManagement->setEnabled(false);
    buttons->addWidget(m_openFile);
    buttons->addWidget(m_typeManagement);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_openFile, &QPushButton::clicked, this, &CLSStartView::openFileRequested);
    connect(m_typeManagement, &QPushButton::clicked, this, &CLSStartView::typeManagementRequested);

    layout->addSpacing(10);
    auto* hint = label(QStringLiteral("打开类型后，F1～F8 切换各个视图，Esc 回到这一页。"), "startHint", card);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    return card;
}

void CLSStartView::setRecentTypes(const QStringList& names)
{
    m_recentTypes = names;
    // The old links are deleted before new ones are made, so a second call does not add to the
    // first list.
    qDeleteAll(m_recentLinks);
    m_recentLinks.clear();
    for (int i = 0; i < names.size(); ++i) {
        auto* link = new QPushButton(m_card);
        link->setObjectName(QStringLiteral("recentType%1").arg(i));
        link->setProperty("link", true);
        link->setCursor(Qt::PointingHandCursor);
        link->setFlat(true);
        link->setToolTip(QStringLiteral("打开彩票类型“%1”").arg(names[i]));
        // A long name ends in "…" within the card (the tool tip has it whole); it is shown as it is, as a button
        // text would take an ampersand for an accelerator.
        link->ensurePolished();
        const QString prefix = QStringLiteral("%1.  ").arg(i + 1);
        const QFontMetrics metrics = link->fontMetrics();
        // The name gets the card's widest text area less the number prefix and the padding: with a
        // prefix 20 pixels wide, 560 − 72 − 20 − 16 = 452 pixels.
        const int room = kCardMaxWidth - 2 * kCardMargin - metrics.horizontalAdvance(prefix) - kLinkPadding;
        link->setText(prefix + literalMenuText(metrics.elidedText(names[i], Qt::ElideRight, room)));
        // i is captured by value, so each link reports its own position in names, 0 for the first.
        connect(link, &QPushButton::clicked, this, [this, i] { emit recentTypeChosen(i); });
        m_recentLayout->addWidget(link, 0, Qt::AlignLeft);
        m_recentLinks << link;
    }
    // The note and the links never show together.
    m_noRecent->setVisible(names.isEmpty());
}

void CLSStartView::setTypeManagementAvailable(bool available)
{
    m_typeManagement->setEnabled(available);
}

void CLSStartView::paintEvent(QPaintEvent*)
{
    // Fills the whole view with the gradient, top to bottom, on each paint; the card's white comes
    // from its own style rule on top.
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, kTop);
    gradient.setColorAt(1, kBottom);
    painter.fillRect(rect(), gradient);
}

} // namespace sarvello
