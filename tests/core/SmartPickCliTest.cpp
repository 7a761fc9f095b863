// The smartpick and coldpick commands as a user runs them.
#include "core/DataFile.h"

#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// The command-line binary is found under the build directory given by the SARVELLO_BINARY_DIR
// macro.
const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

// Writes ssq.vrd into dir with `draws` draws numbered from 2025001. Each draw holds 28 to 32, plus
// 1 in the four oldest draws and 33 in the rest. The coldpick test relies on these counts.
QString ssqFile(const QTemporaryDir& dir, int draws)
{
    const QString vrd = dir.filePath(QStringLiteral("ssq.vrd"));
    std::vector<NUMSTRUCT> history;
    for (int i = 0; i < draws; ++i)
        history.push_back(makeDraw(2025001 + i, {28, 29, 30, 31, 32, i < 4 ? 1 : 33}, 5));
    TYPESTRUCT type = makeType("ssq", 1, 33, 6, 16);
    // saveDataFile returns an empty string when it succeeds.
    EXPECT_TRUE(saveDataFile(vrd, type, {}, history).isEmpty());
    return vrd;
}

// Runs the binary and checks its exit status, printing stderr when the status differs. It returns
// stdout parsed as a JSON object; output that is not JSON yields an empty object. Callers that
// need stderr pass `err`.
QJsonObject run(const QStringList& args, int expectedExit = 0, QByteArray* err = nullptr)
{
    QByteArray out, error;
    EXPECT_EQ(runProgram(kCli, args, &out, &error), expectedExit) << error.toStdString();
    if (err)
        *err = error;
    return QJsonDocument::fromJson(out).object();
}

} // namespace

// From main numbers 1 to 10 and specials 3 and 9, every bet ends with exactly one special. The
// main parts of the 25 bets are all different. The same seed repeats the whole JSON output, while
// another seed gives other bets.
TEST(SmartPickCli, SameSeedSameBetsAndEachBetHasOneSpecial)
{
    QTemporaryDir dir;
    const QString vrd = ssqFile(dir, 10);
    const QStringList args{QStringLiteral("smartpick"), vrd, QStringLiteral("--numbers"),
        QStringLiteral("1,2,3,4,5,6,7,8,9,10"), QStringLiteral("--specials"), QStringLiteral("3,9"),
        QStringLiteral("--count"), QStringLiteral("25"), QStringLiteral("--seed"), QStringLiteral("77")};
    const QJsonObject first = run(args);
    EXPECT_EQ(first.value(QStringLiteral("count")).toInt(), 25);
    const QJsonArray bets = first.value(QStringLiteral("bets")).toArray();
    ASSERT_EQ(bets.size(), 25);
    std::set<QString> mains;
    for (const QJsonValue& bet : bets) {
        const QString text = bet.toString();
        ASSERT_TRUE(text.endsWith(QStringLiteral("  +  3 ")) || text.endsWith(QStringLiteral("  +  9 ")))
            << text.toStdString();
        mains.insert(text.section(QStringLiteral("  +"), 0, 0));
    }
    EXPECT_EQ(mains.size(), 25u);
    EXPECT_EQ(run(args), first);
    QStringList other = args;
    // The seed value is the last argument, so only the seed changes here.
    other.last() = QStringLiteral("78");
    EXPECT_NE(run(other).value(QStringLiteral("bets")), first.value(QStringLiteral("bets")));
}

// Each refusal exits with 1 and puts its message on stderr. Seven numbers give only seven
// six-number combinations, so 8 bets are too many. 1001 is out of range, "x" is no number, and
// five numbers are too few for a bet.
TEST(SmartPickCli, RefusalsPrintTheMessageAndFail)
{
    QTemporaryDir dir;
    const QString vrd = ssqFile(dir, 10);
    const struct {
        const char* numbers;
        const char* count;
        const char* message;
    } cases[] = {
        {"1,2,3,4,5,6,7", "8", "您设置的注数超过了复式号码组合后的全部注数，将不能运算"},
        {"1,2,3,4,5,6,7", "1001", "本软件智能组号限制在1-1000注之间"},
        {"1,2,3,4,5,6,7", "x", "请正确设置智能组号注数"},
        {"1,2,3,4,5", "1", "选择的号码太少！"},
    };
    for (const auto& c : cases) {
        QByteArray err;
        run({QStringLiteral("smartpick"), vrd, QStringLiteral("--numbers"), QString::fromUtf8(c.numbers),
                QStringLiteral("--count"), QString::fromUtf8(c.count)},
            1, &err);
        EXPECT_TRUE(QString::fromUtf8(err).contains(QString::fromUtf8(c.message))) << err.toStdString();
    }
    // All seven combinations of seven numbers.
    const QJsonObject all = run({QStringLiteral("smartpick"), vrd, QStringLiteral("--numbers"),
        QStringLiteral("1,2,3,4,5,6,7"), QStringLiteral("--count"), QStringLiteral("7")});
    // Bets list the numbers in ascending order, each right-aligned in three characters and
    // followed by a space.
    EXPECT_EQ(
        all.value(QStringLiteral("bets")).toArray().first().toString(), QStringLiteral("  1   2   3   4   5   6 "));
}

TEST(SmartPickCli, ColdPickListsTheColdNumbersAndAllTheirCombinations)
{
    QTemporaryDir dir;
    // 30 draws of 28 ... 32 with 1 four times and 33 26 times: (90 × 6 × 30 ÷ 33) ÷ 100 = 4 takes 1 ... 27.
    const QString vrd = ssqFile(dir, 30);
    // With threshold 4, numbers 1 to 27 are cold: 1 was drawn four times and 2 to 27 never. 28 to
    // 33 were drawn 26 or 30 times. Choosing 26 of the 27 cold numbers gives C(27, 26) = 27 bets.
    const QJsonObject cold = run({QStringLiteral("coldpick"), vrd, QStringLiteral("--window"), QStringLiteral("30"),
        QStringLiteral("--rule"), QStringLiteral("10"), QStringLiteral("--k"), QStringLiteral("26")});
    const QJsonArray selection = cold.value(QStringLiteral("selection")).toArray();
    ASSERT_EQ(selection.size(), 27);
    EXPECT_EQ(selection.first().toInt(), 1);
    EXPECT_EQ(selection.last().toInt(), 27);
    EXPECT_EQ(cold.value(QStringLiteral("count")).toInt(), 27);
    EXPECT_EQ(cold.value(QStringLiteral("bets")).toArray().size(), 27);

    QByteArray err;
    // A call with only --window 25 is expected to exit with 2. The stderr text is collected but
    // not checked.
    run({QStringLiteral("coldpick"), vrd, QStringLiteral("--window"), QStringLiteral("25")}, 2, &err);
    QTemporaryDir empty;
    // A separate directory keeps this empty ssq.vrd apart from the first one. A file without draws
    // ends with exit status 1.
    run({QStringLiteral("coldpick"), ssqFile(empty, 0), QStringLiteral("--window"), QStringLiteral("10")}, 1, &err);
}
