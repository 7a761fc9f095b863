#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

namespace sarvello {

class CPoolStatic;
class TypeContext;

// "分组号码设定": a ball pool of the open type's main numbers showing a group; any number of balls, no bankers.
class CGroupDlg : public QDialog {
    Q_OBJECT

public:
    CGroupDlg(const TypeContext& type, const std::vector<uint8_t>& numbers, QWidget* parent = nullptr);

    // The numbers selected now, ascending.
    std::vector<uint8_t> numbers() const;
    CPoolStatic* pool() const { return m_pool; }

private:
    CPoolStatic* m_pool = nullptr;
};

} // namespace sarvello
