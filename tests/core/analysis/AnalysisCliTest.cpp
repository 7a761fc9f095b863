// sarvello-cli stats on a small data file, as a user scripts it.
#include "core/DataFile.h"

#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// The program is run as a separate process from the build tree, so each test checks exit codes and
// what it writes to standard output.
const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

// Each test gets a new temporary folder and a data file of two draws of one type: 35 numbers in
// the pool, 5 main numbers and 1 special.
class StatsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // stored out of order: the rows follow the issues as the history list does
        TYPESTRUCT type = makeType("kind0", 0, 35, 5, 1);
        // Issue 2 is saved before issue 1, and the test requires the returned value to be empty.
        ASSERT_TRUE(
            saveDataFile(path(), type, {}, {makeDraw(2, {3, 4, 5, 9, 10}, 8), makeDraw(1, {1, 4, 12, 20, 33}, 2)})
                .isEmpty());
    }
    QString path() const { return m_dir.filePath(QStringLiteral("kind0.vrd")); }

    // Prepends "stats" and the data file path. A wrong exit code only marks the test failed and
    // carries on. Output that is not JSON gives an empty object, so later lookups read as null.
    QJsonObject run(const QStringList& args, int expectedCode = 0)
    {
        QByteArray out;
        EXPECT_EQ(runProgram(kCli, QStringList{QStringLiteral("stats"), path()} + args, &out), expectedCode);
        return QJsonDocument::fromJson(out).object();
    }

    QTemporaryDir m_dir;
};

TEST_F(StatsCli, RowsNextAndSummary)
{
    // The special number is counted, the window covers one draw, and "+" separates the chosen
    // special 7 from the main numbers.
    const QJsonObject json = run({QStringLiteral("--special"), QStringLiteral("--window"), QStringLiteral("1"),
        QStringLiteral("--next"), QStringLiteral("5 4 6 30 31 + 7")});
    const QJsonArray rows = json[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 2);
    // Issue 1 comes first although it was saved second.
    EXPECT_EQ(rows[0][QStringLiteral("issue")].toString(), QStringLiteral("1"));
    const QJsonObject second = rows[1].toObject();
    // 3+4+5+9+10 = 31, plus the special 8 = 39.
    EXPECT_EQ(second[QStringLiteral("total")].toInt(), 39);
    EXPECT_EQ(second[QStringLiteral("texts")][QStringLiteral("runs")].toString(), QStringLiteral("  3-4-5  8-9-10"));
    // Only 4 is in both issue 1 {1, 4, 12, 20, 33} and issue 2.
    EXPECT_EQ(second[QStringLiteral("texts")][QStringLiteral("repeats")].toString(), QStringLiteral("   4"));
    // All 20 slots are written, the empty ones too, not only the filled numbers.
    EXPECT_EQ(second[QStringLiteral("repeats")].toArray().size(), 20);
    // Remainders by 3 of 3, 4, 5, 9, 10 and the special 8 are 0, 1, 2, 0, 1, 2, which is two of
    // each.
    EXPECT_EQ(second[QStringLiteral("remainderCount")].toArray(), (QJsonArray{2, 2, 2}));

    // the next row is sorted as the trend chart keeps it, and compared with the last draw
    const QJsonObject next = json[QStringLiteral("next")].toObject();
    EXPECT_EQ(next[QStringLiteral("issue")].toString(), QStringLiteral("下一期"));
    // 4 and 5 are the chosen numbers also drawn in issue 2 {3, 4, 5, 9, 10}.
    EXPECT_EQ(next[QStringLiteral("texts")][QStringLiteral("repeats")].toString(), QStringLiteral("   4   5"));
    // The chosen special 7 extends 4-5-6 into one run.
    EXPECT_EQ(next[QStringLiteral("texts")][QStringLiteral("runs")].toString(), QStringLiteral("  4-5-6-7  30-31"));

    const QJsonObject summary = json[QStringLiteral("summary")].toObject();
    EXPECT_EQ(summary[QStringLiteral("occurrences")].toArray().size(), 35);
    EXPECT_EQ(summary[QStringLiteral("occurrences")][7].toInt(), 1); // 8, the special of the last draw
    EXPECT_EQ(summary[QStringLiteral("occurrences")][0].toInt(), 0); // 1 lies outside the window
    EXPECT_EQ(summary[QStringLiteral("averages")][0].toString(), QStringLiteral("0.2"));
}

