/*
 * A modal log window that runs a DataUpdateEngine. The engine starts on the first show, its log
 * lines and percentage fill the text box and the bar, and its finished signal accepts the dialog.
 * Skip goes to the engine and Close rejects the dialog; both reject and destruction close the
 * engine. A wait cursor is set while the engine runs and lifted once, whichever path ends it.
 */
#include "history/ui/CDataUpdateDlg.h"

#include "controls/ui/DialogFrame.h"
#include "core/TypeContext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace sarvello {

CDataUpdateDlg::CDataUpdateDlg(QWidget* parent)
    : QDialog(parent), m_log(new QPlainTextEdit(this)), m_progress(new QProgressBar(this)),
      m_skip(new QPushButton(QStringLiteral("跳过(&K)"), this)),
      m_close(new QPushButton(QStringLiteral("关闭(&C)"), this))
{
    setWindowTitle(QStringLiteral("自动更新"));
    useDialogTitleBar(this);
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setReadOnly(true);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_skip->setObjectName(QStringLiteral("skipButton"));
    m_close->setObjectName(QStringLiteral("closeButton"));
    // Neither button is a default, so pressing Enter in the dialog presses neither.
    m_skip->setAutoDefault(false);
    m_close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_skip);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_log);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(&m_engine, &DataUpdateEngine::logAppended, this, &CDataUpdateDlg::appendLog);
    connect(&m_engine, &DataUpdateEngine::progressChanged, m_progress, &QProgressBar::setValue);
    connect(&m_engine, &DataUpdateEngine::finished, this, [this] {
        restoreCursor();
        // A finish that arrives after the dialog was closed does not accept it a second time.
        if (isVisible())
            accept();
    });
    connect(m_skip, &QPushButton::clicked, &m_engine, &DataUpdateEngine::skip);
    connect(m_close, &QPushButton::clicked, this, &CDataUpdateDlg::reject);
}

CDataUpdateDlg::~CDataUpdateDlg()
{
    m_engine.close();
    restoreCursor();
}

std::vector<NUMSTRUCT> CDataUpdateDlg::collectFor(const TypeContext& type, QWidget* parent)
{
    CDataUpdateDlg dialog(parent);
    dialog.engine().setMode(DataUpdateEngine::Mode::Collect);
    dialog.engine().setOpenTypeFlags(type.flags());
    dialog.engine().enqueue({type.type(), type.filePath()});
    // exec blocks until the engine finishes or the dialog is closed, and the draws are then taken
    // from the engine.
    dialog.exec();
    return dialog.engine().takeDraws();
}

void CDataUpdateDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent arrives on every show, so the engine is started only once.
    if (m_started)
        return;
    m_started = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    m_engine.start();
}

void CDataUpdateDlg::reject()
{
    // Stops the worker and waits for it; the log lines it sent before still arrive.
    m_engine.close();
    restoreCursor();
    QDialog::reject();
}

void CDataUpdateDlg::appendLog(const QString& text)
{
    QString lines = text;
    // Line ends become single line feeds, and the text is inserted at the end as it stands,
    // without the new paragraph that appendPlainText would add.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor end(m_log->document());
    end.movePosition(QTextCursor::End);
    end.insertText(lines);
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

void CDataUpdateDlg::restoreCursor()
{
    // Override cursors stack, so the flag matches the one setOverrideCursor with exactly one
    // restore.
    if (m_waitCursor) {
        m_waitCursor = false;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace sarvello
