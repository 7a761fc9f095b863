/*
 * Runs one reduction step. Each combination whose level byte is at least the set's step is tested
 * against a FilterPlan built from the settings and the history, and its level becomes step + 1
 * when it passes or stays at step when it fails. The FastFilterKernel does the tests when it is
 * allowed and eligible; otherwise FilterPlan::passes tests the combinations one by one. Both paths
 * walk the set in chunks, with a progress report and a cancel check after each chunk. Levels, step
 * and last step are saved first so that a stopped run can put them back.
 */
#include "reduction/FilterEngine.h"

#include "core/Prompt.h"
#include "reduction/FastFilterKernel.h"
#include "reduction/FilterPlan.h"

#include <new>

namespace sarvello {

namespace {

// Progress granularity: chunk = max(count / 64, 1), so 1000 combinations give chunks of 15 and 67
// chunk reports.
constexpr int kProgressSteps = 64;
// Steps that stay reachable by stepping back once the level bytes are full.
constexpr int kFoldedSteps = 128;

} // namespace

void FilterEngine::report(int64_t position, int64_t total) const
{
    if (m_progress)
        m_progress(position, total);
}

// Levels are bytes. When the step reaches 255 the oldest 128 steps are dropped: step s becomes s - 128 and step 0
// still shows every combination, so filtering goes on and the last 126 steps can still be stepped back through.
void FilterEngine::foldLevels(NumberSet& set)
{
    // Example: level 200 becomes 72, while 128 and every level below it become 0.
    for (uint8_t& level : set.levels)
        level = level > kFoldedSteps ? static_cast<uint8_t>(level - kFoldedSteps) : 0;
    set.step = std::max(set.step - kFoldedSteps, 0);
    set.lastStep = std::max(set.lastStep - kFoldedSteps, 0);
}

int64_t FilterEngine::run(NumberSet& set, const FilterSettings& settings, std::span<const NUMSTRUCT> history)
{
    m_lastFast = false;
    // The combination bytes must cover count rows of freeCount numbers each, or the loops below
    // would read past them.
    if (set.count <= 0 || set.combinations.size() < static_cast<std::size_t>(set.count) * set.freeCount)
        return -1;
    // A stopped run puts back what it found, so the last result stays exactly as it was.
    const bool hadLevels = set.levels.size() == static_cast<std::size_t>(set.count);
    std::vector<uint8_t> savedLevels;
    const int32_t savedStep = set.step, savedLastStep = set.lastStep;
    if (!hadLevels) {
        try {
            set.levels.assign(static_cast<std::size_t>(set.count), 0);
        } catch (const std::bad_alloc&) {
            set.levels.clear();
            prompt().message(QStringLiteral("内存不足！"), Prompt::Icon::Error);
            return -1;
        }
    }
    const FilterPlan plan = FilterPlan::prepare(m_context, set, settings, history);
    if (!plan.anyOn())
        return -1;
    // Levels are copied only when a cancel check exists, since without one the run cannot stop.
    if (m_cancel && hadLevels) {
        try {
            savedLevels = set.levels;
        } catch (const std::bad_alloc&) {
            prompt().message(QStringLiteral("内存不足！"), Prompt::Icon::Error);
            return -1;
        }
    }
    const auto cancelled = [&] {
        if (!m_cancel || !m_cancel())
            return false;
        if (hadLevels)
            set.levels = std::move(savedLevels);
        else
            set.levels.clear();
        set.step = savedStep;
        set.lastStep = savedLastStep;
        report(0, set.count);
        return true;
    };
    if (set.step >= NumberSet::kMaxStep)
        foldLevels(set);

    const int64_t total = set.count;
    const int64_t chunk = std::max<int64_t>(total / kProgressSteps, 1);
    const auto step = static_cast<uint8_t>(set.step);
    int64_t candidates = 0, survivors = 0;
    uint8_t* levels = set.levels.data();
    const uint8_t* combinations = set.combinations.data();
    report(0, total);
    if (m_fastAllowed && FastFilterKernel::eligible(plan, set)) {
        m_lastFast = true;
        FastFilterKernel kernel(plan, total);
        // One kernel serves all chunks, so the prefix state it keeps carries over from one chunk
        // to the next.
        for (int64_t begin = 0; begin < total; begin += chunk) {
            kernel.run(combinations, levels, begin, std::min(total, begin + chunk), step, candidates, survivors);
            report(std::min(total, begin + chunk), total);
            if (cancelled())
                return kCancelled;
        }
    } else {
        const int n = set.freeCount;
        for (int64_t begin = 0; begin < total; begin += chunk) {
            const int64_t end = std::min(total, begin + chunk);
            for (int64_t c = begin; c < end; ++c) {
                // A level below step means the combination was removed at an earlier step, so it
                // is left untouched.
                if (levels[c] < step)
                    continue;
                ++candidates;
                const bool ok = plan.passes(combinations + c * n);
                levels[c] = static_cast<uint8_t>(step + (ok ? 1 : 0));
                survivors += ok;
            }
            report(end, total);
            if (cancelled())
                return kCancelled;
        }
    }
    report(0, total);
    // Also true when no combination reached the step: nothing was removed, so step and last step
    // keep their values.
    if (survivors == candidates)
        return -1;
    set.step += 1;
    set.lastStep = set.step;
    return survivors;
}

} // namespace sarvello
