// The draws' owner announces each change precisely, so that any number of presentations follow one history.
#include "core/DrawHistory.h"
#include "history/HistoryModel.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace sarvello;
using sarvello::test::makeDraw;

namespace {

// Every row of `model` shows the draw of the same row of `history`.
void expectSameRows(const HistoryModel& model, const DrawHistory& history)
{
    ASSERT_EQ(model.rowCount(), history.count());
    for (int row = 0; row < history.count(); ++row)
        EXPECT_EQ(model.draw(row).issue, history.draw(row).issue) << row;
}

// The arguments of each emission of one signal.
struct Calls {
    std::vector<std::vector<int>> args;
    int count() const { return static_cast<int>(args.size()); }
};

} // namespace

TEST(DrawHistory, PresentationsFollowEveryKindOfChange)
{
    DrawHistory history;
    HistoryModel first(&history, nullptr);
    HistoryModel second(&history, nullptr);
    Calls inserted, removed, reset, cells, changed;
    QObject::connect(&first, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int a, int b) {
        inserted.args.push_back({a, b});
    });
    QObject::connect(&second, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int a, int b) {
        removed.args.push_back({a, b});
    });
    QObject::connect(&first, &QAbstractItemModel::modelReset, [&] { reset.args.push_back({}); });
    QObject::connect(&second, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
        cells.args.push_back({a.row(), b.row()});
    });
    QObject::connect(&history, &DrawHistory::drawsChanged, [&] { changed.args.push_back({}); });

    // One pass for a whole file: one reset, issue order by text ("10" before "9").
    EXPECT_EQ(history.addDrawsSilently({makeDraw(9, {1, 2, 3}), makeDraw(10, {4, 5, 6}), makeDraw(11, {7, 8, 9})}), 3);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(history.draw(0).issue, 10u);
    expectSameRows(first, history);
    expectSameRows(second, history);

    // One draw: rows inserted where it belongs.
    EXPECT_EQ(history.addDraw(makeDraw(105, {1, 5, 9}), true), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.args[0], (std::vector<int>{1, 1}));
    expectSameRows(second, history);

    // A replacement changes the cells of its row only.
    history.replaceDraw(2, makeDraw(11, {2, 4, 6}));
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.args[0], (std::vector<int>{2, 2}));

    // Neighbouring rows go in one step.
    history.removeDraws({0, 1, 1, 99});
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.args[0], (std::vector<int>{0, 1}));
    expectSameRows(first, history);
    EXPECT_EQ(changed.count(), 4);

    // Closing the type empties every presentation without marking a change.
    history.clear();
    EXPECT_EQ(first.rowCount(), 0);
    EXPECT_EQ(second.rowCount(), 0);
    EXPECT_EQ(changed.count(), 4);
}
