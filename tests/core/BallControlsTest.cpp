/*
 * Tests two ball controls. BallPool turns left and right clicks into picks, bankers and a special,
 * and asks an owner's hook before each change; it also maps ball indexes to cells and points back
 * to balls. BallQueue holds a row of at most `capacity` indexes, sorted unless told not, and maps
 * points to its filled slots. The OwnedPool fixture installs both hooks so a test can log every
 * request and decide its answer; hooks answer through `answer`, where 0 lets the change happen and
 * -1 refuses it.
 */
#include "controls/BallPool.h"
#include "controls/BallQueue.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sarvello;

namespace {

// A pool of a 33-ball, six-number type with an owner that records every request.
struct OwnedPool {
    BallPool pool;
    // A removal of kind k is logged as -1 - k, so any kind of zero or above lands below zero, and
    // -1 - value gives the kind back.
    std::vector<std::pair<int, int>> asked; // (index, kind), negative kind for removals
    // Both hooks return this value, so one assignment switches both additions and removals between
    // allowed (0) and refused (-1).
    int answer = 0;

    OwnedPool(int balls = 33, int picks = 6)
    {
        pool.setBallCount(balls);
        pool.setMaxPicks(picks);
        // With no specials allowed, a click past the pick limit changes nothing unless a test
        // raises this, as the special-mode test does.
        pool.setMaxSpecials(0);
        pool.setBeforeAdd([this](int i, int k) {
            asked.push_back({i, k});
            return answer;
        });
        pool.setBeforeRemove([this](int i, int k) {
            asked.push_back({i, -1 - k});
            return answer;
        });
    }
};

} // namespace

TEST(BallPool, TakesItsDefaultsFromItsType)
{
    BallPool pool(test::makeType("t", 0, 30, 7, 1));
    EXPECT_EQ(pool.ballCount(), 30);
    EXPECT_EQ(pool.maxPicks(), 7);
    EXPECT_EQ(pool.maxBankers(), 0);
    EXPECT_EQ(pool.maxSpecials(), 1);
    EXPECT_EQ(pool.columns(), 10);
    EXPECT_EQ(pool.rows(), 5);

    // A pool of no type has nothing to click.
    const BallPool none;
    EXPECT_EQ(none.ballCount(), 0);
    EXPECT_EQ(none.maxPicks(), 0);
    EXPECT_EQ(none.maxSpecials(), 0);
    // A default pool has zero balls, so even index 0 lies outside it and the click reports no
    // change.
    EXPECT_FALSE(BallPool().leftClick(0).changed());
}

