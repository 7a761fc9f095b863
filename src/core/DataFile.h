#pragma once

#include "core/DataFileReader.h"
#include "core/DataFileWriter.h"

namespace sarvello {

// A whole data file read into memory.
struct DataFileContents {
    TYPESTRUCT type{};
    UpdateSources sources;
    std::vector<NUMSTRUCT> draws;
};

struct DataFileLoad {
    bool ok = false; // the header and type record were read
    QString error; // the message for the user, also when ok is true but a block was damaged
    DataFileContents contents;
};

// Reads header, type record, (optionally) sources and draws, as Open does.
DataFileLoad loadDataFile(const QString& path, bool withSources = true);

// A full save: header, type record, sources and draws, written aside and then put in place of `path`, so the old
// file survives any failure. Returns the user's message on failure, an empty string on success; when writing the file
// failed, `detail` receives the second line of the message: the file and the reason.
QString saveDataFile(const QString& path, TYPESTRUCT& type, const UpdateSources& sources,
    const std::vector<NUMSTRUCT>& draws, QString* detail = nullptr);

// A draw-only update of an existing file: its URL block stays byte for byte and `type` gets the file's urlCount and
// urlBlockSize. Also written aside and then put in place, with the same message and detail as saveDataFile.
QString updateDrawsInFile(
    const QString& path, TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws, QString* detail = nullptr);

} // namespace sarvello
