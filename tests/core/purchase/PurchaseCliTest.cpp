/*
 * Runs the built command-line program as a child process through runProgram and checks its
 * standard output, error text and exit code for the list subcommands. One test chains the steps.
 * It saves a data file with one draw and writes three bet lines as text. Import turns them into a
 * list file, info describes that file, check compares it with the draw and export writes it back
 * as text. Each step reads the file the step before it produced, so the order can't change.
 */
#include "core/DataFile.h"
#include "purchase/PurchaseFileReader.h"

#include "PurchaseFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// The path comes from the compile-time SARVELLO_BINARY_DIR definition, so the program must already
// be built into that tree before this test runs.
const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

// The list commands as a user runs them: import a text, look at the file, check it against a draw, export it.
TEST(PurchaseCli, ImportCheckExport)
{
    QTemporaryDir dir;
    const QString vrd = dir.filePath(QStringLiteral("ssq.vrd"));
    TYPESTRUCT type = makeType("ssq", 1, 33, 6, 16);
    // saveDataFile returns an empty string on success. The single draw, issue 2025087 with 9 13 17
    // 25 28 31 + 8, is the draw that the check step uses.
    ASSERT_TRUE(saveDataFile(vrd, type, {}, {makeDraw(2025087, {9, 13, 17, 25, 28, 31}, 8)}).isEmpty());
    const QString txt = dir.filePath(QStringLiteral("in.txt"));
    // The second bet equals the draw exactly. The third shares only 9 13 17 with it and is written
    // out of order, so check and export show how bets are sorted.
    ASSERT_TRUE(writeFile(txt, "01 05 12 23 30 33   +07\r\n09 13 17 25 28 31   +08\r\n09 13 17 02 03 04   +01\r\n"));
    const QString qd = dir.filePath(QStringLiteral("list.qd"));

    QByteArray out;
    QByteArray err;
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("list"), QStringLiteral("import"), vrd, txt, qd}, &out, &err), 0)
        << err.toStdString();
    EXPECT_EQ(out, "bets: 3\n");
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("list"), QStringLiteral("info"), qd}, &out, &err), 0);
    // Six numbers for each of three bets make 18 bytes, and one special for each makes 3.
    EXPECT_TRUE(out.startsWith("bets: 3\nnumberBlock: 18 bytes\nspecialBlock: 3 bytes\n")) << out.toStdString();

    ASSERT_EQ(runProgram(kCli,
                  {QStringLiteral("list"), QStringLiteral("check"), vrd, qd, QStringLiteral("--issue"),
                      QStringLiteral("2025087")},
                  &out, &err),
        0)
        << err.toStdString();
    // Check lists the bets by hits: 6 + 1 first, then 3, then the bet with none. The third bet is
    // printed sorted, followed by its hit counts and the numbers that hit.
    EXPECT_EQ(out,
        "  9  13  17  25  28  31  +  8 \t 6  + 1\t  9  13  17  25  28  31  + 8\n"
        "  2   3   4   9  13  17  +  1 \t 3     \t  9  13  17 \n"
        "  1   5  12  23  30  33  +  7 \t\t\n");

    const QString exported = dir.filePath(QStringLiteral("out.txt"));
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("list"), QStringLiteral("export"), vrd, qd, exported}, &out, &err), 0);
    EXPECT_TRUE(readFile(exported).contains("\r\n02 03 04 09 13 17   +01\r\n"));

    // Bad input is refused with the program's message and a failing exit code.
    ASSERT_TRUE(writeFile(qd, QByteArray(60, 'q')));
    // Sixty bytes of 'q' are not a list file. The program exits with 1 and prints its message
    // followed by the path in native separators.
    EXPECT_EQ(runProgram(kCli, {QStringLiteral("list"), QStringLiteral("info"), qd}, &out, &err), 1);
    EXPECT_EQ(QString::fromUtf8(err), QStringLiteral("打开文件失败！\n") + QDir::toNativeSeparators(qd) + u'\n');
    // These two command lines end with exit code 2, which differs from the 1 given for the
    // unreadable list.
    EXPECT_EQ(runProgram(kCli, {QStringLiteral("list"), QStringLiteral("check"), vrd, txt}, &out, &err), 2);
    EXPECT_EQ(runProgram(kCli, {QStringLiteral("list"), QStringLiteral("shuffle")}, &out, &err), 2);
}

} // namespace
