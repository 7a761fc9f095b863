/*
 * Drives the history list view through real clicks, key presses and injected dialog and update
 * runners. It checks the model's rows, the selection, the current row, the prompts raised and the
 * count of drawsChanged signals. A Fixture opens a small type, builds a HistoryModel watched by
 * QAbstractItemModelTester, fills it and shows an active CLSManageView over it. The helpers fill
 * the number dialog's issue field and click balls in its main pool. PromptRecorder is told through
 * expect() which prompt text to meet and how to answer it; its shown() and problems() are checked
 * after the action. Each test builds its own Fixture, and init() makes any Qt warning fail the
 * test.
 */
#include "controls/ui/CPoolStatic.h"
#include "core/DataFile.h"
#include "core/TypeContext.h"
#include "history/HistoryModel.h"
#include "history/ui/CDataUpdateDlg.h"
#include "history/ui/CLSManageView.h"
#include "history/ui/CNumDlg.h"

#include "support/PromptRecorder.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>
#include <numeric>

using namespace sarvello;
using test::makeDraw;
using test::PromptRecorder;

namespace {

// The question the view is expected to ask when a new or edited draw takes an issue another row
// already holds; the tests answer it Yes or No and check which draw survives.
const QString kOverwrite = QStringLiteral("该期号码已经存在，是否覆盖？");

// A history list of a small 6-of-20 type with the given draws, checked by the model tester all along.
struct Fixture {
    // Declared before model on purpose: members are built in declaration order, so &type already
    // points at a constructed TypeContext when model takes it.
    TypeContext type;
    HistoryModel model{nullptr, &type};
    // Created before any draw is added, so every row insertion, including those in the
    // constructor, passes the tester's consistency checks.
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<CLSManageView> view;
    // Counts drawsChanged signals; connected at the end of the constructor, so the draws added
    // there are not counted and a fresh Fixture starts at 0.
    int changes = 0;

    explicit Fixture(std::initializer_list<uint64_t> issues)
    {
        TYPESTRUCT record = test::makeType("t", 0, 20, 6, 0);
        // With no update sources, the auto-update command stops at its prompt that no server is
        // set; autoUpdate() relies on this before it raises urlCount to 1.
        record.urlCount = 0;
        type.open(record, QStringLiteral("t.vrd"));
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (uint64_t issue : issues)
            model.addDraw(drawOf(issue, int(issue % 10)), true);
        view = std::make_unique<CLSManageView>(&model);
        view->resize(900, 400);
        view->show();
        view->activateWindow();
        // The view must be the active window before the tests send it keys and mouse clicks.
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QObject::connect(&model, &HistoryModel::drawsChanged, &model, [this] { ++changes; });
    }

    static NUMSTRUCT drawOf(uint64_t issue, int first) { return makeDraw(issue, {first + 1, 11, 12, 13, 14, 15}); }

    // The next dialog gets this treatment, and is then accepted.
    void answerDialog(std::function<void(CNumDlg&)> fill)
    {
        // The view hands the dialog to this runner and takes its return value as the dialog's
        // result, so fill runs on a live dialog and accept() makes it report Accepted.
        view->setDialogRunner([fill](CNumDlg& dlg) {
            fill(dlg);
            dlg.accept();
            return dlg.result();
        });
    }

    // Sorted because the selection model's order of selected rows follows how they were selected,
    // while the tests compare against lists in ascending order.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& i : view->selectionModel()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// Finds the issue field by its object name and replaces its text, so the proposed issue is
// overwritten.
void setIssue(CNumDlg& dlg, const QString& issue)
{
    dlg.findChild<QLineEdit*>(QStringLiteral("issueEdit"))->setText(issue);
}

// Picks index `first` and the balls 10..14 in the main pool.
void pickDraw(CNumDlg& dlg, int first)
{
    // The pool's index i is ball i + 1, as addInsertsSelectsAndFocusesTheNewRow confirms:
    // pickDraw(dlg, 4) gives 5,11,12,13,14,15.
    for (int i : {first, 10, 11, 12, 13, 14})
        QTest::mouseClick(dlg.mainPool(), Qt::LeftButton, {}, dlg.mainPool()->ballRect(i).center());
}

} // namespace

class HistoryViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so a warning from one row cannot pass
    // unnoticed.
    void init() { test::failOnQtMessages(); }

