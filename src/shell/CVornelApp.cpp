#include "shell/CVornelApp.h"

#include "controls/ui/BusyCursor.h"
#include "controls/ui/ListFonts.h"
#include "core/DataDirectory.h"
#include "core/DataFileReader.h"
#include "core/GbkText.h"
#include "core/LotteryKind.h"
#include "core/Prompt.h"
#include "core/RandomSource.h"
#include "core/RecentFileList.h"
#include "core/RecentTypeList.h"
#include "history/ui/CLSManageView.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"
#include "shell/WelcomeDialog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>

namespace sarvello {

namespace {

CVornelApp* g_instance = nullptr;

} // namespace

CVornelApp::CVornelApp(std::unique_ptr<QSettings> settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings))
{
    g_instance = this;
    randomSource().seedFromTime(static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch()));
    if (!m_settings)
        m_settings = std::make_unique<QSettings>(QStringLiteral("Pellwick"), QStringLiteral("Sarvello"));
}

CVornelApp::~CVornelApp()
{
    // The frame goes before the document its views read.
    m_frame.reset();
    m_doc.reset();
    if (g_instance == this)
        g_instance = nullptr;
}

CVornelApp* CVornelApp::instance()
{
    return g_instance;
}

QFont CVornelApp::listFont()
{
    return sarvello::listFont();
}

QFont CVornelApp::fixedListFont()
{
    return sarvello::fixedListFont();
}

bool CVornelApp::initInstance(const QStringList& arguments)
{
    m_recentFiles = std::make_unique<RecentFileList>(m_settings.get());
    m_recentTypes = std::make_unique<RecentTypeList>(m_settings.get());
    m_doc = std::make_unique<CVornelDoc>();
    m_doc->typeContext().setDataDir(dataDirectory());
    m_frame = std::make_unique<CMainFrame>(*this, *m_doc);
    connect(m_doc.get(), &CVornelDoc::pathChanged, this, [this](const QString& path) {
        m_recentFiles->add(path);
        m_frame->rebuildRecentFileMenu();
    });

    // A data file named on the command line opens before the window shows; when it cannot, start-up ends.
    const QStringList files = arguments.mid(1);
    if (!files.isEmpty() && !openDocumentFile(files.first()))
        return false;
    if (!runWelcome(m_frame.get(), *m_settings))
        return false;
    // Without a window manager to maximise it, the window still covers the screen.
    if (const QScreen* screen = m_frame->screen())
        m_frame->setGeometry(screen->availableGeometry());
    m_frame->showMaximized();
    m_frame->setAcceptDrops(true);
    // On a first start no type was ever chosen: the type list lets the user pick or create one.
    if (m_recentTypes->entries().value(0).isEmpty())
        m_frame->manageTypes();
    return true;
}

bool CVornelApp::openDocumentFile(const QString& path)
{
    // Names given from outside (command line, drops, dialogs) are taken in the current directory.
    return openType(QFileInfo(path).absoluteFilePath());
}

bool CVornelApp::openType(const QString& path, bool askSave)
{
    if (!m_frame || (askSave && !m_frame->canCloseType()))
        return false;
    m_frame->closeType();

    const QString fullPath = QFileInfo(QDir(m_doc->typeContext().dataDir()), path).absoluteFilePath();
    QFile file(fullPath);
    if (!file.open(QIODevice::ReadOnly)) {
        prompt().message(QStringLiteral("文件无法打开！"), Prompt::Icon::Error, QStringLiteral("文件错误"));
        return false;
    }
    DataFileReader reader(file);
    TYPESTRUCT type{};
    if (!reader.readHeader(type)) {
        prompt().message(reader.errorString(), Prompt::Icon::Error);
        return false;
    }
    m_doc->typeContext().open(type, fullPath);
    m_doc->setPathName(fullPath);
    m_recentFiles->add(fullPath);
    m_frame->rebuildRecentFileMenu();
    m_frame->setTypeTitle(typeName(type));
    m_doc->setTypeOpen(true);
    m_frame->switchView(CMainFrame::CmdHistory);

    std::vector<NUMSTRUCT> draws;
    {
        BusyCursor busy;
        TYPESTRUCT counts = type;
        reader.readDraws(counts, draws);
        m_doc->typeContext().setDrawCount(0);
        const int kept = m_doc->draws().addDrawsSilently(std::move(draws));
        m_doc->typeContext().setDrawCount(static_cast<uint16_t>(std::min(kept, 0xFFFF)));
    }
    // What could not be read is still in the file: the first save over it keeps the old file.
    m_doc->setDamagedFile(reader.hasError() ? fullPath : QString());
    if (reader.hasError())
        prompt().message(reader.errorString(), Prompt::Icon::Error);
    m_doc->setModified(false);
    if (CLSManageView* history = m_frame->historyView())
        history->scrollToBottom();

    recordRecentType();
    // The mark in the type menu follows the open type, however it was opened. Names are matched as stored: a name
    // with bytes that are no GBK text has no exact text form.
    const QByteArray name = gbkFieldBytes(type.name, sizeof type.name);
    listInTypeMenu(name, fullPath);
    m_frame->catalogue().select(m_frame->catalogue().idOfBytes(name));
    m_frame->markSelectedType();
    m_frame->updateCommandStates();
    return true;
}

