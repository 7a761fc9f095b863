#pragma once

#include <QByteArray>

#include <cstddef>

namespace sarvello {

// Compresses `data` into one gzip stream.
QByteArray gzipCompress(const char* data, std::size_t size);
inline QByteArray gzipCompress(const QByteArray& data)
{
    return gzipCompress(data.constData(), static_cast<std::size_t>(data.size()));
}

struct GunzipResult {
    QByteArray data;    // what was inflated, at most the limit
    bool ok = false;    // false: the stream is damaged; `data` holds what came out before the damage
};

// Inflates a gzip stream, keeping at most `limit` bytes of output. Inflation stops as soon as the limit is reached,
// so a stream that claims far more than the caller can use never costs more memory than the limit.
GunzipResult gunzipBounded(const char* data, std::size_t size, std::size_t limit);
inline GunzipResult gunzipBounded(const QByteArray& data, std::size_t limit)
{
    return gunzipBounded(data.constData(), static_cast<std::size_t>(data.size()), limit);
}

} // namespace sarvello
