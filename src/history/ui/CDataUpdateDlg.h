#pragma once

#include "history/DataUpdateEngine.h"

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace sarvello {

class TypeContext;

// The dialog "自动更新": the log of an automatic update, its progress and the buttons to skip a download or to stop.
// The update itself is the core's DataUpdateEngine; the dialog only shows it. It starts the update when it is
// shown and closes by itself when the update is over.
class CDataUpdateDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDataUpdateDlg(QWidget* parent = nullptr);
    ~CDataUpdateDlg() override;

    DataUpdateEngine& engine() { return m_engine; }

    // Collect mode on the open type: runs the dialog modally and returns the draws it found, for the history list.
    static std::vector<NUMSTRUCT> collectFor(const TypeContext& type, QWidget* parent);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void appendLog(const QString& text);
    void restoreCursor();

    DataUpdateEngine m_engine;
    QPlainTextEdit* m_log;
    QProgressBar* m_progress;
    QPushButton* m_skip;
    QPushButton* m_close;
    bool m_started = false;
    bool m_waitCursor = false;
};

} // namespace sarvello
