/*
 * Builds the number-set panel of positional kinds: one CPoolStatic row of digits per position, up
 * to kMaxPositions, with a "全" button each, plus a special row when the type has a special number.
 * Every row re-emits its changes as the panel's changed signal. generationRequest() marks the
 * request as positional and hands over each row's picks in position order, then the special picks.
 * The shared main and special pools of the base class are not built here.
 */
#include "reduction/ui/CWheelViewNumsetDlg2.h"

#include "controls/ui/CPoolStatic.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvello {

CWheelViewNumsetDlg2::CWheelViewNumsetDlg2(const TypeContext& context, QWidget* parent)
    : CWheelViewNumsetPanel(context, parent)
{
    setObjectName(QStringLiteral("CWheelViewNumsetDlg2"));
    const TYPESTRUCT& type = context.type();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(new QLabel(QStringLiteral("鼠标左键选择每一位可能出现的号码。"), this));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    layout->addLayout(grid);

    // A mainCount above 8 still gets only 8 rows, and a negative one gets none.
    const int positions = std::clamp<int>(type.mainCount, 0, kMaxPositions);
    for (int i = 0; i < positions; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("第%1位").arg(i + 1), this), i, 0);
        CPoolStatic* row = makeRow(type.poolSize);
        row->setObjectName(QStringLiteral("position%1").arg(i + 1));
        grid->addWidget(row, i, 1);
        auto* all = new QPushButton(QStringLiteral("全"), this);
        all->setObjectName(QStringLiteral("allOfPosition%1").arg(i + 1));
        all->setFixedWidth(32);
        grid->addWidget(all, i, 2);
        // i is captured by value, so each button fills its own row.
        connect(all, &QPushButton::clicked, this, [this, i] { pickRow(i); });
        m_rows.push_back(row);
    }
    // The special row sits in the grid row just under the last position. It holds type.special
    // balls when the kind has a separate special pool, and otherwise as many balls as a position.
    if (type.special != 0) {
        grid->addWidget(new QLabel(QStringLiteral("特别号"), this), positions, 0);
        m_special = makeRow(context.flags().separateSpecialPool ? type.special : type.poolSize);
        m_special->setObjectName(QStringLiteral("specialRow"));
        grid->addWidget(m_special, positions, 1);
    }
    auto* again = new QPushButton(QStringLiteral("重新选择"), this);
    again->setObjectName(QStringLiteral("clearNumbers"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(again);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(again, &QPushButton::clicked, this, [this] { clearPicks(); });
}

CPoolStatic* CWheelViewNumsetDlg2::makeRow(int balls)
{
    auto* row = new CPoolStatic(typeContext(), this);
    // The panel stores ball positions; digit games start at 0, so the numbers shown are the positions too.
    row->setNumberBase(typeContext().flags().numberBase);
    BallPool& pool = row->pool();
    pool.setBallCount(balls);
    // Ten balls per row, at least one row. Example: 10 balls take 1 row and 0 balls still take 1.
    pool.setLayout(10, std::max(1, (balls + 9) / 10));
    // Every ball of the row can be picked; bankers and specials are turned off.
    pool.setMaxPicks(balls);
    pool.setMaxBankers(0);
    pool.setMaxSpecials(0);
    row->sizeToFit();
    // sizeToFit() runs first, so the fixed size matches the sized pool.
    row->setFixedSize(row->sizeHint());
    connect(row, &CPoolStatic::changed, this, [this] { emit changed(); });
    return row;
}

void CWheelViewNumsetDlg2::pickRow(int position)
{
    CPoolStatic* row = positionPool(position);
    // Only digits not yet picked are added. The panel emits changed once afterwards.
    for (int i = 0; i < row->pool().ballCount(); ++i) {
        if (!row->contains(i, BallPick))
            row->add(i, BallPick);
    }
    emit changed();
}

GenerationRequest CWheelViewNumsetDlg2::generationRequest() const
{
    GenerationRequest request;
    request.positional = true;
    request.numberBase = typeContext().flags().numberBase;
    for (const CPoolStatic* row : m_rows)
        request.positions.push_back(row->pool().picks());
    if (m_special)
        request.specialBalls = m_special->pool().picks();
    return request;
}

void CWheelViewNumsetDlg2::clearPicks()
{
    for (CPoolStatic* row : m_rows)
        row->clear();
    if (m_special)
        m_special->clear();
    emit changed();
}

} // namespace sarvello
