/*
 * Command handlers that create a type file and list the type files in a data directory. Creating
 * follows the property page's steps: defaults, the values fixed by the kind, the page check
 * against existing names, then saving into the directory.
 */
#include "cli/CliCommand.h"

#include "core/DataDirectory.h"
#include "core/GbkText.h"
#include "core/LotteryKind.h"
#include "core/TypeProperties.h"

#include <QDir>

#include <climits>

namespace sarvello::cli {

namespace {

// A number option as the page's field reads it: the fallback when absent, -1 when it is no number.
int fieldOption(const Arguments& a, const QString& key, int fallback)
{
    int value = 0;
    return numberOption(a, key, INT_MIN, INT_MAX, fallback, value) ? value : -1;
}

} // namespace

int runTypeNew(const Call& call)
{
    const Arguments& a = call.args;
    const QString pool = QStringLiteral("--pool"), main = QStringLiteral("--main");
    int k = 0, s = 0;
    // --kind defaults to 0 and --special to 1.
    if (!numberOption(a, QStringLiteral("--kind"), 0, 5, 0, k)
        || !numberOption(a, QStringLiteral("--special"), 0, 1, 1, s))
        return usageError(call, QStringLiteral("--kind 取 0..5，--special 取 0 或 1"));

    // The same steps as the type property page: the defaults, what the kind fixes, the page check.
    TYPESTRUCT type = newTypeDefaults();
    const KindSetup setup = kindSetup(k);
    // A kind that fixes a pool or main count overrides the defaults. A fixed value of 0 means the
    // kind leaves that field to the defaults.
    const int defaultPool = setup.poolSize != 0 ? setup.poolSize : type.poolSize;
    const int defaultMain = setup.mainCount != 0 ? setup.mainCount : type.mainCount;
    const TypePageInput input{
        call.arg(0), k, fieldOption(a, pool, defaultPool), fieldOption(a, main, defaultMain), s == 1};
    const QString dataDir = a.value(QStringLiteral("--dir"), dataDirectory());
    std::vector<TypeFileEntry> existing;
    listTypeFiles(dataDir, existing);
    // Names are compared as GBK bytes of the stored name field, which is the form the type files
    // hold.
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
        // When the save fails before a path is set, the directory is named instead.
        fileError(error, path.isEmpty() ? dataDir : path);
        return BadInput;
    }
    out(QDir::toNativeSeparators(path) + u'\n');
    return Success;
}

int runTypeList(const Call& call)
{
    const QString dir = call.args.value(QStringLiteral("--dir"), dataDirectory());
    std::vector<TypeFileEntry> entries;
    if (!listTypeFiles(dir, entries)) {
        fileError(QStringLiteral("无法打开Data目录！"), dir);
        return BadInput;
    }
    for (const TypeFileEntry& entry : entries) {
        QString detail = typeDetailText(entry);
        // Each CR LF in the detail becomes a new line indented two spaces under the type's name.
        detail.replace(QStringLiteral("\r\n"), QStringLiteral("\n  "));
        out(QStringLiteral("%1\n  %2\n").arg(typeName(entry.type), detail));
    }
    return Success;
}

} // namespace sarvello::cli
