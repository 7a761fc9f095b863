#pragma once

#include "reduction/WheelTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

class QIODevice;

namespace sarvello {

// What reading one text block file gave.
struct WheelTextResult {
    enum class Status {
        Ok, // blocks read; `declared` is the header's count or -1
        NotFound, // no name opened, or the first line could not be read
        HeaderMismatch, // the header names another (v, k, t); the whole run ends
        HeaderOnly, // a header line followed by nothing
        CountMismatch, // read a number of blocks other than the header declared
        BadIndex, // a block holds a number outside 1 ... v
        TooLarge, // more blocks than a wheel table holds
        ReadError, // the transfer failed; `error` says why
        Stopped, // the user stopped the run while the file was read
    };
    Status status = Status::NotFound;
    QString fileName; // the name that opened, or the last one tried
    WheelBlocks blocks; // the blocks read (for Ok, and as far as read otherwise)
    qint64 declared = -1; // the header's block count, -1 when it declares none
    int badLine = 0; // BadIndex: the line number and the number found there
    int badValue = 0;
    QString error;

    bool ok() const { return status == Status::Ok; }
    // The log lines of the maintenance tool for this file, after the "Open: " line.
    QString logText() const;
};

// Reads the text files of blocks from which the wheel tables are built. A file is read line by line, a line longer
// than 254 characters in pieces of 254, each piece treated as a line; numbers are split only by spaces, tabs and
// line ends, every other character is skipped.
class WheelTextReader {
public:
    static constexpr int kPieceLength = 254;
    static constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

    // The three names tried, in order, in `location` (a folder ending in a separator).
    static QStringList candidateNames(const QString& location, int v, int k, int t);

    // Lets a worker stop a long read; the flag is polled once per line.
    void setStopFlag(const std::atomic_bool* stop) { m_stop = stop; }

    // Tries the three names in a local folder and reads the first that opens.
    WheelTextResult readFrom(const QString& location, int v, int k, int t) const;
    // Reads blocks of C(v, k, t) from bytes already fetched.
    WheelTextResult readBytes(const QByteArray& bytes, int v, int k, int t) const;

    // The numbers of one block line, zeros dropped.
    static std::vector<qint64> lineNumbers(QByteArrayView line);
    // Reads "C(v,k,t)<=n" from the first C or c of the line; false unless all four numbers are there.
    static bool parseHeader(QByteArrayView line, qint64 numbers[4]);
    // Splits text into the pieces that are read as lines.
    static std::vector<QByteArrayView> pieces(QByteArrayView text);

private:
    const std::atomic_bool* m_stop = nullptr;
};

} // namespace sarvello
