#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace sarvello {

class CMainFrame;
class CVornelDoc;
struct KindFlags;

// What the frame needs of a working view. A view is a widget of any kind that also derives from this class; the
// frame reaches it only through these members, never by looking up names at run time.
class WorkView {
public:
    virtual ~WorkView() = default;

    // The widget the frame stacks (usually `this`). The frame deletes it when the type closes.
    virtual QWidget* widget() = 0;

    // Menus merged into the menu bar while the view is active, after "文件(&F)" and "彩票类型(&T)". Their actions
    // with the property "commandId" receive the frame's routed keys (print, zoom, select all, ...); items with the
    // ids 22001..22003 collapse and expand the view's control bars.
    virtual QList<QMenu*> menus() const { return {}; }
    // Up to three control bars, docked at the top as bars 22001..22003 while the view is active. The frame's bar
    // brings the collapse button; the content needs none of its own.
    virtual QList<QWidget*> controlBars() const { return {}; }

    // A pending refresh code, given when the view becomes active: 1 the draws changed, 2 only the next-draw
    // selection changed.
    virtual void refreshView(int code) { (void)code; }
    // Called once, when the view is first shown: charts start where the newest draws are.
    virtual void scrollToNewest() { }
    // Called whenever a command brings the view up; a view that serves several commands shows that command's page.
    virtual void showCommand(int command) { (void)command; }
    // Asked before the open type closes (the purchase list's save question). False keeps the type open.
    virtual bool queryClose() { return true; }
};

// What a view gets when it is made: the document (draws, type, selection, purchase list) and the frame (for
// switching views).
struct ViewContext {
    CVornelDoc& doc;
    CMainFrame& frame;
};

// One row per view command: the frame builds its menu items, keys, navigation buttons and placeholders from these.
struct ViewEntry {
    using Factory = std::function<WorkView*(const ViewContext& context, QWidget* parent)>;
    // The navigation bar's groups, top to bottom.
    enum class Navigation { None, Views, Links, Home };

    int command = 0;
    QKeySequence key;
    QString menuText; // the item of the tools menu, empty for views without one
    QString navigationText; // the navigation bar's button, empty for views without one
    // Makes the view; null for a view a later version brings (the frame shows a page naming it).
    Factory create;
    // The name the placeholder page shows.
    QString name;
    Navigation navigation = Navigation::None;
    // Another row whose view serves this command (through showCommand); 0 for a view of its own.
    int servedBy = 0;
    // Whether the open type can use the view; null for every type.
    bool (*available)(const KindFlags& flags) = nullptr;
};

} // namespace sarvello
