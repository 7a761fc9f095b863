/*
 * Builds record structs, deterministic draw histories and page text for tests, and runs child
 * programs. The make functions start from zeroed structs, so any field they do not set is 0.
 * runProgram drives a QProcess with a 10 second start timeout and a 60 second run timeout, and can
 * lower the child's file-size limit. FileSizeLimit applies the same kind of limit to the current
 * process until it is destroyed.
 */
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

namespace sarvello::test {

TYPESTRUCT makeType(const char* name, uint8_t kind, uint8_t poolSize, uint8_t mainCount, uint8_t special)
{
    TYPESTRUCT type{};
    // Copying at most size - 1 bytes into the zeroed buffer keeps a terminating null; longer names
    // are cut off.
    std::strncpy(type.name, name, sizeof type.name - 1);
    type.kind = kind;
    type.poolSize = poolSize;
    type.mainCount = mainCount;
    type.special = special;
    return type;
}

NUMSTRUCT makeDraw(uint64_t issue, std::initializer_list<int> numbers, int special)
{
    NUMSTRUCT draw{};
    draw.issue = issue;
    int i = 0;
    // Numbers are stored in order from index 0; slots past the list stay 0.
    for (int n : numbers)
        draw.numbers[i++] = static_cast<uint8_t>(n);
    draw.specialNumber = static_cast<uint8_t>(special);
    return draw;
}

DATAUPDATEURL makeSource(const char* url, const char* format)
{
    DATAUPDATEURL source{};
    std::strncpy(source.url, url, sizeof source.url - 1);
    std::strncpy(source.format, format, sizeof source.format - 1);
    return source;
}

std::vector<NUMSTRUCT> makeHistory(int count)
{
    std::vector<NUMSTRUCT> draws;
    draws.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        NUMSTRUCT d{};
        d.issue = static_cast<uint64_t>(i + 1);
        for (int j = 0; j < 6; ++j)
            d.numbers[j] = static_cast<uint8_t>(1 + (i + j * 5) % 33);
        // The special number cycles through 1..16: i = 15 gives 16 and i = 16 gives 1 again.
        d.specialNumber = static_cast<uint8_t>(1 + i % 16);
        d.present = 0x7F;
        d.sales = 1000000 + i;
        d.topPrizeCount = static_cast<int16_t>(i % 20);
        d.topPrizeAmount = 5000000;
        d.secondPrizeCount = static_cast<int16_t>(i % 300);
        d.secondPrizeAmount = 200000;
        // The year moves on every 150 draws; days stay within 1..28, so every month is a valid
        // date.
        d.year = static_cast<int16_t>(2000 + i / 150);
        d.month = static_cast<uint8_t>(1 + i % 12);
        d.day = static_cast<uint8_t>(1 + i % 28);
        d.hour = 21;
        d.minute = 30;
        draws.push_back(d);
    }
    return draws;
}

QByteArray drawsPage(int firstIssue, int count)
{
    QByteArray text = "draws\n";
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(firstIssue + i) + " 1 2 3 4 5 6 + 7\n";
    return text;
}

QByteArray readFile(const QString& path)
{
    // No name, no file: QFile would warn about opening it.
    if (path.isEmpty())
        return {};
    QFile file(path);
    // An unreadable file also gives an empty array, which looks the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int runProgram(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err,
    const QByteArray& input, qint64 fileSizeLimit)
{
    QProcess process;
    if (fileSizeLimit >= 0) {
        // Runs in the child between fork and exec; an ignored signal stays ignored across exec.
        process.setChildProcessModifier([fileSizeLimit] {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is changed; the hard limit is kept as it was read.
            limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(program, args);
    // -1 covers three cases: the program does not start within 10 seconds, does not finish within
    // 60 seconds, or crashes.
    if (!process.waitForStarted(10000))
        return -1;
    if (!input.isEmpty())
        process.write(input);
    // Closing stdin gives the child end of input, so a program that reads stdin does not wait for
    // more.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return -1;
    if (out)
        *out = process.readAllStandardOutput();
    if (err)
        *err = process.readAllStandardError();
    // A crash, such as death by a signal, gives -1 rather than whatever exit code is stored.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = limit.rlim_cur;
    // The signal is ignored before the limit is lowered, so no write in between can kill the
    // process.
    m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Restores the saved soft limit first and then the saved SIGXFSZ handler, the reverse of the
// constructor's order.
FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_previous);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, m_previousHandler);
}

} // namespace sarvello::test