TEST_F(StatsCli, IncompleteOrWrongSelections)
{
    // Three numbers are too few for five main numbers, so the next row is left out but the exit
    // code is still 0.
    EXPECT_TRUE(run({QStringLiteral("--next"), QStringLiteral("1 2 3")})[QStringLiteral("next")].isNull());
    EXPECT_TRUE(run({})[QStringLiteral("next")].isNull());
    // The cases are a number past the 35-number pool, a special out of range, two "+" signs and
    // text that is not a number. Each must exit with 2.
    for (const char* wrong : {"1 2 3 4 36", "1 2 3 4 5 + 40", "1 2 + 3 + 4", "a b"})
        run({QStringLiteral("--next"), QString::fromUtf8(wrong)}, 2);
    run({QStringLiteral("--window"), QStringLiteral("-3")}, 2);
    QByteArray out;
    // A missing data file exits with 1, which is kept apart from the argument errors that give 2.
    EXPECT_EQ(runProgram(kCli, {QStringLiteral("stats"), m_dir.filePath(QStringLiteral("missing.vrd"))}, &out), 1);
}

} // namespace

namespace {

// Width and height from a PNG file's header chunk.
QSize pngSize(const QByteArray& bytes)
{
    // Width and height are 4-byte big-endian values at offsets 16 and 20. A short or non-PNG
    // buffer gives an invalid size, so the comparison fails instead of reading past the end.
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG"))
        return {};
    // Each byte is cast to uchar first, so a byte of 0x80 or more does not sign-extend into the
    // higher bits.
    auto word = [&](int at) {
        return (uchar(bytes[at]) << 24) | (uchar(bytes[at + 1]) << 16) | (uchar(bytes[at + 2]) << 8)
            | uchar(bytes[at + 3]);
    };
    return QSize(word(16), word(20));
}

TEST_F(StatsCli, TrendDrawsTheChartAsAPicture)
{
    // A nonzero exit from the help text is taken to mean the command is not available.
    if (runProgram(kCli, {QStringLiteral("trend"), QStringLiteral("--help")}) != 0)
        GTEST_SKIP() << "built without the widgets";
    const QString png = m_dir.filePath(QStringLiteral("trend.png"));
    QByteArray out;
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("trend"), path(), png}, &out), 0);
    // an issue column of 100 and 35 columns of 18; two draws, "下一期" and the margins
    EXPECT_EQ(pngSize(readFile(png)), QSize(100 + 35 * 18, 2 * 18 + 51));
    // With one draw kept, the picture loses one 18-pixel row: 87 pixels high becomes 69.
    ASSERT_EQ(runProgram(kCli,
                  {QStringLiteral("trend"), path(), png, QStringLiteral("--last"), QStringLiteral("1"),
                      QStringLiteral("--omission")}),
        0);
    EXPECT_EQ(pngSize(readFile(png)), QSize(100 + 35 * 18, 18 + 51));
    // A --last value that is not a number is an argument error.
    EXPECT_EQ(
        runProgram(kCli, {QStringLiteral("trend"), path(), png, QStringLiteral("--last"), QStringLiteral("x")}), 2);
    // a folder that does not exist: nothing written, the old picture stays
    EXPECT_EQ(runProgram(kCli, {QStringLiteral("trend"), path(), m_dir.filePath(QStringLiteral("no/such.png"))}), 1);
    // The picture still has the one-draw height from the second run, so the failed run left it as
    // it was.
    EXPECT_EQ(pngSize(readFile(png)), QSize(100 + 35 * 18, 18 + 51));
}

} // namespace
