#pragma once

#include "core/Records.h"

#include <QString>

#include <optional>
#include <vector>

class QIODevice;

namespace sarvello {

// Update sources by slot; an empty slot holds no record.
using UpdateSources = std::vector<std::optional<DATAUPDATEURL>>;

// Reads the sections of a lottery data file (*.vrd). Each read sets errorString() to the user's message when it
// fails. Counts and sizes in the type record are never trusted beyond the bytes the file really holds.
class DataFileReader {
public:
    explicit DataFileReader(QIODevice& file) : m_file(file) { }

    // The 28-byte header and the 78-byte type record. On a bad header `type` is left untouched.
    bool readHeader(TYPESTRUCT& type);

    // The URL block into slots 0.. of `sources`; urlCount becomes the number decoded.
    bool readUpdateSources(TYPESTRUCT& type, UpdateSources& sources);

    // The draw block, appended to `draws`; drawCount becomes the number decoded. Returns true even when the block
    // is damaged (the draws before the damage stay); hasError() tells.
    bool readDraws(TYPESTRUCT& type, std::vector<NUMSTRUCT>& draws);

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    // Reads `size` bytes at `offset` and decodes up to `count` records of `recordSize` bytes each.
    bool readBlock(qint64 offset, quint32 size, bool compressed, int count, int recordSize, QByteArray& records);

    QIODevice& m_file;
    QString m_error;
};

// The header block every data file starts with.
QByteArray dataFileHeaderBlock();
// True when the first 24 bytes match and the version is supported (the silent check of directory scans).
bool isDataFileHeader(const QByteArray& first28);

inline constexpr int kHeaderSize = 28;
inline constexpr int kUrlBlockOffset = kHeaderSize + kTypeRecordSize;

} // namespace sarvello
