#pragma once

#include "core/Records.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace sarvello::test {

// Small builders of records and files for tests.
TYPESTRUCT makeType(const char* name, uint8_t kind, uint8_t poolSize, uint8_t mainCount, uint8_t special);
NUMSTRUCT makeDraw(uint64_t issue, std::initializer_list<int> numbers, int special = 0);
DATAUPDATEURL makeSource(const char* url, const char* format);

// `count` valid draws of a 33/6/16 type with every optional field set, issues 1..count.
std::vector<NUMSTRUCT> makeHistory(int count);

// A page of `count` draws from `firstIssue` on, each "1 2 3 4 5 6 + 7", under a first line "draws"; the format
// "[d1:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] + [d3:*]" reads them.
QByteArray drawsPage(int firstIssue, int count);

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);

// Runs a program with arguments; returns its exit code (-1 when it cannot run) and fills the outputs. A
// `fileSizeLimit` of 0 or more lets the program write no file past that many bytes, as if the disk were full there.
int runProgram(const QString& program, const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr,
    const QByteArray& input = {}, qint64 fileSizeLimit = -1);

// While it lives, this process can write no file past `bytes` bytes: the system refuses the write that would pass
// the limit (EFBIG), as a full disk would. SIGXFSZ is ignored meanwhile, so the writer sees the failure instead of
// being killed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_previous = 0;
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace sarvello::test
