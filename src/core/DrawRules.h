#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"

namespace sarvello {

// Sorts `count` bytes ascending in place. Unless duplicates are allowed it stops with false at the first equal pair,
// leaving the bytes partly sorted; callers treat false as a rejection.
bool sortAndCheckDistinct(uint8_t* bytes, int count, bool allowDuplicates);

// Whether `draw` is a possible drawing of `type`. Sorts the main numbers of every kind but 2. Every pool is checked
// against its own range: the main numbers against the main pool, the special number of a separate pool (kinds 1, 3,
// 4, 5) against that pool, and otherwise against the main pool.
bool checkDraw(const TYPESTRUCT& type, NUMSTRUCT& draw, const KindFlags& flags);

// -1: a draw is missing or the issues differ; 0: the same draw; 1: same issue, different content. Copies into
// `target` every optional field that `source` has and `target` lacks.
int compareAndMerge(NUMSTRUCT* target, const NUMSTRUCT* source);

bool monthDayValid(int month, int day);

} // namespace sarvello

namespace sarvello {

// The history list orders draws by the text of their issue, so "1000" comes before "999".
bool issueTextLess(uint64_t a, uint64_t b);

} // namespace sarvello
