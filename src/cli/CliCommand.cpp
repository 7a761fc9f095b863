/*
 * Provides the command-line front end. It has output helpers that write UTF-8 to stdout and
 * stderr, and an argument parser that separates positionals, flags and valued options. dispatch
 * walks the command table word by word through nested subcommands, then run checks argument counts
 * and required options before calling the command. Help and error texts are built from each
 * command's usage and help strings, and shared helpers report file and number-option errors.
 */
#include "cli/CliCommand.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace sarvello::cli {

void out(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

void outUtf8(QByteArrayView text)
{
    std::fwrite(text.data(), 1, static_cast<std::size_t>(text.size()), stdout);
}

void err(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
}

// Words not starting with "--", and the bare "--", are positional. With valueOptions {--window}
// and flags {--special}, "a.dat --window 5 --special" gives positional a.dat, --window = 5 and the
// flag --special. The first unknown option or missing value stops parsing and sets error.
Arguments parseArguments(const QStringList& args, const QStringList& valueOptions, const QStringList& flagOptions)
{
    Arguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QStringLiteral("--")) || arg == QStringLiteral("--")) {
            parsed.positional << arg;
        } else if (flagOptions.contains(arg)) {
            parsed.flags << arg;
        } else if (valueOptions.contains(arg)) {
            if (i + 1 >= args.size()) {
                parsed.error = QStringLiteral("选项 %1 缺少取值").arg(arg);
                return parsed;
            }
            parsed.values.insert(arg, args[++i]);
        } else {
            parsed.error = QStringLiteral("未知选项 %1").arg(arg);
            return parsed;
        }
    }
    return parsed;
}

namespace {

const QString kProgram = QStringLiteral("sarvello-cli");

QString synopsis(const QString& name, const CliCommand& command)
{
    const QString usage = QString::fromUtf8(command.usage);
    // An empty usage gives just the name.
    return usage.isEmpty() ? name : name + u' ' + usage;
}

// The synopsis of every command that runs, subcommands under their parent's name, one indented line each.
QString synopses(const QString& prefix, const std::vector<CliCommand>& table)
{
    QString text;
    for (const CliCommand& command : table) {
        const QString name
            = prefix.isEmpty() ? QString::fromUtf8(command.name) : prefix + u' ' + QString::fromUtf8(command.name);
        // A command with subcommands contributes its subcommands' lines, named "parent sub", to
        // any depth.
        text += command.subcommands.empty() ? QStringLiteral("  %1\n").arg(synopsis(name, command))
                                            : synopses(name, command.subcommands);
    }
    return text;
}

QString names(const std::vector<CliCommand>& table)
{
    QStringList list;
    for (const CliCommand& command : table)
        list << QString::fromUtf8(command.name);
    return list.join(QStringLiteral("、"));
}

const CliCommand* find(const std::vector<CliCommand>& table, const QString& name)
{
    for (const CliCommand& command : table) {
        // Names must match exactly, case included.
        if (name == QLatin1StringView(command.name))
            return &command;
    }
    return nullptr;
}

void printOverview()
{
    out(QStringLiteral("用法：sarvello-cli 命令 [参数...]\n\n命令：\n") + synopses({}, commands())
        + QStringLiteral("\n“sarvello-cli 命令 --help” 说明一个命令。\n"));
}

void printHelp(const QString& name, const CliCommand& command)
{
    // A leaf prints its synopsis and help. A parent prints its subcommands' synopses, then each
    // one's help indented four spaces, with the newlines replaced so that continuation lines stay
    // indented.
    if (command.subcommands.empty()) {
        out(QStringLiteral("用法：%1 %2\n\n%3\n")
                .arg(kProgram, synopsis(name, command), QString::fromUtf8(command.help)));
        return;
    }
    QString text = QStringLiteral("用法：\n") + synopses(name, command.subcommands);
    for (const CliCommand& sub : command.subcommands) {
        QString help = QString::fromUtf8(sub.help);
        help.replace(u'\n', QStringLiteral("\n    "));
        text += QStringLiteral("\n%1 %2：\n    %3\n").arg(name, QString::fromUtf8(sub.name), help);
    }
    out(text);
}

// A name that is not in `table`: one line saying so with the names that are, then the synopses of a command's
// subcommands (the whole list of commands is what --help is for).
int unknownName(const QString& parent, const std::vector<CliCommand>& table, const QString& given)
{
    // An unknown top-level name gets a single line listing the command names.
    if (parent.isEmpty()) {
        err(QStringLiteral("%1：没有命令“%2”，可用的命令：%3\n").arg(kProgram, given, names(table)));
        return WrongUsage;
    }
    // An empty `given` means the words stopped at a parent with no subcommand after it.
    const QString what = given.isEmpty() ? QStringLiteral("%1：%2 缺少子命令").arg(kProgram, parent)
                                         : QStringLiteral("%1：%2 没有子命令“%3”").arg(kProgram, parent, given);
    err(what + QStringLiteral("，可用的子命令：%1\n用法：\n").arg(names(table)) + synopses(parent, table));
    return WrongUsage;
}

// What a command line names: the row and the arguments after its name; or no row, when `given` is not a name of
// `table`, the rows of `name`.
struct Resolved {
    const CliCommand* command = nullptr;
    QString name; // the words that resolved, e.g. "wheel build"
    QStringList rest;
    const std::vector<CliCommand>* table = nullptr;
    QString given;
};

Resolved resolve(const QStringList& args)
{
    // Resolution starts at the top-level table with all arguments still unconsumed.
    Resolved r{nullptr, {}, args, &commands(), {}};
    while (true) {
        r.given = r.rest.value(0);
        // A word starting with "--" never matches a command, so "wheel --help" stops with wheel
        // resolved.
        r.command = r.given.startsWith(QStringLiteral("--")) ? nullptr : find(*r.table, r.given);
        if (!r.command)
            return r;
        r.rest.removeFirst();
        r.name = r.name.isEmpty() ? r.given : r.name + u' ' + r.given;
        // Stops at a leaf, or at a parent followed by --help so that the parent's help is printed.
        // "wheel build x" resolves to "wheel build" with rest ["x"]. A following word that is not
        // a subcommand comes back with no command, the parent's name and its subcommand table.
        if (r.command->subcommands.empty() || r.rest.value(0) == QStringLiteral("--help"))
            return r;
        r.table = &r.command->subcommands;
    }
}

int run(const CliCommand& command, const QString& name, const QStringList& rest)
{
    Call call{command, name, parseArguments(rest, command.options, command.flags)};
    if (!call.args.error.isEmpty())
        return usageError(call, call.args.error);
    const qsizetype count = call.args.positional.size();
    if (count < command.minArgs)
        return usageError(call, QStringLiteral("缺少参数"));
    // A negative maxArgs means no upper limit. Otherwise the first extra positional is named: with
    // maxArgs 2 and three positionals, that is positional[2].
    if (command.maxArgs >= 0 && count > command.maxArgs)
        return usageError(call, QStringLiteral("多余的参数“%1”").arg(call.args.positional[command.maxArgs]));
    for (const QString& option : command.required) {
        if (!call.args.contains(option))
            return usageError(call, QStringLiteral("缺少选项 %1").arg(option));
    }
    return command.run(call);
}

} // namespace

