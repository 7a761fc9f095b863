#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sarvello {

// The start page, shown while no type is open: the program's name, the recently chosen types as links, and the
// ways to open a type.
class CLSStartView : public QWidget {
    Q_OBJECT

public:
    explicit CLSStartView(QWidget* parent = nullptr);

    // The recent types, most recent first; each becomes a link that sends recentTypeChosen(its index).
    void setRecentTypes(const QStringList& names);
    QStringList recentTypes() const { return m_recentTypes; }

    // The type management button stays disabled until the frame has somewhere to send it.
    void setTypeManagementAvailable(bool available);

signals:
    void recentTypeChosen(int index);
    void openFileRequested();
    void typeManagementRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildCard();

    QStringList m_recentTypes;
    QWidget* m_card = nullptr;
    QVBoxLayout* m_recentLayout = nullptr;
    QLabel* m_noRecent = nullptr;
    QPushButton* m_openFile = nullptr;
    QPushButton* m_typeManagement = nullptr;
    QList<QPushButton*> m_recentLinks;
};

} // namespace sarvello
