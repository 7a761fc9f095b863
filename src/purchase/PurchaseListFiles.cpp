/*
 * Chooses between the text format and the binary purchase file by the path's suffix, for both
 * saving and loading. It also asks whether to save a changed list before that list is dropped.
 */
#include "purchase/PurchaseListFiles.h"

#include "core/Prompt.h"
#include "purchase/PurchaseFileReader.h"
#include "purchase/PurchaseFileWriter.h"
#include "purchase/PurchaseText.h"

#include <QFileInfo>

namespace sarvello {

bool isPurchaseTextPath(const QString& path)
{
    // The comparison is case-sensitive, so a ".TXT" path goes to the binary format.
    return QFileInfo(path).suffix() == QLatin1String("txt");
}

bool savePurchaseList(
    const QString& path, PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date)
{
    if (isPurchaseTextPath(path))
        return savePurchaseText(path, list, type, flags, date) != PurchaseTextResult::Failed;
    return savePurchaseFile(path, list) != PurchaseSave::Failed;
}

bool loadPurchaseList(const QString& path, PurchaseList& list, const KindFlags& flags)
{
    if (isPurchaseTextPath(path))
        return loadPurchaseText(path, list, flags) == PurchaseTextResult::Done;
    return loadPurchaseFile(path, list) == PurchaseLoad::Loaded;
}

bool promptSaveList(PurchaseList& list, const std::function<bool()>& save)
{
    if (!list.changed)
        return true;
    const Prompt::Answer answer = prompt().yesNoCancel(
        QStringLiteral("购买清单已经更改，是否保存？"), Prompt::Icon::Warning, defaultPromptTitle());
    if (answer == Prompt::Answer::Cancel)
        return false;
    // Going on after a save that did not happen would drop the bets without the user having said so.
    if (answer == Prompt::Answer::Yes && !save())
        return false;
    // Answering No also clears changed, so the same list is not asked about again.
    list.changed = false;
    return true;
}

QString proposedPurchaseFileName(const QDate& date)
{
    return QStringLiteral("购买清单") + purchaseDateText(date);
}

} // namespace sarvello
