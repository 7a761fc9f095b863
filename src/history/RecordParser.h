#pragma once

#include "history/DrawListMerge.h"
#include "history/ImportFormat.h"

#include <QByteArrayView>

#include <functional>
#include <memory>

namespace sarvello {

// Cuts a downloaded page into records by an import format and merges the draws they hold into a draw list. It is
// fed the page piece by piece as it arrives and never holds more than one 64 KB window of it: the window is filled
// to 65,535 bytes, its records are read, and only the unfinished tail (at most 32 KB) is kept for the next fill. A
// record longer than that is lost. How the page is cut into pieces does not change the result.
class RecordParser {
public:
    static constexpr qsizetype kWindowFill = 65535;
    static constexpr qsizetype kTailLimit = 32768;

    RecordParser(
        const ImportFormat& format, std::vector<NUMSTRUCT>& draws, const TYPESTRUCT& type, const KindFlags& flags);
    ~RecordParser();

    // Called with the running byte count once per filled window and for the last, partly filled one.
    void setProgressHandler(std::function<void(qint64)> handler) { m_progress = std::move(handler); }

    // Takes the next piece of the page. Returns false when the parser wants nothing more (its format reads
    // nothing, or the page was finished).
    bool feed(QByteArrayView piece);
    // The page has ended: reads the records of the last window.
    void finish();

    bool wantsMore() const { return m_format.isValid() && !m_finished; }
    int count() const { return m_merge.count(); }
    qint64 bytesRead() const { return m_bytesRead; }

private:
    void processWindow(bool pageEnded);
    void readRecord(std::size_t from, std::size_t to);

    const ImportFormat& m_format;
    DrawListMerge m_merge;
    int m_mainCount;
    std::unique_ptr<char[]> m_window;
    qsizetype m_length = 0; // bytes in the window
    qsizetype m_fresh = 0; // of them, read since the window was last processed
    qint64 m_bytesRead = 0;
    bool m_finished = false;
    std::function<void(qint64)> m_progress;
};

} // namespace sarvello
