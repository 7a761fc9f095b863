#pragma once

#include "core/DataFile.h"

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace sarvello::cli {

enum ExitCode { Success = 0, BadInput = 1, WrongUsage = 2 };

struct Call;

// One row of sarvello-cli's command table. A command either runs itself or holds subcommands ("wheel build"); the
// dispatcher parses the options and counts the positional arguments from the row before `run` sees them, and
// handles "--help".
struct CliCommand {
    const char* name;
    const char* usage = ""; // the arguments after the name, e.g. "FILE.vrd [--json]"
    const char* help = ""; // what it does, a few lines
    int (*run)(const Call& call) = nullptr;
    QStringList options = {}; // options that take a value: "--key value"
    QStringList flags = {}; // options without a value
    QStringList required = {}; // options that must be given
    int minArgs = 0; // positional arguments
    int maxArgs = 0; // -1: no limit
    bool gui = false; // paints, and so needs a GUI application (without a screen)
    std::vector<CliCommand> subcommands = {};
};

const std::vector<CliCommand>& commands();

// Parsed arguments: positionals in order, "--flag" or "--key value" options.
struct Arguments {
    QStringList positional;
    QStringList flags;
    QMap<QString, QString> values;
    QString error;

    bool has(const QString& flag) const { return flags.contains(flag); }
    bool contains(const QString& key) const { return values.contains(key); }
    QString value(const QString& key, const QString& fallback = {}) const { return values.value(key, fallback); }
};
Arguments parseArguments(const QStringList& args, const QStringList& valueOptions, const QStringList& flagOptions);

// A command being run: its row, its full name ("wheel build") and its parsed arguments.
struct Call {
    const CliCommand& command;
    QString name;
    Arguments args;

    const QString& arg(int i) const { return args.positional[i]; }
};

// Finds the command that `args` name, runs it and returns the exit code; the first argument is the command name.
int dispatch(const QStringList& args);
// Whether the command that `argv` names paints, and so needs a GUI application.
bool needsGui(const QStringList& args);

// Output helpers: standard output and standard error as UTF-8.
void out(const QString& text);
void err(const QString& text);
// Writes bytes that are already UTF-8 to standard output.
void outUtf8(QByteArrayView text);

// Reports wrong usage of a command with its synopsis and returns WrongUsage.
int usageError(const Call& call, const QString& what);

// Why the file at `path` cannot be read, in the user's words ("文件不存在").
QString readFailureReason(const QString& path);
// Prints a failure about a file: `message`, then the file's path on a line of its own unless `message` already names
// it, followed by `reason` when one is given.
void fileError(const QString& message, const QString& path, const QString& reason = {});
// Prints a failed save: the message and the detail line naming the file, or the path when the detail is empty.
void saveError(const QString& message, const QString& detail, const QString& path);

// Reads a data file as Open does and prints every fault with the file's path. False when the header could not be
// read; a damaged block is printed but leaves `result.ok` true, with `result.error` set.
bool openDataFile(const QString& path, DataFileLoad& result, bool withSources = true);
// A whole number option in `low`..`high`, `fallback` when absent; false when it is given but no such number.
bool numberOption(const Arguments& a, const QString& key, int low, int high, int fallback, int& value);

} // namespace sarvello::cli
