/*
 * Runs the built sarvello-cli as a separate process and checks its exit codes, its CSV output fed
 * back through import-csv, and its JSON draw list. Each test gets its own temporary folder. SetUp
 * saves a data file there with one update source and three draws, and every command reads that
 * file. An empty string from saveDataFile means the save worked.
 */
#include "core/DataFile.h"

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

const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

class CliDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TYPESTRUCT type = makeType("ssq", 1, 33, 6, 16);
        // A single source is saved so the import test can check that rewriting the draws keeps it,
        // URL included.
        UpdateSources sources(1);
        sources[0] = makeSource("http://example.invalid/draws", "[ISSUE]");
        ASSERT_EQ(saveDataFile(file(), type, sources, makeHistory(3)), QString());
    }
    QString file() const { return m_dir.filePath(QStringLiteral("t.vrd")); }

    QTemporaryDir m_dir;
};

} // namespace

// Exit code 0 is success or help. Code 2 is a usage error: a missing file argument, an unknown
// option or command, or --csv together with --json. Code 1 is a file that exists but is not
// recognised, or does not exist at all.
TEST_F(CliDataTest, ExitCodesSeparateUsageFromBadInput)
{
    struct Case {
        QStringList args;
        int code;
    };
    // Fifty bytes of 'j' open as a file but are no data file, so reading them fails with code 1
    // and the message checked below.
    ASSERT_TRUE(writeFile(m_dir.filePath(QStringLiteral("junk.vrd")), QByteArray(50, 'j')));
    const Case cases[] = {
        {{QStringLiteral("info"), file()}, 0},
        {{QStringLiteral("info"), QStringLiteral("--help")}, 0},
        {{QStringLiteral("info")}, 2},
        {{QStringLiteral("info"), file(), QStringLiteral("--bogus")}, 2},
        {{QStringLiteral("frobnicate")}, 2},
        {{QStringLiteral("draws"), file(), QStringLiteral("--csv"), QStringLiteral("--json")}, 2},
        {{QStringLiteral("info"), m_dir.filePath(QStringLiteral("junk.vrd"))}, 1},
        {{QStringLiteral("draws"), m_dir.filePath(QStringLiteral("none.vrd"))}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runProgram(kCli, c.args), c.code) << c.args.join(u' ').toStdString();

    QByteArray err;
    runProgram(kCli, {QStringLiteral("info"), m_dir.filePath(QStringLiteral("junk.vrd"))}, nullptr, &err);
    // Standard error is the fixed message line followed by the path in native separators, and
    // nothing else.
    EXPECT_EQ(QString::fromUtf8(err),
        QStringLiteral("文件无法识别！\n") + QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("junk.vrd")))
            + u'\n');
}

TEST_F(CliDataTest, CsvRoundTripThroughImportKeepsSources)
{
    QByteArray csv;
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("draws"), file(), QStringLiteral("--csv")}, &csv), 0);
    // A header line plus one row for each of the three saved draws.
    QList<QByteArray> lines = csv.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    // Issue 1 gets another special number, issue 9 is new, the last row is broken, issues 2 and 3 stay identical.
    QList<QByteArray> first = lines[1].split(',');
    // Field 7 is the one the load below reads back as specialNumber, so issue 1 becomes a changed
    // draw.
    first[7] = "2";
    lines[1] = first.join(',');
    // A copy of issue 3's row with its leading "3" replaced by "9" adds one new draw with the same
    // numbers.
    lines.append(lines[3]);
    lines.last().replace(0, 1, "9");
    // A row too short to be a draw. It is the file's sixth line (header, three rows, issue 9),
    // which the import reports as rejected.
    lines.append("10,1,2,3");
    ASSERT_TRUE(writeFile(m_dir.filePath(QStringLiteral("in.csv")), lines.join('\n') + '\n'));

    QByteArray out;
    ASSERT_EQ(
        runProgram(kCli, {QStringLiteral("import-csv"), file(), m_dir.filePath(QStringLiteral("in.csv"))}, &out), 0);
    EXPECT_EQ(QString::fromUtf8(out), QStringLiteral("added: 1\nchanged: 1\nrejected: 1 (lines 6)\n"));
    const DataFileLoad load = loadDataFile(file());
    ASSERT_TRUE(load.ok);
    // The three saved draws plus issue 9; the rejected line adds nothing.
    ASSERT_EQ(load.contents.draws.size(), 4u);
    EXPECT_EQ(load.contents.draws[0].specialNumber, 2);
    ASSERT_EQ(load.contents.sources.size(), 1u);
    EXPECT_STREQ(load.contents.sources[0]->url, "http://example.invalid/draws");
}

TEST_F(CliDataTest, DrawsAsJsonAreOneIndentedArray)
{
    // Zero, one and three draws cover the empty array, a single element and the separators between
    // elements.
    for (int count : {0, 1, 3}) {
        const QString path = m_dir.filePath(QStringLiteral("j%1.vrd").arg(count));
        TYPESTRUCT type = makeType("ssq", 1, 33, 6, 16);
        ASSERT_EQ(saveDataFile(path, type, {}, makeHistory(count)), QString());
        QByteArray out;
        ASSERT_EQ(runProgram(kCli, {QStringLiteral("draws"), path, QStringLiteral("--json")}, &out), 0);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(out, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << count << ": " << error.errorString().toStdString();
        ASSERT_TRUE(document.isArray()) << count;
        ASSERT_EQ(document.array().size(), count);
        // Written draw by draw, the text is still exactly that of the whole array.
        EXPECT_EQ(out, document.toJson(QJsonDocument::Indented)) << count;
        // Only the last of three draws is checked field by field: its issue, six numbers and
        // special value.
        if (count == 3) {
            const QJsonObject last = document.array().last().toObject();
            EXPECT_EQ(last.value(QStringLiteral("issue")).toString(), QStringLiteral("3"));
            EXPECT_EQ(last.value(QStringLiteral("numbers")).toArray().size(), 6);
            EXPECT_EQ(last.value(QStringLiteral("special")).toInt(), 3);
        }
    }
}
