#pragma once

class QCoreApplication;

namespace sarvello {

// Loads Qt's own Chinese texts into the application, so that what Qt writes itself (file dialog headings and
// columns, sizes, "Computer", network errors such as a refused connection) reads in the program's language. The
// catalogues come from Qt's translations folder (QLibraryInfo::TranslationsPath). Returns how many catalogues were
// loaded; without them the program still runs, with Qt's English texts.
int installQtTranslations(QCoreApplication& app);

} // namespace sarvello
