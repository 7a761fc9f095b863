#include "cli/CliCommand.h"

#include "core/DataFile.h"
#include "core/DrawCsv.h"
#include "core/GbkText.h"
#include "history/DataUpdateEngine.h"
#include "history/RecordParser.h"

#include <QEventLoop>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace sarvello::cli {

namespace {

// The log of the update as lines of this terminal.
QString terminalText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

int runParse(const Call& call)
{
    // A file with a damaged block is refused: what the page adds would be measured against draws that are missing.
    DataFileLoad file;
    if (!openDataFile(call.arg(0), file) || !file.error.isEmpty())
        return BadInput;
    QFile page(call.arg(1));
    if (!page.open(QIODevice::ReadOnly)) {
        fileError(QStringLiteral("文件无法打开！"), call.arg(1), readFailureReason(call.arg(1)));
        return BadInput;
    }
    // The format is stored as GBK in the data file, so it is parsed as those bytes.
    const QByteArray formatText = toGbk(call.args.value(QStringLiteral("--format")));
    const ImportFormat format{QByteArrayView(formatText)};
    const TYPESTRUCT& type = file.contents.type;
    const std::vector<NUMSTRUCT>& before = file.contents.draws;
    std::vector<NUMSTRUCT> draws = before;
    RecordParser parser(format, draws, type, deriveKindFlags(type.kind));
    QByteArray piece(RecordParser::kWindowFill, Qt::Uninitialized);
    for (qint64 got; parser.wantsMore() && (got = page.read(piece.data(), piece.size())) > 0;)
        parser.feed(QByteArrayView(piece.constData(), got));
    parser.finish();

    std::vector<NUMSTRUCT> touched;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (i >= before.size() || std::memcmp(&draws[i], &before[i], sizeof(NUMSTRUCT)) != 0)
            touched.push_back(draws[i]);
    }
    out(drawsToCsv(type, touched));
    out(QStringLiteral("count: %1\n").arg(parser.count()));
    return Success;
}

int runUpdate(const Call& call)
{
    DataUpdateEngine engine;
    engine.setMode(DataUpdateEngine::Mode::File);
    bool allRead = true;
    for (const QString& path : call.args.positional) {
        // The engine skips a file it cannot read without a word, as the program does; here it is named, and the
        // run does not count as a success.
        UpdateEntry entry{{}, path};
        DataFileLoad load;
        if (openDataFile(path, load, false))
            entry.type = load.contents.type;
        else
            allRead = false;
        engine.enqueue(entry);
    }
    QEventLoop loop;
    QObject::connect(&engine, &DataUpdateEngine::logAppended, &loop, [](const QString& text) {
        out(terminalText(text));
        std::fflush(stdout);
    });
    QObject::connect(&engine, &DataUpdateEngine::finished, &loop, &QEventLoop::quit);
    engine.start();
    loop.exec();
    out(QStringLiteral("\ntotal: %1\n").arg(engine.total()));
    return allRead ? Success : BadInput;
}

} // namespace sarvello::cli
