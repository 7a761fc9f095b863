#include "cli/CliCommand.h"

#include <cstdio>
#include <cstring>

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
                parsed.error = arg + QStringLiteral(" needs a value");
                return parsed;
            }
            parsed.values.insert(arg, args[++i]);
        } else {
            parsed.error = QStringLiteral("unknown option ") + arg;
            return parsed;
        }
    }
    return parsed;
}

int usageError(const CliCommand& command, const QString& what)
{
    err(QStringLiteral("sarvello-cli: %1\nusage: sarvello-cli %2\n").arg(what, QString::fromUtf8(command.usage)));
    return WrongUsage;
}

const CliCommand& commandNamed(const char* name)
{
    for (const CliCommand& command : commands()) {
        if (std::strcmp(command.name, name) == 0)
            return command;
    }
    std::abort();
}

} // namespace sarvello::cli
