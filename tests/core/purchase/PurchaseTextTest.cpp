/*
 * Tests the plain text form of a purchase list: the exact bytes of the export, the line parser's
 * rules for importing, and a file round trip that must return the same bets. Export text is GBK
 * with CRLF line ends; the import takes raw bytes and replaces the contents of the list it is
 * given.
 */
#include "purchase/PurchaseText.h"
#include "core/GbkText.h"

#include "PurchaseFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// The rule line above and below the bets is 41 underscores.
const QByteArray kUnderscores(41, '_');

TEST(PurchaseTextExport, WritesTheExactLayout)
{
    const TestType ssq = ssqType();
    PurchaseList list
        = makeList({{{1, 5, 12, 23, 30, 33}, {7}}, {{2, 3, 4, 5, 6, 7}, {}}, {{8, 9, 10, 11, 12, 13}, {16}}});
    // Each bet prints its mains as two-digit numbers joined by one blank; a special follows after
    // three blanks and a plus, and a bet without one ends at its last main.
    const QByteArray expected = toGbk(u"购买清单\t(2011-05-07)") + "\r\n" + kUnderscores + "\r\n"
        + "01 05 12 23 30 33   +07\r\n"
          "02 03 04 05 06 07\r\n"
          "08 09 10 11 12 13   +16\r\n"
        + kUnderscores + "\r\nSarvello\r\n";
    EXPECT_EQ(exportPurchaseText(list, ssq.type, ssq.flags, QDate(2011, 5, 7)), expected);
}

// The number width follows the pool's largest value: with 9 the numbers are padded with a blank,
// with 10 they are zero-padded to two digits.
TEST(PurchaseTextExport, SingleDigitTypesPadWithBlanks)
{
    const TestType pick3 = pick3Type();
    PurchaseList list = makeList({{{0, 9, 4}, {}}});
    const QByteArray text = exportPurchaseText(list, pick3.type, pick3.flags, QDate(2011, 5, 7));
    EXPECT_TRUE(text.contains("\r\n 0  9  4\r\n")) << text.toStdString();
    // A pool whose largest number is 10 already takes two digits.
    const TestType ten = testType(0, 10, 3, 0);
    EXPECT_TRUE(exportPurchaseText(makeList({{{1, 2, 10}, {}}}), ten.type, ten.flags, QDate(2011, 5, 7))
                    .contains("\r\n01 02 10\r\n"));
}

// With no number block the export is empty and the save returns NothingToWrite without creating a
// file.
TEST(PurchaseTextExport, NothingForAListWithoutNumbers)
{
    QTemporaryDir dir;
    const TestType ssq = ssqType();
    PurchaseList list;
    EXPECT_TRUE(exportPurchaseText(list, ssq.type, ssq.flags, QDate(2011, 5, 7)).isEmpty());
    const QString path = dir.filePath(QStringLiteral("none.txt"));
    EXPECT_EQ(savePurchaseText(path, list, ssq.type, ssq.flags, QDate(2011, 5, 7)), PurchaseTextResult::NothingToWrite);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PurchaseTextImport, ReadsLinesWithTheirQuirks)
{
    struct Case {
        const char* name;
        QByteArray text;
        std::vector<Bet> bets;
    };
    // The quirks: values over 255 clamp, only the first ten mains and ten specials are kept, mains
    // and specials are sorted, and a line must start with a blank or a digit to be read.
    const Case cases[] = {
        {"an export line", "01 05 12 23 30 33   +07\r\n", {{{1, 5, 12, 23, 30, 33}, {7}}}},
        {"the plus does not close a pending number", "06+07\r\n", {}},
        {"values clamp to 255", " 3 12 300\n", {{{3, 12, 255}, {}}}},
        {"a long run of digits clamps too", " 99999999999999999999 1\n", {{{1, 255}, {}}}},
        {"twelve main numbers keep the first ten", "1 2 3 4 5 6 7 8 9 10 11 12\n",
            {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}}}},
        {"an eleventh special ends the line", "1 + 1 2 3 4 5 6 7 8 9 10 11 12\n",
            {{{1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}},
        {"numbers are sorted", "30 05 12 +9 2\n", {{{5, 12, 30}, {2, 9}}}},
        {"lines not starting with a blank or digit are skipped",
            "购买清单\t(2011-05-07)\n____\nSarvello\n+1 2 3\nx1 2 3\n\t1 2 3\n", {}},
        {"a line without main numbers is skipped", "   \n + 7\n", {}},
        {"the last line needs no line end", "1 2 3", {{{1, 2, 3}, {}}}},
        {"a NUL ends the line", QByteArray("1 2\0 3 4\n5 6\n", 13), {{{1, 2}, {}}, {{5, 6}, {}}}},
        {"other separators close numbers", "1,2;3\t4\r\n", {{{1, 2, 3, 4}, {}}}},
    };
    const TestType ssq = ssqType();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a list holding {9, 9}; the import discards it, so only the listed
        // bets remain.
        PurchaseList list = makeList({{{9, 9}, {}}});
        // The title case is converted to GBK first, so the skipped title line arrives in the
        // encoding the export writes.
        importPurchaseText(c.name == std::string("lines not starting with a blank or digit are skipped")
                ? toGbk(QString::fromUtf8(c.text))
                : c.text,
            list, ssq.flags);
        EXPECT_EQ(betsOf(list), c.bets);
        EXPECT_TRUE(list.hasNumberBlock());
        for (const PURCHASEDATA& e : list.entries()) {
            // Imported bets start with both hit counts at 0.
            EXPECT_EQ(e.hits, 0);
            EXPECT_EQ(e.specialHits, 0);
        }
    }
}

