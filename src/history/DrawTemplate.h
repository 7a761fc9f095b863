#pragma once

#include "core/Records.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace sarvello {

// The record template of an import format, compiled once and applied to every record of a page. A template is
// literal text and tokens: [cF:W] [dF:W] [kF:W] [sF:W] [xF:W] and the optional literal [{text}]. The template and
// the record text are expected in lower case already.
class DrawTemplate {
public:
    DrawTemplate() = default;
    explicit DrawTemplate(QByteArrayView text);

    // Reads one record as a draw. Nothing when the record does not fit, when fewer or more than `mainCount` main
    // numbers were stored, or when the issue is 0.
    std::optional<NUMSTRUCT> read(QByteArrayView record, int mainCount) const;

    enum class Op : uint8_t { Compare, Optional, Chars, Digits, Blanks, Any };
    enum class Width : uint8_t { Count, Star, AtLeastOne };

    struct Step {
        Op op = Op::Compare;
        Width width = Width::Count;
        bool commas = false; // the k token: thousands separators are skipped
        int field = 0; // 0 when the token names none
        int count = 0; // the decimal width
        QByteArray text; // Compare and Optional: the literal; Any with * or n: the text to skip past
    };
    const std::vector<Step>& steps() const { return m_steps; }

private:
    void compile(QByteArrayView text);
    // Parses the token starting at the "[" at `at`. Returns the position after its "]", or -1 when the "[" does
    // not start a well-formed token.
    qsizetype parseToken(QByteArrayView text, qsizetype at, Step& step) const;

    std::vector<Step> m_steps;
};

} // namespace sarvello
