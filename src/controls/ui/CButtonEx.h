#pragma once

#include <QPushButton>

namespace sarvello {

// A push button with a tool tip and text colours of its own.
class CButtonEx : public QPushButton {
    Q_OBJECT

public:
    explicit CButtonEx(const QString& text, QWidget* parent = nullptr, const QString& toolTip = {});

    void setTextColors(const QColor& normal, const QColor& disabled);
};

} // namespace sarvello
