#pragma once

#include "reduction/ui/CWheelViewFilterPage.h"

#include <functional>

namespace sarvello {

// The seven pages of the filter sheet, small enough to live together; their rows follow the settings keys.

// 基本过滤
class CWheelViewFilterPage1 : public CWheelViewFilterPage {
    Q_OBJECT

public:
    // Kinds whose draws may repeat a number filter the same-number count instead of consecutive numbers.
    CWheelViewFilterPage1(QSettings* settings, bool repeatsAllowed, QWidget* parent = nullptr);
};

// 区间过滤: zones of the pool, starting from a division of it, not stored.
class CWheelViewFilterPage2 : public CWheelViewFilterPage {
    Q_OBJECT

public:
    CWheelViewFilterPage2(int numberBase, int poolSize, QWidget* parent = nullptr);
};

// 间距过滤
class CWheelViewFilterPage3 : public CWheelViewFilterPage {
    Q_OBJECT

public:
    explicit CWheelViewFilterPage3(QSettings* settings, QWidget* parent = nullptr);
};

// 余数过滤
class CWheelViewFilterPage4 : public CWheelViewFilterPage {
    Q_OBJECT

public:
    explicit CWheelViewFilterPage4(QSettings* settings, QWidget* parent = nullptr);
};

// 特殊过滤
class CWheelViewFilterPage5 : public CWheelViewFilterPage {
    Q_OBJECT

public:
    explicit CWheelViewFilterPage5(QSettings* settings, QWidget* parent = nullptr);
};

// 分组过滤一 (groups 1-5) and 分组过滤二 (groups 6-10): each row's button edits its group.
class CWheelViewGroupPage : public CWheelViewFilterPage {
    Q_OBJECT

public:
    using EditGroup = std::function<void(int group)>;
    CWheelViewGroupPage(int firstGroup, EditGroup edit, QWidget* parent = nullptr);
};

class CWheelViewFilterPage6 : public CWheelViewGroupPage {
    Q_OBJECT

public:
    explicit CWheelViewFilterPage6(EditGroup edit, QWidget* parent = nullptr)
        : CWheelViewGroupPage(0, std::move(edit), parent)
    {
    }
};

class CWheelViewFilterPage7 : public CWheelViewGroupPage {
    Q_OBJECT

public:
    explicit CWheelViewFilterPage7(EditGroup edit, QWidget* parent = nullptr)
        : CWheelViewGroupPage(5, std::move(edit), parent)
    {
    }
};

} // namespace sarvello
