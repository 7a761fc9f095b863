// libFuzzer target for the reader of wheel text block files. The first three bytes are v, k and t, the rest is the
// file. Blocks read must be count × k indices in 1 ... v, and the pieces must cover the text exactly.

#include "reduction/WheelTextReader.h"

#include <cstdlib>

using namespace sarvello;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int v = data[0];
    const int k = data[1] % 32;
    const int t = data[2] % 32;
    const QByteArray text(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));

    qsizetype covered = 0;
    for (QByteArrayView piece : WheelTextReader::pieces(text)) {
        if (piece.isEmpty() || piece.size() > WheelTextReader::kPieceLength
            || piece.data() != text.constData() + covered)
            std::abort();
        covered += piece.size();
    }
    if (covered != text.size())
        std::abort();

    const WheelTextResult result = WheelTextReader().readBytes(text, v, k, t);
    const WheelBlocks& blocks = result.blocks;
    if (blocks.v != v || blocks.k != k || blocks.t != t
        || blocks.blocks.size() != static_cast<qsizetype>(blocks.count) * k)
        std::abort();
    for (const char c : blocks.blocks) {
        if (static_cast<uint8_t>(c) < 1 || static_cast<uint8_t>(c) > v)
            std::abort();
    }
    (void)result.logText();
    return 0;
}
