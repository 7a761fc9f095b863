/*
 * Builds the smart pick's compound-number panel on top of CWheelViewNumsetPanel: the base class's
 * pools, a live count of chosen balls, and buttons to pick all or clear. generationRequest fills
 * in the pool choices and sets both K and T to the kind's numbers per bet. selectNumbers is how
 * the cold pick enters its numbers: it replaces the main selection and emits changed, so the view
 * updates its commands.
 */
#include "smartpick/ui/CWheelViewIQNumsetDlg1.h"

#include "controls/ui/CPoolStatic.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace sarvello {

namespace {

// How long the balls of a selection light up before they show as picked.
constexpr int kFlashMs = 100;

} // namespace

CWheelViewIQNumsetDlg1::CWheelViewIQNumsetDlg1(const TypeContext& type, QWidget* parent)
    : CWheelViewNumsetPanel(type, parent), m_numbersPerBet(type.type().mainCount)
{
    setObjectName(QStringLiteral("CWheelViewIQNumsetDlg1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(new QLabel(QStringLiteral("左键选择号码，右键选择胆码。"), this));

    auto* group = new QGroupBox(QStringLiteral("预选复式号码"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(buildPools());
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("你已经选择了"), group));
    m_count = new QLabel(QStringLiteral("0"), group);
    m_count->setObjectName(QStringLiteral("ballCount"));
    m_count->setMinimumWidth(24);
    m_count->setAlignment(Qt::AlignCenter);
    setCountLabel(m_count);
    row->addWidget(m_count);
    row->addWidget(new QLabel(QStringLiteral("个球"), group));
    row->addStretch();
    auto* all = new QPushButton(QStringLiteral("号码全选"), group);
    all->setObjectName(QStringLiteral("selectAllNumbers"));
    auto* again = new QPushButton(QStringLiteral("重新选择"), group);
    again->setObjectName(QStringLiteral("clearNumbers"));
    row->addWidget(all);
    row->addWidget(again);
    groupLayout->addLayout(row);
    layout->addWidget(group);

    connect(all, &QPushButton::clicked, this, [this] { pickAllAnimated(); });
    connect(again, &QPushButton::clicked, this, [this] { clearPicks(); });
}

GenerationRequest CWheelViewIQNumsetDlg1::generationRequest() const
{
    GenerationRequest request;
    fillPoolRequest(request);
    // K and T are both the numbers of one bet, taken from the type's mainCount when the panel was
    // made.
    request.K = m_numbersPerBet;
    request.T = m_numbersPerBet;
    return request;
}

void CWheelViewIQNumsetDlg1::clearPicks()
{
    mainPool()->clear();
    specialPool()->clear();
    // The count and changed() follow the clear, so the view disables adding an emptied selection.
    updateCount();
    emit changed();
}

void CWheelViewIQNumsetDlg1::setSpecialPoolShown(bool shown)
{
    // This is read before any clear. The special pool and captions show only when shown is true
    // and the special pool has balls at all.
    const bool separate = specialPool()->pool().ballCount() > 0;
    if (!shown)
        specialPool()->clear();
    specialPool()->setVisible(shown && separate);
    // Either caption may be null, and a null one is skipped.
    for (QLabel* caption : {mainCaption(), specialCaption()}) {
        if (caption)
            caption->setVisible(shown && separate);
    }
}

void CWheelViewIQNumsetDlg1::selectNumbers(const std::vector<int>& numbers)
{
    CPoolStatic* pool = mainPool();
    pool->clear();
    pool->setFlashMode(true);
    // numbers carry the kind's numberBase, while the pool's ball positions start at 0, so the base
    // is subtracted.
    for (const int n : numbers)
        pool->add(n - pool->numberBase(), BallPick);
    // The guard skips turning the flash off if the pool is gone before the timer fires.
    const QPointer<CPoolStatic> guard(pool);
    QTimer::singleShot(kFlashMs, pool, [guard] {
        if (guard)
            guard->setFlashMode(false);
    });
    updateCount();
    emit changed();
}

} // namespace sarvello
