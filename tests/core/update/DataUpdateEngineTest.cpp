/*
 * Drives DataUpdateEngine against a local HTTP server and local files, then checks the log text,
 * the draws, the progress percentages and the data files left behind. Each fixture test writes a
 * data file whose sources all use kFormat, points the server's routes at pages built by page(),
 * and calls run(). run() starts the engine, spins a QEventLoop until the engine signals finished,
 * and gathers everything into an Outcome. Callers can act on the engine mid-update through the
 * onLog callback, which is how skip and close are exercised at chosen moments. The last tests call
 * resolveSourceUrl directly and check that Qt's network errors arrive translated.
 */
#include "history/DataUpdateEngine.h"

#include "core/DataFile.h"
#include "core/QtTranslations.h"
#include "support/TestFiles.h"
#include "update/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace sarvello;
using sarvello::test::LoopbackHttpServer;
using sarvello::test::makeDraw;
using sarvello::test::makeSource;
using sarvello::test::makeType;
using Style = LoopbackHttpServer::Style;

namespace {

// Import format given to every source written by writeType. Each line from page() has the same
// shape: an issue, six numbers, a plus sign and one more number.
const char* const kFormat = "[d1:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] + [d3:*]";
// The 60-dash rule the engine writes before and after the per-type part of the log.
const QString kRule = QString(60, u'-');

// Builds a pre-wrapped page of count draws with consecutive issues. For example, page(2011001, 2)
// gives "2011001 1 2 3 4 5 6 + 5" and "2011002 2 3 4 5 6 7 + 5". The i % 27 keeps the largest
// number at 26 + 6 = 32, inside the 33-number type, and the default special 5 stays within 16.
QByteArray page(int firstIssue, int count, int special = 5)
{
    QByteArray text = "<pre>\n";
    for (int i = 0; i < count; ++i) {
        text += QByteArray::number(firstIssue + i);
        for (int j = 0; j < 6; ++j)
            text += ' ' + QByteArray::number(1 + j + i % 27);
        text += " + " + QByteArray::number(special) + '\n';
    }
    return text + "</pre>";
}

// Reduces draws to their issue numbers so whole sequences can be compared with one EXPECT_EQ.
std::vector<uint64_t> issues(const std::vector<NUMSTRUCT>& draws)
{
    std::vector<uint64_t> result;
    for (const NUMSTRUCT& d : draws)
        result.push_back(d.issue);
    return result;
}

// Everything run() observed: the concatenated log, the engine's total and taken draws, every
// progress percent in the order it was emitted, and the time from start() to finished.
struct Outcome {
    QString log;
    int total = 0;
    std::vector<NUMSTRUCT> draws;
    std::vector<int> progress;
    qint64 elapsedMs = 0;
};

} // namespace

class DataUpdateEngineTest : public ::testing::Test {
protected:
    // Qt needs an application object for the event loop and sockets. argc and argv are static
    // because QCoreApplication requires them to stay valid for its whole lifetime, and the
    // instance check lets other suites in the same binary share one object.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_update_engine";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    // A 33/6/16 type in a data file with the given sources (address, format) and draws.
    QString writeType(const char* file, const std::vector<QByteArray>& urls, const std::vector<NUMSTRUCT>& draws = {})
    {
        // Every address gets the same kFormat, so the tests differ only in what the server or file
        // returns.
        UpdateSources sources;
        for (const QByteArray& url : urls)
            sources.emplace_back(makeSource(url.constData(), kFormat));
        TYPESTRUCT type = m_type;
        const QString path = m_dir.filePath(QString::fromLatin1(file));
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void. The check expects no error message back.
        EXPECT_EQ(saveDataFile(path, type, sources, draws), QString());
        return path;
    }

