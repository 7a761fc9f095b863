/*
 * Converts draws to and from CSV text. The columns are the issue, one column per main number, the
 * special number, five optional sales and prize fields, then year, month, day, hour and minute.
 * drawsToCsv writes an empty cell for each absent optional field, and parseRow reads a line back,
 * setting a presence bit for each filled optional cell. mergeCsvDraws parses and checks each line,
 * adds new issues, replaces an existing draw when compareAndMerge returns 1, and finally sorts the
 * list by issue.
 */
#include "core/DrawCsv.h"

#include "core/DrawRules.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace sarvello {

namespace {

int mainColumns(const TYPESTRUCT& type)
{
    // Capped at kMainNumberSlots, so a mainCount above the array size never indexes past numbers.
    return std::min<int>(type.mainCount, kMainNumberSlots);
}

QString cell(bool present, long long value)
{
    return present ? QString::number(value) : QString();
}

// Reads an integer cell into [low, high]; an empty cell is absent. False when the text is not such a number.
bool readCell(const QString& text, long long low, long long high, bool& present, long long& value)
{
    // Blank or whitespace-only text counts as absent and still succeeds; for example, " 7 " with
    // range 0–255 gives present and 7, while "300" fails.
    const QString trimmed = text.trimmed();
    present = !trimmed.isEmpty();
    if (!present)
        return true;
    bool ok = false;
    value = trimmed.toLongLong(&ok);
    return ok && value >= low && value <= high;
}

bool parseRow(const TYPESTRUCT& type, const QStringList& cells, NUMSTRUCT& draw)
{
    const int count = mainColumns(type);
    // Example: with 7 main numbers a row needs 1 + 7 + 1 + 5 + 5 = 19 cells; any other count
    // rejects the line.
    if (cells.size() != 1 + count + 1 + 5 + 5)
        return false;
    draw = NUMSTRUCT{};
    bool ok = false;
    draw.issue = cells[0].trimmed().toULongLong(&ok);
    if (!ok || draw.issue == 0)
        return false;
    bool present = false;
    long long value = 0;
    for (int i = 0; i < count; ++i) {
        // Every main number cell must be present and within 0–255.
        if (!readCell(cells[1 + i], 0, 255, present, value) || !present)
            return false;
        draw.numbers[i] = static_cast<uint8_t>(value);
    }
    int column = 1 + count;
    // The special cell may be empty only when the type has no special number.
    if (!readCell(cells[column++], 0, 255, present, value) || (type.special != 0 && !present))
        return false;
    // A type without a special number stores 0, whatever the cell holds (an empty cell leaves `value` at the last
    // main number): the export writes no special for it, and the draw must read back as the same draw.
    draw.specialNumber = type.special != 0 ? static_cast<uint8_t>(value) : 0;

    struct Optional {
        uint32_t bit;
        long long low, high;
    };
    constexpr long long i32min = std::numeric_limits<int32_t>::min(), i32max = std::numeric_limits<int32_t>::max();
    constexpr long long i16min = std::numeric_limits<int16_t>::min(), i16max = std::numeric_limits<int16_t>::max();
    // Each optional field is range-checked against the width it is stored in, so the casts below
    // never truncate.
    const Optional optionals[] = {{PresentSales, i32min, i32max}, {PresentTopPrizeCount, i16min, i16max},
        {PresentTopPrizeAmount, i32min, i32max}, {PresentSecondPrizeCount, i16min, i16max},
        {PresentSecondPrizeAmount, i32min, i32max}};
    long long values[5] = {};
    for (int i = 0; i < 5; ++i) {
        if (!readCell(cells[column++], optionals[i].low, optionals[i].high, present, values[i]))
            return false;
        if (present)
            draw.present |= optionals[i].bit;
    }
    draw.sales = static_cast<int32_t>(values[0]);
    draw.topPrizeCount = static_cast<int16_t>(values[1]);
    draw.topPrizeAmount = static_cast<int32_t>(values[2]);
    draw.secondPrizeCount = static_cast<int16_t>(values[3]);
    draw.secondPrizeAmount = static_cast<int32_t>(values[4]);

    bool hasYear = false, hasMonth = false, hasDay = false, hasHour = false, hasMinute = false;
    long long year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!readCell(cells[column++], i16min, i16max, hasYear, year) || !readCell(cells[column++], 1, 12, hasMonth, month)
        || !readCell(cells[column++], 1, 31, hasDay, day) || !readCell(cells[column++], 0, 23, hasHour, hour)
        || !readCell(cells[column++], 0, 59, hasMinute, minute))
        return false;
    if (hasYear) {
        draw.year = static_cast<int16_t>(year);
        draw.present |= PresentYear;
    }
    // Month and day must come together, and an hour or minute needs them too; a year on its own is
    // allowed.
    if (hasMonth != hasDay || ((hasHour || hasMinute) && !hasMonth))
        return false;
    if (hasMonth) {
        if (!monthDayValid(static_cast<int>(month), static_cast<int>(day)))
            return false;
        draw.month = static_cast<uint8_t>(month);
        draw.day = static_cast<uint8_t>(day);
        draw.hour = static_cast<uint8_t>(hour);
        draw.minute = static_cast<uint8_t>(minute);
        draw.present |= PresentMonthDay;
    }
    return true;
}

} // namespace

