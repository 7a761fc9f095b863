/*
 * Shows seven filter pages in tabs and builds each page the first time its tab is needed. A holder
 * widget exists for every tab from the start. Page 0 is built at once, and later tab changes build
 * the rest. filterSettings merges the pages built so far with the group number lists kept in
 * m_groups. scheme and applyScheme build every page first so that all fields take part. Keyed
 * fields are written back to QSettings when the sheet is destroyed.
 */
#include "reduction/ui/CWheelViewFilterSheet.h"

#include "core/TypeContext.h"
#include "reduction/ui/CGroupDlg.h"
#include "reduction/ui/CWheelViewFilterPages.h"

#include <QGroupBox>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sarvello {

namespace {

// Tab order; the classes are numbered in the order they were first designed.
const char* const kTitles[] = {"基本过滤", "区间过滤", "余数过滤", "特殊过滤", "间距过滤", "分组过滤一", "分组过滤二"};

} // namespace

CWheelViewFilterSheet::CWheelViewFilterSheet(const TypeContext& type, QSettings* settings, QWidget* parent)
    : QWidget(parent), m_type(type), m_settings(settings)
{
    setObjectName(QStringLiteral("CWheelViewFilterSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QGroupBox(QStringLiteral("过滤器"), this);
    layout->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(4, 4, 4, 4);
    m_tabs = new QTabWidget(frame);
    m_tabs->setObjectName(QStringLiteral("filterTabs"));
    m_tabs->setStyleSheet(QStringLiteral("QTabBar { background: rgb(255, 220, 180); }"));
    inner->addWidget(m_tabs);
    // Each holder gets a margin-free layout, so page() can add the page later without further
    // layout setup.
    for (const char* title : kTitles) {
        auto* holder = new QWidget(m_tabs);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(holder, QString::fromUtf8(title));
    }
    // Building page 0 before the connection exists means the first tab is filled without relying
    // on a currentChanged signal.
    page(0);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { page(index); });
}

CWheelViewFilterSheet::~CWheelViewFilterSheet()
{
    // Only pages that were built are stored, so stored values for pages never opened stay as they
    // were.
    storeSettings();
}

void CWheelViewFilterSheet::storeSettings() const
{
    if (!m_settings)
        return;
    for (const CWheelViewFilterPage* p : m_pages) {
        if (p)
            p->store(*m_settings);
    }
    m_settings->sync();
}

bool CWheelViewFilterSheet::isPageCreated(int index) const
{
    // The bounds are checked before indexing, so any out-of-range index gives false.
    return index >= 0 && index < kPageCount && m_pages[static_cast<std::size_t>(index)];
}

CWheelViewFilterPage* CWheelViewFilterSheet::page(int index)
{
    if (index < 0 || index >= kPageCount)
        return nullptr;
    // The reference lets the assignment fill the slot in m_pages. Each page is created and added
    // to its holder's layout once.
    CWheelViewFilterPage*& p = m_pages[static_cast<std::size_t>(index)];
    if (!p) {
        p = makePage(index);
        m_tabs->widget(index)->layout()->addWidget(p);
    }
    return p;
}

CWheelViewFilterPage* CWheelViewFilterSheet::makePage(int index)
{
    const KindFlags& flags = m_type.flags();
    QWidget* holder = m_tabs->widget(index);
    const auto edit = [this](int group) { editGroup(group); };
    // Tab order differs from class numbering: tab 2 is Page4, tab 3 is Page5 and tab 4 is Page3,
    // matching kTitles. Every index above 4 that is not 5 falls to Page7; page() only passes
    // 0..kPageCount-1.
    switch (index) {
    case 0:
        return new CWheelViewFilterPage1(m_settings, flags.repeatsAllowed != 0, holder);
    case 1:
        // The zones follow the type open when the page is made.
        return new CWheelViewFilterPage2(flags.numberBase, m_type.type().poolSize, holder);
    case 2:
        return new CWheelViewFilterPage4(m_settings, holder);
    case 3:
        return new CWheelViewFilterPage5(m_settings, holder);
    case 4:
        return new CWheelViewFilterPage3(m_settings, holder);
    case 5:
        return new CWheelViewFilterPage6(edit, holder);
    default:
        return new CWheelViewFilterPage7(edit, holder);
    }
}

FilterSettings CWheelViewFilterSheet::filterSettings() const
{
    // Starts from a default FilterSettings, so members belonging to pages not yet built keep their
    // defaults.
    FilterSettings settings;
    for (const CWheelViewFilterPage* p : m_pages) {
        if (p)
            p->fill(settings);
    }
    // Group number lists come only from m_groups, which editGroup, setGroup and applyScheme fill.
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        settings.groups[i].numbers = m_groups[i];
    return settings;
}

FilterSettings CWheelViewFilterSheet::scheme()
{
    for (int i = 0; i < kPageCount; ++i)
        page(i);
    return filterSettings();
}

void CWheelViewFilterSheet::applyScheme(const FilterSettings& settings)
{
    // Every page is built first, so the whole scheme is shown, including pages that were never
    // opened.
    for (int i = 0; i < kPageCount; ++i)
        page(i)->apply(settings);
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        m_groups[i] = settings.groups[i].numbers;
}

void CWheelViewFilterSheet::setGroup(int index, std::vector<uint8_t> numbers)
{
    // `index` is not range-checked.
    m_groups[static_cast<std::size_t>(index)] = std::move(numbers);
}

void CWheelViewFilterSheet::editGroup(int index)
{
    CGroupDlg dialog(m_type, m_groups[static_cast<std::size_t>(index)], this);
    // The m_runGroupDialog hook replaces exec when set. Only an Accepted result replaces the
    // group's numbers; any other result leaves them unchanged.
    const int result = m_runGroupDialog ? m_runGroupDialog(dialog) : dialog.exec();
    if (result == QDialog::Accepted)
        setGroup(index, dialog.numbers());
}

} // namespace sarvello