    // Runs an update to its end. `onLog` sees the log so far after every piece and may act on the engine.
    Outcome run(DataUpdateEngine::Mode mode, const QStringList& paths,
        const std::function<void(DataUpdateEngine&, const QString&)>& onLog = {}, const UpdateLimits& limits = {})
    {
        // The engine lives only for this call, so every test starts from a fresh engine.
        Outcome outcome;
        DataUpdateEngine engine;
        engine.setMode(mode);
        engine.setLimits(limits);
        for (const QString& path : paths)
            engine.enqueue({m_type, path});
        QEventLoop loop;
        // The loop is the receiver context, so these connections end when the loop is destroyed.
        // That happens before the engine, which is declared earlier.
        QObject::connect(&engine, &DataUpdateEngine::logAppended, &loop, [&](const QString& text) {
            // The text is appended before onLog runs, so the callback always sees the full log,
            // including the piece that just arrived.
            outcome.log += text;
            if (onLog)
                onLog(engine, outcome.log);
        });
        QObject::connect(&engine, &DataUpdateEngine::progressChanged, &loop,
            [&](int percent) { outcome.progress.push_back(percent); });
        QObject::connect(&engine, &DataUpdateEngine::finished, &loop, &QEventLoop::quit);
        // A 20-second guard: if finished never comes, the test records a failure and leaves the
        // loop instead of hanging the whole suite.
        QTimer::singleShot(20000, &loop, [&] {
            ADD_FAILURE() << "the update did not end";
            loop.quit();
        });
        QElapsedTimer clock;
        clock.start();
        // Started only after all connections exist, so no early log piece or progress value is
        // missed.
        engine.start();
        loop.exec();
        outcome.elapsedMs = clock.elapsed();
        // Closed before total and takeDraws are read. The close test shows that collect mode still
        // hands back the draws of sources that finished.
        engine.close();
        outcome.total = engine.total();
        outcome.draws = engine.takeDraws();
        return outcome;
    }

    // Temporary folder for data and page files, removed together with the fixture.
    QTemporaryDir m_dir;
    LoopbackHttpServer m_server;
    // Copied into every data file and every enqueued job, so the files and the engine agree on the
    // type.
    TYPESTRUCT m_type = makeType("update test", 1, 33, 6, 16);
};

TEST_F(DataUpdateEngineTest, ReadsAPageThroughItsImportFormat)
{
    // A three-draw page served with a Content-Length header.
    m_server.route("/draws", {Style::Normal, 200, page(2011001, 3)});
    const QByteArray url = m_server.url("/draws");
    const Outcome outcome = run(DataUpdateEngine::Mode::Collect, {writeType("a.vrd", {url})});

    const QString expected = QStringLiteral("连接网络，自动更新数据...\r\n") + kRule
        + QStringLiteral("\r\n更新彩票类型 [ update test ]\r\n连接到自动更新地址 URL(1) ") + QString::fromLatin1(url)
        + QStringLiteral("\r\n分析数据...\r\n读取数据 3 期！\r\n") + kRule + QStringLiteral("\r\n完成！");
    EXPECT_EQ(outcome.log, expected);
    EXPECT_EQ(outcome.total, 3);
    EXPECT_EQ(issues(outcome.draws), (std::vector<uint64_t>{2011001, 2011002, 2011003}));
    EXPECT_GE(outcome.elapsedMs, 800); // the pause after "完成！"

    // One source means exactly one request. The stored text is the header block without the blank
    // line.
    ASSERT_EQ(m_server.requests().size(), 1);
    const QByteArray request = m_server.requests().front();
    EXPECT_TRUE(request.startsWith("GET /draws HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("\r\nUser-Agent: Mozilla/5.0 (Windows NT 5.1) AppleWebKit/534.24 (KHTML, like Gecko) "
                                 "Chrome/11.0.696.71 Safari/534.24\r\n"));
    EXPECT_TRUE(request.contains("\r\naccept: application/xml,text/html;text/plain"));
    EXPECT_TRUE(request.contains("\r\nAccept-Encoding: identity"));
}

