/*
 * Checks that ControlBarBuilder turns QActions into bar widgets that stay tied to them. A click on
 * a button triggers its action. The action's enabled, visible and checked state flows back into
 * every button made from it. Spin boxes get a buddy caption label, and widgets are laid out left
 * to right in the order they were added.
 */
#include "controls/ui/ControlBarBuilder.h"

#include "controls/ui/CButtonEx.h"
#include "support/QtMessageGuard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using namespace sarvello;

class ControlBarBuilderTest : public QObject {
    Q_OBJECT

private slots:
    // Any Qt message during a test fails it.
    void init() { test::failOnQtMessages(); }

    void buttonsAreTheirActions()
    {
        QWidget bar;
        QAction add(QStringLiteral("增加号码(&P)"));
        // The commandId property becomes the button's object name, "button32802".
        add.setProperty("commandId", 32802);
        QAction lock(QStringLiteral("锁定"));
        lock.setCheckable(true);
        int added = 0;
        QObject::connect(&add, &QAction::triggered, &bar, [&] { ++added; });

        // 36 is the bar height, which the test reads back from bar.height() once shown.
        ControlBarBuilder builder(&bar, 36);
        // An explicit caption replaces the action's text. Without one, as for lockButton, the
        // button shows the action's iconText.
        CButtonEx* addButton = builder.addButton(&add, QStringLiteral("增加号码"));
        auto* lockButton = builder.addButton(&lock);
        QToolButton* tool = builder.addToolButton(&add);
        builder.addStretch();
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        QCOMPARE(bar.height(), 36);
        QCOMPARE(addButton->text(), QStringLiteral("增加号码"));
        QCOMPARE(lockButton->text(), lock.iconText());
        QCOMPARE(addButton->objectName(), QStringLiteral("button32802"));
        QCOMPARE(builder.button(&add), addButton);
        QCOMPARE(builder.button(&lock), lockButton);

        // Clicking triggers the action once, from either button.
        addButton->click();
        // Both the CButtonEx and the tool button trigger the same action, so `added` counts 2.
        tool->click();
        QCOMPARE(added, 2);

        // The buttons follow the action's state, whoever changes it.
        add.setEnabled(false);
        QVERIFY(!addButton->isEnabled());
        QVERIFY(!tool->isEnabled());
        // A disabled button does not trigger, so `added` stays 2.
        addButton->click();
        QCOMPARE(added, 2);
        add.setEnabled(true);
        add.setVisible(false);
        QVERIFY(!addButton->isVisible());
        add.setVisible(true);
        QVERIFY(addButton->isVisible());

        // A checkable action: the button shows its mark; a click toggles the action exactly once.
        QVERIFY(lockButton->isCheckable());
        lockButton->click();
        QVERIFY(lock.isChecked());
        QVERIFY(lockButton->isChecked());
        lock.setChecked(false);
        QVERIFY(!lockButton->isChecked());
    }

    void spinBoxesCarryTheirCaption()
    {
        QWidget bar;
        ControlBarBuilder builder(&bar, 0);
        // The spin box starts at 500 with minimum 10, and the caption "期数" becomes a separate
        // QLabel whose buddy is the spin box.
        QSpinBox* spin = builder.addSpinBox(QStringLiteral("期数"), 10, 500, 600);
        builder.addLabel(QStringLiteral("说明"));
        QCOMPARE(spin->value(), 500);
        QCOMPARE(spin->minimum(), 10);
        const QList<QLabel*> labels = bar.findChildren<QLabel*>();
        // Two labels: the spin box's caption and the one from addLabel.
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.first()->text(), QStringLiteral("期数"));
        QCOMPARE(labels.first()->buddy(), spin);
        // Left to right in the order added.
        auto* layout = qobject_cast<QHBoxLayout*>(bar.layout());
        QCOMPARE(layout->itemAt(0)->widget(), labels.first());
        QCOMPARE(layout->itemAt(1)->widget(), spin);
        QCOMPARE(layout->itemAt(2)->widget(), labels.last());
    }
};

QTEST_MAIN(ControlBarBuilderTest)
#include "ControlBarBuilderTest.moc"
