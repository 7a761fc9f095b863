/*
 * Checks that a TypeContext takes its kind and flags from the kind byte of each opened type, joins
 * bare file names to the data directory, and emits changed and switched where expected. It also
 * checks that the pool-name helpers name two pools only for the kinds that have them. The first
 * test drives one context through open, amend, setDrawCount and two closes. Its signal counts
 * therefore build up across the steps and depend on their order.
 */
#include "core/TypeContext.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace sarvello;

TEST(TypeContext, OpeningDerivesTheFlagsOnceAndAnnouncesIt)
{
    struct Case {
        uint8_t kind;
        LotteryKind expected;
        int separateSpecialPool;
        int positional;
        int numberBase;
    };
    const Case cases[] = {
        {0, LotteryKind::Lotto, 0, 0, 1},
        {1, LotteryKind::DoubleColour, 1, 0, 1},
        {2, LotteryKind::Digits, 0, 1, 0},
        {3, LotteryKind::GoldSilver, 1, 0, 1},
        {4, LotteryKind::TwoStep, 1, 0, 1},
        {5, LotteryKind::SuperLotto, 1, 0, 1},
        {6, LotteryKind::Positional, 0, 1, 1},
    };
    TypeContext context;
    context.setDataDir(QStringLiteral("/data"));
    int changes = 0;
    QObject::connect(&context, &TypeContext::changed, [&] { ++changes; });
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const TYPESTRUCT type = test::makeType("t", c.kind, 33, 6, 1);
        context.open(type, QStringLiteral("t.vrd"));
        EXPECT_TRUE(context.isOpen());
        EXPECT_EQ(context.kind(), c.expected);
        EXPECT_EQ(context.flags().separateSpecialPool, c.separateSpecialPool);
        EXPECT_EQ(context.flags().positional, c.positional);
        EXPECT_EQ(context.flags().numberBase, c.numberBase);
        // A name from the type list is taken in the data directory.
        EXPECT_EQ(context.filePath(), QStringLiteral("/data/t.vrd"));
    }
    // Seven opens, one changed signal each.
    EXPECT_EQ(changes, 7);

    // An unknown kind byte from a file keeps the flags of the type before it.
    EXPECT_FALSE(lotteryKind(7).has_value());
    // Kind 9 has no LotteryKind. positional still reads 1 from kind 6, the last kind opened, while
    // kind() reports Lotto. This open raises changes to 8.
    context.open(test::makeType("x", 9, 33, 6, 1), QStringLiteral("x.vrd"));
    EXPECT_EQ(context.flags().positional, 1);
    EXPECT_EQ(context.kind(), LotteryKind::Lotto);

    // New properties: the flags follow the new kind, the type stays open.
    int switches = 0;
    // Connected only now, so switches counts from the amend onward.
    QObject::connect(&context, &TypeContext::switched, [&] { ++switches; });
    context.amend(test::makeType("x", 2, 10, 3, 0), QStringLiteral("y.vrd"));
    EXPECT_EQ(context.kind(), LotteryKind::Digits);
    EXPECT_EQ(context.flags().numberBase, 0);
    EXPECT_EQ(context.filePath(), QStringLiteral("/data/y.vrd"));
    EXPECT_EQ(switches, 0);
    // amend emits changed once (8 to 9) and no switched.
    EXPECT_EQ(changes, 9);

    // setDrawCount changes the record but emits no changed signal.
    context.setDrawCount(12);
    EXPECT_EQ(context.type().drawCount, 12);
    EXPECT_EQ(changes, 9);
    // Of the two closes, only one emits: together they add one changed (to 10) and one switched
    // (to 1).
    context.close();
    context.close();
    EXPECT_FALSE(context.isOpen());
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(switches, 1);

    // A file opened by its full path is that file.
    context.open(test::makeType("z", 0, 33, 6, 1), QStringLiteral("/elsewhere/z.vrd"));
    EXPECT_EQ(context.filePath(), QStringLiteral("/elsewhere/z.vrd"));
}

TEST(LotteryKind, OnlyTheKindsWithTwoPoolsNameThem)
{
    struct Case {
        int kind;
        const char* main; // null: one pool only
        const char* special;
    };
    const Case cases[] = {
        {0, nullptr, nullptr},
        {1, "红球", "蓝球"},
        {2, nullptr, nullptr},
        {3, "银球", "金球"},
        {4, "一步区", "二步区"},
        {5, "前区", "后区"},
        {6, nullptr, nullptr},
        // Unknown kinds, from a file or a page, read as one pool.
        {7, nullptr, nullptr},
        {-1, nullptr, nullptr},
        {256 + 1, nullptr, nullptr},
    };
    // The 256 + 1 entry must read as one pool, so the kind is not narrowed to a byte first. As a
    // byte it would be 1, a two-pool kind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto names = ownPoolNames(c.kind);
        EXPECT_EQ(hasOwnSpecialPool(c.kind), c.main != nullptr);
        ASSERT_EQ(names.has_value(), c.main != nullptr);
        if (names) {
            EXPECT_EQ(names->first, QString::fromUtf8(c.main));
            EXPECT_EQ(names->second, QString::fromUtf8(c.special));
        }
    }
}