    void addProposesTheIssueAfterTheLastRow_data()
    {
        QTest::addColumn<QList<qulonglong>>("issues");
        QTest::addColumn<QString>("proposed");
        // With no rows the proposed issue is 1; after 3,4,5 it is one past the last row, 6.
        QTest::newRow("empty") << QList<qulonglong>{} << QStringLiteral("1");
        QTest::newRow("after n") << QList<qulonglong>{3, 4, 5} << QStringLiteral("6");
        // Rows go by issue text, so the last row holds 999, not 1000.
        QTest::newRow("text order") << QList<qulonglong>{999, 1000} << QStringLiteral("1000");
    }

    // Opens the add dialog only to read the issue it proposes, then rejects it.
    void addProposesTheIssueAfterTheLastRow()
    {
        QFETCH(QList<qulonglong>, issues);
        QFETCH(QString, proposed);
        Fixture f({});
        for (qulonglong i : issues)
            f.model.addDraw(Fixture::drawOf(i, 0), true);
        QString shown;
        f.view->setDialogRunner([&shown](CNumDlg& dlg) {
            shown = dlg.findChild<QLineEdit*>(QStringLiteral("issueEdit"))->text();
            // A rejected dialog must leave the model alone, which the unchanged change count below
            // confirms.
            return int(QDialog::Rejected);
        });
        const int before = f.changes;
        // Triggering the action is enough: the dialog runner stands in for the modal run.
        f.view->action(CLSManageView::CmdAddDraw)->trigger();
        QCOMPARE(shown, proposed);
        QCOMPARE(f.changes, before);
    }

    void addInsertsSelectsAndFocusesTheNewRow()
    {
        Fixture f({10, 12});
        f.answerDialog([](CNumDlg& dlg) {
            setIssue(dlg, QStringLiteral("11"));
            pickDraw(dlg, 4);
        });
        // The bar's button sends the same command as the menu.
        f.view->dialogBar()->findChild<QPushButton*>(QStringLiteral("button32802"))->click();
        // Issue 11 sorts between 10 and 12, so the new draw lands in row 1, and index 4 of the
        // pool gives it first number 5; the row is then the only selected one and the current one.
        QCOMPARE(f.model.count(), 3);
        QCOMPARE(f.model.draw(1).issue, 11u);
        QCOMPARE(int(f.model.draw(1).numbers[0]), 5);
        QCOMPARE(f.selectedRows(), QList<int>{1});
        QCOMPARE(f.view->currentIndex().row(), 1);
        QCOMPARE(f.changes, 1);
    }

    // Adding a draw equal to an existing one asks nothing and emits no change.
    void addingAnIdenticalDrawChangesNothing()
    {
        Fixture f({7});
        PromptRecorder recorder;
        f.answerDialog([](CNumDlg& dlg) {
            setIssue(dlg, QStringLiteral("7"));
            // pickDraw(dlg, 7) gives 8,11..15, exactly what drawOf(7, 7) stored for issue 7, so
            // the draw matches the existing one.
            pickDraw(dlg, 7);
        });
        f.view->addDraw();
        QVERIFY(recorder.shown().isEmpty());
        QCOMPARE(f.model.count(), 1);
        QCOMPARE(f.changes, 0);
    }

