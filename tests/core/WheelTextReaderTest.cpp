/*
 * Feeds wheel text to WheelTextReader in three ways: straight from bytes, through candidate file
 * names in a temporary folder, and under a preset stop flag. Each run is checked for its status,
 * the blocks read and the exact log text of its outcome. Log strings are compared byte for byte,
 * full-width exclamation marks and Chinese messages included. The last test runs the sarvello-cli
 * binary to build a table from such files, look wheels up as JSON, print the header and rebuild
 * over an existing table.
 */
#include "reduction/WheelTextReader.h"
#include "reduction/WheelTable.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;
using Status = WheelTextResult::Status;

namespace {

// Renders each block byte as an unsigned decimal followed by a space, then trims the last space.
// Two blocks 1 2 3 and 4 5 6 therefore read as "1 2 3 4 5 6".
QByteArray indices(const WheelBlocks& blocks)
{
    QByteArray text;
    for (const char byte : blocks.blocks)
        text += QByteArray::number(static_cast<uint8_t>(byte)) + ' ';
    return text.trimmed();
}

} // namespace

TEST(WheelTextReader, ReadsHeaderAndBlockLines)
{
    // blocks is nullptr where the indices are not checked; log is the exact text logText() must
    // return.
    struct Case {
        const char* name;
        int v, k, t;
        QByteArray text;
        Status status;
        uint32_t count;
        const char* blocks; // indices of all blocks read, space separated
        const char* log;
    } cases[] = {
        {"declared and matching", 10, 3, 2, "C(10,3,2)<=2\r\n1 2 3\r\n4\t5 6\r\n", Status::Ok, 2, "1 2 3 4 5 6",
            "SUCCESS！ Read 2 Count！\r\n"},
        {"no count declared", 10, 3, 2, "C(10,3,2)\n1 2 3\n", Status::Ok, 1, "1 2 3",
            "UNAUTHORIZED！ Read 1 Count！\r\n"},
        {"lower-case header, spaces after commas", 10, 3, 2, "c(10, 3, 2)<= 1\n1 2 3\n", Status::Ok, 1, "1 2 3",
            "SUCCESS！ Read 1 Count！\r\n"},
        {"header text that is no header is skipped unchecked", 10, 3, 2, "Covering C(9,3,2) <= 5\n7 8 9\n", Status::Ok,
            1, "7 8 9", "UNAUTHORIZED！ Read 1 Count！\r\n"},
        {"no header: the first line is a block", 10, 3, 2, "1 2 3\n2 3 4", Status::Ok, 2, "1 2 3 2 3 4",
            "UNAUTHORIZED！ Read 2 Count！\r\n"},
        {"commas do not split numbers", 200, 6, 5, "1,2,3 4 5 6\n11 12 13 14 15 16\n", Status::Ok, 1,
            "11 12 13 14 15 16", "UNAUTHORIZED！ Read 1 Count！\r\n"},
        {"zeros are dropped, other lengths ignored", 10, 3, 2, "0 1 0 2 3\n1 2\n1 2 3 4\n[4, 5, 6]\n", Status::Ok, 2,
            "1 2 3 4 5 6", "UNAUTHORIZED！ Read 2 Count！\r\n"},
        {"declares 7, holds 8", 10, 3, 2, "C(10,3,2)<=7\n" + QByteArray("1 2 3\n").repeated(8), Status::CountMismatch,
            8, nullptr, "FAIL！ Read 8 Count！But Right is 7！\r\n"},
        {"header of another wheel", 10, 3, 2, "C(10,4,2)<=9\n1 2 3 4\n", Status::HeaderMismatch, 0, nullptr,
            "\r\n文件与列表中的V,K,T不相同！\r\n"},
        {"header followed by nothing", 10, 3, 2, "C(10,3,2)<=2\n", Status::HeaderOnly, 0, nullptr,
            "读取文件失败！\r\n"},
        {"empty file", 10, 3, 2, "", Status::NotFound, 0, nullptr, "\r\n读取文件失败！\r\n"},
        {"index above v", 10, 3, 2, "C(10,3,2)<=2\n1 2 3\n1 2 11\n", Status::BadIndex, 1, nullptr,
            "FAIL！ Line 3 holds 11, outside 1..10！\r\n"},
        {"index that does not fit a byte", 255, 3, 2, "1 2 259\n", Status::BadIndex, 0, nullptr,
            "FAIL！ Line 1 holds 259, outside 1..255！\r\n"},
    };
    const WheelTextReader reader;
    for (const Case& c : cases) {
        const WheelTextResult result = reader.readBytes(c.text, c.v, c.k, c.t);
        EXPECT_EQ(result.status, c.status) << c.name;
        // CountMismatch still reports the number of blocks actually read, 8 against the declared
        // 7.
        EXPECT_EQ(result.blocks.count, c.count) << c.name;
        if (c.blocks) {
            EXPECT_EQ(indices(result.blocks), QByteArray(c.blocks)) << c.name;
        }
        EXPECT_EQ(result.logText(), QString::fromUtf8(c.log)) << c.name;
    }
}

