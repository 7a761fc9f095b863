#include "core/TypeDocument.h"

#include "core/DataFile.h"
#include "core/Prompt.h"
#include "core/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sarvello {

namespace {

// The sources stored in the type's own file. They are read with that file's record, which describes the URL
// block really there, rather than with the in-memory record, which may be older than the file.
// `damaged` is set when the file is there but its update sources cannot be read.
UpdateSources readSources(const QString& sourceFile, const TYPESTRUCT& type, bool& damaged)
{
    UpdateSources sources;
    damaged = false;
    if (type.urlCount == 0 || sourceFile.isEmpty())
        return sources;
    QFile file(sourceFile);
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
        damaged = true;
    }
    return sources;
}

} // namespace

bool saveTypeDocument(const QString& target, const QString& sourceFile, const TYPESTRUCT& type,
    const std::vector<NUMSTRUCT>& draws, TYPESTRUCT* written, bool targetDamaged)
{
    if (target.isEmpty()) {
        prompt().message(QStringLiteral("无法保存文件"), Prompt::Icon::Error);
        return false;
    }
    bool sourcesDamaged = false;
    const UpdateSources sources = readSources(sourceFile, type, sourcesDamaged);
    const QFileInfo targetInfo(target);
    const bool overOwnFile = !sourceFile.isEmpty() && targetInfo.exists() && targetInfo == QFileInfo(sourceFile);
    const bool keepOld = targetInfo.isFile() && (targetDamaged || (sourcesDamaged && overOwnFile));
    if (keepOld) {
        if (const SaveResult kept = keepDamagedCopy(target); !kept) {
            prompt().messageWithDetail(
                QStringLiteral("无法保存文件"), saveFailureDetail(damagedCopyPath(target), kept), Prompt::Icon::Error);
            return false;
        }
    }
    // The writer counts the sources it stores, so urlCount always describes the block written.
    TYPESTRUCT record = type;
    QString detail;
    const QString error = saveDataFile(target, record, sources, draws, &detail);
    if (!error.isEmpty()) {
        prompt().messageWithDetail(error, detail, Prompt::Icon::Error);
        return false;
    }
    if (keepOld) {
        prompt().messageWithDetail(QStringLiteral("文件已保存。"),
            QStringLiteral("原来损坏的文件已保留为：%1").arg(QDir::toNativeSeparators(damagedCopyPath(target))),
            Prompt::Icon::Information);
    }
    if (written)
        *written = record;
    return true;
}

} // namespace sarvello
