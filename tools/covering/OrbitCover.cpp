/*
 * Turns the search for a covering into a weighted set cover over the orbits of a group. The
 * constructor sorts t-subsets and k-subsets into orbits, then records which t-orbits each k-orbit
 * covers and the reverse lists. search runs randomised greedy covers for a quarter of the
 * remaining time, trims them, and hands the best to improve for ruin and recreate; exact is a
 * depth-first branch and bound over the same tables. Both work on k-orbit ids, which expand turns
 * back into blocks; a choice's weight is its number of blocks.
 */
#include "OrbitCover.h"

#include "SubsetIndex.h"

#include <algorithm>
#include <random>

namespace covering {

OrbitCover::OrbitCover(int v, int k, int t, const Group& group) : m_v(v), m_k(k), m_t(t)
{
    // subsetOrbit maps each t-subset rank to its orbit id; an entry stays -1 until the orbit of an
    // earlier representative reaches it.
    const SubsetIndex subsets(v, t);
    std::vector<std::int32_t> subsetOrbit(static_cast<std::size_t>(subsets.size()), -1);
    // Walking ranks in order makes the first unlabelled rank a representative, and labelling its
    // whole orbit at once means each orbit is enumerated exactly once.
    for (int r = 0; r < subsets.size(); ++r) {
        if (subsetOrbit[static_cast<std::size_t>(r)] >= 0)
            continue;
        const std::vector<std::uint32_t> members = group.orbit(subsets.mask(r));
        for (std::uint32_t m : members)
            subsetOrbit[static_cast<std::size_t>(subsets.rank(m))] = m_subsetOrbits;
        // The orbit size is the t-orbit's weight, the number of t-subsets that covering it
        // accounts for.
        m_subsetWeight.push_back(static_cast<std::uint32_t>(members.size()));
        ++m_subsetOrbits;
    }
    m_coveredBy.resize(static_cast<std::size_t>(m_subsetOrbits));

    const SubsetIndex blocks(v, k);
    // patterns are the t-subsets of positions 0..k-1, and scattering one onto a block picks one of
    // that block's t-subsets; a block has C(k,t) of them, e.g. 10 for k=5, t=2.
    const std::vector<std::uint32_t> patterns = subsetPatterns(k, t);
    std::vector<char> seen(static_cast<std::size_t>(blocks.size()), 0);
    for (int r = 0; r < blocks.size(); ++r) {
        if (seen[static_cast<std::size_t>(r)])
            continue;
        std::vector<std::uint32_t> members = group.orbit(blocks.mask(r));
        for (std::uint32_t m : members)
            seen[static_cast<std::size_t>(blocks.rank(m))] = 1;
        // The t-orbits met by the representative are exactly those the orbit covers.
        std::vector<std::int32_t> covers;
        for (std::uint32_t p : patterns)
            covers.push_back(subsetOrbit[static_cast<std::size_t>(subsets.rank(scatterBits(p, members[0])))]);
        // Several t-subsets of one block can lie in the same t-orbit, so duplicates are removed;
        // each t-orbit then appears once in covers, and each k-orbit once per list of m_coveredBy.
        std::sort(covers.begin(), covers.end());
        covers.erase(std::unique(covers.begin(), covers.end()), covers.end());
        // Orbit ids follow discovery order, and m_blockWeight, m_covers and m_blockImages all
        // share this index.
        const auto id = static_cast<std::int32_t>(m_blockWeight.size());
        for (std::int32_t c : covers)
            m_coveredBy[static_cast<std::size_t>(c)].push_back(id);
        m_blockWeight.push_back(static_cast<std::uint32_t>(members.size()));
        m_covers.push_back(std::move(covers));
        m_blockImages.push_back(std::move(members));
    }
}

Covering OrbitCover::search(std::size_t limit, std::uint64_t seed, std::chrono::steady_clock::time_point deadline) const
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> noise(0.0, 1.0);
    const std::size_t orbits = m_blockWeight.size();
    std::vector<std::int32_t> bestChoice;
    // The greedy starts are not held to `limit`: any cover is a start for reshaping.
    std::size_t bestWeight = static_cast<std::size_t>(-1);
    // Computed once, as a quarter of the time left from now: with 40 s left, greedy restarts stop
    // after about 10 s, and the do-while runs at least one restart.
    const auto greedyDeadline = std::chrono::steady_clock::now() + (deadline - std::chrono::steady_clock::now()) / 4;
    std::vector<int> count(static_cast<std::size_t>(m_subsetOrbits));
    std::vector<char> chosen(orbits);
    do {
        std::fill(count.begin(), count.end(), 0);
        std::fill(chosen.begin(), chosen.end(), 0);
        std::vector<std::int32_t> choice;
        std::size_t weight = 0;
        // count holds, for each t-orbit, how many chosen k-orbits cover it; uncovered is the
        // number of t-orbits whose count is zero.
        int uncovered = m_subsetOrbits;
        // Each restart draws its own jitter in [0, 0.3), and each score is multiplied by 1 plus
        // jitter times a fresh uniform draw.
        const double jitter = 0.3 * noise(rng);
        // A run also stops once its weight reaches the best so far, because it can no longer beat
        // it.
        while (uncovered > 0 && weight < bestWeight) {
            // Most newly covered t-subsets per block, with noise so repeats differ.
            std::int32_t pick = -1;
            double pickScore = -1;
            for (std::size_t o = 0; o < orbits; ++o) {
                if (chosen[o])
                    continue;
                std::uint64_t gain = 0;
                for (std::int32_t c : m_covers[o])
                    gain += count[static_cast<std::size_t>(c)] == 0 ? m_subsetWeight[static_cast<std::size_t>(c)] : 0;
                if (gain == 0)
                    continue;
                // Dividing by the orbit's block count ranks orbits by new t-subsets per block:
                // before noise, gain 30 over 6 blocks scores 5 and beats gain 40 over 10 blocks at
                // 4.
                const double score = static_cast<double>(gain) / m_blockWeight[o] * (1.0 + jitter * noise(rng));
                if (score > pickScore) {
                    pickScore = score;
                    pick = static_cast<std::int32_t>(o);
                }
            }
            // No unchosen orbit adds coverage, so the run ends with t-orbits still uncovered.
            if (pick < 0)
                break;
            chosen[static_cast<std::size_t>(pick)] = 1;
            choice.push_back(pick);
            weight += m_blockWeight[static_cast<std::size_t>(pick)];
            for (std::int32_t c : m_covers[static_cast<std::size_t>(pick)])
                uncovered -= count[static_cast<std::size_t>(c)]++ == 0 ? 1 : 0;
        }
        // Runs left incomplete, for lack of gain or by reaching bestWeight, are not compared.
        if (uncovered > 0)
            continue;
        // Drop orbits whose t-orbits are all covered elsewhere, largest first.
        std::sort(choice.begin(), choice.end(), [&](std::int32_t a, std::int32_t b) {
            return m_blockWeight[static_cast<std::size_t>(a)] > m_blockWeight[static_cast<std::size_t>(b)];
        });
        std::vector<std::int32_t> kept;
        for (std::int32_t o : choice) {
            const auto& covers = m_covers[static_cast<std::size_t>(o)];
            // An orbit is redundant when every t-orbit it covers has another cover; counts are
            // decremented as it leaves, so orbits tested after it see the reduced coverage.
            const bool redundant = std::all_of(
                covers.begin(), covers.end(), [&](std::int32_t c) { return count[static_cast<std::size_t>(c)] > 1; });
            if (redundant) {
                for (std::int32_t c : covers)
                    --count[static_cast<std::size_t>(c)];
                weight -= m_blockWeight[static_cast<std::size_t>(o)];
            } else {
                kept.push_back(o);
            }
        }
        // The strict comparison keeps the earliest cover of a given weight.
        if (weight < bestWeight) {
            bestWeight = weight;
            bestChoice = kept;
        }
    } while (std::chrono::steady_clock::now() < greedyDeadline);

