// The wheel maintenance tool's runs and save, without its dialogs: text files from a folder and from a web server the
// tests start, the log texts, stopping, and a saved table that the number-set generation then reads.
#include "reduction/WheelUpdate.h"
#include "reduction/NumberSetGenerator.h"

#include "support/TestFiles.h"
#include "update/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;
using Style = LoopbackHttpServer::Style;

namespace {

// count is indices.size() / k, and the indices are taken as given, one byte each.
WheelBlocks blocksOf(int v, int k, int t, const QByteArray& indices)
{
    return WheelBlocks{v, k, t, static_cast<uint32_t>(indices.size() / k), indices};
}

// stopToEndMs stays -1 unless a stop was requested during the run.
struct RunLog {
    QString log;
    QList<int> finishedRows;
    qint64 stopToEndMs = -1;
};

} // namespace

class WheelUpdateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Signals, timers and the event loop need an application object. It is created once for
        // the whole suite, with argc and argv kept static because QCoreApplication keeps
        // references to them for its lifetime.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_wheel_update";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        // Each test gets a fresh temporary folder, with table/ for whls.vrw and Wheel/ for the
        // text files.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("table")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Wheel")));
        // The old table: C(6,4,3) with three blocks and C(7,3,2) with two.
        WheelTableWriter writer(8, 6, 5, 3);
        // These table bounds (maxV 8, minV 6, maxK 5, maxT 3) are the same ones every session
        // below uses. C(6,4,3) holds 12 bytes, which is three blocks.
        ASSERT_TRUE(writer.setBlocks(blocksOf(6, 4, 3, QByteArray("\1\2\3\4\1\2\5\6\3\4\5\6", 12))));
        ASSERT_TRUE(writer.setBlocks(blocksOf(7, 3, 2, QByteArray("\1\2\3\4\5\6", 6))));
        ASSERT_TRUE(writer.save(tablePath()));
    }

    QString tablePath() const { return m_dir.filePath(QStringLiteral("table/whls.vrw")); }
    QString wheelDir() const { return m_dir.filePath(QStringLiteral("Wheel")); }
    void put(const char* name, const QByteArray& text)
    {
        ASSERT_TRUE(writeFile(wheelDir() + u'/' + QString::fromLatin1(name), text));
    }

    // Searches the session's rows in order and returns -1 when no row has that triple.
    static int rowOf(const WheelUpdateSession& session, int v, int k, int t)
    {
        for (std::size_t i = 0; i < session.rows().size(); ++i) {
            const auto& r = session.rows()[i];
            if (r.v == v && r.k == k && r.t == t)
                return static_cast<int>(i);
        }
        return -1;
    }

    // Runs the selected rows to the end; `stopAfterMs` >= 0 stops the run that long after it started.
    static RunLog run(WheelUpdateSession& session, const QList<int>& rows, const QString& address, int stopAfterMs = -1)
    {
        RunLog result;
        // A local event loop runs until finished is emitted. The 20-second single shot ends it
        // with a failure if the session never reports finished.
        QEventLoop loop;
        QElapsedTimer sinceStop;
        // The connections use the loop as their context, so they drop when run returns and do not
        // pile up when one session is run twice.
        QObject::connect(&session, &WheelUpdateSession::logAppended, &loop, [&](const QString& t) { result.log += t; });
        QObject::connect(&session, &WheelUpdateSession::rowFinished, &loop,
            [&](int row, int, int) { result.finishedRows.append(row); });
        QObject::connect(&session, &WheelUpdateSession::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, [&] {
            ADD_FAILURE() << "the run did not end";
            loop.quit();
        });
        if (stopAfterMs >= 0) {
            // sinceStop starts at the moment stop() is called, so stopToEndMs measures how long
            // the session took to report finished after being told to stop.
            QTimer::singleShot(stopAfterMs, &loop, [&] {
                sinceStop.start();
                session.stop();
            });
        }
        EXPECT_TRUE(session.start(rows, address, {}));
        loop.exec();
        if (sinceStop.isValid())
            result.stopToEndMs = sinceStop.elapsed();
        return result;
    }

    QTemporaryDir m_dir;
};

