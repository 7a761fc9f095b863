#pragma once

#include "reduction/NumberSet.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace sarvello {

// Turns the picks of a number-set panel into a number set: a wheel C(v, k, t) over the chosen numbers for ordinary
// kinds, every k-subset for the smart pick, every choice of one digit per position for positional kinds. Failures
// are told through the prompt and leave `out` empty.
class NumberSetGenerator {
public:
    using Progress = std::function<void(int64_t position, int64_t total)>;

    // Largest combination array generated (count × numbers per combination) unless set otherwise; beyond it is
    // "内存不足！", or "矩阵错误！" while the blocks of a wheel are mapped.
    static constexpr int64_t kMaxBytes = 1LL << 30;
    void setMemoryLimit(int64_t bytes) { m_maxBytes = bytes; }

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Asked while the combinations are written; true stops the generation, which then fails without a message.
    using CancelCheck = std::function<bool()>;
    void setCancelCheck(CancelCheck check) { m_cancel = std::move(check); }
    bool wasCancelled() const { return m_cancelled; }
    // The wheel table used for 1 < t < k; whls.vrw in the program directory unless set.
    void setWheelTablePath(const QString& path) { m_wheelTablePath = path; }

    // The ordinary panel: `chosen` are the picked numbers that are not bankers, K numbers per bet, guarantee T.
    bool generate(std::span<const uint8_t> chosen, std::span<const uint8_t> bankers, int K, int T,
        std::span<const uint8_t> specials, NumberSet& out);
    // The smart pick's panel: every K-subset (or the single block when K covers all).
    bool generateSmartPick(std::span<const uint8_t> chosen, std::span<const uint8_t> bankers, int K,
        std::span<const uint8_t> specials, NumberSet& out)
    {
        return generate(chosen, bankers, K, K, specials, out);
    }
    // The positional panel: per position the ball positions picked in its pool, and those of the special pool.
    // Numbers are stored as ball position + numberBase, so types whose digits start at 1 get their face values.
    bool generatePositional(
        const std::vector<std::vector<int>>& picks, std::span<const int> specialBalls, int numberBase, NumberSet& out);

    // Why the last generate() failed without a message: the wheel table could not be read or holds no blocks for
    // the wheel asked for (the panel then shows an empty result). Empty otherwise.
    QString missingWheel() const { return m_missingWheel; }

    // C(v, k) in 64-bit arithmetic; -1 when it does not fit.
    static int64_t binomial(int v, int k);

private:
    bool allSubsets(const std::vector<uint8_t>& sorted, int k, int64_t count, CombinationBytes& out);
    void report(int64_t position, int64_t total) const;
    bool cancelRequested();

    Progress m_progress;
    CancelCheck m_cancel;
    bool m_cancelled = false;
    QString m_wheelTablePath;
    QString m_missingWheel;
    int64_t m_maxBytes = kMaxBytes;
};

} // namespace sarvello