    // An empty bestChoice means no greedy run finished, so there is nothing to reshape.
    if (!bestChoice.empty() && std::chrono::steady_clock::now() < deadline) {
        // Greedy found a cover: spend what time is left reshaping it.
        bestChoice = improve(bestChoice, rng, deadline);
    }
    Covering out = expand(bestChoice);
    // A result that is not strictly below limit comes back with no blocks, which the caller reads
    // as no improvement.
    if (out.size() >= limit)
        out.blocks.clear();
    return out;
}

std::vector<std::int32_t> OrbitCover::improve(
    std::vector<std::int32_t> choice, std::mt19937_64& rng, std::chrono::steady_clock::time_point deadline) const
{
    const std::size_t orbits = m_blockWeight.size();
    std::vector<int> count(static_cast<std::size_t>(m_subsetOrbits), 0);
    std::vector<char> chosen(orbits, 0);
    std::size_t weight = 0;
    // add and remove keep chosen, weight and count in step with choice; every change to choice
    // goes through them.
    auto add = [&](std::int32_t o) {
        chosen[static_cast<std::size_t>(o)] = 1;
        weight += m_blockWeight[static_cast<std::size_t>(o)];
        for (std::int32_t c : m_covers[static_cast<std::size_t>(o)])
            ++count[static_cast<std::size_t>(c)];
    };
    auto remove = [&](std::int32_t o) {
        chosen[static_cast<std::size_t>(o)] = 0;
        weight -= m_blockWeight[static_cast<std::size_t>(o)];
        for (std::int32_t c : m_covers[static_cast<std::size_t>(o)])
            --count[static_cast<std::size_t>(c)];
    };
    for (std::int32_t o : choice)
        add(o);
    std::vector<std::int32_t> best = choice;
    std::size_t bestWeight = weight;
    std::uniform_real_distribution<double> noise(0.0, 1.0);
    std::vector<std::int32_t> uncovered;
    while (std::chrono::steady_clock::now() < deadline) {
        // The state before this round is saved so that a heavier result can be rolled back.
        std::vector<std::int32_t> saved = choice;
        const std::size_t savedWeight = weight;
        // Removes 1 to 3 random orbits, each by overwriting it with the last entry, since order
        // within choice does not matter.
        const int ruin = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < ruin && !choice.empty(); ++i) {
            const std::size_t at = rng() % choice.size();
            remove(choice[at]);
            choice[at] = choice.back();
            choice.pop_back();
        }
        // Recreates the cover by repeatedly taking a random uncovered t-orbit and adding the
        // best-scoring unchosen k-orbit that covers it, until no t-orbit is uncovered.
        for (;;) {
            uncovered.clear();
            for (int c = 0; c < m_subsetOrbits; ++c) {
                if (count[static_cast<std::size_t>(c)] == 0)
                    uncovered.push_back(c);
            }
            if (uncovered.empty())
                break;
            const auto target = static_cast<std::size_t>(uncovered[rng() % uncovered.size()]);
            std::int32_t pick = -1;
            double pickScore = -1;
            // Only orbits in m_coveredBy[target] are candidates, so each pick covers target; the
            // noise factor here ranges up to 1.5.
            for (std::int32_t o : m_coveredBy[target]) {
                if (chosen[static_cast<std::size_t>(o)])
                    continue;
                std::uint64_t gain = 0;
                for (std::int32_t c : m_covers[static_cast<std::size_t>(o)])
                    gain += count[static_cast<std::size_t>(c)] == 0 ? m_subsetWeight[static_cast<std::size_t>(c)] : 0;
                const double score
                    = static_cast<double>(gain) / m_blockWeight[static_cast<std::size_t>(o)] * (1.0 + 0.5 * noise(rng));
                if (score > pickScore) {
                    pickScore = score;
                    pick = o;
                }
            }
            add(pick);
            choice.push_back(pick);
        }
        // Shuffling varies which of several mutually redundant orbits the trim below drops.
        std::shuffle(choice.begin(), choice.end(), rng);
        // i advances only when the orbit is kept, because a removed slot receives the last orbit,
        // which must be tested too.
        for (std::size_t i = 0; i < choice.size();) {
            const auto& covers = m_covers[static_cast<std::size_t>(choice[i])];
            if (std::all_of(covers.begin(), covers.end(),
                    [&](std::int32_t c) { return count[static_cast<std::size_t>(c)] > 1; })) {
                remove(choice[i]);
                choice[i] = choice.back();
                choice.pop_back();
            } else {
                ++i;
            }
        }
        // A strictly lighter cover becomes the best. A cover of equal weight stays as the current
        // state, so the search can drift across such covers, and only a heavier one is undone.
        if (weight < bestWeight) {
            bestWeight = weight;
            best = choice;
        } else if (weight > savedWeight) {
            // Removing the current orbits and re-adding the saved ones restores count, chosen and
            // weight to their values before this round.
            for (std::int32_t o : choice)
                remove(o);
            choice = std::move(saved);
            for (std::int32_t o : choice)
                add(o);
        }
    }
    return best;
}