TEST_F(WheelUpdateTest, LogsEveryOutcomeAndSavesWhatWasRead)
{
    put("6-3-2-3.txt", "C(6,3,2)<=2\r\n1 2 3\r\n4 5 6\r\n");
    put("C_6_4_3.txt", "C(6,4,3)<=3\n1 2 3 4\n1 2 5 6\n3 4 5 6\n1 3 5 6\n"); // four blocks, three declared
    put("6-5-2-5(1).txt", "1 2 3 4 5\n2 3 4 5 6\n1,2,3 4 5 6\n"); // no header; the third line is 4 numbers
    put("C_7_3_2.txt", "C(7,3,3)<=1\n1 2 3\n"); // another wheel: ends the run
    put("C_7_4_2.txt", "C(7,4,2)<=1\n1 2 3 4\n");

    WheelUpdateSession session(tablePath(), 8, 6, 5, 3);
    ASSERT_TRUE(session.open());
    ASSERT_EQ(session.rows().size(), 15u);
    const int r632 = rowOf(session, 6, 3, 2), r642 = rowOf(session, 6, 4, 2), r643 = rowOf(session, 6, 4, 3),
              r652 = rowOf(session, 6, 5, 2), r732 = rowOf(session, 7, 3, 2), r742 = rowOf(session, 7, 4, 2);
    // count gives the number of blocks a row holds; -1 marks a row without any.
    EXPECT_EQ(session.count(r643), 3);
    EXPECT_EQ(session.count(r632), -1);

    // r742 is listed first yet never reached. The rows run in table order, and the header mismatch
    // at C(7,3,2) ends the run before C(7,4,2).
    const RunLog r = run(session, {r742, r632, r642, r643, r652, r732}, wheelDir());
    const QString expected = QStringLiteral(
        "\r\n========= C(6,3,2) =========\r\nOpen: %1/6-3-2-3.txt\r\nSUCCESS！ Read 2 Count！\r\n"
        "\r\n========= C(6,4,2) =========\r\nOpen: %1/C_6_4_2.txt\r\n\r\n读取文件失败！\r\n"
        "\r\n========= C(6,4,3) =========\r\nOpen: %1/C_6_4_3.txt\r\nFAIL！ Read 4 Count！But Right is 3！\r\n"
        "\r\n========= C(6,5,2) =========\r\nOpen: %1/6-5-2-5(1).txt\r\nUNAUTHORIZED！ Read 2 Count！\r\n"
        "\r\n========= C(7,3,2) =========\r\nOpen: %1/C_7_3_2.txt\r\n\r\n文件与列表中的V,K,T不相同！\r\n")
                                 .arg(QDir::toNativeSeparators(QDir::cleanPath(wheelDir())));
    EXPECT_EQ(r.log, expected);
    // Every row that was started reports rowFinished, the failed ones included.
    EXPECT_EQ(r.finishedRows, (QList<int>{r632, r642, r643, r652, r732}));
    EXPECT_EQ(session.count(r632), 2);
    EXPECT_EQ(session.count(r643), 3); // the failed row keeps its old blocks
    // C(7,3,2) ended the run with another wheel's header and keeps its two old blocks.
    EXPECT_EQ(session.count(r732), 2);
    EXPECT_EQ(session.count(r742), -1); // never reached

    const QByteArray before = readFile(tablePath());
    // save rewrites the table in place and leaves no hidden or temporary file in table/.
    ASSERT_TRUE(session.save()) << session.errorString().toStdString();
    EXPECT_NE(readFile(tablePath()), before);
    EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("table"))).entryList(QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("whls.vrw")});

    WheelTable table;
    ASSERT_TRUE(table.load(tablePath()));
    WheelBlocks blocks;
    ASSERT_TRUE(table.lookUp(6, 4, 3, blocks));
    EXPECT_EQ(blocks.count, 3u);
    ASSERT_TRUE(table.lookUp(7, 3, 2, blocks));
    EXPECT_EQ(blocks.blocks, QByteArray("\1\2\3\4\5\6", 6));
    // The headerless file's two valid lines were kept; its third line did not count as a block.
    ASSERT_TRUE(table.lookUp(6, 5, 2, blocks));
    EXPECT_EQ(blocks.count, 2u);

    // The panels read the new wheel: C(6,3,2) over 11, 13, ..., 21 is the two blocks read.
    NumberSetGenerator generator;
    generator.setWheelTablePath(tablePath());
    NumberSet set;
    const std::vector<uint8_t> chosen{11, 13, 15, 17, 19, 21};
    // Six chosen numbers with k = 3 and t = 2 select C(6,3,2). Each index i in a block stands for
    // chosen[i - 1], so blocks 1 2 3 and 4 5 6 become 11 13 15 and 17 19 21.
    ASSERT_TRUE(generator.generate(chosen, {}, 3, 2, {}, set));
    ASSERT_EQ(set.count, 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(set.combinations.data()), 6),
        QByteArray("\x0b\x0d\x0f\x11\x13\x15", 6));
}

