#include "core/Gzip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

namespace sarvello {

namespace {

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The smallest gzip member: a 10-byte header, an empty deflate block and the 8-byte trailer.
constexpr std::size_t kSmallestMember = 20;
// Deflate cannot inflate beyond 1032 bytes for each byte it reads: a declared size past that is forged.
constexpr std::size_t kMaxInflateRatio = 1032;

// The whole stream at once: one member, whole and sound, whose declared size (the trailer's last four bytes) is
// within the limit. The output buffer is sized by that declaration, which the inflater checks against what comes out,
// so a false size only sends the stream to the careful path. Returns false for everything else.
bool gunzipWhole(const char* data, std::size_t size, std::size_t limit, QByteArray& out)
{
    if (size < kSmallestMember)
        return false;
    const auto* tail = reinterpret_cast<const unsigned char*>(data) + size - 4;
    const std::size_t declared
        = std::size_t{tail[0]} | std::size_t{tail[1]} << 8 | std::size_t{tail[2]} << 16 | std::size_t{tail[3]} << 24;
    if (declared > limit || declared / kMaxInflateRatio > size)
        return false;
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(libdeflate_alloc_decompressor());
    if (!inflater)
        throw std::bad_alloc();
    out = QByteArray(static_cast<qsizetype>(declared), Qt::Uninitialized);
    std::size_t read = 0, written = 0;
    const libdeflate_result result
        = libdeflate_gzip_decompress_ex(inflater.get(), data, size, out.data(), declared, &read, &written);
    return result == LIBDEFLATE_SUCCESS && read == size && written == declared;
}

// Inflates with zlib, a piece at a time: what a damaged stream gives before its damage is kept, and inflation stops
// one byte past the limit.
GunzipResult gunzipCarefully(const char* data, std::size_t size, std::size_t limit)
{
    GunzipResult result;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
    // The byte past the limit shows that the stream goes on beyond it.
    const std::size_t wanted = limit == SIZE_MAX ? limit : limit + 1;
    QByteArray& out = result.data;
    std::size_t produced = 0;
    std::size_t consumed = 0;
    for (;;) {
        if (produced == wanted)
            break;
        if (produced == static_cast<std::size_t>(out.size())) {
            const std::size_t room = std::min(wanted - produced, std::max<std::size_t>(64 * 1024, produced));
            out.resize(static_cast<qsizetype>(produced + room));
        }
        if (stream.avail_in == 0) {
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + consumed));
            stream.avail_in = static_cast<uInt>(std::min<std::size_t>(size - consumed, UINT_MAX));
            consumed += stream.avail_in;
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out
            = static_cast<uInt>(std::min<std::size_t>(static_cast<std::size_t>(out.size()) - produced, UINT_MAX));
        const uInt before = stream.avail_out;
        const int code = inflate(&stream, Z_NO_FLUSH);
        produced += before - stream.avail_out;
        if (code == Z_STREAM_END) {
            if (stream.avail_in == 0 && consumed == size) {
                result.ok = true;
                break;
            }
            // Another member follows: anything but a sound one is damage.
            inflateReset(&stream);
        } else if (code == Z_BUF_ERROR) {
            // No progress: the stream ends before its member does.
            if (stream.avail_in == 0 && consumed == size)
                break;
        } else if (code != Z_OK) {
            break;
        }
    }
    if (produced > limit) {
        produced = limit;
        result.ok = true;
    }
    out.resize(static_cast<qsizetype>(produced));
    return result;
}

} // namespace

QByteArray gzipCompress(QByteArrayView data, int level)
{
    const auto size = static_cast<std::size_t>(data.size());
    const std::unique_ptr<libdeflate_compressor, FreeCompressor> deflater(libdeflate_alloc_compressor(level));
    if (!deflater)
        throw std::bad_alloc();
    const std::size_t bound = libdeflate_gzip_compress_bound(deflater.get(), size);
    QByteArray out(static_cast<qsizetype>(bound), Qt::Uninitialized);
    const std::size_t length = libdeflate_gzip_compress(deflater.get(), data.data(), size, out.data(), bound);
    out.truncate(static_cast<qsizetype>(length));
    return out;
}

GunzipResult gunzipBounded(const char* data, std::size_t size, std::size_t limit)
{
    GunzipResult result;
    if (gunzipWhole(data, size, limit, result.data)) {
        result.ok = true;
        return result;
    }
    return gunzipCarefully(data, size, limit);
}

} // namespace sarvello
