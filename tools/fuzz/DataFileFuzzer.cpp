// libFuzzer target for the data file reader. The input is a whole *.vrd file. It is read section by section from
// memory, then loaded from disk as Open does; a file that loads gets its draws written back by the draw-only update
// (on a copy), which must leave a file that loads again with the same draws and the same update sources. Last the
// type catalogue scans a folder holding the input next to a sound file of the same type name.

#include "core/DataFile.h"
#include "core/TypeCatalogue.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>

using namespace sarvello;

namespace {

bool sameSources(const UpdateSources& a, const UpdateSources& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].has_value() != b[i].has_value() || (a[i] && std::memcmp(&*a[i], &*b[i], sizeof(DATAUPDATEURL)) != 0))
            return false;
    }
    return true;
}

// Reserved bytes are written as zero; everything else must come back.
bool sameDraws(const std::vector<NUMSTRUCT>& a, const std::vector<NUMSTRUCT>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        uint8_t x[kDrawRecordSize];
        uint8_t y[kDrawRecordSize];
        encodeDraw(a[i], x);
        encodeDraw(b[i], y);
        if (std::memcmp(x, y, sizeof x) != 0)
            return false;
    }
    return true;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const QString input = dir.filePath(QStringLiteral("input.vrd"));
    static const QString copy = dir.filePath(QStringLiteral("copy.vrd"));
    static const QString folder = dir.filePath(QStringLiteral("types"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    {
        QByteArray buffered = bytes;
        QBuffer buffer(&buffered);
        buffer.open(QIODevice::ReadOnly);
        DataFileReader reader(buffer);
        TYPESTRUCT type{};
        UpdateSources sources;
        std::vector<NUMSTRUCT> draws;
        if (reader.readHeader(type)) {
            TYPESTRUCT forSources = type;
            reader.readUpdateSources(forSources, sources);
            reader.readDraws(type, draws);
            if (draws.size() > kMaxDraws || sources.size() > 255
                || type.drawCount != (reader.hasError() ? 0u : draws.size()))
                std::abort();
        }
    }

    writeFile(input, bytes);
    const DataFileLoad load = loadDataFile(input);
    if (load.ok && load.error.isEmpty()) {
        writeFile(copy, bytes);
        TYPESTRUCT type = load.contents.type;
        if (updateDrawsInFile(copy, type, load.contents.draws).isEmpty()) {
            const DataFileLoad again = loadDataFile(copy);
            if (!again.ok || !again.error.isEmpty() || !sameDraws(again.contents.draws, load.contents.draws)
                || !sameSources(again.contents.sources, load.contents.sources))
                std::abort();
        }
    }

    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/b.vrd"), bytes);
    static const QByteArray sound = [] {
        TYPESTRUCT type{};
        std::strcpy(type.name, "ssq");
        type.kind = 1;
        type.poolSize = 33;
        type.mainCount = 6;
        type.special = 16;
        const QString path = dir.filePath(QStringLiteral("sound.vrd"));
        saveDataFile(path, type, {}, {});
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    writeFile(folder + QStringLiteral("/a.vrd"), sound);
    TypeCatalogue catalogue;
    catalogue.scanDirectory(folder);
    for (const TypeCatalogue::Item& item : catalogue.items()) {
        if (TypeCatalogue::findTypeFileBytes(folder, catalogue.nameBytesOf(item.id)).isEmpty())
            std::abort();
    }
    return 0;
}
