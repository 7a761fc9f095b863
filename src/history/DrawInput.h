#pragma once

#include "core/Records.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sarvello {

// Reading the typed fields of the draw entry dialog.

// The issue typed by the user: leading blanks, then digits; anything after them is ignored. No digits, 0, a
// negative value or one past the largest issue give 0, which the dialog refuses.
uint64_t parseIssueText(const QString& text);

// An optional number field: leading blanks, an optional sign, then digits, read as a 32-bit unsigned value (a minus
// sign wraps, a value too large saturates). Empty when there are no digits: the field was not entered.
std::optional<uint32_t> parseFieldText(const QString& text);

// The optional fields as typed, in the order sales, top prize count and amount, second prize count and amount,
// year, month, day.
struct DrawFields {
    QString sales, topPrizeCount, topPrizeAmount, secondPrizeCount, secondPrizeAmount, year, month, day;
};

// Writes the entered fields into `draw` with their present bits; hour and minute stay. A value the record cannot
// hold (a count above 32767, a negative amount) is stored without its present bit. Returns false, changing
// nothing, when month and day are both entered but impossible.
bool applyDrawFields(const DrawFields& fields, NUMSTRUCT& draw);

} // namespace sarvello
