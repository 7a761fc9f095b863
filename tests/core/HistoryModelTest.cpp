/*
 * Tests for HistoryModel, which keeps draws in rows ordered by the text of their issue numbers and
 * merges or replaces a draw whose issue is already present. A PromptRecorder stands in for the
 * overwrite question. It checks that the question is asked only when adding is not silent and the
 * draws really differ, and that drawsChanged fires only on a real change. Further tests check that
 * bulk loading matches adding one draw at a time byte for byte, that removal ignores rows out of
 * range, and that cells and captions follow the type opened in a TypeContext.
 */
#include "history/HistoryModel.h"
#include "core/TypeContext.h"

#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sarvello;
using sarvello::test::makeDraw;
using sarvello::test::PromptRecorder;

namespace {

const QString kOverwrite = QStringLiteral("该期号码已经存在，是否覆盖？");

std::vector<uint64_t> issues(const HistoryModel& model)
{
    std::vector<uint64_t> out;
    for (const NUMSTRUCT& d : model.draws())
        out.push_back(d.issue);
    return out;
}

// Compares whole records byte for byte, so a difference in any field or present flag counts.
bool sameBytes(const NUMSTRUCT& a, const NUMSTRUCT& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Sets the sales figure and marks it present, which makes a draw richer than the same draw without
// it.
NUMSTRUCT withSales(NUMSTRUCT d, int sales)
{
    d.sales = sales;
    d.present |= PresentSales;
    return d;
}

} // namespace

TEST(HistoryModel, RowsFollowTheIssueText)
{
    HistoryModel model;
    for (uint64_t issue : {999u, 1000u, 5u, 10000u, 42u})
        model.addDraw(makeDraw(issue, {1, 2, 3}), true);
    // Issues are ordered as text: "1000" < "10000" < "42" < "5" < "999".
    EXPECT_EQ(issues(model), (std::vector<uint64_t>{1000, 10000, 42, 5, 999}));
    EXPECT_EQ(model.rowOfIssue(42), 2);
    EXPECT_EQ(model.rowOfIssue(43), -1);
}

TEST(HistoryModel, AddingTheSameIssueAsksUnlessSilent)
{
    struct Case {
        const char* name;
        bool silent;
        Prompt::Answer answer;
        bool asked;
        bool replaced;
    };
    const Case cases[] = {
        {"yes", false, Prompt::Answer::Yes, true, true},
        {"no", false, Prompt::Answer::No, true, false},
        {"silent", true, Prompt::Answer::Ok, false, true},
    };
    for (const Case& c : cases) {
        PromptRecorder recorder;
        // Only the cases that ask expect a prompt. PromptRecorder reports any prompt it was not
        // told to expect through problems().
        if (c.asked)
            recorder.expect(kOverwrite, c.answer);
        HistoryModel model;
        model.addDraw(makeDraw(7, {1, 2, 3}), true);
        int changed = 0;
        QObject::connect(&model, &HistoryModel::drawsChanged, &model, [&changed] { ++changed; });
        const NUMSTRUCT other = makeDraw(7, {1, 2, 4});
        // A replacement returns 0 and a refusal returns -1. In the silent case the draw is
        // replaced without a prompt.
        EXPECT_EQ(model.addDraw(other, c.silent), c.replaced ? 0 : -1) << c.name;
        EXPECT_EQ(recorder.problems(), QStringList()) << c.name;
        if (c.asked) {
            EXPECT_EQ(recorder.shown().first().title, QStringLiteral("期号重复"));
        }
        EXPECT_EQ(model.count(), 1);
        EXPECT_EQ(model.draw(0).numbers[2], c.replaced ? 4 : 3) << c.name;
        EXPECT_EQ(changed, c.replaced ? 1 : 0) << c.name;
    }
}

TEST(HistoryModel, AnIdenticalDrawChangesNothing)
{
    PromptRecorder recorder;
    HistoryModel model;
    const NUMSTRUCT row = withSales(makeDraw(3, {4, 5, 6}), 100);
    model.addDraw(row, true);
    int changed = 0;
    QObject::connect(&model, &HistoryModel::drawsChanged, &model, [&changed] { ++changed; });
    // The row carries sales the new draw lacks: still the same draw.
    EXPECT_EQ(model.addDraw(makeDraw(3, {4, 5, 6}), false), -1);
    EXPECT_TRUE(recorder.shown().isEmpty());
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(sameBytes(model.draw(0), row));
}

TEST(HistoryModel, ADrawWithAFieldTheRowLacksReplacesItAndKeepsTheRowsFields)
{
    HistoryModel model;
    model.addDraw(withSales(makeDraw(3, {4, 5, 6}), 100), true);
    NUMSTRUCT incoming = makeDraw(3, {4, 5, 6});
    incoming.year = 2020;
    incoming.present = PresentYear;
    EXPECT_EQ(model.addDraw(incoming, true), 0);
    // The present flags are combined and the row's sales survive, so replacing merges the fields
    // rather than overwriting the whole record.
    EXPECT_EQ(model.draw(0).present, uint32_t(PresentYear | PresentSales));
    EXPECT_EQ(model.draw(0).sales, 100);
}

TEST(HistoryModel, BulkLoadingGivesWhatAddingOneByOneGives)
{
    // Out of order, with repeated issues that are identical, richer and different, on top of existing rows.
    std::vector<NUMSTRUCT> incoming;
    // 7919 leaves 719 modulo 1200, which shares no factor with 1200, so the 300 issues are
    // distinct and out of order. The duplicates appended after this loop are the only repeats.
    for (uint64_t i = 0; i < 300; ++i)
        incoming.push_back(makeDraw((i * 7919) % 1200 + 1, {int(i % 30) + 1, 2, 3}));
    incoming.push_back(withSales(incoming[10], 5));
    incoming.push_back(incoming[10]);
    incoming.push_back(withSales(incoming[11], 6));
    incoming.push_back(withSales(incoming[11], 7));
    incoming.push_back(makeDraw(incoming[12].issue, {9, 9, 9}));
    incoming.push_back(makeDraw(1000, {8, 8, 8}));
    incoming.push_back(makeDraw(999, {8, 8, 8}));

    HistoryModel oneByOne;
    HistoryModel bulk;
    for (HistoryModel* m : {&oneByOne, &bulk}) {
        // Both models start with two identical rows. One has the same issue as incoming[20] but
        // different numbers, so loading the incoming draws must replace it.
        m->addDraw(makeDraw(incoming[20].issue, {1, 1, 1}), true);
        m->addDraw(makeDraw(5000, {1, 1, 1}), true);
    }
    int taken = 0;
    for (const NUMSTRUCT& d : incoming)
        taken += oneByOne.addDraw(d, true) >= 0 ? 1 : 0;
    // addDrawsSilently must return the number of draws that adding one by one accepted, where a
    // return of 0 or more counts as accepted.
    EXPECT_EQ(bulk.addDrawsSilently(incoming), taken);
    ASSERT_EQ(bulk.count(), oneByOne.count());
    for (int r = 0; r < bulk.count(); ++r)
        EXPECT_TRUE(sameBytes(bulk.draw(r), oneByOne.draw(r))) << r;
}

TEST(HistoryModel, RemovesRowsInRunsOrScattered)
{
    for (int step : {1, 2}) {
        HistoryModel model;
        std::vector<NUMSTRUCT> draws;
        for (uint64_t i = 100; i < 400; ++i)
            draws.push_back(makeDraw(i, {1, 2, 3}));
        model.addDrawsSilently(draws);
        std::vector<int> rows;
        for (int r = 10; r < 250; r += step)
            rows.push_back(r);
        // Rows -1 and 100000 lie outside the 300 rows and are ignored.
        rows.push_back(-1);
        rows.push_back(100000);
        model.removeDraws(rows);
        const int removed = step == 1 ? 240 : 120;
        ASSERT_EQ(model.count(), 300 - removed);
        EXPECT_EQ(model.draw(9).issue, 109u);
        // With step 1, rows 10 to 249 go, so row 10 holds issue 350. With step 2, only the even
        // rows go, so row 10 holds issue 111.
        EXPECT_EQ(model.draw(10).issue, step == 1 ? 350u : 111u);
    }
}

TEST(HistoryModel, CellsAndCaptionsFollowTheOpenType)
{
    TypeContext type;
    type.open(test::makeType("ssq", 1, 33, 6, 16), QStringLiteral("ssq.vrd"));
    HistoryModel model(nullptr, &type);
    model.addDraw(makeDraw(12, {1, 2, 3, 4, 5, 6}, 9), true);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("红色球"));
    // The special number is padded to two characters. The sales column shows a dash because the
    // draw has no sales marked present.
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral(" 9"));
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QStringLiteral("-"));
    EXPECT_EQ(model.data(model.index(0, 1), HistoryModel::TextColorRole).toUInt(), 0xFF0000u);
    EXPECT_EQ(model.data(model.index(0, 0), HistoryModel::BackgroundColorRole).toUInt(), 0xDCF0F0u);
    EXPECT_EQ(model.data(model.index(0, 3), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}