QString drawsToCsv(const TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws)
{
    const int count = mainColumns(type);
    QStringList header{QStringLiteral("issue")};
    for (int i = 1; i <= count; ++i)
        header << QStringLiteral("n%1").arg(i);
    header << QStringLiteral("special") << QStringLiteral("sales") << QStringLiteral("topPrizeCount")
           << QStringLiteral("topPrizeAmount") << QStringLiteral("secondPrizeCount")
           << QStringLiteral("secondPrizeAmount") << QStringLiteral("year") << QStringLiteral("month")
           << QStringLiteral("day") << QStringLiteral("hour") << QStringLiteral("minute");
    QString out = header.join(u',') + u'\n';
    for (const NUMSTRUCT& d : draws) {
        QStringList cells{QString::number(d.issue)};
        for (int i = 0; i < count; ++i)
            cells << QString::number(d.numbers[i]);
        // Month, day, hour and minute share one presence bit, so they are written or left empty
        // together.
        const bool md = d.present & PresentMonthDay;
        cells << cell(type.special != 0, d.specialNumber) << cell(d.present & PresentSales, d.sales)
              << cell(d.present & PresentTopPrizeCount, d.topPrizeCount)
              << cell(d.present & PresentTopPrizeAmount, d.topPrizeAmount)
              << cell(d.present & PresentSecondPrizeCount, d.secondPrizeCount)
              << cell(d.present & PresentSecondPrizeAmount, d.secondPrizeAmount)
              << cell(d.present & PresentYear, d.year) << cell(md, d.month) << cell(md, d.day) << cell(md, d.hour)
              << cell(md, d.minute);
        out += cells.join(u',') + u'\n';
    }
    return out;
}

CsvMergeResult mergeCsvDraws(
    const TYPESTRUCT& type, const KindFlags& flags, const QString& csv, std::vector<NUMSTRUCT>& draws)
{
    CsvMergeResult result;
    // Maps each issue to its index in draws, so a repeated issue in the CSV or in the existing
    // list is found without a scan; if the list already repeats an issue, emplace keeps the first
    // index.
    std::unordered_map<uint64_t, std::size_t> rowOfIssue;
    for (std::size_t i = 0; i < draws.size(); ++i)
        rowOfIssue.emplace(draws[i].issue, i);

    const QStringList lines = csv.split(u'\n');
    for (int lineNo = 1; lineNo <= lines.size(); ++lineNo) {
        QString line = lines[lineNo - 1];
        // Strips the carriage return of CRLF text before parsing.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only the first line can be a header, and only when it starts with "issue"; blank lines
        // anywhere are skipped without being rejected.
        if (line.trimmed().isEmpty() || (lineNo == 1 && line.startsWith(QStringLiteral("issue"))))
            continue;
        NUMSTRUCT draw;
        if (!parseRow(type, line.split(u','), draw) || !checkDraw(type, draw, flags)) {
            result.rejectedLines.push_back(lineNo);
            continue;
        }
        const auto found = rowOfIssue.find(draw.issue);
        if (found == rowOfIssue.end()) {
            // Registering the new issue makes a later row with the same issue merge into this draw
            // instead of adding a second one.
            rowOfIssue.emplace(draw.issue, draws.size());
            draws.push_back(draw);
            ++result.added;
        } else if (compareAndMerge(&draw, &draws[found->second]) == 1) {
            draws[found->second] = draw;
            ++result.changed;
        }
    }
    // A stable sort keeps draws with equal issues in their previous order; issues are ordered by
    // issueTextLess.
    std::stable_sort(draws.begin(), draws.end(),
        [](const NUMSTRUCT& a, const NUMSTRUCT& b) { return issueTextLess(a.issue, b.issue); });
    return result;
}

} // namespace sarvello
