#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"
#include "purchase/PurchaseData.h"
#include "purchase/PurchaseSources.h"

#include <functional>
#include <optional>
#include <vector>

namespace sarvello {

// The bets the user means to buy. Entries point into two byte blocks, the main numbers and the special numbers; the
// blocks only grow (deleting or filtering entries leaves their bytes), so a reduction's whole bet table is copied
// once and each bet costs its entry plus its numbers. Every entry's offsets and counts lie inside its blocks; the
// add operations and the file readers keep it so.
class PurchaseList {
public:
    const std::vector<PURCHASEDATA>& entries() const { return m_entries; }
    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    // Absent until something is added; a list whose entries were all deleted still has it.
    bool hasNumberBlock() const { return m_hasNumberBlock; }
    bool hasSpecialBlock() const { return m_hasSpecialBlock; }
    const std::vector<uint8_t>& numberBlock() const { return m_numbers; }
    const std::vector<uint8_t>& specialBlock() const { return m_specials; }

    const uint8_t* mainNumbers(const PURCHASEDATA& e) const { return m_numbers.data() + e.numberOffset; }
    // The bet's special numbers, or null when it has none.
    const uint8_t* specialNumbers(const PURCHASEDATA& e) const
    {
        return e.specialCount > 0 && m_hasSpecialBlock ? m_specials.data() + e.specialOffset : nullptr;
    }

    // Appends the selection as one bet; does nothing unless it holds exactly mainCount main numbers.
    bool addSelectedNumbers(const NextDrawSelection& selection, const TYPESTRUCT& type, const KindFlags& flags);
    // Appends one bet per result row; returns the number of bets added.
    int addResultList(const ResultRows& results, const BetSource& source, const KindFlags& flags);

    // Frees the entries and both blocks. The changed flag stays as it was.
    void clear();
    // Removes one entry; its numbers stay in the blocks.
    void removeEntry(int row);

    // Replaces the whole contents, as the readers do. The caller has checked every entry against the blocks.
    void setContents(std::vector<PURCHASEDATA> entries, std::optional<std::vector<uint8_t>> numbers,
        std::optional<std::vector<uint8_t>> specials);
    // Access for reordering and filtering; entries keep pointing where they did.
    std::vector<PURCHASEDATA>& mutableEntries() { return m_entries; }

    // Bytes held for the list (entries and both blocks, by capacity).
    std::size_t memoryBytes() const;

    bool changed = false;
    bool checked = false;
    std::optional<NUMSTRUCT> checkedDraw;
    int sortColumn = -1;
    int sortDirection = 1;

private:
    // Makes room for `extra` bytes at the end of a block; false when offsets would no longer fit their 32 bits.
    static bool grow(std::vector<uint8_t>& block, std::size_t extra, std::size_t& start);

    std::vector<PURCHASEDATA> m_entries;
    std::vector<uint8_t> m_numbers;
    std::vector<uint8_t> m_specials;
    bool m_hasNumberBlock = false;
    bool m_hasSpecialBlock = false;
};

// Progress of a long operation over the bets: `done` of `total`, reported every 256 bets.
using PurchaseProgress = std::function<void(int done, int total)>;

// The message of a failed allocation while adding bets.
void reportOutOfMemory();

} // namespace sarvello
