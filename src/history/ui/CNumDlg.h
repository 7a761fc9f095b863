#pragma once

#include "core/Records.h"
#include "core/TypeContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace sarvello {

class CBallQueueStatic;
class CPoolStatic;

// Entry of one draw of the open type: the issue, the numbers picked from the ball pools and the optional sales,
// prize and date fields. On OK the record it was given holds what was entered; on Cancel it is left as it was.
class CNumDlg : public QDialog {
    Q_OBJECT

public:
    enum Mode { AddMode = 0, ModifyMode = 1 };

    // The dialog reads the numbers, pools and captions of `type`, which must outlive it.
    CNumDlg(const TypeContext& type, NUMSTRUCT& draw, Mode mode, QWidget* parent = nullptr);

    CPoolStatic* mainPool() const { return m_mainPool; }
    CPoolStatic* secondPool() const { return m_secondPool; }
    CBallQueueStatic* mainQueue() const { return m_mainQueue; }
    CBallQueueStatic* specialQueue() const { return m_specialQueue; }

    void accept() override;

private:
    void buildControls();
    void layOut();
    void wire();
    void fill();
    QLineEdit* addEdit(const char* name, QRect geometry);
    QLabel* addLabel(const QString& text, QRect geometry);
    bool readNumbers(NUMSTRUCT& draw) const;
    bool hasSpecial() const { return m_type.type().special != 0; }
    bool separatePool() const { return m_type.flags().separateSpecialPool != 0; }

    const TypeContext& m_type;
    NUMSTRUCT& m_draw;
    Mode m_mode;
    QLineEdit* m_issue = nullptr;
    CPoolStatic* m_mainPool = nullptr;
    CPoolStatic* m_secondPool = nullptr;
    CBallQueueStatic* m_mainQueue = nullptr;
    CBallQueueStatic* m_specialQueue = nullptr;
    QLabel* m_noSpecial = nullptr;
    QLabel* m_mainCaption = nullptr;
    QLabel* m_specialCaption = nullptr;
    QLabel* m_prizeCaptions[4] = {};
    QLineEdit* m_sales = nullptr;
    QLineEdit* m_topCount = nullptr;
    QLineEdit* m_topAmount = nullptr;
    QLineEdit* m_secondCount = nullptr;
    QLineEdit* m_secondAmount = nullptr;
    QLineEdit* m_year = nullptr;
    QLineEdit* m_month = nullptr;
    QLineEdit* m_day = nullptr;
};

} // namespace sarvello
