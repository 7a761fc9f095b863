/*
 * Tests what the purchase view computes from a list: the prize check and the texts of its four
 * columns, sorting by hits or by numbers, the duplicate filter, totals and price parsing, and the
 * print layout. Bets come from the fixtures; a check takes a draw made by makeDraw and reorders
 * the rows by hits before the cells are read.
 */
#include "purchase/PrizeCheck.h"
#include "purchase/PurchaseCells.h"
#include "purchase/PurchaseOrder.h"
#include "purchase/PurchasePrintLayout.h"

#include "PurchaseFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// Column 0 is the row number, 1 the bet, 2 the hit counts and 3 the matched numbers.
QString cell(const PurchaseList& list, int row, int column, const TestType& t)
{
    return purchaseCellText(list, row, column, t.type, t.flags);
}

TEST(PrizeCheck, SeparateSpecialPool)
{
    const TestType ssq = ssqType();
    const NUMSTRUCT draw = makeDraw(2025087, {9, 13, 17, 25, 28, 31}, 8);
    PurchaseList list = makeList({
        {{1, 2, 3, 4, 5, 6}, {8}}, // the special alone
        {{1, 2, 3, 4, 5, 6}, {}}, // nothing
        {{9, 13, 17, 1, 2, 3}, {1}}, // three
        {{9, 13, 17, 25, 28, 1}, {8}}, // five and the special
    });
    runPrizeCheck(list, draw, ssq.type, ssq.flags);
    EXPECT_TRUE(list.checked);
    // A check leaves the list sorted on the hits column with direction 0, best rows first; the
    // four bets below appear in that order, not in the order given.
    EXPECT_EQ(list.sortColumn, 2);
    EXPECT_EQ(list.sortDirection, 0);
    struct Row {
        const char* bet;
        const char* hits;
        const char* winning;
    };
    // Bet cells keep the stored order, so the 1 stays last; a row without a special hit pads its
    // hits cell with blanks, and a row with nothing matched has empty hit and winning cells.
    const Row rows[] = {
        {"  9  13  17  25  28   1  +  8 ", " 5  + 1", "  9  13  17  25  28  + 8"},
        {"  9  13  17   1   2   3  +  1 ", " 3     ", "  9  13  17 "},
        {"  1   2   3   4   5   6  +  8 ", " 0  + 1", " + 8"},
        {"  1   2   3   4   5   6       ", "", ""},
    };
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(list, r, 0, ssq), QString::number(r + 1));
        EXPECT_EQ(cell(list, r, 1, ssq), QString::fromUtf8(rows[r].bet));
        EXPECT_EQ(cell(list, r, 2, ssq), QString::fromUtf8(rows[r].hits));
        EXPECT_EQ(cell(list, r, 3, ssq), QString::fromUtf8(rows[r].winning));
    }
    // The drawn numbers are printed in three-character fields, then two blanks, a plus and the
    // special.
    EXPECT_EQ(checkedDrawText(draw, ssq.type), QStringLiteral(" 9 13 17 25 28 31  + 8"));
}

TEST(PrizeCheck, SpecialBallFromTheMainPool)
{
    const TestType lotto = lottoType();
    const NUMSTRUCT draw = makeDraw(1, {2, 4, 6, 8, 10, 12, 14}, 20);
    // The 20 counts as the special hit, and the matches after it are still listed.
    PurchaseList list = makeList({{{1, 2, 4, 20, 21, 22, 30}, {}}, {{2, 4, 6, 8, 10, 12, 14}, {}}});
    runPrizeCheck(list, draw, lotto.type, lotto.flags);
    // After the check the full match is row 0, with seven hits and no special hit.
    EXPECT_EQ(cell(list, 0, 2, lotto), QStringLiteral(" 7     "));
    EXPECT_EQ(cell(list, 1, 2, lotto), QStringLiteral(" 2  + 1"));
    EXPECT_EQ(cell(list, 1, 3, lotto), QStringLiteral("  2   4  +20"));
    EXPECT_EQ(list.entries()[1].specialHits, 1);
    // Without a special block the bet column has no room for specials.
    EXPECT_EQ(cell(list, 1, 1, lotto), QStringLiteral("  1   2   4  20  21  22  30 "));
    const TestType noSpecial = testType(0, 30, 7, 0);
    // With a type whose special value is 0 the same bet scores no special hit, and the drawn
    // numbers print without a special.
    EXPECT_EQ(countHits(list, list.entries()[1], draw, noSpecial.type, noSpecial.flags).specialHits, 0);
    EXPECT_EQ(checkedDrawText(draw, noSpecial.type), QStringLiteral(" 2  4  6  8 10 12 14"));
}