TEST_F(DataUpdateEngineTest, LogsFailuresAndGoesOnWithTheNextSource)
{
    // Only /draws is routed, so /missing gets the server's 404.
    m_server.route("/draws", {Style::Normal, 200, page(2011001, 3)});
    // Four sources in order: a 404, a scheme that cannot be fetched, and the same good page twice.
    // The sources are numbered URL(1) to URL(4) in the log.
    const Outcome outcome = run(DataUpdateEngine::Mode::Collect,
        {writeType(
            "a.vrd", {m_server.url("/missing"), "gopher://x/", m_server.url("/draws"), m_server.url("/draws")})});
    EXPECT_TRUE(outcome.log.contains(QStringLiteral("URL(1) ") + QString::fromLatin1(m_server.url("/missing"))
        + QStringLiteral("\r\n连接失败： 无法与服务器建立连接\r\n")))
        << outcome.log.toStdString();
    EXPECT_TRUE(outcome.log.contains(QStringLiteral("URL(2) gopher://x/\r\n读取文件失败！\r\n")));
    // The second source with the same draws finds nothing new.
    EXPECT_TRUE(outcome.log.contains(QStringLiteral("URL(3) ") + QString::fromLatin1(m_server.url("/draws"))
        + QStringLiteral("\r\n分析数据...\r\n读取数据 3 期！\r\n")));
    EXPECT_TRUE(outcome.log.contains(QStringLiteral("URL(4) ") + QString::fromLatin1(m_server.url("/draws"))
        + QStringLiteral("\r\n分析数据...\r\n没有更新！\r\n")));
    // Three, not six, because the second copy of the page adds no new issues.
    EXPECT_EQ(outcome.total, 3);
}

TEST_F(DataUpdateEngineTest, ReadsBodiesWithoutLengthAndInChunks)
{
    // Each line is roughly 23 to 30 bytes, so 3000 lines come to tens of kilobytes per page. The
    // three pages use disjoint issue ranges, so all 9000 draws count.
    const QByteArray big = page(2000001, 3000); // about 80 KB, more than one parser window
    m_server.route("/nolength", {Style::NoLength, 200, big});
    m_server.route("/chunked", {Style::Chunked, 200, page(2100001, 3000)});
    m_server.route("/length", {Style::Normal, 200, page(2200001, 3000)});
    const Outcome outcome = run(DataUpdateEngine::Mode::Collect,
        {writeType("a.vrd", {m_server.url("/nolength"), m_server.url("/chunked"), m_server.url("/length")})});
    EXPECT_EQ(outcome.log.count(QStringLiteral("读取数据 3000 期！")), 3) << outcome.log.toStdString();
    EXPECT_EQ(outcome.total, 9000);
    // Every reported percent must stay within 0 to 100, whichever way the body is framed.
    for (int percent : outcome.progress) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
    // With a length the bar moves by the window; the last window of each page reaches 100.
    EXPECT_EQ(outcome.progress.back(), 100);
    // At least one value strictly between 0 and 100 shows the bar moved during a page rather than
    // jumping straight to the end.
    EXPECT_GT(
        std::count_if(outcome.progress.begin(), outcome.progress.end(), [](int p) { return p > 0 && p < 100; }), 0);
}

TEST_F(DataUpdateEngineTest, ReadsFileAddressesWithTheirLength)
{
    const QString pagePath = m_dir.filePath(QStringLiteral("page.txt"));
    ASSERT_TRUE(test::writeFile(pagePath, page(2011001, 2)));
    // Encoded as a file URL, the same way the address is stored in the data file.
    const QByteArray url = QUrl::fromLocalFile(pagePath).toEncoded();
    const QByteArray missing = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("none.txt"))).toEncoded();
    // The missing file comes first, so its failure is logged and the engine goes on to the real
    // file.
    const Outcome outcome = run(DataUpdateEngine::Mode::Collect, {writeType("a.vrd", {missing, url})});
    EXPECT_TRUE(outcome.log.contains(
        QStringLiteral("URL(1) ") + QString::fromLatin1(missing) + QStringLiteral("\r\n读取文件失败！\r\n")))
        << outcome.log.toStdString();
    EXPECT_TRUE(outcome.log.contains(QStringLiteral("分析数据...\r\n读取数据 2 期！\r\n")));
    // A local file's size is known in advance, so progress ends at 100 just as with a
    // Content-Length.
    EXPECT_EQ(outcome.progress.back(), 100);
    EXPECT_EQ(issues(outcome.draws), (std::vector<uint64_t>{2011001, 2011002}));
}

