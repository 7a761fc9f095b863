// The metrics and reduce commands on small data files, as a user runs them.
#include "core/DataFile.h"
#include "reduction/WheelTableWriter.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// The built command-line tool, found through a path fixed at compile time; each test runs it as a
// separate process.
const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

// Each test gets its own temporary directory with two data files written fresh by SetUp, so no
// test sees another's output.
class ReductionCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A type with 33 main numbers, six drawn and 16 specials, whose latest draw is issue 2: 2
        // 8 15 20 27 33.
        TYPESTRUCT lotto = makeType("lotto", 1, 33, 6, 16);
        ASSERT_TRUE(saveDataFile(
            lottoPath(), lotto, {}, {makeDraw(1, {1, 2, 3, 4, 5, 6}, 1), makeDraw(2, {2, 8, 15, 20, 27, 33}, 2)})
                        .isEmpty());
        // A type with three positions and no special number, holding the single draw 1 3 5.
        TYPESTRUCT digits = makeType("digits", 6, 10, 3, 0);
        ASSERT_TRUE(saveDataFile(digitsPath(), digits, {}, {makeDraw(1, {1, 3, 5})}).isEmpty());
    }

    QString lottoPath() const { return m_dir.filePath(QStringLiteral("lotto.vrd")); }
    QString digitsPath() const { return m_dir.filePath(QStringLiteral("digits.vrd")); }

    // Runs the tool; the JSON it printed, or an empty object.
    QJsonObject run(const QStringList& args, int expectedCode = 0, QByteArray* errors = nullptr)
    {
        QByteArray out, err;
        // A wrong exit code prints the tool's standard error along with the failure.
        EXPECT_EQ(runProgram(kCli, args, &out, &err), expectedCode) << err.constData();
        if (errors)
            *errors = err;
        // Output that is not a JSON object yields an empty object, so every key then reads as 0.
        return QJsonDocument::fromJson(out).object();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReductionCli, MetricsOfACombinationWithBankers)
{
    // Combination 21 3 16 9 with bankers 2 and 1, which count as part of it: the sum is 21 + 3 +
    // 16 + 9 + 2 + 1 = 52 and the span 21 - 1 = 20.
    const QJsonObject m = run({QStringLiteral("metrics"), lottoPath(), QStringLiteral("21"), QStringLiteral("3"),
        QStringLiteral("16"), QStringLiteral("9"), QStringLiteral("--bankers"), QStringLiteral("2,1")});
    EXPECT_EQ(m.value(QStringLiteral("Sum")).toInt(), 52);
    EXPECT_EQ(m.value(QStringLiteral("Success")).toInt(), 2); // 1-2 of the bankers, 3 beside banker 2
    // Only the 2 is shared with the latest draw. The first draw shares 1, 2 and 3, which is the
    // HistoryMostRepeat of 3 checked below.
    EXPECT_EQ(m.value(QStringLiteral("Repeat")).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("Adjoint")).toInt(), 4);
    EXPECT_EQ(m.value(QStringLiteral("HistoryMostRepeat")).toInt(), 3);
    EXPECT_EQ(m.value(QStringLiteral("Big")).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("Zone1")).toInt(), 3);
    EXPECT_EQ(m.value(QStringLiteral("Interval5")).toInt(), 5);
    EXPECT_EQ(m.value(QStringLiteral("Span")).toInt(), 20);
    EXPECT_TRUE(m.contains(QStringLiteral("AC")));
    EXPECT_TRUE(m.contains(QStringLiteral("TailSame")));
    // A number past 33, and a banker that is also a chosen number, are both refused with code 2.
    run({QStringLiteral("metrics"), lottoPath(), QStringLiteral("3"), QStringLiteral("34")}, 2);
    run({QStringLiteral("metrics"), lottoPath(), QStringLiteral("3"), QStringLiteral("--bankers"), QStringLiteral("3")},
        2);
}

