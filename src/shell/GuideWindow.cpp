#include "shell/GuideWindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace sarvello {

namespace {

const QString kGuideRoot = QStringLiteral(":/guide");
// Screenshots are shown at most this wide; a wider one is scaled down with its proportions.
constexpr int kMaxImageWidth = 720;

} // namespace

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("guideWindow"));
    setWindowTitle(QStringLiteral("Sarvello 用户指南"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(this);
    m_contents = new QListWidget(splitter);
    m_contents->setObjectName(QStringLiteral("guideContents"));
    m_browser = new QTextBrowser(splitter);
    m_browser->setObjectName(QStringLiteral("guideBrowser"));
    // Images are written as docs/NAME.png; they are found beside the sections in the resource.
    m_browser->setSearchPaths({kGuideRoot});
    m_browser->setOpenExternalLinks(true);
    m_browser->document()->setDocumentMargin(20);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 820});
    layout->addWidget(splitter);
    load();
    connect(m_contents, &QListWidget::currentRowChanged, this, &GuideWindow::showSection);
    resize(1000, 720);
}

QStringList GuideWindow::sectionFiles()
{
    QStringList files;
    const QDir root(kGuideRoot);
    for (const QString& name : root.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        files.append(root.filePath(name));
    return files;
}

QString GuideWindow::markdown()
{
    QString text;
    for (const QString& path : sectionFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        text += QString::fromUtf8(file.readAll()).trimmed() + QStringLiteral("\n\n");
    }
    return text;
}

QString GuideWindow::sectionTitle(const QString& markdown)
{
    for (const QString& line : markdown.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'#'))
            return trimmed.mid(trimmed.indexOf(u' ') + 1).trimmed();
    }
    return {};
}

void GuideWindow::load()
{
    QStringList titles;
    for (const QString& path : sectionFiles()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            titles.append(sectionTitle(QString::fromUtf8(file.readAll())));
    }
    m_browser->setMarkdown(markdown());
    fitImages();
    m_sectionStarts.clear();
    m_contents->clear();
    // Each section starts at the first heading that carries the next section's title.
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        if (m_sectionStarts.size() == titles.size())
            break;
        if (block.blockFormat().headingLevel() == 0 || block.text() != titles.at(m_sectionStarts.size()))
            continue;
        m_sectionStarts.append(block.position());
        m_contents->addItem(block.text());
    }
}

void GuideWindow::fitImages()
{
    // A wider screenshot is put into the document already scaled, smoothly; the document itself would scale it
    // without smoothing at every paint.
    QTextDocument* document = m_browser->document();
    for (const QString& name : imageNames()) {
        const QUrl url(name);
        // The browser hands the file's bytes to the document, which makes the picture of them.
        const QImage image = QImage::fromData(m_browser->loadResource(QTextDocument::ImageResource, url).toByteArray());
        if (!image.isNull() && image.width() > kMaxImageWidth)
            document->addResource(
                QTextDocument::ImageResource, url, image.scaledToWidth(kMaxImageWidth, Qt::SmoothTransformation));
    }
}

QStringList GuideWindow::sectionTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_contents->count(); ++i)
        titles.append(m_contents->item(i)->text());
    return titles;
}

QStringList GuideWindow::imageNames() const
{
    QStringList names;
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names.append(it.fragment().charFormat().toImageFormat().name());
        }
    }
    return names;
}

void GuideWindow::showSection(int index)
{
    if (index < 0 || index >= m_sectionStarts.size())
        return;
    QTextCursor cursor(m_browser->document());
    cursor.setPosition(m_sectionStarts.at(index));
    // Down to the end first, so that the section's heading ends up at the top of the view.
    m_browser->verticalScrollBar()->setValue(m_browser->verticalScrollBar()->maximum());
    m_browser->setTextCursor(cursor);
    m_browser->ensureCursorVisible();
    if (m_contents->currentRow() != index)
        m_contents->setCurrentRow(index);
}

} // namespace sarvello
