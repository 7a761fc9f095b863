/*
 * Builds the smart-pick settings panel: an editable bet-count field with its own up and down arrow
 * buttons, a precision slider and an explanatory note. The arrows go through stepBy, which
 * rewrites the field's text. The text is returned as it stands, and the caller checks it with
 * SmartPick::parseBetCount.
 */
#include "smartpick/ui/CIQSetDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvello {

namespace {

// The arrow buttons keep the count within this range; typed text is not limited by it.
constexpr int kSpinLow = 1;
constexpr int kSpinHigh = 100;

} // namespace

CIQSetDlg::CIQSetDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CIQSetDlg"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(245, 255, 245));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* group = new QGroupBox(QStringLiteral("简单自动缩水功能"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("自行设置注数:"), group), 0, 0);
    auto* edit = new QHBoxLayout;
    edit->setSpacing(0);
    m_bets = new QLineEdit(QStringLiteral("10"), group);
    m_bets->setObjectName(QStringLiteral("betCount"));
    // Four characters hold up to "1000", the highest count the parse accepts.
    m_bets->setMaxLength(4);
    m_bets->setFixedWidth(56);
    edit->addWidget(m_bets);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    auto* up = new QToolButton(group);
    up->setObjectName(QStringLiteral("betCountUp"));
    up->setArrowType(Qt::UpArrow);
    up->setFixedSize(16, 12);
    // Auto-repeat lets a held arrow keep stepping.
    up->setAutoRepeat(true);
    auto* down = new QToolButton(group);
    down->setObjectName(QStringLiteral("betCountDown"));
    down->setArrowType(Qt::DownArrow);
    down->setFixedSize(16, 12);
    down->setAutoRepeat(true);
    arrows->addWidget(up);
    arrows->addWidget(down);
    edit->addLayout(arrows);
    edit->addWidget(new QLabel(QStringLiteral(" 注"), group));
    edit->addStretch();
    grid->addLayout(edit, 0, 1);

    grid->addWidget(new QLabel(QStringLiteral("条件范围精度:"), group), 1, 0);
    auto* slider = new QHBoxLayout;
    slider->addWidget(new QLabel(QStringLiteral("冷"), group));
    m_precision = new QSlider(Qt::Horizontal, group);
    m_precision->setObjectName(QStringLiteral("precision"));
    // Range 75 … 99, with ticks every 6 and a starting value of 87.
    m_precision->setRange(75, 99);
    m_precision->setTickInterval(6);
    m_precision->setTickPosition(QSlider::TicksBelow);
    m_precision->setValue(87);
    slider->addWidget(m_precision);
    slider->addWidget(new QLabel(QStringLiteral("热"), group));
    grid->addLayout(slider, 1, 1);

    auto* note = new QLabel(QStringLiteral("说明：在上方预选复式号码，设置注数后按“智能组号”，程序从全部组合中随机抽取"
                                           "设定的注数（1-1000注），每注互不相同；选了特别号时每注随机配一个。"),
        group);
    note->setWordWrap(true);
    grid->addWidget(note, 2, 0, 1, 2);
    layout->addWidget(group);
    // The panel is at least 420 pixels wide, and wider when its contents need it.
    setFixedWidth(sizeHint().width() < 420 ? 420 : sizeHint().width());
    setFixedHeight(sizeHint().height());

    connect(up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

QString CIQSetDlg::betCountText() const
{
    return m_bets->text();
}

void CIQSetDlg::setBetCountText(const QString& text)
{
    m_bets->setText(text);
}

void CIQSetDlg::stepBy(int steps)
{
    bool ok = false;
    // Trimming lets surrounding spaces still parse.
    const int value = m_bets->text().trimmed().toInt(&ok);
    // Text that is not a number restarts at 1. Otherwise the stepped value is clamped, so "250"
    // stepped up gives 100 and "0" stepped down gives 1.
    m_bets->setText(QString::number(std::clamp(ok ? value + steps : kSpinLow, kSpinLow, kSpinHigh)));
}

} // namespace sarvello