TEST_F(DataUpdateEngineTest, SkipMovesOnFromAStalledServerWithinASecond)
{
    // Sends half of a 400-line page with the full length declared, then stays silent, so the
    // engine waits for the rest.
    m_server.route("/stall", {Style::StallAfterPart, 200, page(2011001, 400)});
    m_server.route("/draws", {Style::Normal, 200, page(2011001, 3)});
    QElapsedTimer sinceSkip;
    qint64 movedOnAfter = -1;
    const Outcome outcome
        = run(DataUpdateEngine::Mode::Collect, {writeType("a.vrd", {m_server.url("/stall"), m_server.url("/draws")})},
            [&](DataUpdateEngine& engine, const QString& log) {
                // Fires once, when the stalled source's analysis line has just arrived. The
                // isValid check stops later log pieces from scheduling a second skip.
                if (!sinceSkip.isValid() && log.endsWith(QStringLiteral("分析数据...\r\n"))) {
                    // Let the server stall a moment before the user gives up.
                    QTimer::singleShot(300, &engine, [&] {
                        sinceSkip.start();
                        engine.skip();
                    });
                }
                // The delay is measured from the skip to the moment the next source is announced.
                if (movedOnAfter < 0 && log.contains(QStringLiteral("URL(2)")))
                    movedOnAfter = sinceSkip.elapsed();
            });
    // The skip is reported as a cancelled connection, and the engine then moves directly to
    // URL(2).
    EXPECT_TRUE(outcome.log.contains(QStringLiteral("\r\n连接失败： 操作已取消\r\n连接到自动更新地址 URL(2)")))
        << outcome.log.toStdString();
    ASSERT_GE(movedOnAfter, 0);
    EXPECT_LT(movedOnAfter, 1000);
    EXPECT_TRUE(outcome.log.contains(QStringLiteral("读取数据 3 期！")));
}

TEST_F(DataUpdateEngineTest, TimesOutAndCapsTheBody)
{
    // Never answers, so only the connect timeout can end it.
    m_server.route("/silent", {Style::NeverAnswer, 200, {}});
    m_server.route("/stall", {Style::StallAfterPart, 200, page(2011001, 400)});
    // About 4000 lines, well above the 50000-byte cap. The /cut page sends only half of its
    // roughly 10 KB before closing, which stays under the cap.
    m_server.route("/big", {Style::Normal, 200, page(2011001, 4000)});
    m_server.route("/cut", {Style::CloseAfterPart, 200, page(2011001, 400)});
    UpdateLimits limits;
    limits.connectTimeoutMs = 300;
    limits.stallTimeoutMs = 300;
    limits.maxBodyBytes = 50000;
    const Outcome outcome = run(DataUpdateEngine::Mode::Collect,
        {writeType(
            "a.vrd", {m_server.url("/silent"), m_server.url("/stall"), m_server.url("/big"), m_server.url("/cut")})},
        {}, limits);
    const QStringList lines = outcome.log.split(QStringLiteral("\r\n"));
    QStringList failures;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("连接失败： ")))
            failures.append(line);
    }
    // One failure line per source, in source order.
    ASSERT_EQ(failures.size(), 4) << outcome.log.toStdString();
    EXPECT_EQ(failures[0], QStringLiteral("连接失败： 连接服务器超时"));
    EXPECT_EQ(failures[1], QStringLiteral("连接失败： 接收数据超时"));
    EXPECT_EQ(failures[2], QStringLiteral("连接失败： 页面超过 50000 字节"));
    // The reason text for a closed connection comes from outside the engine, so only its shape is
    // checked: it must fit on one log line.
    EXPECT_FALSE(failures[3].contains(u'\n'));
    // With the 300 ms limits, all four sources fail within a few seconds rather than waiting for
    // the default timeouts.
    EXPECT_LT(outcome.elapsedMs, 5000);
}