TEST_F(WheelUpdateTest, CancelWritesNothingAndAMissingTableListsNothing)
{
    put("C_6_3_2.txt", "C(6,3,2)<=2\n1 2 3\n4 5 6\n");
    const QByteArray before = readFile(tablePath());
    {
        WheelUpdateSession session(tablePath(), 8, 6, 5, 3);
        ASSERT_TRUE(session.open());
        const RunLog r = run(session, {rowOf(session, 6, 3, 2)}, wheelDir() + QStringLiteral("\\"));
        EXPECT_TRUE(r.log.contains(QStringLiteral("SUCCESS！ Read 2 Count！")));
    }
    EXPECT_EQ(readFile(tablePath()), before);

    // A table file that does not exist makes open fail and leaves no rows.
    WheelUpdateSession missing(m_dir.filePath(QStringLiteral("none.vrw")), 8, 6, 5, 3);
    EXPECT_FALSE(missing.open());
    EXPECT_TRUE(missing.rows().empty());
}

TEST_F(WheelUpdateTest, StopEndsALocalRunAfterTheRowUnderWay)
{
    for (int v = 6; v <= 8; ++v)
        put(QStringLiteral("C_%1_3_2.txt").arg(v).toLatin1().constData(), "1 2 3\n");
    WheelUpdateSession session(tablePath(), 8, 6, 5, 3);
    ASSERT_TRUE(session.open());
    QList<int> all;
    for (int i = 0; i < 15; ++i)
        all.append(i);
    int rowsSeen = 0;
    // Calls stop() from inside the first rowFinished. No other row finishes, and the session is no
    // longer running once finished is emitted.
    QObject::connect(&session, &WheelUpdateSession::rowFinished, &session, [&](int, int, int) {
        if (++rowsSeen == 1)
            session.stop();
    });
    const RunLog r = run(session, all, wheelDir());
    EXPECT_EQ(r.finishedRows.size(), 1);
    EXPECT_FALSE(session.isRunning());
}