TEST(PrizeCheck, PositionalDigits)
{
    const TestType digits = digitsType();
    const NUMSTRUCT draw = makeDraw(1, {1, 2, 3, 4, 5, 6, 7}, 9);
    PurchaseList list = makeList({
        {{1, 2, 3, 0, 0, 0, 7}, {9}}, // four positions and the special
        {{7, 6, 5, 4, 3, 2, 1}, {1}}, // one position
        {{1, 2}, {}}, // shorter than the type: compared where it has numbers
    });
    runPrizeCheck(list, draw, digits.type, digits.flags);
    // The check leaves a positional bet's numbers in place.
    EXPECT_EQ(betsOf(list)[0], (Bet{{1, 2, 3, 0, 0, 0, 7}, {9}}));
    EXPECT_EQ(cell(list, 0, 2, digits), QStringLiteral(" 4  + 1"));
    EXPECT_EQ(cell(list, 0, 3, digits), QStringLiteral("  1   2   3   7  + 9"));
    // Sorted by hits, row 1 is now {1, 2}, which matches the first two positions, and row 2 the
    // reversed bet, which matches only the fourth position's 4.
    EXPECT_EQ(cell(list, 1, 2, digits), QStringLiteral(" 2     "));
    EXPECT_EQ(cell(list, 1, 3, digits), QStringLiteral("  1   2 "));
    EXPECT_EQ(cell(list, 2, 2, digits), QStringLiteral(" 1     "));
    EXPECT_EQ(cell(list, 2, 3, digits), QStringLiteral("  4 "));
}

TEST(PrizeCheck, StoredCountsShowUntilTheNextCheck)
{
    const TestType ssq = ssqType();
    // As loaded from a file saved after a check: the checked flag is clear.
    PurchaseList list = makeList({{{1, 2, 3, 4, 5, 6}, {7}}, {{1, 2, 3, 4, 5, 7}, {8}}});
    list.mutableEntries()[0].hits = 5;
    list.mutableEntries()[0].specialHits = 1;
    list.mutableEntries()[1].hits = 4;
    list.mutableEntries()[1].specialHits = 0;
    // With checked clear, the stored 5 + 1 of row 0 is shown but row 1's 4 + 0 gives an empty
    // cell, and the matched column stays empty.
    EXPECT_EQ(cell(list, 0, 2, ssq), QStringLiteral(" 5  + 1"));
    EXPECT_EQ(cell(list, 1, 2, ssq), QString());
    EXPECT_EQ(cell(list, 0, 3, ssq), QString());
    // A row past the end gives an empty string rather than failing.
    EXPECT_EQ(cell(list, 5, 1, ssq), QString());
}

TEST(PrizeCheck, AListWithoutNumbersOnlyTakesTheDraw)
{
    const TestType ssq = ssqType();
    PurchaseList list;
    runPrizeCheck(list, makeDraw(3, {1, 2, 3, 4, 5, 6}, 1), ssq.type, ssq.flags);
    // A list with no number block keeps checked false yet still stores the draw.
    EXPECT_FALSE(list.checked);
    EXPECT_TRUE(list.checkedDraw.has_value());
}

TEST(PurchaseSort, HitsThenNumbersAgain)
{
    const TestType ssq = ssqType();
    std::vector<Bet> bets = randomBets(3000, 11);
    PurchaseList list = makeList(bets);
    runPrizeCheck(list, makeDraw(1, {3, 7, 11, 19, 23, 31}, 5), ssq.type, ssq.flags);
    const auto& e = list.entries();
    // After the check each row has more hits than the next, or as many and at least as many
    // special hits.
    for (std::size_t i = 1; i < e.size(); ++i) {
        const bool ordered
            = e[i - 1].hits > e[i].hits || (e[i - 1].hits == e[i].hits && e[i - 1].specialHits >= e[i].specialHits);
        ASSERT_TRUE(ordered) << i;
    }
    sortByColumn(list, 0);
    EXPECT_EQ(list.sortColumn, 0);
    // Sorting on column 0 orders by the numbers ascending with direction 1; the comparison with a
    // stable sort of the original bets looks at main numbers only.
    EXPECT_EQ(list.sortDirection, 1);
    std::vector<Bet> sorted = bets;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Bet& a, const Bet& b) { return a.main < b.main; });
    std::vector<Bet> got = betsOf(list);
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i].main, sorted[i].main) << i;
}