TEST_F(ReductionCli, ReduceWithAFilterFile)
{
    const QString ini = m_dir.filePath(QStringLiteral("filters.ini"));
    // SumMin 40 above SumMax 30 is read as the range 30 to 40. ACMin is not a number, and the
    // expected count below rests on the sum alone.
    ASSERT_TRUE(writeFile(ini, "[FilterSettings]\nSumMin=40\nSumMax=30\nACMin=x\n[Enabled]\nSum=1\nAC=1\n"));
    // Ten free numbers and one banker with K 4 give C(10, 3) = 120 combinations, each shown with
    // both specials.
    const QStringList args{QStringLiteral("reduce"), lottoPath(), QStringLiteral("--numbers"),
        QStringLiteral("1,2,3,4,5,6,7,8,9,10"), QStringLiteral("--bankers"), QStringLiteral("20"),
        QStringLiteral("--k"), QStringLiteral("4"), QStringLiteral("--specials"), QStringLiteral("5,3"),
        QStringLiteral("--filters"), ini, QStringLiteral("--list")};
    const QJsonObject r = run(args);
    // Free triples of 1 ... 10 whose sum with the banker 20 lies in 30 ... 40 (swapped bounds): free sum 10 ... 20.
    int expected = 0;
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (int c = b + 1; c <= 10; ++c)
                expected += a + b + c >= 10 && a + b + c <= 20;
    EXPECT_EQ(r.value(QStringLiteral("count")).toInt(), 120);
    // Two specials double every bet.
    EXPECT_EQ(r.value(QStringLiteral("betMultiplier")).toInt(), 2);
    EXPECT_EQ(r.value(QStringLiteral("survivors")).toInt(), expected);
    EXPECT_EQ(r.value(QStringLiteral("shown")).toInt(), expected * 2);
    EXPECT_EQ(r.value(QStringLiteral("step")).toInt(), 1);
    const QJsonArray rows = r.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), expected * 2);
    // The first triple with a free sum of at least 10 is 1 2 7. Its rows list special 3 before 5,
    // though the option gave 5 first.
    EXPECT_EQ(rows[0].toString(), QStringLiteral("  1   2   7  20   +  3 "));
    EXPECT_EQ(rows[1].toString(), QStringLiteral("  1   2   7  20   +  5 "));

    // Without filters nothing is removed.
    const QJsonObject plain = run({QStringLiteral("reduce"), lottoPath(), QStringLiteral("--numbers"),
        QStringLiteral("1,2,3,4,5"), QStringLiteral("--k"), QStringLiteral("3")});
    // C(5, 3) = 10; survivors -1 and step 0 mark that no filter run took place.
    EXPECT_EQ(plain.value(QStringLiteral("count")).toInt(), 10);
    EXPECT_EQ(plain.value(QStringLiteral("survivors")).toInt(), -1);
    EXPECT_EQ(plain.value(QStringLiteral("step")).toInt(), 0);
}

TEST_F(ReductionCli, ReduceRefusals)
{
    QByteArray errors;
    // Three numbers cannot fill K 6, so the tool ends with code 1 and its message on standard
    // error.
    run({QStringLiteral("reduce"), lottoPath(), QStringLiteral("--numbers"), QStringLiteral("1,2,3"),
            QStringLiteral("--k"), QStringLiteral("6")},
        1, &errors);
    EXPECT_TRUE(QString::fromUtf8(errors).contains(QStringLiteral("选择的号码太少！")));
    // 40 lies outside the pool, which ends with code 2 rather than a message.
    run({QStringLiteral("reduce"), lottoPath(), QStringLiteral("--numbers"), QStringLiteral("1,2,40"),
            QStringLiteral("--k"), QStringLiteral("2")},
        2);
    // "1||4" leaves position 2 empty, and the message names that position.
    run({QStringLiteral("reduce"), digitsPath(), QStringLiteral("--positions"), QStringLiteral("1||4")}, 1, &errors);
    EXPECT_TRUE(QString::fromUtf8(errors).contains(QStringLiteral("第 2 位没有选择可能出现的球！")));
    // The digits type has no special number.
    run({QStringLiteral("reduce"), digitsPath(), QStringLiteral("--positions"), QStringLiteral("1|3|4"),
            QStringLiteral("--specials"), QStringLiteral("2")},
        2);
}

