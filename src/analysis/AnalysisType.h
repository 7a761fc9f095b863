#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"

namespace sarvello {

// What the analysis views need to know of the open type: its sizes and the flags of its kind.
struct AnalysisType {
    int kind = 0;
    int poolSize = 33;
    int mainCount = 6;
    int special = 0; // 0: no special number; kinds 0, 2: 1; separate pools: the special pool's size
    int numberBase = 1;
    bool positional = false;
    bool repeatsAllowed = false;
    bool separateSpecialPool = false;
    bool specialApart = false;

    static AnalysisType of(const TYPESTRUCT& type, const KindFlags& flags);
    static AnalysisType of(const TYPESTRUCT& type) { return of(type, deriveKindFlags(type.kind)); }

    bool hasSpecial() const { return special != 0; }
    // The main numbers a draw can hold (its record has ten slots).
    int mainSlots() const { return mainCount < 0 ? 0 : (mainCount > kMainNumberSlots ? kMainNumberSlots : mainCount); }
    bool inPool(int v) const { return v >= numberBase && v < numberBase + poolSize; }
};

} // namespace sarvello
