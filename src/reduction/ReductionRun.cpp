/*
 * A run is built by one of two factories, and run() sends it to generate() or filter(). Each wires
 * its progress and cancel callbacks to the atomic fields that the interface thread polls. Results
 * land in m_set, m_survivors and m_removed, which are read only after run() returns. Messages
 * raised during the work are held in m_messages until they are replayed.
 */
#include "reduction/ReductionRun.h"

#include "reduction/FilterEngine.h"
#include "reduction/NumberSetGenerator.h"

namespace sarvello {

std::unique_ptr<ReductionRun> ReductionRun::generation(GenerationRequest request)
{
    std::unique_ptr<ReductionRun> r(new ReductionRun);
    r->m_kind = Kind::Generate;
    r->m_request = std::move(request);
    return r;
}

std::unique_ptr<ReductionRun> ReductionRun::filtering(
    std::shared_ptr<NumberSet> set, FilterSettings settings, std::vector<NUMSTRUCT> history, MeasureContext context)
{
    std::unique_ptr<ReductionRun> r(new ReductionRun);
    r->m_kind = Kind::Filter;
    r->m_set = std::move(set);
    r->m_settings = std::move(settings);
    r->m_history = std::move(history);
    r->m_context = context;
    return r;
}

void ReductionRun::progress(int64_t position, int64_t total)
{
    m_total = total;
    m_position = position;
}

void ReductionRun::run()
{
    // No box may open off the interface thread: the messages wait for replayMessages().
    const ThreadPrompt deferred(&m_messages);
    if (m_kind == Kind::Generate)
        generate();
    else
        filter();
    m_position = 0;
}

void ReductionRun::generate()
{
    NumberSetGenerator generator;
    generator.setProgress([this](int64_t position, int64_t total) { progress(position, total); });
    generator.setCancelCheck([this] { return m_stop.load(); });
    if (!m_request.wheelTablePath.isEmpty())
        generator.setWheelTablePath(m_request.wheelTablePath);
    auto set = std::make_shared<NumberSet>();
    const GenerationRequest& r = m_request;
    const bool ok = r.positional ? generator.generatePositional(r.positions, r.specialBalls, r.numberBase, *set)
                                 : generator.generate(r.chosen, r.bankers, r.K, r.T, r.specials, *set);
    // A stopped or failed generation leaves m_set null, which set() then reports as a failed
    // generation.
    m_stopped = generator.wasCancelled();
    if (ok && !m_stopped)
        m_set = std::move(set);
}

void ReductionRun::filter()
{
    if (!m_set)
        return;
    FilterEngine engine(m_context);
    engine.setProgress([this](int64_t position, int64_t total) { progress(position, total); });
    engine.setCancelCheck([this] { return m_stop.load(); });
    const int64_t before = m_set->shownCount();
    m_survivors = engine.run(*m_set, m_settings, m_history);
    // The engine's cancelled value is turned into -1, so survivors() reads -1 both when the run
    // was stopped and when nothing changed, and removedBets() stays 0.
    m_stopped = m_survivors == FilterEngine::kCancelled;
    if (m_stopped)
        m_survivors = -1;
    // The removed count is the drop in shownCount across the run: 1200 shown before and 900 after
    // gives 300.
    if (m_survivors >= 0)
        m_removed = before - m_set->shownCount();
}

} // namespace sarvello
