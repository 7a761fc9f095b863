#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace sarvello {

// The user's guide: the sections of the program's resource ":/guide", one Markdown file per section named
// NN-name.md and shown in the order of NN, with their screenshots from ":/guide/docs". A list of the section
// titles on the left moves to a section. A later view adds its section by adding its file; nothing here changes.
class GuideWindow : public QWidget {
    Q_OBJECT

public:
    explicit GuideWindow(QWidget* parent = nullptr);

    // The resource paths of the sections, in order.
    static QStringList sectionFiles();
    // The guide as one Markdown text: the sections in order.
    static QString markdown();
    // The title of a section's Markdown: its first heading, whatever its level.
    static QString sectionTitle(const QString& markdown);

    QTextBrowser* browser() const { return m_browser; }
    // The section titles (the first heading of each file, whatever its level).
    QStringList sectionTitles() const;
    // The image names the guide refers to, as written in the Markdown.
    QStringList imageNames() const;
    // Scrolls so that section `index` starts at the top.
    void showSection(int index);

private:
    void load();
    void fitImages();

    QTextBrowser* m_browser = nullptr;
    QListWidget* m_contents = nullptr;
    QList<int> m_sectionStarts;
};

} // namespace sarvello
