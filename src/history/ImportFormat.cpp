/*
 * Splits a lowered import format into its start and end markers and the record template that
 * follows them.
 */
#include "history/ImportFormat.h"

#include <cstring>

namespace sarvello {

ImportFormat::ImportFormat(QByteArrayView formatText)
{
    // Only ASCII letters are lowered, byte by byte, exactly as the page is.
    QByteArray text = formatText.toByteArray();
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    QByteArrayView rest(text);
    m_start = QByteArrayLiteral("\n");
    m_end = QByteArrayLiteral("\n");
    // The start marker is looked for only at the front, and the end marker only right after it:
    // "[start:<tr>][end:</tr>]x" leaves "x" as the template. A failure returns with m_valid still
    // false.
    if (!takeMarker(rest, "[start:", m_start) || !takeMarker(rest, "[end:", m_end))
        return;
    m_template = DrawTemplate(rest);
    m_valid = true;
}

ImportFormat ImportFormat::fromSource(const DATAUPDATEURL& source)
{
    return ImportFormat(
        QByteArrayView(source.format, static_cast<qsizetype>(strnlen(source.format, sizeof source.format))));
}

bool ImportFormat::takeMarker(QByteArrayView& rest, QByteArrayView prefix, QByteArray& marker)
{
    if (!rest.startsWith(prefix))
        return true;
    const qsizetype close = rest.indexOf(']', prefix.size());
    // close is -1 when there is no "]", and equals the prefix size for an empty marker such as
    // "[start:]".
    if (close <= prefix.size())
        return false;
    marker = rest.sliced(prefix.size(), close - prefix.size()).toByteArray();
    rest = rest.sliced(close + 1);
    return true;
}

} // namespace sarvello
