/*
 * Loads a purchase list file into a PurchaseList, checking each value before relying on it. read
 * validates the header's entry count and three block lengths against fixed caps and, where the
 * device has a size, against the file's length. readBlock then inflates each block under a byte
 * limit; read decodes every record, checks that it lies inside its blocks, and only then hands
 * everything to setContents. Any fault goes through fail, which records the user message and a
 * detail and returns false. loadPurchaseFile wraps this for a path, resets the list's flags and
 * shows the message.
 */
#include "purchase/PurchaseFileReader.h"

#include "core/ByteOrder.h"
#include "core/Gzip.h"
#include "core/Prompt.h"

#include <QFile>

#include <new>

namespace sarvello {

namespace {

// A stored stream never needs much more room than what it inflates to.
constexpr qint64 kMaxCompressedBlock = static_cast<qint64>(kMaxPurchaseBlock + kMaxPurchaseBlock / 16 + 4096);

// Computed in size_t so offset plus count cannot overflow: offset 90, count 10 fits a 100-byte
// block, while offset 91 does not.
bool inside(int32_t offset, int count, std::size_t blockSize)
{
    return offset >= 0 && static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) <= blockSize;
}

std::vector<uint8_t> toBytes(const QByteArray& data)
{
    return std::vector<uint8_t>(data.begin(), data.end());
}

} // namespace

bool PurchaseFileReader::fail(const QString& detail)
{
    m_error = QStringLiteral("打开文件失败！");
    m_detail = detail;
    return false;
}

bool PurchaseFileReader::readBlock(QIODevice& file, qint64 length, std::size_t limit, QByteArray& inflated)
{
    // read can return fewer bytes at end of file; a short read fails here rather than inflating a
    // partial stream.
    const QByteArray packed = file.read(length);
    if (packed.size() != length)
        return fail(QStringLiteral("a block is cut short"));
    // One byte past the limit tells a stream that inflates too far from one that fits exactly.
    GunzipResult result = gunzipBounded(packed, limit + 1);
    if (!result.ok)
        return fail(QStringLiteral("a block is not a sound gzip stream"));
    if (static_cast<std::size_t>(result.data.size()) > limit)
        return fail(QStringLiteral("a block inflates past what its count allows"));
    inflated = std::move(result.data);
    return true;
}

bool PurchaseFileReader::read(QIODevice& file, PurchaseList& list)
{
    m_error.clear();
    m_detail.clear();
    list.clear();
    list.checked = false;
    try {
        const QByteArray header = file.read(kPurchaseHeaderSize);
        if (header.size() != kPurchaseHeaderSize)
            return fail(QStringLiteral("the header is cut short"));
        // The header text is not examined: only the count and the three lengths matter.
        const auto* h = reinterpret_cast<const uint8_t*>(header.constData());
        // The count sits at byte 32 and the entries, numbers and specials lengths at 36, 40 and
        // 44. They are read as signed, so a value with the top bit set turns negative and is
        // refused below.
        const auto count = static_cast<int32_t>(le::load32(h + 32));
        const qint64 lengths[3] = {static_cast<int32_t>(le::load32(h + 36)), static_cast<int32_t>(le::load32(h + 40)),
            static_cast<int32_t>(le::load32(h + 44))};
        if (count < 0 || count > kMaxPurchaseEntries)
            return fail(QStringLiteral("the entry count %1 is out of range").arg(count));
        qint64 total = kPurchaseHeaderSize;
        for (qint64 length : lengths) {
            if (length < 0 || length > kMaxCompressedBlock)
                return fail(QStringLiteral("a block length %1 is out of range").arg(length));
            total += length;
        }
        // A sequential device has no size to compare, so for it only the short-read check in
        // readBlock catches a truncated file.
        if (!file.isSequential() && total > file.size())
            return fail(QStringLiteral("the blocks need %1 bytes, the file holds %2").arg(total).arg(file.size()));

        // count is at most kMaxPurchaseEntries, so count times 20 never exceeds kMaxPurchaseBlock.
        const std::size_t recordBytes = static_cast<std::size_t>(count) * kPurchaseRecordSize;
        QByteArray records;
        if (!readBlock(file, lengths[0], recordBytes, records))
            return false;
        // The limit only caps the entry block from above; this check requires exactly count
        // records.
        if (static_cast<std::size_t>(records.size()) != recordBytes)
            return fail(QStringLiteral("the entry block holds fewer than %1 entries").arg(count));
        QByteArray numbers;
        if (!readBlock(file, lengths[1], kMaxPurchaseBlock, numbers))
            return false;
        QByteArray specials;
        // A zero length marks a file without a special block; entries that claim specials are then
        // refused below.
        const bool withSpecials = lengths[2] != 0;
        if (withSpecials && !readBlock(file, lengths[2], kMaxPurchaseBlock, specials))
            return false;

        std::vector<PURCHASEDATA> entries(static_cast<std::size_t>(count));
        const auto* in = reinterpret_cast<const uint8_t*>(records.constData());
        for (int i = 0; i < count; ++i, in += kPurchaseRecordSize) {
            PURCHASEDATA& e = entries[static_cast<std::size_t>(i)];
            e = decodePurchase(in);
            // numberCount is unsigned, so the test against 1 is what catches zero.
            if (e.numberCount < 1 || e.numberCount > kMaxBetNumbers
                || !inside(e.numberOffset, e.numberCount, static_cast<std::size_t>(numbers.size())))
                return fail(QStringLiteral("entry %1 points outside the number block").arg(i + 1));
            if (e.specialCount > 0
                && (!withSpecials || e.specialCount > kMaxBetNumbers
                    || !inside(e.specialOffset, e.specialCount, static_cast<std::size_t>(specials.size()))))
                return fail(QStringLiteral("entry %1 points outside the special block").arg(i + 1));
        }
        // setContents runs only after every entry has passed, so a fault above leaves the list as
        // it was cleared at the start.
        list.setContents(std::move(entries), toBytes(numbers),
            withSpecials ? std::optional<std::vector<uint8_t>>(toBytes(specials)) : std::nullopt);
    } catch (const std::bad_alloc&) {
        // An allocation failure anywhere in the try leaves the list empty and reports it like a
        // damaged file.
        list.clear();
        return fail(QStringLiteral("out of memory"));
    }
    return true;
}

PurchaseLoad loadPurchaseFile(const QString& path, PurchaseList& list, QString* detail)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PurchaseLoad::NotOpened;
    PurchaseFileReader reader;
    const bool ok = reader.read(file, list);
    // Flags are reset whatever read returned; a file that could not be opened never reaches here,
    // so that list keeps its flags.
    list.changed = false;
    list.checked = false;
    list.checkedDraw.reset();
    if (detail)
        *detail = reader.detail();
    if (!ok) {
        list.clear();
        prompt().message(reader.errorString(), Prompt::Icon::Error);
        return PurchaseLoad::Failed;
    }
    return PurchaseLoad::Loaded;
}

} // namespace sarvello
