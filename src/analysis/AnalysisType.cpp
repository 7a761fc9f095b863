/*
 * Builds the analysis view's summary of a type. It copies the sizes from the TYPESTRUCT and turns
 * each non-zero kind flag into true.
 */
#include "analysis/AnalysisType.h"

namespace sarvello {

AnalysisType AnalysisType::of(const TYPESTRUCT& type, const KindFlags& flags)
{
    AnalysisType t;
    t.kind = type.kind;
    t.poolSize = type.poolSize;
    t.mainCount = type.mainCount;
    t.special = type.special;
    t.numberBase = flags.numberBase;
    t.positional = flags.positional != 0;
    t.repeatsAllowed = flags.repeatsAllowed != 0;
    t.separateSpecialPool = flags.separateSpecialPool != 0;
    t.specialApart = flags.specialApart != 0;
    return t;
}

} // namespace sarvello
