/*
 * Builds the concrete filter pages. Each constructor names its page and lays out rows of check
 * boxes, number fields and labels on the base grid. Every widget is bound to a FilterSettings
 * member through a lambda that returns a reference. Pages 1, 3, 4 and 5 use keyed fields backed by
 * QSettings. Page 2 and the group pages pass null settings and use plain fields, so their numbers
 * are never stored. Group pages also add a button per row that calls the given edit callback with
 * that row's group index.
 */
#include "reduction/ui/CWheelViewFilterPages.h"

#include "reduction/ui/CFilterField.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace sarvello {

using S = FilterSettings;

CWheelViewFilterPage1::CWheelViewFilterPage1(QSettings* settings, bool repeatsAllowed, QWidget* parent)
    : CWheelViewFilterPage(settings, parent)
{
    setObjectName(QStringLiteral("CWheelViewFilterPage1"));
    // Eight rows, 0 to 7, each of the form box, min, "到", max, with keys named after the
    // FilterSettings flag.
    rangeRow(
        0, QStringLiteral("AC值："), [](S& s) -> bool& { return s.enabled.AC; }, "ACMin", "ACMax");
    rangeRow(
        1, QStringLiteral("总和："), [](S& s) -> bool& { return s.enabled.Sum; }, "SumMin", "SumMax");
    rangeRow(
        2, QStringLiteral("平均值："), [](S& s) -> bool& { return s.enabled.Average; }, "AverageMin", "AverageMax");
    rangeRow(
        3, QStringLiteral("奇数和："), [](S& s) -> bool& { return s.enabled.SumOdd; }, "SumOddMin", "SumOddMax");
    rangeRow(
        4, QStringLiteral("奇数（个数）："), [](S& s) -> bool& { return s.enabled.Odd; }, "OddMin", "OddMax");
    rangeRow(
        5, QStringLiteral("大数（个数）："), [](S& s) -> bool& { return s.enabled.Big; }, "BigMin", "BigMax");
    // Only the label depends on repeatsAllowed; the row still drives the Success flag and the
    // SuccessMin and SuccessMax keys.
    rangeRow(
        6, repeatsAllowed ? QStringLiteral("同号（个数）") : QStringLiteral("连号（个数）："),
        [](S& s) -> bool& { return s.enabled.Success; }, "SuccessMin", "SuccessMax");
    rangeRow(
        7, QStringLiteral("与上期重号数："), [](S& s) -> bool& { return s.enabled.Repeat; }, "RepeatMin", "RepeatMax");
}

CWheelViewFilterPage2::CWheelViewFilterPage2(int numberBase, int poolSize, QWidget* parent)
    : CWheelViewFilterPage(nullptr, parent)
{
    setObjectName(QStringLiteral("CWheelViewFilterPage2"));
    const auto zones = defaultZones(numberBase, poolSize);
    // Every range field accepts numbers from the pool's first to its last value. Example: base 1
    // and pool 35 give 1..35. A pool size below 1 counts as 1, so high equals low.
    const int low = numberBase, high = numberBase + std::max(poolSize, 1) - 1;
    for (int i = 0; i < 4; ++i) {
        const auto z = static_cast<std::size_t>(i);
        // A zone is ranged when its default low end is a real number. Its count fields then start
        // at 0, otherwise they start empty.
        const bool ranged = zones[z].lo != S::kInvalid;
        grid()->addWidget(
            box(QStringLiteral("区间%1：").arg(i + 1), [z](S& s) -> bool& { return s.enabled.Zone[z]; }), i, 0);
        grid()->addWidget(label(QStringLiteral("范围")), i, 1);
        grid()->addWidget(plainField(low, high, 2, zones[z].lo, [z](S& s) -> int& { return s.zones[z].lo; }), i, 2);
        grid()->addWidget(label(QStringLiteral("到")), i, 3);
        grid()->addWidget(plainField(low, high, 2, zones[z].hi, [z](S& s) -> int& { return s.zones[z].hi; }), i, 4);
        grid()->addWidget(label(QStringLiteral("号码个数：")), i, 5);
        // A fourth row without a range starts empty.
        const int start = ranged ? 0 : S::kInvalid;
        // The count fields accept 0..99 with two characters, whatever the pool size.
        grid()->addWidget(plainField(0, 99, 2, start, [z](S& s) -> int& { return s.zones[z].min; }), i, 6);
        grid()->addWidget(label(QStringLiteral("到")), i, 7);
        grid()->addWidget(plainField(0, 99, 2, start, [z](S& s) -> int& { return s.zones[z].max; }), i, 8);
    }
    grid()->setColumnStretch(9, 1);
}