TEST(PurchaseTextImport, PositionalTypesKeepTheOrder)
{
    const TestType digits = digitsType();
    PurchaseList list;
    // With positional flags the digits keep their written order instead of being sorted.
    importPurchaseText(" 9  0  9  1  1  3  2   + 4\r\n", list, digits.flags);
    EXPECT_EQ(betsOf(list), (std::vector<Bet>{{{9, 0, 9, 1, 1, 3, 2}, {4}}}));
}

TEST(PurchaseTextImport, NoSpecialsMeansNoSpecialBlock)
{
    PurchaseList list;
    importPurchaseText("01 02 03\r\n", list, ssqType().flags);
    EXPECT_FALSE(list.hasSpecialBlock());
    // An empty text still leaves a number block, as a list whose bets were deleted has.
    importPurchaseText("nothing here\r\n", list, ssqType().flags);
    EXPECT_TRUE(list.hasNumberBlock());
    EXPECT_TRUE(list.isEmpty());
}

TEST(PurchaseTextRoundTrip, ExportReadsBackToTheSameBets)
{
    struct Case {
        const char* name;
        TestType type;
        std::vector<Bet> bets;
    };
    // Every third of these bets loses its special, so the list mixes bets with and without one.
    std::vector<Bet> mixed = randomBets(500, 7);
    for (std::size_t i = 0; i < mixed.size(); i += 3)
        mixed[i].special.clear();
    const Case cases[] = {
        {"six from 33 with specials", ssqType(), randomBets(2000, 42)},
        {"some bets without specials", ssqType(), mixed},
        {"no specials at all", lottoType(), randomBets(300, 3, false)},
        {"digits", digitsType(), {{{9, 0, 9, 1, 1, 3, 2}, {4}}, {{0, 0, 0, 0, 0, 0, 0}, {0}}}},
        {"three numbers", pick3Type(), {{{5, 0, 7}, {}}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PurchaseList list = makeList(c.bets);
        const QString path = dir.filePath(QStringLiteral("round.txt"));
        ASSERT_EQ(savePurchaseText(path, list, c.type.type, c.type.flags, QDate(2011, 5, 7)), PurchaseTextResult::Done);
        PurchaseList back;
        // Both flags are set first so the load can be seen to clear them.
        back.checked = true;
        back.changed = true;
        ASSERT_EQ(loadPurchaseText(path, back, c.type.flags), PurchaseTextResult::Done);
        EXPECT_EQ(betsOf(back), c.bets);
        EXPECT_FALSE(back.checked);
        EXPECT_FALSE(back.changed);
    }
}

} // namespace
