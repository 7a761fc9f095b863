/*
 * Builds the draw entry dialog with fixed pixel geometry and keeps its ball pools and number
 * queues in step. The constructor runs buildControls, layOut, wire and fill in that order. layOut
 * places the widgets that buildControls made and sized, wire installs the callbacks through which
 * a change in a pool or queue updates the other, and fill loads the given record. A ball's pool
 * index is its number minus the type's number base, both when loading and when reading back.
 * accept checks the issue, the numbers and the optional fields on a copy, and writes the caller's
 * record only when all of them pass.
 */
#include "history/ui/CNumDlg.h"

#include "controls/ui/CBallQueueStatic.h"
#include "controls/ui/CPoolStatic.h"
#include "controls/ui/DialogFrame.h"
#include "core/Prompt.h"
#include "core/TypeContext.h"
#include "history/DrawInput.h"
#include "history/HistoryText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace sarvello {

namespace {

// Fixed tops, in pixels, of the pools, the number queues (with captions 20 pixels above) and the
// text fields; the later field rows sit 30, 60 and 90 below kFieldsTop, and the buttons 130 below.
constexpr int kPoolTop = 75;
constexpr int kQueueTop = 240;
constexpr int kFieldsTop = 290;

// Whether the two named pools of kinds 1, 3 and 4 rename the queues.
bool hasNamedPools(LotteryKind kind)
{
    return kind == LotteryKind::DoubleColour || kind == LotteryKind::GoldSilver || kind == LotteryKind::TwoStep;
}

} // namespace

CNumDlg::CNumDlg(const TypeContext& type, NUMSTRUCT& draw, Mode mode, QWidget* parent)
    : QDialog(parent), m_type(type), m_draw(draw), m_mode(mode)
{
    setObjectName(QStringLiteral("numDlg"));
    setWindowTitle(mode == AddMode ? QStringLiteral("增加号码") : QStringLiteral("修改号码"));
    useDialogTitleBar(this);
    buildControls();
    layOut();
    wire();
    fill();
}

QLineEdit* CNumDlg::addEdit(const char* name, QRect geometry)
{
    auto* edit = new QLineEdit(this);
    // Each field and label is a child of the dialog with absolute geometry; an empty QRect leaves
    // its placement to layOut.
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
}

QLabel* CNumDlg::addLabel(const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(geometry);
    return label;
}

