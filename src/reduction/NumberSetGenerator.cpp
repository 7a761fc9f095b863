/*
 * Builds the candidate combinations of one generation into a NumberSet. generate removes the
 * bankers, then chooses a method from the chosen count v, the free count k and the guarantee t: a
 * single row, disjoint rows, every k-subset through allSubsets, or a wheel from WheelTable.
 * generatePositional instead forms the product of the balls picked for each position. Both first
 * reset the output and the cancel flag, size the byte array through allocate against m_maxBytes,
 * and fill it in place before moving it into the NumberSet.
 */
#include "reduction/NumberSetGenerator.h"

#include "core/Prompt.h"
#include "reduction/WheelTable.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <new>

namespace sarvello {

namespace {

// allSubsets reports progress about this many times over a full run.
constexpr int kProgressSteps = 64;
// Combinations are written 8 bytes at a time; the array gets this much room at its end while it is filled.
constexpr int kPadding = 8;

QString panelCaption()
{
    return QStringLiteral("DUVAR UDUZU");
}

void outOfMemory()
{
    prompt().message(QStringLiteral("内存不足！"), Prompt::Icon::Error);
}

// Refuses negative sizes and sizes above the limit, and turns bad_alloc into false with an empty
// array. The kPadding bytes past `bytes` give room for the 8-byte stores; callers trim them off
// afterwards.
bool allocate(CombinationBytes& array, int64_t bytes, int64_t limit)
{
    if (bytes < 0 || bytes > limit)
        return false;
    try {
        array.resize(static_cast<std::size_t>(bytes) + kPadding);
    } catch (const std::bad_alloc&) {
        array.clear();
        return false;
    }
    return true;
}

} // namespace

void NumberSetGenerator::report(int64_t position, int64_t total) const
{
    if (m_progress)
        m_progress(position, total);
}

// Cancelling is sticky: once the callback has returned true, it is not asked again until a
// generate call resets m_cancelled.
bool NumberSetGenerator::cancelRequested()
{
    if (!m_cancelled && m_cancel && m_cancel())
        m_cancelled = true;
    return m_cancelled;
}

// Returns C(v, k), 0 for impossible arguments and -1 when the result does not fit int64. Using the
// smaller of k and v - k keeps the loop short. Example C(5, 2): 1·4/1 = 4, then 4·5/2 = 10.
int64_t NumberSetGenerator::binomial(int v, int k)
{
    if (k < 0 || v < 0 || k > v)
        return 0;
    k = std::min(k, v - k);
    // Each partial product C(v - k + i, i) is whole, so dividing at every step stays exact.
    unsigned __int128 result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * static_cast<unsigned>(v - k + i) / static_cast<unsigned>(i);
        if (result > static_cast<unsigned __int128>(INT64_MAX))
            return -1;
    }
    return static_cast<int64_t>(result);
}

