/*
 * Resolves the data folder, preferring the environment variable over the folder beside the
 * executable.
 */
#include "core/DataDirectory.h"

#include <QCoreApplication>
#include <QDir>

namespace sarvello {

QString dataDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("SARVELLO_DATA_DIR");
    // An empty variable counts as unset, so the default folder applies.
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    return QDir::cleanPath(programDirectory() + QStringLiteral("/Data"));
}

QString programDirectory()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace sarvello
