/*
 * Generates reproducible test bets: a seeded linear congruential generator draws six distinct
 * sorted mains from 1..33 and, if asked, one special from 1..16.
 */
#include "PurchaseFixtures.h"

#include <algorithm>

namespace sarvello::test {

std::vector<Bet> randomBets(int count, uint32_t seed, bool withSpecials)
{
    std::vector<Bet> bets;
    uint32_t state = seed;
    const auto next = [&state](int range) {
        // Each step advances the state and uses its upper bits, so one seed always gives one list.
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < count; ++i) {
        Bet bet;
        while (bet.main.size() < 6) {
            const int n = 1 + next(33);
            if (std::find(bet.main.begin(), bet.main.end(), n) == bet.main.end())
                bet.main.push_back(n);
        }
        std::sort(bet.main.begin(), bet.main.end());
        if (withSpecials)
            bet.special.push_back(1 + next(16));
        bets.push_back(bet);
    }
    return bets;
}

} // namespace sarvello::test
