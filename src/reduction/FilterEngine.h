#pragma once

#include "core/Records.h"
#include "reduction/CombinationMetrics.h"
#include "reduction/FilterSettings.h"
#include "reduction/NumberSet.h"

#include <cstdint>
#include <functional>
#include <span>

namespace sarvello {

// Runs the filters on a number set: one run is one reduction step. The draws come as a plain span, oldest first,
// so the engine depends on no view (HistoryModel::draws() or any vector of draws).
class FilterEngine {
public:
    // Called with (position, total): position 0 first, then every count / 64 combinations, and 0 again at the end.
    using Progress = std::function<void(int64_t position, int64_t total)>;

    explicit FilterEngine(const MeasureContext& context) : m_context(context) {}

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Tests turn the fast path off to compare it with the plain one.
    void setFastPathAllowed(bool allowed) { m_fastAllowed = allowed; }
    bool lastRunWasFast() const { return m_lastFast; }

    // Survivors of the run, or -1 when there is nothing new to show: no combinations, no filter on, no memory for
    // the levels, or no combination removed (then step and last step stay as they were).
    int64_t run(NumberSet& set, const FilterSettings& settings, std::span<const NUMSTRUCT> history);

private:
    void report(int64_t position, int64_t total) const;
    static void foldLevels(NumberSet& set);

    MeasureContext m_context;
    Progress m_progress;
    bool m_fastAllowed = true;
    bool m_lastFast = false;
};

} // namespace sarvello
