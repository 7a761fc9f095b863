#include "core/Gzip.h"

#include <cryptopp/filters.h>
#include <cryptopp/gzip.h>

#include <algorithm>
#include <exception>

namespace sarvello {

namespace {

// A sink that appends to a QByteArray until it holds `limit` bytes and drops the rest.
class BoundedSink : public CryptoPP::Bufferless<CryptoPP::Sink> {
public:
    BoundedSink(QByteArray& out, std::size_t limit) : m_out(out), m_limit(limit) {}

    size_t Put2(const CryptoPP::byte* inString, size_t length, int, bool) override
    {
        const std::size_t room = m_limit - static_cast<std::size_t>(m_out.size());
        const std::size_t take = std::min(room, length);
        m_out.append(reinterpret_cast<const char*>(inString), static_cast<qsizetype>(take));
        if (take < length)
            m_full = true;
        return 0;
    }

    bool full() const { return m_full || static_cast<std::size_t>(m_out.size()) >= m_limit; }

private:
    QByteArray& m_out;
    std::size_t m_limit;
    bool m_full = false;
};

} // namespace

// Level 1: the blocks are records of small numbers, and the higher levels cost two to three times the time for about
// five per cent smaller files.
constexpr int kLevel = 1;

QByteArray gzipCompress(const char* data, std::size_t size)
{
    QByteArray out;
    CryptoPP::Gzip zipper(nullptr, kLevel);
    zipper.Put(reinterpret_cast<const CryptoPP::byte*>(data), size);
    zipper.MessageEnd();
    const auto length = zipper.MaxRetrievable();
    out.resize(static_cast<qsizetype>(length));
    zipper.Get(reinterpret_cast<CryptoPP::byte*>(out.data()), static_cast<size_t>(length));
    return out;
}

GunzipResult gunzipBounded(const char* data, std::size_t size, std::size_t limit)
{
    GunzipResult result;
    auto* sink = new BoundedSink(result.data, limit);
    CryptoPP::Gunzip gunzip(sink);
    // Feed in slices so that a stream which would inflate past the limit is abandoned early.
    constexpr std::size_t kSlice = 16 * 1024;
    try {
        std::size_t offset = 0;
        while (offset < size && !sink->full()) {
            const std::size_t n = std::min(kSlice, size - offset);
            gunzip.Put(reinterpret_cast<const CryptoPP::byte*>(data) + offset, n);
            offset += n;
        }
        if (sink->full()) {
            result.ok = true;
            return result;
        }
        gunzip.MessageEnd();
        result.ok = true;
    } catch (const std::exception&) {
        result.ok = false;
    }
    return result;
}

} // namespace sarvello