void CNumDlg::buildControls()
{
    const TYPESTRUCT& type = m_type.type();
    const KindFlags& flags = m_type.flags();
    const bool twoStep = m_type.kind() == LotteryKind::TwoStep;

    addLabel(QStringLiteral("期号"), QRect(15, 15, 40, 22));
    m_issue = addEdit("issueEdit", QRect(60, 15, 160, 22));
    // The issue text is capped at 64 characters before parseIssueText sees it.
    m_issue->setMaxLength(64);

    m_mainPool = new CPoolStatic(m_type, this);
    m_mainPool->setObjectName(QStringLiteral("mainPool"));
    m_mainPool->setNumberBase(flags.numberBase);
    BallPool& main = m_mainPool->pool();
    // The pool shows every ball of the type but allows no more picks than the record has number
    // slots, so a mainCount above kMainNumberSlots cannot overflow numbers.
    main.setBallCount(type.poolSize);
    main.setMaxPicks(std::min<int>(type.mainCount, kMainNumberSlots));
    main.setLayout(twoStep ? 8 : 10, 5);
    // Digit games take the same digit again, so the pool only flashes a chosen ball.
    m_mainPool->setFlashMode(flags.repeatsAllowed != 0);
    // Without a pool of its own, the special number is marked in the main pool, at most one at a
    // time; otherwise the main pool allows no specials.
    if (hasSpecial() && !separatePool()) {
        main.setSpecialMode(true);
        main.setMaxSpecials(1);
    } else {
        main.setMaxSpecials(0);
    }
    m_mainPool->sizeToFit();

    m_secondPool = new CPoolStatic(m_type, this);
    m_secondPool->setObjectName(QStringLiteral("secondPool"));
    m_secondPool->setNumberBase(flags.numberBase);
    m_secondPool->setStyle(0);
    BallPool& second = m_secondPool->pool();
    // With no separate pool the second pool has no balls and stays hidden, and layOut leaves it
    // out.
    second.setBallCount(separatePool() ? type.special : 0);
    second.setLayout(twoStep ? 7 : 4, 5);
    // Any ball may be clicked; choosing one replaces the previous choice (see wire()).
    second.setMaxPicks(second.ballCount());
    second.setMaxSpecials(0);
    m_secondPool->sizeToFit();
    m_secondPool->setVisible(separatePool());

    m_mainCaption = addLabel(QStringLiteral("正选号"), QRect(15, kQueueTop - 20, 120, 18));
    m_mainQueue = new CBallQueueStatic(m_type, this);
    m_mainQueue->setObjectName(QStringLiteral("mainQueue"));
    m_mainQueue->setNumberBase(flags.numberBase);
    // The queue holds as many numbers as the pool allows picks, and readNumbers requires it to be
    // full. Positional games keep the order of entry; the others are sorted.
    m_mainQueue->setCapacity(std::min<int>(type.mainCount, kMainNumberSlots));
    m_mainQueue->setSorted(flags.positional == 0);

    m_specialCaption = addLabel(QStringLiteral("特别号"), QRect(0, kQueueTop - 20, 80, 18));
    m_specialQueue = new CBallQueueStatic(m_type, this);
    m_specialQueue->setObjectName(QStringLiteral("specialQueue"));
    m_specialQueue->setNumberBase(flags.numberBase);
    // There is one special number; its style and shown state follow the pool it comes from.
    m_specialQueue->setCapacity(1);
    m_specialQueue->setStyle(separatePool() ? 0 : 1);
    m_specialQueue->setStateShown(separatePool() ? BallPick : BallSpecial);
    // "--" takes the special number's place for types without one.
    m_noSpecial = addLabel(QStringLiteral("--"), QRect());
    m_specialQueue->setVisible(hasSpecial());
    m_noSpecial->setVisible(!hasSpecial());

    // Only the games whose two pools have names of their own rename the queues; the others keep the defaults.
    if (separatePool() && hasNamedPools(m_type.kind())) {
        m_mainCaption->setText(mainNumbersCaption(type.kind));
        m_specialCaption->setText(specialNumberCaption(type.kind));
    }

    // When the top tier is the grand prize, the captions shift by one tier: the top-tier edits are
    // labelled grand prize and the second-tier edits first prize.
    const bool grand = topTierIsGrandPrize(type, flags);
    const QString captions[4] = {
        grand ? QStringLiteral("特等奖注数：") : QStringLiteral("一等奖注数"),
        grand ? QStringLiteral("特等奖奖金：") : QStringLiteral("一等奖奖金"),
        grand ? QStringLiteral("一等奖注数：") : QStringLiteral("二等奖注数"),
        grand ? QStringLiteral("一等奖奖金：") : QStringLiteral("二等奖奖金"),
    };
    for (int i = 0; i < 4; ++i) {
        // Positions come from layOut, because they depend on the dialog width.
        m_prizeCaptions[i] = addLabel(captions[i], QRect());
        m_prizeCaptions[i]->setObjectName(QStringLiteral("prizeCaption%1").arg(i));
    }
    addLabel(QStringLiteral("本期销售额："), QRect(15, kFieldsTop, 90, 22));
    m_sales = addEdit("salesEdit", QRect(105, kFieldsTop, 130, 22));
    m_topCount = addEdit("topPrizeCountEdit", QRect());
    m_topAmount = addEdit("topPrizeAmountEdit", QRect());
    m_secondCount = addEdit("secondPrizeCountEdit", QRect());
    m_secondAmount = addEdit("secondPrizeAmountEdit", QRect());
    addLabel(QStringLiteral("日期："), QRect(15, kFieldsTop + 90, 90, 22));
    m_year = addEdit("yearEdit", QRect(105, kFieldsTop + 90, 50, 22));
    addLabel(QStringLiteral("-"), QRect(160, kFieldsTop + 90, 10, 22));
    m_month = addEdit("monthEdit", QRect(172, kFieldsTop + 90, 32, 22));
    addLabel(QStringLiteral("-"), QRect(209, kFieldsTop + 90, 10, 22));
    m_day = addEdit("dayEdit", QRect(221, kFieldsTop + 90, 32, 22));
}

