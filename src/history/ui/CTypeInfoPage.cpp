/*
 * Builds the form that edits one type record: a name field, six kind buttons in rows of three, two
 * number spin boxes with range labels, and a yes/no pair for the special number. The constructor
 * fills the controls from the record, locks them for an existing type, and then lets applyKind set
 * the kind's ranges, fixed values and usable controls. The button group keeps m_kind current, and
 * input() reads every control back for the page check.
 */
#include "history/ui/CTypeInfoPage.h"

#include "core/GbkText.h"
#include "core/LotteryKind.h"
#include "core/TypeCatalogue.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace sarvello {

namespace {

// Indexed by kind id; the button loop reads one entry per element of m_kinds, so this table needs
// at least that many.
const char* const kKindLabels[] = {"乐透型", "双色球", "传统型", "金银彩", "两步彩", "超级大乐透"};

// A spin box limited to low..high that can be found by objectName.
QSpinBox* numberBox(int low, int high, const char* objectName, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setRange(low, high);
    box->setMinimumWidth(64);
    return box;
}

} // namespace

CTypeInfoPage::CTypeInfoPage(const TYPESTRUCT& record, bool existing, QWidget* parent)
    : QWidget(parent), m_existing(existing), m_kind(record.kind), m_name(new QLineEdit(typeName(record), this)),
      m_poolRange(new QLabel(this)), m_pool(numberBox(kMinPoolSize, kMaxPoolSize, "poolSize", this)),
      m_mainLabel(new QLabel(this)), m_mainRange(new QLabel(this)),
      m_main(numberBox(kMinMainCount, kMaxMainCount, "mainCount", this)),
      m_specialYes(new QRadioButton(QStringLiteral("有"), this)),
      m_specialNo(new QRadioButton(QStringLiteral("无"), this))
{
    setObjectName(QStringLiteral("typeInfoPage"));
    m_name->setObjectName(QStringLiteral("typeName"));
    m_poolRange->setObjectName(QStringLiteral("poolRange"));
    m_mainLabel->setObjectName(QStringLiteral("mainLabel"));
    m_mainRange->setObjectName(QStringLiteral("mainRange"));
    m_specialYes->setObjectName(QStringLiteral("specialYes"));
    m_specialNo->setObjectName(QStringLiteral("specialNo"));
    connect(m_name, &QLineEdit::textEdited, this, &CTypeInfoPage::limitName);

    auto* kinds = new QGroupBox(QStringLiteral("类型："), this);
    auto* kindGrid = new QGridLayout(kinds);
    auto* kindGroup = new QButtonGroup(this);
    // Kind ids serve as button ids and array indices alike; kind / 3 and kind % 3 place them three
    // to a row, so kind 4 lands in row 1, column 1.
    for (int kind = 0; kind < int(m_kinds.size()); ++kind) {
        auto* button = new QRadioButton(QString::fromUtf8(kKindLabels[kind]), kinds);
        button->setObjectName(QStringLiteral("kind%1").arg(kind));
        kindGroup->addButton(button, kind);
        kindGrid->addWidget(button, kind / 3, kind % 3);
        m_kinds[kind] = button;
    }
    // m_kind follows clicks only; input() reports it rather than asking which button is checked.
    connect(kindGroup, &QButtonGroup::idClicked, this, [this](int kind) {
        m_kind = kind;
        applyKind(kind);
    });
    auto* specialGroup = new QButtonGroup(this);
    specialGroup->addButton(m_specialYes);
    specialGroup->addButton(m_specialNo);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("彩票名称："), this), 0, 0);
    form->addWidget(m_name, 0, 1, 1, 3);
    form->addWidget(kinds, 1, 0, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("号码总数："), this), 2, 0);
    form->addWidget(m_pool, 2, 1);
    form->addWidget(m_poolRange, 2, 2, 1, 2);
    form->addWidget(m_mainLabel, 3, 0);
    form->addWidget(m_main, 3, 1);
    form->addWidget(m_mainRange, 3, 2, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("特别号："), this), 4, 0);
    form->addWidget(m_specialYes, 4, 1);
    form->addWidget(m_specialNo, 4, 2);
    form->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);

    // The record's own numbers go in first, and applyKind below overwrites them for any kind whose
    // setup gives a fixed size.
    m_pool->setValue(record.poolSize);
    m_main->setValue(record.mainCount);
    (record.special != 0 ? m_specialYes : m_specialNo)->setChecked(true);
    // These controls are disabled before applyKind runs, and applyKind sets the enabled state of
    // the spin boxes and special buttons again from the kind setup; only the name and the kind
    // buttons are sure to stay locked.
    if (m_existing) {
        // The name and the kind are what the type is; only the numbers of some kinds may still change.
        m_name->setReadOnly(true);
        for (QRadioButton* button : m_kinds)
            button->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{m_pool, m_main, m_specialYes, m_specialNo})
            w->setEnabled(false);
    }
    // A kind outside the six buttons checks no button and skips applyKind, so the range labels
    // stay empty and m_kind keeps that value.
    if (record.kind < m_kinds.size()) {
        m_kinds[record.kind]->setChecked(true);
        applyKind(record.kind);
    }
    selectName();
}

void CTypeInfoPage::applyKind(int kind)
{
    // A non-zero fixed size replaces the spin box value, and zero leaves the current value alone;
    // forceSpecial can only turn the special on here.
    const KindSetup setup = kindSetup(kind);
    m_poolRange->setText(setup.poolRange);
    m_mainRange->setText(setup.mainRange);
    m_mainLabel->setText(setup.mainLabel);
    if (setup.poolSize != 0)
        m_pool->setValue(setup.poolSize);
    if (setup.mainCount != 0)
        m_main->setValue(setup.mainCount);
    if (setup.forceSpecial)
        m_specialYes->setChecked(true);
    m_pool->setEnabled(setup.poolEnabled);
    m_pool->setReadOnly(setup.poolReadOnly);
    m_main->setEnabled(setup.mainEnabled);
    m_specialYes->setEnabled(setup.specialEnabled);
    m_specialNo->setEnabled(setup.specialEnabled);
}

// A name is stored in 63 bytes of GBK; what does not fit is not taken.
void CTypeInfoPage::limitName()
{
    const QString text = m_name->text();
    // textEdited fires for user edits only, so the setText below does not call this again.
    if (toGbk(text).size() <= TypeCatalogue::kMaxNameBytes)
        return;
    QString cut = text;
    // Chops one character at a time from the end until the GBK form fits: with a 63-byte limit, 32
    // Chinese characters (64 bytes in GBK) lose one and keep 62 bytes.
    while (!cut.isEmpty() && toGbk(cut).size() > TypeCatalogue::kMaxNameBytes)
        cut.chop(1);
    m_name->setText(cut);
}

TypePageInput CTypeInfoPage::input() const
{
    // The special flag comes from the yes button alone; the exclusive group keeps exactly one of
    // the pair checked once the constructor has set one.
    return {m_name->text(), m_kind, m_pool->value(), m_main->value(), m_specialYes->isChecked()};
}

void CTypeInfoPage::selectName()
{
    m_name->setFocus();
    m_name->selectAll();
}

} // namespace sarvello
