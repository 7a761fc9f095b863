/*
 * Lists the type files of the data directory in name order and runs the actions on them: open,
 * new, delete, properties and data update. m_entries and the list widget are kept in step, so one
 * row index names the same entry in both, and after loading only insertEntry and removeRow change
 * them. Everything beyond the list goes through TypeManHost: the data directory, the type menu and
 * the open type, which is asked to close or save before its file is deleted or updated.
 * Sub-dialogs run through runTypeDialog.
 */
#include "history/ui/CTypeManDlg.h"

#include "controls/ui/CColorListBox.h"
#include "controls/ui/DialogFrame.h"
#include "core/GbkText.h"
#include "core/Prompt.h"
#include "core/TypeCatalogue.h"
#include "core/TypeContext.h"
#include "history/ui/CDataUpdateDlg.h"
#include "history/ui/CTypePropertySheet.h"
#include "history/ui/TypeDialogRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvello {

namespace {

// The raw name field, passed at the field's full size, for the name order used by insertEntry.
QByteArray nameBytes(const TYPESTRUCT& type)
{
    return gbkFieldBytes(type.name, sizeof type.name);
}

// canonicalFilePath resolves links and returns empty for a file that does not exist, so such a
// path falls back to its absolute form and can still be compared.
QString samePathKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

CTypeManDlg::CTypeManDlg(TypeManHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_list(new CColorListBox(this)), m_detail(new QLabel(this))
{
    setObjectName(QStringLiteral("typeManDlg"));
    setWindowTitle(QStringLiteral("彩票类型"));
    useDialogTitleBar(this);
    m_list->setObjectName(QStringLiteral("typeList"));
    // Extended selection lets delete and update act on several rows; open and properties use only
    // the first selected row.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_detail->setObjectName(QStringLiteral("detailText"));
    m_detail->setMinimumHeight(m_detail->fontMetrics().lineSpacing() * 2 + 4);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("选择彩票类型:"), this));
    left->addWidget(m_list, 1);
    left->addWidget(m_detail);
    auto* right = new QVBoxLayout;
    const auto add = [&](QPushButton*& button, const QString& text, const char* objectName) {
        addButton(button, text, objectName);
        right->addWidget(button);
    };
    add(m_open, QStringLiteral("打开(&O)"), "openButton");
    right->addSpacing(8);
    add(m_new, QStringLiteral("新建(&N)"), "newButton");
    add(m_delete, QStringLiteral("删除(&D)"), "deleteButton");
    add(m_properties, QStringLiteral("属性(&M)"), "propertiesButton");
    right->addSpacing(8);
    add(m_update, QStringLiteral("更新(&U)"), "updateButton");
    add(m_updateAll, QStringLiteral("全部更新(&P)"), "updateAllButton");
    right->addStretch(1);
    add(m_close, QStringLiteral("关闭(&C)"), "closeButton");
    // Every button is made with autoDefault off, so Enter goes to open rather than to whichever
    // button has the focus.
    m_open->setDefault(true);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(480, 360);

    connect(m_open, &QPushButton::clicked, this, &CTypeManDlg::openSelected);
    connect(m_new, &QPushButton::clicked, this, &CTypeManDlg::newType);
    connect(m_delete, &QPushButton::clicked, this, &CTypeManDlg::deleteTypes);
    connect(m_properties, &QPushButton::clicked, this, &CTypeManDlg::showProperties);
    connect(m_update, &QPushButton::clicked, this, &CTypeManDlg::updateSelected);
    connect(m_updateAll, &QPushButton::clicked, this, &CTypeManDlg::updateAll);
    connect(m_close, &QPushButton::clicked, this, &CTypeManDlg::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CTypeManDlg::openSelected);
    connect(m_list, &QListWidget::currentRowChanged, this, &CTypeManDlg::showDetail);
    m_list->installEventFilter(this);

    loadTypes();
}

