#pragma once

#include "history/DrawTemplate.h"

#include <QByteArray>

namespace sarvello {

// An update source's import format: an optional "[start:...]" marker, an optional "[end:...]" marker and the
// record template. A missing marker is a line feed. Everything is matched in lower case, so the text is lowered
// here once.
class ImportFormat {
public:
    explicit ImportFormat(QByteArrayView formatText);
    static ImportFormat fromSource(const DATAUPDATEURL& source);

    // False for a format whose marker is empty or lacks its "]": such a format reads nothing.
    bool isValid() const { return m_valid; }
    const QByteArray& startMarker() const { return m_start; }
    const QByteArray& endMarker() const { return m_end; }
    const DrawTemplate& drawTemplate() const { return m_template; }

private:
    // Takes a "[name:...]" marker off the front of `rest` when it starts with `prefix`. Returns false for a marker
    // that is empty or has no "]".
    static bool takeMarker(QByteArrayView& rest, QByteArrayView prefix, QByteArray& marker);

    QByteArray m_start;
    QByteArray m_end;
    DrawTemplate m_template;
    bool m_valid = false;
};

} // namespace sarvello