TEST_F(WheelUpdateTest, ReadsFromAWebServerTryingTheNamesInOrder)
{
    LoopbackHttpServer server;
    // The two routes use different Style values of the test server, and each body must still be
    // read whole.
    server.route("/w/C_6_3_2.txt", {Style::Chunked, 200, "C(6,3,2)<=2\r\n1 2 3\r\n4 5 6\r\n"});
    server.route("/w/6-4-2-4.txt", {Style::NoLength, 200, "1 2 3 4\n3 4 5 6\n"});
    WheelUpdateSession session(tablePath(), 8, 6, 5, 3);
    ASSERT_TRUE(session.open());
    const QString base = QString::fromLatin1(server.url("/w"));
    const RunLog r = run(session, {rowOf(session, 6, 3, 2), rowOf(session, 6, 4, 2)}, base);
    // Each name tried is logged with Open:, so for C(6,3,2) both numbered names fail before
    // C_6_3_2.txt is read.
    EXPECT_EQ(r.log,
        QStringLiteral("\r\n========= C(6,3,2) =========\r\n"
                       "Open: %1/6-3-2-3.txt\r\nOpen: %1/6-3-2-3(1).txt\r\nOpen: %1/C_6_3_2.txt\r\n"
                       "SUCCESS！ Read 2 Count！\r\n"
                       "\r\n========= C(6,4,2) =========\r\nOpen: %1/6-4-2-4.txt\r\nUNAUTHORIZED！ Read 2 Count！\r\n")
            .arg(base));
    EXPECT_EQ(session.count(rowOf(session, 6, 3, 2)), 2);
    EXPECT_EQ(session.count(rowOf(session, 6, 4, 2)), 2);

    // No file under any name at all.
    const RunLog none = run(session, {rowOf(session, 8, 3, 2)}, base);
    EXPECT_TRUE(none.log.endsWith(QStringLiteral("Open: %1/C_8_3_2.txt\r\n\r\n读取文件失败！\r\n").arg(base)))
        << none.log.toStdString();
}

TEST_F(WheelUpdateTest, AStalledTransferStopsWithinASecondAndKeepsTheOldBlocks)
{
    LoopbackHttpServer server;
    // Separate paths serve the stopped run and the timed-out run, both with the same stalling
    // body.
    server.route("/s/6-4-3-4.txt", {Style::StallAfterPart, 200, "C(6,4,3)<=2\n1 2 3 4\n3 4 5 6\n"});
    server.route("/t/6-4-3-4.txt", {Style::StallAfterPart, 200, "C(6,4,3)<=2\n1 2 3 4\n3 4 5 6\n"});
    WheelUpdateSession session(tablePath(), 8, 6, 5, 3);
    ASSERT_TRUE(session.open());
    const int row = rowOf(session, 6, 4, 3);
    // stop() comes 300 ms into the run, while the transfer is stalled.
    const RunLog r = run(session, {row}, QString::fromLatin1(server.url("/s/")), 300);
    EXPECT_GE(r.stopToEndMs, 0);
    // finished must follow within a second of stop(), the log must report 0 blocks, and the row
    // keeps its three old blocks.
    EXPECT_LT(r.stopToEndMs, 1000);
    EXPECT_TRUE(r.log.endsWith(QStringLiteral("Stopped！ Read 0 Count！\r\n"))) << r.log.toStdString();
    EXPECT_EQ(session.count(row), 3);

    // Without a stop, the update engine's stall time-out ends the transfer.
    UpdateLimits limits;
    // With a 200 ms stall limit the second session ends on its own and logs the receive time-out,
    // and the row again keeps its 3 blocks.
    limits.stallTimeoutMs = 200;
    WheelUpdateSession timed(tablePath(), 8, 6, 5, 3, limits);
    ASSERT_TRUE(timed.open());
    const RunLog t = run(timed, {row}, QString::fromLatin1(server.url("/t/")));
    EXPECT_TRUE(t.log.endsWith(QStringLiteral("\r\n读取失败：接收数据超时\r\n"))) << t.log.toStdString();
    EXPECT_EQ(timed.count(row), 3);
}

TEST(WheelUpdateAddress, LocationsOfTheAddressField)
{
    const struct {
        const char* address;
        const char* location;
    } cases[] = {
        {".\\Wheel\\", "/opt/app/Wheel/"},
        {"Wheel", "/opt/app/Wheel/"},
        {"/data/wheels", "/data/wheels/"},
        {"http://host/w", "http://host/w/"},
        {"http://host/w/", "http://host/w/"},
        {"file:///data/w", "file:///data/w/"},
    };
    for (const auto& c : cases) {
        // Relative addresses with either separator resolve under the given folder. Every location
        // ends in a slash, and URLs keep their scheme.
        EXPECT_EQ(WheelUpdateSession::location(QString::fromLatin1(c.address), QStringLiteral("/opt/app")),
            QString::fromLatin1(c.location))
            << c.address;
    }
}
