/*
 * Handles the type-management commands of the main frame: creating a new type, the type list
 * dialog and the open type's property sheet. newType and showTypeProperties run a
 * CTypePropertySheet over the data directory and the frame's catalogue. manageTypes gives the type
 * list a FrameTypeHost, which turns the list's requests into calls on the catalogue and type menu,
 * the document and the application. The catalogue reports whether a name was really added or
 * removed, and the type menu is rebuilt only then. Accepted property changes to the open type end
 * in applyTypeProperties.
 */
#include "shell/CMainFrame.h"

#include "core/GbkText.h"
#include "core/LotteryKind.h"
#include "history/ui/CTypeManDlg.h"
#include "history/ui/CTypePropertySheet.h"
#include "history/ui/TypeDialogRunner.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"

namespace sarvello {

namespace {

// The type's name field as bytes, bounded by the field's size, so the catalogue matches names as
// they are stored rather than by their text form.
QByteArray nameBytes(const TYPESTRUCT& type)
{
    return gbkFieldBytes(type.name, sizeof type.name);
}

// The frame as the type list sees it.
class FrameTypeHost : public TypeManHost {
public:
    // The host holds references only; manageTypes keeps it on the stack for as long as the dialog
    // runs.
    FrameTypeHost(CMainFrame& frame, CVornelApp& app, CVornelDoc& doc) : m_frame(frame), m_app(app), m_doc(doc) { }

    const TypeCatalogue* typeMenu() const override { return &m_frame.catalogue(); }
    const TypeContext& typeContext() const override { return m_doc.typeContext(); }

    void addTypeToMenu(const TYPESTRUCT& type) override
    {
        // A name that is already listed, or that does not fit, gives a result other than Added and
        // leaves the menu as it is.
        if (m_frame.catalogue().addTypeBytes(nameBytes(type), false) == TypeCatalogue::AddResult::Added)
            m_frame.rebuildTypeMenu();
    }

    void removeTypeFromMenu(const TYPESTRUCT& type) override
    {
        if (m_frame.catalogue().removeTypeBytes(nameBytes(type)))
            m_frame.rebuildTypeMenu();
    }

    QString openTypePath() const override { return m_doc.typeOpen() ? m_doc.pathName() : QString(); }

    // The frame's save questions come first; when the user declines one, this returns false and
    // the type stays open.
    bool closeOpenType() override
    {
        if (!m_frame.canCloseType())
            return false;
        m_frame.closeType();
        return true;
    }

    // With no type open there is nothing to save, so this counts as success.
    bool saveOpenType() override { return !m_doc.typeOpen() || m_doc.saveModified(); }

    bool openType(const QString& path) override { return m_app.openType(path); }

    void reloadOpenType() override
    {
        if (!m_doc.typeOpen())
            return;
        // Clearing the modified flag drops unsaved draws, and the reopen does not ask, so the
        // file's saved contents come back.
        m_doc.setModified(false);
        m_app.openType(m_doc.pathName(), false);
    }

    void openTypeChanged(const TypeFileEntry& entry) override { m_frame.applyTypeProperties(entry); }

private:
    CMainFrame& m_frame;
    CVornelApp& m_app;
    CVornelDoc& m_doc;
};

} // namespace

void CMainFrame::newType()
{
    // Opening the new type replaces the open one, so its save questions are asked before the sheet
    // appears.
    if (!canCloseType())
        return;
    // A null entry makes the sheet create a record; showTypeProperties passes the open type's
    // entry instead.
    CTypePropertySheet sheet(
        QStringLiteral("新建彩票类型"), m_doc.typeContext().dataDir(), nullptr, &m_catalogue, this);
    if (runTypeDialog(sheet) != QDialog::Accepted)
        return;
    if (m_catalogue.addTypeBytes(nameBytes(sheet.record()), false) == TypeCatalogue::AddResult::Added)
        rebuildTypeMenu();
    // Opening it shows its (empty) history, puts its mark in the type menu and records it as a recent type.
    m_app.openType(sheet.path(), false);
}

void CMainFrame::manageTypes()
{
    FrameTypeHost host(*this, m_app, m_doc);
    CTypeManDlg dialog(host, this);
    runTypeDialog(dialog);
}

void CMainFrame::showTypeProperties()
{
    if (!m_doc.typeOpen())
        return;
    const TypeFileEntry entry{m_doc.typeContext().type(), m_doc.pathName()};
    CTypePropertySheet sheet(QStringLiteral("当前彩票属性"), m_doc.typeContext().dataDir(), &entry, &m_catalogue, this);
    if (runTypeDialog(sheet) == QDialog::Accepted)
        applyTypeProperties(sheet.entry());
}

// The open type takes the properties just saved; its draws stay those of the history list.
void CMainFrame::applyTypeProperties(const TypeFileEntry& entry)
{
    TYPESTRUCT type = entry.type;
    type.drawCount = m_doc.typeContext().type().drawCount;
    m_doc.typeContext().amend(type, entry.path);
    // Code 1 marks every view that has been made for a full rebuild the next time it is activated.
    setRefreshCodeOfAllViews(1);
    updateCommandStates();
}

} // namespace sarvello
