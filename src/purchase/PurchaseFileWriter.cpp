/*
 * Builds and saves the bytes of a purchase list file. encode writes each entry as a 20-byte record
 * and gzips that block while a second thread gzips the number and special blocks. It then fills
 * the 48-byte header with the magic text, the entry count and the three compressed lengths, and
 * appends the blocks in that order. savePurchaseFile turns allocation and write failures into
 * messages and clears changed only after the bytes are saved.
 */
#include "purchase/PurchaseFileWriter.h"

#include "core/ByteOrder.h"
#include "core/Gzip.h"
#include "core/Prompt.h"
#include "core/SafeSave.h"
#include "purchase/PurchaseFileReader.h"

#include <future>
#include <new>
#include <utility>

namespace sarvello {

QByteArray purchaseFileMagic()
{
    // 28 characters, a NUL and three zero bytes.
    QByteArray magic("KESTRAVOLNIDEX PURCHASE LIST");
    magic.append(4, '\0');
    return magic;
}

QByteArray PurchaseFileWriter::encode(const PurchaseList& list)
{
    if (!list.hasNumberBlock())
        return {};
    const auto& entries = list.entries();
    QByteArray records(static_cast<qsizetype>(entries.size()) * kPurchaseRecordSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<uint8_t*>(records.data());
    for (const PURCHASEDATA& e : entries) {
        encodePurchase(e, out);
        out += kPurchaseRecordSize;
    }
    // The number blocks are compressed beside the entries: deflate is nearly all of the time a save takes.
    auto numberBlocks = std::async(std::launch::async, [&list] {
        const auto& numbers = list.numberBlock();
        const auto& specials = list.specialBlock();
        // Without a special block the third length is zero, which the reader takes as no special
        // block.
        return std::pair(gzipCompress(QByteArrayView(numbers.data(), numbers.size())),
            list.hasSpecialBlock() ? gzipCompress(QByteArrayView(specials.data(), specials.size())) : QByteArray());
    });
    const QByteArray entryBlock = gzipCompress(records);
    auto [numberBlock, specialBlock] = numberBlocks.get();
    const QByteArray blocks[3] = {entryBlock, numberBlock, specialBlock};
    QByteArray file = purchaseFileMagic();
    // Bytes 32 to 47 are then all overwritten by the count and the three lengths.
    file.resize(kPurchaseHeaderSize);
    auto* header = reinterpret_cast<uint8_t*>(file.data());
    le::store32(header + 32, static_cast<uint32_t>(entries.size()));
    for (int i = 0; i < 3; ++i)
        le::store32(header + 36 + 4 * i, static_cast<uint32_t>(blocks[i].size()));
    file.reserve(kPurchaseHeaderSize + blocks[0].size() + blocks[1].size() + blocks[2].size());
    for (const QByteArray& block : blocks)
        file.append(block);
    return file;
}

PurchaseSave savePurchaseFile(const QString& path, PurchaseList& list)
{
    if (!list.hasNumberBlock()) {
        list.changed = false;
        return PurchaseSave::NothingToSave;
    }
    QByteArray bytes;
    try {
        // A bad_alloc thrown in the compressing thread is rethrown by the future's get() inside
        // encode, so it is caught here too.
        bytes = PurchaseFileWriter::encode(list);
    } catch (const std::bad_alloc&) {
        prompt().message(QStringLiteral("内存不足！"), Prompt::Icon::Error);
        return PurchaseSave::Failed;
    }
    if (const SaveResult saved = saveFile(path, bytes); !saved) {
        // The list is not on disk, so it stays marked as changed and closing will ask again.
        prompt().messageWithDetail(QStringLiteral("无法保存文件"), saveFailureDetail(path, saved), Prompt::Icon::Error);
        return PurchaseSave::Failed;
    }
    list.changed = false;
    return PurchaseSave::Saved;
}

} // namespace sarvello
