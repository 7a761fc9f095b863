#pragma once

#include "reduction/NumberSet.h"
#include "shell/WorkView.h"

#include <QHash>
#include <QScrollArea>

#include <memory>

class QPushButton;

namespace sarvello {

class CIQLenghaoSetDlg;
class CIQSetDlg;
class CWheelViewNumsetPanel;
class CWheelViewResultDlg;

// "简单缩水" (F7): candidate numbers in the number-set panel, and "智能组号" draws the number of bets set in the
// settings panel at random from all their combinations into the result panel. In the cold-number mode (its own
// instance) the numbers drawn rarely in the window of the cold-number panel are preselected and every combination of
// them is listed, afresh whenever the view is shown.
class CLSIQView : public QScrollArea, public WorkView {
    Q_OBJECT

public:
    enum Command { CmdSmartPick = 1283, CmdAddToPurchaseList = 1284 };
    static constexpr int kBarId = 246;

    CLSIQView(const ViewContext& context, bool coldMode, QWidget* parent = nullptr);
    ~CLSIQView() override;

    QWidget* widget() override { return this; }
    QList<QWidget*> controlBars() const override { return {m_bar}; }
    void refreshView(int code) override;

    bool coldMode() const { return m_coldMode; }
    CWheelViewNumsetPanel* numsetPanel() const { return m_panel; }
    CIQSetDlg* settingsPanel() const { return m_settings; }
    CIQLenghaoSetDlg* coldPanel() const { return m_cold; }
    CWheelViewResultDlg* resultPanel() const { return m_result; }
    QPushButton* barButton(Command command) const { return m_barButtons.value(int(command)); }
    std::shared_ptr<const NumberSet> numberSet() const { return m_set; }

    // "智能组号".
    void smartPick();
    // The cold-number selection and all its combinations.
    void coldPick();
    void addToPurchaseList();
    void updateCommands();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildBar();
    void layoutPanels();
    bool generate();
    bool positional() const;

    CVornelDoc& m_doc;
    CMainFrame& m_frame;
    const bool m_coldMode;
    QWidget* m_canvas = nullptr;
    CWheelViewNumsetPanel* m_panel = nullptr;
    CIQSetDlg* m_settings = nullptr;
    CIQLenghaoSetDlg* m_cold = nullptr;
    CWheelViewResultDlg* m_result = nullptr;
    QWidget* m_bar = nullptr;
    QHash<int, QPushButton*> m_barButtons;
    std::shared_ptr<NumberSet> m_set;
};

// Make the views for the frame: "简单缩水" and the cold-number pick.
WorkView* createIQView(const ViewContext& context, QWidget* parent);
WorkView* createColdPickView(const ViewContext& context, QWidget* parent);

} // namespace sarvello