TEST(PurchaseSort, NumbersCompareOverTheShorterBet)
{
    PurchaseList list = makeList({{{5, 6, 7}, {}}, {{1, 2, 3, 4}, {}}, {{1, 2}, {}}, {{1, 2, 3}, {}}});
    sortByNumbers(list);
    // {1,2}, {1,2,3,4} and {1,2,3} are equal over the shorter length; the shorter goes first.
    EXPECT_EQ(betsOf(list), (std::vector<Bet>{{{1, 2}, {}}, {{1, 2, 3}, {}}, {{1, 2, 3, 4}, {}}, {{5, 6, 7}, {}}}));
    // Mixed lengths in any arrangement still give one order.
    PurchaseList mixed = makeList({{{1, 2, 3}, {}}, {{1, 3}, {}}, {{1, 2}, {}}, {{1, 2, 4}, {}}, {{1}, {}}});
    // {1, 3} comes after {1, 2, 4} because the second numbers differ before length matters.
    sortByNumbers(mixed);
    EXPECT_EQ(
        betsOf(mixed), (std::vector<Bet>{{{1}, {}}, {{1, 2}, {}}, {{1, 2, 3}, {}}, {{1, 2, 4}, {}}, {{1, 3}, {}}}));
}

// The rule stated plainly: an entry goes when a later entry is equal to it.
std::vector<Bet> duplicatesByRule(const std::vector<Bet>& bets, bool withSpecials)
{
    std::vector<Bet> kept;
    for (std::size_t i = 0; i < bets.size(); ++i) {
        bool later = false;
        for (std::size_t j = i + 1; j < bets.size() && !later; ++j)
            later = bets[j].main == bets[i].main && (!withSpecials || bets[j].special == bets[i].special);
        if (!later)
            kept.push_back(bets[i]);
    }
    return kept;
}