bool CTypeManDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Delete pressed in the list deletes the selected types, and the event is consumed so the list
    // does not handle it too.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteTypes();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CTypeManDlg::addButton(QPushButton*& button, const QString& text, const char* objectName)
{
    button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
}

void CTypeManDlg::loadTypes()
{
    // A failed listing still shows whatever entries m_entries holds.
    if (!listTypeFiles(m_host.typeContext().dataDir(), m_entries))
        prompt().message(QStringLiteral("无法打开Data目录！"), Prompt::Icon::Error, QStringLiteral("磁盘错误"));
    for (const TypeFileEntry& entry : m_entries)
        m_list->addItem(typeName(entry.type));
    if (!m_entries.empty()) {
        m_list->setCurrentRow(0);
        m_list->item(0)->setSelected(true);
    }
    // Called for an empty list as well, where current row -1 gives an empty detail.
    showDetail();
}

QString CTypeManDlg::detailText(int row) const
{
    // Row -1 is what the list reports when no row is current.
    if (row < 0 || row >= int(m_entries.size()))
        return {};
    return typeDetailText(m_entries[std::size_t(row)]);
}

void CTypeManDlg::showDetail()
{
    QString text = detailText(m_list->currentRow());
    m_detail->setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Puts an entry at its place by name and returns its row.
int CTypeManDlg::insertEntry(const TypeFileEntry& entry)
{
    // upper_bound puts the entry after any with an equal name, and the list row gets the same
    // index, so both stay sorted alike; this needs m_entries to be in name order already.
    const auto at = std::upper_bound(
        m_entries.begin(), m_entries.end(), entry, [](const TypeFileEntry& a, const TypeFileEntry& b) {
            return gbkNameLess(nameBytes(a.type), nameBytes(b.type));
        });
    const int row = int(at - m_entries.begin());
    m_entries.insert(at, entry);
    m_list->insertItem(row, typeName(entry.type));
    return row;
}

void CTypeManDlg::removeRow(int row)
{
    m_entries.erase(m_entries.begin() + row);
    // takeItem hands the item back without an owner, so it is deleted here.
    delete m_list->takeItem(row);
}

QList<int> CTypeManDlg::selectedRows() const
{
    // Rows come out in ascending order, which deleteTypes relies on when it walks them backwards.
    QList<int> rows;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            rows.append(row);
    }
    return rows;
}

bool CTypeManDlg::isOpenType(const TypeFileEntry& entry) const
{
    const QString open = m_host.openTypePath();
    // With no type open the path is empty and nothing matches.
    return !open.isEmpty() && samePathKey(open) == samePathKey(entry.path);
}

void CTypeManDlg::newType()
{
    CTypePropertySheet sheet(
        QStringLiteral("新建彩票类型"), m_host.typeContext().dataDir(), nullptr, m_host.typeMenu(), this);
    // On cancel nothing changes, because the sheet writes its file only when it is accepted.
    if (runTypeDialog(sheet) != QDialog::Accepted)
        return;
    const int row = insertEntry(sheet.entry());
    m_list->clearSelection();
    m_list->setCurrentRow(row);
    m_list->item(row)->setSelected(true);
    m_list->scrollToItem(m_list->item(row));
    m_host.addTypeToMenu(sheet.record());
}

void CTypeManDlg::showProperties()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // Copied, since removeRow below erases the element this would otherwise refer to.
    const TypeFileEntry entry = m_entries[std::size_t(rows.first())];
    CTypePropertySheet sheet(
        QStringLiteral("修改彩票类型"), m_host.typeContext().dataDir(), &entry, m_host.typeMenu(), this);
    if (runTypeDialog(sheet) != QDialog::Accepted)
        return;
    // The saved entry replaces the old one by removal and insertion, so its row follows the name
    // order again.
    removeRow(rows.first());
    const int row = insertEntry(sheet.entry());
    m_list->clearSelection();
    m_list->setCurrentRow(row);
    m_list->item(row)->setSelected(true);
    if (isOpenType(sheet.entry()))
        m_host.openTypeChanged(sheet.entry());
}

