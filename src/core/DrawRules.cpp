/*
 * Validates a draw against its type and compares two draws of one issue. checkDraw range-checks
 * each pool and sorts the main numbers through sortAndCheckDistinct. As a side effect of
 * comparing, compareAndMerge fills the target's missing optional fields, and DrawHistory relies on
 * this when it keeps or replaces a row. issueTextLess gives the issue-text order of the history
 * list.
 */
#include "core/DrawRules.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

namespace sarvello {

bool sortAndCheckDistinct(uint8_t* bytes, int count, bool allowDuplicates)
{
    // Exchange sort: during pass i, bytes[i] becomes the smallest remaining byte, so any equal
    // byte is met against it. The cost is quadratic, which suits a handful of numbers.
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (bytes[j] < bytes[i])
                std::swap(bytes[i], bytes[j]);
            else if (!allowDuplicates && bytes[j] == bytes[i])
                return false;
        }
    }
    return true;
}

bool checkDraw(const TYPESTRUCT& type, NUMSTRUCT& draw, const KindFlags& flags)
{
    const int base = flags.numberBase;
    // Capping at the record's slot count keeps a type that declares more from reading past
    // numbers.
    const int count = type.mainCount < kMainNumberSlots ? type.mainCount : kMainNumberSlots;
    // A pool of `size` values starting at base; for example, base 1 and size 33 accept 1 to 33.
    auto inPool = [base](int value, int size) { return value >= base && value <= base + size - 1; };

    for (int i = 0; i < count; ++i) {
        if (!inPool(draw.numbers[i], type.poolSize))
            return false;
    }
    const std::optional<LotteryKind> kind = lotteryKind(type.kind);
    if (hasOwnSpecialPool(type.kind)) {
        if (!inPool(draw.specialNumber, type.special))
            return false;
    } else if (type.special != 0 && !inPool(draw.specialNumber, type.poolSize)) {
        return false;
    }
    // Main numbers of the Digits kind keep their drawn order and are not checked for repeats.
    if (kind != LotteryKind::Digits && !sortAndCheckDistinct(draw.numbers, count, false) && flags.repeatsAllowed == 0)
        return false;
    if (kind != LotteryKind::Lotto)
        return true;
    // For Lotto the special number comes from the main pool, so it must not equal any main number.
    if (type.special != 0) {
        for (int i = 0; i < count; ++i) {
            if (draw.specialNumber == draw.numbers[i])
                return false;
        }
    }
    return true;
}

namespace {

// One optional field: compares when both have it, copies when only the source has it. Returns false on a
// difference. The record is packed, so fields are reached by offset and copied bytewise: a reference to
// topPrizeAmount (offset 30) would be a misaligned load.
template <typename T> bool mergeField(NUMSTRUCT& target, const NUMSTRUCT& source, uint32_t bit, std::size_t offset)
{
    if (!(source.present & bit))
        return true;
    auto* to = reinterpret_cast<unsigned char*>(&target) + offset;
    const auto* from = reinterpret_cast<const unsigned char*>(&source) + offset;
    if (target.present & bit)
        return std::memcmp(to, from, sizeof(T)) == 0;
    std::memcpy(to, from, sizeof(T));
    target.present |= bit;
    return true;
}

} // namespace

int compareAndMerge(NUMSTRUCT* target, const NUMSTRUCT* source)
{
    if (!target || !source || target->issue != source->issue)
        return -1;
    // Main numbers are compared as raw bytes, so both draws must have been sorted the same way.
    bool same = std::memcmp(target->numbers, source->numbers, sizeof target->numbers) == 0
        && target->specialNumber == source->specialNumber;

    // mergeField stands before `&& same` so it always runs, and every field is merged even after a
    // difference is found.
    same = mergeField<int32_t>(*target, *source, PresentSales, offsetof(NUMSTRUCT, sales)) && same;
    same = mergeField<int16_t>(*target, *source, PresentTopPrizeCount, offsetof(NUMSTRUCT, topPrizeCount)) && same;
    same = mergeField<int32_t>(*target, *source, PresentTopPrizeAmount, offsetof(NUMSTRUCT, topPrizeAmount)) && same;
    same
        = mergeField<int16_t>(*target, *source, PresentSecondPrizeCount, offsetof(NUMSTRUCT, secondPrizeCount)) && same;
    same = mergeField<int32_t>(*target, *source, PresentSecondPrizeAmount, offsetof(NUMSTRUCT, secondPrizeAmount))
        && same;
    if (source->present & PresentMonthDay) {
        if (target->present & PresentMonthDay) {
            if (target->month != source->month || target->day != source->day)
                same = false;
        } else {
            target->month = source->month;
            target->day = source->day;
            target->present |= PresentMonthDay;
        }
    }
    // The year is checked last; a different year returns 1 at once, with all other fields already
    // merged.
    if (source->present & PresentYear) {
        if (target->present & PresentYear) {
            if (target->year != source->year)
                return 1;
        } else {
            target->year = source->year;
            target->present |= PresentYear;
        }
    }
    // Equal only if no field differed and the target now holds exactly the source's fields; a
    // field the target has and the source lacks gives 1.
    return same && target->present == source->present ? 0 : 1;
}

bool monthDayValid(int month, int day)
{
    if (month < 1 || month > 12 || day < 1)
        return false;
    switch (month) {
    case 2:
        // February accepts day 29 whatever the year.
        return day <= 29;
    case 4:
    case 6:
    case 9:
    case 11:
        return day <= 30;
    default:
        return day <= 31;
    }
}

} // namespace sarvello

namespace sarvello {

bool issueTextLess(uint64_t a, uint64_t b)
{
    // 24 bytes hold the 20 digits of the largest uint64_t plus the NUL.
    char ta[24];
    char tb[24];
    std::snprintf(ta, sizeof ta, "%llu", static_cast<unsigned long long>(a));
    std::snprintf(tb, sizeof tb, "%llu", static_cast<unsigned long long>(b));
    return std::strcmp(ta, tb) < 0;
}

} // namespace sarvello
