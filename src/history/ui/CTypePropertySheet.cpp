/*
 * Runs the property dialog for one type. For an existing type it first reads the data file and
 * keeps its update sources and stored draws; a new type starts from default values. The single
 * CTypeInfoPage edits the record, and accept checks the page input, asks about stored draws that
 * the new numbers leave out, and writes the file. Only after that write succeeds does it take the
 * saved record and path and close.
 */
#include "history/ui/CTypePropertySheet.h"

#include "controls/ui/DialogFrame.h"
#include "core/DataFile.h"
#include "core/GbkText.h"
#include "core/Prompt.h"
#include "core/TypeCatalogue.h"
#include "history/ui/CTypeInfoPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sarvello {

CTypePropertySheet::CTypePropertySheet(const QString& title, const QString& dataDir, const TypeFileEntry* entry,
    const TypeCatalogue* typeMenu, QWidget* parent)
    : QDialog(parent), m_new(entry == nullptr), m_dataDir(dataDir), m_typeMenu(typeMenu), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("typePropertySheet"));
    setWindowTitle(title);
    useDialogTitleBar(this);
    if (entry) {
        m_record = entry->type;
        m_path = entry->path;
        const DataFileLoad load = loadDataFile(m_path);
        // A load counts as failed when it is not ok or reports any error text, and a failure with
        // no text gets a generic message.
        if (!load.ok || !load.error.isEmpty())
            m_loadError = load.error.isEmpty() ? QStringLiteral("文件数据损坏！") : load.error;
        // Sources and draws are taken even from a failed load; accept then refuses to save, so
        // they are never written back.
        m_sources = load.contents.sources;
        m_draws = load.contents.draws;
        // Without a good load, the record passed in from the list stays in use.
        if (load.ok)
            m_record = load.contents.type;
    } else {
        m_record = newTypeDefaults();
    }
    m_page = new CTypeInfoPage(m_record, !m_new, m_tabs);
    m_tabs->addTab(m_page, QStringLiteral("基本信息"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CTypePropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTypePropertySheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    m_page->selectName();
}

void CTypePropertySheet::accept()
{
    // Re-saving a file that could not be read whole would lose what could not be read.
    if (!m_loadError.isEmpty()) {
        prompt().message(
            m_loadError + QStringLiteral("\n无法保存基本信息！"), Prompt::Icon::Error, QStringLiteral("文件错误"));
        return;
    }
    TYPESTRUCT changed = m_record;
    // Without a type menu no name counts as taken; idOf returning 0 means the name has no id.
    const auto nameTaken = [this](const QString& name) { return m_typeMenu && m_typeMenu->idOf(name) != 0; };
    // changed starts as a copy of m_record, and m_record itself is replaced only after a
    // successful save.
    const TypePageCheck check = checkTypePage(m_page->input(), !m_new, changed, nameTaken);
    if (!check.accepted()) {
        m_tabs->setCurrentWidget(m_page);
        if (check.result == TypePageCheck::NoName || check.result == TypePageCheck::NameTaken)
            m_page->selectName();
        prompt().message(check.message, Prompt::Icon::Warning, check.title);
        return;
    }
    if (!mayStoreNumbers(changed))
        return;
    // A copy, so a failed save leaves m_path as it was.
    QString path = m_path;
    const QString error = saveTypeFile(m_dataDir, changed, path, m_sources, m_draws);
    if (!error.isEmpty()) {
        // Nothing was written; the user may try again or cancel.
        prompt().message(error, Prompt::Icon::Error, QStringLiteral("文件错误"));
        return;
    }
    m_record = changed;
    m_path = path;
    QDialog::accept();
}

// A smaller pool or fewer numbers leave stored draws the type no longer allows. They are kept as they are; the
// user decides whether to go on.
bool CTypePropertySheet::mayStoreNumbers(const TYPESTRUCT& changed)
{
    // When no stored draw falls outside, the save goes ahead without asking.
    const int outside = drawsOutsideType(m_record, changed, m_draws);
    if (outside == 0)
        return true;
    return prompt().okCancel(
        QStringLiteral("有 %1 期历史数据的号码不符合新的号码总数或正选号数，这些数据将原样保留。\n是否继续保存？")
            .arg(outside),
        Prompt::Icon::Question, QStringLiteral("彩票类型"));
}

} // namespace sarvello
