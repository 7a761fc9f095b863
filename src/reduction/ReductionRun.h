#pragma once

#include "core/Prompt.h"
#include "core/Records.h"
#include "reduction/CombinationMetrics.h"
#include "reduction/FilterSettings.h"
#include "reduction/NumberSet.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace sarvello {

// What a number-set panel asks to generate.
struct GenerationRequest {
    bool positional = false;
    // Ordinary kinds: the chosen numbers that are not bankers, the bankers, K numbers per bet, guarantee T.
    std::vector<uint8_t> chosen;
    std::vector<uint8_t> bankers;
    int K = 0;
    int T = 0;
    std::vector<uint8_t> specials;
    // Positional kinds: the balls picked per position and in the special pool.
    std::vector<std::vector<int>> positions;
    std::vector<int> specialBalls;
    int numberBase = 0;
    QString wheelTablePath; // empty: whls.vrw in the program directory
};

// One generation or filter run. It is made on the interface thread with everything it reads copied in, run once on
// a worker thread, and read back on the interface thread when it is done; in between only progress() and stop()
// cross threads. A filter run works on a set that the interface thread leaves alone until then (it only reads the
// combinations, which a run never changes). Messages of the run are kept and shown afterwards by replayMessages().
class ReductionRun {
public:
    enum class Kind { Generate, Filter };

    static std::unique_ptr<ReductionRun> generation(GenerationRequest request);
    static std::unique_ptr<ReductionRun> filtering(std::shared_ptr<NumberSet> set, FilterSettings settings,
        std::vector<NUMSTRUCT> history, MeasureContext context);

    Kind kind() const { return m_kind; }

    // The work; call once, on any thread.
    void run();
    // Asks a running run to stop; any thread.
    void stop() { m_stop = true; }

    // Position and total of the work so far; any thread.
    int64_t position() const { return m_position; }
    int64_t total() const { return m_total; }

    // After run(): stopped by stop(), the set (a new one for a generation, null when it failed) and the filter's
    // survivors (-1 when nothing changed).
    bool wasStopped() const { return m_stopped; }
    std::shared_ptr<NumberSet> set() const { return m_set; }
    int64_t survivors() const { return m_survivors; }
    // Bets the run removed, times the bet multiplier.
    int64_t removedBets() const { return m_removed; }
    void replayMessages() { m_messages.replay(); }

private:
    ReductionRun() = default;
    void generate();
    void filter();
    void progress(int64_t position, int64_t total);

    Kind m_kind = Kind::Generate;
    GenerationRequest m_request;
    std::shared_ptr<NumberSet> m_set;
    FilterSettings m_settings;
    std::vector<NUMSTRUCT> m_history;
    MeasureContext m_context;
    std::atomic<bool> m_stop = false;
    std::atomic<int64_t> m_position = 0;
    std::atomic<int64_t> m_total = 0;
    bool m_stopped = false;
    int64_t m_survivors = -1;
    int64_t m_removed = 0;
    DeferredPrompt m_messages;
};

} // namespace sarvello
