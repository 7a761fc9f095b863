// libFuzzer target for the import format and the record parser. The input is a format text, a NUL, and a page;
// the first byte picks the type and how the page is cut into pieces. Besides the sanitizers' findings it checks
// that cutting the page differently never changes the draws merged, and that every merged draw passes the check.

#include "FuzzTypes.h"

#include "core/DrawRules.h"
#include "history/RecordParser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace sarvello;

namespace {

std::vector<NUMSTRUCT> parse(
    const ImportFormat& format, const TYPESTRUCT& type, QByteArrayView page, qsizetype piece, int& count)
{
    std::vector<NUMSTRUCT> draws;
    RecordParser parser(format, draws, type, deriveKindFlags(type.kind));
    for (qsizetype at = 0; at < page.size(); at += piece)
        parser.feed(page.sliced(at, std::min(piece, page.size() - at)));
    parser.finish();
    count = parser.count();
    return draws;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t pick = data[0];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const auto rest = static_cast<qsizetype>(size - 1);
    const void* nul = std::memchr(text, 0, static_cast<size_t>(rest));
    const qsizetype formatSize = nul ? static_cast<const char*>(nul) - text : std::min<qsizetype>(rest, 511);
    const QByteArrayView formatText(text, std::min<qsizetype>(formatSize, 511));
    QByteArrayView page = nul ? QByteArrayView(text + formatSize + 1, rest - formatSize - 1) : QByteArrayView();
    // Small inputs never fill the 64 KB window; with the top bit of the first byte the page is repeated past two
    // windows, so records cross window boundaries, a window starts with a kept tail, and long records are cut. Not
    // much further: every byte costs under the sanitizers.
    QByteArray repeated;
    if ((pick & 0x80) && !page.isEmpty()) {
        while (repeated.size() < 140000)
            repeated.append(page);
        page = repeated;
    }

    const ImportFormat format(formatText);
    const TYPESTRUCT type = fuzz::typeFor(pick);
    // The template alone, on the page as one record.
    (void)format.drawTemplate().read(page, type.mainCount);

    int wholeCount = 0;
    int pieceCount = 0;
    const std::vector<NUMSTRUCT> whole = parse(format, type, page, std::max<qsizetype>(page.size(), 1), wholeCount);
    const std::vector<NUMSTRUCT> pieces = parse(format, type, page, 1 + ((pick >> 2) & 0x1F) * 97, pieceCount);
    if (wholeCount != pieceCount || whole.size() != pieces.size()
        || (!whole.empty() && std::memcmp(whole.data(), pieces.data(), whole.size() * sizeof(NUMSTRUCT)) != 0))
        std::abort();
    for (NUMSTRUCT draw : whole) {
        if (!checkDraw(type, draw, deriveKindFlags(type.kind)) || draw.issue == 0)
            std::abort();
    }
    return 0;
}
