// libFuzzer target for the wheel table reader. The input is a whole table file: its header is read, every triple it
// lists is looked up, and so is every triple the header's ranges allow. Each wheel handed out must hold count × k
// indices in 1 ... v.

#include "reduction/WheelTable.h"

#include <cstdlib>

using namespace sarvello;

namespace {

void checkBlocks(const WheelBlocks& blocks, int v, int k, int t)
{
    if (blocks.v != v || blocks.k != k || blocks.t != t || blocks.count == 0
        || blocks.blocks.size() != static_cast<qsizetype>(blocks.count) * k)
        std::abort();
    for (const char c : blocks.blocks) {
        const auto index = static_cast<uint8_t>(c);
        if (index < 1 || index > v)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WheelTable table;
    table.setBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    WheelHeader header;
    if (!table.readHeader(header))
        return 0;
    for (const WheelBlocks& blocks : table.entries())
        checkBlocks(blocks, blocks.v, blocks.k, blocks.t);
    // The panels ask for K = 3 ... maxK and any T up to K; V at both ends of the header's range and past them.
    for (int v : {header.minV - 1, header.minV, header.minV + 1, header.maxV - 1, header.maxV, header.maxV + 1}) {
        for (int k = 1; k <= std::min(header.maxK + 1, 12); ++k) {
            for (int t = 1; t <= k; ++t) {
                WheelBlocks blocks;
                if (table.lookUp(v, k, t, blocks))
                    checkBlocks(blocks, v, k, t);
                else if (table.errorString().isEmpty())
                    std::abort();
            }
        }
    }
    return 0;
}
