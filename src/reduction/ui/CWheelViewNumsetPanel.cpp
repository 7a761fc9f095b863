/*
 * Gathers what the number-set panels share. buildPools() creates the main pool and the special
 * pool with their captions, arranged by kind. updateCount() shows chosenCount() in a label that a
 * subclass registers. pickAllAnimated() fills the main pool one ball at a time. fillPoolRequest()
 * turns the picks into numbers. buildPools() must run before fillPoolRequest(), which uses both
 * pools directly.
 */
#include "reduction/ui/CWheelViewNumsetPanel.h"

#include "controls/ui/CPoolStatic.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace sarvello {

namespace {

constexpr int kPickPauseMs = 100;

} // namespace

CWheelViewNumsetPanel::CWheelViewNumsetPanel(const TypeContext& type, QWidget* parent) : QWidget(parent), m_type(type)
{
}

QString CWheelViewNumsetPanel::mainPoolCaption(LotteryKind kind)
{
    const auto names = ownPoolNames(static_cast<int>(kind));
    // Returns an empty caption when ownPoolNames() gives nothing for the kind.
    return names ? names->first : QString();
}

QString CWheelViewNumsetPanel::specialPoolCaption(LotteryKind kind)
{
    const auto names = ownPoolNames(static_cast<int>(kind));
    return names ? names->second : QString();
}

int CWheelViewNumsetPanel::chosenCount() const
{
    // Returns 0 before buildPools() has created the pool.
    if (!m_mainPool)
        return 0;
    return static_cast<int>(m_mainPool->pool().picks().size() + m_mainPool->pool().bankers().size());
}

QWidget* CWheelViewNumsetPanel::buildPools()
{
    const TYPESTRUCT& type = m_type.type();
    const KindFlags& flags = m_type.flags();
    // A separate special pool needs both the kind flag and at least one special ball.
    const bool separate = flags.separateSpecialPool != 0 && type.special > 0;
    const bool rearranged = m_type.kind() == LotteryKind::TwoStep;

    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);

    m_mainPool = new CPoolStatic(m_type, area);
    m_mainPool->setObjectName(QStringLiteral("mainPool"));
    m_mainPool->setNumberBase(flags.numberBase);
    BallPool& main = m_mainPool->pool();
    main.setBallCount(type.poolSize);
    // Kind 4 has the longer main pool in rows of eight and its second pool under it.
    const int columns = rearranged ? 8 : 10;
    // Example: 35 balls in rows of 10 take 4 rows; in rows of 8 they take 5.
    main.setLayout(columns, std::max(1, (type.poolSize + columns - 1) / columns));
    // Numbers and bankers are limited only by the pool size.
    main.setMaxPicks(type.poolSize);
    main.setMaxBankers(type.poolSize);
    main.setMaxSpecials(0);
    main.setSpecialMode(false);
    m_mainPool->sizeToFit();
    m_mainPool->setFixedSize(m_mainPool->sizeHint());

    m_mainCaption = new QLabel(mainPoolCaption(m_type.kind()), area);
    m_mainCaption->setObjectName(QStringLiteral("mainCaption"));
    m_specialCaption = new QLabel(specialPoolCaption(m_type.kind()), area);
    m_specialCaption->setObjectName(QStringLiteral("specialCaption"));
    grid->addWidget(m_mainCaption, 0, 0);
    grid->addWidget(m_mainPool, 1, 0, Qt::AlignLeft | Qt::AlignTop);

    m_specialPool = new CPoolStatic(m_type, area);
    m_specialPool->setObjectName(QStringLiteral("specialPool"));
    m_specialPool->setNumberBase(flags.numberBase);
    BallPool& second = m_specialPool->pool();
    // Without a separate pool the special pool has no balls and is hidden below.
    const int specialBalls = separate ? type.special : 0;
    second.setBallCount(specialBalls);
    const int specialColumns = rearranged ? 8 : 4;
    // At least one row is laid out even when there are no balls.
    second.setLayout(specialColumns, std::max(1, (specialBalls + specialColumns - 1) / specialColumns));
    second.setMaxPicks(specialBalls);
    second.setMaxBankers(0);
    second.setMaxSpecials(0);
    m_specialPool->sizeToFit();
    m_specialPool->setFixedSize(m_specialPool->sizeHint());
    // Kind TwoStep puts the special pool under the main pool; other kinds put it to the right.
    if (rearranged) {
        grid->addWidget(m_specialCaption, 2, 0);
        grid->addWidget(m_specialPool, 3, 0, Qt::AlignLeft | Qt::AlignTop);
    } else {
        grid->addWidget(m_specialCaption, 0, 1);
        grid->addWidget(m_specialPool, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    }
    m_mainCaption->setVisible(separate);
    m_specialCaption->setVisible(separate);
    m_specialPool->setVisible(separate);

    // Only the main pool refreshes the count, because chosenCount() counts only main pool balls.
    connect(m_mainPool, &CPoolStatic::changed, this, [this] {
        updateCount();
        emit changed();
    });
    connect(m_specialPool, &CPoolStatic::changed, this, [this] { emit changed(); });
    return area;
}

void CWheelViewNumsetPanel::updateCount()
{
    if (m_countLabel)
        m_countLabel->setText(QString::number(chosenCount()));
}

void CWheelViewNumsetPanel::pickAllAnimated()
{
    // pause.exec() below runs a nested event loop, so a second click could enter again;
    // m_animating turns it away.
    if (!m_mainPool || m_animating)
        return;
    m_animating = true;
    const QPointer<CWheelViewNumsetPanel> self(this);
    const int balls = m_mainPool->pool().ballCount();
    for (int i = 0; i < balls; ++i) {
        // Balls already picked, or held as bankers, are left alone.
        if (m_mainPool->contains(i, BallPick) || m_mainPool->contains(i, BallBanker))
            continue;
        m_mainPool->add(i, BallPick);
        updateCount();
        emit changed();
        // Each pause processes events for 100 ms, so the pool repaints and input is handled
        // between balls.
        QEventLoop pause;
        QTimer::singleShot(kPickPauseMs, &pause, &QEventLoop::quit);
        pause.exec();
        // After the nested loop the panel may have been deleted. The QPointer detects this, and no
        // member is touched.
        if (!self)
            return; // the view closed while the pool was filling
    }
    m_animating = false;
}

void CWheelViewNumsetPanel::fillPoolRequest(GenerationRequest& request) const
{
    const int base = m_mainPool->numberBase();
    // Example: base 1 turns ball 0 into number 1.
    for (const int ball : m_mainPool->pool().picks())
        request.chosen.push_back(static_cast<uint8_t>(ball + base));
    for (const int ball : m_mainPool->pool().bankers())
        request.bankers.push_back(static_cast<uint8_t>(ball + base));
    // Specials are sent when the special pool would be shown with the panel or has balls. A hidden
    // pool with no balls adds none.
    if (m_specialPool->isVisibleTo(this) || m_specialPool->pool().ballCount() > 0) {
        for (const int ball : m_specialPool->pool().picks())
            request.specials.push_back(static_cast<uint8_t>(ball + m_specialPool->numberBase()));
    }
    request.numberBase = base;
}

} // namespace sarvello
