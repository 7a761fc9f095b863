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

int runParse(const QStringList& args)
{
    const CliCommand& self = commandNamed("parse");
    const Arguments a = parseArguments(args, {QStringLiteral("--format")}, {});
    if (!a.error.isEmpty() || a.positional.size() != 2 || !a.values.contains(QStringLiteral("--format")))
        return usageError(
            self, a.error.isEmpty() ? QStringLiteral("expected a data file, --format and a page") : a.error);
    const DataFileLoad file = loadDataFile(a.positional[0]);
    if (!file.ok || !file.error.isEmpty()) {
        err(file.error + u'\n');
        return BadInput;
    }
    QFile page(a.positional[1]);
    if (!page.open(QIODevice::ReadOnly)) {
        err(QStringLiteral("文件无法打开！\n"));
        return BadInput;
    }
    // The format is stored as GBK in the data file, so it is parsed as those bytes.
    const QByteArray formatText = toGbk(a.value(QStringLiteral("--format")));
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

int runUpdate(const QStringList& args)
{
    const CliCommand& self = commandNamed("update");
    const Arguments a = parseArguments(args, {}, {});
    if (!a.error.isEmpty() || a.positional.isEmpty())
        return usageError(self, a.error.isEmpty() ? QStringLiteral("expected one or more data files") : a.error);
    DataUpdateEngine engine;
    engine.setMode(DataUpdateEngine::Mode::File);
    for (const QString& path : a.positional) {
        // A file whose type cannot be read is passed on anyway: the engine skips it as the program does.
        UpdateEntry entry{{}, path};
        const DataFileLoad load = loadDataFile(path, false);
        if (load.ok)
            entry.type = load.contents.type;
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
    return Success;
}

} // namespace sarvello::cli