void CTypeManDlg::deleteTypes()
{
    QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QString question = rows.size() == 1
        ? QStringLiteral("是否删除 %1 ？").arg(typeName(m_entries[std::size_t(rows.first())].type))
        : QStringLiteral("是否删除这些类型？");
    if (!prompt().okCancel(question, Prompt::Icon::Question, QStringLiteral("删除类型")))
        return;
    // The open type goes only after its own save question; kept, it is not deleted.
    const auto open
        = std::find_if(rows.begin(), rows.end(), [this](int row) { return isOpenType(m_entries[std::size_t(row)]); });
    // Declining the close drops only that row; the other selected types are still deleted.
    if (open != rows.end() && !m_host.closeOpenType())
        rows.erase(open);
    // Highest row first, so removing a row never shifts the rows still to come: for rows {1, 3},
    // row 3 goes before row 1. A failed file removal ends the loop and leaves that row and every
    // lower one in place.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const TypeFileEntry entry = m_entries[std::size_t(*it)];
        if (!QFile::remove(entry.path)) {
            prompt().message(QStringLiteral("无法删除文件！"), Prompt::Icon::Error, QStringLiteral("文件错误"));
            break;
        }
        m_host.removeTypeFromMenu(entry.type);
        removeRow(*it);
    }
    showDetail();
}

int CTypeManDlg::runUpdate(const std::vector<TypeFileEntry>& entries)
{
    // The update writes the files; unsaved draws of the open type would be lost when it is read again.
    m_updatesOpenType = std::any_of(entries.begin(), entries.end(), [this](const auto& e) { return isOpenType(e); });
    if (m_updatesOpenType && !m_host.saveOpenType())
        return -1;
    CDataUpdateDlg dialog(this);
    // File mode over the queued entries, with the flags of the open type's context passed on.
    dialog.engine().setMode(DataUpdateEngine::Mode::File);
    dialog.engine().setOpenTypeFlags(m_host.typeContext().flags());
    for (const TypeFileEntry& entry : entries)
        dialog.engine().enqueue({entry.type, entry.path});
    if (runTypeDialog(dialog) != QDialog::Accepted)
        return -1;
    // -1 covers both a cancelled save question and a dialog that was not accepted; otherwise the
    // engine's total.
    return dialog.engine().total();
}

void CTypeManDlg::updateSelected()
{
    std::vector<TypeFileEntry> queue;
    for (int row : selectedRows())
        queue.push_back(m_entries[std::size_t(row)]);
    if (queue.empty())
        return;
    const int total = runUpdate(queue);
    if (total < 0)
        return;
    // No updated draws gives its own message and skips the reload.
    if (total < 1) {
        prompt().message(
            QStringLiteral("更新完成，没有得到任何更新！"), Prompt::Icon::Information, QStringLiteral("自动更新"));
        return;
    }
    prompt().message(
        QStringLiteral("更新完成，总共更新 %1 期").arg(total), Prompt::Icon::Information, QStringLiteral("自动更新"));
    reloadOpenType();
}

void CTypeManDlg::updateAll()
{
    const int total = runUpdate(m_entries);
    if (total < 0)
        return;
    // The closing message is shown whether or not anything was updated.
    if (total >= 1)
        reloadOpenType();
    prompt().message(QStringLiteral("全部更新完成！"), Prompt::Icon::Information, QStringLiteral("自动更新"));
}

// Only a type the update wrote is read again: the others keep what the user has not saved yet.
void CTypeManDlg::reloadOpenType()
{
    // m_updatesOpenType holds the result of the most recent runUpdate.
    if (m_updatesOpenType)
        m_host.reloadOpenType();
}

void CTypeManDlg::openSelected()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The dialog closes only when the host reports that the type opened.
    if (m_host.openType(m_entries[std::size_t(rows.first())].path))
        accept();
}

} // namespace sarvello