bool NumberSetGenerator::generate(std::span<const uint8_t> chosenNumbers, std::span<const uint8_t> bankerNumbers, int K,
    int T, std::span<const uint8_t> specialNumbers, NumberSet& out)
{
    out = NumberSet{};
    m_cancelled = false;
    m_missingWheel.clear();
    const int v = static_cast<int>(chosenNumbers.size());
    const int m = static_cast<int>(bankerNumbers.size());
    // Bankers are in every combination, so only k = K - m positions and t = T - m guaranteed
    // numbers remain for the chosen numbers.
    const int k = K - m;
    const int t = T - m;
    if (k > v) {
        prompt().message(QStringLiteral("选择的号码太少！"), Prompt::Icon::Warning, panelCaption());
        return false;
    }
    if (k < 0) {
        prompt().message(QStringLiteral("选择的胆码太多！"), Prompt::Icon::Warning, panelCaption());
        return false;
    }
    std::vector<uint8_t> chosen(chosenNumbers.begin(), chosenNumbers.end());
    std::sort(chosen.begin(), chosen.end());
    CombinationBytes combinations;
    int64_t count = 0;
    // One row is enough when all chosen numbers fit, nothing is guaranteed or no position is free;
    // that row holds the k smallest chosen numbers.
    if (k == v || t < 1 || k == 0) {
        count = 1;
        if (!allocate(combinations, k, m_maxBytes)) {
            outOfMemory();
            return false;
        }
        std::copy_n(chosen.begin(), k, combinations.begin());
    } else if (t == 1) {
        count = v / k;
        if (!allocate(combinations, count * k, m_maxBytes)) {
            outOfMemory();
            return false;
        }
        std::copy_n(chosen.begin(), count * k, combinations.begin());
    } else if (t >= k) {
        count = binomial(v, k);
        // count is compared with m_maxBytes / k before count * k is formed, so the product is
        // never computed when it would be too large; k is at least 1 in this branch. A cancel
        // inside allSubsets fails without the out-of-memory message.
        if (count < 0 || count > INT32_MAX || count > m_maxBytes / k || !allSubsets(chosen, k, count, combinations)) {
            if (!m_cancelled)
                outOfMemory();
            return false;
        }
    } else {
        WheelTable table;
        WheelBlocks blocks;
        const QString path = m_wheelTablePath.isEmpty() ? WheelTable::defaultPath() : m_wheelTablePath;
        if (!table.load(path)) {
            m_missingWheel = QStringLiteral("无法读取旋转矩阵表“%1”。").arg(QDir::toNativeSeparators(path));
            return false; // no message: the panel shows an empty result
        }
        if (!table.lookUp(v, k, t, blocks)) {
            m_missingWheel = QStringLiteral("旋转矩阵表“%1”中没有 C(%2,%3,%4) 的矩阵。")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(v)
                                 .arg(k)
                                 .arg(t);
            return false;
        }
        count = blocks.count;
        if (!allocate(combinations, count * k, m_maxBytes)) {
            prompt().message(QStringLiteral("矩阵错误！"), Prompt::Icon::Error);
            return false;
        }
        // The table checked every index against 1 ... v, so the mapping stays inside the chosen numbers.
        const auto* index = reinterpret_cast<const uint8_t*>(blocks.blocks.constData());
        // The wheel entries are 1-based indices into the sorted chosen numbers.
        for (int64_t i = 0; i < count * k; ++i)
            combinations[static_cast<std::size_t>(i)] = chosen[index[i] - 1u];
    }
    // Drops the padding, so the array is exactly count × k bytes.
    combinations.resize(static_cast<std::size_t>(count * k));

    out.chosenCount = static_cast<uint8_t>(v);
    out.freeCount = static_cast<uint8_t>(k);
    // t is negative when there are more bankers than the guarantee; it is then stored as 0.
    out.guarantee = static_cast<uint8_t>(std::clamp(t, 0, 255));
    out.bankerCount = static_cast<uint8_t>(m);
    out.combinations = std::move(combinations);
    out.bankers.assign(bankerNumbers.begin(), bankerNumbers.end());
    std::sort(out.bankers.begin(), out.bankers.end());
    out.specials.assign(specialNumbers.begin(), specialNumbers.end());
    std::sort(out.specials.begin(), out.specials.end());
    out.count = static_cast<int32_t>(count);
    out.specialCount = static_cast<int32_t>(out.specials.size());
    out.multiplierByte = static_cast<uint8_t>(out.specials.size());
    // Bankers are not in the combination bytes, so only the largest chosen number bounds them.
    out.largestNumber = chosen.empty() ? 0 : chosen.back();
    return true;
}

// Every k-subset of `sorted` in lexicographic order, written as numbers. The last position runs in the inner loop;
// the other k - 1 numbers are written as one 8-byte store when they fit, which the padding makes safe.
bool NumberSetGenerator::allSubsets(const std::vector<uint8_t>& sorted, int k, int64_t count, CombinationBytes& out)
{
    if (!allocate(out, count * k, m_maxBytes))
        return false;
    const int v = static_cast<int>(sorted.size());
    // index holds the positions in `sorted` of the first k - 1 numbers of the current row; prefix
    // holds those numbers and is updated with it.
    std::vector<int> index(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i)
        index[static_cast<std::size_t>(i)] = i;
    uint8_t prefix[256] = {};
    for (int i = 0; i + 1 < k; ++i)
        prefix[i] = sorted[static_cast<std::size_t>(i)];
    uint8_t* p = out.data();
    const int64_t chunk = std::max<int64_t>(count / kProgressSteps, 1);
    int64_t written = 0, nextReport = chunk;
    report(0, count);
    // For k up to 9 the prefix is at most 8 bytes, so a single 8-byte copy writes it plus extra
    // bytes that the last number and the next row overwrite; the last row's extra bytes land in
    // the padding. Example k = 3: 8 bytes are written, p[2] is set, and p advances by 3.
    const bool shortPrefix = k <= 9;
    while (true) {
        // The last number starts right after the second-to-last; for k = 1 there is no prefix and
        // it runs over all v numbers.
        const int first = k >= 2 ? index[static_cast<std::size_t>(k - 2)] + 1 : 0;
        for (int last = first; last < v; ++last) {
            if (shortPrefix)
                std::memcpy(p, prefix, 8);
            else
                std::memcpy(p, prefix, static_cast<std::size_t>(k - 1));
            p[k - 1] = sorted[static_cast<std::size_t>(last)];
            p += k;
        }
        // This prefix produced v - first rows.
        written += v - first;
        if (written >= nextReport) {
            report(written, count);
            nextReport = written + chunk;
            // Cancelling is only checked at progress points, so up to one more chunk is written
            // after a request.
            if (cancelRequested()) {
                out.clear();
                return false;
            }
        }
        // Finds the rightmost prefix position that can still advance; position i can reach at most
        // v - k + i. Example v = 5, k = 3: the prefixes (0,1), (0,2), (0,3), (1,2), (1,3), (2,3)
        // give 3+2+1+2+1+1 = 10 rows.
        int i = k - 2;
        while (i >= 0 && index[static_cast<std::size_t>(i)] == v - k + i)
            --i;
        if (i < 0)
            break;
        ++index[static_cast<std::size_t>(i)];
        prefix[i] = sorted[static_cast<std::size_t>(index[static_cast<std::size_t>(i)])];
        // Positions after i restart at consecutive indices, which gives the smallest prefix with
        // that head.
        for (int j = i + 1; j + 1 < k; ++j) {
            index[static_cast<std::size_t>(j)] = index[static_cast<std::size_t>(j - 1)] + 1;
            prefix[j] = sorted[static_cast<std::size_t>(index[static_cast<std::size_t>(j)])];
        }
    }
    report(0, count);
    // True only when exactly C(v, k) rows were written.
    return written == count;
}

