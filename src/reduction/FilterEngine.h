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

    // Asked between the progress steps of a run; true stops the run.
    using CancelCheck = std::function<bool()>;
    // What run() returns when it was stopped: levels, step and last step are then exactly as before the run.
    static constexpr int64_t kCancelled = -2;

    explicit FilterEngine(const MeasureContext& context) : m_context(context) { }

    void setCancelCheck(CancelCheck check) { m_cancel = std::move(check); }

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Tests turn the fast path off to compare it with the plain one.
    void setFastPathAllowed(bool allowed) { m_fastAllowed = allowed; }
    bool lastRunWasFast() const { return m_lastFast; }

    // Survivors of the run, or -1 when there is nothing new to show: no combinations, no filter on, no memory for
    // the levels, or no combination removed (then step and last step stay as they were); kCancelled when stopped.
    int64_t run(NumberSet& set, const FilterSettings& settings, std::span<const NUMSTRUCT> history);

private:
    void report(int64_t position, int64_t total) const;
    static void foldLevels(NumberSet& set);

    MeasureContext m_context;
    Progress m_progress;
    CancelCheck m_cancel;
    bool m_fastAllowed = true;
    bool m_lastFast = false;
};

} // namespace sarvello
