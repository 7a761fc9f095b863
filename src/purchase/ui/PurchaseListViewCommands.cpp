// The commands of the purchase list view: delete, clear, filter, prize check, show in another view, save, load,
// print and PDF export.
#include "purchase/ui/CLSPurchaseListView.h"

#include "controls/ui/BusyCursor.h"
#include "core/LotteryKind.h"
#include "core/Prompt.h"
#include "core/TypeContext.h"
#include "purchase/PrizeCheck.h"
#include "purchase/PurchaseCells.h"
#include "purchase/PurchaseCommands.h"
#include "purchase/PurchaseListFiles.h"
#include "purchase/PurchaseListPrinter.h"
#include "purchase/PurchaseModel.h"
#include "purchase/PurchaseOrder.h"
#include "purchase/ui/CPurchaseBingoDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

namespace sarvello {

namespace {

// Completes a name typed without a suffix and asks before an existing file is replaced. Empty when the user
// declined.
QString completedTarget(QString path, const QString& suffix, const QString& caption)
{
    // An empty path, as from a cancelled file dialog, stays empty and so stops the caller.
    if (path.isEmpty())
        return {};
    // A suffix is appended only when there is none: "list" becomes "list.txt", while "list.qd"
    // stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    const QFileInfo existing(path);
    // Only an existing file that is not a folder asks. Answering no returns empty, so nothing is
    // written.
    if (existing.exists() && !existing.isDir()
        && !prompt().yesNo(QStringLiteral("%1 已存在。\n要替换它吗？").arg(QDir::toNativeSeparators(path)),
            Prompt::Icon::Warning, caption))
        return {};
    return path;
}

// Moves a view to the far end of its content: lists to their last row, scrolled views to the end of each bar.
void scrollToFarEnd(QWidget* view)
{
    // Item views jump to their last row. Other scroll areas, like this view, move each bar that
    // has a range to its maximum.
    if (auto* list = qobject_cast<QAbstractItemView*>(view)) {
        list->scrollToBottom();
        return;
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view)) {
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            if (bar->maximum() > bar->minimum())
                bar->setValue(bar->maximum());
        }
    }
}

} // namespace

QString CLSPurchaseListView::lastDirectory() const
{
    return m_directory.isEmpty() ? QDir::currentPath() : m_directory;
}

void CLSPurchaseListView::deleteBet()
{
    // Without a valid current row the command does nothing.
    if (m_current < 0 || m_current >= m_list.size())
        return;
    // A false answer from deleteBetWithQuestion skips the refresh.
    if (!deleteBetWithQuestion(m_list, m_current))
        return;
    listChanged();
}

void CLSPurchaseListView::clearList()
{
    m_list.clear();
    m_current = -1;
    listChanged();
}

void CLSPurchaseListView::filterDuplicateBets()
{
    {
        BusyCursor busy;
        filterDuplicates(m_list, [this](int done, int total) { setProgress(done, total); });
        endProgress();
    }
    listChanged();
}

void CLSPurchaseListView::showInView(int viewCommand)
{
    const std::optional<NextDrawSelection> selection = selectionOfBet(m_list, m_current);
    // No selection for the current bet means the view is left as it is.
    if (!selection)
        return;
    m_doc.nextDrawSelection().setSelection(*selection);
    m_frame.setRefreshCodeOfAllViews(2);
    m_frame.switchView(viewCommand);
    // The scroll happens only when the switch really made the requested view the active one.
    if (m_frame.activeCommand() == viewCommand)
        scrollToFarEnd(m_frame.activeView());
}

