// The window-free parts of the reduction view: the filter key table and its settings, the scheme file, stopping a
// run, the result rows, messages of the worker and the layout of the panels.
#include "reduction/FilterEngine.h"
#include "reduction/FilterKeys.h"
#include "reduction/FilterScheme.h"
#include "reduction/NumberSetGenerator.h"
#include "reduction/ReductionLayout.h"
#include "reduction/ReductionRun.h"
#include "reduction/ResultIndex.h"

#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// One measure context for the 33-number pool, handed to every FilterEngine and filtering run
// below, so direct and threaded runs measure alike.
const MeasureContext kPool33{1, 33, 6, false, false};

std::vector<uint8_t> numbers(int from, int to)
{
    std::vector<uint8_t> list;
    for (int n = from; n <= to; ++n)
        list.push_back(static_cast<uint8_t>(n));
    return list;
}

// All C(v, k) combinations of 1 to v with no bankers. EXPECT is used rather than ASSERT because
// gtest's ASSERT cannot return from a function that returns a value.
NumberSet allOf(int v, int k, std::vector<uint8_t> specials = {})
{
    NumberSetGenerator generator;
    NumberSet set;
    EXPECT_TRUE(generator.generate(numbers(1, v), {}, k, k, specials, set));
    return set;
}

// Settings with only the Sum row switched on, keeping combinations whose sum lies in lo to hi.
FilterSettings sumBetween(int lo, int hi)
{
    FilterSettings s;
    s.enabled.Sum = true;
    s.SumMin = lo;
    s.SumMax = hi;
    return s;
}

// A scheme with something in every section, as the pages could show it.
FilterSettings busyScheme()
{
    FilterSettings s;
    s.ACMin = 4, s.ACMax = 10, s.SumMin = 70, s.SumMax = 140, s.DIVISOR = 4, s.SPANMAX = 9;
    // RepeatMax set to kInvalid stands for an emptied edit, which must come back as kInvalid.
    s.INTERVALINDEXa3 = 7, s.HISTORYMOSTREPEATAMOUNT = 20, s.RepeatMax = FilterSettings::kInvalid;
    s.enabled.AC = s.enabled.Sum = s.enabled.Span = true;
    // The arrays are 0-based while the file names count from 1: groups[9] is written as Group10,
    // as the strict-read cases show.
    s.enabled.Zone[1] = s.enabled.Div[2] = s.enabled.Interval[4] = s.enabled.Group[9] = true;
    s.zones = defaultZones(1, 33);
    s.zones[3].max = 3;
    s.groups[9].numbers = {3, 7, 12};
    s.groups[9].min = 1, s.groups[9].max = 2;
    return s;
}

bool sameFields(const FilterSettings& a, const FilterSettings& b)
{
    // First every numeric field listed in the key table is compared through its member pointer;
    // zones, groups and the enable flags follow separately.
    for (const FilterKey& k : filterKeys()) {
        if (a.*k.field != b.*k.field)
            return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const auto &x = a.zones[i], &y = b.zones[i];
        if (x.lo != y.lo || x.hi != y.hi || x.min != y.min || x.max != y.max || a.enabled.Zone[i] != b.enabled.Zone[i])
            return false;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        const auto &x = a.groups[i], &y = b.groups[i];
        if (x.numbers != y.numbers || x.min != y.min || x.max != y.max || a.enabled.Group[i] != b.enabled.Group[i])
            return false;
    }
    const auto &e = a.enabled, &f = b.enabled;
    return e.AC == f.AC && e.Sum == f.Sum && e.Average == f.Average && e.SumOdd == f.SumOdd && e.Odd == f.Odd
        && e.Big == f.Big && e.Success == f.Success && e.Repeat == f.Repeat && e.Div == f.Div
        && e.TailSame == f.TailSame && e.TailHigh == f.TailHigh && e.Adjoint == f.Adjoint
        && e.HistoryMostRepeat == f.HistoryMostRepeat && e.Span == f.Span && e.IntervalBE == f.IntervalBE
        && e.Interval == f.Interval;
}

} // namespace

