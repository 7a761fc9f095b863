/*
 * Command handlers for purchase lists: showing a list's counts, exporting it to text, importing
 * text into a list file, checking it against one draw, and printing it as PDF. Most handlers take
 * the data file as argument 0 and the list file as argument 1, loading them with loadType and
 * loadList. The import handler is the exception: it reads its text from argument 1, and the
 * export, import and PDF handlers write to argument 2. Any load or save failure shows its message
 * and returns BadInput, and Success follows the printed summary. The flags passed to each text,
 * check and printing call come from deriveKindFlags of the type's kind.
 */
#include "cli/CliCommand.h"

#include "core/DataFile.h"
#include "core/LotteryKind.h"
#include "purchase/PrizeCheck.h"
#include "purchase/PurchaseCells.h"
#include "purchase/PurchaseFileReader.h"
#include "purchase/PurchaseFileWriter.h"
#include "purchase/PurchaseText.h"
#ifdef SARVELLO_CLI_PDF
#include "purchase/PurchaseListPrinter.h"
#endif

#include <QDate>
#include <QDir>

namespace sarvello::cli {

namespace {

// A purchase list file. The reader itself shows "打开文件失败！" for a damaged file; its path follows.
bool loadList(const QString& path, PurchaseList& list)
{
    // NotOpened gets the full message with a reason; Failed adds only the path, because the reader
    // has already shown its own message.
    switch (loadPurchaseFile(path, list)) {
    case PurchaseLoad::NotOpened:
        fileError(QStringLiteral("文件无法打开！"), path, readFailureReason(path));
        return false;
    case PurchaseLoad::Failed:
        err(QDir::toNativeSeparators(path) + u'\n');
        return false;
    case PurchaseLoad::Loaded:
        return true;
    }
    // Reached only when the result is none of the three cases, and that counts as a failure.
    return false;
}

// The type of a list command: its data file, the first argument.
bool loadType(const Call& call, DataFileContents& contents)
{
    DataFileLoad file;
    if (!openDataFile(call.arg(0), file, false))
        return false;
    contents = std::move(file.contents);
    return true;
}

} // namespace

int runListInfo(const Call& call)
{
    PurchaseList list;
    if (!loadList(call.arg(0), list))
        return BadInput;
    int checked = 0;
    int withSpecials = 0;
    for (const PURCHASEDATA& e : list.entries()) {
        // Each bool adds 0 or 1. A hits value of 0 still counts, so only a negative value leaves a
        // bet out of betsWithHits.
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

int runListExport(const Call& call)
{
    DataFileContents type;
    PurchaseList list;
    // The short-circuit means the list is not read when the data file fails to load.
    if (!loadType(call, type) || !loadList(call.arg(1), list))
        return BadInput;
    const QString& path = call.arg(2);
    // A failed save has shown its message with the file and the reason; a list without bets writes no file.
    if (savePurchaseText(path, list, type.type, deriveKindFlags(type.type.kind), QDate::currentDate())
        == PurchaseTextResult::Failed)
        return BadInput;
    out(QStringLiteral("bets: %1\n").arg(list.size()));
    return Success;
}

int runListImport(const Call& call)
{
    DataFileContents type;
    if (!loadType(call, type))
        return BadInput;
    const QString& text = call.arg(1);
    PurchaseList list;
    // Every result other than Done is reported as a file that could not be opened, with the reason
    // read from the path.
    if (loadPurchaseText(text, list, deriveKindFlags(type.type.kind)) != PurchaseTextResult::Done) {
        fileError(QStringLiteral("文件无法打开！"), text, readFailureReason(text));
        return BadInput;
    }
    // A failed save has shown its message with the file and the reason.
    if (savePurchaseFile(call.arg(2), list) == PurchaseSave::Failed)
        return BadInput;
    out(QStringLiteral("bets: %1\n").arg(list.size()));
    return Success;
}

int runListCheck(const Call& call)
{
    bool ok = false;
    // A missing --issue yields an empty string, which fails the parse and leads to the usage
    // error.
    const qulonglong issue = call.args.value(QStringLiteral("--issue")).toULongLong(&ok);
    if (!ok)
        return usageError(call, QStringLiteral("--issue 需要一个期号"));
    DataFileContents type;
    PurchaseList list;
    if (!loadType(call, type) || !loadList(call.arg(1), list))
        return BadInput;
    const auto draw
        = std::find_if(type.draws.begin(), type.draws.end(), [issue](const NUMSTRUCT& d) { return d.issue == issue; });
    if (draw == type.draws.end()) {
        fileError(QStringLiteral("没有第 %1 期的开奖号码。").arg(issue), call.arg(0));
        return BadInput;
    }
    const KindFlags flags = deriveKindFlags(type.type.kind);
    // The check runs on the list before any of its cells are formatted below.
    runPrizeCheck(list, *draw, type.type, flags);
    QString text;
    for (int row = 0; row < list.size(); ++row) {
        text += purchaseCellText(list, row, 1, type.type, flags) + u'\t'
            + purchaseCellText(list, row, 2, type.type, flags) + u'\t'
            + purchaseCellText(list, row, 3, type.type, flags) + u'\n';
        // The text is flushed once it passes 65536 characters, so a large list is never built
        // whole in memory. The out after the loop prints what is left, which may be empty.
        if (text.size() > 1 << 16) {
            out(text);
            text.clear();
        }
    }
    out(text);
    return Success;
}

int runListPdf(const Call& call)
{
#ifdef SARVELLO_CLI_PDF
    DataFileContents type;
    PurchaseList list;
    if (!loadType(call, type) || !loadList(call.arg(1), list))
        return BadInput;
    const QString& path = call.arg(2);
    SaveResult saved;
    const int pages
        = writePurchasePdf(path, list, type.type, deriveKindFlags(type.type.kind), QDate::currentDate(), &saved);
    // A negative page count means the save failed, and saved carries the detail used in the
    // message.
    if (pages < 0) {
        saveError(QStringLiteral("无法保存文件"), saveFailureDetail(path, saved), path);
        return BadInput;
    }
    out(QStringLiteral("pages %1\n").arg(pages));
    return Success;
#else
    // Builds without SARVELLO_CLI_PDF keep the command but always refuse it.
    err(QStringLiteral("这个版本不能生成 PDF 文件（编译时没有 Qt Gui）。\n"));
    Q_UNUSED(call);
    return BadInput;
#endif
}

} // namespace sarvello::cli