void CLSPurchaseListView::prizeCheck()
{
    const TypeContext& current = m_doc.typeContext();
    CPurchaseBingoDlg dialog(m_doc.draws(), current.type(), this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const std::optional<NUMSTRUCT> draw = dialog.selectedDraw();
    if (!draw)
        return;
    // The chosen draw's text is shown before the check runs.
    m_drawLabel->setText(checkedDrawText(*draw, current.type()));
    {
        BusyCursor busy;
        runPrizeCheck(
            m_list, *draw, current.type(), current.flags(), [this](int done, int total) { setProgress(done, total); });
        endProgress();
    }
    listChanged();
}

bool CLSPurchaseListView::save()
{
    const QString caption = QStringLiteral("保存购买清单");
    const QString proposed = QDir(lastDirectory()).filePath(proposedPurchaseFileName(QDate::currentDate()));
    const QString chosen = askSaveFileName(this, caption, proposed,
        QStringLiteral("清单文件(*.qd);;文本文件 (*.txt);;所有文件 (*.*)"), QStringLiteral("txt"));
    const QString path = completedTarget(chosen, QStringLiteral("txt"), caption);
    if (path.isEmpty())
        return false;
    // The folder is remembered as soon as a path is chosen, before the write succeeds or fails.
    m_directory = QFileInfo(path).absolutePath();
    BusyCursor busy;
    const TypeContext& current = m_doc.typeContext();
    return savePurchaseList(path, m_list, current.type(), current.flags());
}

bool CLSPurchaseListView::queryClose()
{
    // The result of promptSaveList, which may call save, decides whether the view may close.
    return sarvello::promptSaveList(m_list, [this] { return save(); });
}

void CLSPurchaseListView::load()
{
    // An unsaved list is offered for saving first, as on closing. A false result stops the load.
    if (!sarvello::promptSaveList(m_list, [this] { return save(); }))
        return;
    const QString path = askOpenFileName(this, QStringLiteral("载入购买清单"), lastDirectory(),
        QStringLiteral("所有支持文件(*.qd *.txt);;清单文件(*.qd);;文本文件 (*.txt)"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    m_directory = QFileInfo(path).absolutePath();
    {
        BusyCursor busy;
        loadPurchaseList(path, m_list, m_doc.typeContext().flags());
    }
    // After a load, no row is current and the list is shown from its top.
    m_current = -1;
    verticalScrollBar()->setValue(0);
    listChanged();
}

int CLSPurchaseListView::printTo(QPrinter& printer) const
{
    const TypeContext& current = m_doc.typeContext();
    QPainter painter;
    // A printer the painter cannot open yields 0 pages and prints nothing.
    if (!painter.begin(&printer))
        return 0;
    const int pages = PurchaseListPrinter(m_list, current.type(), current.flags()).printAll(painter, printer);
    painter.end();
    return pages;
}

void CLSPurchaseListView::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("购买清单"));
    // The page count from printTo is dropped, since the preview and the runner only need the pages
    // painted.
    const auto paint = [this](QPrinter* target) { printTo(*target); };
    if (m_runPrint) {
        m_runPrint(printer, paint);
        return;
    }
    // Printing starts with the preview; its own button sends the pages to the printer.
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("打印预览"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, paint);
    preview.exec();
}

void CLSPurchaseListView::exportPdf()
{
    const QString caption = QStringLiteral("导出PDF");
    const QString proposed
        = QDir(lastDirectory()).filePath(proposedPurchaseFileName(QDate::currentDate()) + QStringLiteral(".pdf"));
    const QString path = completedTarget(
        askSaveFileName(this, caption, proposed, QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf")),
        QStringLiteral("pdf"), caption);
    if (path.isEmpty())
        return;
    m_directory = QFileInfo(path).absolutePath();
    // writePurchasePdf fills saved. It is checked once the busy cursor is gone, so any error
    // message shows with the normal cursor.
    SaveResult saved;
    {
        BusyCursor busy;
        const TypeContext& current = m_doc.typeContext();
        writePurchasePdf(path, m_list, current.type(), current.flags(), QDate::currentDate(), &saved);
    }
    if (!saved)
        prompt().messageWithDetail(QStringLiteral("无法保存文件"), saveFailureDetail(path, saved), Prompt::Icon::Error);
}

} // namespace sarvello
