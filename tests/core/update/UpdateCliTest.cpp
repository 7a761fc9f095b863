/*
 * Runs the built command-line programs as child processes and checks their exit codes and printed
 * output. sarvello-samples writes a sample data folder, and sarvello-cli either parses a page into
 * draws or updates data files from the sources stored in them. The update test runs the same
 * update twice on one folder, so its second half depends on the first run having written the
 * files. Wrong usage must exit with 2 and an unreadable data file with 1. The help test changes
 * the current directory to catch any folder that a relative name would create.
 */
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sarvello::test::runProgram;

namespace {

// SARVELLO_BINARY_DIR is a string literal set at build time; each program name is appended to this
// prefix.
const QString kBin = QStringLiteral(SARVELLO_BINARY_DIR "/bin/");

} // namespace

// The samples carry file:// sources whose pages hold five draws each that the samples lack.
TEST(UpdateCli, UpdatesTheSamplesFromTheirPagesOnce)
{
    QTemporaryDir dir;
    // The samples must be written before anything else here, so a failure stops the test.
    ASSERT_EQ(runProgram(kBin + QStringLiteral("sarvello-samples"), {dir.path()}), 0);
    const QString ssq = dir.filePath(QStringLiteral("sample-ssq.vrd"));
    const QString pl3 = dir.filePath(QStringLiteral("sample-pl3.vrd"));
    const QString cli = kBin + QStringLiteral("sarvello-cli");

    QByteArray out;
    // The format is passed explicitly and the page is read from the pages folder that the samples
    // program wrote next to the data files.
    ASSERT_EQ(runProgram(cli,
                  {QStringLiteral("parse"), pl3, QStringLiteral("--format"),
                      QStringLiteral("[D1:*][s:n][d2:1][s:n][d2:1][s:n][d2:1]"),
                      dir.filePath(QStringLiteral("pages/sample-pl3.txt"))},
                  &out),
        0);
    EXPECT_TRUE(out.endsWith("\ncount: 5\n")) << out.constData();
    // Seven newlines: one line before the draws, five draw lines and the closing count line.
    EXPECT_EQ(out.count('\n'), 1 + 5 + 1);

    // runProgram assigns to `out`, so the parse output is replaced by the update log.
    ASSERT_EQ(runProgram(cli, {QStringLiteral("update"), ssq, pl3}, &out), 0);
    const QString log = QString::fromUtf8(out);
    // Each of the two files logs its own read of five draws, which makes the total 5 + 5 = 10.
    EXPECT_EQ(log.count(QStringLiteral("读取数据 5 期！\n")), 2) << out.constData();
    EXPECT_TRUE(log.endsWith(QStringLiteral("完成！\ntotal: 10\n")));

    // Written: a second run finds nothing new.
    ASSERT_EQ(runProgram(cli, {QStringLiteral("update"), ssq, pl3}, &out), 0);
    // Each of the two files logs that it has no update, and nothing is added in all.
    EXPECT_EQ(QString::fromUtf8(out).count(QStringLiteral("没有更新！\n")), 2);
    EXPECT_TRUE(out.endsWith("total: 0\n"));
}

// Exit code 2 marks usage errors: update with no file, and parse without --format. A call with the
// right shape but a missing data file gets 1 instead.
TEST(UpdateCli, RejectsWrongUsage)
{
    const QString cli = kBin + QStringLiteral("sarvello-cli");
    EXPECT_EQ(runProgram(cli, {QStringLiteral("update")}), 2);
    EXPECT_EQ(runProgram(cli, {QStringLiteral("parse"), QStringLiteral("a.vrd"), QStringLiteral("page")}), 2);
    EXPECT_EQ(runProgram(cli,
                  {QStringLiteral("parse"), QStringLiteral("/nonexistent.vrd"), QStringLiteral("--format"),
                      QStringLiteral("x"), QStringLiteral("page")}),
        1);
}

// The samples' sources are relative to their data folder: a copied or moved folder updates from its own pages.
TEST(UpdateCli, AMovedSampleFolderUpdatesFromItsOwnPages)
{
    QTemporaryDir root;
    const QString first = root.filePath(QStringLiteral("first"));
    const QString moved = root.filePath(QStringLiteral("moved"));
    // The samples program creates the "first" folder itself; it does not exist beforehand.
    ASSERT_EQ(runProgram(kBin + QStringLiteral("sarvello-samples"), {first}), 0);
    ASSERT_TRUE(QDir().rename(first, moved));
    QByteArray out;
    ASSERT_EQ(runProgram(kBin + QStringLiteral("sarvello-cli"),
                  {QStringLiteral("update"), moved + QStringLiteral("/sample-ssq.vrd"),
                      moved + QStringLiteral("/sample-pl3.vrd")},
                  &out),
        0);
    const QString log = QString::fromUtf8(out);
    // The log shows the source as a relative file: URL, so after the rename it resolves inside
    // "moved" and not inside the folder that no longer exists.
    EXPECT_TRUE(log.contains(QStringLiteral("URL(1) file:pages/sample-ssq.html\n"))) << out.constData();
    EXPECT_EQ(log.count(QStringLiteral("读取数据 5 期！\n")), 2) << out.constData();
}

// Options are no folder names: --help tells the usage, anything else starting with "-" is refused; neither writes
// a folder.
TEST(Samples, HelpAndUnknownOptionsWriteNoFolder)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // Any folder that a run creates under a relative name would land in the empty temporary
    // directory, which is checked at the end.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString samples = kBin + QStringLiteral("sarvello-samples");
    QByteArray out, errors;
    const int help = runProgram(samples, {QStringLiteral("--help")}, &out);
    // Only stderr is captured here, because the refusal message goes there.
    const int unknown = runProgram(samples, {QStringLiteral("--verbose")}, nullptr, &errors);
    const int none = runProgram(samples, {});
    // The directory is restored right after the runs so that later tests start from the original
    // one.
    QDir::setCurrent(before);
    EXPECT_EQ(help, 0);
    EXPECT_TRUE(out.startsWith("usage: sarvello-samples DATA-DIR\n")) << out.constData();
    EXPECT_EQ(unknown, 2);
    EXPECT_TRUE(errors.startsWith("sarvello-samples: unknown option '--verbose'\nusage:")) << errors.constData();
    EXPECT_EQ(none, 2);
    // An empty listing shows that none of the three runs created anything.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}
