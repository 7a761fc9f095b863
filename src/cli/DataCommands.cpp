/*
 * Implements the info, draws and import-csv commands, each of which first opens the data file
 * through openDataFile. info and draws only read the file. info builds one JSON object from the
 * type record, the flags derived from its kind and the filled update sources, then prints it
 * either whole as JSON or as key: value lines. draws prints every draw as CSV by default, or
 * streams it as JSON. import-csv merges CSV rows into the loaded draws and saves the whole file
 * back, but refuses when any block failed to load.
 */
#include "cli/CliCommand.h"

#include "core/DataFile.h"
#include "core/DrawCsv.h"
#include "core/GbkText.h"
#include "core/LotteryKind.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sarvello::cli {

namespace {

// Places the stored header fields beside the KindFlags computed from type.kind. The output thus
// shows what the kind implies even though those flags are not fields of the record.
QJsonObject typeJson(const TYPESTRUCT& type)
{
    const KindFlags flags = deriveKindFlags(type.kind);
    return {
        {QStringLiteral("name"), typeName(type)},
        {QStringLiteral("kind"), type.kind},
        {QStringLiteral("poolSize"), type.poolSize},
        {QStringLiteral("mainCount"), type.mainCount},
        {QStringLiteral("special"), type.special},
        {QStringLiteral("compressed"), type.compressed},
        {QStringLiteral("urlCount"), type.urlCount},
        {QStringLiteral("urlBlockSize"), type.urlBlockSize},
        {QStringLiteral("drawCount"), type.drawCount},
        {QStringLiteral("drawBlockSize"), static_cast<qint64>(type.drawBlockSize)},
        {QStringLiteral("separateSpecialPool"), flags.separateSpecialPool},
        {QStringLiteral("repeatsAllowed"), flags.repeatsAllowed},
        {QStringLiteral("specialApart"), flags.specialApart},
        {QStringLiteral("positional"), flags.positional},
        {QStringLiteral("numberBase"), flags.numberBase},
    };
}

// Null entries are skipped, so the array holds only filled slots and an element's index need not
// match its slot. url and format are fixed-size GBK fields, decoded by gbkField with their sizeof
// as the limit.
QJsonArray sourcesJson(const UpdateSources& sources)
{
    QJsonArray array;
    for (const auto& source : sources) {
        if (!source)
            continue;
        array.append(QJsonObject{{QStringLiteral("url"), gbkField(source->url, sizeof source->url)},
            {QStringLiteral("format"), gbkField(source->format, sizeof source->format)}});
    }
    return array;
}

// The main numbers are capped at kMainNumberSlots, so an oversized mainCount never reads past the
// array. The issue is written as a decimal string, and special appears only when type.special is
// nonzero.
QJsonObject drawJson(const TYPESTRUCT& type, const NUMSTRUCT& d)
{
    QJsonArray numbers;
    for (int i = 0; i < std::min<int>(type.mainCount, kMainNumberSlots); ++i)
        numbers.append(d.numbers[i]);
    QJsonObject object{{QStringLiteral("issue"), QString::number(d.issue)}, {QStringLiteral("numbers"), numbers}};
    if (type.special != 0)
        object.insert(QStringLiteral("special"), d.specialNumber);
    auto optional = [&](uint32_t bit, const char* key, int value) {
        if (d.present & bit)
            object.insert(QString::fromLatin1(key), value);
    };
    optional(PresentSales, "sales", d.sales);
    optional(PresentTopPrizeCount, "topPrizeCount", d.topPrizeCount);
    optional(PresentTopPrizeAmount, "topPrizeAmount", d.topPrizeAmount);
    optional(PresentSecondPrizeCount, "secondPrizeCount", d.secondPrizeCount);
    optional(PresentSecondPrizeAmount, "secondPrizeAmount", d.secondPrizeAmount);
    optional(PresentYear, "year", d.year);
    // The one PresentMonthDay bit gates month, day, hour and minute together.
    optional(PresentMonthDay, "month", d.month);
    optional(PresentMonthDay, "day", d.day);
    optional(PresentMonthDay, "hour", d.hour);
    optional(PresentMonthDay, "minute", d.minute);
    return object;
}

// Writes the draws as the indented JSON array of their objects, one draw at a time: the whole array as JSON values
// would take about eighty times the memory of the draws.
void writeDrawsJson(const TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws)
{
    // Flushing whenever the buffer reaches 64 KiB keeps memory near one chunk plus one draw's
    // object, whatever the number of draws.
    constexpr qsizetype kFlushAt = 64 * 1024;
    QByteArray text("[");
    for (std::size_t i = 0; i < draws.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        // The object alone, each line moved in by one level and without its final line break.
        const QByteArray object = QJsonDocument(drawJson(type, draws[i])).toJson(QJsonDocument::Indented);
        qsizetype start = 0;
        // Splits the object at each newline and prefixes each line with four spaces. The last line
        // has no newline, so end falls back to the size. The trailing newline from toJson leaves
        // start equal to the size, which ends the loop without an empty line.
        while (start < object.size()) {
            qsizetype end = object.indexOf('\n', start);
            if (end < 0)
                end = object.size();
            if (start > 0)
                text += '\n';
            text += "    ";
            text += QByteArrayView(object).sliced(start, end - start);
            start = end + 1;
        }
        if (text.size() >= kFlushAt) {
            outUtf8(text);
            text.clear();
        }
    }
    // With no draws the output is "[\n]\n".
    text += "\n]\n";
    outUtf8(text);
}

} // namespace

