// libFuzzer target for the purchase list reader. The input is a whole *.qd file. A list that reads must write back
// to a file that reads to the same entries and blocks, and export as text.

#include "purchase/PurchaseFileReader.h"
#include "purchase/PurchaseFileWriter.h"
#include "purchase/PurchaseText.h"

#include <QBuffer>

#include <cstdlib>

using namespace sarvello;

namespace {

// Reads from a copy because QBuffer takes a non-const array. It aborts when the return value
// equals hasError(), so the two must disagree, or when a failed read leaves entries in the list.
PurchaseList read(const QByteArray& bytes, bool& ok)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    PurchaseList list;
    PurchaseFileReader reader;
    ok = reader.read(buffer, list);
    if (ok == reader.hasError() || (!ok && !list.isEmpty()))
        std::abort();
    return list;
}

bool sameEntries(const PurchaseList& a, const PurchaseList& b)
{
    if (a.size() != b.size() || a.numberBlock() != b.numberBlock() || a.specialBlock() != b.specialBlock()
        || a.hasSpecialBlock() != b.hasSpecialBlock())
        return false;
    // Only offsets and counts are compared, because the number and special blocks were already
    // compared whole.
    for (int i = 0; i < a.size(); ++i) {
        const PURCHASEDATA& x = a.entries()[static_cast<std::size_t>(i)];
        const PURCHASEDATA& y = b.entries()[static_cast<std::size_t>(i)];
        // A special offset is compared only when the entry has specials, since an entry without
        // them need not keep its offset.
        if (x.numberOffset != y.numberOffset || x.numberCount != y.numberCount || x.specialCount != y.specialCount
            || (x.specialCount > 0 && x.specialOffset != y.specialOffset))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bool ok = false;
    const PurchaseList list = read(bytes, ok);
    if (!ok)
        return 0;
    bool again = false;
    const QByteArray written = PurchaseFileWriter::encode(list);
    // An empty encoding skips the round trip. Otherwise the written file must read back with ok
    // set and give the same entries and blocks.
    if (!written.isEmpty() && (!sameEntries(read(written, again), list) || !again))
        std::abort();

    // A fixed 33/6/16 type of kind 1 is used for the export. Its text is discarded and is run only
    // for the sanitizers' findings.
    TYPESTRUCT type{};
    type.kind = 1;
    type.poolSize = 33;
    type.mainCount = 6;
    type.special = 16;
    (void)exportPurchaseText(list, type, deriveKindFlags(type.kind), QDate(2011, 5, 7));
    return 0;
}
