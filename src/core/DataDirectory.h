#pragma once

#include <QString>

namespace sarvello {

// The folder of data files: `Data` beside the executable, or SARVELLO_DATA_DIR when that is set (tests, and
// installs whose program folder is read-only). Needs a QCoreApplication for the executable's folder.
QString dataDirectory();

// The folder of the executable, where the wheel tables live.
QString programDirectory();

} // namespace sarvello