// Lists every block of every chosen orbit; distinct orbits share no block, so the block count
// equals the summed weights.
Covering OrbitCover::expand(const std::vector<std::int32_t>& choice) const
{
    Covering out{m_v, m_k, m_t, {}};
    for (std::int32_t o : choice) {
        for (std::uint32_t b : m_blockImages[static_cast<std::size_t>(o)])
            out.blocks.push_back(b);
    }
    return out;
}

Covering OrbitCover::exact(std::size_t limit, long long maxNodes, std::chrono::steady_clock::time_point deadline) const
{
    std::vector<int> count(static_cast<std::size_t>(m_subsetOrbits), 0);
    std::vector<std::int32_t> choice, bestChoice;
    // Starting bestWeight at limit records only covers strictly smaller than limit; if none is
    // found, bestChoice stays empty and the result has no blocks.
    std::size_t bestWeight = limit;
    long long nodes = 0;
    // The lightest orbit is a lower bound on the cost of covering anything still open.
    const std::uint32_t minBlock = *std::min_element(m_blockWeight.begin(), m_blockWeight.end());
    auto dfs = [&](auto&& self, std::size_t weight) -> void {
        // The clock is read only every 1024 nodes; pushing nodes past maxNodes marks the search as
        // abandoned, so each ancestor returns after its current child.
        if (++nodes > maxNodes || ((nodes & 1023) == 0 && std::chrono::steady_clock::now() >= deadline)) {
            nodes = maxNodes + 1;
            return;
        }
        std::int32_t branch = -1;
        std::size_t fewest = static_cast<std::size_t>(-1);
        // Branches on the uncovered t-orbit with the fewest covering k-orbits: one of them must be
        // in any cover, and few choices keep the tree narrow.
        for (int c = 0; c < m_subsetOrbits; ++c) {
            if (count[static_cast<std::size_t>(c)] == 0 && m_coveredBy[static_cast<std::size_t>(c)].size() < fewest) {
                fewest = m_coveredBy[static_cast<std::size_t>(c)].size();
                branch = c;
            }
        }
        if (branch < 0) {
            if (weight < bestWeight) {
                bestWeight = weight;
                bestChoice = choice;
            }
            return;
        }
        // At least one more orbit is needed, so if even the lightest one would reach bestWeight,
        // this branch cannot win.
        if (weight + minBlock >= bestWeight)
            return;
        for (std::int32_t o : m_coveredBy[static_cast<std::size_t>(branch)]) {
            const std::size_t w = weight + m_blockWeight[static_cast<std::size_t>(o)];
            if (w >= bestWeight)
                continue;
            for (std::int32_t c : m_covers[static_cast<std::size_t>(o)])
                ++count[static_cast<std::size_t>(c)];
            choice.push_back(o);
            self(self, w);
            choice.pop_back();
            for (std::int32_t c : m_covers[static_cast<std::size_t>(o)])
                --count[static_cast<std::size_t>(c)];
            if (nodes > maxNodes)
                return;
        }
    };
    dfs(dfs, 0);
    return expand(bestChoice);
}

} // namespace covering
