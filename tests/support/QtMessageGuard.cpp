#include "QtMessageGuard.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace sarvello::test {

namespace {

QtMessageHandler g_previous = nullptr;
QMutex g_mutex;
QList<QRegularExpression> g_expected;

bool failsTest(QtMsgType type)
{
    return type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
}

QString describe(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const char* kind = type == QtWarningMsg ? "qWarning" : type == QtCriticalMsg ? "qCritical" : "qFatal";
    QString text = QString::fromLatin1(kind) + QStringLiteral(": ") + message;
    if (context.file)
        text += QStringLiteral(" (%1:%2)").arg(QString::fromUtf8(context.file)).arg(context.line);
    return text;
}

// Qt Test: warnings are left to QTest::failOnWarning; criticals fail the current test function.
void qtTestHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previous)
        g_previous(type, context, message);
    if (type == QtCriticalMsg)
        QTest::qFail(qPrintable(describe(type, context, message)), context.file ? context.file : "", context.line);
}

// What the offscreen test platform says about window system features it lacks (raising a window, grabbing the
// keyboard, size hints); no fault of the program.
const QString kPlatformNotice = QStringLiteral("This plugin does not support ");

bool takeExpected(const QString& message)
{
    const QMutexLocker lock(&g_mutex);
    for (qsizetype i = 0; i < g_expected.size(); ++i) {
        if (g_expected.at(i).match(message).hasMatch()) {
            g_expected.removeAt(i);
            return true;
        }
    }
    return false;
}

void gtestHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!failsTest(type) || message.startsWith(kPlatformNotice) || takeExpected(message)) {
        if (type == QtDebugMsg || type == QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    const QString text = describe(type, context, message);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    // GoogleTest's failures may be added from any thread.
    ADD_FAILURE() << text.toStdString();
}

// Fails a test that expected a message it never got, and forgets the expectations for the next test.
class ExpectationCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QList<QRegularExpression> left;
        {
            const QMutexLocker lock(&g_mutex);
            left.swap(g_expected);
        }
        for (const QRegularExpression& pattern : left)
            ADD_FAILURE() << "expected Qt message not printed: " << pattern.pattern().toStdString();
    }
};

} // namespace

void failOnQtMessages()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!") + QRegularExpression::escape(kPlatformNotice) + QLatin1Char(')')));
    // QTest installs its own handler when it starts logging; ours goes on top of it once.
    const QtMessageHandler current = qInstallMessageHandler(qtTestHandler);
    if (current != qtTestHandler)
        g_previous = current;
}

void failOnWarningsButSizeHints()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints).*")));
}

void expectQtMessage(const QRegularExpression& pattern)
{
    const QMutexLocker lock(&g_mutex);
    g_expected.append(pattern);
}

void installGTestMessageGuard()
{
    qInstallMessageHandler(gtestHandler);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ExpectationCheck);
}

} // namespace sarvello::test