TEST(WheelTextReader, LongLinesAreReadInPiecesOf254)
{
    // 254 characters and a newline: the piece ends after the 254th character and the newline
    // becomes a second piece. 253 characters plus the newline fit in one piece.
    const QByteArray exact = QByteArray(254, 'x') + '\n';
    const auto exactPieces = WheelTextReader::pieces(exact);
    ASSERT_EQ(exactPieces.size(), 2u);
    EXPECT_EQ(exactPieces[0].size(), 254);
    EXPECT_EQ(exactPieces[1], "\n");
    EXPECT_EQ(WheelTextReader::pieces(QByteArray(QByteArray(253, 'x') + '\n')).size(), 1u);

    const WheelTextReader reader;
    // The piece boundary ends a number: 251 spaces + "12 " fill the first piece, "3 4 5" is the next line.
    WheelTextResult result = reader.readBytes(QByteArray(QByteArray(251, ' ') + "12 3 4 5\n"), 10, 3, 2);
    EXPECT_EQ(indices(result.blocks), "3 4 5");
    // A number cut by the boundary becomes two numbers: "12" ends the first piece, "34 5 6" is the second.
    result = reader.readBytes(QByteArray(QByteArray(252, ' ') + "1234 5 6\n"), 40, 3, 2);
    EXPECT_EQ(indices(result.blocks), "34 5 6");
    // A header longer than a piece: only its first 254 characters are the header.
    result = reader.readBytes(QByteArray("C(10,3,2)<=1" + QByteArray(250, ' ') + "1 2 3\n4 5 6\n"), 10, 3, 2);
    EXPECT_EQ(result.status, Status::CountMismatch);
    EXPECT_EQ(result.blocks.count, 2u);
}

TEST(WheelTextReader, TriesTheThreeNamesInOrder)
{
    // The fourth number equals k in every name shown here. The order is v-k-t-k.txt, then the same
    // name with (1), then C_v_k_t.txt.
    EXPECT_EQ(WheelTextReader::candidateNames(QStringLiteral("W/"), 12, 6, 5),
        (QStringList{
            QStringLiteral("W/12-6-5-6.txt"), QStringLiteral("W/12-6-5-6(1).txt"), QStringLiteral("W/C_12_6_5.txt")}));
    QTemporaryDir dir;
    const QString location = dir.path() + u'/';
    const WheelTextReader reader;
    // With none of the three names present, the result is NotFound and names the last candidate
    // tried.
    WheelTextResult result = reader.readFrom(location, 10, 3, 2);
    EXPECT_EQ(result.status, Status::NotFound);
    EXPECT_EQ(result.fileName, location + QStringLiteral("C_10_3_2.txt"));

    ASSERT_TRUE(writeFile(location + QStringLiteral("C_10_3_2.txt"), "7 8 9\n"));
    result = reader.readFrom(location, 10, 3, 2);
    EXPECT_EQ(indices(result.blocks), "7 8 9");
    EXPECT_EQ(result.fileName, location + QStringLiteral("C_10_3_2.txt"));

    // Adding the higher-ranked names one by one shows each of them takes precedence over the names
    // after it.
    ASSERT_TRUE(writeFile(location + QStringLiteral("10-3-2-3(1).txt"), "4 5 6\n"));
    EXPECT_EQ(indices(reader.readFrom(location, 10, 3, 2).blocks), "4 5 6");
    ASSERT_TRUE(writeFile(location + QStringLiteral("10-3-2-3.txt"), "1 2 3\n"));
    EXPECT_EQ(indices(reader.readFrom(location, 10, 3, 2).blocks), "1 2 3");
}

TEST(WheelTextReader, StopFlagEndsTheRead)
{
    // The flag is already set before the read starts, so even valid input ends as Stopped.
    std::atomic_bool stop{true};
    WheelTextReader reader;
    reader.setStopFlag(&stop);
    EXPECT_EQ(reader.readBytes("1 2 3\n", 10, 3, 2).status, Status::Stopped);
}

