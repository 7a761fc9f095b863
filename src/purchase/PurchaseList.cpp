/*
 * Keeps the purchase list's entries and its two number blocks, and adds bets to them. Both add
 * methods append numbers at the end of a block through grow, which refuses growth that would push
 * an offset past int32. They then push entries pointing at the new bytes, and allocation failures
 * are reported with the out-of-memory message. Removing an entry leaves its bytes, while clear
 * frees everything, capacity included.
 */
#include "purchase/PurchaseList.h"

#include "core/Prompt.h"

#include <algorithm>
#include <limits>
#include <new>

namespace sarvello {

namespace {

// Entry capacity is rounded up to a multiple of this when a result list is added.
constexpr std::size_t kEntryGrowth = 256;
// Offsets are stored as int32, so no block may grow past this many bytes.
constexpr std::size_t kMaxOffset = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());

// Sorts a short run of numbers in place; bets hold at most ten, so insertion sort beats anything general.
void sortSmall(uint8_t* p, int n)
{
    // For example, 9 3 5 becomes 3 5 9; equal numbers keep their order.
    for (int i = 1; i < n; ++i) {
        const uint8_t v = p[i];
        int j = i - 1;
        while (j >= 0 && p[j] > v) {
            p[j + 1] = p[j];
            --j;
        }
        p[j + 1] = v;
    }
}

} // namespace

void reportOutOfMemory()
{
    prompt().message(QStringLiteral("内存不足！"), Prompt::Icon::Error, QStringLiteral("错误"));
}

bool PurchaseList::grow(std::vector<uint8_t>& block, std::size_t extra, std::size_t& start)
{
    start = block.size();
    // Written as a subtraction so start + extra cannot wrap: with start one below kMaxOffset, an
    // extra of 10 is refused.
    if (extra > kMaxOffset - start)
        return false;
    // One reallocation to the exact size for bulk additions; single bets grow geometrically.
    if (block.capacity() < start + extra && extra > 1024)
        block.reserve(start + extra);
    // The new bytes are zeroed by resize and then overwritten by the caller.
    block.resize(start + extra);
    return true;
}

bool PurchaseList::addSelectedNumbers(
    const NextDrawSelection& selection, const TYPESTRUCT& type, const KindFlags& flags)
{
    // A selection whose count differs from the type's main count is refused without touching the
    // list.
    if (type.mainCount != selection.mainCount || selection.mainCount < 1 || selection.mainCount > kMaxBetNumbers)
        return false;
    try {
        std::size_t start = 0;
        // A refusal from grow becomes bad_alloc, so it takes the same report path as a real
        // allocation failure.
        if (!grow(m_numbers, static_cast<std::size_t>(selection.mainCount), start))
            throw std::bad_alloc();
        // The flag is set as soon as bytes exist; if the special growth below fails, these main
        // numbers stay in the block with no entry.
        m_hasNumberBlock = true;
        for (int i = 0; i < selection.mainCount; ++i)
            m_numbers[start + static_cast<std::size_t>(i)] = static_cast<uint8_t>(selection.main[i]);
        PURCHASEDATA entry;
        entry.numberOffset = static_cast<int32_t>(start);
        entry.numberCount = static_cast<uint8_t>(selection.mainCount);
        const int specials = std::min(selection.specialCount, kMaxBetNumbers);
        // Specials get block space only when the type keeps them apart; otherwise the selection's
        // specials are not stored.
        if (type.special != 0 && flags.specialApart == 1 && specials > 0) {
            std::size_t specialStart = 0;
            if (!grow(m_specials, static_cast<std::size_t>(specials), specialStart))
                throw std::bad_alloc();
            m_hasSpecialBlock = true;
            for (int i = 0; i < specials; ++i)
                m_specials[specialStart + static_cast<std::size_t>(i)] = static_cast<uint8_t>(selection.special[i]);
            entry.specialOffset = static_cast<int32_t>(specialStart);
            entry.specialCount = static_cast<uint8_t>(specials);
        }
        m_entries.push_back(entry);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
        return false;
    }
    changed = true;
    return true;
}

