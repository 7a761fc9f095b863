#include "shell/CMainFrame.h"

#include "core/CurrentType.h"
#include "core/DataFile.h"
#include "core/Prompt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>

namespace sarvello {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Sarvello"));
    setObjectName(QStringLiteral("mainFrame"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction* open = file->addAction(QStringLiteral("打开(&O)..."), this, &CMainFrame::chooseFile);
    open->setShortcut(QKeySequence::Open);
    open->setObjectName(QStringLiteral("actionOpen"));
    file->addSeparator();
    file->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);

    m_summary = new QLabel(QStringLiteral("Sarvello"), this);
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setObjectName(QStringLiteral("summary"));
    setCentralWidget(m_summary);
    resize(900, 600);
}

void CMainFrame::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), currentType().dataDir,
                                                      QStringLiteral("彩票文件 (*.vrd)"));
    if (!path.isEmpty())
        openType(path);
}

bool CMainFrame::openType(const QString& path)
{
    QFileInfo info(QDir(currentType().dataDir), path);
    DataFileLoad load = loadDataFile(info.absoluteFilePath(), false);
    if (!load.ok) {
        const bool unopened = load.error == QStringLiteral("文件无法打开！");
        prompt().message(load.error, Prompt::Icon::Error, unopened ? QStringLiteral("文件错误") : QString());
        return false;
    }
    if (!load.error.isEmpty())
        prompt().message(load.error, Prompt::Icon::Error);
    CurrentType& current = currentType();
    current.curType = load.contents.type;
    current.curTypePath = info.absoluteFilePath();
    current.deriveFlags();
    m_draws = std::move(load.contents.draws);
    const QString name = typeName(current.curType);
    setWindowTitle(QStringLiteral("Sarvello - ") + name);
    m_summary->setText(QStringLiteral("%1\n%2 期").arg(name).arg(m_draws.size()));
    return true;
}

} // namespace sarvello
