#include "history/RecordParser.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace sarvello {

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

RecordParser::RecordParser(
    const ImportFormat& format, std::vector<NUMSTRUCT>& draws, const TYPESTRUCT& type, const KindFlags& flags)
    : m_format(format), m_merge(draws, type, flags), m_mainCount(type.mainCount), m_window(new char[kWindowFill + 1])
{
}

RecordParser::~RecordParser() = default;

bool RecordParser::feed(QByteArrayView piece)
{
    if (!wantsMore())
        return false;
    const char* data = piece.data();
    qsizetype left = piece.size();
    while (left > 0) {
        const qsizetype take = std::min(left, kWindowFill - m_length);
        char* into = m_window.get() + m_length;
        for (qsizetype i = 0; i < take; ++i)
            into[i] = lowerAscii(data[i]);
        m_length += take;
        m_fresh += take;
        m_bytesRead += take;
        data += take;
        left -= take;
        if (m_length == kWindowFill)
            processWindow(false);
    }
    return true;
}

void RecordParser::finish()
{
    if (!wantsMore())
        return;
    // A page that ends right where a window was filled has nothing new to read: the kept tail is dropped.
    if (m_fresh > 0)
        processWindow(true);
    m_finished = true;
}

void RecordParser::readRecord(std::size_t from, std::size_t to)
{
    const QByteArrayView record(m_window.get() + from, static_cast<qsizetype>(to - from));
    if (std::optional<NUMSTRUCT> draw = m_format.drawTemplate().read(record, m_mainCount))
        m_merge.merge(*draw);
}

void RecordParser::processWindow(bool pageEnded)
{
    if (m_progress)
        m_progress(m_bytesRead);
    const std::string_view text(m_window.get(), static_cast<std::size_t>(m_length));
    const std::string_view start(
        m_format.startMarker().constData(), static_cast<std::size_t>(m_format.startMarker().size()));
    const std::string_view end(m_format.endMarker().constData(), static_cast<std::size_t>(m_format.endMarker().size()));
    constexpr auto npos = std::string_view::npos;

    std::size_t keepFrom = 0;
    std::size_t at = text.find(start);
    if (at == npos) {
        // No start marker: the window is dropped, except for a start marker that may be cut by the window's end.
        keepFrom = text.size() - std::min(text.size(), start.size() - 1);
    }
    while (at != npos) {
        const std::size_t close = text.find(end, at + start.size());
        if (close == npos) {
            keepFrom = at;
            break;
        }
        // With several start markers before one end marker, the record starts after the last of them.
        std::size_t open = at;
        for (std::size_t next = text.find(start, open + start.size()); next != npos && next + start.size() <= close;
             next = text.find(start, open + start.size()))
            open = next;
        readRecord(open + start.size(), close);
        // The end marker may also be the next start marker (a line feed ends one line and starts the next).
        at = text.find(start, close);
        keepFrom = close;
    }
    if (pageEnded) {
        m_length = 0;
        m_fresh = 0;
        return;
    }
    const auto tail = std::min<qsizetype>(m_length - static_cast<qsizetype>(keepFrom), kTailLimit);
    std::memmove(m_window.get(), m_window.get() + (m_length - tail), static_cast<std::size_t>(tail));
    m_length = tail;
    m_fresh = 0;
}

} // namespace sarvello
