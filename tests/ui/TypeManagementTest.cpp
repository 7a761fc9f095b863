/*
 * Runs the program's type-management flows end to end through a scripted dialog runner.
 * initTestCase installs a runner that records each modal dialog's window title in m_shown and
 * answers it with the next queued Handler from m_handlers, or with Rejected once the queue is
 * empty. Each test writes data files into a fresh data folder with writeType, queues handlers and
 * prompt expectations, then calls start, which seeds the recent-type list in the settings file
 * before the program starts. Handlers must be queued in the order the dialogs open, nested dialogs
 * included, and cleanup fails any test that leaves a handler unused.
 */
#include "controls/ui/CColorListBox.h"
#include "controls/ui/CPoolStatic.h"
#include "core/DataFile.h"
#include "core/GbkText.h"
#include "core/RecentTypeList.h"
#include "core/TypeContext.h"
#include "history/HistoryModel.h"
#include "history/ui/CDataUpdateDlg.h"
#include "history/ui/CLSManageView.h"
#include "history/ui/CNumDlg.h"
#include "history/ui/CTypeInfoPage.h"
#include "history/ui/CTypeManDlg.h"
#include "history/ui/CTypePropertySheet.h"
#include "history/ui/TypeDialogRunner.h"
#include "shell/CColorDialogBar.h"
#include "shell/CLSStartView.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/WelcomeDialog.h"

#include "support/ProgramStart.h"
#include "support/PromptRecorder.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <deque>
#include <memory>

using namespace sarvello;

