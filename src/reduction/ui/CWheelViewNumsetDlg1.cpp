/*
 * Builds the number-set panel of ordinary kinds: the shared pools from buildPools(), then a row
 * with the ball count and the K ("选") and T ("保") lists. The constructor reads maxK, maxV and maxT
 * from the wheel table header. The T list is rebuilt whenever K changes or a ball is picked or
 * dropped, and a T that is no longer listed is replaced by the nearest listed one.
 * generationRequest() adds K, T and the table path to the numbers that fillPoolRequest() gives.
 */
#include "reduction/ui/CWheelViewNumsetDlg1.h"

#include "controls/ui/CPoolStatic.h"
#include "reduction/WheelTable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvello {

CWheelViewNumsetDlg1::CWheelViewNumsetDlg1(const TypeContext& type, QWidget* parent, const QString& wheelTablePath)
    : CWheelViewNumsetPanel(type, parent), m_wheelTablePath(wheelTablePath)
{
    setObjectName(QStringLiteral("CWheelViewNumsetDlg1"));
    const int mainCount = type.type().mainCount;
    WheelTable table;
    WheelHeader header;
    // If the table cannot be loaded or its header read, K may go up to mainCount while m_maxV and
    // m_maxT stay 0. With no picks this leaves the T list empty, and with any picks it offers only
    // K.
    int maxK = mainCount;
    if (table.load(m_wheelTablePath.isEmpty() ? WheelTable::defaultPath() : m_wheelTablePath)
        && table.readHeader(header)) {
        maxK = header.maxK;
        m_maxV = header.maxV;
        m_maxT = header.maxT;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(new QLabel(QStringLiteral("左键选择号码，右键选择胆码。"), this));

    auto* first = new QGroupBox(QStringLiteral("第一步 预选正选号码"), this);
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->addWidget(buildPools());
    layout->addWidget(first);

    auto* second = new QGroupBox(QStringLiteral("第二步 中N保N 设置"), this);
    auto* row = new QHBoxLayout(second);
    row->addWidget(new QLabel(QStringLiteral("已选"), second));
    m_count = new QLabel(QStringLiteral("0"), second);
    m_count->setObjectName(QStringLiteral("ballCount"));
    m_count->setMinimumWidth(24);
    setCountLabel(m_count);
    row->addWidget(m_count);
    row->addWidget(new QLabel(QStringLiteral("个号码"), second));
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("选"), second));
    m_kList = new QComboBox(second);
    m_kList->setObjectName(QStringLiteral("numbersPerBet"));
    // The K entries are consecutive, starting at 3, so an entry's index is K - 3;
    // setNumbersPerBet() depends on this. If maxK is below 3 the list stays empty and
    // numbersPerBet() returns 0.
    for (int K = 3; K <= maxK; ++K)
        m_kList->addItem(QString::number(K), K);
    row->addWidget(m_kList);
    row->addWidget(new QLabel(QStringLiteral("保"), second));
    m_tList = new QComboBox(second);
    m_tList->setObjectName(QStringLiteral("guarantee"));
    row->addWidget(m_tList);
    row->addStretch();
    auto* all = new QPushButton(QStringLiteral("号码全选"), second);
    all->setObjectName(QStringLiteral("selectAllNumbers"));
    auto* again = new QPushButton(QStringLiteral("重新选择"), second);
    again->setObjectName(QStringLiteral("clearNumbers"));
    row->addWidget(all);
    row->addWidget(again);
    layout->addWidget(second);

    // These run before the signals below are connected, so the T list is built once here. At that
    // point guarantee() is 0, so rebuildGuarantees() selects K first, and then mainCount - 1 or
    // the nearest entry is chosen. Example: mainCount 6, maxK ≥ 6, maxT 5 gives the entries 2 to
    // 6, and 5 is selected.
    setNumbersPerBet(mainCount);
    rebuildGuarantees();
    setGuarantee(mainCount - 1);

    connect(m_kList, &QComboBox::currentIndexChanged, this, [this] { rebuildGuarantees(); });
    // Picks and clears emit changed, and the number chosen decides whether only K is offered.
    connect(this, &CWheelViewNumsetPanel::changed, this, [this] { rebuildGuarantees(); });
    connect(all, &QPushButton::clicked, this, [this] { pickAllAnimated(); });
    connect(again, &QPushButton::clicked, this, [this] { clearPicks(); });
}

