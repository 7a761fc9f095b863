#include "core/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace sarvello {

namespace {

// qtbase holds the texts of Qt Core, Gui, Widgets, Network and Print Support.
constexpr const char* kCatalogues[] = {"qtbase_zh_CN"};

} // namespace

int installQtTranslations(QCoreApplication& app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int loaded = 0;
    for (const char* name : kCatalogues) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name), folder) && QCoreApplication::installTranslator(translator)) {
            ++loaded;
        } else {
            delete translator;
        }
    }
    return loaded;
}

} // namespace sarvello
