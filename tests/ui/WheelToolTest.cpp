// The wheel maintenance tool's two dialogs: the header values, the list of wheels, a run over text files beside the
// table, and what "确定" and "取消" leave behind.
#include "core/Prompt.h"
#include "reduction/WheelTable.h"
#include "reduction/WheelTableWriter.h"
#include "reduction/ui/CWheelSettingDlg.h"

#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvello;

class WheelToolTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder for every test keeps a table saved by one test, or a text file written by
        // it, from reaching the next test.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Wheel")));
        // These four header values are the ones the first dialog gives back as value(0) to
        // value(3) when the single table is chosen.
        WheelTableWriter writer(8, 6, 5, 3);
        // This single entry is what row 5 (V 7, K 3) shows as "2" in column 3. It is also what
        // lookUp(7, 3, 2) still finds with count 2 after a run that never touched that row.
        QVERIFY(writer.setBlocks(WheelBlocks{7, 3, 2, 2, QByteArray("\1\2\3\4\5\6", 6)}));
        QVERIFY(writer.save(table()));
        // The recorder is made after the table is written, so it only sees prompts raised by the
        // dialogs under test.
        m_recorder = std::make_unique<test::PromptRecorder>();
    }

    void cleanup()
    {
        // A test passes only if the recorder reports no problems when the test ends.
        QCOMPARE(m_recorder->problems(), QStringList());
        m_recorder.reset();
        // The runner set in the first test captures a local QString by reference, so it is cleared
        // here and never outlives that test.
        CWheelDlg::setSettingRunner({});
    }

    void theFirstDialogReadsTheHeaderOfTheChosenTable()
    {
        // The dialog is pointed at the temporary folder, so its values come from the whls.vrw
        // header written in init.
        CWheelDlg dialog(nullptr, m_dir->path());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("WHEEL"));
        QCOMPARE(
            (QList<int>{dialog.value(0), dialog.value(1), dialog.value(2), dialog.value(3)}), (QList<int>{8, 6, 5, 3}));
        // Switching to compound moves tablePath to whlc.vrw. Init never writes that file, so the
        // dialog falls back to 20, 4, 7, 6.
        dialog.findChild<QRadioButton*>(QStringLiteral("compound"))->click();
        QVERIFY(dialog.tablePath().endsWith(QStringLiteral("/whlc.vrw")));
        // No whlc.vrw: the defaults.
        QCOMPARE((QList<int>{dialog.value(0), dialog.value(1), dialog.value(2), dialog.value(3)}),
            (QList<int>{20, 4, 7, 6}));
        // Going back to single reads whls.vrw again, and value(0) returns to 8.
        dialog.findChild<QRadioButton*>(QStringLiteral("single"))->click();
        QCOMPARE(dialog.value(0), 8);

        QString opened;
        // With a runner set, accept hands the setting dialog to this lambda instead of running it.
        // Returning Rejected ends it at once, and the lambda records the window title to prove the
        // dialog was built.
        CWheelDlg::setSettingRunner([&](CWheelSettingDlg& setting) {
            opened = setting.windowTitle();
            return int(QDialog::Rejected);
        });
        dialog.accept();
        QCOMPARE(opened, QStringLiteral("WHEEL SETTING"));
    }

    void aRunFillsTheListAndOkSavesTheTable()
    {
        // The first file's header allows 2 and it holds two lines, so the run counts it a success.
        // The second file's header says 5 but it holds one line, which gives the FAIL line checked
        // further down.
        QVERIFY(test::writeFile(m_dir->filePath(QStringLiteral("Wheel/C_6_3_2.txt")), "C(6,3,2)<=2\n1 2 3\n4 5 6\n"));
        QVERIFY(test::writeFile(m_dir->filePath(QStringLiteral("Wheel/C_6_4_2.txt")), "C(6,4,2)<=5\n1 2 3 4\n"));
        CWheelSettingDlg dialog(table(), 8, 6, 5, 3);
        QTableWidget* list = dialog.list();
        QCOMPARE(list->rowCount(), 15);
        QCOMPARE(list->columnWidth(0), 24);
        QCOMPARE(list->columnWidth(3), 90);
        QCOMPARE(list->item(0, 0)->background().color(), QColor(220, 255, 200)); // V 6, K 3
        QCOMPARE(list->item(1, 0)->background().color(), QColor(210, 235, 190)); // V 6, K 4
        QCOMPARE(list->item(5, 0)->background().color(), QColor(255, 240, 200)); // V 7, K 3
        QCOMPARE(list->item(6, 0)->background().color(), QColor(245, 220, 190)); // V 7, K 4
        // Column 3 shows the stored block count, here the 2 written for V 7, K 3 in init.
        QCOMPARE(list->item(5, 3)->text(), QStringLiteral("2"));
        QCOMPARE(dialog.addressEdit()->text(), QStringLiteral(".\\Wheel\\"));
        QCOMPARE(dialog.logText(), QStringLiteral("Update Wheel Data"));

        // Row 0 is selected first. Row 1 is then added with Select | Rows, which extends the
        // selection instead of replacing it, so the run covers the C(6,3,2) and C(6,4,2) rows.
        list->selectRow(0);
        list->selectionModel()->select(
            list->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The spy is made before the click because the run goes on after the click returns. Until
        // runFinished, the button reads "Stop" and the list is disabled.
        QSignalSpy finished(&dialog, &CWheelSettingDlg::runFinished);
        dialog.updateButton()->click();
        QCOMPARE(dialog.updateButton()->text(), QStringLiteral("Stop"));
        QVERIFY(!list->isEnabled());
        QVERIFY(finished.wait(5000));
        QCOMPARE(dialog.updateButton()->text(), QStringLiteral("Update"));
        QVERIFY(list->isEnabled());
        // With two selected rows the bar ends at 2, one step per row.
        QCOMPARE(dialog.progressBar()->value(), 2);
        // The good file sets row 0 to 2. The failed file leaves row 1 blank, which is why
        // lookUp(6, 4, 2) finds nothing after saving.
        QCOMPARE(list->item(0, 3)->text(), QStringLiteral("2"));
        QCOMPARE(list->item(1, 3)->text(), QString());
        QVERIFY(dialog.logText().contains(QStringLiteral("SUCCESS！ Read 2 Count！\r\n")));
        QVERIFY(dialog.logText().contains(QStringLiteral("FAIL！ Read 1 Count！But Right is 5！\r\n")));

        // "ok" writes the table back. The lookups check the new (6,3,2) entry, the (7,3,2) entry
        // kept from init, and the absent (6,4,2) entry. The directory listing checks that whls.vrw
        // is the only file left in the folder root.
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        WheelTable saved;
        QVERIFY(saved.load(table()));
        WheelBlocks blocks;
        QVERIFY(saved.lookUp(6, 3, 2, blocks));
        QCOMPARE(blocks.count, 2u);
        QVERIFY(saved.lookUp(7, 3, 2, blocks));
        QCOMPARE(blocks.count, 2u);
        QVERIFY(!saved.lookUp(6, 4, 2, blocks));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("whls.vrw")});
    }

    void cancelWritesNothingAndAMissingTableIsTold()
    {
        // This file has no C(...) header line, and the log calls that case UNAUTHORIZED with a
        // count of 1.
        QVERIFY(test::writeFile(m_dir->filePath(QStringLiteral("Wheel/C_6_3_2.txt")), "1 2 3\n"));
        const QByteArray before = test::readFile(table());
        {
            CWheelSettingDlg dialog(table(), 8, 6, 5, 3);
            dialog.list()->selectRow(0);
            QSignalSpy finished(&dialog, &CWheelSettingDlg::runFinished);
            dialog.updateButton()->click();
            QVERIFY(finished.wait(5000));
            QVERIFY(dialog.logText().endsWith(QStringLiteral("UNAUTHORIZED！ Read 1 Count！\r\n")));
            dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        }
        QCOMPARE(test::readFile(table()), before);

        // The expectation is announced first because the error prompt is raised while the dialog
        // is still being constructed.
        m_recorder->expect(QStringLiteral("Cannot Open Wheel data file"));
        // whlc.vrw does not exist in the folder, so the constructor reports it and the list stays
        // empty.
        CWheelSettingDlg missing(m_dir->filePath(QStringLiteral("whlc.vrw")), 8, 6, 5, 3);
        QCOMPARE(m_recorder->shown().last().title, QStringLiteral("Open File Error"));
        QCOMPARE(m_recorder->shown().last().icon, Prompt::Icon::Error);
        QCOMPARE(missing.list()->rowCount(), 0);
    }

    // With SARVELLO_SCREENSHOTS naming a folder: the tool after a run over the wheel files beside the program.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("SARVELLO_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("SARVELLO_SCREENSHOTS is not set");
        // QFile::copy does not overwrite an existing file, so the table written in init is removed
        // before the built whls.vrw is copied over it.
        QFile::remove(table());
        QVERIFY(QFile::copy(QStringLiteral(SARVELLO_BINARY_DIR "/bin/whls.vrw"), table()));
        QDir(m_dir->filePath(QStringLiteral("Wheel"))).removeRecursively();
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Wheel")));
        for (const QString& name : QDir(QStringLiteral(SARVELLO_BINARY_DIR "/bin/Wheel")).entryList(QDir::Files)) {
            // section(u'_', 1, 1) takes the field between the first and second underscore; for
            // "C_11_4_3.txt" that is 11. Only files with V 10 are copied.
            const int v = name.section(u'_', 1, 1).toInt();
            if (v == 10)
                QVERIFY(QFile::copy(QStringLiteral(SARVELLO_BINARY_DIR "/bin/Wheel/") + name,
                    m_dir->filePath(QStringLiteral("Wheel/") + name)));
        }
        // The one V 11 file is copied under a name that does not have the C_V_K_T form.
        QVERIFY(QFile::copy(QStringLiteral(SARVELLO_BINARY_DIR "/bin/Wheel/C_11_4_3.txt"),
            m_dir->filePath(QStringLiteral("Wheel/11-4-3-4.txt"))));
        CWheelDlg first(nullptr, m_dir->path());
        // The setting dialog gets the header values exactly as the first dialog read them from the
        // copied table.
        CWheelSettingDlg dialog(table(), first.value(0), first.value(1), first.value(2), first.value(3));
        dialog.resize(720, 560);
        dialog.show();
        QTableWidget* list = dialog.list();
        // Every V 10 row is selected, plus the V 11 rows whose column 1 is at most 4. Each is
        // added with Select | Rows so earlier rows stay selected.
        for (int r = 0; r < list->rowCount(); ++r) {
            const int v = list->item(r, 0)->text().toInt();
            if (v == 10 || (v == 11 && list->item(r, 1)->text().toInt() <= 4))
                list->selectionModel()->select(
                    list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QSignalSpy finished(&dialog, &CWheelSettingDlg::runFinished);
        dialog.updateButton()->click();
        QVERIFY(finished.wait(10000));
        // The short wait lets the last updates paint before the window is grabbed.
        QTest::qWait(200);
        dialog.grab().save(folder + QStringLiteral("/wheel-tool.png"));
    }

private:
    QString table() const { return m_dir->filePath(QStringLiteral("whls.vrw")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::PromptRecorder> m_recorder;
};

QTEST_MAIN(WheelToolTest)
#include "WheelToolTest.moc"