CWheelViewFilterPage3::CWheelViewFilterPage3(QSettings* settings, QWidget* parent)
    : CWheelViewFilterPage(settings, parent)
{
    setObjectName(QStringLiteral("CWheelViewFilterPage3"));
    // The box spans columns 0-4, and the fields sit in columns 9-11 so they line up with the
    // spacing fields of the rows below. Row 1 is a heading with no box.
    grid()->addWidget(
        box(QStringLiteral("首尾间距："), [](S& s) -> bool& { return s.enabled.IntervalBE; }), 0, 0, 1, 5);
    grid()->addWidget(keyedField("INTERVALBEMIN"), 0, 9);
    grid()->addWidget(label(QStringLiteral("到")), 0, 10);
    grid()->addWidget(keyedField("INTERVALBEMAX"), 0, 11);
    grid()->addWidget(label(QStringLiteral("相邻间距：")), 1, 0, 1, 5);
    for (int i = 0; i < 5; ++i) {
        const auto r = static_cast<std::size_t>(i);
        const int row = i + 2;
        // Key suffixes run 1..5. Example: i=0 uses INTERVALINDEXa1, INTERVALINDEXb1,
        // INTERVALJOINT1MIN and INTERVALJOINT1MAX. Column 7 stays empty as a gap.
        const QByteArray n = QByteArray::number(i + 1);
        grid()->addWidget(box(QStringLiteral("第"), [r](S& s) -> bool& { return s.enabled.Interval[r]; }), row, 0);
        grid()->addWidget(keyedField(QByteArray("INTERVALINDEXa" + n)), row, 1);
        grid()->addWidget(label(QStringLiteral("位")), row, 2);
        grid()->addWidget(label(QStringLiteral("与")), row, 3);
        grid()->addWidget(label(QStringLiteral("第")), row, 4);
        grid()->addWidget(keyedField(QByteArray("INTERVALINDEXb" + n)), row, 5);
        grid()->addWidget(label(QStringLiteral("位")), row, 6);
        grid()->addWidget(label(QStringLiteral("间距：")), row, 8);
        grid()->addWidget(keyedField(QByteArray("INTERVALJOINT" + n + "MIN")), row, 9);
        grid()->addWidget(label(QStringLiteral("到")), row, 10);
        grid()->addWidget(keyedField(QByteArray("INTERVALJOINT" + n + "MAX")), row, 11);
    }
    grid()->setColumnStretch(12, 1);
}

CWheelViewFilterPage4::CWheelViewFilterPage4(QSettings* settings, QWidget* parent)
    : CWheelViewFilterPage(settings, parent)
{
    setObjectName(QStringLiteral("CWheelViewFilterPage4"));
    grid()->addWidget(label(QStringLiteral("除")), 0, 0);
    // The divisor field has no box of its own. It is still stored and filled like any keyed field.
    grid()->addWidget(keyedField("DIVISOR"), 0, 1);
    for (int i = 0; i < 3; ++i) {
        const auto r = static_cast<std::size_t>(i);
        const int row = i + 1;
        // Rows 1-3 use suffixes 1..3. Example: i=2 uses DIVREMAINDER3, DIV3Min and DIV3Max.
        const QByteArray n = QByteArray::number(i + 1);
        grid()->addWidget(box(QStringLiteral("余"), [r](S& s) -> bool& { return s.enabled.Div[r]; }), row, 0);
        grid()->addWidget(keyedField(QByteArray("DIVREMAINDER" + n)), row, 1);
        grid()->addWidget(label(QStringLiteral("号码个数：")), row, 2);
        grid()->addWidget(keyedField(QByteArray("DIV" + n + "Min")), row, 3);
        grid()->addWidget(label(QStringLiteral("到")), row, 4);
        grid()->addWidget(keyedField(QByteArray("DIV" + n + "Max")), row, 5);
    }
    grid()->setColumnStretch(6, 1);
}