int PurchaseList::addResultList(const ResultRows& results, const BetSource& source, const KindFlags& flags)
{
    if (results.empty())
        return 0;
    // Each bet is the k table numbers followed by the f fixed numbers: k 5 with f 2 gives 7
    // numbers per bet.
    const int width = source.k + (source.fixedNumbers ? source.f : 0);
    // A reduction with as many bankers as numbers per bet has one bet of bankers alone and no table to copy.
    if (width < 1 || width > kMaxBetNumbers || source.betTotal < 0
        || (source.betTotal > 0 && source.k > 0 && !source.betTable))
        return 0;
    const auto total = static_cast<std::size_t>(source.betTotal);
    const bool withSpecials = source.specialCandidates && source.useSpecials >= 1 && source.specialCount > 0;
    int added = 0;
    try {
        // The whole table goes in, not only the rows of the result: the rows point into it by index.
        std::size_t start = 0;
        if (!grow(m_numbers, total * static_cast<std::size_t>(width), start))
            throw std::bad_alloc();
        m_hasNumberBlock = true;
        uint8_t* out = m_numbers.data() + start;
        const uint8_t* in = source.betTable;
        for (std::size_t i = 0; i < total; ++i, in += source.k, out += width) {
            std::copy(in, in + source.k, out);
            if (width > source.k)
                std::copy(source.fixedNumbers, source.fixedNumbers + source.f, out + source.k);
            // Positional bets keep table-then-fixed order because place matters; all others are
            // sorted ascending.
            if (!flags.positional)
                sortSmall(out, width);
        }
        std::size_t specialStart = 0;
        if (withSpecials) {
            // All special candidates are copied once, and each row's entry points at one of them.
            if (!grow(m_specials, static_cast<std::size_t>(source.specialCount), specialStart))
                throw std::bad_alloc();
            m_hasSpecialBlock = true;
            std::copy(source.specialCandidates, source.specialCandidates + source.specialCount,
                m_specials.data() + specialStart);
        }
        const std::size_t needed = m_entries.size() + results.size();
        if (m_entries.capacity() < needed) {
            // Needing 300 with none held reserves 512; otherwise capacity grows by at least half
            // the current size.
            const std::size_t stepped = (needed + kEntryGrowth - 1) / kEntryGrowth * kEntryGrowth;
            m_entries.reserve(std::max(stepped, m_entries.size() + m_entries.size() / 2));
        }
        for (const ResultRow& row : results) {
            // Rows come from our own views; one out of range would point past the table, so it is left out.
            if (row.bet < 0 || row.bet >= source.betTotal)
                continue;
            PURCHASEDATA entry;
            entry.numberOffset = static_cast<int32_t>(start + static_cast<std::size_t>(row.bet) * width);
            entry.numberCount = static_cast<uint8_t>(width);
            // A row whose special index is out of range keeps its bet but gets no special.
            if (withSpecials && row.special >= 0 && row.special < source.specialCount) {
                entry.specialCount = 1;
                entry.specialOffset = static_cast<int32_t>(specialStart + static_cast<std::size_t>(row.special));
            } else {
                entry.specialCount = 0;
            }
            m_entries.push_back(entry);
            ++added;
        }
    } catch (const std::bad_alloc&) {
        // Bets pushed before the failure stay, the return value counts them, and changed is still
        // set below.
        reportOutOfMemory();
    }
    changed = true;
    return added;
}

void PurchaseList::clear()
{
    // Swapping with empty vectors releases the capacity, which clearing alone would keep.
    std::vector<PURCHASEDATA>().swap(m_entries);
    std::vector<uint8_t>().swap(m_numbers);
    std::vector<uint8_t>().swap(m_specials);
    m_hasNumberBlock = false;
    m_hasSpecialBlock = false;
}

void PurchaseList::removeEntry(int row)
{
    if (row < 0 || row >= size())
        return;
    // Later entries shift up one row; the removed bet's numbers stay in the blocks.
    m_entries.erase(m_entries.begin() + row);
    changed = true;
}

void PurchaseList::setContents(std::vector<PURCHASEDATA> entries, std::optional<std::vector<uint8_t>> numbers,
    std::optional<std::vector<uint8_t>> specials)
{
    m_entries = std::move(entries);
    m_hasNumberBlock = numbers.has_value();
    m_numbers = numbers ? std::move(*numbers) : std::vector<uint8_t>();
    m_hasSpecialBlock = specials.has_value();
    m_specials = specials ? std::move(*specials) : std::vector<uint8_t>();
}

std::size_t PurchaseList::memoryBytes() const
{
    // Counted by capacity, so deleted entries' bytes and spare room are included.
    return m_entries.capacity() * sizeof(PURCHASEDATA) + m_numbers.capacity() + m_specials.capacity();
}

} // namespace sarvello
