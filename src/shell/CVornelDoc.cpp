/*
 * Holds the open type's draws, purchase list and modified flag, and runs the save chain.
 * saveModified asks the user and calls save. save falls back to saveAs when there is no path yet,
 * and both end in saveDocument, which writes through saveTypeDocument and clears the flag. Any
 * drawsChanged from the history sets the flag, and closeType resets it.
 */
#include "shell/CVornelDoc.h"

#include "core/LotteryKind.h"
#include "core/Prompt.h"
#include "core/TypeDocument.h"
#include "shell/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace sarvello {

CVornelDoc::CVornelDoc(QObject* parent)
    : QObject(parent), m_type(new TypeContext(this)), m_draws(new DrawHistory(this)),
      m_selection(new NextDrawSelectionModel(this))
{
    // Every drawsChanged marks the document modified, so an edit made through the history list
    // reaches the save query without the view calling setModified itself.
    connect(m_draws, &DrawHistory::drawsChanged, this, [this] { setModified(true); });
}

void CVornelDoc::closeType()
{
    m_draws->clear();
    m_type->close();
    m_purchaseList = PurchaseList{};
    m_typeOpen = false;
    // Comes after the clear, so a drawsChanged sent by clearing cannot leave the flag set;
    // modifiedSet is still emitted for the views.
    setModified(false);
}

void CVornelDoc::setModified(bool modified)
{
    m_modified = modified;
    emit modifiedSet(modified);
}

bool CVornelDoc::addSelectedNumbers(const NextDrawSelection& selection)
{
    // The purchase list decides whether the selection is taken, given the open type's record and
    // flags; the signal follows only a real addition.
    const bool added = m_purchaseList.addSelectedNumbers(selection, m_type->type(), m_type->flags());
    if (added)
        emit purchaseListChanged();
    return added;
}

int CVornelDoc::addResultList(const ResultRows& results, const BetSource& source)
{
    const int added = m_purchaseList.addResultList(results, source, m_type->flags());
    // The count of rows taken; zero means none were added and no signal is sent.
    if (added > 0)
        emit purchaseListChanged();
    return added;
}

bool CVornelDoc::saveModified()
{
    // Nothing changed: nothing to ask, and the caller goes on as if saved.
    if (!m_modified)
        return true;
    // Yes returns the save's own result, so a failed save or a cancelled Save As also stops the
    // caller; any answer but Yes or No counts as Cancel.
    switch (prompt().yesNoCancel(QStringLiteral("历史数据已更改，是否保存？"), Prompt::Icon::Question)) {
    case Prompt::Answer::Yes:
        return save();
    case Prompt::Answer::No:
        return true;
    default:
        return false;
    }
}

bool CVornelDoc::save()
{
    // A document without a path has to get one from the user first.
    if (m_path.isEmpty())
        return saveAs();
    return saveDocument(m_path);
}

bool CVornelDoc::saveAs()
{
    QWidget* parent = QApplication::activeWindow();
    QString target = askSaveFileName(
        parent, QStringLiteral("另存为"), m_path, QStringLiteral("彩票文件 (*.vrd)"), QStringLiteral("vrd"));
    // An empty name is Cancel, from the dialog or from a test hook.
    if (target.isEmpty())
        return false;
    // A typed "b" becomes "b.vrd"; "b.txt" keeps its own suffix.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".vrd");
    // Made absolute so that the later comparison with the document path compares like with like.
    target = QFileInfo(target).absoluteFilePath();
    // Asked for the completed name: "b" typed in the dialog may be b.vrd, another type's data file.
    const QFileInfo existing(target);
    // The dialog was told not to confirm overwrites, so this is the only replace question, asked
    // about the completed name.
    if (existing.exists() && !existing.isDir()
        && !prompt().yesNo(QStringLiteral("%1 已存在。\n要替换它吗？").arg(QDir::toNativeSeparators(target)),
            Prompt::Icon::Warning, QStringLiteral("确认另存为")))
        return false;
    if (!saveDocument(target))
        return false;
    // A save onto the current path emits nothing.
    if (target != m_path) {
        m_path = target;
        emit pathChanged(m_path);
    }
    return true;
}

bool CVornelDoc::saveDocument(const QString& path)
{
    // With no type open there is no history to write.
    if (!m_typeOpen) {
        prompt().message(QStringLiteral("无法保存文件"), Prompt::Icon::Error);
        return false;
    }
    // QFileInfo comparison looks at the files rather than the strings, so another spelling of the
    // damaged file's path still matches.
    const bool overDamaged = !m_damagedFile.isEmpty() && QFileInfo(path) == QFileInfo(m_damagedFile);
    if (!saveTypeDocument(path, m_type->filePath(), m_type->type(), m_draws->draws(), nullptr, overDamaged))
        return false;
    // Once written over successfully, the damaged file is forgotten and later saves are ordinary.
    if (overDamaged)
        m_damagedFile.clear();
    // Cleared only after a successful write; a failed one leaves the draws marked modified.
    setModified(false);
    return true;
}

} // namespace sarvello
