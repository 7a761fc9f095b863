#pragma once

#include "core/DrawHistory.h"
#include "core/NextDrawSelection.h"
#include "core/TypeContext.h"
#include "purchase/PurchaseList.h"

#include <QObject>
#include <QString>

namespace sarvello {

// The one document: the draws of the open type, the path of the data file, the modified flag, the save query and
// saving, and what else belongs to the open type: the next-draw selection and the purchase list.
class CVornelDoc : public QObject {
    Q_OBJECT

public:
    explicit CVornelDoc(QObject* parent = nullptr);

    // The draws of the open type; views read them, the history list and the open change them.
    DrawHistory& draws() { return *m_draws; }
    // The open type: its record, kind, flags and data file.
    TypeContext& typeContext() { return *m_type; }
    const TypeContext& typeContext() const { return *m_type; }
    NextDrawSelectionModel& nextDrawSelection() { return *m_selection; }
    PurchaseList& purchaseList() { return m_purchaseList; }
    // Tells the purchase list's readers that bets were added.
    void notifyPurchaseListChanged() { emit purchaseListChanged(); }
    // The two ways other views add bets (see PurchaseList); the list view shows the new rows at once.
    bool addSelectedNumbers(const NextDrawSelection& selection);
    int addResultList(const ResultRows& results, const BetSource& source);

    // Forgets the open type: no draws, an empty selection and purchase list, not modified.
    void closeType();

    // True while a type is open (the history list exists).
    bool typeOpen() const { return m_typeOpen; }
    void setTypeOpen(bool open) { m_typeOpen = open; }

    QString pathName() const { return m_path; }
    void setPathName(const QString& path) { m_path = path; }

    bool isModified() const { return m_modified; }
    // Stores the flag and, whatever its value, marks every view for a refresh.
    void setModified(bool modified);

    // Asks "历史数据已更改，是否保存？" when the draws changed. False when the user cancels or the save fails.
    bool saveModified();

    // Saves to the document path, or to a path the user chooses. False (after the message) when nothing was saved.
    bool save();
    bool saveAs();
    bool saveDocument(const QString& path);

    // The data file the open type came from when its draws could not all be read (empty when they could). The first
    // save over it keeps the old file beside it.
    void setDamagedFile(const QString& path) { m_damagedFile = path; }
    QString damagedFile() const { return m_damagedFile; }

signals:
    void modifiedSet(bool modified);
    void purchaseListChanged();
    // A save under a new name made `path` the document path.
    void pathChanged(const QString& path);

private:
    TypeContext* m_type;
    DrawHistory* m_draws;
    NextDrawSelectionModel* m_selection;
    PurchaseList m_purchaseList;
    QString m_path;
    QString m_damagedFile;
    bool m_modified = false;
    bool m_typeOpen = false;
};

} // namespace sarvello
