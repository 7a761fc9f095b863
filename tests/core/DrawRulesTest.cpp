/*
 * Tests the draw rules: the flags each lottery kind implies, checkDraw's range, duplicate and
 * special-number checks and its sorting, compareAndMerge's three results and the fields it copies,
 * month-day validity, issue order by text, and the little-endian record codec. Flags from
 * deriveKindFlags feed checkDraw, so a change to the kind table shows up in both groups of tests.
 */
#include "core/DrawRules.h"
#include "core/LotteryKind.h"
#include "core/Records.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sarvello;
using sarvello::test::makeDraw;
using sarvello::test::makeType;

TEST(KindFlags, FollowTheKindTable)
{
    struct Case {
        uint8_t kind;
        KindFlags expected;
    };
    // The flag order is separateSpecialPool, repeatsAllowed, specialApart, positional, numberBase.
    // Kind 2 alone has a number base of 0, and kinds 2 and 6 allow repeats and are positional.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 1}},
        {1, {1, 0, 1, 0, 1}},
        {2, {0, 1, 1, 1, 0}},
        {3, {1, 0, 1, 0, 1}},
        {4, {1, 0, 1, 0, 1}},
        {5, {1, 0, 1, 0, 1}},
        {6, {0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const KindFlags f = deriveKindFlags(c.kind);
        EXPECT_EQ(f.separateSpecialPool, c.expected.separateSpecialPool) << int(c.kind);
        EXPECT_EQ(f.repeatsAllowed, c.expected.repeatsAllowed) << int(c.kind);
        EXPECT_EQ(f.specialApart, c.expected.specialApart) << int(c.kind);
        EXPECT_EQ(f.positional, c.expected.positional) << int(c.kind);
        EXPECT_EQ(f.numberBase, c.expected.numberBase) << int(c.kind);
    }
    // An unknown kind keeps what was there.
    const KindFlags digits = deriveKindFlags(2);
    // Kind 7 is outside the table, so the flags passed in come back unchanged.
    const KindFlags kept = deriveKindFlags(7, digits);
    EXPECT_EQ(kept.numberBase, 0);
    EXPECT_EQ(kept.positional, 1);
}

TEST(CheckDraw, AcceptsAndRejectsByKind)
{
    struct Case {
        const char* what;
        TYPESTRUCT type;
        NUMSTRUCT draw;
        bool valid;
    };
    // For kinds with a separate special pool, the special must not exceed the last makeType value
    // (16, 18, 12, 32). Kind 0 only forbids a special equal to a main number, and a last value of
    // 0 drops the check. A base-1 pool rejects 0, a digit pool of 10 rejects 10, and only kinds
    // that allow repeats accept a number twice.
    const Case cases[] = {
        {"kind 0 special equal to a main number", makeType("a", 0, 30, 7, 1), makeDraw(1, {1, 2, 3, 4, 5, 6, 7}, 7),
            false},
        {"kind 0 special apart", makeType("a", 0, 30, 7, 1), makeDraw(1, {1, 2, 3, 4, 5, 6, 7}, 8), true},
        {"kind 0 without special ignores it", makeType("a", 0, 30, 7, 0), makeDraw(1, {1, 2, 3, 4, 5, 6, 7}, 7), true},
        {"kind 1 special equal to a main number", makeType("a", 1, 33, 6, 16), makeDraw(1, {1, 2, 3, 4, 5, 6}, 6),
            true},
        {"kind 1 special outside its pool", makeType("a", 1, 33, 6, 16), makeDraw(1, {1, 2, 3, 4, 5, 6}, 17), false},
        {"kind 1 main number outside the pool", makeType("a", 1, 33, 6, 16), makeDraw(1, {1, 2, 3, 4, 5, 34}, 1),
            false},
        {"kind 1 number 0", makeType("a", 1, 33, 6, 16), makeDraw(1, {0, 2, 3, 4, 5, 6}, 1), false},
        {"kind 2 repeated digits", makeType("a", 2, 10, 3, 0), makeDraw(1, {3, 3, 7}), true},
        {"kind 2 digit 10", makeType("a", 2, 10, 3, 0), makeDraw(1, {3, 10, 7}), false},
        {"kind 0 repeated numbers", makeType("a", 0, 30, 3, 0), makeDraw(1, {12, 5, 5}), false},
        // Kinds 3 and 5 draw the special number from a pool of their own, like kinds 1 and 4.
        {"kind 3 special beyond its pool", makeType("a", 3, 45, 5, 18), makeDraw(1, {1, 2, 3, 4, 5}, 30), false},
        {"kind 3 special in its pool", makeType("a", 3, 45, 5, 18), makeDraw(1, {1, 2, 3, 4, 5}, 18), true},
        {"kind 5 special beyond its pool", makeType("a", 5, 35, 5, 12), makeDraw(1, {1, 2, 3, 4, 5}, 30), false},
        {"kind 5 special 12", makeType("a", 5, 35, 5, 12), makeDraw(1, {1, 2, 3, 4, 5}, 12), true},
        {"kind 4 special 32", makeType("a", 4, 36, 4, 32), makeDraw(1, {1, 2, 3, 4}, 32), true},
        {"kind 4 special 33", makeType("a", 4, 36, 4, 32), makeDraw(1, {1, 2, 3, 4}, 33), false},
    };
    for (const Case& c : cases) {
        NUMSTRUCT draw = c.draw;
        // checkDraw may reorder the draw, so each case works on a copy.
        EXPECT_EQ(checkDraw(c.type, draw, deriveKindFlags(c.type.kind)), c.valid) << c.what;
    }
}

TEST(CheckDraw, SortsExceptDigitGamesAndStopsEarlyOnDuplicates)
{
    NUMSTRUCT digits = makeDraw(1, {7, 3, 7});
    const TYPESTRUCT digitType = makeType("d", 2, 10, 3, 0);
    EXPECT_TRUE(checkDraw(digitType, digits, deriveKindFlags(2)));
    // Digit games are positional, so 7 3 7 keeps its order.
    EXPECT_EQ(digits.numbers[0], 7);
    EXPECT_EQ(digits.numbers[1], 3);
    EXPECT_EQ(digits.numbers[2], 7);

    NUMSTRUCT lotto = makeDraw(1, {30, 2, 17, 9, 1, 25});
    EXPECT_TRUE(
        checkDraw(makeType("l", 1, 33, 6, 16), lotto = makeDraw(1, {30, 2, 17, 9, 1, 25}, 3), deriveKindFlags(1)));
    const uint8_t sorted[] = {1, 2, 9, 17, 25, 30};
    EXPECT_EQ(std::memcmp(lotto.numbers, sorted, 6), 0);

    // 12, 5, 5: the first pass swaps 12 and 5, then meets 5 == 5 and stops.
    NUMSTRUCT partial = makeDraw(1, {12, 5, 5});
    EXPECT_FALSE(checkDraw(makeType("p", 0, 30, 3, 0), partial, deriveKindFlags(0)));
    // A rejected draw can be left half sorted, here as 5 12 5.
    EXPECT_EQ(partial.numbers[0], 5);
    EXPECT_EQ(partial.numbers[1], 12);
    EXPECT_EQ(partial.numbers[2], 5);
}

TEST(CheckDraw, HostileMainCountReadsNoFurtherThanTheSlots)
{
    // A main count of 200 far exceeds the number slots; the ten given numbers are sorted and the
    // draw passes.
    TYPESTRUCT type = makeType("h", 0, 255, 200, 0);
    NUMSTRUCT draw = makeDraw(1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    EXPECT_TRUE(checkDraw(type, draw, deriveKindFlags(0)));
    EXPECT_EQ(draw.numbers[0], 1);
    EXPECT_EQ(draw.numbers[9], 10);
}

TEST(CompareAndMerge, ResultsAndMergedFields)
{
    NUMSTRUCT target = makeDraw(5, {1, 2, 3, 4, 5, 6}, 7);
    NUMSTRUCT source = target;
    source.present = PresentSales;
    source.sales = 1234;
    // For the same draw the result is 0, and the source's sales and present flag are copied into
    // the target.
    EXPECT_EQ(compareAndMerge(&target, &source), 0);
    EXPECT_EQ(target.sales, 1234);
    EXPECT_EQ(target.present, PresentSales);

    // The target carries a field the source lacks: different.
    NUMSTRUCT extra = makeDraw(5, {1, 2, 3, 4, 5, 6}, 7);
    extra.present = PresentTopPrizeCount;
    extra.topPrizeCount = 3;
    NUMSTRUCT plain = makeDraw(5, {1, 2, 3, 4, 5, 6}, 7);
    // The target's top prize count has no counterpart in the source, so the two differ.
    EXPECT_EQ(compareAndMerge(&extra, &plain), 1);

    // Differing issues, or a missing draw.
    NUMSTRUCT other = makeDraw(6, {1, 2, 3, 4, 5, 6}, 7);
    EXPECT_EQ(compareAndMerge(&target, &other), -1);
    // A null on either side gives -1, the same result as a different issue.
    EXPECT_EQ(compareAndMerge(nullptr, &other), -1);
    EXPECT_EQ(compareAndMerge(&target, nullptr), -1);

    // Differing numbers or special number.
    NUMSTRUCT a = makeDraw(9, {1, 2, 3, 4, 5, 6}, 7);
    NUMSTRUCT b = makeDraw(9, {1, 2, 3, 4, 5, 6}, 8);
    EXPECT_EQ(compareAndMerge(&a, &b), 1);
}

TEST(CompareAndMerge, YearDifferenceAndMonthDayRules)
{
    NUMSTRUCT a = makeDraw(9, {1, 2, 3}, 0);
    NUMSTRUCT b = a;
    a.present = b.present = PresentYear;
    a.year = 2020;
    b.year = 2021;
    // Both carry a year and the years differ.
    EXPECT_EQ(compareAndMerge(&a, &b), 1);

    // Month and day are compared and copied; hour and minute are not.
    NUMSTRUCT t = makeDraw(9, {1, 2, 3}, 0);
    NUMSTRUCT s = t;
    s.present = PresentMonthDay;
    s.month = 3;
    s.day = 4;
    s.hour = 20;
    s.minute = 30;
    // Month and day are copied, while hour and minute stay 0.
    EXPECT_EQ(compareAndMerge(&t, &s), 0);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 4);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);

    NUMSTRUCT u = t;
    u.hour = 5; // only the hour differs: still the same draw
    // A difference in the hour alone is still the same draw, but a different day is not.
    EXPECT_EQ(compareAndMerge(&u, &s), 0);
    u.day = 5;
    EXPECT_EQ(compareAndMerge(&u, &s), 1);
}