TEST(FilterKeys, TableAgreesWithAFreshInstallAndItsLimits)
{
    const FilterSettings fresh;
    QStringList names;
    for (const FilterKey& k : filterKeys()) {
        SCOPED_TRACE(k.name);
        // Each key's default equals the value a default-constructed FilterSettings holds.
        EXPECT_EQ(fresh.*k.field, k.defaultValue);
        // Every default and the top of every range fits the edit.
        EXPECT_TRUE(isFieldNumber(QString::number(k.defaultValue), k.chars));
        EXPECT_TRUE(isFieldNumber(QString::number(k.max), k.chars));
        // Keys must be unique so that a lookup by name finds a single entry.
        EXPECT_FALSE(names.contains(k.key()));
        names.append(k.key());
    }
    // There are 59 keys in all. Lookup is by exact name, so "spanmax" finds nothing.
    EXPECT_EQ(names.size(), 59);
    ASSERT_NE(filterKey(QStringLiteral("SPANMAX")), nullptr);
    EXPECT_EQ(filterKey(QStringLiteral("SPANMAX"))->chars, 1); // one digit, like the tails
    EXPECT_EQ(filterKey(QStringLiteral("HISTORYMOSTREPEATAMOUNT"))->defaultValue, 50);
    EXPECT_EQ(filterKey(QStringLiteral("spanmax")), nullptr);
}

TEST(FilterKeys, StoredValuesKeepWhatTheEditsCanHoldAndNothingElse)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    const FilterKey& sum = *filterKey(QStringLiteral("SumMax"));
    const FilterKey& divisor = *filterKey(QStringLiteral("DIVISOR"));
    // DIVISOR is absent from the new file, so its default of 3 comes back.
    EXPECT_EQ(storedFilterValue(settings, divisor), 3); // missing: the default
    storeFilterValue(settings, sum, 140);
    EXPECT_EQ(storedFilterValue(settings, sum), 140);
    storeFilterValue(settings, sum, FilterSettings::kInvalid); // an emptied edit leaves the stored value
    EXPECT_EQ(storedFilterValue(settings, sum), 140);
    settings.setValue(QStringLiteral("FilterSettings/DIVISOR"), QStringLiteral("12")); // more than one digit
    EXPECT_EQ(storedFilterValue(settings, divisor), 3);
    // A negative stored value is refused as well, and the default returns.
    settings.setValue(QStringLiteral("FilterSettings/DIVISOR"), QStringLiteral("-1"));
    EXPECT_EQ(storedFilterValue(settings, divisor), 3);
    // sync writes the file so that readFile sees the section.
    settings.sync();
    EXPECT_TRUE(readFile(settings.fileName()).contains("[FilterSettings]"));
}

TEST(FilterScheme, WritesWhatItReadsBack)
{
    const FilterSettings scheme = busyScheme();
    FilterSettings back;
    QString error;
    // A scheme with something in every section, written to INI text and parsed strictly, must
    // compare equal field by field.
    ASSERT_TRUE(FilterScheme::parse(FilterScheme::toIni(scheme), FilterScheme::Mode::Strict, back, error))
        << qPrintable(error);
    EXPECT_TRUE(sameFields(scheme, back));
    // The fourth zone of a three-zone pool and an emptied edit stay empty: their rows are off.
    EXPECT_EQ(back.RepeatMax, FilterSettings::kInvalid);
    FilterSettings digits;
    // A pool of 0 to 9 gives zones up to a third ending at 9 and leaves the fourth as kInvalid.
    digits.zones = defaultZones(0, 10);
    ASSERT_TRUE(FilterScheme::parse(FilterScheme::toIni(digits), FilterScheme::Mode::Strict, back, error));
    EXPECT_EQ(back.zones[3].lo, FilterSettings::kInvalid);
    EXPECT_EQ(back.zones[2].hi, 9);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scheme.ini"));
    // save and load go through a real file, and FilterSettings::loadIni, which the command line
    // uses, must agree with them.
    ASSERT_TRUE(FilterScheme::save(path, scheme, error));
    ASSERT_TRUE(FilterScheme::load(path, FilterScheme::Mode::Strict, back, error));
    EXPECT_TRUE(sameFields(scheme, back));
    // The command line reads the same file to the same filters.
    ASSERT_TRUE(FilterSettings::loadIni(path, back, error));
    EXPECT_TRUE(sameFields(scheme, back));
}

