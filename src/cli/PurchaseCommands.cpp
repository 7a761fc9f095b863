#include "cli/CliCommand.h"

#include "core/LotteryKind.h"
#include "core/DataFile.h"
#include "purchase/PrizeCheck.h"
#include "purchase/PurchaseCells.h"
#include "purchase/PurchaseFileReader.h"
#include "purchase/PurchaseFileWriter.h"
#include "purchase/PurchaseText.h"
#ifdef SARVELLO_CLI_PDF
#include "purchase/PurchaseListPrinter.h"
#endif

#include <QDate>

namespace sarvello::cli {

namespace {

const CliCommand& self()
{
    return commandNamed("list");
}

// A purchase list file; the reader has already told the user what went wrong.
bool loadList(const QString& path, PurchaseList& list)
{
    QString detail;
    switch (loadPurchaseFile(path, list, &detail)) {
    case PurchaseLoad::NotOpened:
        err(QStringLiteral("文件无法打开！\n"));
        return false;
    case PurchaseLoad::Failed:
        err(QStringLiteral("(%1)\n").arg(detail));
        return false;
    case PurchaseLoad::Loaded:
        return true;
    }
    return false;
}

bool loadType(const Arguments& a, DataFileContents& contents)
{
    const DataFileLoad file = loadDataFile(a.value(QStringLiteral("--type")), false);
    if (!file.ok) {
        err(file.error + u'\n');
        return false;
    }
    contents = file.contents;
    return true;
}

int info(const Arguments& a)
{
    if (a.positional.size() != 2)
        return usageError(self(), QStringLiteral("expected a purchase list file"));
    PurchaseList list;
    if (!loadList(a.positional[1], list))
        return BadInput;
    int checked = 0;
    int withSpecials = 0;
    for (const PURCHASEDATA& e : list.entries()) {
        checked += e.hits >= 0;
        withSpecials += e.specialCount > 0;
    }
    out(QStringLiteral("bets: %1\nnumberBlock: %2 bytes\nspecialBlock: %3\nbetsWithSpecials: %4\nbetsWithHits: %5\n")
            .arg(list.size())
            .arg(list.numberBlock().size())
            .arg(list.hasSpecialBlock() ? QStringLiteral("%1 bytes").arg(list.specialBlock().size())
                                        : QStringLiteral("absent"))
            .arg(withSpecials)
            .arg(checked));
    return Success;
}

int exportText(const Arguments& a)
{
    if (a.positional.size() != 3 || a.value(QStringLiteral("--type")).isEmpty())
        return usageError(self(), QStringLiteral("expected a purchase list file, a text file and --type"));
    DataFileContents type;
    PurchaseList list;
    if (!loadType(a, type) || !loadList(a.positional[1], list))
        return BadInput;
    const auto result
        = savePurchaseText(a.positional[2], list, type.type, deriveKindFlags(type.type.kind), QDate::currentDate());
    if (result == PurchaseTextResult::Failed)
        return BadInput;
    out(QStringLiteral("bets: %1\n").arg(list.size()));
    return Success;
}

int importText(const Arguments& a)
{
    if (a.positional.size() != 3 || a.value(QStringLiteral("--type")).isEmpty())
        return usageError(self(), QStringLiteral("expected a text file, a purchase list file and --type"));
    DataFileContents type;
    if (!loadType(a, type))
        return BadInput;
    PurchaseList list;
    if (loadPurchaseText(a.positional[1], list, deriveKindFlags(type.type.kind)) != PurchaseTextResult::Done) {
        err(QStringLiteral("文件无法打开！\n"));
        return BadInput;
    }
    if (savePurchaseFile(a.positional[2], list) == PurchaseSave::Failed)
        return BadInput;
    out(QStringLiteral("bets: %1\n").arg(list.size()));
    return Success;
}

int check(const Arguments& a)
{
    if (a.positional.size() != 2 || a.value(QStringLiteral("--type")).isEmpty()
        || a.value(QStringLiteral("--issue")).isEmpty())
        return usageError(self(), QStringLiteral("expected a purchase list file, --type and --issue"));
    bool ok = false;
    const qulonglong issue = a.value(QStringLiteral("--issue")).toULongLong(&ok);
    if (!ok)
        return usageError(self(), QStringLiteral("--issue needs an issue number"));
    DataFileContents type;
    PurchaseList list;
    if (!loadType(a, type) || !loadList(a.positional[1], list))
        return BadInput;
    const auto draw
        = std::find_if(type.draws.begin(), type.draws.end(), [issue](const NUMSTRUCT& d) { return d.issue == issue; });
    if (draw == type.draws.end()) {
        err(QStringLiteral("no draw with issue %1\n").arg(issue));
        return BadInput;
    }
    const KindFlags flags = deriveKindFlags(type.type.kind);
    runPrizeCheck(list, *draw, type.type, flags);
    QString text;
    for (int row = 0; row < list.size(); ++row) {
        text += purchaseCellText(list, row, 1, type.type, flags) + u'\t'
            + purchaseCellText(list, row, 2, type.type, flags) + u'\t'
            + purchaseCellText(list, row, 3, type.type, flags) + u'\n';
        if (text.size() > 1 << 16) {
            out(text);
            text.clear();
        }
    }
    out(text);
    return Success;
}

int printPdf(const Arguments& a)
{
    if (a.positional.size() != 3 || a.value(QStringLiteral("--type")).isEmpty())
        return usageError(self(), QStringLiteral("expected a purchase list file, a PDF file and --type"));
#ifdef SARVELLO_CLI_PDF
    DataFileContents type;
    PurchaseList list;
    if (!loadType(a, type) || !loadList(a.positional[1], list))
        return BadInput;
    SaveResult saved;
    const int pages = writePurchasePdf(
        a.positional[2], list, type.type, deriveKindFlags(type.type.kind), QDate::currentDate(), &saved);
    if (pages < 0) {
        err(QStringLiteral("无法保存文件\n%1\n").arg(saveFailureDetail(a.positional[2], saved)));
        return BadInput;
    }
    out(QStringLiteral("pages %1\n").arg(pages));
    return Success;
#else
    err(QStringLiteral("this build writes no PDF files (built without Qt Gui)\n"));
    return BadInput;
#endif
}

} // namespace

int runList(const QStringList& args)
{
    const Arguments a = parseArguments(args, {QStringLiteral("--type"), QStringLiteral("--issue")}, {});
    if (!a.error.isEmpty() || a.positional.isEmpty())
        return usageError(
            self(), a.error.isEmpty() ? QStringLiteral("expected info, export, import, check or pdf") : a.error);
    const QString verb = a.positional[0];
    if (verb == QLatin1String("info"))
        return info(a);
    if (verb == QLatin1String("export"))
        return exportText(a);
    if (verb == QLatin1String("import"))
        return importText(a);
    if (verb == QLatin1String("check"))
        return check(a);
    if (verb == QLatin1String("pdf"))
        return printPdf(a);
    return usageError(self(), QStringLiteral("unknown list command '%1'").arg(verb));
}

} // namespace sarvello::cli