CWheelViewFilterPage5::CWheelViewFilterPage5(QSettings* settings, QWidget* parent)
    : CWheelViewFilterPage(settings, parent)
{
    setObjectName(QStringLiteral("CWheelViewFilterPage5"));
    // The box spans columns 0-3, so these min and max fields in columns 4-6 line up with the
    // history row, which uses those columns for its box, amount field and labels.
    const auto simple = [this](int row, const QString& text, BoolRef on, const char* minKey, const char* maxKey) {
        grid()->addWidget(box(text, std::move(on)), row, 0, 1, 4);
        grid()->addWidget(keyedField(minKey), row, 4);
        grid()->addWidget(label(QStringLiteral("到")), row, 5);
        grid()->addWidget(keyedField(maxKey), row, 6);
    };
    simple(
        0, QStringLiteral("同尾号个数："), [](S& s) -> bool& { return s.enabled.TailSame; }, "TAILSAMEMIN",
        "TAILSAMEMAX");
    simple(
        1, QStringLiteral("高尾号个数："), [](S& s) -> bool& { return s.enabled.TailHigh; }, "TAILHIGHMIN",
        "TAILHIGHMAX");
    simple(
        2, QStringLiteral("与上期相邻号码个数："), [](S& s) -> bool& { return s.enabled.Adjoint; }, "ADJOINTMIN",
        "ADJOINTMAX");
    // Row 3 is laid out by hand because it has an extra field, the number of periods, between the
    // box and the min-max pair.
    grid()->addWidget(box(QStringLiteral("近"), [](S& s) -> bool& { return s.enabled.HistoryMostRepeat; }), 3, 0);
    grid()->addWidget(keyedField("HISTORYMOSTREPEATAMOUNT"), 3, 1);
    grid()->addWidget(label(QStringLiteral("期")), 3, 2);
    grid()->addWidget(label(QStringLiteral("最大重号个数：")), 3, 3);
    grid()->addWidget(keyedField("HISTORYMOSTREPEATMin"), 3, 4);
    grid()->addWidget(label(QStringLiteral("到")), 3, 5);
    grid()->addWidget(keyedField("HISTORYMOSTREPEATMax"), 3, 6);
    simple(
        4, QStringLiteral("跨度："), [](S& s) -> bool& { return s.enabled.Span; }, "SPANMIN", "SPANMAX");
    grid()->setColumnStretch(7, 1);
}

// firstGroup 0 covers groups 0-4 and is named Page6; any other value is named Page7. The button
// names count from 1, so firstGroup 5 gives group6..group10.
CWheelViewGroupPage::CWheelViewGroupPage(int firstGroup, EditGroup edit, QWidget* parent)
    : CWheelViewFilterPage(nullptr, parent)
{
    setObjectName(QStringLiteral("CWheelViewFilterPage%1").arg(firstGroup == 0 ? 6 : 7));
    for (int i = 0; i < 5; ++i) {
        const int group = firstGroup + i;
        const auto g = static_cast<std::size_t>(group);
        grid()->addWidget(
            box(QStringLiteral("组%1：").arg(i + 1), [g](S& s) -> bool& { return s.enabled.Group[g]; }), i, 0);
        auto* button = new QPushButton(QStringLiteral("设置号码组"), this);
        button->setObjectName(QStringLiteral("group%1").arg(group + 1));
        // `edit` and `group` are captured by value, so each button calls the callback with its own
        // group index.
        connect(button, &QPushButton::clicked, this, [edit, group] { edit(group); });
        grid()->addWidget(button, i, 1);
        grid()->addWidget(label(QStringLiteral("号码个数：")), i, 2);
        // The count fields accept 0..9 with one character and start at 0. They are plain fields,
        // so they are never stored.
        grid()->addWidget(plainField(0, 9, 1, 0, [g](S& s) -> int& { return s.groups[g].min; }), i, 3);
        grid()->addWidget(label(QStringLiteral("到")), i, 4);
        grid()->addWidget(plainField(0, 9, 1, 0, [g](S& s) -> int& { return s.groups[g].max; }), i, 5);
    }
    grid()->setColumnStretch(6, 1);
}

} // namespace sarvello
