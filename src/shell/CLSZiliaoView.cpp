/*
 * Builds the information page as HTML from fixed tables of keys and of titled paragraphs, and
 * shows it in a read-only text browser. pageHtml joins three sections (keys, views, data) in an
 * order chosen by the command, so that the command's own section comes first. showPage builds the
 * HTML again only when the command differs from the one last shown, and it scrolls back to the top
 * every time. createInfoView makes the view for the view table.
 */
#include "shell/CLSZiliaoView.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace sarvello {

namespace {

// One row of a key table: the key as it is printed and what it does, both UTF-8 text.
struct Key {
    const char* key;
    const char* action;
};

// Function-key rows, listed first in the keys table.
const Key kViewKeys[] = {
    {"F1", "历史数据：开奖记录列表"},
    {"F2", "走势分布：号码走势图"},
    {"F3", "数值统计：每期号码的统计值"},
    {"F4", "黄金分割：黄金分布图（号码可以重复的彩票不可用）"},
    {"F5", "曲线轨迹：各位置号码的曲线"},
    {"F6", "过滤缩水：组号、过滤和旋转矩阵"},
    {"F7", "简单缩水：智能组号"},
    {"F8", "清单列表：购买清单"},
    {"Esc", "返回首页"},
};

// Further keys, in the same table below a subheading row.
const Key kOtherKeys[] = {
    {"Ctrl+N", "添加新的彩票类型"},
    {"Ctrl+O", "打开彩票文件"},
    {"Ctrl+S", "保存当前彩票类型的历史数据"},
    {"Ctrl+U", "在历史数据中从网上自动更新开奖记录"},
    {"Ctrl+P", "打印（走势图、购买清单等）"},
    {"Ctrl+A / Ctrl+I", "全选 / 反选"},
    {"+ / -", "放大 / 缩小图表"},
    {"Alt+Enter", "全屏显示，再按一次恢复"},
};

// A titled paragraph of the guide, UTF-8 text.
struct Section {
    const char* title;
    const char* text;
};

const Section kViews[] = {
    {"历史数据（F1）",
        "当前彩票类型的全部开奖记录，每行一期。可以添加、修改和删除开奖号码；Ctrl+U "
        "按类型中的更新地址从网上取回新的开奖记录。"
        "其他视图都从这里读取历史数据，修改后请用 Ctrl+S 保存。"},
    {"走势分布（F2）",
        "每期一行、每个号码一列的走势图。在最下面的“下一期”一行点击号码，可以选择下一期的号码并加入购买清单。"},
    {"数值统计（F3）",
        "每期号码的和值、平均值、AC 值、奇偶比、大小比、除 3 余数、重号和连号等统计，最后一行是所选的下一期号码。"},
    {"黄金分割（F4）", "按前几期的号码给各号码排序，并按黄金分割比例移位，显示每期号码所在的位置。"},
    {"曲线轨迹（F5）", "各位置号码在最近若干期中的变化曲线；拖动曲线的末点可以改变下一期的号码。"},
    {"过滤缩水（F6）",
        "选择号码、胆码和特别号，生成全部组合或旋转矩阵，再用各页的过滤条件逐步缩减，结果可以加入购买清单。"},
    {"简单缩水（F7）", "从所选号码的全部组合中随机选出指定注数（智能组号）。"},
    {"清单列表（F8）", "购买清单：保存、载入、导出为文本、打印，并可与开奖号码对奖。"},
};

// The paragraphs of the data-and-updates section.
const Section kData[] = {
    {"彩票类型与数据文件",
        "每个彩票类型保存在程序目录下 Data 文件夹中的一个 .vrd 文件里，包括类型的基本信息、更新地址和全部开奖记录。"
        "“文件”菜单的“选择现有的彩票类型”列出 Data 文件夹中的所有类型；“最近选择的类型”记住最近打开的六个类型。"},
    {"同名的类型", "如果两个数据文件中的类型名称相同，后读到的文件会自动改名为“名称(1)”并写回文件，开奖记录不受影响。"},
    {"自动更新",
        "在历史数据视图中按 "
        "Ctrl+U，程序依次访问类型中保存的更新地址，读出新的开奖记录并加入列表。保存后才写入数据文件。"},
    {"保存", "保存时先写出完整的新文件，再替换旧文件；保存失败时旧文件保持不变。"},
};

// Each key becomes one two-column row; the key cell takes the bold td.key rule and a width of 110
// pixels.
QString keyRows(const Key* begin, const Key* end)
{
    QString rows;
    for (const Key* k = begin; k != end; ++k) {
        rows += QStringLiteral("<tr valign='middle'><td class='key' width='110'>%1</td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(k->key), QString::fromUtf8(k->action));
    }
    return rows;
}

// Each section becomes an h3 title followed by one paragraph.
QString sections(const Section* begin, const Section* end)
{
    QString html;
    for (const Section* s = begin; s != end; ++s) {
        html += QStringLiteral("<h3>%1</h3><p>%2</p>").arg(QString::fromUtf8(s->title), QString::fromUtf8(s->text));
    }
    return html;
}

} // namespace

QString CLSZiliaoView::pageHtml(int command)
{
    // An embedded style block, so the page needs no outside stylesheet.
    const QString style = QStringLiteral("<style>"
                                         "body { color: #222222; }"
                                         "h1 { color: #b22222; font-size: 20pt; }"
                                         "h2 { color: #2b578f; font-size: 14pt; margin-top: 18px; }"
                                         "h3 { color: #2b578f; font-size: 11pt; margin-bottom: 2px; }"
                                         "td { padding: 3px 10px; }"
                                         "td.key { font-weight: bold; color: #1a56b8; white-space: nowrap; }"
                                         "</style>");
    // Both key lists share one table so their columns line up; the subheading row spans both
    // columns.
    const QString keys = QStringLiteral("<h2>快捷键</h2>")
        + QStringLiteral("<p>打开一个彩票类型后，可以用功能键在各个视图之间切换：</p>")
        + QStringLiteral("<table cellspacing='0'>") + keyRows(std::begin(kViewKeys), std::end(kViewKeys))
        + QStringLiteral("<tr><td colspan='2' style='padding-left: 0px; padding-top: 12px;'>其他常用键：</td></tr>")
        + keyRows(std::begin(kOtherKeys), std::end(kOtherKeys)) + QStringLiteral("</table>");
    const QString views = QStringLiteral("<h2>视图指南</h2>") + sections(std::begin(kViews), std::end(kViews));
    const QString data = QStringLiteral("<h2>数据与更新</h2>") + sections(std::begin(kData), std::end(kData));
    // Each command's page starts with its own section, so that it opens at the top instead of part way down.
    QString body;
    // For example, 43020 gives views, keys, data and 43021 gives data, keys, views; any other
    // command, 43011 included, gives keys first.
    switch (command) {
    case kCommandResources:
        body = views + keys + data;
        break;
    case kCommandOnline:
        body = data + keys + views;
        break;
    default:
        body = keys + views + data;
        break;
    }
    return QStringLiteral("<html><head>") + style + QStringLiteral("</head><body>")
        + QStringLiteral("<h1>Sarvello 使用说明</h1>") + body + QStringLiteral("</body></html>");
}

CLSZiliaoView::CLSZiliaoView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ziliaoView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("ziliaoBrowser"));
    // Links are not followed, so a click cannot replace the page.
    m_browser->setOpenLinks(false);
    m_browser->document()->setDocumentMargin(24);
    // Starts with the keys-first page, matching m_shownPage's first value, so a first
    // showPage(kCommandInfo) does not build it again.
    m_browser->setHtml(pageHtml(m_shownPage));
    layout->addWidget(m_browser);
}

void CLSZiliaoView::showPage(int command)
{
    // Records every request, even when that page is already shown.
    m_command = command;
    // When the same command comes again, the page is left as it is and only the scroll is reset.
    if (command != m_shownPage) {
        m_shownPage = command;
        m_browser->setHtml(pageHtml(command));
    }
    m_browser->verticalScrollBar()->setValue(0);
}

// The context is not used: the page depends only on the command passed to showPage.
WorkView* createInfoView(const ViewContext&, QWidget* parent)
{
    return new CLSZiliaoView(parent);
}

} // namespace sarvello
