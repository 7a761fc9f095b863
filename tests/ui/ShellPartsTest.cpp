/*
 * Drives the shell's widgets directly and checks what they show and emit: the start page's
 * recent-type links and buttons, the info view's pages, when and where the welcome dialog appears,
 * the Chinese captions of message boxes and file dialogs, and the title-bar buttons of dialogs. A
 * modal dialog is inspected through whenModalShows, which queues its check just before the
 * blocking call so that the check runs inside that dialog's own event loop and then closes the
 * dialog. The welcome tests give runWelcome a runner through setWelcomeRunner and reset it to an
 * empty one at the end. The translation test comes last because the catalogue it installs stays
 * loaded.
 */
#include "core/QtTranslations.h"
#include "history/ui/CDataUpdateDlg.h"
#include "shell/CLSStartView.h"
#include "shell/CLSZiliaoView.h"
#include "shell/FileDialogs.h"
#include "shell/MessageBoxPrompt.h"
#include "shell/WelcomeDialog.h"
#include "support/QtMessageGuard.h"
#include "support/TestFiles.h"

#include <QFileDialog>
#include <QMessageBox>

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace sarvello;

namespace {

// Saves what a widget looks like when SARVELLO_SCREENSHOTS names a folder, to look at by eye.
void saveShot(QWidget& widget, const QString& name)
{
    // An unset or empty variable turns screenshots off, so ordinary runs write no files.
    const QString folder = qEnvironmentVariable("SARVELLO_SCREENSHOTS");
    if (!folder.isEmpty())
        widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Looks up the start page's link for the recent type at index by its object name
// recentType<index>; gives null when the view has no link with that index.
QPushButton* link(CLSStartView& view, int index)
{
    return view.findChild<QPushButton*>(QStringLiteral("recentType%1").arg(index));
}

// Runs `inspect` on the modal dialog that the next call opens, once it shows; a dialog that `inspect` leaves open
// (a failed check) is rejected so that the test goes on.
void whenModalShows(std::function<void(QWidget*)> inspect)
{
    // A zero-delay timer fires only when an event loop next runs, and that is the modal loop of
    // the dialog the caller opens next. So this must be called just before the call that blocks.
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
        QWidget* modal = QApplication::activeModalWidget();
        // QVERIFY returns only from this lambda, so a missing modal skips inspect but does not end
        // the test function.
        QVERIFY(modal);
        inspect(modal);
        // Only a QDialog that is still visible after inspect gets rejected; one that inspect has
        // already accepted or rejected is left alone.
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

class ShellPartsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's test runner calls init before each test function, so every test starts under
    // test::failOnQtMessages.
    void init() { test::failOnQtMessages(); }

    void startPageLinksOpenTheirRecentType()
    {
        CLSStartView view;
        view.resize(1000, 700);
        const QStringList names = {QStringLiteral("双色球"), QStringLiteral("A&B"), QStringLiteral("七乐彩")};
        // A first list of four names, replaced by the next call, checks that setRecentTypes drops
        // the links left over from an earlier, longer list.
        view.setRecentTypes(
            {QStringLiteral("旧的"), QStringLiteral("更旧"), QStringLiteral("最旧"), QStringLiteral("第四")});
        view.setRecentTypes(names);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        saveShot(view, QStringLiteral("start-page"));

        // Three names give links 0 to 2 only, so the fourth link of the first list must be gone
        // and the no-recent label hidden.
        QVERIFY(!link(view, 3));
        QVERIFY(!view.findChild<QLabel*>(QStringLiteral("startNoRecent"))->isVisible());
        QSignalSpy chosen(&view, &CLSStartView::recentTypeChosen);
        // The links are clicked out of order so the test shows that each signal carries the link's
        // own index and not a running click count.
        for (int i : {2, 0, 1}) {
            QPushButton* button = link(view, i);
            QVERIFY(button);
            QVERIFY(button->isVisible());
            // The text ends with the name. For A&B the ampersand is doubled, so the button shows
            // it as a character and does not take it as a shortcut mark.
            QVERIFY(button->text().endsWith(i == 1 ? QStringLiteral("A&&B") : names[i]));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(chosen.size(), 3);
        QCOMPARE(chosen[0][0].toInt(), 2);
        QCOMPARE(chosen[1][0].toInt(), 0);
        QCOMPARE(chosen[2][0].toInt(), 1);

        // An empty list removes every link and shows the startNoRecent label again.
        view.setRecentTypes({});
        QVERIFY(!link(view, 0));
        QVERIFY(view.findChild<QLabel*>(QStringLiteral("startNoRecent"))->isVisible());
        saveShot(view, QStringLiteral("start-page-empty"));
    }

    void startPageLinksOfLongNamesStayInsideTheCard()
    {
        CLSStartView view;
        view.resize(1280, 800);
        // The longest names a type can have: 63 bytes, as 31 Chinese characters or as 63 wide Latin letters.
        const QStringList names = {QString(31, QChar(0x9F98)), QString(63, QLatin1Char('W')), QStringLiteral("七乐彩")};
        view.setRecentTypes(names);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        saveShot(view, QStringLiteral("start-page-long-names"));
        const QFrame* card = view.findChild<QFrame*>(QStringLiteral("startCard"));
        // The area inside the card's frame and its layout margins, where every link must fit.
        const QRect inside = card->contentsRect().marginsRemoved(card->layout()->contentsMargins());
        for (int i = 0; i < names.size(); ++i) {
            QPushButton* button = link(view, i);
            // The size hint is checked as well as the geometry, which shows that the text itself
            // was shortened to fit and was not merely squeezed by the layout. The message names
            // the button that fails.
            QVERIFY2(button->sizeHint().width() <= inside.width(), qPrintable(button->text()));
            QVERIFY(inside.contains(button->geometry()));
            // The tooltip keeps the full name even when the button text is cut short.
            QCOMPARE(button->toolTip(), QStringLiteral("打开彩票类型“%1”").arg(names[i]));
        }
        // Both long names are elided and end in the ellipsis character.
        QVERIFY(link(view, 0)->text().endsWith(QChar(0x2026)));
        QVERIFY(link(view, 1)->text().endsWith(QChar(0x2026)));
        // The short name is not cut. Its text is the position counted from 1, a dot, two spaces
        // and the name.
        QCOMPARE(link(view, 2)->text(), QStringLiteral("3.  七乐彩"));
    }

    void startPageButtonsAskToOpenAFileOrManageTypes()
    {
        CLSStartView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy open(&view, &CLSStartView::openFileRequested);
        QSignalSpy manage(&view, &CLSStartView::typeManagementRequested);
        auto* openButton = view.findChild<QPushButton*>(QStringLiteral("openFileButton"));
        auto* manageButton = view.findChild<QPushButton*>(QStringLiteral("typeManagementButton"));
        QVERIFY(openButton && manageButton);
        QCOMPARE(openButton->text(), QStringLiteral("打开彩票文件…"));

        QTest::mouseClick(openButton, Qt::LeftButton);
        QCOMPARE(open.size(), 1);
        // Type management starts disabled, so a click on it emits nothing until
        // setTypeManagementAvailable(true).
        QVERIFY(!manageButton->isEnabled());
        QTest::mouseClick(manageButton, Qt::LeftButton);
        QCOMPARE(manage.size(), 0);
        view.setTypeManagementAvailable(true);
        QTest::mouseClick(manageButton, Qt::LeftButton);
        QCOMPARE(manage.size(), 1);
        // The open count stays at one, so the manage button does not also emit openFileRequested.
        QCOMPARE(open.size(), 1);
    }

    void infoViewListsTheKeysAndOpensAtEachSection()
    {
        // Called with no argument, pageHtml gives the whole text, and every shortcut and section
        // name in the list must appear in it.
        const QString page = CLSZiliaoView::pageHtml();
        for (const char* key : {"F1", "F4", "F8", "Esc", "Ctrl+S", "Ctrl+U", "Ctrl+N", "Alt+Enter", "历史数据",
                 "过滤缩水", "清单列表", "Data"})
            QVERIFY2(page.contains(QString::fromUtf8(key)), key);

        CLSZiliaoView view;
        view.resize(900, 420);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QScrollBar* bar = view.browser()->verticalScrollBar();
        // Each page opens at its top with its own section first.
        const auto firstSection = [&] {
            const QString text = view.browser()->toPlainText();
            // The first line of the plain text is passed over, and the second is taken as the
            // heading of the page's first section.
            return text.section(u'\n', 1, 1).trimmed();
        };
        view.showPage(CLSZiliaoView::kCommandInfo);
        saveShot(view, QStringLiteral("info-view"));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(firstSection(), QStringLiteral("快捷键"));
        // The page is scrolled to the bottom before the switch, which proves that showPage resets
        // the scroll position for each page.
        bar->setValue(bar->maximum());
        view.showPage(CLSZiliaoView::kCommandResources);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(firstSection(), QStringLiteral("视图指南"));
        saveShot(view, QStringLiteral("info-view-guide"));
        view.showPage(CLSZiliaoView::kCommandOnline);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(firstSection(), QStringLiteral("数据与更新"));
        QCOMPARE(view.currentCommand(), CLSZiliaoView::kCommandOnline);
        // The Ctrl+U shortcut must appear on both the resources page and the online page.
        for (int command : {CLSZiliaoView::kCommandResources, CLSZiliaoView::kCommandOnline})
            QVERIFY(CLSZiliaoView::pageHtml(command).contains(QStringLiteral("Ctrl+U")));
        // Going back to the first page also returns it to the top.
        view.showPage(CLSZiliaoView::kCommandInfo);
        QCOMPARE(bar->value(), 0);
    }

    void welcomeShowsOnlyUntilItIsAccepted()
    {
        QTemporaryDir temp;
        QSettings settings(temp.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        int shown = 0;
        int answer = QDialog::Rejected;
        // setWelcomeRunner gives runWelcome a function to call with the dialog. This one counts
        // the calls and returns the current answer without running the dialog, and it saves a
        // screenshot only on the first call.
        setWelcomeRunner([&](QDialog& dialog) {
            ++shown;
            if (shown == 1)
                saveShot(dialog, QStringLiteral("welcome"));
            return answer;
        });

        // Cancel ends the program and counts as no start at all.
        QVERIFY(!runWelcome(nullptr, settings));
        QCOMPARE(shown, 1);
        answer = QDialog::Accepted;
        // An accepted dialog lets the start go on and is recorded in the settings.
        QVERIFY(runWelcome(nullptr, settings));
        QCOMPARE(shown, 2);
        // Once the dialog has been accepted it is not offered again: the count stays at two and
        // runWelcome still returns true.
        QVERIFY(runWelcome(nullptr, settings));
        QCOMPARE(shown, 2);

        // A fresh read of the settings file, as on the next start.
        QSettings next(temp.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        // A rejection would end the start if the dialog were shown, so a true result here shows
        // that the dialog was skipped.
        answer = QDialog::Rejected;
        QVERIFY(runWelcome(nullptr, next));
        QCOMPARE(shown, 2);
        // The runner is reset so that later tests do not call this lambda, which refers to this
        // function's locals.
        setWelcomeRunner({});
    }

    void welcomeTreatsADamagedEntryAsAFirstStart()
    {
        QTemporaryDir temp;
        QSettings settings(temp.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        int shown = 0;
        setWelcomeRunner([&](QDialog&) {
            ++shown;
            return int(QDialog::Accepted);
        });
        // A non-boolean string, an empty string and a zero must each count as a first start, so
        // the dialog runs once for every value.
        for (const QVariant& value : {QVariant(QStringLiteral("yes please")), QVariant(QString()), QVariant(0)}) {
            settings.setValue(QStringLiteral("Welcome/Shown"), value);
            QVERIFY(runWelcome(nullptr, settings));
        }
        QCOMPARE(shown, 3);
        // After the last acceptance the entry reads back as a proper true.
        QCOMPARE(settings.value(QStringLiteral("Welcome/Shown")).toBool(), true);
        setWelcomeRunner({});
    }

    void messageBoxesNameTheirButtonsInChinese_data()
    {
        // Each row gives the buttons asked for, the captions the box must show, the caption to
        // click and the answer that click must return.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(Prompt::Buttons::Ok) << QStringList{QStringLiteral("确定")} << QStringLiteral("确定")
                            << int(Prompt::Answer::Ok);
        QTest::newRow("ok cancel") << int(Prompt::Buttons::OkCancel)
                                   << QStringList{QStringLiteral("确定"), QStringLiteral("取消")}
                                   << QStringLiteral("取消") << int(Prompt::Answer::Cancel);
        // Yes and No carry the &Y and &N accelerators, while OK and Cancel have none.
        QTest::newRow("yes no") << int(Prompt::Buttons::YesNo)
                                << QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}
                                << QStringLiteral("否(&N)") << int(Prompt::Answer::No);
        QTest::newRow("yes no cancel") << int(Prompt::Buttons::YesNoCancel)
                                       << QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"),
                                              QStringLiteral("取消")}
                                       << QStringLiteral("是(&Y)") << int(Prompt::Answer::Yes);
    }

    void messageBoxesNameTheirButtonsInChinese()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        QFETCH(QString, clicked);
        QFETCH(int, answer);
        QStringList shown;
        QString title;
        whenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            QAbstractButton* target = nullptr;
            // Every caption is collected first. The button clicked is the one whose text matches
            // exactly, accelerator marks included.
            for (QAbstractButton* button : box->buttons()) {
                shown.append(button->text());
                if (button->text() == clicked)
                    target = button;
            }
            QVERIFY(target);
            target->click();
        });
        MessageBoxPrompt prompt;
        const Prompt::Answer given = prompt.ask(QStringLiteral("历史数据已更改，是否保存？"),
            QStringLiteral("自动更新"), Prompt::Buttons(buttons), Prompt::Icon::Question);
        // Both lists are sorted so that the check ignores the order in which the style lays out
        // the buttons.
        shown.sort();
        captions.sort();
        QCOMPARE(shown, captions);
        QCOMPARE(title, QStringLiteral("自动更新"));
        QCOMPARE(int(given), answer);
    }

    void theSaveDialogCompletesTheSuffixAndLeavesTheQuestionToTheCaller()
    {
        QTemporaryDir dir;
        // An existing b.vrd is created first, so saving over it is a case where an overwrite
        // question could come up.
        QVERIFY(QFile(dir.filePath(QStringLiteral("b.vrd"))).open(QIODevice::WriteOnly));
        whenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // The file-name label carries an &N accelerator.
            QCOMPARE(dialog->labelText(QFileDialog::FileName), QStringLiteral("文件名(&N)："));
            // The file type label takes no accelerator: an "&" would show as it is.
            QCOMPARE(dialog->labelText(QFileDialog::FileType), QStringLiteral("保存类型："));
            QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("保存(&S)"));
            QCOMPARE(dialog->labelText(QFileDialog::Reject), QStringLiteral("取消"));
            QCOMPARE(dialog->nameFilters(), QStringList({QStringLiteral("彩票文件 (*.vrd)")}));
            // Only the bare name b is typed, so askSaveFileName must add the vrd suffix.
            dialog->selectFile(QStringLiteral("b"));
            static_cast<QDialog*>(dialog)->accept();
        });
        // No box of the dialog's own asks about the existing b.vrd: the answer comes back at once.
        const QString chosen = askSaveFileName(
            nullptr, QStringLiteral("另存为"), dir.path(), QStringLiteral("彩票文件 (*.vrd)"), QStringLiteral("vrd"));
        // Absolute paths are compared, so a difference in how the temporary directory's path is
        // written does not matter.
        QCOMPARE(
            QFileInfo(chosen).absoluteFilePath(), QFileInfo(dir.filePath(QStringLiteral("b.vrd"))).absoluteFilePath());

        whenModalShows([](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("打开(&O)"));
            dialog->reject();
        });
        // A rejected open dialog gives an empty string.
        QCOMPARE(askOpenFileName(nullptr, QStringLiteral("打开"), dir.path(), QStringLiteral("彩票文件 (*.vrd)")),
            QString());
    }

    void theWelcomeDialogShowsInTheMiddleOfTheScreen()
    {
        QTemporaryDir temp;
        QSettings settings(temp.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        // The hidden main window at start-up, somewhere else on the screen.
        QWidget hidden;
        // The parent window is placed off-centre, so a dialog centred on the parent would fail the
        // screen-centre check.
        hidden.setGeometry(500, 400, 1100, 720);
        QPoint centre;
        QRect screen;
        setWelcomeRunner([&](QDialog& dialog) {
            centre = dialog.geometry().center();
            // The available geometry leaves out areas such as task bars, and that is where the
            // centre is measured.
            screen = dialog.screen()->availableGeometry();
            return int(QDialog::Accepted);
        });
        QVERIFY(runWelcome(&hidden, settings));
        setWelcomeRunner({});
        // The centre may be up to two pixels off to allow for rounding. The message shows the
        // centre that was found.
        QVERIFY2((centre - screen.center()).manhattanLength() <= 2,
            qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    void dialogsAndMessageBoxesHaveOnlyACloseButton()
    {
        const auto check = [](const QWidget* window) {
            const Qt::WindowFlags flags = window->windowFlags();
            QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), window->metaObject()->className());
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
            // Once the hint bits are masked off, the window type must be exactly Qt::Dialog.
            QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        };
        // The welcome and update dialogs are checked as soon as they are built. The message box
        // and the file dialog are checked while they are open.
        WelcomeDialog welcome;
        check(&welcome);
        CDataUpdateDlg update;
        check(&update);
        int checked = 0;
        whenModalShows([&](QWidget* modal) {
            check(modal);
            ++checked;
        });
        MessageBoxPrompt prompt;
        prompt.ask(QStringLiteral("确定是否删除这期号码？"), QString(), Prompt::Buttons::YesNo, Prompt::Icon::Question);
        whenModalShows([&](QWidget* modal) {
            check(modal);
            ++checked;
        });
        askOpenFileName(nullptr, QStringLiteral("打开"), QDir::tempPath(), QStringLiteral("彩票文件 (*.vrd)"));
        // Each of the two modal checks must have run.
        QCOMPARE(checked, 2);
    }

    // Last: the catalogue stays loaded for the rest of the process, as in the program.
    void qtsOwnTextsOfTheFileDialogAreChinese()
    {
        // At least one translation catalogue must load. Nothing unloads it, so any test run after
        // this one would also see Qt's Chinese texts.
        QVERIFY(installQtTranslations(*QCoreApplication::instance()) >= 1);
        QTemporaryDir dir;
        // 10348 ÷ 1024 ≈ 10.1, so the size column is expected to begin with 10.
        QVERIFY(test::writeFile(dir.filePath(QStringLiteral("sample-ssq.vrd")), QByteArray(10348, 'x')));
        QStringList headers;
        QString sizeText;
        whenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            dialog->resize(760, 460);
            // treeView and detailModeButton are object names inside Qt's own widget-based file
            // dialog.
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            auto* model = view->model();
            for (int column = 0; column < model->columnCount(); ++column)
                headers.append(model->headerData(column, Qt::Horizontal).toString());
            // The detail view shows the sizes as Qt writes them.
            dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton"))->click();
            // The file system model fills in its rows in the background, so the test waits until
            // the folder shows a row before reading the size column.
            QTRY_VERIFY(model->rowCount(view->rootIndex()) > 0);
            sizeText = model->index(0, 1, view->rootIndex()).data().toString();
            saveShot(*dialog, QStringLiteral("file-dialog"));
        });
        askOpenFileName(nullptr, QStringLiteral("打开"), dir.path(), QStringLiteral("彩票文件 (*.vrd)"));
        // The test expects four columns, with the first being the name column.
        QCOMPARE(headers.size(), 4);
        QCOMPARE(headers.first(), QStringLiteral("名称"));
        for (const QString& header : headers)
            QVERIFY2(!header.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(header));
        // The size must be written in units; a raw byte count fails.
        QVERIFY2(sizeText.startsWith(QStringLiteral("10.")) && !sizeText.contains(QStringLiteral("bytes")),
            qPrintable(sizeText));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs the private slots in order.
QTEST_MAIN(ShellPartsTest)
#include "ShellPartsTest.moc"
