#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>

#include <memory>

#include <QSettings>

namespace sarvello {

class CMainFrame;
class CVornelDoc;
class RecentFileList;
class RecentTypeList;

// The application: process-wide state (fonts, data directory, random seed, settings, the two recent lists), the
// document and the frame, and Open type, the one routine through which a data file becomes the open type, whether
// it was chosen from the type menu, the recent types, File Open, the recent files, the command line or a drop.
class CVornelApp : public QObject {
    Q_OBJECT

public:
    // Without settings given, the user's settings of the organisation "Pellwick" are used.
    explicit CVornelApp(std::unique_ptr<QSettings> settings = {}, QObject* parent = nullptr);
    ~CVornelApp() override;

    static CVornelApp* instance();

    // Start-up: settings and lists, the frame, a file named on the command line, the welcome dialog, the window.
    // False ends the program.
    bool initInstance(const QStringList& arguments);

    CMainFrame* frame() const { return m_frame.get(); }
    CVornelDoc* document() const { return m_doc.get(); }
    QSettings& settings() const { return *m_settings; }
    RecentTypeList& recentTypes() const { return *m_recentTypes; }
    RecentFileList& recentFiles() const { return *m_recentFiles; }

    // The list font ("宋体", 12 pixels; an installed CJK font stands in where it is missing) and its fixed-pitch
    // copy used by the report lists.
    static QFont listFont();
    static QFont fixedListFont();

    // File open, recent files, command line and dropped files.
    bool openDocumentFile(const QString& path);
    // Makes the data file the open type. With `askSave` the user is first asked about unsaved draws.
    bool openType(const QString& path, bool askSave = true);
    // The type menu item `id` (21001..21400): the first data file holding that type name.
    void chooseType(int id, bool askSave = true);
    void chooseRecentType(int index);
    void chooseRecentFile(int index);
    void fileOpen();

private:
    void recordRecentType();
    // Lists a type opened from a data file of the data directory that the type menu does not know yet (a file put
    // there after start-up), so that its recent-type entry finds it again.
    void listInTypeMenu(const QByteArray& name, const QString& path);
    // The type menu id of a type name of the recent list, or 0.
    int typeIdOf(const QString& name) const;

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<RecentFileList> m_recentFiles;
    std::unique_ptr<RecentTypeList> m_recentTypes;
    std::unique_ptr<CVornelDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace sarvello