TEST(PurchaseFilter, KeepsTheLastOfEqualBets)
{
    struct Case {
        const char* name;
        std::vector<Bet> bets;
        bool specialBlock;
    };
    // Few distinct bets, so there are many repeats.
    std::vector<Bet> many;
    for (const Bet& b : randomBets(1500, 5)) {
        Bet small = b;
        small.main.resize(2);
        small.main[0] %= 4;
        small.main[1] %= 5;
        small.special[0] %= 3;
        if (small.special[0] == 0)
            small.special.clear();
        many.push_back(small);
    }
    std::vector<Bet> noSpecials = many;
    for (Bet& b : noSpecials)
        b.special.clear();
    const Case cases[] = {
        {"three equal bets", {{{1, 2, 3}, {}}, {{4, 5, 6}, {}}, {{1, 2, 3}, {}}, {{1, 2, 3}, {}}}, false},
        {"specials tell bets apart", {{{1, 2, 3}, {4}}, {{1, 2, 3}, {5}}, {{1, 2, 3}, {}}, {{1, 2, 3}, {4}}}, true},
        {"counts tell bets apart", {{{1, 2, 3}, {}}, {{1, 2}, {}}, {{1, 2, 3, 0}, {}}}, false},
        {"many repeats with specials", many, true},
        {"many repeats without specials", noSpecials, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseList list = makeList(c.bets, c.specialBlock);
        const std::size_t numberBytes = list.numberBlock().size();
        const std::vector<Bet> expected = duplicatesByRule(c.bets, c.specialBlock);
        // The filter returns how many rows it removed and leaves the number block's bytes in
        // place.
        EXPECT_EQ(filterDuplicates(list), static_cast<int>(c.bets.size() - expected.size()));
        EXPECT_EQ(betsOf(list), expected);
        EXPECT_EQ(list.numberBlock().size(), numberBytes);
    }
    // Without a special block only the main numbers count; a bet's specials may differ then only in a list built
    // by hand, which the filter treats as equal.
    PurchaseList plain = makeList({{{1, 2, 3}, {}}, {{1, 2, 3}, {}}});
    EXPECT_EQ(filterDuplicates(plain), 1);
}

TEST(PurchaseTotals, PriceTextMustBeANumber)
{
    EXPECT_EQ(purchaseTotal(210, 2), 420);
    // The total is the product of its arguments: 1107568 × 99 = 109649232.
    EXPECT_EQ(purchaseTotal(1107568, 99), 109649232);
    EXPECT_EQ(parsePricePerBet(QStringLiteral("5")), 5);
    EXPECT_EQ(parsePricePerBet(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(parsePricePerBet(QString()), std::nullopt);
    // Text that is empty, not a number or negative gives no price.
    EXPECT_EQ(parsePricePerBet(QStringLiteral("-3")), std::nullopt);
}

TEST(PurchasePrint, LayoutInUnitsOfTheLineHeight)
{
    const TestType ssq = ssqType();
    std::vector<Bet> bets;
    for (int i = 0; i < 25; ++i)
        bets.push_back({{1, 2, 3, 4, 5, 6 + i}, i == 0 ? std::vector<int>{7} : std::vector<int>{}});
    const PurchaseList list = makeList(bets);
    const PurchasePrintLayout layout(20, 1); // a page 20 lines high: a rectangle from 4 to 16
    EXPECT_EQ(layout.top(), 4);
    EXPECT_EQ(layout.bottom(), 16);
    EXPECT_EQ(layout.linesPerPage(), 12);
    EXPECT_EQ(layout.pageCount(25), 3);
    EXPECT_EQ(layout.pageCount(24), 2);

    const auto first = layout.pageLines(list, 1, ssq.type, ssq.flags, QDate(2011, 5, 7));
    // A full page holds the title at y 2, a rule at 3, twelve bets at 4 to 15, a rule at 16 and a
    // footer with the page numbers and the bet total at 17.
    ASSERT_EQ(first.size(), 2u + 12u + 2u);
    EXPECT_EQ(first[0].y, 2);
    EXPECT_EQ(first[0].text, QStringLiteral("购买清单         (2011-05-07)"));
    EXPECT_EQ(first[1].y, 3);
    EXPECT_EQ(first[1].text, QString(58, u'_'));
    EXPECT_EQ(first[2].y, 4);
    EXPECT_EQ(first[2].text, QStringLiteral(" 01  02  03  04  05  06   + 07 "));
    EXPECT_EQ(first[13].y, 15);
    EXPECT_EQ(first[14].y, 16);
    EXPECT_EQ(first[14].text, QString(58, u'_'));
    EXPECT_EQ(first[15].y, 17);
    EXPECT_EQ(first[15].text, QStringLiteral("第1页/共3页         总共 25 注"));

    const auto last = layout.pageLines(list, 3, ssq.type, ssq.flags, QDate(2011, 5, 7));
    // The third page carries only bet 25, {1, 2, 3, 4, 5, 30}; a fourth page has no lines.
    ASSERT_EQ(last.size(), 2u + 1u + 2u);
    EXPECT_EQ(last[2].text, QStringLiteral(" 01  02  03  04  05  30 "));
    EXPECT_EQ(last[4].text, QStringLiteral("第3页/共3页         总共 25 注"));
    EXPECT_TRUE(layout.pageLines(list, 4, ssq.type, ssq.flags, QDate(2011, 5, 7)).empty());

    // A rectangle that is not a whole number of lines takes one more line; h scales everything.
    const PurchasePrintLayout scaled(10 * 21 + 5, 10);
    EXPECT_EQ(scaled.linesPerPage(), 14);
    // With h 10 the second bet's y of 50 puts the first bet at 40, four lines down as on the
    // unscaled page.
    EXPECT_EQ(scaled.pageLines(list, 1, ssq.type, ssq.flags, QDate(2011, 5, 7))[3].y, 50);
    // Single-digit types, and pages too small for any line.
    const TestType pick3 = pick3Type();
    // Single-digit types print each number in a three-character field.
    EXPECT_EQ(PurchasePrintLayout::entryText(
                  makeList({{{0, 9, 4}, {}}}), makeList({{{0, 9, 4}, {}}}).entries()[0], pick3.type, pick3.flags),
        QStringLiteral("  0  9  4"));
    const PurchasePrintLayout tiny(5, 1);
    // A 5-line page still fits one bet line, so 3 bets take 3 pages, and an empty list still
    // counts as one page.
    EXPECT_EQ(tiny.linesPerPage(), 1);
    EXPECT_EQ(tiny.pageCount(3), 3);
    EXPECT_EQ(tiny.pageCount(0), 1);
}

} // namespace
