#pragma once

#include "core/TypeProperties.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidgetItem;
class QPushButton;

namespace sarvello {

class CColorListBox;
class TypeCatalogue;
class TypeContext;

// What the type list needs of the program around it: the type menu, the open type and the way to open one.
class TypeManHost {
public:
    virtual ~TypeManHost() = default;

    virtual const TypeCatalogue* typeMenu() const = 0;
    // The open type, and the data directory the list shows.
    virtual const TypeContext& typeContext() const = 0;
    virtual void addTypeToMenu(const TYPESTRUCT& type) = 0;
    virtual void removeTypeFromMenu(const TYPESTRUCT& type) = 0;
    // The data file of the open type; empty when none is open.
    virtual QString openTypePath() const = 0;
    // Closes the open type after the save question; false when the user keeps it.
    virtual bool closeOpenType() = 0;
    // Asks the save question when the open type has unsaved draws; false when the user cancels.
    virtual bool saveOpenType() = 0;
    // Opens a type (after the save question); false when it did not open.
    virtual bool openType(const QString& path) = 0;
    // Reads the open type's file again, after an update wrote it.
    virtual void reloadOpenType() = 0;
    // The open type's properties were saved from the list; the open type takes them.
    virtual void openTypeChanged(const TypeFileEntry& entry) = 0;
};

// The dialog "彩票类型": every valid data file of the data directory, to create, delete, change, update and open
// types.
class CTypeManDlg : public QDialog {
    Q_OBJECT

public:
    explicit CTypeManDlg(TypeManHost& host, QWidget* parent = nullptr);

    const std::vector<TypeFileEntry>& entries() const { return m_entries; }
    CColorListBox* list() const { return m_list; }

    // The detail text of a row: its numbers and file name.
    QString detailText(int row) const;

    void newType();
    void deleteTypes();
    void showProperties();
    void updateSelected();
    void updateAll();
    void openSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addButton(QPushButton*& button, const QString& text, const char* objectName);
    void loadTypes();
    int insertEntry(const TypeFileEntry& entry);
    void removeRow(int row);
    QList<int> selectedRows() const;
    bool isOpenType(const TypeFileEntry& entry) const;
    // Runs the update dialog in file mode over `entries`; -1 when it was closed before it ended.
    int runUpdate(const std::vector<TypeFileEntry>& entries);
    void showDetail();
    void reloadOpenType();

    TypeManHost& m_host;
    std::vector<TypeFileEntry> m_entries; // in list order
    CColorListBox* m_list;
    QLabel* m_detail;
    QPushButton* m_new = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_properties = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_updateAll = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_close = nullptr;
    bool m_updatesOpenType = false;
};

} // namespace sarvello