TEST_F(DataUpdateEngineTest, AServerClosingMidBodyKeepsTheDrawsOfTheWindowsRead)
{
    // Half of this page is more than one parser window: the first window is read before the server goes away.
    m_server.route("/cut", {Style::CloseAfterPart, 200, page(2011001, 6000)});
    // Six thousand lines mean the half that arrives is well past one window, while the lost half
    // leaves the total under 3000.
    const Outcome outcome = run(DataUpdateEngine::Mode::Collect, {writeType("a.vrd", {m_server.url("/cut")})});
    const QString failure = QStringLiteral("\r\n分析数据...\r\n连接失败： ");
    ASSERT_TRUE(outcome.log.contains(failure)) << outcome.log.toStdString();
    // A failure mid-body replaces the result line, yet the draws parsed before it still count in
    // total.
    EXPECT_FALSE(outcome.log.contains(QStringLiteral("读取数据")));
    EXPECT_FALSE(outcome.log.contains(QStringLiteral("没有更新！")));
    EXPECT_GT(outcome.total, 1000);
    EXPECT_LT(outcome.total, 3000);
    ASSERT_EQ(outcome.draws.size(), std::size_t(outcome.total));
    // The kept draws run from the first issue with no gap, so only whole windows from the front of
    // the page were taken.
    for (std::size_t i = 0; i < outcome.draws.size(); ++i)
        EXPECT_EQ(outcome.draws[i].issue, 2011001 + i);
}

TEST_F(DataUpdateEngineTest, FileModeWritesEachFinishedTypeAndKeepsItsSources)
{
    m_server.route("/a", {Style::Normal, 200, page(2011001, 3)});
    // Page b uses special number 9 where b's saved draw 2011001 has 5.
    m_server.route("/b", {Style::Normal, 200, page(2011001, 2, 9)});
    const QString a = writeType("a.vrd", {m_server.url("/a")});
    const QString b = writeType("b.vrd", {m_server.url("/b")}, {makeDraw(2011001, {1, 2, 3, 4, 5, 6}, 5)});
    const QString broken = m_dir.filePath(QStringLiteral("broken.vrd"));
    // A file that cannot be loaded as a data file. It is enqueued between a and b to show that the
    // engine skips it and goes on.
    ASSERT_TRUE(test::writeFile(broken, "not a data file"));
    // Returns the raw bytes of a file's source block, located by kUrlBlockOffset and the size
    // stored in its type, so the comparison is byte for byte.
    auto sourceBlock = [](const QString& path) {
        const DataFileLoad load = loadDataFile(path);
        return test::readFile(path).mid(kUrlBlockOffset, load.contents.type.urlBlockSize);
    };
    const QByteArray sourcesBefore = sourceBlock(b);

    const Outcome outcome = run(DataUpdateEngine::Mode::File, {a, broken, b});
    // Three from a plus two from b. The unreadable file logs no type header, which gives two
    // headers in the log.
    EXPECT_EQ(outcome.total, 5);
    EXPECT_EQ(outcome.log.count(QStringLiteral("更新彩票类型")), 2);
    // In file mode the draws go into the files, so nothing is left to take.
    EXPECT_TRUE(outcome.draws.empty());

    const DataFileLoad loadedA = loadDataFile(a);
    EXPECT_EQ(issues(loadedA.contents.draws), (std::vector<uint64_t>{2011001, 2011002, 2011003}));
    const DataFileLoad loadedB = loadDataFile(b);
    ASSERT_EQ(loadedB.contents.draws.size(), 2u);
    EXPECT_EQ(loadedB.contents.draws[0].specialNumber, 9); // replaced: another special number
    EXPECT_EQ(sourceBlock(b), sourcesBefore);
    EXPECT_EQ(test::readFile(broken), QByteArray("not a data file"));
}

