#include "core/TypeDocument.h"

#include "core/CurrentType.h"
#include "core/DataFile.h"
#include "core/Prompt.h"

#include <QDir>
#include <QFile>

namespace sarvello {

namespace {

// The sources stored in the type's own file. They are read with that file's record, which describes the URL
// block really there, rather than with the in-memory record, which may be older than the file.
UpdateSources readSources(const QString& curTypePath, const TYPESTRUCT& type)
{
    UpdateSources sources;
    if (type.urlCount == 0 || curTypePath.isEmpty())
        return sources;
    const QString path = QDir(currentType().dataDir).filePath(curTypePath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sources;
    DataFileReader reader(file);
    TYPESTRUCT stored{};
    if (!reader.readHeader(stored))
        return sources;
    if (!reader.readUpdateSources(stored, sources)) {
        // The block is damaged beyond use; the draws are still worth saving.
        prompt().message(reader.errorString(), Prompt::Icon::Error);
        sources.clear();
    }
    return sources;
}

} // namespace

bool saveTypeDocument(const QString& target, const QString& curTypePath, const TYPESTRUCT& type,
    const std::vector<NUMSTRUCT>& draws, TYPESTRUCT* written)
{
    if (target.isEmpty()) {
        prompt().message(QStringLiteral("无法保存文件"), Prompt::Icon::Error);
        return false;
    }
    const UpdateSources sources = readSources(curTypePath, type);
    // The writer counts the sources it stores, so urlCount always describes the block written.
    TYPESTRUCT record = type;
    const QString error = saveDataFile(target, record, sources, draws);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Icon::Error);
        return false;
    }
    if (written)
        *written = record;
    return true;
}

} // namespace sarvello