TEST(FilterScheme, StrictReadRejectsWhatThePagesCannotShowAndKeepsTheTarget)
{
    const QByteArray good = FilterScheme::toIni(busyScheme());
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // Each case breaks one value or line of an otherwise good file and names text the error must
    // contain, usually the broken key.
    const Case cases[] = {
        {"no numbers section", "[Enabled]\nAC=1\n", "没有 [FilterSettings]"},
        {"empty file", "", "没有 [FilterSettings]"},
        {"letters", QByteArray(good).replace("ACMin=4", "ACMin=4x"), "ACMin"},
        {"too many digits", QByteArray(good).replace("DIVISOR=4", "DIVISOR=10"), "DIVISOR"},
        {"negative", QByteArray(good).replace("SumMin=70", "SumMin=-70"), "SumMin"},
        {"box neither 0 nor 1", QByteArray(good).replace("AC=1", "AC=yes"), "AC"},
        {"group member past a byte", QByteArray(good).replace("Group10=3,7,12", "Group10=3,700"), "Group10"},
        {"group member twice", QByteArray(good).replace("Group10=3,7,12", "Group10=3,7,3"), "Group10"},
        {"group bound of two digits", QByteArray(good).replace("Group10Max=2", "Group10Max=12"), "Group10Max"},
        {"no key=value line", good + "\nthis is no setting\n", "不是“名称=值”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterSettings target;
        // ACMin 77 marks the target; a failed strict parse must leave it as it was.
        target.ACMin = 77;
        QString error;
        EXPECT_FALSE(FilterScheme::parse(c.bytes, FilterScheme::Mode::Strict, target, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << qPrintable(error);
        EXPECT_EQ(target.ACMin, 77);
        // The command line takes the same file and switches the broken rows off.
        if (!c.bytes.isEmpty()) {
            EXPECT_TRUE(FilterScheme::parse(c.bytes, FilterScheme::Mode::Lenient, target, error));
        }
    }
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.ini"));
    // A good file followed by kMaxFileSize semicolons is past the size limit and is refused, as is
    // a file that does not exist.
    ASSERT_TRUE(writeFile(big, good + QByteArray(FilterScheme::kMaxFileSize, ';')));
    FilterSettings target;
    QString error;
    EXPECT_FALSE(FilterScheme::load(big, FilterScheme::Mode::Strict, target, error));
    EXPECT_FALSE(
        FilterScheme::load(dir.filePath(QStringLiteral("none.ini")), FilterScheme::Mode::Strict, target, error));
}

TEST(StoppedRun, LeavesLevelsStepsAndResultExactlyAsBefore)
{
    // Both the fast path and the plain path of the engine must behave alike when stopped.
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast path" : "plain path");
        NumberSet set = allOf(20, 5); // 15504 combinations, sums 15 ... 90
        FilterEngine engine(kPool33);
        engine.setFastPathAllowed(fast);
        // Stopped before any level existed: still none.
        int asked = 0;
        // The cancel check answers yes on its second call, so the run stops early.
        engine.setCancelCheck([&] { return ++asked >= 2; });
        EXPECT_EQ(engine.run(set, sumBetween(20, 80), {}), FilterEngine::kCancelled);
        // With no level and step 0, a stop before the first step leaves the set as generated.
        EXPECT_TRUE(set.levels.empty());
        EXPECT_EQ(set.step, 0);

        engine.setCancelCheck({});
        // Two full runs, first 20 to 80 and then 30 to 70, which keeps fewer, so step 2 is the
        // last.
        const int64_t first = engine.run(set, sumBetween(20, 80), {});
        const int64_t second = engine.run(set, sumBetween(30, 70), {});
        ASSERT_GT(first, second);
        // One step back leaves step 1 and lastStep 2, with level data for both steps.
        ASSERT_TRUE(set.stepBack()); // levels above the step must survive a stopped run too
        const std::vector<uint8_t> levels = set.levels;
        asked = 0;
        engine.setCancelCheck([&] { return ++asked >= 3; });
        // The third filter stops on the third check. Levels, steps and the visible count must stay
        // as before, and stepping forward must still reach the second result.
        EXPECT_EQ(engine.run(set, sumBetween(40, 60), {}), FilterEngine::kCancelled);
        EXPECT_EQ(set.levels, levels);
        EXPECT_EQ(set.step, 1);
        EXPECT_EQ(set.lastStep, 2);
        EXPECT_EQ(set.resultCount(), first);
        EXPECT_TRUE(set.stepForward());
        EXPECT_EQ(set.resultCount(), second);
    }
}

TEST(StoppedRun, GenerationFailsWithoutAMessage)
{
    PromptRecorder recorder;
    NumberSetGenerator generator;
    // A check that always says stop makes generation give up at once.
    generator.setCancelCheck([] { return true; });
    NumberSet set;
    EXPECT_FALSE(generator.generate(numbers(1, 30), {}, 6, 6, {}, set));
    EXPECT_TRUE(generator.wasCancelled());
    EXPECT_EQ(set.count, 0);
    // A stopped generation shows no message at all.
    EXPECT_TRUE(recorder.shown().isEmpty());

    auto run = ReductionRun::generation({false, numbers(1, 30), {}, 6, 6, {}, {}, {}, 1, {}});
    // With stop called before run, the run reports it was stopped and has no set.
    run->stop();
    run->run();
    EXPECT_TRUE(run->wasStopped());
    EXPECT_EQ(run->set(), nullptr);
}

TEST(ReductionRun, GivesTheResultOfTheCoreAndKeepsItsMessagesForTheInterfaceThread)
{
    PromptRecorder recorder;
    // Ten free numbers and bankers 11 and 12 with K 6 leave four free places: C(10, 4) = 210.
    auto generation = ReductionRun::generation({false, numbers(1, 10), {11, 12}, 6, 6, {}, {}, {}, 1, {}});
    // The run happens on a separate thread, as a worker's would, and results are read only after
    // join.
    std::thread([&] { generation->run(); }).join();
    ASSERT_NE(generation->set(), nullptr);
    EXPECT_EQ(generation->set()->count, 210);
    EXPECT_FALSE(generation->wasStopped());

    auto filtering = ReductionRun::filtering(generation->set(), sumBetween(0, 40), {}, kPool33);
    std::thread([&] { filtering->run(); }).join();
    // A copy of the generated set with its levels and steps cleared, filtered directly, must give
    // the same survivors and the same levels as the threaded run.
    NumberSet direct = *generation->set();
    direct.levels.clear();
    direct.step = direct.lastStep = 0;
    FilterEngine engine(kPool33);
    EXPECT_EQ(filtering->survivors(), engine.run(direct, sumBetween(0, 40), {}));
    EXPECT_EQ(generation->set()->levels, direct.levels);
    // Bets removed are the 210 generated minus the survivors.
    EXPECT_EQ(filtering->removedBets(), 210 - filtering->survivors());

    // Six bankers with K 5: the message waits for the interface thread.
    auto tooMany = ReductionRun::generation({false, numbers(1, 10), numbers(20, 25), 5, 5, {}, {}, {}, 1, {}});
    // Six bankers with K 5 fail, and the run holds the message instead of showing it on the worker
    // thread.
    std::thread([&] { tooMany->run(); }).join();
    EXPECT_EQ(tooMany->set(), nullptr);
    EXPECT_TRUE(recorder.shown().isEmpty());
    // The expected message is registered before replay, and replayMessages then shows it on this
    // thread with its title.
    recorder.expect(QStringLiteral("选择的胆码太多！"));
    tooMany->replayMessages();
    EXPECT_EQ(recorder.problems(), QStringList());
    EXPECT_EQ(recorder.shown().at(0).title, QStringLiteral("DUVAR UDUZU"));
}

TEST(ResultIndex, RowsFollowTheResultWithOneRowPerSpecial)
{
    // C(5, 2) = 10 pairs of 1 to 5, each shown once per special, make 30 rows.
    NumberSet set = allOf(5, 2, {3, 9, 14}); // 10 combinations × 3 specials
    ResultIndex rows;
    rows.rebuild(set);
    EXPECT_EQ(rows.rowCount(), 30);
    EXPECT_EQ(set.shownCount(), 30);
    EXPECT_EQ(rows.memoryBytes(), 0u); // every combination belongs: nothing is held per row
    // Rows run through the specials within each combination: row 4 = 1 × 3 + 1 is combination 1
    // with special 1.
    EXPECT_EQ(rows.combinationOf(4), 1);
    EXPECT_EQ(rows.specialOf(4), 1);
    // Sums 3 ... 9: keep the four combinations of sum 5 or 6.
    FilterEngine engine(kPool33);
    // Pair sums 5 and 6 are 1+4, 2+3, 1+5 and 2+4: four combinations and twelve rows.
    ASSERT_EQ(engine.run(set, sumBetween(5, 6), {}), 4);
    rows.rebuild(set);
    EXPECT_EQ(rows.rowCount(), 12);
    EXPECT_EQ(set.shownCount(), 12);
    // Once some combinations are gone, the index holds per-row data, less than 8 bytes a row.
    EXPECT_LT(rows.memoryBytes(), 8u * 12);
    const ResultRows purchase = rows.purchaseRows();
    ASSERT_EQ(purchase.size(), 12u);
    for (std::size_t r = 0; r < purchase.size(); ++r) {
        const uint8_t* c = set.combination(purchase[r].bet);
        EXPECT_TRUE(c[0] + c[1] == 5 || c[0] + c[1] == 6);
        // Purchase rows take the specials in turn, so row r has special r % 3.
        EXPECT_EQ(purchase[r].special, static_cast<int>(r % 3));
    }
    // The first kept pair is 1 4, printed with the first special, 3.
    EXPECT_EQ(set.rowText(purchase[0].bet, set.specials[0], false), QStringLiteral("  1   4   +  3 "));

    // The smart pick's mode: one row per combination, with a drawn special; 32767 takes the first.
    int draw = 0;
    const int draws[] = {0, 16384, 32767, 32000};
    // With a pick function, one row is built per combination; the four values drawn in turn give
    // specials 0, 1, 0 and 2 of three.
    rows.rebuild(set, true, {}, [&] { return draws[draw++ % 4]; });
    EXPECT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.specialOf(0), 0);
    EXPECT_EQ(rows.specialOf(1), 1);
    EXPECT_EQ(rows.specialOf(2), 0);
    EXPECT_EQ(rows.specialOf(3), 2);
}

TEST(ResultIndex, BetSourceCarriesTheBankersAndSpecials)
{
    NumberSetGenerator generator;
    NumberSet set;
    const std::vector<uint8_t> bankers{20, 30}, specials{2, 5};
    ASSERT_TRUE(generator.generate(numbers(1, 10), bankers, 6, 6, specials, set));
    // Two bankers with K 6 leave k 4 free: C(10, 4) = 210 bets, f 2 fixed numbers (the second
    // being 30), and two specials in use.
    const BetSource source = betSourceOf(set);
    EXPECT_EQ(source.k, 4);
    EXPECT_EQ(source.betTotal, 210);
    EXPECT_EQ(source.f, 2);
    EXPECT_EQ(source.fixedNumbers[1], 30);
    EXPECT_EQ(source.specialCount, 2);
    EXPECT_EQ(source.useSpecials, 1);
}

TEST(ReductionLayout, SharesTheFreeSpaceAsGaps)
{
    struct Case {
        const char* name;
        QSize client;
        QRect panel, sheet, result;
    };
    const QSize panel(440, 300), sheet(440, 260);
    const Case cases[] = {
        // 1200 - 440 - 350 = 410 → g = 102; 900 - 560 = 340 → h = 113.
        {"wide", {1200, 900}, {102, 113, 440, 300}, {102, 526, 440, 260}, {746, 113, 350, 673}},
        // The result panel keeps at least 260 pixels; no negative gaps.
        {"narrow", {600, 400}, {0, 0, 440, 300}, {0, 300, 440, 260}, {440, 0, 260, 560}},
        // Between the limits it takes what is left beside the panel and a scroll bar.
        {"between", {760, 560}, {4, 0, 440, 300}, {4, 300, 440, 260}, {452, 0, 304, 560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the between case, the result width is 760 - 440 - 16 = 304; the other cases show the
        // result panel's minimum of 260 and gaps never below zero.
        const ReductionLayout layout = ReductionLayout::compute(c.client, panel, sheet, 16);
        EXPECT_EQ(layout.panel, c.panel);
        EXPECT_EQ(layout.sheet, c.sheet);
        EXPECT_EQ(layout.result, c.result);
        // The scrollable extent ends exactly at the result panel's right edge.
        EXPECT_EQ(layout.extent.width(), c.result.right() + 1);
    }
}

// ThreadPrompt makes the DeferredPrompt the worker thread's prompt for the scope's lifetime.
// Inside it, messages are stored and a yes-no question answers no.
TEST(DeferredPrompt, KeepsAWorkersMessagesUntilTheyAreReplayedInOrder)
{
    PromptRecorder recorder;
    DeferredPrompt deferred;
    std::thread([&] {
        const ThreadPrompt scope(&deferred);
        prompt().message(QStringLiteral("一"));
        EXPECT_FALSE(prompt().yesNo(QStringLiteral("二")));
    }).join();
    // The thread's own prompt is gone with the scope, and other threads never saw it.
    EXPECT_EQ(&prompt(), &recorder);
    EXPECT_TRUE(recorder.shown().isEmpty());
    ASSERT_EQ(deferred.messages().size(), 2);
    recorder.expect(QStringLiteral("一"));
    recorder.expect(QStringLiteral("二"));
    // Replay shows the stored messages on this thread in the order they were given, then empties
    // the list.
    deferred.replay();
    EXPECT_EQ(recorder.problems(), QStringList());
    EXPECT_TRUE(deferred.messages().isEmpty());
}