TEST_F(DataUpdateEngineTest, CloseDuringADownloadLeavesTheFileAsItWas)
{
    m_server.route("/draws", {Style::Normal, 200, page(2011001, 3)});
    m_server.route("/stall", {Style::StallAfterPart, 200, page(2012001, 400)});
    // The file already holds issue 2010001. The first source succeeds, and the second stalls after
    // half its page.
    const QString path = writeType(
        "a.vrd", {m_server.url("/draws"), m_server.url("/stall")}, {makeDraw(2010001, {1, 2, 3, 4, 5, 6}, 5)});
    const QByteArray before = test::readFile(path);
    // Closes 100 ms after the second source's analysis line, while its body is stalled and the
    // first source's draws are pending.
    auto closeInSecondSource = [](DataUpdateEngine& engine, const QString& log) {
        if (log.contains(QStringLiteral("URL(2)")) && log.endsWith(QStringLiteral("分析数据...\r\n")))
            QTimer::singleShot(100, &engine, [&engine] { engine.close(); });
    };
    const Outcome outcome = run(DataUpdateEngine::Mode::File, {path}, closeInSecondSource);
    EXPECT_FALSE(outcome.log.contains(QStringLiteral("完成！")));
    EXPECT_LT(outcome.elapsedMs, 5000);
    // Nothing is written when the run is closed before the type is done, not even the first
    // source's draws.
    EXPECT_EQ(test::readFile(path), before);

    // In collect mode the draws of the finished source are kept.
    const Outcome collected = run(DataUpdateEngine::Mode::Collect, {path}, closeInSecondSource);
    // Only draws fetched in this run are returned. The saved issue 2010001 is not among them.
    EXPECT_EQ(issues(collected.draws), (std::vector<uint64_t>{2011001, 2011002, 2011003}));
}

// A file address without a leading slash is read in the folder of the data file, so that a data folder that is
// copied or moved updates from its own pages; every other address stays as it is.
TEST(SourceAddress, RelativeFileAddressesAreTakenInTheDataFolder)
{
    // The folder of the data file that addresses are resolved against.
    const QString base = QStringLiteral("/data/lottery");
    const struct {
        const char* address;
        QUrl expected;
    } cases[] = {
        {"file:pages/ssq.html", QUrl::fromLocalFile(QStringLiteral("/data/lottery/pages/ssq.html"))},
        {"file:../shared/ssq.html", QUrl::fromLocalFile(QStringLiteral("/data/shared/ssq.html"))},
        {"file:///srv/pages/ssq.html", QUrl(QStringLiteral("file:///srv/pages/ssq.html"))},
        {"file:/srv/pages/ssq.html", QUrl(QStringLiteral("file:/srv/pages/ssq.html"))},
        {"http://example.invalid/ssq.html", QUrl(QStringLiteral("http://example.invalid/ssq.html"))},
        {"FILE:pages/a.txt", QUrl::fromLocalFile(QStringLiteral("/data/lottery/pages/a.txt"))},
    };
    // SCOPED_TRACE tags any failure with the address that caused it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(resolveSourceUrl(QString::fromLatin1(c.address), base), c.expected);
    }
    // Without a folder to take it in, the address is left as it is.
    EXPECT_EQ(resolveSourceUrl(QStringLiteral("file:pages/ssq.html"), QString()),
        QUrl(QStringLiteral("file:pages/ssq.html")));
}

