#pragma once

#include <QByteArray>
#include <QString>

namespace sarvello {

// Texts stored in files (type names, import formats, addresses) are GBK bytes; they become QString only where they
// meet the user.
QString fromGbk(QByteArrayView bytes);
QByteArray toGbk(QStringView text);

// A NUL-terminated GBK field of `capacity` bytes; reads at most `capacity` bytes even without a NUL.
QString gbkField(const char* field, std::size_t capacity);
QByteArray gbkFieldBytes(const char* field, std::size_t capacity);

// Stores `text` as GBK into a field of `capacity` bytes, NUL-terminated and zero-filled. A text too long is cut at
// a character boundary. Returns false when it had to be cut.
bool setGbkField(char* field, std::size_t capacity, QStringView text);

} // namespace sarvello
