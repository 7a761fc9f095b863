#include "reduction/WheelTable.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <bit>
#include <vector>

using namespace sarvello;

namespace {

// The table the build compiles from resources/wheels, and the ranges it is built with.
QString bundledTable()
{
    return QStringLiteral(SARVELLO_BINARY_DIR "/bin/whls.vrw");
}

constexpr int kMaxV = 20, kMinV = 4, kMaxK = 7, kMaxT = 6;

// The block count a text file declares in its first line "C(v,k,t)<=n"; -1 when unreadable.
long long declaredCount(int v, int k, int t)
{
    QFile file(QStringLiteral(SARVELLO_SOURCE_DIR "/resources/wheels/C_%1_%2_%3.txt").arg(v).arg(k).arg(t));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString first = QString::fromLatin1(file.readLine(64)).trimmed();
    static const QRegularExpression header(QStringLiteral("^C\\((\\d+),(\\d+),(\\d+)\\)<=(\\d+)$"));
    const QRegularExpressionMatch m = header.match(first);
    if (!m.hasMatch() || m.captured(1).toInt() != v || m.captured(2).toInt() != k || m.captured(3).toInt() != t)
        return -1;
    return m.captured(4).toLongLong();
}

// Marks every t-subset of `block` (a mask over the points) in `covered`, indexed by mask.
void markSubsets(uint32_t block, int t, uint32_t chosen, std::vector<char>& covered)
{
    if (t == 0) {
        covered[chosen] = 1;
        return;
    }
    for (uint32_t rest = block; rest != 0; rest &= rest - 1) {
        const uint32_t lowest = rest & (~rest + 1);
        // Only points above the lowest one taken keep each subset counted once.
        markSubsets(rest & ~lowest & ~(lowest - 1), t - 1, chosen | lowest, covered);
    }
}

// Number of t-subsets of 1..v that no block contains; -1 when a block is not k distinct indices in 1..v.
long long uncoveredSubsets(const WheelBlocks& wheel)
{
    std::vector<char> covered(std::size_t{1} << wheel.v, 0);
    for (uint32_t b = 0; b < wheel.count; ++b) {
        uint32_t mask = 0;
        for (int i = 0; i < wheel.k; ++i) {
            const int index = static_cast<uint8_t>(wheel.blocks[static_cast<qsizetype>(b) * wheel.k + i]);
            if (index < 1 || index > wheel.v)
                return -1;
            mask |= 1u << (index - 1);
        }
        if (std::popcount(mask) != wheel.k)
            return -1;
        markSubsets(mask, wheel.t, 0, covered);
    }
    long long missing = 0;
    for (uint32_t m = 0; m < covered.size(); ++m)
        missing += std::popcount(m) == wheel.t && !covered[m] ? 1 : 0;
    return missing;
}

TEST(BundledWheels, HeaderHoldsTheBuildRanges)
{
    WheelTable table;
    ASSERT_TRUE(table.load(bundledTable())) << table.errorString().toStdString();
    WheelHeader header;
    ASSERT_TRUE(table.readHeader(header));
    EXPECT_EQ(header.maxV, kMaxV);
    EXPECT_EQ(header.minV, kMinV);
    EXPECT_EQ(header.maxK, kMaxK);
    EXPECT_EQ(header.maxT, kMaxT);
}

// Every listed wheel is found by the look-up, is a covering of every t-subset, and has the
// size its text file declares, so a wheel lost or cut short on the way shows up here.
TEST(BundledWheels, EveryListedWheelCoversAndMatchesItsFile)
{
    WheelTable table;
    ASSERT_TRUE(table.load(bundledTable())) << table.errorString().toStdString();
    int checked = 0;
    for (int v = kMinV; v <= kMaxV; ++v) {
        for (int k = 3; k <= std::min(v - 1, kMaxK); ++k) {
            for (int t = 2; t <= std::min(k - 1, kMaxT); ++t) {
                SCOPED_TRACE(testing::Message() << "C(" << v << "," << k << "," << t << ")");
                WheelBlocks wheel;
                ASSERT_TRUE(table.lookUp(v, k, t, wheel)) << table.errorString().toStdString();
                EXPECT_EQ(static_cast<long long>(wheel.count), declaredCount(v, k, t));
                ASSERT_EQ(wheel.blocks.size(), static_cast<qsizetype>(wheel.count) * k);
                EXPECT_EQ(uncoveredSubsets(wheel), 0);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 215);
}

TEST(BundledWheels, CheckerRejectsAWheelMissingABlock)
{
    // C(5,3,2) needs 4 blocks; these three leave {3,4} and {3,5} uncovered.
    WheelBlocks wheel{5, 3, 2, 3, QByteArray("\1\2\3\1\4\5\2\4\5", 9)};
    EXPECT_GT(uncoveredSubsets(wheel), 0);
    wheel.blocks.append("\3\4\5", 3);
    wheel.count = 4;
    EXPECT_EQ(uncoveredSubsets(wheel), 0);
    wheel.blocks[0] = 9;
    EXPECT_EQ(uncoveredSubsets(wheel), -1);
}

} // namespace
