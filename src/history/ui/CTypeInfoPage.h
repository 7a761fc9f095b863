#pragma once

#include "core/TypeProperties.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace sarvello {

// The page "基本信息" of the type property sheet: the type's name, its kind and its numbers. A new type may set
// everything; an existing type keeps its name and kind, and only the numbers of kinds 0 and 2 stay editable.
class CTypeInfoPage : public QWidget {
    Q_OBJECT

public:
    CTypeInfoPage(const TYPESTRUCT& record, bool existing, QWidget* parent = nullptr);

    // The controls' values, for the page check.
    TypePageInput input() const;
    // Puts the focus on the name and selects it whole.
    void selectName();

private:
    void applyKind(int kind);
    void limitName();

    bool m_existing;
    int m_kind;
    QLineEdit* m_name;
    std::array<QRadioButton*, 6> m_kinds{};
    QLabel* m_poolRange;
    QSpinBox* m_pool;
    QLabel* m_mainLabel;
    QLabel* m_mainRange;
    QSpinBox* m_main;
    QRadioButton* m_specialYes;
    QRadioButton* m_specialNo;
};

} // namespace sarvello
