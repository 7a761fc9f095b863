#pragma once

#include "reduction/FilterSettings.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QSettings;
class QTabWidget;

namespace sarvello {

class CGroupDlg;
class CWheelViewFilterPage;
class TypeContext;

// The filter sheet: seven pages as tabs, each made the first time its tab opens (a page never opened contributes no
// filter). The stored numbers are read when a page is made and written back when the sheet goes. The ten groups of
// the group pages live as long as the sheet. Pages and group dialogs follow the type open when they are made; the
// context must outlive the sheet.
class CWheelViewFilterSheet : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageCount = 7;

    // `settings` may be null (nothing is read or stored).
    CWheelViewFilterSheet(const TypeContext& type, QSettings* settings, QWidget* parent = nullptr);
    ~CWheelViewFilterSheet() override;

    // The filter set of a run: the rows of the pages made so far, and the groups.
    FilterSettings filterSettings() const;
    // Shows a scheme on every page (making the pages not yet opened) and takes its groups.
    void applyScheme(const FilterSettings& settings);
    // The scheme the pages show, for export: every page is made first.
    FilterSettings scheme();

    QTabWidget* tabs() const { return m_tabs; }
    // The page of tab `index`, made when needed.
    CWheelViewFilterPage* page(int index);
    bool isPageCreated(int index) const;
    // Writes back the stored numbers now (the sheet also does when it goes).
    void storeSettings() const;

    const std::vector<uint8_t>& group(int index) const { return m_groups[static_cast<std::size_t>(index)]; }
    void setGroup(int index, std::vector<uint8_t> numbers);
    // The group dialog runs modal unless a test runs it.
    using GroupDialogRunner = std::function<int(CGroupDlg&)>;
    void setGroupDialogRunner(GroupDialogRunner runner) { m_runGroupDialog = std::move(runner); }
    void editGroup(int index);

private:
    CWheelViewFilterPage* makePage(int index);

    const TypeContext& m_type;
    QSettings* m_settings;
    QTabWidget* m_tabs = nullptr;
    std::array<CWheelViewFilterPage*, kPageCount> m_pages{};
    std::array<std::vector<uint8_t>, 10> m_groups;
    GroupDialogRunner m_runGroupDialog;
};

} // namespace sarvello
