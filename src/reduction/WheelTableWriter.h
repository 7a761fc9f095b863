#pragma once

#include "reduction/WheelTable.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <tuple>
#include <vector>

namespace sarvello {

// Builds a wheel table file in memory and saves it in one step: header, V table, all K tables, all T records, then
// all data, so the four bases increase in that order. Holding the parts in memory leaves no work files behind and
// never leaves a half-written table in place of the old one.
class WheelTableWriter {
public:
    // The four header values, as asked for in the maintenance tool; the V table covers minV ... maxV.
    WheelTableWriter(int maxV, int minV, int maxK, int maxT);

    // Sets the blocks of one triple (count × k index bytes), stored gzip-compressed when that is shorter. False when
    // the triple lies outside the table's V range or the blocks do not fit the triple; nothing is stored then.
    bool setBlocks(const WheelBlocks& blocks);
    void remove(int v, int k, int t);
    bool contains(int v, int k, int t) const;
    int size() const { return static_cast<int>(m_entries.size()); }

    // The whole file; empty with errorString() when the header values are out of range or it passes 4 GiB.
    QByteArray build();
    // Writes the file aside and replaces the old one only when everything was written.
    bool save(const QString& path);

    QString errorString() const { return m_error; }

    // The triples the maintenance tool lists for these header values, in its order: V = minV ... maxV,
    // K = 3 ... min(V - 1, maxK), T = 2 ... min(K - 1, maxT).
    struct Triple {
        int v, k, t;
    };
    static std::vector<Triple> listedTriples(int maxV, int minV, int maxK, int maxT);

private:
    struct Stored {
        bool compressed = false;
        uint32_t count = 0;
        QByteArray data;
    };
    using Key = std::tuple<int, int, int>;

    int m_maxV;
    int m_minV;
    int m_maxK;
    int m_maxT;
    std::map<Key, Stored> m_entries;
    QString m_error;
};

} // namespace sarvello
