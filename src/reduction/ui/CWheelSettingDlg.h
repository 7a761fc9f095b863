#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace sarvello {

class WheelUpdateSession;

// "WHEEL SETTING": the wheels a table lists for the header values of the first dialog, with their block counts; the
// address of the text files and the log of the update runs. "确定" writes the table, "取消" writes nothing.
class CWheelSettingDlg : public QDialog {
    Q_OBJECT

public:
    CWheelSettingDlg(const QString& tablePath, int maxV, int minV, int maxK, int maxT, QWidget* parent = nullptr);
    ~CWheelSettingDlg() override;

    QTableWidget* list() const { return m_list; }
    QLineEdit* addressEdit() const { return m_address; }
    QPushButton* updateButton() const { return m_update; }
    QProgressBar* progressBar() const { return m_progress; }
    // The log as written, lines ending in CR LF.
    QString logText() const { return m_log; }
    bool isRunning() const;
    // "Update" or "Stop".
    void updateOrStop();

    void accept() override;
    void reject() override;

signals:
    void runFinished();

private:
    void appendLog(const QString& text);
    void showCount(int row);
    void endRun();

    QString m_tablePath;
    std::unique_ptr<WheelUpdateSession> m_session;
    QTableWidget* m_list = nullptr;
    QLineEdit* m_address = nullptr;
    QPlainTextEdit* m_logPane = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_update = nullptr;
    QString m_log;
};

// "WHEEL": the header values of the table to build and which table, "单式" (whls.vrw) or "复式" (whlc.vrw).
class CWheelDlg : public QDialog {
    Q_OBJECT

public:
    // The tables are looked for in `directory` (the program directory unless given).
    explicit CWheelDlg(QWidget* parent = nullptr, const QString& directory = {});

    QString tablePath() const;
    int value(int field) const; // 0 MAXV, 1 MINV, 2 MAXK, 3 MAXT
    void setValue(int field, int value);
    void setCompound(bool compound);
    bool compound() const { return m_compound; }

    // Opens the second dialog for the values and the table; tests set a runner instead of showing it.
    static void setSettingRunner(std::function<int(CWheelSettingDlg&)> runner);
    void accept() override;

private:
    void loadHeader();

    QString m_directory;
    bool m_compound = false;
    QLineEdit* m_fields[4] = {};
};

// "&Wheel Setting...": the maintenance tool.
void runWheelTool(QWidget* parent);

} // namespace sarvello
