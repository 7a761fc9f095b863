#include "cli/CliCommand.h"

#include "core/LotteryKind.h"
#include "core/DataDirectory.h"
#include "core/GbkText.h"
#include "core/TypeProperties.h"

#include <QDir>

namespace sarvello::cli {

namespace {

// A number option: the fallback when absent, -1 when it is no number.
int numberOption(const Arguments& a, const QString& key, int fallback)
{
    if (!a.values.contains(key))
        return fallback;
    bool ok = false;
    const int value = a.value(key).toInt(&ok);
    return ok ? value : -1;
}

int typeNew(const CliCommand& self, const QStringList& args)
{
    const QString kind = QStringLiteral("--kind"), pool = QStringLiteral("--pool"), main = QStringLiteral("--main"),
                  special = QStringLiteral("--special"), dirKey = QStringLiteral("--dir");
    const Arguments a = parseArguments(args, {kind, pool, main, special, dirKey}, {});
    if (!a.error.isEmpty() || a.positional.size() != 1 || !a.values.contains(kind))
        return usageError(self, a.error.isEmpty() ? QStringLiteral("expected a name and --kind") : a.error);
    const int k = numberOption(a, kind, -1);
    const int s = numberOption(a, special, 1);
    if (k < 0 || k > 5 || (s != 0 && s != 1))
        return usageError(self, QStringLiteral("--kind takes 0..5 and --special 0 or 1"));

    // The same steps as the type property page: the defaults, what the kind fixes, the page check.
    TYPESTRUCT type = newTypeDefaults();
    const KindSetup setup = kindSetup(k);
    const int defaultPool = setup.poolSize != 0 ? setup.poolSize : type.poolSize;
    const int defaultMain = setup.mainCount != 0 ? setup.mainCount : type.mainCount;
    const TypePageInput input{
        a.positional[0], k, numberOption(a, pool, defaultPool), numberOption(a, main, defaultMain), s == 1};
    const QString dataDir = a.value(dirKey, dataDirectory());
    std::vector<TypeFileEntry> existing;
    listTypeFiles(dataDir, existing);
    const auto taken = [&existing](const QString& name) {
        const QByteArray bytes = toGbk(name);
        return std::any_of(existing.begin(), existing.end(),
            [&bytes](const TypeFileEntry& e) { return gbkFieldBytes(e.type.name, sizeof e.type.name) == bytes; });
    };
    const TypePageCheck check = checkTypePage(input, false, type, taken);
    if (!check.accepted()) {
        err(check.message + u'\n');
        return BadInput;
    }
    QString path;
    const QString error = saveTypeFile(dataDir, type, path, {}, {});
    if (!error.isEmpty()) {
        err(error + u'\n');
        return BadInput;
    }
    out(QDir::toNativeSeparators(path) + u'\n');
    return Success;
}

int typeList(const CliCommand& self, const QStringList& args)
{
    const QString dirKey = QStringLiteral("--dir");
    const Arguments a = parseArguments(args, {dirKey}, {});
    if (!a.error.isEmpty() || !a.positional.isEmpty())
        return usageError(self, a.error.isEmpty() ? QStringLiteral("unexpected argument") : a.error);
    std::vector<TypeFileEntry> entries;
    if (!listTypeFiles(a.value(dirKey, dataDirectory()), entries)) {
        err(QStringLiteral("无法打开Data目录！\n"));
        return BadInput;
    }
    for (const TypeFileEntry& entry : entries) {
        QString detail = typeDetailText(entry);
        detail.replace(QStringLiteral("\r\n"), QStringLiteral("\n  "));
        out(QStringLiteral("%1\n  %2\n").arg(typeName(entry.type), detail));
    }
    return Success;
}

} // namespace

int runType(const QStringList& args)
{
    const CliCommand& self = commandNamed("type");
    const QString action = args.value(0);
    if (action == QStringLiteral("new"))
        return typeNew(self, args.mid(1));
    if (action == QStringLiteral("list"))
        return typeList(self, args.mid(1));
    return usageError(self, QStringLiteral("expected 'new' or 'list'"));
}

} // namespace sarvello::cli
