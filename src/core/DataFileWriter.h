#pragma once

#include "core/DataFileReader.h"

namespace sarvello {

// Writes the sections of a lottery data file. The writer only lays out bytes on a device; DataFile puts it
// together with safe replacement of the file on disk.
class DataFileWriter {
public:
    explicit DataFileWriter(QIODevice& file) : m_file(file) { }

    // Header block, type record and URL block. Stores urlCount and urlBlockSize, sets compressed to 1.
    bool writeHeaderAndSources(TYPESTRUCT& type, const UpdateSources& sources);

    // Type record at 28 and the draw block after the URL block that the file already holds. Stores drawCount and
    // drawBlockSize. A history too long for the 16-bit count is refused: nothing is written.
    bool writeDraws(TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws);

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    bool write(const QByteArray& data);

    QIODevice& m_file;
    QString m_error;
};

inline constexpr int kMaxDraws = 65535;

} // namespace sarvello
