#pragma once

#include <cstdint>

namespace sarvello {

// The program's one random generator: a 32-bit linear congruential generator giving values 0..32767.
class RandomSource {
public:
    static constexpr int kMax = 0x7FFF;

    // Seeds from a time in seconds as start-up does: t * (t mod 16) * 2147483647, wrapping in 32 bits.
    void seedFromTime(uint32_t seconds);
    void seed(uint32_t state) { m_state = state; }
    uint32_t state() const { return m_state; }

    int next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }
    // ⌊n × next() / 32767⌋, drawing again on n: a value of 0..n-1.
    int below(int n)
    {
        for (;;) {
            const int r = static_cast<int>(static_cast<int64_t>(n) * next() / kMax);
            if (r != n)
                return r;
        }
    }

private:
    uint32_t m_state = 1;
};

RandomSource& randomSource();

} // namespace sarvello