TEST(BallPool, RefusesASeventhPickOnASixNumberType)
{
    OwnedPool o;
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(o.pool.leftClick(i * 2).added);
    // The seventh click is turned down before the hook runs, which the count of six logged
    // requests checks.
    EXPECT_FALSE(o.pool.leftClick(20).changed());
    EXPECT_EQ(o.pool.picks(), (std::vector<int>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(o.asked.size(), 6u) << "the owner is not asked about a pick that cannot be made";
}

TEST(BallPool, SpecialModeTurnsTheSeventhClickIntoTheSpecial)
{
    OwnedPool o;
    // Special mode alone is not enough: the special count has to be above zero as well.
    o.pool.setSpecialMode(true);
    o.pool.setMaxSpecials(1);
    for (int i = 0; i < 6; ++i)
        o.pool.leftClick(i);
    const auto change = o.pool.leftClick(20);
    EXPECT_EQ(change.kind, BallSpecial);
    EXPECT_EQ(o.pool.specials(), std::vector<int>{20});
    EXPECT_FALSE(o.pool.leftClick(21).changed()) << "one special only";
    // Clicking the special takes it out again, before the picks are looked at.
    EXPECT_EQ(o.pool.leftClick(20).kind, BallSpecial);
    EXPECT_TRUE(o.pool.specials().empty());
}

TEST(BallPool, TheOwnersRefusalKeepsTheBallAsItWas)
{
    OwnedPool o;
    // The refused add, the accepted add and the refused removal all reach the hook, giving the
    // three logged entries below.
    o.answer = -1;
    EXPECT_FALSE(o.pool.leftClick(5).changed());
    EXPECT_FALSE(o.pool.contains(5, BallPick));
    o.answer = 0;
    o.pool.leftClick(5);
    o.answer = -1;
    EXPECT_FALSE(o.pool.leftClick(5).changed());
    EXPECT_TRUE(o.pool.contains(5, BallPick)) << "a refused removal keeps the pick";
    EXPECT_EQ(o.asked, (std::vector<std::pair<int, int>>{{5, BallPick}, {5, BallPick}, {5, -1 - BallPick}}));
}

TEST(BallPool, RightClicksChooseBankersOnlyWhenAllowed)
{
    OwnedPool o;
    // The banker limit starts at 0 from the fixture's type-less pool, so right clicks only start
    // making bankers after setMaxBankers.
    EXPECT_FALSE(o.pool.rightClick(3).changed()) << "no bankers while maxBankers is 0";
    o.pool.setMaxBankers(2);
    EXPECT_EQ(o.pool.rightClick(3).kind, BallBanker);
    EXPECT_EQ(o.pool.rightClick(4).kind, BallBanker);
    EXPECT_FALSE(o.pool.rightClick(5).changed());
    // A right click on a pick takes the pick out; a left click on a banker takes the banker out.
    o.pool.leftClick(9);
    const auto removed = o.pool.rightClick(9);
    EXPECT_EQ(removed.kind, BallPick);
    EXPECT_FALSE(removed.added);
    EXPECT_EQ(o.pool.leftClick(3).kind, BallBanker);
    EXPECT_EQ(o.pool.bankers(), std::vector<int>{4});
}

TEST(BallPool, FlashModeOnlyAddsSoABallCanBeChosenAgain)
{
    // Ten balls and three picks, as for digits. In flash mode a click only adds, so 7 can be
    // chosen twice and the order of clicks is kept. Once the three picks are full, a fourth click
    // does nothing, and remove takes out only the first 7.
    OwnedPool o(10, 3);
    o.pool.setFlashMode(true);
    for (int digit : {7, 3, 7})
        EXPECT_TRUE(o.pool.leftClick(digit).added);
    EXPECT_EQ(o.pool.picks(), (std::vector<int>{7, 3, 7}));
    EXPECT_FALSE(o.pool.leftClick(7).changed());
    o.pool.remove(7, BallPick);
    EXPECT_EQ(o.pool.picks(), (std::vector<int>{3, 7}));
}

TEST(BallPool, ClearKeepsTheSpecial)
{
    OwnedPool o;
    // Direct add calls go through the same rules: a second special replaces the first, clear
    // leaves the special alone, and an index past the ball count is ignored.
    o.pool.add(1, BallPick);
    o.pool.add(2, BallBanker);
    o.pool.add(3, BallSpecial);
    o.pool.add(4, BallSpecial);
    EXPECT_EQ(o.pool.specials(), std::vector<int>{4}) << "a new special replaces the old";
    o.pool.clear();
    EXPECT_TRUE(o.pool.picks().empty());
    EXPECT_TRUE(o.pool.bankers().empty());
    EXPECT_EQ(o.pool.specials(), std::vector<int>{4});
    o.pool.add(99, BallPick);
    EXPECT_TRUE(o.pool.picks().empty()) << "no ball 99 in a pool of 33";
}

TEST(BallPool, PlacesAndHitsBallsInTheirCells)
{
    BallPool pool;
    pool.setBallCount(33);
    pool.setLayout(10, 5);
    // Ten columns by five rows of 26-pixel cells give 260 by 130. A 24-pixel ball sits 1 pixel in
    // from its cell's corner. Ball 11 is column 1, row 1: 26 + 1 = 27 on both axes. Ball 32 is
    // column 2, row 3: 53 and 79. In a 300 by 150 client the cells grow to 30, leaving (30 - 24) /
    // 2 = 3. The offset (2, -1) moves ball 5 from (131, 1) to (133, 0).
    EXPECT_EQ(pool.fitSize(), QSize(260, 130));
    struct Case {
        int index;
        QSize client;
        QPoint offset;
        QRect rect;
    };
    const Case cases[] = {
        {0, {260, 130}, {}, {1, 1, 24, 24}},
        {11, {260, 130}, {}, {27, 27, 24, 24}},
        {32, {260, 130}, {}, {53, 79, 24, 24}},
        {0, {300, 150}, {}, {3, 3, 24, 24}}, // cells of 30: 3 pixels either side
        {5, {260, 130}, {2, -1}, {133, 0, 24, 24}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pool.ballRect(c.index, c.client, c.offset), c.rect) << c.index;
        EXPECT_EQ(pool.ballAt(c.rect.center(), c.client, c.offset), c.index) << c.index;
    }
    // (0,0) and (25,13) fall in the 1-pixel margins around ball 0. (90,90) is column 3, row 3,
    // which would be ball 33. At x = 259, ball 9 covers only 235 to 258.
    EXPECT_EQ(pool.ballAt({0, 0}, {260, 130}), -1) << "the gap between balls";
    EXPECT_EQ(pool.ballAt({25, 13}, {260, 130}), -1);
    EXPECT_EQ(pool.ballAt({90, 90}, {260, 130}), -1) << "cell 33 holds no ball";
    EXPECT_EQ(pool.ballAt({259, 10}, {260, 130}), -1);
    EXPECT_EQ(pool.ballAt({10, 10}, {5, 5}), -1) << "a control too small for its cells";
}

TEST(BallQueue, SortsUnlessToldNotAndRefusesWhenFull)
{
    // Sorting keeps duplicates, so both 4s stay. removeValue drops one copy and returns false for
    // a value that is not there.
    BallQueue sorted;
    sorted.setCapacity(7);
    for (int i : {30, 4, 17, 4, 9, 1, 22})
        EXPECT_TRUE(sorted.add(i));
    EXPECT_FALSE(sorted.add(5)) << "an eighth ball in a queue of 7";
    EXPECT_EQ(sorted.indexes(), (std::vector<uint8_t>{1, 4, 4, 9, 17, 22, 30}));
    EXPECT_TRUE(sorted.removeValue(4));
    EXPECT_EQ(sorted.indexes(), (std::vector<uint8_t>{1, 4, 9, 17, 22, 30}));
    EXPECT_FALSE(sorted.removeValue(5));

    BallQueue digits;
    digits.setCapacity(3);
    digits.setSorted(false);
    for (int i : {7, 3, 7})
        digits.add(i);
    EXPECT_EQ(digits.indexes(), (std::vector<uint8_t>{7, 3, 7}));
    digits.removeValue(7);
    EXPECT_EQ(digits.indexes(), (std::vector<uint8_t>{3, 7})) << "the first 7 goes, the rest move left";
}

TEST(BallQueue, CentresItsRowAndHitsOnlyFilledSlots)
{
    BallQueue queue;
    queue.setCapacity(6);
    queue.add(2);
    queue.add(5);
    const QSize client(200, 40);
    // Six 24-pixel slots take 144 pixels, so the row starts at (200 - 144) / 2 = 28 and (40 - 24)
    // / 2 = 8 down. Slots touch, so slot 1 starts at 28 + 24 = 52. x = 80 falls in slot 2, which
    // is empty with two balls queued. y = 35 is below 8 + 24 = 32.
    EXPECT_EQ(queue.rowOffset(client), QPoint(28, 8));
    EXPECT_EQ(queue.slotRect(1, client), QRect(52, 8, 24, 24));
    EXPECT_EQ(queue.slotAt({30, 10}, client), 0);
    EXPECT_EQ(queue.slotAt({60, 20}, client), 1);
    EXPECT_EQ(queue.slotAt({80, 20}, client), -1) << "an empty slot";
    EXPECT_EQ(queue.slotAt({20, 20}, client), -1) << "left of the row";
    EXPECT_EQ(queue.slotAt({30, 35}, client), -1) << "below the row";
}
