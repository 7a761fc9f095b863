#pragma once

#include "core/TypeProperties.h"

#include <QDialog>

class QTabWidget;

namespace sarvello {

class CTypeInfoPage;
class TypeCatalogue;

// The type property sheet: creates a new type or shows and re-saves an existing one. Its one page is "基本信息";
// the update sources are carried from the old file to the saved one unchanged. OK checks the page and saves the
// type to its data file; the sheet stays open when either fails.
class CTypePropertySheet : public QDialog {
    Q_OBJECT

public:
    // Without `entry` a new type, saved in `dataDir`; `typeMenu` is the type menu whose names a new type must not
    // take.
    CTypePropertySheet(const QString& title, const QString& dataDir, const TypeFileEntry* entry,
        const TypeCatalogue* typeMenu, QWidget* parent = nullptr);

    bool isNewType() const { return m_new; }
    // After OK: the record as saved and the full path of its data file.
    const TYPESTRUCT& record() const { return m_record; }
    QString path() const { return m_path; }
    TypeFileEntry entry() const { return {m_record, m_path}; }

    CTypeInfoPage* infoPage() const { return m_page; }

    void accept() override;

private:
    bool mayStoreNumbers(const TYPESTRUCT& changed);

    bool m_new;
    QString m_dataDir;
    TYPESTRUCT m_record{};
    QString m_path;
    UpdateSources m_sources;
    std::vector<NUMSTRUCT> m_draws;
    // Why the existing file could not be read whole; such a file is not overwritten.
    QString m_loadError;
    const TypeCatalogue* m_typeMenu;
    QTabWidget* m_tabs;
    CTypeInfoPage* m_page;
};

} // namespace sarvello
