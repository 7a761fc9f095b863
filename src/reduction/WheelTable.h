#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace sarvello {

// The 24-byte header of a wheel table file.
struct WheelHeader {
    int maxV = 0;
    int minV = 0;
    int maxK = 0; // the number-set panel lists K = 3 ... maxK
    int maxT = 0;
    uint32_t recordCount = 0; // T records in the file
    uint32_t vTableOffset = 0;
    uint32_t kBase = 0;
    uint32_t tBase = 0;
    uint32_t dataBase = 0;
};

inline constexpr int kWheelHeaderSize = 24;
inline constexpr int kWheelVRecordSize = 6;
inline constexpr int kWheelKRecordSize = 6;
inline constexpr int kWheelTRecordSize = 16;

// The blocks of one wheel C(v, k, t): count blocks of k bytes, each byte an index 1 ... v.
struct WheelBlocks {
    int v = 0;
    int k = 0;
    int t = 0;
    uint32_t count = 0;
    QByteArray blocks;
};

// Reads a wheel table file (whls.vrw, whlc.vrw). The file is held in memory and every record on the path of a
// look-up is checked against it, so a damaged or hostile table fails the look-up cleanly instead of reading past
// the end, inflating without bound or handing out indices that would be mapped outside the chosen numbers.
class WheelTable {
public:
    // Largest table file that is read at all.
    static constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;
    // Largest wheel (blocks × k bytes) a look-up hands out.
    static constexpr qint64 kMaxBlockBytes = 64LL * 1024 * 1024;

    // whls.vrw in the program directory, the table the panels read.
    static QString defaultPath();

    bool load(const QString& path);
    void setBytes(const QByteArray& bytes);
    bool isLoaded() const { return m_loaded; }

    // The header alone; false when the file holds fewer than 24 bytes.
    bool readHeader(WheelHeader& header);

    // The blocks of C(v, k, t); false with errorString() when the table has no such wheel or a record on the way
    // is damaged.
    bool lookUp(int v, int k, int t, WheelBlocks& result);

    // Every triple of the table that looks up successfully, in V, K, T order.
    std::vector<WheelBlocks> entries();

    QString errorString() const { return m_error; }

private:
    struct TRecord {
        bool compressed = false;
        uint32_t count = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Range {
        int largest = 0;
        int smallest = 0;
        uint32_t offset = 0;
    };

    bool fail(const QString& error);
    bool readRange(qint64 base, uint32_t offset, int index, int size, Range& range, const char* what);
    bool readTRecord(qint64 base, uint32_t offset, int index, TRecord& record);
    bool decode(const TRecord& record, WheelBlocks& result);

    QByteArray m_bytes;
    bool m_loaded = false;
    QString m_error;
};

} // namespace sarvello
