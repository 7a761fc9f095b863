#pragma once

#include "core/Records.h"

#include <QMainWindow>

#include <vector>

class QLabel;

namespace sarvello {

// The main window. For now it opens a data file and shows what it holds.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // Makes the data file the current type. Reports failures through the prompt.
    bool openType(const QString& path);

    const std::vector<NUMSTRUCT>& draws() const { return m_draws; }

private:
    void chooseFile();

    QLabel* m_summary = nullptr;
    std::vector<NUMSTRUCT> m_draws;
};

} // namespace sarvello
