#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using sarvello::test::runProgram;

namespace {

const QString kBin = QStringLiteral(SARVELLO_BINARY_DIR "/bin/");

} // namespace

// The samples carry file:// sources whose pages hold five draws each that the samples lack.
TEST(UpdateCli, UpdatesTheSamplesFromTheirPagesOnce)
{
    QTemporaryDir dir;
    ASSERT_EQ(runProgram(kBin + QStringLiteral("sarvello-samples"), {dir.path()}), 0);
    const QString ssq = dir.filePath(QStringLiteral("sample-ssq.vrd"));
    const QString pl3 = dir.filePath(QStringLiteral("sample-pl3.vrd"));
    const QString cli = kBin + QStringLiteral("sarvello-cli");

    QByteArray out;
    ASSERT_EQ(runProgram(cli, {QStringLiteral("parse"), pl3, QStringLiteral("--format"),
                               QStringLiteral("[D1:*][s:n][d2:1][s:n][d2:1][s:n][d2:1]"),
                               dir.filePath(QStringLiteral("pages/sample-pl3.txt"))},
                         &out),
              0);
    EXPECT_TRUE(out.endsWith("\ncount: 5\n")) << out.constData();
    EXPECT_EQ(out.count('\n'), 1 + 5 + 1);

    ASSERT_EQ(runProgram(cli, {QStringLiteral("update"), ssq, pl3}, &out), 0);
    const QString log = QString::fromUtf8(out);
    EXPECT_EQ(log.count(QStringLiteral("读取数据 5 期！\n")), 2) << out.constData();
    EXPECT_TRUE(log.endsWith(QStringLiteral("完成！\ntotal: 10\n")));

    // Written: a second run finds nothing new.
    ASSERT_EQ(runProgram(cli, {QStringLiteral("update"), ssq, pl3}, &out), 0);
    EXPECT_EQ(QString::fromUtf8(out).count(QStringLiteral("没有更新！\n")), 2);
    EXPECT_TRUE(out.endsWith("total: 0\n"));
}

TEST(UpdateCli, RejectsWrongUsage)
{
    const QString cli = kBin + QStringLiteral("sarvello-cli");
    EXPECT_EQ(runProgram(cli, {QStringLiteral("update")}), 2);
    EXPECT_EQ(runProgram(cli, {QStringLiteral("parse"), QStringLiteral("a.vrd"), QStringLiteral("page")}), 2);
    EXPECT_EQ(runProgram(cli, {QStringLiteral("parse"), QStringLiteral("/nonexistent.vrd"), QStringLiteral("--format"),
                               QStringLiteral("x"), QStringLiteral("page")}),
              1);
}
