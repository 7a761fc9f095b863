#pragma once

#include <QObject>

#include <cstdint>

namespace sarvello {

// The next-draw selection shared by the trend, statistics and curve views: ten main and ten special slots of signed
// bytes, -1 meaning empty. Ordinary types keep the main slots ascending from slot 0; positional types use slot i for
// position i.
struct NextDrawSelection {
    int8_t main[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int mainCount = 0;
    int8_t special[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int specialCount = 0;

    bool isEmpty() const { return mainCount == 0 && specialCount == 0; }
};

bool operator==(const NextDrawSelection& a, const NextDrawSelection& b);

// The next-draw selection of the open type, owned by the document. Views change it through here; the frame turns
// `changed` into a refresh of the other views and empties it whenever the open type changes.
class NextDrawSelectionModel : public QObject {
    Q_OBJECT

public:
    explicit NextDrawSelectionModel(QObject* parent = nullptr);

    const NextDrawSelection& selection() const { return m_selection; }
    // Stores the selection; announces it only when it differs.
    void setSelection(const NextDrawSelection& selection);
    void clear() { setSelection(NextDrawSelection{}); }

signals:
    void changed();

private:
    NextDrawSelection m_selection;
};

} // namespace sarvello