bool NumberSetGenerator::generatePositional(
    const std::vector<std::vector<int>>& picks, std::span<const int> specialBalls, int numberBase, NumberSet& out)
{
    out = NumberSet{};
    m_cancelled = false;
    const int positions = static_cast<int>(picks.size());
    std::vector<std::vector<uint8_t>> digits(picks.size());
    int64_t count = 1;
    int chosen = 0;
    // Each position's picks are shifted by numberBase and sorted; a position with no picks is
    // refused with a message naming it.
    for (int i = 0; i < positions; ++i) {
        for (const int ball : picks[static_cast<std::size_t>(i)])
            digits[static_cast<std::size_t>(i)].push_back(static_cast<uint8_t>(ball + numberBase));
        std::sort(digits[static_cast<std::size_t>(i)].begin(), digits[static_cast<std::size_t>(i)].end());
        if (digits[static_cast<std::size_t>(i)].empty()) {
            prompt().message(QStringLiteral("第 %1 位没有选择可能出现的球！").arg(i + 1), Prompt::Icon::Warning);
            return false;
        }
        chosen += static_cast<int>(digits[static_cast<std::size_t>(i)].size());
        count *= static_cast<int64_t>(digits[static_cast<std::size_t>(i)].size());
        // Checked after every position, so the product stops as soon as it exceeds int32 or the
        // byte limit.
        if (count > INT32_MAX || count * positions > m_maxBytes) {
            outOfMemory();
            return false;
        }
    }
    CombinationBytes combinations;
    if (!allocate(combinations, count * positions, m_maxBytes)) {
        outOfMemory();
        return false;
    }
    // An odometer over the positions, the last one turning fastest.
    std::vector<std::size_t> at(static_cast<std::size_t>(positions), 0);
    uint8_t* p = combinations.data();
    for (int64_t c = 0; c < count; ++c) {
        // Cancelling is polled once every 2^20 rows, starting at row 0; a cancelled run returns
        // false and leaves `out` as the empty NumberSet set above.
        if ((c & 0xFFFFF) == 0 && cancelRequested())
            return false;
        for (int i = 0; i < positions; ++i)
            *p++ = digits[static_cast<std::size_t>(i)][at[static_cast<std::size_t>(i)]];
        // Example: the picks {1, 2} and {5, 7} with numberBase 0 give the rows 1 5, 1 7, 2 5 and 2
        // 7.
        for (int i = positions - 1; i >= 0; --i) {
            if (++at[static_cast<std::size_t>(i)] < digits[static_cast<std::size_t>(i)].size())
                break;
            at[static_cast<std::size_t>(i)] = 0;
        }
    }
    combinations.resize(static_cast<std::size_t>(count * positions));

    out.chosenCount = static_cast<uint8_t>(std::min(chosen, 255));
    out.freeCount = static_cast<uint8_t>(positions);
    // There are no bankers here, and the guarantee equals the number of positions.
    out.guarantee = static_cast<uint8_t>(positions);
    out.combinations = std::move(combinations);
    for (const int ball : specialBalls)
        out.specials.push_back(static_cast<uint8_t>(ball + numberBase));
    std::sort(out.specials.begin(), out.specials.end());
    out.count = static_cast<int32_t>(count);
    out.specialCount = static_cast<int32_t>(out.specials.size());
    out.multiplierByte = static_cast<uint8_t>(out.specials.size());
    // Each position is sorted, so its back() is its largest ball.
    for (const auto& position : digits)
        out.largestNumber = std::max(out.largestNumber, position.back());
    return true;
}

} // namespace sarvello
