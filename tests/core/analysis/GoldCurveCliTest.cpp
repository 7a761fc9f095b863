// sarvello-cli golden, curve and probability on a small data file, as a user scripts them.
#include "analysis/CurveTrajectory.h"
#include "core/DataFile.h"

#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// The same built executable is run as a child process.
const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

// The data file holds five draws of a type with 33 numbers in the pool, 6 main numbers and
// specials up to 16.
class GoldCurveCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // a 双色球-like type with five draws, stored out of order
        TYPESTRUCT type = makeType("ssq", 1, 33, 6, 16);
        ASSERT_TRUE(saveDataFile(path(), type, {},
            {makeDraw(3, {4, 9, 15, 21, 28, 33}, 16), makeDraw(1, {1, 2, 3, 4, 5, 6}, 1),
                makeDraw(2, {7, 8, 19, 24, 30, 31}, 5), makeDraw(4, {2, 5, 11, 17, 26, 32}, 9),
                makeDraw(5, {3, 6, 12, 18, 22, 29}, 12)})
                        .isEmpty());
    }
    QString path() const { return m_dir.filePath(QStringLiteral("ssq.vrd")); }

    // Takes the command name and adds the program's output to the failure message when the exit
    // code differs.
    QJsonObject run(const QString& command, const QStringList& args, int expectedCode = 0)
    {
        QByteArray out;
        EXPECT_EQ(runProgram(kCli, QStringList{command, path()} + args, &out), expectedCode) << out.constData();
        return QJsonDocument::fromJson(out).object();
    }

    QTemporaryDir m_dir;
};

TEST_F(GoldCurveCli, GoldenRowsAndNext)
{
    const QJsonObject json = run(QStringLiteral("golden"), {});
    const QJsonArray rows = json[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0][QStringLiteral("issue")].toString(), QStringLiteral("1"));
    QJsonArray natural;
    for (int v = 1; v <= 33; ++v)
        natural.append(v);
    // The first issue has no earlier draw, and its order is the plain sequence 1..33.
    EXPECT_EQ(rows[0][QStringLiteral("order")].toArray(), natural);
    EXPECT_EQ(rows[3][QStringLiteral("shift")].toInt(), 9); // the special 16 of issue 3
    // The shift is the previous issue's special times 0.618, rounded down. For example, 16 gives
    // 9.888, so 9. Issue 5's special 12 gives 7.416, so 7.
    const QJsonObject next = json[QStringLiteral("next")].toObject();
    EXPECT_EQ(next[QStringLiteral("shift")].toInt(), 7); // 0.618 x 12
    EXPECT_EQ(next[QStringLiteral("order")].toArray().size(), 33);
    // 40 is outside the 33-number pool.
    run(QStringLiteral("golden"), {QStringLiteral("--next"), QStringLiteral("1 2 40")}, 2);
}

TEST_F(GoldCurveCli, CurveCompletesTheSelectionAndEvaluatesEveryZoomPixel)
{
    // Only two main numbers are chosen. The fixed seed makes the filled-in numbers repeatable, and
    // the zoom is 10.
    const QStringList args = {QStringLiteral("--next"), QStringLiteral("5 9"), QStringLiteral("--seed"),
        QStringLiteral("7"), QStringLiteral("--zoom"), QStringLiteral("10")};
    const QJsonObject json = run(QStringLiteral("curve"), args);
    EXPECT_EQ(json[QStringLiteral("N")].toInt(), 4);
    const QJsonArray main = json[QStringLiteral("selection")][QStringLiteral("main")].toArray();
    // The selection is filled up to six main numbers and keeps the two chosen ones.
    ASSERT_EQ(main.size(), 6);
    EXPECT_TRUE(main.contains(5) && main.contains(9));
    const int special = json[QStringLiteral("selection")][QStringLiteral("special")].toInt();
    EXPECT_GE(special, 1);
    EXPECT_LE(special, 16);
    // the same seed gives the same selection
    EXPECT_EQ(run(QStringLiteral("curve"), args)[QStringLiteral("selection")], json[QStringLiteral("selection")]);

    // There is one curve for each of the six main positions.
    const QJsonArray positions = json[QStringLiteral("positions")].toArray();
    ASSERT_EQ(positions.size(), 6);
    const QJsonObject first = positions[0].toObject();
    // samples: issues 3, 4, 5 and the selection
    EXPECT_EQ(first[QStringLiteral("samples")].toArray(), (QJsonArray{4, 2, 3, main[0]}));
    const QJsonArray values = first[QStringLiteral("values")].toArray();
    ASSERT_EQ(values.size(), 4);
    // The curve passes within 0.1 of each of its samples.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(values[i].toDouble(), first[QStringLiteral("samples")][i].toDouble(), 0.1);
    // every 10 pixels from sample 0 to sample 3 at 160 pixels a sample
    const QJsonArray substeps = first[QStringLiteral("substeps")].toArray();
    // Three gaps of 160 pixels at one step every 10 pixels give 16 steps each. That makes 48 steps
    // plus the end point, 49 in all. Step 16 falls exactly on sample 1.
    ASSERT_EQ(substeps.size(), 3 * 16 + 1);
    EXPECT_EQ(substeps[16].toDouble(), values[1].toDouble());
    EXPECT_EQ(json[QStringLiteral("special")][QStringLiteral("samples")].toArray().last().toInt(), special);

    // 10 is accepted, while 0, 11 and text are not.
    for (const char* zoom : {"0", "11", "x"})
        run(QStringLiteral("curve"), {QStringLiteral("--zoom"), QString::fromLatin1(zoom)}, 2);
    run(QStringLiteral("curve"), {QStringLiteral("--seed"), QStringLiteral("-1")}, 2);
}

TEST_F(GoldCurveCli, ProbabilityWindowAndSpecial)
{
    // A window of 2 counts issues 4 and 5 only.
    const QJsonObject json = run(QStringLiteral("probability"), {QStringLiteral("--window"), QStringLiteral("2")});
    const QJsonArray total = json[QStringLiteral("total")].toArray();
    ASSERT_EQ(total.size(), 33);
    EXPECT_EQ(total[1].toInt(), 1); // 2 in issue 4
    EXPECT_EQ(total[3].toInt(), 0); // 4 only in issue 3, outside the window
    EXPECT_EQ(json[QStringLiteral("positions")].toArray().size(), 6);
    // Number 3 is the first number of issue 5 only, since issue 4 starts with 2.
    EXPECT_EQ(json[QStringLiteral("positions")][0][2].toInt(), 1); // 3 first in issue 5

    // With no window all five issues are counted, and the specials are counted too.
    const QJsonObject all = run(QStringLiteral("probability"), {QStringLiteral("--special")});
    EXPECT_EQ(all[QStringLiteral("special")][15].toInt(), 1); // the special 16
    EXPECT_EQ(all[QStringLiteral("total")][15].toInt(), 1);
    EXPECT_EQ(all[QStringLiteral("total")][0].toInt(), 2); // 1 as a main number and as a special
    // A negative window is an argument error.
    run(QStringLiteral("probability"), {QStringLiteral("--window"), QStringLiteral("-1")}, 2);
}

} // namespace
