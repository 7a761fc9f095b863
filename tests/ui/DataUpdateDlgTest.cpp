/*
 * Tests the download dialog against sources on disk and a loopback HTTP server. openType writes
 * a.vrd into the temporary directory with the given source URLs and opens it as m_type. fileUrl
 * serves a page as a local file URL. The dialog's engine is put in Collect mode and given the type
 * and file before it is opened. The log text, progress bar, result and override cursor are then
 * checked, alongside skip and close while a download stalls.
 */
#include "history/ui/CDataUpdateDlg.h"

#include "core/DataFile.h"
#include "core/TypeContext.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"
#include "update/LoopbackHttpServer.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvello;
using Style = sarvello::test::LoopbackHttpServer::Style;

namespace {

// The one format every source built by openType uses to read its page.
const char* const kFormat = "[d1:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] + [d3:*]";

} // namespace

class DataUpdateDlgTest : public QObject {
    Q_OBJECT

private:
    // A type whose sources are `urls`, opened as the current type.
    void openType(const std::vector<QByteArray>& urls)
    {
        UpdateSources sources;
        for (const QByteArray& url : urls)
            sources.emplace_back(test::makeSource(url.constData(), kFormat));
        TYPESTRUCT type = test::makeType("ssq", 1, 33, 6, 16);
        // saveDataFile returns an empty string on success, so any error text fails the compare.
        QCOMPARE(saveDataFile(m_dir.filePath(QStringLiteral("a.vrd")), type, sources, {}), QString());
        // Sets the data directory before opening, so "a.vrd" resolves inside m_dir.
        m_type.setDataDir(m_dir.path());
        m_type.open(type, QStringLiteral("a.vrd"));
    }

    QByteArray fileUrl(const QByteArray& body)
    {
        // m_dir lives as long as the test object and is shared by all tests, so the counter keeps
        // each page's file name unique.
        const QString path = m_dir.filePath(QStringLiteral("page%1.txt").arg(++m_pages));
        test::writeFile(path, body);
        return QUrl::fromLocalFile(path).toEncoded();
    }

    QString logOf(CDataUpdateDlg& dialog)
    {
        return dialog.findChild<QPlainTextEdit*>(QStringLiteral("log"))->toPlainText();
    }

    QTemporaryDir m_dir;
    TypeContext m_type;
    int m_pages = 0;

private slots:
    void init() { test::failOnQtMessages(); }

    void collectsDraws()
    {
        openType({fileUrl(test::drawsPage(2011001, 2))});
        bool waitCursorWhileRunning = false;
        // collectFor runs the dialog modally and only returns when it is done. These timers fire
        // inside its event loop: at 0 ms to catch the modal dialog, and at 50 ms to see the wait
        // cursor while it runs.
        QTimer::singleShot(50, this, [&] {
            waitCursorWhileRunning
                = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        CDataUpdateDlg* shown = nullptr;
        QTimer::singleShot(0, this, [&] { shown = qobject_cast<CDataUpdateDlg*>(QApplication::activeModalWidget()); });
        const std::vector<NUMSTRUCT> draws = CDataUpdateDlg::collectFor(m_type, nullptr);
        QCOMPARE(draws.size(), std::size_t(2));
        QCOMPARE(draws[1].issue, uint64_t(2011002));
        QVERIFY(waitCursorWhileRunning);
        // After collectFor returns, the override cursor must be gone.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(shown);
    }

    void showsTheLogAndTheProgress()
    {
        openType({fileUrl(test::drawsPage(2011001, 3))});
        CDataUpdateDlg dialog;
        dialog.engine().setMode(DataUpdateEngine::Mode::Collect);
        dialog.engine().enqueue({m_type.type(), m_dir.filePath(QStringLiteral("a.vrd"))});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("自动更新"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("skipButton"))->text(), QStringLiteral("跳过(&K)"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->text(), QStringLiteral("关闭(&C)"));
        dialog.open();
        // The dialog closes itself with Accepted once every source is read; the wait allows 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 10000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString log = logOf(dialog);
        QVERIFY2(log.startsWith(QStringLiteral("连接网络，自动更新数据...\n")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("\n分析数据...\n读取数据 3 期！\n")));
        QVERIFY(log.endsWith(QString(60, u'-') + QStringLiteral("\n完成！")));
        QCOMPARE(dialog.findChild<QProgressBar*>(QStringLiteral("progress"))->value(), 100);
    }

    void skipAndCloseStopAStalledDownload()
    {
        test::LoopbackHttpServer server;
        // This route answers 200, sends part of a 300-draw page and then stalls.
        server.route("/stall", {Style::StallAfterPart, 200, test::drawsPage(2012001, 300)});
        // The sources are a stall, a two-draw file, then a stall again. Skip cancels the first,
        // the file is read, and the log reaches URL(3), where the second stall is waiting.
        openType({server.url("/stall"), fileUrl(test::drawsPage(2011001, 2)), server.url("/stall")});
        CDataUpdateDlg dialog;
        dialog.engine().setMode(DataUpdateEngine::Mode::Collect);
        dialog.engine().enqueue({m_type.type(), m_dir.filePath(QStringLiteral("a.vrd"))});
        dialog.open();
        QTRY_VERIFY(logOf(dialog).endsWith(QStringLiteral("分析数据...\n")));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("skipButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(logOf(dialog).contains(QStringLiteral("URL(3)")), 1000);
        QVERIFY(logOf(dialog).contains(QStringLiteral("连接失败： 操作已取消\n")));
        QTRY_VERIFY(logOf(dialog).endsWith(QStringLiteral("分析数据...\n")));

        QElapsedTimer clock;
        clock.start();
        // Closing during the second stall must hide the dialog within a second, restore the cursor
        // and never log "完成！".
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!logOf(dialog).contains(QStringLiteral("完成！")));
        // The draws of the source read before the close are kept.
        QCOMPARE(dialog.engine().takeDraws().size(), std::size_t(2));
    }
};

QTEST_MAIN(DataUpdateDlgTest)
#include "DataUpdateDlgTest.moc"
