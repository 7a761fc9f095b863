/*
 * Command handlers for the wheel table: showing its header and entries, looking up one C(v,k,t)
 * matrix, and building a table from a folder of text matrix files. A table is read through
 * tablePath and loadTable. The build reads each listed triple's text file and writes the blocks it
 * accepts. It then copies the untouched rows from the table being replaced and saves the result.
 * Log lines are written with CR LF and shown through log, which converts them to LF.
 */
#include "cli/CliCommand.h"

#include "reduction/WheelTable.h"
#include "reduction/WheelTableWriter.h"
#include "reduction/WheelTextReader.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace sarvello::cli {

namespace {

// The tool's log texts end lines with CR LF; a terminal wants LF.
void log(const QString& text)
{
    // The copy is needed because replace changes its string in place and text is const.
    QString copy = text;
    out(copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString tablePath(const Call& call)
{
    // --table overrides the table's default path.
    return call.args.value(QStringLiteral("--table"), WheelTable::defaultPath());
}

// The table's own reasons are for developers; the user learns which file failed and, when it did not open, why.
bool loadTable(const QString& path, WheelTable& table)
{
    if (table.load(path))
        return true;
    const QFileInfo info(path);
    // A reason is added only when the path is not a readable file. Otherwise the file opened but
    // its contents were refused.
    fileError(QStringLiteral("无法读取旋转矩阵表！"), path,
        info.isFile() && info.isReadable() ? QString() : readFailureReason(path));
    return false;
}

// The line after "打开：" for one text file. The maintenance dialog's log keeps its English status lines; the terminal
// gets them in Chinese, and the log's Chinese lines as they are.
QString resultText(const WheelTextResult& result)
{
    using Status = WheelTextResult::Status;
    const qint64 read = result.blocks.count;
    switch (result.status) {
    case Status::Ok:
        // A negative declared count means the file stated none, so the count could not be checked.
        return result.declared >= 0 ? QStringLiteral("成功！读取 %1 注！\r\n").arg(read)
                                    : QStringLiteral("文件没有注明注数，未核对！读取 %1 注！\r\n").arg(read);
    case Status::CountMismatch:
        return QStringLiteral("失败！读取 %1 注，应为 %2 注！\r\n").arg(read).arg(result.declared);
    case Status::BadIndex:
        return QStringLiteral("失败！第 %1 行的 %2 不在 1..%3 之间！\r\n")
            .arg(result.badLine)
            .arg(result.badValue)
            .arg(result.blocks.v);
    case Status::TooLarge:
        return QStringLiteral("失败！注数超过矩阵表所能容纳的数目！\r\n");
    case Status::Stopped:
        return QStringLiteral("已停止！读取 %1 注！\r\n").arg(read);
    case Status::NotFound:
    case Status::HeaderMismatch:
    case Status::HeaderOnly:
    case Status::ReadError:
        // These statuses use the reader's own log text.
        break;
    }
    return result.logText();
}

bool parseByte(const QString& text, int low, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    // Callers choose the lower bound, 1 or 0; the upper bound is always 255.
    return ok && value >= low && value <= 255;
}

} // namespace

int runWheelInfo(const Call& call)
{
    const QString path = tablePath(call);
    WheelTable table;
    if (!loadTable(path, table))
        return BadInput;
    WheelHeader header;
    if (!table.readHeader(header)) {
        fileError(QStringLiteral("旋转矩阵表已损坏！"), path);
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

int runWheelLookup(const Call& call)
{
    int v = 0, k = 0, t = 0;
    if (!parseByte(call.arg(0), 1, v) || !parseByte(call.arg(1), 1, k) || !parseByte(call.arg(2), 1, t))
        return usageError(call, QStringLiteral("V、K 和 T 是 1..255 之间的整数"));
    const QString path = tablePath(call);
    WheelTable table;
    if (!loadTable(path, table))
        return BadInput;
    WheelBlocks blocks;
    if (!table.lookUp(v, k, t, blocks)) {
        // A failed lookup is reported as a damaged matrix when the entries still list the triple,
        // and as a missing one otherwise.
        const std::vector<WheelBlocks> listed = table.entries();
        const bool present = std::any_of(
            listed.begin(), listed.end(), [&](const WheelBlocks& b) { return b.v == v && b.k == k && b.t == t; });
        fileError(present ? QStringLiteral("旋转矩阵表中 C(%1,%2,%3) 的矩阵已损坏！").arg(v).arg(k).arg(t)
                          : QStringLiteral("旋转矩阵表中没有 C(%1,%2,%3) 的矩阵。").arg(v).arg(k).arg(t),
            path);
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
    // The lookup prints one compact line, unlike the indented info output.
    out(QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)) + u'\n');
    return Success;
}

int runWheelBuild(const Call& call)
{
    const Arguments& a = call.args;
    int maxV = 0, minV = 0, maxK = 0, maxT = 0;
    if (!parseByte(a.value(QStringLiteral("--maxv")), 1, maxV) || !parseByte(a.value(QStringLiteral("--minv")), 1, minV)
        || !parseByte(a.value(QStringLiteral("--maxk")), 0, maxK)
        || !parseByte(a.value(QStringLiteral("--maxt")), 0, maxT))
        return usageError(call, QStringLiteral("--maxv、--minv、--maxk 和 --maxt 需要不大于 255 的整数"));
    // --maxk and --maxt may be 0, but --minv must not exceed --maxv.
    if (minV > maxV)
        return usageError(call, QStringLiteral("--minv 大于 --maxv"));
    const QString outPath = call.arg(0);
    // Without its folder every row would keep its old blocks or none, and the table would be written for nothing.
    if (!QFileInfo(call.arg(1)).isDir()) {
        fileError(QStringLiteral("找不到文本矩阵文件的文件夹！"), call.arg(1));
        return BadInput;
    }
    QString location = call.arg(1);
    // The folder is made to end in a separator, whether given with / or \.
    if (!location.endsWith(u'/') && !location.endsWith(u'\\'))
        location += u'/';

    WheelTableWriter writer(maxV, minV, maxK, maxT);
    const std::vector<WheelTableWriter::Triple> triples = WheelTableWriter::listedTriples(maxV, minV, maxK, maxT);
    // updated marks which triples took new blocks from text, so the copy from the old table skips
    // them.
    std::vector<bool> updated(triples.size(), false);
    const WheelTextReader reader;
    log(QStringLiteral("更新旋转矩阵数据\r\n"));
    for (std::size_t i = 0; i < triples.size(); ++i) {
        const auto [v, k, t] = triples[i];
        log(QStringLiteral("\r\n========= C(%1,%2,%3) =========\r\n").arg(v).arg(k).arg(t));
        const WheelTextResult result = reader.readFrom(location, v, k, t);
        log(QStringLiteral("打开：") + result.fileName + QStringLiteral("\r\n") + resultText(result));
        // A header mismatch stops the whole build before anything is saved.
        if (result.status == WheelTextResult::Status::HeaderMismatch) {
            fileError(QStringLiteral("文件中的矩阵与文件名不符，没有写入矩阵表。"), result.fileName);
            return BadInput;
        }
        // A file without a single block would only wipe the row, so the row keeps what it had.
        if (result.ok() && result.blocks.count > 0)
            updated[i] = writer.setBlocks(result.blocks);
    }
    // Rows that were not updated keep their data from the table being replaced.
    if (QFileInfo::exists(outPath)) {
        // The old table is read from outPath before the save replaces it. If it does not load,
        // rows that were not updated are written without data.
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
        // A failed save names the file and the reason; the other failures are of values checked above.
        const QString error = writer.errorString();
        // The writer's message is passed on only when it is a save failure; any other failure gets
        // the general message.
        fileError(
            error.startsWith(QStringLiteral("无法保存文件")) ? error : QStringLiteral("无法生成旋转矩阵表！"), outPath);
        return BadInput;
    }
    // The count is the writer's size, which covers rows from the text files and from the old
    // table.
    log(QStringLiteral("\r\n已保存 %1：%2 个矩阵\r\n").arg(outPath).arg(writer.size()));
    return Success;
}

} // namespace sarvello::cli