TEST_F(DataUpdateEngineTest, ReadsARelativeFileAddressBesideTheDataFile)
{
    // The page sits in a subfolder beside the data file written by writeType, which is what the
    // relative address file:pages/p.txt refers to.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("pages")));
    ASSERT_TRUE(test::writeFile(m_dir.filePath(QStringLiteral("pages/p.txt")), page(2011001, 2)));
    const Outcome outcome = run(DataUpdateEngine::Mode::Collect, {writeType("a.vrd", {"file:pages/p.txt"})});
    EXPECT_TRUE(outcome.log.contains(QStringLiteral("URL(1) file:pages/p.txt\r\n分析数据...\r\n读取数据 2 期！\r\n")))
        << outcome.log.toStdString();
    EXPECT_EQ(issues(outcome.draws), (std::vector<uint64_t>{2011001, 2011002}));
}

// Replies that fail on the server's side (a 404 page that is still arriving, a refused connection, a connection
// closed in the middle) and are dropped at once by a skip: each must report its failure once. The test main fails
// the test on the warning Qt prints when a reply is given a second error.
TEST_F(DataUpdateEngineTest, DroppedFailingRepliesReportOneErrorEach)
{
    // Listening on a free port and then closing it leaves a port where connections are refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QByteArray refused = "http://127.0.0.1:" + QByteArray::number(closed.serverPort()) + "/draws";
    closed.close();
    // A 404 whose body stalls halfway, so its reply is still open when the skip comes.
    m_server.route("/missing-slow", {Style::StallAfterPart, 404, page(2011001, 400)});
    m_server.route("/missing", {Style::Normal, 404, page(2011001, 3)});
    m_server.route("/broken", {Style::CloseAfterPart, 200, page(2011001, 400)});
    m_server.route("/stall", {Style::StallAfterPart, 200, page(2011001, 400)});
    m_server.route("/draws", {Style::Normal, 200, page(2011001, 3)});
    const QList<QByteArray> urls = {m_server.url("/missing-slow"), refused, m_server.url("/missing"),
        m_server.url("/broken"), m_server.url("/stall"), m_server.url("/draws")};
    int skips = 0;
    const Outcome outcome
        = run(DataUpdateEngine::Mode::Collect, {writeType("a.vrd", std::vector<QByteArray>(urls.begin(), urls.end()))},
            [&](DataUpdateEngine& engine, const QString& log) {
                // A skip right after each address is announced, while its reply is under way.
                if (log.endsWith(QStringLiteral("\r\n")) && log.count(QStringLiteral("URL(")) > skips) {
                    ++skips;
                    engine.skip();
                }
            });
    // Every address is still announced, including the last one, even though each reply was
    // skipped.
    EXPECT_EQ(outcome.log.count(QStringLiteral("连接到自动更新地址")), urls.size()) << outcome.log.toStdString();
    EXPECT_TRUE(outcome.log.endsWith(QStringLiteral("完成！")));
    // Nothing comes twice for one address: one line of failure or result after each.
    EXPECT_EQ(outcome.log.count(QStringLiteral("连接失败： ")) + outcome.log.count(QStringLiteral("读取数据"))
            + outcome.log.count(QStringLiteral("没有更新")),
        urls.size())
        << outcome.log.toStdString();
}

// Qt's own texts, such as a refused connection in the update log, come in Chinese once its catalogue is loaded.
TEST_F(DataUpdateEngineTest, NetworkErrorsOfQtAreChinese)
{
    // Loads Qt's catalogue into the running application and requires at least one file to have
    // been installed.
    ASSERT_GE(installQtTranslations(*QCoreApplication::instance()), 1);
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QByteArray refused = "http://127.0.0.1:" + QByteArray::number(closed.serverPort()) + "/draws";
    closed.close();
    const Outcome outcome = run(DataUpdateEngine::Mode::Collect, {writeType("a.vrd", {refused})});
    const qsizetype at = outcome.log.indexOf(QStringLiteral("连接失败： "));
    ASSERT_GE(at, 0) << outcome.log.toStdString();
    // Keeps only the failure line itself, from the failure prefix up to the next line break.
    const QString reason = outcome.log.mid(at).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_FALSE(reason.contains(QStringLiteral("Connection refused"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("拒绝"))) << reason.toStdString();
}
