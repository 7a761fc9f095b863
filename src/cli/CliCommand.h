#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace sarvello::cli {

enum ExitCode { Success = 0, BadInput = 1, WrongUsage = 2 };

// One command of sarvello-cli. `run` gets the arguments after the command name; "--help" is handled before it.
struct CliCommand {
    const char* name;
    const char* usage; // the synopsis line, e.g. "info FILE.vrd [--json]"
    const char* help; // what it does, a few lines
    int (*run)(const QStringList& args);
};

const std::vector<CliCommand>& commands();

// Output helpers: standard output and standard error as UTF-8.
void out(const QString& text);
void err(const QString& text);
// Writes bytes that are already UTF-8 to standard output.
void outUtf8(QByteArrayView text);

// Parses arguments: positionals in order, "--flag" or "--key value" options.
struct Arguments {
    QStringList positional;
    QStringList flags;
    QMap<QString, QString> values;
    QString error;

    bool has(const QString& flag) const { return flags.contains(flag); }
    QString value(const QString& key, const QString& fallback = {}) const { return values.value(key, fallback); }
};
Arguments parseArguments(const QStringList& args, const QStringList& valueOptions, const QStringList& flagOptions);

// Reports wrong usage of a command and returns WrongUsage.
int usageError(const CliCommand& command, const QString& what);
const CliCommand& commandNamed(const char* name);

} // namespace sarvello::cli