// A header failure has already been printed by openDataFile and maps to BadInput. drawsRead counts
// the draws actually held in memory and is shown beside the header's drawCount.
int runInfo(const Call& call)
{
    DataFileLoad file;
    if (!openDataFile(call.arg(0), file))
        return BadInput;
    const DataFileContents& c = file.contents;
    QJsonObject info = typeJson(c.type);
    info.insert(QStringLiteral("sources"), sourcesJson(c.sources));
    info.insert(QStringLiteral("drawsRead"), static_cast<qint64>(c.draws.size()));
    if (call.args.has(QStringLiteral("--json"))) {
        out(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Indented)));
        return Success;
    }
    // This array fixes the text order, since QJsonObject keeps its keys sorted.
    // toVariant().toString() prints booleans as true or false.
    static const char* const order[] = {"name", "kind", "poolSize", "mainCount", "special", "compressed", "urlCount",
        "urlBlockSize", "drawCount", "drawBlockSize", "separateSpecialPool", "repeatsAllowed", "specialApart",
        "positional", "numberBase", "drawsRead"};
    for (const char* key : order)
        out(QStringLiteral("%1: %2\n")
                .arg(QString::fromLatin1(key), info.value(QString::fromLatin1(key)).toVariant().toString()));
    int slot = 1;
    for (const auto& source : info.value(QStringLiteral("sources")).toArray()) {
        const QJsonObject s = source.toObject();
        out(QStringLiteral("source %1: %2\n  format: %3\n")
                .arg(slot++)
                .arg(s.value(QStringLiteral("url")).toString(), s.value(QStringLiteral("format")).toString()));
    }
    return Success;
}

int runDraws(const Call& call)
{
    const Arguments& a = call.args;
    if (a.has(QStringLiteral("--csv")) && a.has(QStringLiteral("--json")))
        return usageError(call, QStringLiteral("--csv 和 --json 只能选一个"));
    DataFileLoad file;
    if (!openDataFile(call.arg(0), file))
        return BadInput;
    const DataFileContents& c = file.contents;
    if (a.has(QStringLiteral("--json"))) {
        writeDrawsJson(c.type, c.draws);
    } else {
        out(drawsToCsv(c.type, c.draws));
    }
    return Success;
}

int runImportCsv(const Call& call)
{
    const QString& path = call.arg(0);
    DataFileLoad file;
    if (!openDataFile(path, file))
        return BadInput;
    // Saving a file whose blocks could not all be read would lose what was not read.
    if (!file.error.isEmpty()) {
        err(QStringLiteral("没有写入。\n"));
        return BadInput;
    }
    // The CSV file is opened only after the data file has loaded without fault, so a missing CSV
    // leaves the data file untouched.
    QFile csvFile(call.arg(1));
    if (!csvFile.open(QIODevice::ReadOnly)) {
        fileError(QStringLiteral("文件无法打开！"), call.arg(1), readFailureReason(call.arg(1)));
        return BadInput;
    }
    DataFileContents& c = file.contents;
    const CsvMergeResult merged
        = mergeCsvDraws(c.type, deriveKindFlags(c.type.kind), QString::fromUtf8(csvFile.readAll()), c.draws);
    // The file is saved even when the merge added and changed nothing. Rejected CSV lines do not
    // stop the save; they only appear in the summary.
    QString detail;
    const QString error = saveDataFile(path, c.type, c.sources, c.draws, &detail);
    if (!error.isEmpty()) {
        saveError(error, detail, path);
        return BadInput;
    }
    QStringList lines;
    for (int line : merged.rejectedLines)
        lines << QString::number(line);
    out(QStringLiteral("added: %1\nchanged: %2\nrejected: %3%4\n")
            .arg(merged.added)
            .arg(merged.changed)
            .arg(merged.rejectedLines.size())
            .arg(lines.isEmpty() ? QString() : QStringLiteral(" (lines ") + lines.join(QStringLiteral(", ")) + u')'));
    return Success;
}

} // namespace sarvello::cli