TEST(MonthDayValid, Table)
{
    struct Case {
        int month, day;
        bool valid;
    };
    // Only month and day are checked, with no year, so 29 February is always valid.
    const Case cases[] = {{2, 29, true}, {2, 30, false}, {4, 31, false}, {4, 30, true}, {13, 1, false}, {1, 0, false},
        {1, 31, true}, {12, 31, true}, {0, 5, false}, {11, 31, false}};
    for (const Case& c : cases)
        EXPECT_EQ(monthDayValid(c.month, c.day), c.valid) << c.month << "/" << c.day;
}

TEST(IssueOrder, ByText)
{
    // Issues compare as decimal text: "1000" sorts before "999", and "12", as a prefix, before
    // "120".
    EXPECT_TRUE(issueTextLess(1000, 999));
    EXPECT_FALSE(issueTextLess(999, 1000));
    EXPECT_TRUE(issueTextLess(12, 120));
    EXPECT_FALSE(issueTextLess(5, 5));
}

TEST(RecordCodec, LittleEndianFieldsRoundTrip)
{
    NUMSTRUCT d = makeDraw(0x0102030405060708ull, {1, 2, 3}, 9);
    d.present = 0x7F;
    d.sales = -2;
    d.topPrizeCount = -3;
    d.topPrizeAmount = 0x11223344;
    d.secondPrizeCount = 0x5566;
    d.secondPrizeAmount = 7;
    d.year = 2024;
    d.month = 12;
    d.day = 31;
    d.hour = 23;
    d.minute = 59;
    uint8_t raw[kDrawRecordSize];
    encodeDraw(d, raw);
    // The issue fills bytes 0 ... 7 lowest first, sales of -2 is FE at 24, the top prize amount
    // spans 30 ... 33 and the year spans 40 ... 41.
    EXPECT_EQ(raw[0], 0x08);
    EXPECT_EQ(raw[7], 0x01);
    EXPECT_EQ(raw[24], 0xFE);
    EXPECT_EQ(raw[30], 0x44);
    EXPECT_EQ(raw[33], 0x11);
    EXPECT_EQ(raw[40], 2024 & 0xFF);
    EXPECT_EQ(raw[41], 2024 >> 8);
    const NUMSTRUCT back = decodeDraw(raw);
    // Decoding gives back the same struct byte for byte.
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0);

    TYPESTRUCT t = makeType("x", 1, 33, 6, 16);
    t.urlBlockSize = 0x1234;
    t.drawCount = 0xFFFF;
    t.drawBlockSize = 0xA1B2C3D4;
    uint8_t typeRaw[kTypeRecordSize];
    encodeType(t, typeRaw);
    // In the type record the URL block size starts at 70 and the draw block size spans 74 ... 77.
    EXPECT_EQ(typeRaw[70], 0x34);
    EXPECT_EQ(typeRaw[74], 0xD4);
    EXPECT_EQ(typeRaw[77], 0xA1);
    const TYPESTRUCT tb = decodeType(typeRaw);
    EXPECT_EQ(std::memcmp(&tb, &t, sizeof t), 0);
}
