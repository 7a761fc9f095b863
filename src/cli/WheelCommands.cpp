#include "cli/CliCommand.h"

#include "reduction/WheelTable.h"
#include "reduction/WheelTableWriter.h"
#include "reduction/WheelTextReader.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sarvello::cli {

namespace {

const CliCommand& self()
{
    return commandNamed("wheel");
}

// The tool's log texts end lines with CR LF; a terminal wants LF.
void log(const QString& text)
{
    QString copy = text;
    out(copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool loadTable(const Arguments& a, WheelTable& table)
{
    const QString path = a.value(QStringLiteral("--table"), WheelTable::defaultPath());
    if (!table.load(path)) {
        err(table.errorString() + u'\n');
        return false;
    }
    return true;
}

bool parseByte(const QString& text, int low, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= 255;
}

int runWheelInfo(const Arguments& a)
{
    if (a.positional.size() != 1)
        return usageError(self(), QStringLiteral("wheel info takes no positional argument"));
    WheelTable table;
    WheelHeader header;
    if (!loadTable(a, table) || !table.readHeader(header)) {
        err(table.errorString() + u'\n');
        return BadInput;
    }
    QJsonArray wheels;
    for (const WheelBlocks& blocks : table.entries()) {
        wheels.append(QJsonObject{{QStringLiteral("v"), blocks.v}, {QStringLiteral("k"), blocks.k},
            {QStringLiteral("t"), blocks.t}, {QStringLiteral("count"), qint64(blocks.count)}});
    }
    const QJsonObject info{
        {QStringLiteral("maxV"), header.maxV},
        {QStringLiteral("minV"), header.minV},
        {QStringLiteral("maxK"), header.maxK},
        {QStringLiteral("maxT"), header.maxT},
        {QStringLiteral("recordCount"), qint64(header.recordCount)},
        {QStringLiteral("wheels"), wheels},
    };
    out(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Indented)));
    return Success;
}

int runWheelLookup(const Arguments& a)
{
    if (a.positional.size() != 4)
        return usageError(self(), QStringLiteral("wheel lookup needs V K T"));
    int v = 0, k = 0, t = 0;
    if (!parseByte(a.positional[1], 1, v) || !parseByte(a.positional[2], 1, k) || !parseByte(a.positional[3], 1, t))
        return usageError(self(), QStringLiteral("V, K and T are whole numbers 1..255"));
    WheelTable table;
    if (!loadTable(a, table))
        return BadInput;
    WheelBlocks blocks;
    if (!table.lookUp(v, k, t, blocks)) {
        err(table.errorString() + u'\n');
        return BadInput;
    }
    QJsonArray list;
    for (uint32_t b = 0; b < blocks.count; ++b) {
        QJsonArray block;
        for (int i = 0; i < k; ++i)
            block.append(static_cast<uint8_t>(blocks.blocks[static_cast<qsizetype>(b) * k + i]));
        list.append(block);
    }
    const QJsonObject result{{QStringLiteral("v"), v}, {QStringLiteral("k"), k}, {QStringLiteral("t"), t},
        {QStringLiteral("count"), qint64(blocks.count)}, {QStringLiteral("blocks"), list}};
    out(QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)) + u'\n');
    return Success;
}

int runWheelBuild(const Arguments& a)
{
    if (a.positional.size() != 2)
        return usageError(self(), QStringLiteral("wheel build needs the folder of the text files"));
    int maxV = 0, minV = 0, maxK = 0, maxT = 0;
    if (!parseByte(a.value(QStringLiteral("--maxv")), 1, maxV) || !parseByte(a.value(QStringLiteral("--minv")), 1, minV)
        || !parseByte(a.value(QStringLiteral("--maxk")), 0, maxK)
        || !parseByte(a.value(QStringLiteral("--maxt")), 0, maxT))
        return usageError(self(), QStringLiteral("--maxv, --minv, --maxk and --maxt need whole numbers up to 255"));
    if (minV > maxV)
        return usageError(self(), QStringLiteral("--minv is larger than --maxv"));
    const QString outPath = a.value(QStringLiteral("--out"));
    if (outPath.isEmpty())
        return usageError(self(), QStringLiteral("--out FILE is needed"));
    QString location = a.positional[1];
    if (!location.endsWith(u'/') && !location.endsWith(u'\\'))
        location += u'/';

    WheelTableWriter writer(maxV, minV, maxK, maxT);
    const std::vector<WheelTableWriter::Triple> triples = WheelTableWriter::listedTriples(maxV, minV, maxK, maxT);
    std::vector<bool> updated(triples.size(), false);
    const WheelTextReader reader;
    log(QStringLiteral("Update Wheel Data\r\n"));
    for (std::size_t i = 0; i < triples.size(); ++i) {
        const auto [v, k, t] = triples[i];
        log(QStringLiteral("\r\n========= C(%1,%2,%3) =========\r\n").arg(v).arg(k).arg(t));
        const WheelTextResult result = reader.readFrom(location, v, k, t);
        log(QStringLiteral("Open: ") + result.fileName + QStringLiteral("\r\n") + result.logText());
        if (result.status == WheelTextResult::Status::HeaderMismatch) {
            err(QStringLiteral("sarvello-cli: %1 names another wheel; nothing was written\n").arg(result.fileName));
            return BadInput;
        }
        // A file without a single block would only wipe the row, so the row keeps what it had.
        if (result.ok() && result.blocks.count > 0)
            updated[i] = writer.setBlocks(result.blocks);
    }
    // Rows that were not updated keep their data from the table being replaced.
    if (QFileInfo::exists(outPath)) {
        WheelTable old;
        if (old.load(outPath)) {
            for (std::size_t i = 0; i < triples.size(); ++i) {
                WheelBlocks blocks;
                if (!updated[i] && old.lookUp(triples[i].v, triples[i].k, triples[i].t, blocks))
                    writer.setBlocks(blocks);
            }
        }
    }
    if (!writer.save(outPath)) {
        err(writer.errorString() + u'\n');
        return BadInput;
    }
    log(QStringLiteral("\r\nSaved %1: %2 wheels\r\n").arg(outPath).arg(writer.size()));
    return Success;
}

} // namespace

int runWheel(const QStringList& args)
{
    const Arguments a = parseArguments(args,
        {QStringLiteral("--table"), QStringLiteral("--out"), QStringLiteral("--maxv"), QStringLiteral("--minv"),
            QStringLiteral("--maxk"), QStringLiteral("--maxt")},
        {});
    if (!a.error.isEmpty())
        return usageError(self(), a.error);
    const QString sub = a.positional.value(0);
    if (sub == QStringLiteral("info"))
        return runWheelInfo(a);
    if (sub == QStringLiteral("lookup"))
        return runWheelLookup(a);
    if (sub == QStringLiteral("build"))
        return runWheelBuild(a);
    return usageError(self(), QStringLiteral("expected info, lookup or build"));
}

} // namespace sarvello::cli
