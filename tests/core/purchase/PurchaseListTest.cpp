/*
 * Tests how a purchase list grows, shrinks and is stored: adding a selected bet or a reduction's
 * result, removing rows, saving by file extension, the save-on-change prompt, and the delete and
 * next-draw commands. Lists are built with the fixtures and read back with betAt or betsOf.
 * Prompts go through a PromptRecorder, which is given the expected text and answer first and
 * afterwards reports what was shown and any problems.
 */
#include "purchase/PurchaseCommands.h"
#include "purchase/PurchaseFileReader.h"
#include "purchase/PurchaseListFiles.h"

#include "PurchaseFixtures.h"
#include "support/PromptRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// Fills the fixed arrays in order and counts them; slots past the counts keep whatever
// NextDrawSelection starts with.
NextDrawSelection selection(std::vector<int> main, std::vector<int> special)
{
    NextDrawSelection s;
    for (int n : main)
        s.main[s.mainCount++] = static_cast<int8_t>(n);
    for (int n : special)
        s.special[s.specialCount++] = static_cast<int8_t>(n);
    return s;
}

// The cases cover one type for each way of handling specials, plus a selection one main short,
// which must leave the list unchanged and without blocks.
TEST(PurchaseListAdd, SelectedNumbersFollowTheType)
{
    struct Case {
        const char* name;
        TestType type;
        NextDrawSelection selection;
        bool added;
        Bet bet;
        bool specialBlock;
    };
    const Case cases[] = {
        {"separate pool keeps the special", ssqType(), selection({1, 5, 12, 23, 30, 33}, {7}), true,
            {{1, 5, 12, 23, 30, 33}, {7}}, true},
        {"special from the main pool is dropped", lottoType(), selection({1, 2, 3, 4, 5, 6, 7}, {9}), true,
            {{1, 2, 3, 4, 5, 6, 7}, {}}, false},
        {"positional digits keep their order", digitsType(), selection({9, 0, 9, 1, 1, 3, 2}, {4}), true,
            {{9, 0, 9, 1, 1, 3, 2}, {4}}, true},
        {"too few numbers add nothing", ssqType(), selection({1, 5, 12, 23, 30}, {7}), false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseList list;
        // The add's result alone decides whether the list is marked changed and gains a number
        // block.
        EXPECT_EQ(list.addSelectedNumbers(c.selection, c.type.type, c.type.flags), c.added);
        EXPECT_EQ(list.changed, c.added);
        EXPECT_EQ(list.hasNumberBlock(), c.added);
        EXPECT_EQ(list.hasSpecialBlock(), c.specialBlock);
        if (!c.added)
            continue;
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(betAt(list, 0), c.bet);
        // A freshly added bet carries -1 in both hit counts, while imported text gives 0.
        EXPECT_EQ(list.entries()[0].hits, -1);
        EXPECT_EQ(list.entries()[0].specialHits, -1);
    }
}

TEST(PurchaseListAdd, ResultListCopiesTheWholeTableWithBankersMerged)
{
    // Four bets of three free numbers, two bankers, three special candidates; the result keeps bets 3 and 1.
    const uint8_t table[] = {4, 9, 20, 2, 3, 30, 7, 8, 9, 1, 25, 26};
    const uint8_t bankers[] = {15, 5};
    const uint8_t candidates[] = {11, 12, 13};
    const BetSource source = resultSource(table, 3, bankers, candidates);

    const TestType ssq = ssqType();
    PurchaseList list;
    list.addSelectedNumbers(selection({1, 2, 3, 4, 5, 6}, {1}), ssq.type, ssq.flags);
    const std::size_t before = list.numberBlock().size();
    // Each pair is a table bet index and a special candidate index, -1 for none; the return is the
    // number of rows added.
    EXPECT_EQ(list.addResultList({{3, 2}, {1, -1}}, source, ssq.flags), 2);
    // All four table bets are copied, not just the two chosen, each widened by the two bankers: 4
    // × (3 + 2) numbers.
    EXPECT_EQ(list.numberBlock().size(), before + 4 * 5);
    EXPECT_EQ(list.specialBlock().size(), 1u + 3u);
    ASSERT_EQ(list.size(), 3);
    // Table bet 3 is {1, 25, 26}; merged with bankers 15 and 5 and sorted it becomes {1, 5, 15,
    // 25, 26}, and candidate index 2 gives 13.
    EXPECT_EQ(betAt(list, 1), (Bet{{1, 5, 15, 25, 26}, {13}}));
    EXPECT_EQ(betAt(list, 2), (Bet{{2, 3, 5, 15, 30}, {}}));
    EXPECT_EQ(list.entries()[1].numberOffset, static_cast<int32_t>(before + 3 * 5));
    EXPECT_EQ(list.entries()[2].specialOffset, 0);
    EXPECT_EQ(list.entries()[2].hits, -1);
    EXPECT_TRUE(list.changed);

    // Positional bets keep their order; an empty result adds nothing.
    const TestType digits = digitsType();
    PurchaseList positional;
    const uint8_t digitTable[] = {9, 1, 5};
    const BetSource digitsSource = resultSource(digitTable, 3);
    EXPECT_EQ(positional.addResultList({}, digitsSource, digits.flags), 0);
    EXPECT_FALSE(positional.hasNumberBlock());
    EXPECT_EQ(positional.addResultList({{0, -1}}, digitsSource, digits.flags), 1);
    EXPECT_EQ(betAt(positional, 0), (Bet{{9, 1, 5}, {}}));
}

// As many bankers as numbers per bet: one combination with no free number, so the table is empty and may be absent.
TEST(PurchaseListAdd, ABetOfBankersAlone)
{
    const uint8_t bankers[] = {30, 4, 17, 9, 22, 1};
    // With k 0 the null table goes unread; betTotal 1 still stands for the one all-banker bet.
    const BetSource source{.k = 0, .betTable = nullptr, .betTotal = 1, .f = 6, .fixedNumbers = bankers};
    const TestType ssq = ssqType();
    PurchaseList list;
    EXPECT_EQ(list.addResultList({{0, -1}}, source, ssq.flags), 1);
    // The bankers come out sorted, though given as 30, 4, 17, 9, 22, 1.
    EXPECT_EQ(betAt(list, 0), (Bet{{1, 4, 9, 17, 22, 30}, {}}));
}

TEST(PurchaseListAdd, DeletingTheOnlyRowKeepsTheNumberBlock)
{
    QTemporaryDir dir;
    PurchaseList list = makeList({{{1, 2, 3, 4, 5, 6}, {}}});
    // Removing the last row empties the entries but marks the list changed and keeps its six bytes
    // of numbers.
    list.removeEntry(0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.changed);
    EXPECT_TRUE(list.hasNumberBlock());
    // The file still gets written, with no entries.
    const QString path = dir.filePath(QStringLiteral("empty.qd"));
    const TestType ssq = ssqType();
    ASSERT_TRUE(savePurchaseList(path, list, ssq.type, ssq.flags));
    PurchaseList loaded;
    ASSERT_EQ(loadPurchaseFile(path, loaded), PurchaseLoad::Loaded);
    EXPECT_EQ(loaded.size(), 0);
    // The removed bet's numbers still travel with the file, so the reloaded block holds six bytes
    // with no entry using them.
    EXPECT_EQ(loaded.numberBlock().size(), 6u);
}

// The lowercase .txt suffix selects the text export; .TXT, a trailing .qd, .qd alone and no suffix
// give the purchase list file with its header.
TEST(PurchaseListFiles, FormatFollowsTheExactExtension)
{
    QTemporaryDir dir;
    const TestType ssq = ssqType();
    struct Case {
        const char* name;
        bool text;
    };
    for (const Case& c : {Case{"list.txt", true}, Case{"list.TXT", false}, Case{"list.qd", false},
             Case{"list.txt.qd", false}, Case{"list", false}}) {
        SCOPED_TRACE(c.name);
        PurchaseList list = makeList({{{1, 2, 3, 4, 5, 6}, {7}}});
        // Set beforehand so the check below can tell which kind of save clears the flag.
        list.changed = true;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(savePurchaseList(path, list, ssq.type, ssq.flags, QDate(2011, 5, 7)));
        const QByteArray bytes = readFile(path);
        EXPECT_EQ(bytes.startsWith("KESTRAVOLNIDEX PURCHASE LIST"), !c.text);
        EXPECT_EQ(bytes.contains("01 02 03 04 05 06   +07"), c.text);
        // The export leaves the flag alone; a purchase list file clears it.
        EXPECT_EQ(list.changed, c.text);
        PurchaseList back;
        // Loading by the same path reads either format back to the bets that were saved.
        ASSERT_TRUE(loadPurchaseList(path, back, ssq.flags));
        EXPECT_EQ(betsOf(back), betsOf(list));
    }
}

// A list that never received a number block reports success from save yet creates no file in
// either format.
TEST(PurchaseListFiles, AListNeverFilledWritesNoFile)
{
    QTemporaryDir dir;
    const TestType ssq = ssqType();
    for (const char* name : {"never.qd", "never.txt"}) {
        PurchaseList list;
        list.changed = true;
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(savePurchaseList(path, list, ssq.type, ssq.flags));
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
    // Clearing drops the blocks too.
    PurchaseList cleared = makeList({{{1, 2, 3}, {4}}});
    cleared.clear();
    EXPECT_FALSE(cleared.hasNumberBlock());
    EXPECT_FALSE(cleared.hasSpecialBlock());
}

// The save callback runs only on Yes; in these cases changed ends up set exactly when the result
// is false, so a failed or cancelled save keeps the changes pending.
TEST(PurchaseListFiles, PromptSaveListAnswers)
{
    struct Case {
        const char* name;
        bool changed;
        Prompt::Answer answer;
        bool saveSucceeds;
        bool result;
        bool saved;
        bool changedAfter;
    };
    const Case cases[] = {
        {"unchanged asks nothing", false, Prompt::Answer::Ok, true, true, false, false},
        {"cancel stops the caller", true, Prompt::Answer::Cancel, true, false, false, true},
        {"no drops the changes", true, Prompt::Answer::No, true, true, false, false},
        {"yes saves", true, Prompt::Answer::Yes, true, true, true, false},
        {"yes whose save is cancelled stops the caller", true, Prompt::Answer::Yes, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromptRecorder recorder;
        // An unchanged list scripts no answer, since it must return true without showing anything.
        if (c.changed)
            recorder.expect(QStringLiteral("购买清单已经更改，是否保存？"), c.answer);
        PurchaseList list = makeList({{{1, 2, 3}, {}}});
        list.changed = c.changed;
        bool saved = false;
        EXPECT_EQ(promptSaveList(list,
                      [&] {
                          saved = true;
                          return c.saveSucceeds;
                      }),
            c.result);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(list.changed, c.changedAfter);
        EXPECT_TRUE(recorder.problems().isEmpty()) << recorder.problems().join(u'\n').toStdString();
        if (c.changed) {
            ASSERT_EQ(recorder.shown().size(), 1);
            EXPECT_EQ(recorder.shown()[0].buttons, Prompt::Buttons::YesNoCancel);
            EXPECT_EQ(recorder.shown()[0].icon, Prompt::Icon::Warning);
        }
    }
}

TEST(PurchaseListFiles, ProposedNameCarriesTheDate)
{
    // The proposed name is the list title followed by the date in year-month-day form inside
    // parentheses.
    EXPECT_EQ(proposedPurchaseFileName(QDate(2011, 5, 7)), QStringLiteral("购买清单(2011-05-07)"));
}

} // namespace

namespace {

// Ok removes the first row and marks the list changed; Cancel leaves both rows and the flag as
// they were.
TEST(PurchaseListCommands, DeleteAsksFirst)
{
    for (const Prompt::Answer answer : {Prompt::Answer::Ok, Prompt::Answer::Cancel}) {
        PromptRecorder recorder;
        recorder.expect(QStringLiteral("确定是否删除？"), answer);
        PurchaseList list = makeList({{{1, 2, 3}, {}}, {{4, 5, 6}, {}}});
        const bool removed = deleteBetWithQuestion(list, 0);
        EXPECT_EQ(removed, answer == Prompt::Answer::Ok);
        EXPECT_EQ(list.size(), removed ? 1 : 2);
        EXPECT_EQ(list.changed, removed);
        EXPECT_TRUE(recorder.problems().isEmpty());
        EXPECT_EQ(recorder.shown().value(0).title, QStringLiteral("删除号码"));
    }
    // No row selected: no question.
    PromptRecorder recorder;
    PurchaseList list = makeList({{{1, 2, 3}, {}}});
    EXPECT_FALSE(deleteBetWithQuestion(list, -1));
    EXPECT_TRUE(recorder.shown().isEmpty());
}

TEST(PurchaseListCommands, BetBecomesTheNextDrawSelection)
{
    const PurchaseList list = makeList({{{1, 5, 12, 23, 30, 33}, {7}}, {{2, 4}, {}}});
    // selectionOfBet copies a row's numbers and counts into a NextDrawSelection, leaving unused
    // slots at -1.
    const auto first = selectionOfBet(list, 0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->mainCount, 6);
    EXPECT_EQ(first->main[5], 33);
    EXPECT_EQ(first->main[6], -1);
    EXPECT_EQ(first->specialCount, 1);
    EXPECT_EQ(first->special[0], 7);
    EXPECT_EQ(selectionOfBet(list, 1)->specialCount, 0);
    // A row past the end, or any row of an empty list, yields no selection.
    EXPECT_FALSE(selectionOfBet(list, 2).has_value());
    EXPECT_FALSE(selectionOfBet(PurchaseList(), 0).has_value());
}

} // namespace