QList<int> CWheelViewNumsetDlg1::guaranteeEntries(int K, int chosen, int maxV, int maxT)
{
    // Example: K 6 with maxV 20. With 25 chosen the result is {6}. With 10 chosen and maxT 4 it is
    // 2, 3, 4, and 6 is not added because 4 ≠ 5. With maxT 5 it is 2 to 5, then 6.
    if (chosen > maxV)
        return {K};
    QList<int> entries;
    for (int T = 2; T <= std::min(maxT, K - 1); ++T)
        entries.append(T);
    if (!entries.isEmpty() && entries.last() == K - 1)
        entries.append(K);
    return entries;
}

void CWheelViewNumsetDlg1::rebuildGuarantees()
{
    const int previous = guarantee();
    const int K = numbersPerBet();
    const int chosen = static_cast<int>(mainPool()->pool().picks().size());
    // Keeps the T list's own index signals quiet while it is cleared and refilled.
    const QSignalBlocker block(m_tList);
    m_tList->clear();
    for (const int T : guaranteeEntries(K, chosen, m_maxV, m_maxT))
        m_tList->addItem(QString::number(T), T);
    // A previous T of 0 means the list was empty, so K is chosen. Example: previous 5, K lowered
    // to 4, maxT 5 gives the entries 2, 3, 4, and clamp(5, 2, 4) = 4 is selected.
    setGuarantee(previous > 0 ? std::clamp(previous, 2, std::max(K, 2)) : K);
}

int CWheelViewNumsetDlg1::numbersPerBet() const
{
    // Returns 0 when nothing is selected, as with an empty list.
    return m_kList->currentIndex() >= 0 ? m_kList->currentData().toInt() : 0;
}

int CWheelViewNumsetDlg1::guarantee() const
{
    return m_tList->currentIndex() >= 0 ? m_tList->currentData().toInt() : 0;
}

void CWheelViewNumsetDlg1::setNumbersPerBet(int K)
{
    if (m_kList->count() == 0)
        return;
    const int first = m_kList->itemData(0).toInt();
    const int last = m_kList->itemData(m_kList->count() - 1).toInt();
    // Example: entries 3 to 7 and K = 9 clamp to 7, which is index 4.
    m_kList->setCurrentIndex(std::clamp(K, first, last) - first);
}

void CWheelViewNumsetDlg1::setGuarantee(int T)
{
    // A T no longer listed gives way to the nearest entry.
    int best = -1;
    // A strictly smaller distance is needed to replace the current best, so on a tie the earlier,
    // smaller entry wins. An empty list leaves best at -1, which clears the selection. Example:
    // entries 2, 3, 4 and T 6 select 4.
    for (int i = 0; i < m_tList->count(); ++i) {
        if (best < 0 || std::abs(m_tList->itemData(i).toInt() - T) < std::abs(m_tList->itemData(best).toInt() - T))
            best = i;
    }
    m_tList->setCurrentIndex(best);
}

GenerationRequest CWheelViewNumsetDlg1::generationRequest() const
{
    GenerationRequest request;
    fillPoolRequest(request);
    // K and T are 0 here when their lists are empty.
    request.K = numbersPerBet();
    request.T = guarantee();
    request.wheelTablePath = m_wheelTablePath;
    return request;
}

void CWheelViewNumsetDlg1::clearPicks()
{
    mainPool()->clear();
    specialPool()->clear();
    updateCount();
    // The count is refreshed, and changed then rebuilds the T list for the empty pool through the
    // constructor's connection.
    emit changed();
}

} // namespace sarvello