void CNumDlg::layOut()
{
    // Two pools sit side by side, the second starting 20 pixels after the first: a main pool 300
    // wide gives x = 15 + 300 + 20 = 335, while the two-step kind uses the pool's fit width
    // instead. A single pool sits at x 85.
    if (separatePool()) {
        m_mainPool->move(15, kPoolTop);
        const int x
            = (m_type.kind() == LotteryKind::TwoStep ? m_mainPool->pool().fitSize().width() : m_mainPool->width() + 15)
            + 20;
        m_secondPool->move(x, kPoolTop);
    } else {
        m_mainPool->move(85, kPoolTop);
    }
    // The hidden second pool is left out of the union so it cannot widen the dialog; the width is
    // at least 440, or the pools' right edge plus 16.
    const QRect pools = m_mainPool->geometry().united(
        m_secondPool->isVisibleTo(this) ? m_secondPool->geometry() : m_mainPool->geometry());
    const int width = std::max(440, pools.right() + 16);

    const QSize queueSize = m_mainQueue->sizeHint();
    // The queue is at least 120 wide; the special queue and its caption sit 30 pixels to its
    // right, and "--" takes the same place.
    m_mainQueue->setGeometry(15, kQueueTop, std::max(queueSize.width(), 120), queueSize.height());
    const int specialX = m_mainQueue->geometry().right() + 30;
    m_specialCaption->move(specialX, kQueueTop - 20);
    m_specialQueue->setGeometry(specialX, kQueueTop, m_specialQueue->sizeHint().width(), queueSize.height());
    m_noSpecial->setGeometry(specialX + 8, kQueueTop, 40, queueSize.height());

    // The four prize fields form two columns, the second starting at half the width. With width
    // 440, half is 220 and each edit is min(130, 110) = 110 wide, starting one pixel after its
    // 90-pixel caption.
    const int half = width / 2;
    const QRect rows[4] = {QRect(15, kFieldsTop + 30, 90, 22), QRect(half, kFieldsTop + 30, 90, 22),
        QRect(15, kFieldsTop + 60, 90, 22), QRect(half, kFieldsTop + 60, 90, 22)};
    QLineEdit* edits[4] = {m_topCount, m_topAmount, m_secondCount, m_secondAmount};
    for (int i = 0; i < 4; ++i) {
        m_prizeCaptions[i]->setGeometry(rows[i]);
        edits[i]->setGeometry(rows[i].right() + 1, rows[i].top(), std::min(130, half - 110), 22);
    }

    // The buttons are made here because their places depend on the width: Cancel ends 15 pixels
    // from the right edge and OK sits 10 pixels to its left.
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    const int buttonsTop = kFieldsTop + 130;
    cancel->setGeometry(width - 15 - 80, buttonsTop, 80, 26);
    ok->setGeometry(width - 15 - 170, buttonsTop, 80, 26);
    connect(ok, &QPushButton::clicked, this, &CNumDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNumDlg::reject);
    // The height follows from the button row: 290 + 130 + 26 + 15 = 461.
    setFixedSize(width, buttonsTop + 26 + 15);
}

void CNumDlg::wire()
{
    // Each before-add callback returns 0 when the matching queue took the ball and -1 otherwise; a
    // main-pool ball of any other kind is refused.
    m_mainPool->setBeforeAdd([this](int index, int kind) {
        // A special number chosen in the main pool replaces the one already in the queue.
        if (kind == BallSpecial) {
            if (m_specialQueue->count() > 0)
                m_specialQueue->removeValue(m_specialQueue->at(0));
            return m_specialQueue->add(index) ? 0 : -1;
        }
        return kind == BallPick && m_mainQueue->add(index) ? 0 : -1;
    });
    // Removal from a pool always returns 0 and drops the ball from the queue of its kind.
    m_mainPool->setBeforeRemove([this](int index, int kind) {
        (kind == BallSpecial ? m_specialQueue : m_mainQueue)->removeValue(index);
        return 0;
    });
    m_secondPool->setBeforeAdd([this](int index, int) {
        // One special number at a time: a new choice first releases the previous one.
        if (m_specialQueue->count() > 0) {
            const int previous = m_specialQueue->at(0);
            m_specialQueue->removeValue(previous);
            m_secondPool->remove(previous, BallPick);
        }
        return m_specialQueue->add(index) ? 0 : -1;
    });
    m_secondPool->setBeforeRemove([this](int index, int) {
        m_specialQueue->removeValue(index);
        return 0;
    });
    // In the other direction, removing a number from a queue also clears its ball in the pool it
    // came from.
    m_mainQueue->setBeforeRemove([this](int index, int) {
        m_mainPool->remove(index, BallPick);
        return 0;
    });
    m_specialQueue->setBeforeRemove([this](int index, int) {
        if (separatePool())
            m_secondPool->remove(index, BallPick);
        else
            m_mainPool->remove(index, BallSpecial);
        return 0;
    });
}

