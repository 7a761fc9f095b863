#include "shell/CMainFrame.h"

#include "core/CurrentType.h"
#include "core/DataFile.h"

#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace sarvello;

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void init() { currentType().dataDir = m_dir.path(); }

    void opensADataFile()
    {
        TYPESTRUCT type = test::makeType("ssq", 1, 33, 6, 16);
        QCOMPARE(saveDataFile(m_dir.filePath(QStringLiteral("a.vrd")), type, {}, test::makeHistory(12)), QString());
        test::PromptRecorder recorder;
        CMainFrame frame;
        QCOMPARE(frame.windowTitle(), QStringLiteral("Sarvello"));
        QVERIFY(frame.openType(QStringLiteral("a.vrd")));
        QCOMPARE(frame.windowTitle(), QStringLiteral("Sarvello - ssq"));
        QCOMPARE(frame.draws().size(), std::size_t(12));
        QCOMPARE(currentType().flags.separateSpecialPool, 1);
        QVERIFY(recorder.shown().isEmpty());
    }

    void reportsFilesThatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("short") << QByteArray("KESTRA") << QStringLiteral("文件损坏！");
        QTest::newRow("foreign") << QByteArray(40, 'x') << QStringLiteral("文件无法识别！");
    }

    void reportsFilesThatCannotBeRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QVERIFY(test::writeFile(m_dir.filePath(QStringLiteral("bad.vrd")), bytes));
        test::PromptRecorder recorder;
        recorder.expect(message);
        CMainFrame frame;
        QVERIFY(!frame.openType(QStringLiteral("bad.vrd")));
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().icon, Prompt::Icon::Error);
    }

    void reportsAMissingFile()
    {
        test::PromptRecorder recorder;
        recorder.expect(QStringLiteral("文件无法打开！"));
        CMainFrame frame;
        QVERIFY(!frame.openType(QStringLiteral("nothing-here.vrd")));
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().title, QStringLiteral("文件错误"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