namespace {

using Handler = std::function<int(QDialog&)>;

// A data file in `dir` of a type with `draws` draws of a 33/6/16 game and, when given, one update source.
QString writeType(const QString& dir, const QString& file, const char* name, uint8_t kind = 1, int draws = 3,
    const QByteArray& source = {})
{
    // The last three makeType arguments are the pool, main count and special count, as the list's
    // detail text later shows: kind 0 gives 35/7/1 and any other kind gives 33/6/16.
    TYPESTRUCT type = kind == 0 ? test::makeType(name, 0, 35, 7, 1) : test::makeType(name, kind, 33, 6, 16);
    UpdateSources sources;
    // An update source is added only when a source is given, so most files carry no sources.
    if (!source.isEmpty())
        sources.emplace_back(
            test::makeSource(source.constData(), "[d1:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] + [d3:*]"));
    // Draw i of a kind-0 type has 30 + i % 5 as its seventh number, so draws 1 to 5 end in 31, 32,
    // 33, 34 and 30.
    std::vector<NUMSTRUCT> history;
    for (int i = 1; i <= draws; ++i)
        history.push_back(kind == 0 ? test::makeDraw(i, {1, 2, 3, 4, 5, 6, 30 + i % 5}, 8)
                                    : test::makeDraw(i, {1, 2, 3, 4, 5, 6}, 7));
    const QString path = QDir(dir).filePath(file);
    // saveDataFile reports failure as a non-empty error text; on failure an empty path is returned
    // instead of the file's path.
    return saveDataFile(path, type, sources, history).isEmpty() ? path : QString();
}

// Menu texts in menu order, used to check which types the frame lists and in what order.
QStringList typeMenuTexts(const CMainFrame* frame)
{
    QStringList texts;
    for (const QAction* a : frame->typeMenu()->actions())
        texts.append(a->text());
    return texts;
}

QStringList listTexts(const CTypeManDlg& dialog)
{
    QStringList texts;
    for (int row = 0; row < dialog.list()->count(); ++row)
        texts.append(dialog.list()->item(row)->text());
    return texts;
}

// The selection is cleared first, so exactly the given rows end up selected.
void selectRows(CTypeManDlg& dialog, std::initializer_list<int> rows)
{
    dialog.list()->clearSelection();
    for (int row : rows)
        dialog.list()->item(row)->setSelected(true);
}

// On a missing button QVERIFY2 records the failure and returns from this helper only; the calling
// handler carries on.
void click(QWidget& dialog, const char* button)
{
    auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY2(b, button);
    b->click();
}

template <typename T> T* child(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// Fills the page of a new type and presses OK; returns the sheet's result.
int fillNewType(QDialog& d, const QString& name, int kind, int pool = 0, int main = 0)
{
    // The cast throws std::bad_cast when the handler is given some other dialog, which fails the
    // test.
    auto& sheet = dynamic_cast<CTypePropertySheet&>(d);
    child<QLineEdit>(sheet, "typeName")->setText(name);
    // The kind radio buttons are named kind0, kind1 and kind2 after the kind number.
    child<QRadioButton>(sheet, qPrintable(QStringLiteral("kind%1").arg(kind)))->click();
    // Zero leaves the spin box at whatever the chosen kind set it to.
    if (pool != 0)
        child<QSpinBox>(sheet, "poolSize")->setValue(pool);
    if (main != 0)
        child<QSpinBox>(sheet, "mainCount")->setValue(main);
    click(sheet, "okButton");
    // When the sheet refuses the input it stays open and its result stays 0 (Rejected), so callers
    // can add up results to count acceptances.
    return sheet.result();
}

// The title as the window system shows it: Qt puts "*" in place of the title's "[*]" while the draws are changed.
QString shownTitle(const QWidget* frame)
{
    // A widget that was never shown has no window handle, which is reported as "(no window)"
    // rather than crashing.
    return frame->windowHandle() ? frame->windowHandle()->title() : QStringLiteral("(no window)");
}

} // namespace

class TypeManagementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Colour bar animation is switched off before any test starts the frame.
        CColorDialogBar::setAnimated(false);
        // The welcome dialog is always accepted, so it never needs a handler.
        setWelcomeRunner([](QDialog&) { return int(QDialog::Accepted); });
        // Set once for the whole run and capturing this, the runner reads m_handlers and m_shown,
        // which init clears before each test.
        setTypeDialogRunner([this](QDialog& dialog) {
            m_shown.append(dialog.windowTitle());
            if (m_handlers.empty())
                return int(QDialog::Rejected);
            // The handler is moved out and popped before it runs, so a handler that opens a nested
            // dialog hands that dialog to the next queued handler.
            Handler next = std::move(m_handlers.front());
            m_handlers.pop_front();
            return next(dialog);
        });
    }

    void init()
    {
        test::failOnQtMessages();
        // The settings file lives in the second folder, apart from the data folder whose files the
        // program lists.
        test::makeFolders(m_data, &m_other);
        m_settingsPath = m_other->filePath(QStringLiteral("settings.ini"));
        m_handlers.clear();
        m_shown.clear();
    }

    void cleanup()
    {
        // The application is destroyed before the check, so a failing check still leaves no
        // program running into the next test.
        m_app.reset();
        QVERIFY2(m_handlers.empty(), "a dialog that was expected did not show");
    }

    void aFirstStartOpensTheTypeList()
    {
        // With no recent type in the settings, starting opens the type list at once.
        writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        start();
        QCOMPARE(m_shown, QStringList{QStringLiteral("彩票类型")});
        m_app.reset();

        // Once a type was chosen, later starts go straight to the start page.
        m_shown.clear();
        // The recent-type key is written into the same INI file that start hands to the program.
        QSettings(m_settingsPath, QSettings::IniFormat)
            .setValue(QStringLiteral("Recent Type List/type1"), QStringLiteral("A"));
        CMainFrame* frame = start();
        QVERIFY(m_shown.isEmpty());
        // The start page's button and the menu command open it.
        frame->startView()->findChild<QPushButton*>(QStringLiteral("typeManagementButton"))->click();
        frame->action(CMainFrame::CmdTypeManagement)->trigger();
        // Both paths open the same dialog; with no handler queued each is rejected at once.
        QCOMPARE(m_shown, QStringList({QStringLiteral("彩票类型"), QStringLiteral("彩票类型")}));
        // No type is open, so the properties command stays disabled.
        QVERIFY(!frame->action(CMainFrame::CmdProperties)->isEnabled());
    }

    void ctrlNCreatesATypeThatKeepsItsDrawsAndReopensFromTheMenu()
    {
        writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start({QStringLiteral("A")});
        test::PromptRecorder prompts;
        // The handler picks no special number and a kind-0 type with a pool of 30 and 7 main
        // numbers.
        m_handlers.push_back([](QDialog& d) {
            child<QRadioButton>(d, "specialNo")->click();
            return fillNewType(d, QStringLiteral("七乐彩"), 0, 30, 7);
        });
        QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(m_shown, QStringList{QStringLiteral("新建彩票类型")});
        // The new file is named after the type.
        QVERIFY(QFile::exists(m_data->filePath(QStringLiteral("七乐彩.vrd"))));
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - 七乐彩"));
        QCOMPARE(frame->activeCommand(), int(CMainFrame::CmdHistory));
        // The new type joins the menu after A and is the checked entry.
        QCOMPARE(typeMenuTexts(frame), QStringList({QStringLiteral("A"), QStringLiteral("七乐彩")}));
        QVERIFY(frame->typeMenu()->actions().at(1)->isChecked());
        QCOMPARE(m_app->recentTypes().entries().value(0), QStringLiteral("七乐彩"));
        QCOMPARE(m_app->document()->typeContext().type().poolSize, 30);

        // A draw typed into the new type's history.
        CLSManageView* history = frame->historyView();
        QVERIFY(history);
        QCOMPARE(history->historyModel()->count(), 0);
        // The draw dialog is scripted too: seven ball indices are clicked, one per main number
        // with no special number.
        history->setDialogRunner([](CNumDlg& dlg) {
            dlg.findChild<QLineEdit*>(QStringLiteral("issueEdit"))->setText(QStringLiteral("2024001"));
            for (int i : {0, 4, 9, 14, 19, 24, 29})
                QTest::mouseClick(dlg.mainPool(), Qt::LeftButton, {}, dlg.mainPool()->ballRect(i).center());
            dlg.accept();
            return dlg.result();
        });
        history->action(CLSManageView::CmdAddDraw)->trigger();
        // The history was empty, so the added draw makes the count 1.
        QCOMPARE(history->historyModel()->count(), 1);

        // Choosing another type asks about the new draw; saved, it is there when the type comes back.
        prompts.expect(QStringLiteral("历史数据已更改，是否保存？"), Prompt::Answer::Yes);
        // Switching to A asks about the unsaved draw; the recorder answers Yes, so the draw is
        // written before the type closes.
        frame->typeMenu()->actions().at(0)->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - A"));
        frame->typeMenu()->actions().at(1)->trigger();
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - 七乐彩"));
        QCOMPARE(frame->historyView()->historyModel()->count(), 1);
        QCOMPARE(frame->historyView()->historyModel()->draws().at(0).issue, uint64_t(2024001));
        // Ball index 29 was the last one clicked and is stored as number 30.
        QCOMPARE(frame->historyView()->historyModel()->draws().at(0).numbers[6], uint8_t(30));
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
    }

    void theSheetRefusesMissingAndTakenNames()
    {
        writeType(m_data->path(), QStringLiteral("a.vrd"), "A");
        CMainFrame* frame = start({QStringLiteral("A")});
        test::PromptRecorder prompts;
        // Two missing-name prompts and one taken-name prompt, in the order the three names are
        // tried below.
        prompts.expect(QStringLiteral("请输入彩票名称！"));
        prompts.expect(QStringLiteral("请输入彩票名称！"));
        prompts.expect(QStringLiteral("此彩票名称已经存在！"));
        m_handlers.push_back([](QDialog& d) {
            auto* name = child<QLineEdit>(d, "typeName");
            // The placeholder is selected whole, ready to be typed over.
            if (name->selectedText() != QStringLiteral("<请输入彩票类型名称>") || !name->hasSelectedText())
                return -1;
            // Each refused try adds 0, so any accepted try makes the sum non-zero and the handler
            // returns -1 instead of Rejected.
            int result = 0;
            for (const QString& refused :
                {QStringLiteral("<请输入彩票类型名称>"), QStringLiteral("   "), QStringLiteral(" A ")})
                result += fillNewType(d, refused, 0);
            // After the taken-name prompt the entered text is selected again.
            return result == 0 && name->selectedText() == QStringLiteral(" A ") ? int(QDialog::Rejected) : -1;
        });
        frame->action(CMainFrame::CmdNewType)->trigger();
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("彩票类型"));
        QCOMPARE(prompts.shown().at(2).title, QStringLiteral("名称重复"));
        // None of the refused names left a file behind.
        QCOMPARE(TypeCatalogue::dataFileNames(m_data->path()), QStringList{QStringLiteral("a.vrd")});
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello"));
    }

    void kindsSetUpThePage()
    {
        // The sheet is built directly, not through the runner, so no handler is queued.
        CTypePropertySheet sheet(QStringLiteral("新建彩票类型"), m_data->path(), nullptr, nullptr);
        auto* pool = child<QSpinBox>(sheet, "poolSize");
        auto* main = child<QSpinBox>(sheet, "mainCount");
        auto* yes = child<QRadioButton>(sheet, "specialYes");
        // Kind 0 starts at a pool of 31, 7 main numbers and a special number, with a pool range of
        // 10 to 50.
        QCOMPARE(pool->value(), 31);
        QCOMPARE(main->value(), 7);
        QVERIFY(yes->isChecked());
        QCOMPARE(child<QLabel>(sheet, "poolRange")->text(), QStringLiteral("(10 - 50)"));

        // Kind 1 fixes the pool at 33 and the main count at 6 and locks both spin boxes and the
        // special choice.
        child<QRadioButton>(sheet, "kind1")->click();
        QCOMPARE(pool->value(), 33);
        QCOMPARE(main->value(), 6);
        QVERIFY(!pool->isEnabled() && !main->isEnabled() && !yes->isEnabled());
        QCOMPARE(child<QLabel>(sheet, "poolRange")->text(), QStringLiteral("(33)"));
        // Back to 乐透型: the numbers stay and can be changed again.
        child<QRadioButton>(sheet, "kind0")->click();
        QCOMPARE(pool->value(), 33);
        QCOMPARE(main->value(), 6);
        QVERIFY(pool->isEnabled() && !pool->isReadOnly() && main->isEnabled() && yes->isEnabled());

        // Kind 2 sets a pool of 10 that cannot be edited and relabels the main count.
        child<QRadioButton>(sheet, "kind2")->click();
        QCOMPARE(pool->value(), 10);
        QVERIFY(pool->isReadOnly());
        QCOMPARE(child<QLabel>(sheet, "mainLabel")->text(), QStringLiteral("位数："));
        QCOMPARE(child<QLabel>(sheet, "poolRange")->text(), QStringLiteral("(00..00 - 99..99)"));
    }

    void propertiesOfTheOpenTypeChangeOnlyItsNumbers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("numbersEditable");
        // Only kind 0 lets the pool and main count of an open type be changed.
        QTest::newRow("乐透型") << 0 << true;
        QTest::newRow("双色球") << 1 << false;
    }

    void propertiesOfTheOpenTypeChangeOnlyItsNumbers()
    {
        QFETCH(int, kind);
        QFETCH(bool, numbersEditable);
        // Five draws and one source; for kind 0 the seventh numbers run 31, 32, 33, 34, 30.
        const QString file
            = writeType(m_data->path(), QStringLiteral("a.vrd"), "A", uint8_t(kind), 5, "http://example.invalid/a");
        const QByteArray before = test::readFile(file);
        CMainFrame* frame = start({QStringLiteral("A")});
        test::PromptRecorder prompts;
        QVERIFY(m_app->openType(file));
        bool checked = false;
        // checked captures the sheet's state: name read-only, kind0 disabled, the file's kind
        // checked, and the number boxes enabled only for kind 0.
        m_handlers.push_back([&](QDialog& d) {
            checked = child<QLineEdit>(d, "typeName")->isReadOnly() && !child<QRadioButton>(d, "kind0")->isEnabled()
                && child<QRadioButton>(d, qPrintable(QStringLiteral("kind%1").arg(kind)))->isChecked()
                && child<QSpinBox>(d, "poolSize")->isEnabled() == numbersEditable
                && child<QSpinBox>(d, "mainCount")->isEnabled() == numbersEditable;
            click(d, "okButton");
            return d.result();
        });
        frame->action(CMainFrame::CmdProperties)->trigger();
        QCOMPARE(m_shown, QStringList{QStringLiteral("当前彩票属性")});
        QVERIFY(checked);
        // Unchanged, the type is written again byte for byte, with its draws and sources.
        QCOMPARE(test::readFile(file), before);
        // The kind-1 row stops here because its numbers cannot be changed.
        if (!numbersEditable)
            return;

        // A smaller pool leaves a draw outside: the user is asked, and Cancel keeps the sheet and the file.
        prompts.expect(
            QStringLiteral("有 2 期历史数据的号码不符合新的号码总数或正选号数，这些数据将原样保留。\n是否继续保存？"),
            Prompt::Answer::Cancel);
        // With the pool lowered to 32, the draws ending in 33 and 34 no longer fit, hence "2"; the
        // first prompt is answered Cancel, the second Ok.
        prompts.expect(
            QStringLiteral("有 2 期历史数据的号码不符合新的号码总数或正选号数，这些数据将原样保留。\n是否继续保存？"),
            Prompt::Answer::Ok);
        // The first OK meets Cancel, so the sheet stays open without being accepted; only the
        // second OK saves.
        m_handlers.push_back([](QDialog& d) {
            child<QSpinBox>(d, "poolSize")->setValue(32);
            click(d, "okButton");
            if (d.result() == QDialog::Accepted)
                return -1;
            click(d, "okButton");
            return d.result();
        });
        frame->action(CMainFrame::CmdProperties)->trigger();
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
        QCOMPARE(m_app->document()->typeContext().type().poolSize, 32);
        const DataFileLoad load = loadDataFile(file);
        QVERIFY(load.ok && load.error.isEmpty());
        QCOMPARE(load.contents.type.poolSize, 32);
        // All five draws are kept, including the two that no longer fit.
        QCOMPARE(load.contents.draws.size(), std::size_t(5));
        QCOMPARE(load.contents.sources.size(), std::size_t(1));
    }

    void theTypeListCreatesChangesAndOpensTypes()
    {
        writeType(m_data->path(), QStringLiteral("b.vrd"), "b");
        writeType(m_data->path(), QStringLiteral("d.vrd"), "d", 0);
        // A file full of filler bytes sits next to the real ones; the list below shows only b and
        // d.
        test::writeFile(m_data->filePath(QStringLiteral("junk.vrd")), QByteArray(120, 'j'));
        test::PromptRecorder prompts;
        QStringList detail;
        m_handlers.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<CTypeManDlg&>(d);
            // The list starts with b, the first row, shown in the detail label with its numbers
            // and file name.
            detail << listTexts(dialog) << child<QLabel>(dialog, "detailText")->text();
            click(dialog, "newButton");
            // The new type c: is sorted between b and d and becomes the current item; its file is
            // written as c.vrd.
            detail << listTexts(dialog) << dialog.list()->currentItem()->text();
            selectRows(dialog, {2});
            click(dialog, "propertiesButton");
            // Row 2 is now d; after its pool is changed to 40, its detail text uses "\r\n" where
            // the label used "\n".
            detail << dialog.detailText(2);
            selectRows(dialog, {0});
            // Opening row 0 opens b and closes the list, which ends this handler.
            click(dialog, "openButton");
            return dialog.result();
        });
        // The nested new-type sheet gets the second handler and the properties sheet of d the
        // third.
        m_handlers.push_back([](QDialog& d) { return fillNewType(d, QStringLiteral("c:"), 1); });
        m_handlers.push_back([](QDialog& d) {
            child<QSpinBox>(d, "poolSize")->setValue(40);
            click(d, "okButton");
            return d.result();
        });
        // No recent type is seeded, so the list opens on its own at start and the handlers run
        // inside start.
        CMainFrame* frame = start();
        QCOMPARE(m_shown,
            QStringList({QStringLiteral("彩票类型"), QStringLiteral("新建彩票类型"), QStringLiteral("修改彩票类型")}));
        QCOMPARE(detail,
            QStringList({QStringLiteral("b"), QStringLiteral("d"),
                QStringLiteral("号码数:33 正选号数:6 特别号:16\n文件名:b.vrd"), QStringLiteral("b"),
                QStringLiteral("c:"), QStringLiteral("d"), QStringLiteral("c:"),
                QStringLiteral("号码数:40 正选号数:7 特别号:1\r\n文件名:d.vrd")}));
        QVERIFY(QFile::exists(m_data->filePath(QStringLiteral("c.vrd"))));
        // The new type joins the menu unmarked; 打开 opened the first selected type and closed the list.
        QCOMPARE(typeMenuTexts(frame), QStringList({QStringLiteral("b"), QStringLiteral("c:"), QStringLiteral("d")}));
        QCOMPARE(shownTitle(frame), QStringLiteral("Sarvello - b"));
        // Only the opened type is checked in the menu.
        QVERIFY(frame->typeMenu()->actions().at(0)->isChecked());
        QVERIFY(!frame->typeMenu()->actions().at(1)->isChecked());
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
    }

    void deletesFromTheLastSelectedUpwards()
    {
        for (const char* name : {"a", "b", "c", "d"})
            writeType(m_data->path(), QString::fromLatin1(name) + QStringLiteral(".vrd"), name);
        test::PromptRecorder prompts;
        prompts.expect(QStringLiteral("是否删除这些类型？"), Prompt::Answer::Cancel);
        prompts.expect(QStringLiteral("是否删除这些类型？"));
        prompts.expect(QStringLiteral("无法删除文件！"));
        prompts.expect(QStringLiteral("是否删除 a ？"));
        QStringList after;
        m_handlers.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<CTypeManDlg&>(d);
            // Rows 0, 1 and 3 are a, b and d; the first try is cancelled, so the list is
            // unchanged.
            selectRows(dialog, {0, 1, 3});
            click(dialog, "deleteButton");
            after << listTexts(dialog).join(u',');
            // b's file is gone already: deleting stops there, after d and before a.
            QFile::remove(m_data->filePath(QStringLiteral("b.vrd")));
            QTest::keyClick(dialog.list(), Qt::Key_Delete);
            after << listTexts(dialog).join(u',');
            // A single selected type is confirmed by name before it is deleted.
            selectRows(dialog, {0});
            QTest::keyClick(dialog.list(), Qt::Key_Delete);
            after << listTexts(dialog).join(u',');
            return int(QDialog::Rejected);
        });
        CMainFrame* frame = start();
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
        QCOMPARE(after, QStringList({QStringLiteral("a,b,c,d"), QStringLiteral("a,b,c"), QStringLiteral("b,c")}));
        QCOMPARE(prompts.shown().at(1).title, QStringLiteral("删除类型"));
        QCOMPARE(prompts.shown().at(2).title, QStringLiteral("文件错误"));
        // Only c's file is left, while b stays listed in the menu although its file is gone.
        QCOMPARE(TypeCatalogue::dataFileNames(m_data->path()), QStringList{QStringLiteral("c.vrd")});
        QCOMPARE(typeMenuTexts(frame), QStringList({QStringLiteral("b"), QStringLiteral("c")}));
        // After the deletions c holds the first id in the frame's catalogue.
        QCOMPARE(frame->catalogue().idOf(QStringLiteral("c")), TypeCatalogue::kFirstId);
    }

    void theOpenTypeIsClosedBeforeItIsDeleted_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        // Yes saves and closes a so it can be deleted; Cancel keeps a open and undeleted, while b
        // is deleted either way.
        QTest::newRow("saved") << int(Prompt::Answer::Yes) << true;
        QTest::newRow("kept") << int(Prompt::Answer::Cancel) << false;
    }

    void theOpenTypeIsClosedBeforeItIsDeleted()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "a");
        writeType(m_data->path(), QStringLiteral("b.vrd"), "b");
        CMainFrame* frame = start({QStringLiteral("a")});
        QVERIFY(m_app->openType(a));
        // Marking the document changed makes the delete of the open type ask about saving.
        m_app->document()->setModified(true);
        test::PromptRecorder prompts;
        prompts.expect(QStringLiteral("是否删除这些类型？"));
        prompts.expect(QStringLiteral("历史数据已更改，是否保存？"), Prompt::Answer(answer));
        m_handlers.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<CTypeManDlg&>(d);
            selectRows(dialog, {0, 1});
            click(dialog, "deleteButton");
            return int(QDialog::Rejected);
        });
        frame->action(CMainFrame::CmdTypeManagement)->trigger();
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
        QVERIFY(!QFile::exists(m_data->filePath(QStringLiteral("b.vrd"))));
        QCOMPARE(QFile::exists(a), !deleted);
        QCOMPARE(m_app->document()->typeOpen(), !deleted);
        // Kept, the changed draws keep their mark in the title.
        QCOMPARE(shownTitle(frame), deleted ? QStringLiteral("Sarvello") : QStringLiteral("Sarvello - a*"));
        // With both types gone the menu shows a single "无" entry.
        QCOMPARE(typeMenuTexts(frame), deleted ? QStringList{QStringLiteral("无")} : QStringList{QStringLiteral("a")});
    }

    void updatesTellTheTotalAndReloadTheOpenType()
    {
        QTemporaryDir pages;
        const QString pagePath = pages.filePath(QStringLiteral("p.txt"));
        // The page holds the draws that the update fetches from a local file URL.
        test::writeFile(pagePath, test::drawsPage(1001, 2));
        const QString a
            = writeType(m_data->path(), QStringLiteral("a.vrd"), "a", 1, 3, QUrl::fromLocalFile(pagePath).toEncoded());
        writeType(m_data->path(), QStringLiteral("b.vrd"), "b");
        CMainFrame* frame = start({QStringLiteral("a")});
        QVERIFY(m_app->openType(a));
        // A draw typed since the last save is saved before the update rewrites the file.
        frame->historyView()->historyModel()->addDraw(test::makeDraw(900, {1, 2, 3, 4, 5, 6}, 7), true);
        test::PromptRecorder prompts;
        prompts.expect(QStringLiteral("历史数据已更改，是否保存？"), Prompt::Answer::Yes);
        prompts.expect(QStringLiteral("更新完成，总共更新 2 期"));
        prompts.expect(QStringLiteral("更新完成，没有得到任何更新！"));
        prompts.expect(QStringLiteral("全部更新完成！"));
        // run executes the update dialog with exec instead of scripting its controls.
        const Handler run = [](QDialog& d) { return d.exec(); };
        m_handlers.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<CTypeManDlg&>(d);
            selectRows(dialog, {0});
            // The first update fetches two draws and the second finds none; then update-all
            // reports that it is done.
            click(dialog, "updateButton");
            click(dialog, "updateButton");
            click(dialog, "updateAllButton");
            return int(QDialog::Rejected);
        });
        // Three update dialogs open from within the list handler, so the three run handlers are
        // queued right after it.
        m_handlers.insert(m_handlers.end(), {run, run, run});
        frame->action(CMainFrame::CmdTypeManagement)->trigger();
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
        QCOMPARE(prompts.shown().at(1).title, QStringLiteral("自动更新"));
        QCOMPARE(prompts.shown().at(1).icon, Prompt::Icon::Information);
        QCOMPARE(m_shown.count(QStringLiteral("自动更新")), 3);
        // Three draws written, one typed and two fetched make 6, both in the view and in the file.
        QCOMPARE(frame->historyView()->historyModel()->count(), 6);
        QCOMPARE(loadDataFile(a).contents.draws.size(), std::size_t(6));
    }

    void theOpenTypeFollowsPropertiesSavedFromTheList()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "a", 0, 4);
        CMainFrame* frame = start({QStringLiteral("a")});
        QVERIFY(m_app->openType(a));
        m_handlers.push_back([](QDialog& d) {
            // Properties applies to the list's current row, here a, the only type.
            click(d, "propertiesButton");
            return int(QDialog::Rejected);
        });
        m_handlers.push_back([](QDialog& d) {
            child<QSpinBox>(d, "poolSize")->setValue(40);
            click(d, "okButton");
            return d.result();
        });
        frame->action(CMainFrame::CmdTypeManagement)->trigger();
        QCOMPARE(m_app->document()->typeContext().type().poolSize, 40);
        // Saving the open type later keeps the new pool instead of writing the old one back.
        m_app->document()->setModified(true);
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!m_app->document()->isModified());
        QCOMPARE(loadDataFile(a).contents.type.poolSize, 40);
        QCOMPARE(loadDataFile(a).contents.draws.size(), std::size_t(4));
    }

    void aTypeIsNotSavedWhereItCannotBe()
    {
        // The data folder cannot be made: the list says so, and a new type cannot be saved.
        test::writeFile(m_data->filePath(QStringLiteral("plain")), "a file");
        // The data folder is taken from this environment variable, which points into the blocked
        // path.
        qputenv("SARVELLO_DATA_DIR", m_data->filePath(QStringLiteral("plain/Data")).toLocal8Bit());
        test::PromptRecorder prompts;
        prompts.expect(QStringLiteral("无法打开Data目录！"));
        prompts.expect(QStringLiteral("无法保存基本信息！"));
        // The list opened at start only shows the folder error and is rejected; Ctrl+N then opens
        // the new-type sheet.
        m_handlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
        m_handlers.push_back([](QDialog& d) {
            // The sheet stays open after the failure; the user gives up.
            return fillNewType(d, QStringLiteral("x"), 1) == QDialog::Rejected ? int(QDialog::Rejected) : -1;
        });
        CMainFrame* frame = start();
        QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("磁盘错误"));
        QCOMPARE(prompts.shown().at(1).title, QStringLiteral("文件错误"));
        QCOMPARE(prompts.shown().at(1).icon, Prompt::Icon::Error);
        // The failed save leaves no type open and only the "无" menu entry.
        QVERIFY(!m_app->document()->typeOpen());
        QCOMPARE(typeMenuTexts(frame), QStringList{QStringLiteral("无")});
    }

    void aFileThatCannotBeReadWholeIsNotSavedAgain()
    {
        const QString a = writeType(m_data->path(), QStringLiteral("a.vrd"), "a", 0, 20);
        QByteArray bytes = test::readFile(a);
        // Dropping the last 8 bytes leaves a file that can no longer be read whole.
        bytes.chop(8);
        test::writeFile(a, bytes);
        test::PromptRecorder prompts;
        prompts.expect(QStringLiteral("文件数据损坏！\n无法保存基本信息！"));
        m_handlers.push_back([](QDialog& d) {
            click(d, "propertiesButton");
            return int(QDialog::Rejected);
        });
        // Changing the pool on the damaged file is refused with the data-damaged prompt, so
        // nothing is written.
        m_handlers.push_back([](QDialog& d) {
            child<QSpinBox>(d, "poolSize")->setValue(40);
            click(d, "okButton");
            return d.result();
        });
        start();
        QVERIFY2(prompts.problems().isEmpty(), qPrintable(prompts.problems().join(u'\n')));
        // The file keeps its truncated bytes exactly.
        QCOMPARE(test::readFile(a), bytes);
    }

private:
    CMainFrame* start(const QStringList& recentTypes = {})
    {
        {
            QSettings settings(m_settingsPath, QSettings::IniFormat);
            // Recent types are stored as type1, type2 and so on, numbered from 1.
            for (int i = 0; i < recentTypes.size(); ++i)
                settings.setValue(QStringLiteral("Recent Type List/type%1").arg(i + 1), recentTypes[i]);
        }
        return test::startProgram(m_app, m_settingsPath);
    }

    // Fresh folder for each test, made by init.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_other;
    QString m_settingsPath;
    // Owns the running program; reset ends it before the next test.
    std::unique_ptr<CVornelApp> m_app;
    // Handlers are taken from the front in the order dialogs open.
    std::deque<Handler> m_handlers;
    // Titles of every dialog the runner was asked to run, in order.
    QStringList m_shown;
};

QTEST_MAIN(TypeManagementTest)
#include "TypeManagementTest.moc"
