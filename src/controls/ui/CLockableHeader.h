#pragma once

#include <QHeaderView>

namespace sarvello {

// A list header whose column dividers can be locked, so the user cannot drag the columns' widths.
class CLockableHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit CLockableHeader(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);

private:
    bool m_locked = false;
};

} // namespace sarvello