// The command-line tool builds a table from text files, keeps old rows whose file is missing and looks up blocks.
TEST(WheelCommands, BuildInfoAndLookUp)
{
    // The binary path is fixed at compile time from SARVELLO_BINARY_DIR.
    const QString cli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("wheels"));
    ASSERT_TRUE(QDir().mkpath(source));
    const QString table = dir.filePath(QStringLiteral("whls.vrw"));
    // Three sources: one whose declared count matches, one without a header, and one declaring 7
    // blocks but holding 1. Only the first two should reach the table.
    ASSERT_TRUE(writeFile(source + QStringLiteral("/C_5_3_2.txt"), "C(5,3,2)<=4\n1 2 3\n1 4 5\n2 3 4\n2 3 5\n"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/5-4-2-4.txt"), "1 2 3 4\n1 2 3 5\n1 2 4 5\n"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/C_5_4_3.txt"), "C(5,4,3)<=7\n1 2 3 4\n"));
    // Table bounds are maxV 5, minV 5, maxK 4 and maxT 3. The same argument list is reused for
    // every rebuild below.
    const QStringList build{QStringLiteral("wheel"), QStringLiteral("build"), table, source, QStringLiteral("--maxv"),
        QStringLiteral("5"), QStringLiteral("--minv"), QStringLiteral("5"), QStringLiteral("--maxk"),
        QStringLiteral("4"), QStringLiteral("--maxt"), QStringLiteral("3")};
    QByteArray out;
    ASSERT_EQ(runProgram(cli, build, &out), 0) << out.constData();
    const QString log = QString::fromUtf8(out);
    EXPECT_TRUE(log.startsWith(QStringLiteral("更新旋转矩阵数据\n"))) << out.constData();
    EXPECT_TRUE(log.contains(QStringLiteral("========= C(5,3,2) =========\n打开：") + source
        + QStringLiteral("/C_5_3_2.txt\n成功！读取 4 注！\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("文件没有注明注数，未核对！读取 3 注！")));
    EXPECT_TRUE(log.contains(QStringLiteral("失败！读取 1 注，应为 7 注！")));
    // The log ends with the table path and the number of wheels saved: 2 here, because C(5,4,3)
    // failed its count.
    EXPECT_TRUE(log.endsWith(QStringLiteral("\n已保存 %1：2 个矩阵\n").arg(table))) << out.constData();
    // Apart from the files and the wheels' names the log is Chinese.
    const QString words = QString(log)
                              .remove(QRegularExpression(QStringLiteral("打开：[^\n]*")))
                              .remove(table)
                              .remove(QStringLiteral("C("));
    EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << out.constData();

    ASSERT_EQ(runProgram(cli,
                  {QStringLiteral("wheel"), QStringLiteral("lookup"), QStringLiteral("5"), QStringLiteral("3"),
                      QStringLiteral("2"), QStringLiteral("--table"), table},
                  &out),
        0);
    // Prints blocks as arrays of indices on a single line, with the keys in alphabetical order.
    EXPECT_EQ(out, "{\"blocks\":[[1,2,3],[1,4,5],[2,3,4],[2,3,5]],\"count\":4,\"k\":3,\"t\":2,\"v\":5}\n");
    // The C(5,4,3) file failed its count, so looking it up exits non-zero.
    EXPECT_NE(runProgram(cli,
                  {QStringLiteral("wheel"), QStringLiteral("lookup"), QStringLiteral("5"), QStringLiteral("4"),
                      QStringLiteral("3"), QStringLiteral("--table"), table}),
        0);
    // The header as the tool was asked for, and the wheels that made it in.
    ASSERT_EQ(
        runProgram(cli, {QStringLiteral("wheel"), QStringLiteral("info"), QStringLiteral("--table"), table}, &out), 0);
    const QJsonObject info = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(info.value(QStringLiteral("maxV")).toInt(), 5);
    EXPECT_EQ(info.value(QStringLiteral("minV")).toInt(), 5);
    EXPECT_EQ(info.value(QStringLiteral("maxK")).toInt(), 4);
    EXPECT_EQ(info.value(QStringLiteral("maxT")).toInt(), 3);
    // recordCount is 2, and wheels lists only the two wheels that hold data.
    EXPECT_EQ(info.value(QStringLiteral("recordCount")).toInt(), 2);
    EXPECT_EQ(QJsonDocument(info.value(QStringLiteral("wheels")).toArray()).toJson(QJsonDocument::Compact),
        "[{\"count\":4,\"k\":3,\"t\":2,\"v\":5},{\"count\":3,\"k\":4,\"t\":2,\"v\":5}]");
    // A table path that does not exist makes info exit non-zero.
    EXPECT_NE(runProgram(cli,
                  {QStringLiteral("wheel"), QStringLiteral("info"), QStringLiteral("--table"),
                      dir.filePath(QStringLiteral("missing.vrw"))}),
        0);

    // Rebuild with C_5_3_2.txt gone: the row keeps the blocks of the table it replaces.
    ASSERT_TRUE(QFile::remove(source + QStringLiteral("/C_5_3_2.txt")));
    ASSERT_EQ(runProgram(cli, build, &out), 0);
    // The failure is logged right after the missing file's name, and the rebuilt table still holds
    // the 4 old blocks for C(5,3,2), with no temporary file left beside it.
    EXPECT_TRUE(QString::fromUtf8(out).contains(QStringLiteral("C_5_3_2.txt\n\n读取文件失败！")));
    WheelTable reread;
    ASSERT_TRUE(reread.load(table));
    WheelBlocks blocks;
    ASSERT_TRUE(reread.lookUp(5, 3, 2, blocks));
    EXPECT_EQ(blocks.count, 4u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("whls.vrw")});

    // A file naming another wheel ends the run and writes nothing.
    ASSERT_TRUE(writeFile(source + QStringLiteral("/C_5_3_2.txt"), "C(6,3,2)<=1\n1 2 3\n"));
    const QByteArray before = readFile(table);
    // Exit code 1, and the table's bytes stay exactly as they were.
    EXPECT_EQ(runProgram(cli, build, &out), 1);
    EXPECT_TRUE(QString::fromUtf8(out).contains(QStringLiteral("文件与列表中的V,K,T不相同！")));
    EXPECT_EQ(readFile(table), before);
}