int dispatch(const QStringList& args)
{
    // No arguments prints the overview as a usage error, while an explicit help request succeeds.
    if (args.isEmpty()) {
        printOverview();
        return WrongUsage;
    }
    if (args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("help")) {
        printOverview();
        return Success;
    }
    const Resolved r = resolve(args);
    if (!r.command)
        return unknownName(r.name, *r.table, r.given);
    // --help anywhere after the command's name prints help instead of running it.
    if (r.rest.contains(QStringLiteral("--help"))) {
        printHelp(r.name, *r.command);
        return Success;
    }
    return run(*r.command, r.name, r.rest);
}

bool needsGui(const QStringList& args)
{
    // Help paints nothing; a GUI application would only add Qt's notes about the session to it.
    const Resolved r = resolve(args);
    return r.command && r.command->gui && !r.rest.contains(QStringLiteral("--help"));
}

int usageError(const Call& call, const QString& what)
{
    err(QStringLiteral("%1：%2\n用法：%1 %3\n").arg(kProgram, what, synopsis(call.name, call.command)));
    return WrongUsage;
}

QString readFailureReason(const QString& path)
{
    // Reasons are tried in order: no name, missing file (or missing folder), a folder, no read
    // permission, then a general failure.
    if (path.isEmpty())
        return QStringLiteral("没有文件名");
    const QFileInfo info(path);
    if (!info.exists())
        return info.absoluteDir().exists() ? QStringLiteral("文件不存在") : QStringLiteral("文件夹不存在");
    if (info.isDir())
        return QStringLiteral("这是一个文件夹，不是文件");
    if (!info.isReadable())
        return QStringLiteral("没有读取的权限");
    return QStringLiteral("无法读取");
}

void fileError(const QString& message, const QString& path, const QString& reason)
{
    const QString native = QDir::toNativeSeparators(path);
    QString detail;
    // The path is added only when the message names it in neither native nor given form, followed
    // by the reason when there is one.
    if (!message.contains(native) && !message.contains(path))
        detail = reason.isEmpty() ? native : native + QStringLiteral("：") + reason;
    else
        detail = reason;
    err(detail.isEmpty() ? QString(message + u'\n') : QString(message + u'\n' + detail + u'\n'));
}

void saveError(const QString& message, const QString& detail, const QString& path)
{
    // Without a detail, the path is reported instead.
    if (detail.isEmpty())
        fileError(message, path);
    else
        err(message + u'\n' + detail + u'\n');
}

bool openDataFile(const QString& path, DataFileLoad& result, bool withSources)
{
    result = loadDataFile(path, withSources);
    if (!result.ok) {
        // The header's own message says what is wrong with a file that opened; one that did not needs the cause.
        const QFileInfo info(path);
        // A cause is looked up only when the path is not a readable regular file.
        fileError(result.error, path, info.isFile() && info.isReadable() ? QString() : readFailureReason(path));
        return false;
    }
    // A load that succeeded can still carry a message, which is printed while the load is kept.
    if (!result.error.isEmpty())
        fileError(result.error, path);
    return true;
}

bool numberOption(const Arguments& a, const QString& key, int low, int high, int fallback, int& value)
{
    // An absent option yields the fallback and true. A value that is not an integer, or lies
    // outside [low, high], yields false: "--window -3" with low 0 fails.
    value = fallback;
    if (!a.contains(key))
        return true;
    bool ok = false;
    value = a.value(key).toInt(&ok);
    return ok && value >= low && value <= high;
}

} // namespace sarvello::cli
