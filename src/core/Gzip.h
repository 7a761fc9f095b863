#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>

namespace sarvello {

// Compression levels. Level 1 suits the draw blocks: records of small numbers, where the higher levels cost two to
// three times the time for about five per cent smaller files.
constexpr int kGzipFastest = 1;

// Compresses `data` into one gzip stream at `level` (1 ... 12).
QByteArray gzipCompress(QByteArrayView data, int level = kGzipFastest);

struct GunzipResult {
    QByteArray data; // what was inflated, at most the limit
    bool ok = false; // false: the stream is damaged; `data` holds what came out before the damage
};

// Inflates a gzip stream (members one after another are joined, as gzip does), keeping at most `limit` bytes of
// output. A stream that holds more than the limit gives its first `limit` bytes and counts as sound however it goes on;
// inflation stops there, so a stream that claims far more than the caller can use never costs more memory than the
// limit.
GunzipResult gunzipBounded(const char* data, std::size_t size, std::size_t limit);
inline GunzipResult gunzipBounded(const QByteArray& data, std::size_t limit)
{
    return gunzipBounded(data.constData(), static_cast<std::size_t>(data.size()), limit);
}

} // namespace sarvello
