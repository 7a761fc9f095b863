#pragma once

#include <QRegularExpression>
#include <QString>

namespace sarvello::test {

// Makes every qWarning and qCritical that the code under test prints a test failure, so that a fault Qt only
// reports on the console (a reply aborted twice, a connection to a missing signal, a painter on a bad device) cannot
// pass unnoticed.
//
// GoogleTest executables get it from their main (QtMessageGuardMain.cpp). A Qt Test class calls
// failOnQtMessages() in its init() slot: warnings then fail through QTest::failOnWarning, which still honours
// QTest::ignoreMessage, and criticals through the guard's handler.
void failOnQtMessages();

// Qt Test: every warning fails the test but the offscreen platform's note about size hints (its other notes fail).
void failOnWarningsButSizeHints();

// GoogleTest: the next message that matches `pattern` is expected and does not fail the test. Expectations that no
// message met fail the test at its end.
void expectQtMessage(const QRegularExpression& pattern);

// Installs the handler of GoogleTest executables; called by their main.
void installGTestMessageGuard();

} // namespace sarvello::test
