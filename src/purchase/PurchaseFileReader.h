#pragma once

#include "purchase/PurchaseList.h"

#include <QString>

class QIODevice;

namespace sarvello {

// Reads a purchase list file (*.qd): a 48-byte header with the entry count and the lengths of three gzip blocks
// (entries, main numbers, special numbers). The file is untrusted: every count and length is checked against the
// bytes that exist before anything is allocated, each block inflates to at most what its count allows, and every
// entry must lie inside its blocks. Any fault leaves the list empty.
class PurchaseFileReader {
public:
    bool read(QIODevice& file, PurchaseList& list);

    bool hasError() const { return !m_error.isEmpty(); }
    // The user's message.
    QString errorString() const { return m_error; }
    // Where the file went wrong, for the command-line tool and tests.
    QString detail() const { return m_detail; }

private:
    bool fail(const QString& detail);
    bool readBlock(QIODevice& file, qint64 length, std::size_t limit, QByteArray& inflated);

    QString m_error;
    QString m_detail;
};

inline constexpr int kPurchaseHeaderSize = 48;
// The largest number block or special block a file may inflate to. A reduction of seven from thirty-five, the
// largest of the usual games, fills about 47 MB.
inline constexpr std::size_t kMaxPurchaseBlock = std::size_t(256) << 20;
inline constexpr int kMaxPurchaseEntries = static_cast<int>(kMaxPurchaseBlock / kPurchaseRecordSize);

enum class PurchaseLoad { NotOpened, Failed, Loaded };

// Loads `path` into `list`. A file that cannot be opened leaves the list as it was; a damaged file shows
// "打开文件失败！" and leaves it empty. Loading clears the checked and changed flags.
PurchaseLoad loadPurchaseFile(const QString& path, PurchaseList& list, QString* detail = nullptr);

} // namespace sarvello