    void addingTheSameIssueAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes replaces") << true;
        QTest::newRow("no keeps") << false;
    }

    // Re-adding issue 7 with other numbers raises the overwrite question; the answer decides which
    // numbers stay.
    void addingTheSameIssueAsksBeforeReplacing()
    {
        QFETCH(bool, yes);
        Fixture f({7});
        PromptRecorder recorder;
        recorder.expect(kOverwrite, yes ? Prompt::Answer::Yes : Prompt::Answer::No);
        f.answerDialog([](CNumDlg& dlg) {
            setIssue(dlg, QStringLiteral("7"));
            // Index 0 gives first number 1, unlike the stored 8, so the draw differs and the
            // question comes up.
            pickDraw(dlg, 0);
        });
        f.view->addDraw();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().title, QStringLiteral("期号重复"));
        QCOMPARE(recorder.shown().first().buttons, Prompt::Buttons::YesNo);
        QCOMPARE(f.model.count(), 1);
        // Yes stores the new first number 1 and emits one change; No keeps the stored 8 and emits
        // none.
        QCOMPARE(int(f.model.draw(0).numbers[0]), yes ? 1 : 8);
        QCOMPARE(f.changes, yes ? 1 : 0);
    }

    void editHandlesEveryIssue_data()
    {
        QTest::addColumn<QString>("issue");
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<QList<qulonglong>>("issues");
        QTest::addColumn<int>("resultRow");
        QTest::addColumn<int>("first"); // first number of the result row
        // Each row edits issue 3 (row 1, first number 4) of 1,3,5,7 and makes its first number 10.
        // Kept as 3 it stays in row 1. Renamed 6 it moves between 5 and 7 into row 2. Renamed 7
        // with Yes it replaces 7 and issue 3 disappears, leaving 1,5,7 with the result in row 2.
        // Renamed 7 with No, nothing changes and row 1 keeps 4.
        QTest::newRow("same issue") << QStringLiteral("3") << -1 << QList<qulonglong>{1, 3, 5, 7} << 1 << 10;
        QTest::newRow("new issue") << QStringLiteral("6") << -1 << QList<qulonglong>{1, 5, 6, 7} << 2 << 10;
        QTest::newRow("existing, yes") << QStringLiteral("7") << int(Prompt::Answer::Yes) << QList<qulonglong>{1, 5, 7}
                                       << 2 << 10;
        QTest::newRow("existing above, yes")
            << QStringLiteral("1") << int(Prompt::Answer::Yes) << QList<qulonglong>{1, 5, 7} << 0 << 10;
        QTest::newRow("existing, no") << QStringLiteral("7") << int(Prompt::Answer::No) << QList<qulonglong>{1, 3, 5, 7}
                                      << 1 << 4;
    }

    void editHandlesEveryIssue()
    {
        QFETCH(QString, issue);
        QFETCH(int, answer);
        QFETCH(QList<qulonglong>, issues);
        QFETCH(int, resultRow);
        QFETCH(int, first);
        Fixture f({1, 3, 5, 7});
        PromptRecorder recorder;
        if (answer >= 0)
            recorder.expect(kOverwrite, Prompt::Answer(answer));
        // editDraw acts on the current row (see doubleClickEditsTheRow), which showRow(1) makes
        // issue 3's row.
        f.view->showRow(1); // issue 3
        f.answerDialog([issue](CNumDlg& dlg) {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("修改号码"));
            setIssue(dlg, issue);
            // Swap the first number 4 for 10.
            QTest::mouseClick(dlg.mainPool(), Qt::LeftButton, {}, dlg.mainPool()->ballRect(3).center());
            // Index 3 is ball 4 and index 9 is ball 10: the first click drops 4 from the pick, the
            // second adds 10.
            QTest::mouseClick(dlg.mainPool(), Qt::LeftButton, {}, dlg.mainPool()->ballRect(9).center());
        });
        f.view->editDraw();
        QCOMPARE(recorder.problems(), QStringList());
        QList<qulonglong> now;
        for (const NUMSTRUCT& d : f.model.draws())
            now << d.issue;
        QCOMPARE(now, issues);
        // The edited draw becomes the current row wherever it ended up, and holds the expected
        // first number there.
        QCOMPARE(f.view->currentIndex().row(), resultRow);
        QCOMPARE(int(f.model.draw(resultRow).numbers[0]), first);
    }

    void doubleClickEditsTheRow()
    {
        Fixture f({1, 2});
        int opened = 0;
        // Counts how often the edit dialog opens; rejecting it keeps the model as it was.
        f.view->setDialogRunner([&opened](CNumDlg&) {
            ++opened;
            return int(QDialog::Rejected);
        });
        const QRect cell = f.view->visualRect(f.model.index(1, 3));
        QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, cell.center());
        // The single click before makes row 1 current; the double click then opens the dialog once
        // for that row.
        QTest::mouseDClick(f.view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(opened, 1);
        QCOMPARE(f.view->currentIndex().row(), 1);
        // Clearing the current index leaves editDraw with no row to act on, so it must not open
        // the dialog.
        f.view->setCurrentIndex({});
        f.view->editDraw();
        QCOMPARE(opened, 1); // no focused row, no dialog
    }

    void deleteAsksOneOfTwoQuestions_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("ok");
        // One selected row and several selected rows get different question texts; a Cancel on the
        // several-row question must delete nothing.
        QTest::newRow("one") << QList<int>{2} << QStringLiteral("确定是否删除这期号码？") << true;
        QTest::newRow("several") << QList<int>{0, 2, 3} << QStringLiteral("确定是否删除这些号码？") << true;
        QTest::newRow("cancel") << QList<int>{0, 2, 3} << QStringLiteral("确定是否删除这些号码？") << false;
    }

    void deleteAsksOneOfTwoQuestions()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, question);
        QFETCH(bool, ok);
        Fixture f({1, 2, 3, 4, 5});
        // Row selection goes straight through the selection model, so no click moves the current
        // row.
        for (int r : rows)
            f.view->selectionModel()->select(
                f.model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        PromptRecorder recorder;
        recorder.expect(question, ok ? Prompt::Answer::Ok : Prompt::Answer::Cancel);
        f.view->setFocus();
        // The Delete key reaches the delete command through its action's shortcut, which
        // menusCarryTheirCommands shows is Qt::Key_Delete.
        QTest::keyClick(f.view.get(), Qt::Key_Delete);
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().title, QStringLiteral("删除号码"));
        QCOMPARE(recorder.shown().first().icon, Prompt::Icon::Warning);
        // Ok removes every selected row, so 5 - 3 = 2 rows remain for "several"; the whole
        // deletion emits one change signal however many rows go.
        QCOMPARE(f.model.count(), ok ? 5 - int(rows.size()) : 5);
        QCOMPARE(f.changes, ok ? 1 : 0);
    }

    void deleteWithoutSelectionAsksNothing()
    {
        Fixture f({1, 2});
        PromptRecorder recorder;
        // Called directly with nothing selected: no question is shown and both rows stay.
        f.view->deleteDraws();
        QVERIFY(recorder.shown().isEmpty());
        QCOMPARE(f.model.count(), 2);
    }

    void selectAllAndInvert()
    {
        Fixture f({1, 2, 3, 4});
        f.view->selectionModel()->select(f.model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f.view->setFocus();
        QTest::keyClick(f.view.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(f.selectedRows(), (QList<int>{0, 2, 3}));
        QTest::keyClick(f.view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.selectedRows(), (QList<int>{0, 1, 2, 3}));
    }

    void selectionKeysWorkWhereverTheFocusIsInTheWindow()
    {
        Fixture f({1, 2, 3});
        // The list and its bar in one window, as the frame shows them; the focus is on a button of the bar.
        QWidget window;
        // The layout reparents both widgets into window. window is declared after f and so is
        // destroyed first, at the end of the test.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(f.view->dialogBar());
        layout->addWidget(f.view.get());
        f.view->dialogBar()->show();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* button = f.view->dialogBar()->findChild<QPushButton*>(QStringLiteral("button32802"));
        button->setFocus();
        // Focus changes may come through the event loop, so the check waits until the button
        // really has it.
        QTRY_VERIFY(button->hasFocus());
        // The keys go to the bar's button, not the list, yet still act on the list's selection.
        QTest::keyClick(button, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.selectedRows(), (QList<int>{0, 1, 2}));
        QTest::keyClick(button, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(f.selectedRows(), QList<int>{});

        // A list that allows one selected row only is left alone.
        f.view->setSelectionMode(QAbstractItemView::SingleSelection);
        f.view->selectRow(1);
        QTest::keyClick(button, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.selectedRows(), QList<int>{1});
        QTest::keyClick(button, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(f.selectedRows(), QList<int>{1});
        // Taking the view and its bar out before window dies keeps window from deleting them; the
        // view is still owned by the Fixture's unique_ptr.
        layout->removeWidget(f.view.get());
        f.view->setParent(nullptr);
        layout->removeWidget(f.view->dialogBar());
        f.view->dialogBar()->setParent(nullptr);
    }

    void paintsSelectionAndFocusInTheirColours()
    {
        Fixture f({1, 2, 3, 4});
        f.view->selectionModel()->select(f.model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Row 2 becomes current and is also selected by the Select | Rows flags.
        f.view->selectionModel()->setCurrentIndex(
            f.model.index(2, 3), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Grabbing renders the viewport now, so the pixels reflect the selection and current row
        // just set.
        const QImage image = f.view->viewport()->grab().toImage();
        // Samples one pixel at the vertical centre of a cell, at a given x.
        auto colourAt = [&image](int x, const QRect& cell) { return image.pixelColor(x, cell.center().y()).rgb(); };
        const QRect selected = f.view->visualRect(f.model.index(1, 0));
        // The two pixels the selection leaves free keep the column's colour, not the style's highlight.
        QCOMPARE(colourAt(selected.left(), selected), QColor(220, 240, 240).rgb());
        QCOMPARE(colourAt(selected.left() + 3, selected), QColor(180, 200, 255).rgb());
        const QRect focused = f.view->visualRect(f.model.index(2, 0));
        // Row 2 is both selected and current, and its pixel shows the focus colour rather than the
        // selection colour.
        QCOMPARE(colourAt(focused.left() + 2, focused), QColor(100, 200, 255).rgb());
        const QRect plain = f.view->visualRect(f.model.index(0, 0));
        // An unselected row keeps the column colour at the same x.
        QCOMPARE(colourAt(plain.left() + 2, plain), QColor(220, 240, 240).rgb());
    }

    void movingTheFocusRepaintsBothWholeRows()
    {
        Fixture f({1, 2, 3, 4});
        QRegion painted;
        // Adds up every region painted on the viewport; returning false lets each paint go through
        // unchanged.
        struct PaintSpy : QObject {
            QRegion* region;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    *region += static_cast<QPaintEvent*>(event)->region();
                return false;
            }
        } spy;
        spy.region = &painted;
        f.view->selectionModel()->setCurrentIndex(f.model.index(1, 3), QItemSelectionModel::NoUpdate);
        // Lets the repaint from the first move finish before the spy is installed, so only the
        // second move's painting is collected.
        QTest::qWait(50);
        f.view->viewport()->installEventFilter(&spy);
        f.view->selectionModel()->setCurrentIndex(f.model.index(3, 3), QItemSelectionModel::NoUpdate);
        // Painting is deferred to the event loop, so the check waits until some region has
        // arrived.
        QTRY_VERIFY(!painted.isEmpty());
        const int width = f.view->viewport()->width();
        for (int row : {1, 3}) {
            const QRect cell = f.view->visualRect(f.model.index(row, 0));
            QVERIFY2(
                (QRegion(0, cell.top(), width, cell.height()) - painted).isEmpty(), qPrintable(QString::number(row)));
        }
    }

    void aListAtItsEndStaysThereWhenItGetsShorter()
    {
        std::vector<uint64_t> issues(200);
        std::iota(issues.begin(), issues.end(), 1);
        // Fixture has no default constructor, so empty braces call the initializer-list
        // constructor with no issues.
        Fixture f{};
        for (uint64_t issue : issues)
            f.model.addDraw(Fixture::drawOf(issue, int(issue % 10)), true);
        // Scrolls to the 200th row; each resize below must keep that last row inside the viewport.
        f.view->showRow(f.model.rowCount() - 1);
        const QModelIndex last = f.model.index(f.model.rowCount() - 1, 0);
        for (int height : {300, 150, 420, 100}) {
            f.view->resize(900, height);
            QVERIFY2(
                f.view->viewport()->rect().contains(f.view->visualRect(last)), qPrintable(QString::number(height)));
        }
        // A list scrolled elsewhere keeps its place.
        f.view->scrollToTop();
        f.view->resize(900, 200);
        // A list scrolled to the top is not pulled to its end by a resize.
        QCOMPARE(f.view->verticalScrollBar()->value(), 0);
    }

    void dateColumnShowsADashForAYearAlone()
    {
        Fixture f({});
        NUMSTRUCT d = Fixture::drawOf(9, 0);
        d.year = 2020;
        // A draw with only its year known shows "-" in column 8 instead of a date.
        d.present = PresentYear;
        f.model.addDraw(d, true);
        QCOMPARE(f.model.index(0, 8).data().toString(), QStringLiteral("-"));
    }

    void autoUpdate()
    {
        Fixture f({1, 2});
        PromptRecorder recorder;
        recorder.expect(QStringLiteral("未设置自动更新服务器地址！无法自动更新！"));
        int runs = 0;
        f.view->setUpdateRunner([&runs] {
            ++runs;
            // Returns issue 2 with first number 3, identical to the stored drawOf(2, 2), plus new
            // issues 3 and 0.
            return std::vector<NUMSTRUCT>{Fixture::drawOf(2, 2), Fixture::drawOf(3, 1), Fixture::drawOf(0, 0)};
        });
        // The type has no update source yet, so Ctrl+U only raises the prompt that no server is
        // set and never calls the runner.
        QTest::keyClick(f.view.get(), Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(runs, 0);
        QCOMPARE(recorder.shown().first().title, QStringLiteral("自动更新"));

        TYPESTRUCT withSource = f.type.type();
        withSource.urlCount = 1;
        // One source is enough for the next run to reach the update runner.
        f.type.amend(withSource, f.type.path());
        recorder.expect(QStringLiteral("更新完成，成功更新数据 2 期！"));
        f.view->autoUpdate();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(f.model.count(), 4);
        // Issue 2 is identical and not counted, so 2 draws are updated and the model holds
        // 0,1,2,3; the taken issues 0 and 3 sit in rows 0 and 3 and are the ones selected.
        QCOMPARE(f.selectedRows(), (QList<int>{0, 3}));

        recorder.expect(QStringLiteral("更新完成，没有得到任何更新！"));
        // The same three draws now all match stored ones, so the second run reports that nothing
        // was updated, with an information icon.
        f.view->autoUpdate();
        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().last().icon, Prompt::Icon::Information);
    }

    void autoUpdateRunsTheUpdateDialogAndMergesItsDraws()
    {
        Fixture f({1, 2});
        // A page beside the type's data file: issue 2 as listed, issue 1 with other numbers, and two new issues
        // given newest first.
        QTemporaryDir dir;
        const QString pagePath = dir.filePath(QStringLiteral("page.txt"));
        // The page lists issue then first number per line: 9 (new), 3 (new), 2 (first number 3, as
        // stored) and 1 (first number 9, stored 2).
        QVERIFY(test::writeFile(pagePath,
            "draws\n9 2 11 12 13 14 15\n3 1 11 12 13 14 15\n"
            "2 3 11 12 13 14 15\n1 9 11 12 13 14 15\n"));
        const QByteArray url = QUrl::fromLocalFile(pagePath).toEncoded();
        TYPESTRUCT type = f.type.type();
        QCOMPARE(saveDataFile(dir.filePath(QStringLiteral("t.vrd")), type,
                     {test::makeSource(url.constData(), "[d1:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*]")}, {}),
            QString());
        // The view's update run reads the type's sources from the data file in this directory, so
        // the type is pointed at the file just written.
        f.type.setDataDir(dir.path());
        f.type.amend(type, QStringLiteral("t.vrd"));
        // Row 1 is selected beforehand, to show that the update replaces the selection.
        f.view->selectionModel()->select(f.model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

        PromptRecorder recorder;
        recorder.expect(QStringLiteral("更新完成，成功更新数据 3 期！"));
        QString title;
        QString log;
        bool waitCursor = false;
        // A zero timer fires only once an event loop runs, here the loop of the modal update
        // dialog, so the lambda finds it as the active modal widget. It hooks finished to copy the
        // log, because the checks below run only after the dialog has closed.
        QTimer::singleShot(0, &f.model, [&] {
            auto* dialog = qobject_cast<CDataUpdateDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            connect(dialog, &QDialog::finished, &f.model,
                [&log, dialog] { log = dialog->findChild<QPlainTextEdit*>(QStringLiteral("log"))->toPlainText(); });
        });
        f.view->setFocus();
        QTest::keyClick(f.view.get(), Qt::Key_U, Qt::ControlModifier);

        QCOMPARE(recorder.problems(), QStringList());
        QCOMPARE(recorder.shown().first().title, QStringLiteral("自动更新"));
        QCOMPARE(recorder.shown().first().icon, Prompt::Icon::Information);
        QCOMPARE(title, QStringLiteral("自动更新"));
        // The wait cursor was set while the dialog ran and is gone again after it.
        QVERIFY(waitCursor);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY2(log.contains(QStringLiteral("读取数据 4 期！")), qPrintable(log));
        QList<qulonglong> now;
        for (const NUMSTRUCT& d : f.model.draws())
            now << d.issue;
        // Issues 9, 3 and 1 are taken and issue 2 is left as it was: 3 updated, giving rows
        // 1,2,3,9, with issue 1 now starting with 9.
        QCOMPARE(now, (QList<qulonglong>{1, 2, 3, 9}));
        QCOMPARE(int(f.model.draw(0).numbers[0]), 9);
        // The rows taken are selected and the earlier selection is gone; the last row taken has the focus.
        QCOMPARE(f.selectedRows(), (QList<int>{0, 2, 3}));
        // Issue 1 is taken last, since the page lists the newest issues first, so its row 0 is
        // current.
        QCOMPARE(f.view->currentIndex().row(), 0);
        // One drawsChanged signal for each of the three draws taken.
        QCOMPARE(f.changes, 3);
    }

    void menusCarryTheirCommands()
    {
        Fixture f({});
        // The view brings exactly two menus, which the frame merges into its menu bar.
        QCOMPARE(f.view->menus().size(), 2);
        QCOMPARE(f.view->menus().at(0)->title(), QStringLiteral("选项(&O)"));
        QCOMPARE(f.view->menus().at(1)->title(), QStringLiteral("视图(&V)"));
        struct Item {
            CLSManageView::Command id;
            const char* text;
            QKeySequence key;
        };
        // Every command with its menu text and shortcut; each must also sit in the options menu.
        const Item items[] = {
            {CLSManageView::CmdAddDraw, "增加号码(&P)", {}},
            {CLSManageView::CmdEditDraw, "修改号码(&E)", {}},
            {CLSManageView::CmdDeleteDraws, "删除号码(&D)", QKeySequence(Qt::Key_Delete)},
            {CLSManageView::CmdSelectAll, "全选(&A)", QKeySequence(Qt::CTRL | Qt::Key_A)},
            {CLSManageView::CmdInvertSelection, "反选(&V)", QKeySequence(Qt::CTRL | Qt::Key_I)},
            {CLSManageView::CmdAutoUpdate, "自动更新(&U)...", QKeySequence(Qt::CTRL | Qt::Key_U)},
        };
        for (const Item& item : items) {
            QAction* a = f.view->action(item.id);
            QVERIFY(a);
            QCOMPARE(a->text(), QString::fromUtf8(item.text));
            QCOMPARE(a->shortcut(), item.key);
            QVERIFY(f.view->optionsMenu()->actions().contains(a));
        }
        QStringList buttons;
        for (QPushButton* b : f.view->dialogBar()->findChildren<QPushButton*>())
            buttons << b->text();
        QCOMPARE(buttons,
            (QStringList{QStringLiteral("增加号码"), QStringLiteral("修改号码"), QStringLiteral("删除号码"),
                QStringLiteral("自动更新")}));
        // The bar is only shown when someone puts it on screen, as
        // selectionKeysWorkWhereverTheFocusIsInTheWindow does.
        QVERIFY(!f.view->dialogBar()->isVisible());
    }

    void columnsFollowTheType()
    {
        Fixture f({});
        // The model follows the type on its own.
        f.type.amend(test::makeType("ssq", 1, 33, 6, 16), f.type.path());
        QCOMPARE(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("红色球"));
        f.view->resize(1000, 300);
        // Column widths follow the resize through the event loop, hence the waiting compare.
        QTRY_COMPARE(f.view->columnWidth(0), 100);
        // At a width of 1000, column 8 gets 1000 / 6 = 166 and column 1 at least 6 * 24 + 48 =
        // 192.
        QCOMPARE(f.view->columnWidth(8), 1000 / 6);
        QVERIFY(f.view->columnWidth(2) > 0);
        QVERIFY(f.view->columnWidth(1) >= 6 * 24 + 48);
    }
};

// Creates the application object and runs every private slot, the data functions feeding their
// tests row by row.
QTEST_MAIN(HistoryViewTest)
#include "HistoryViewTest.moc"