// 1 < T < K takes the wheel from the table; the zone and group sections of the filter file apply to its blocks.
TEST_F(ReductionCli, ReduceAWheelWithZonesAndGroups)
{
    const QString table = m_dir.filePath(QStringLiteral("whls.vrw"));
    WheelTableWriter writer(8, 6, 5, 4);
    WheelBlocks blocks{7, 4, 3, 3, {}};
    // Block indices count from 1 into the chosen numbers in ascending order. With 3 6 9 12 15 18
    // 21, the blocks 1 2 3 4, 1 5 6 7 and 2 3 5 7 become the ones listed below.
    for (const int index : {1, 2, 3, 4, 1, 5, 6, 7, 2, 3, 5, 7})
        blocks.blocks.append(static_cast<char>(index));
    ASSERT_TRUE(writer.setBlocks(blocks));
    ASSERT_TRUE(writer.save(table));
    const QString ini = m_dir.filePath(QStringLiteral("zones.ini"));
    // Zone1Lo 10 above Zone1Hi 1 still yields the zone 1 to 10, and each block holds one to three
    // of its numbers. Only group 1, which allows at most one of 15 and 18, removes a block.
    ASSERT_TRUE(writeFile(ini,
        "[Enabled]\nZone1=1\nGroup1=1\n"
        "[Zones]\nZone1Lo=10\nZone1Hi=1\nZone1Min=1\nZone1Max=3\n"
        "[Groups]\nGroup1=15,18\nGroup1Min=0\nGroup1Max=1\n"));
    const QJsonObject r
        = run({QStringLiteral("reduce"), lottoPath(), QStringLiteral("--numbers"), QStringLiteral("21,3,6,9,12,15,18"),
            QStringLiteral("--k"), QStringLiteral("4"), QStringLiteral("--t"), QStringLiteral("3"),
            QStringLiteral("--table"), table, QStringLiteral("--filters"), ini, QStringLiteral("--list")});
    // Blocks 3 6 9 12, 3 15 18 21 and 6 9 15 21; the second holds both numbers of group 1.
    EXPECT_EQ(r.value(QStringLiteral("count")).toInt(), 3);
    EXPECT_EQ(r.value(QStringLiteral("survivors")).toInt(), 2);
    const QJsonArray rows = r.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toString(), QStringLiteral("  3   6   9  12 "));
    EXPECT_EQ(rows[1].toString(), QStringLiteral("  6   9  15  21 "));
    // A wheel the table does not hold fails without a panel message.
    QByteArray errors;
    // Eight numbers need C(8,4,3), which the table lacks: the exit code is 1, and the standard
    // error holds no full-width exclamation mark of a panel message.
    run({QStringLiteral("reduce"), lottoPath(), QStringLiteral("--numbers"), QStringLiteral("1,2,3,4,5,6,7,8"),
            QStringLiteral("--k"), QStringLiteral("4"), QStringLiteral("--t"), QStringLiteral("3"),
            QStringLiteral("--table"), table},
        1, &errors);
    EXPECT_FALSE(QString::fromUtf8(errors).contains(QStringLiteral("！")));
}

// The program's panel shows an empty result for a wheel the table lacks; the tool says why instead of exiting
// without a word.
TEST_F(ReductionCli, AMissingWheelOrTableIsSaid)
{
    const QString table = m_dir.filePath(QStringLiteral("whls.vrw"));
    WheelTableWriter writer(8, 6, 5, 4);
    WheelBlocks blocks{7, 4, 3, 3, {}};
    for (const int index : {1, 2, 3, 4, 1, 5, 6, 7, 2, 3, 5, 7})
        blocks.blocks.append(static_cast<char>(index));
    ASSERT_TRUE(writer.setBlocks(blocks));
    ASSERT_TRUE(writer.save(table));
    const QString missing = m_dir.filePath(QStringLiteral("none.vrw"));
    // Each case expects the whole standard error text, with the path in native separators: one for
    // a table without the wheel, one for a file that does not exist.
    const struct {
        QString table;
        QString message;
    } cases[] = {
        {table, QStringLiteral("旋转矩阵表“%1”中没有 C(8,4,3) 的矩阵。\n").arg(QDir::toNativeSeparators(table))},
        {missing, QStringLiteral("无法读取旋转矩阵表“%1”。\n").arg(QDir::toNativeSeparators(missing))},
    };
    for (const auto& c : cases) {
        QByteArray errors;
        run({QStringLiteral("reduce"), lottoPath(), QStringLiteral("--numbers"), QStringLiteral("1,2,3,4,5,6,7,8"),
                QStringLiteral("--k"), QStringLiteral("4"), QStringLiteral("--t"), QStringLiteral("3"),
                QStringLiteral("--table"), c.table},
            1, &errors);
        EXPECT_EQ(QString::fromUtf8(errors), c.message);
    }
}

// Kind 6 digits run from 1: the rows show the face values the user picked.
TEST_F(ReductionCli, PositionalRowsShowFaceValues)
{
    const QString ini = m_dir.filePath(QStringLiteral("repeat.ini"));
    ASSERT_TRUE(writeFile(ini, "[FilterSettings]\nRepeatMin=1\nRepeatMax=3\n[Enabled]\nRepeat=1\n"));
    // Choices 1 or 10, then 3, then 4 or 5 give 2 × 1 × 2 = 4 rows, printed with the values as
    // entered, so the last row starts with 10.
    const QJsonObject r = run({QStringLiteral("reduce"), digitsPath(), QStringLiteral("--positions"),
        QStringLiteral("1,10|3|4,5"), QStringLiteral("--filters"), ini, QStringLiteral("--list")});
    EXPECT_EQ(r.value(QStringLiteral("count")).toInt(), 4);
    // The latest draw is 1 3 5: every row repeats the 3 in position 2.
    EXPECT_EQ(r.value(QStringLiteral("survivors")).toInt(), -1);
    const QJsonArray rows = r.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toString(), QStringLiteral("  1   3   4 "));
    EXPECT_EQ(rows[3].toString(), QStringLiteral(" 10   3   5 "));
}
