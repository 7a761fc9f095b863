#pragma once

#include <QListWidget>

namespace sarvello {

// A list box whose rows alternate between two background colours.
class CColorListBox : public QListWidget {
    Q_OBJECT

public:
    explicit CColorListBox(QWidget* parent = nullptr);

    void setRowColors(const QColor& even, const QColor& odd);
};

} // namespace sarvello