void CNumDlg::fill()
{
    const NUMSTRUCT& d = m_draw;
    m_issue->setText(QString::number(d.issue));
    // An optional field is filled only when its present bit is set, so an absent value shows as an
    // empty edit.
    auto put = [&d](QLineEdit* edit, uint32_t bit, int value) {
        if (d.present & bit)
            edit->setText(QString::number(value));
    };
    put(m_sales, PresentSales, d.sales);
    put(m_topCount, PresentTopPrizeCount, d.topPrizeCount);
    put(m_topAmount, PresentTopPrizeAmount, d.topPrizeAmount);
    put(m_secondCount, PresentSecondPrizeCount, d.secondPrizeCount);
    put(m_secondAmount, PresentSecondPrizeAmount, d.secondPrizeAmount);
    // Month and day are shown together or not at all.
    if (d.present & PresentMonthDay) {
        // A year is shown only when the record holds one.
        if ((d.present & PresentYear) && d.year > 0)
            m_year->setText(QString::number(d.year));
        m_month->setText(QString::number(d.month));
        m_day->setText(QString::number(d.day));
    }
    // Add mode starts with empty pools; only modify mode loads the recorded numbers.
    if (m_mode != ModifyMode)
        return;
    // The record comes from a file: numbers outside the pools are left out rather than trusted.
    const int base = m_type.flags().numberBase;
    for (int i = 0; i < m_mainQueue->queue().capacity(); ++i) {
        // Example: base 1 and number 7 give index 6; with base 1 a stored 0 gives -1 and is
        // skipped.
        const int index = d.numbers[i] - base;
        // A ball is marked in the pool only after the queue accepted it, which keeps the two in
        // step.
        if (index >= 0 && index < m_mainPool->pool().ballCount() && m_mainQueue->add(index))
            m_mainPool->add(index, BallPick);
    }
    if (!hasSpecial())
        return;
    const int special = d.specialNumber - base;
    CPoolStatic* pool = separatePool() ? m_secondPool : m_mainPool;
    // The special number is checked against whichever pool holds it and is marked there with that
    // pool's state.
    if (special >= 0 && special < pool->pool().ballCount() && m_specialQueue->add(special))
        pool->add(special, separatePool() ? BallPick : BallSpecial);
}

bool CNumDlg::readNumbers(NUMSTRUCT& draw) const
{
    const int base = m_type.flags().numberBase;
    const int count = m_mainQueue->queue().capacity();
    // An incomplete queue fails before anything is written; every slot up to the capacity must be
    // filled.
    if (m_mainQueue->count() < count)
        return false;
    for (int i = 0; i < count; ++i)
        draw.numbers[i] = static_cast<uint8_t>(base + m_mainQueue->at(i));
    if (hasSpecial()) {
        // A type with a special number requires one. The main numbers may already be written at
        // this point, but only into accept's copy.
        if (m_specialQueue->count() < 1)
            return false;
        draw.specialNumber = static_cast<uint8_t>(base + m_specialQueue->at(0));
    }
    return true;
}

void CNumDlg::accept()
{
    // Working on a copy means a failed check leaves m_draw, the caller's record, unchanged and
    // keeps the dialog open.
    NUMSTRUCT draw = m_draw;
    draw.issue = parseIssueText(m_issue->text());
    // parseIssueText yields 0 for text it cannot use; focus then returns to the issue with its
    // text selected.
    if (draw.issue == 0) {
        prompt().message(QStringLiteral("请检查期号输入是否正确！"), Prompt::Icon::Warning, QStringLiteral("期号错误"));
        m_issue->selectAll();
        m_issue->setFocus();
        return;
    }
    if (!readNumbers(draw)) {
        prompt().message(QStringLiteral("请检查号码输入是否完全！"), Prompt::Icon::Warning, QStringLiteral("号码错误"));
        return;
    }
    // The optional fields go to applyDrawFields as raw texts, and any failure there is reported as
    // a date error.
    const DrawFields fields{m_sales->text(), m_topCount->text(), m_topAmount->text(), m_secondCount->text(),
        m_secondAmount->text(), m_year->text(), m_month->text(), m_day->text()};
    if (!applyDrawFields(fields, draw)) {
        prompt().message(QStringLiteral("日期输入错误！"), Prompt::Icon::Warning, QStringLiteral("日期错误"));
        return;
    }
    // Only now does the caller's record change; accepting makes exec return Accepted.
    m_draw = draw;
    QDialog::accept();
}

} // namespace sarvello