void CVornelApp::recordRecentType()
{
    if (!m_doc->typeOpen() || !QFileInfo::exists(m_doc->pathName()))
        return;
    m_recentTypes->record(typeName(m_doc->typeContext().type()));
    m_frame->rebuildRecentTypeMenu();
}

void CVornelApp::listInTypeMenu(const QByteArray& name, const QString& path)
{
    TypeCatalogue& catalogue = m_frame->catalogue();
    if (name.isEmpty() || catalogue.idOfBytes(name) != 0)
        return;
    const QFileInfo folder(m_doc->typeContext().dataDir());
    if (!folder.isDir() || QFileInfo(path).canonicalPath() != folder.canonicalFilePath())
        return;
    // A 401st type does not fit; the frame then counts it among the types left out.
    catalogue.addTypeBytes(name, false);
    m_frame->rebuildTypeMenu();
}

void CVornelApp::chooseType(int id, bool askSave)
{
    TypeCatalogue& catalogue = m_frame->catalogue();
    const QByteArray name = catalogue.nameBytesOf(id);
    if (name.isEmpty())
        return;
    const QString path = TypeCatalogue::findTypeFileBytes(m_doc->typeContext().dataDir(), name);
    if (path.isEmpty())
        return;
    if (openType(path, askSave))
        catalogue.select(id);
    m_frame->markSelectedType();
}

void CVornelApp::chooseRecentType(int index)
{
    const QStringList names = m_recentTypes->entries();
    if (index < 0 || index >= names.size() || !m_frame || !m_frame->canCloseType())
        return;
    const QString name = names.at(index);
    if (const int id = typeIdOf(name); id != 0) {
        chooseType(id, false);
        return;
    }
    m_recentTypes->removeAt(index);
    m_frame->rebuildRecentTypeMenu();
    prompt().message(QStringLiteral("找不到“") + name + QStringLiteral("”这个彩票类型！"), Prompt::Icon::Warning);
}

int CVornelApp::typeIdOf(const QString& name) const
{
    const TypeCatalogue& catalogue = m_frame->catalogue();
    if (const int id = catalogue.idOf(name); id != 0)
        return id;
    // The recent types keep names as text; a stored name that is no GBK text is found by its text form.
    for (const TypeCatalogue::Item& item : catalogue.items()) {
        if (item.name == name)
            return item.id;
    }
    return 0;
}

void CVornelApp::chooseRecentFile(int index)
{
    const QStringList paths = m_recentFiles->entries();
    if (index < 0 || index >= paths.size() || !m_frame->canCloseType())
        return;
    // A file that no longer opens leaves the list.
    if (!openType(paths.at(index), false)) {
        m_recentFiles->removeAt(m_recentFiles->entries().indexOf(paths.at(index)));
        m_frame->rebuildRecentFileMenu();
    }
}

void CVornelApp::fileOpen()
{
    const QString path = askOpenFileName(
        m_frame.get(), QStringLiteral("打开"), m_doc->typeContext().dataDir(), QStringLiteral("彩票文件 (*.vrd)"));
    if (!path.isEmpty())
        openDocumentFile(path);
}

} // namespace sarvello
