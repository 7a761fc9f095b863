/*
 * Tests RecordParser, which picks draw records out of a page according to an ImportFormat and
 * merges them into a caller's vector of NUMSTRUCT. The parse helper builds a 33/6/16 type, feeds
 * the page whole or in pieces, calls finish and returns the parser's count of draws it added or
 * changed. The cases cover records framed by line feeds or by start and end markers, records that
 * meet draws already listed, and a format that can read nothing. The rest concern the parser's
 * windows of RecordParser::kWindowFill bytes: the result must not depend on how the page is cut,
 * progress is reported once per window, and long records may cross a window boundary.
 */
#include "history/RecordParser.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <random>

using namespace sarvello;
using sarvello::test::makeDraw;
using sarvello::test::makeType;

namespace {

// An issue, six main numbers, " + " and a special, in the order line() writes them.
const char* const kLineFormat = "[d1:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] + [d3:*]";
// Records between <td> and </td>: the issue, anything up to "#", then the same numbers as
// kLineFormat.
const char* const kCellFormat
    = "[start:<td>][end:</td>][d1:*][x:*]#[s:*][d2:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] + [d3:*]";

// For example, line(9, 1, 5) gives "9 1 2 3 4 5 6 + 5", with main numbers running from first to
// first + 5.
QByteArray line(uint64_t issue, int first, int special)
{
    QByteArray text = QByteArray::number(issue);
    for (int i = 0; i < 6; ++i)
        text += ' ' + QByteArray::number(first + i);
    return text + " + " + QByteArray::number(special);
}

// Parses a page fed in pieces of `piece` bytes (0: whole) into `draws` of a 33/6/16 type.
int parse(const char* formatText, const QByteArray& page, std::vector<NUMSTRUCT>& draws, qsizetype piece = 0,
    std::vector<qint64>* progress = nullptr)
{
    const TYPESTRUCT type = makeType("t", 1, 33, 6, 16);
    const ImportFormat format{QByteArrayView(formatText)};
    RecordParser parser(format, draws, type, deriveKindFlags(type.kind));
    if (progress)
        parser.setProgressHandler([progress](qint64 bytes) { progress->push_back(bytes); });
    if (piece <= 0) {
        parser.feed(page);
    } else {
        // Each piece is at most `piece` bytes, so a 10-byte page cut by 4 is fed as 4, 4 and 2
        // bytes.
        for (qsizetype at = 0; at < page.size(); at += piece)
            parser.feed(QByteArrayView(page).sliced(at, std::min(piece, page.size() - at)));
    }
    // finish follows the last feed in every path, and the count is read only after it.
    parser.finish();
    return parser.count();
}

// A record of kCellFormat: the issue, anything up to "#", the numbers.
QByteArray cell(uint64_t issue, int first, int special)
{
    // line(0, …) starts with "0"; dropping it leaves " 1 2 …", so cell(9, 1, 5) is "9# 1 2 3 4 5 6
    // + 5".
    return QByteArray::number(issue) + "#" + line(0, first, special).mid(1);
}

std::vector<uint64_t> issues(const std::vector<NUMSTRUCT>& draws)
{
    std::vector<uint64_t> result;
    for (const NUMSTRUCT& d : draws)
        result.push_back(d.issue);
    return result;
}

} // namespace

TEST(RecordParser, ReadsOnlyLinesWithALineFeedOnBothSides)
{
    // Record 1 has no line feed before it and record 4 none after it, so only 2 and 3 are read;
    // the CR before a LF does not stop record 2.
    const QByteArray page = line(1, 1, 1) + '\n' + line(2, 2, 2) + "\r\n" + line(3, 3, 3) + '\n' + line(4, 4, 4);
    std::vector<NUMSTRUCT> draws;
    EXPECT_EQ(parse(kLineFormat, page, draws), 2);
    EXPECT_EQ(issues(draws), (std::vector<uint64_t>{2, 3}));
    // Record 2 is line(2, 2, 2): its main numbers are 2 to 7, so the sixth is 7 and the special is
    // 2.
    EXPECT_EQ(draws[0].numbers[5], 7);
    EXPECT_EQ(draws[0].specialNumber, 2);
}

TEST(RecordParser, StartsARecordAfterTheLastStartMarkerAndIgnoresCase)
{
    // The junk after the first <TD> is skipped because the record begins after the later <td>.
    // </Td> ends record 9 despite its case, and record 11 has no end marker, so it is not read.
    const QByteArray page
        = "<TD>junk<td>" + cell(9, 1, 5) + "</Td><td>" + cell(10, 2, 6) + "</td><td>" + cell(11, 3, 7);
    std::vector<NUMSTRUCT> draws;
    EXPECT_EQ(parse("[START:<TD>][END:</TD>][D1:*][X:*]#[S:*][D2:*] [D2:*] [D2:*] [D2:*] [D2:*] [D2:*] + [D3:*]", page,
                  draws),
        2);
    EXPECT_EQ(issues(draws), (std::vector<uint64_t>{9, 10}));
}

TEST(RecordParser, MergesIntoTheListAsTheHistoryDoes)
{
    // The listed draw carries sales and the flag that marks them present, fields a parsed line
    // never fills.
    NUMSTRUCT withSales = makeDraw(9, {1, 2, 3, 4, 5, 6}, 5);
    withSales.sales = 100;
    withSales.present = PresentSales;
    std::vector<NUMSTRUCT> draws = {withSales, makeDraw(10, {2, 3, 4, 5, 6, 7}, 6)};
    const QByteArray header = "page\n";

    // The same draws again: nothing counts and the listed optional field stays.
    EXPECT_EQ(parse(kLineFormat, header + line(9, 1, 5) + '\n' + line(10, 2, 6) + '\n', draws), 0);
    EXPECT_EQ(draws[0].present, PresentSales);

    // Another special number replaces the listed draw and carries its sales; a new issue is appended.
    EXPECT_EQ(parse(kLineFormat, header + line(9, 1, 7) + '\n' + line(12, 3, 1) + '\n', draws), 2);
    // Issue 9 changed and 12 was added, hence the count of 2; issue 10 stays in place and 12 goes
    // to the end.
    ASSERT_EQ(issues(draws), (std::vector<uint64_t>{9, 10, 12}));
    EXPECT_EQ(draws[0].specialNumber, 7);
    EXPECT_EQ(draws[0].sales, 100);

    // Draws that fail the type's check are dropped: a main number outside the pool, a special outside its pool.
    EXPECT_EQ(parse(kLineFormat, header + line(13, 29, 1) + '\n' + line(14, 1, 17) + '\n', draws), 0);
    // line(13, 29, 1) has main numbers 29 to 34 and line(14, 1, 17) a special of 17, past the
    // pools of 33 and 16, so the list keeps its three draws.
    EXPECT_EQ(draws.size(), 3u);
}

TEST(RecordParser, ComparesOnlyTheFirstListedDrawOfAnIssue)
{
    // Two listed draws share issue 9, with specials 5 and 6. A record is compared with the first
    // only, so special 5 changes nothing. Special 6 replaces the first and leaves the second as it
    // was.
    std::vector<NUMSTRUCT> draws = {makeDraw(9, {1, 2, 3, 4, 5, 6}, 5), makeDraw(9, {1, 2, 3, 4, 5, 6}, 6)};
    EXPECT_EQ(parse(kLineFormat, "x\n" + line(9, 1, 5) + '\n', draws), 0);
    EXPECT_EQ(parse(kLineFormat, "x\n" + line(9, 1, 6) + '\n', draws), 1);
    EXPECT_EQ(draws[0].specialNumber, 6);
    EXPECT_EQ(draws[1].specialNumber, 6);
    // A draw appended during the page is found again by a later record of the same page.
    EXPECT_EQ(
        parse(kLineFormat, "x\n" + line(20, 1, 1) + '\n' + line(20, 1, 1) + '\n' + line(20, 1, 2) + '\n', draws), 2);
    // For issue 20, the first record appends it and the identical second counts nothing. The
    // third, with special 2, replaces it, giving a count of 2 and a third listed draw.
    EXPECT_EQ(draws.size(), 3u);
}

TEST(RecordParser, AFormatWithAnEmptyMarkerReadsNothing)
{
    std::vector<NUMSTRUCT> draws;
    const TYPESTRUCT type = makeType("t", 1, 33, 6, 16);
    // The end marker is empty, so the parser refuses the format from the start: it wants no input,
    // feed returns false and no byte counts as read.
    const ImportFormat format{QByteArrayView("[start:<td>][end:]")};
    RecordParser parser(format, draws, type, deriveKindFlags(1));
    EXPECT_FALSE(parser.wantsMore());
    const QByteArray page = "x\n" + line(9, 1, 5) + '\n';
    EXPECT_FALSE(parser.feed(page));
    parser.finish();
    EXPECT_EQ(parser.count(), 0);
    EXPECT_EQ(parser.bytesRead(), 0);
}

TEST(RecordParser, GivesTheSameResultHoweverThePageIsCut)
{
    // About 450 KB of records mixed with junk lines, so records cross every window boundary.
    QByteArray page = "header\n";
    // A fixed seed makes the junk lines, and so the whole page, the same on every run.
    std::mt19937 random(7);
    for (int i = 1; i <= 12000; ++i) {
        // Main numbers 1 + i % 27 to 6 + i % 27 stay within 1 to 32 and specials within 1 to 16,
        // so every record is valid.
        page += line(static_cast<uint64_t>(i), 1 + i % 27, 1 + i % 16) + '\n';
        // After every fifth record comes a line of 0 to 39 'j' bytes, so some junk lines are
        // empty.
        if (i % 5 == 0)
            page += QByteArray(static_cast<qsizetype>(random() % 40), 'j') + '\n';
    }
    std::vector<NUMSTRUCT> whole;
    ASSERT_EQ(parse(kLineFormat, page, whole), 12000);
    // Piece sizes range from a single byte to 100000, so some pieces split windows and some span
    // several.
    for (qsizetype piece : {1, 7, 4096, 65535, 65536, 100000}) {
        std::vector<NUMSTRUCT> pieces;
        EXPECT_EQ(parse(kLineFormat, page, pieces, piece), 12000) << piece;
        EXPECT_EQ(issues(pieces), issues(whole)) << piece;
    }
}

TEST(RecordParser, ReportsProgressOncePerWindow)
{
    QByteArray page = "header\n";
    while (page.size() < 200000)
        page += line(static_cast<uint64_t>(page.size()), 1, 1) + '\n';
    std::vector<NUMSTRUCT> draws;
    std::vector<qint64> progress;
    // The page is fed in 1000-byte pieces, yet the first report is kWindowFill, so reports follow
    // the windows rather than the calls to feed.
    parse(kLineFormat, page, draws, 1000, &progress);
    ASSERT_GE(progress.size(), 4u);
    // The first report comes when the first window is full and the last reports the whole page.
    // Between them, each report advances by at least kWindowFill - kTailLimit bytes.
    EXPECT_EQ(progress.front(), RecordParser::kWindowFill);
    EXPECT_EQ(progress.back(), page.size());
    for (std::size_t i = 1; i + 1 < progress.size(); ++i)
        EXPECT_GE(progress[i] - progress[i - 1], RecordParser::kWindowFill - RecordParser::kTailLimit);
}

TEST(RecordParser, KeepsRecordsUpTo32KBAcrossWindows)
{
    struct Case {
        const char* what;
        qsizetype offset; // where the long record starts
        qsizetype length; // of its filler
        bool read;
    };
    const Case cases[] = {
        {"a 20 KB record across the first boundary", 60000, 20000, true},
        {"a 40 KB record inside the first window is read", 0, 40000, true},
        {"a 40 KB record across a boundary is lost", 30000, 40000, false},
        {"a 55 KB record across a later boundary is lost", 80000, 55000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray page(c.offset, 'z');
        // The long record is "<td>1", the filler and then "# 1 2 3 4 5 6 + 1": issue 1, with the
        // filler skipped before "#". Record 2 after it shows the parser recovers when the long one
        // is lost.
        page += "<td>1" + QByteArray(c.length, 'a') + cell(0, 1, 1).mid(1) + "</td>";
        page += "<td>" + cell(2, 2, 2) + "</td>";
        std::vector<NUMSTRUCT> draws;
        parse(kCellFormat, page, draws, 3000);
        const std::vector<uint64_t> expected = c.read ? std::vector<uint64_t>{1, 2} : std::vector<uint64_t>{2};
        EXPECT_EQ(issues(draws), expected);
    }
}

TEST(RecordParser, FindsAStartMarkerCutByTheWindowEnd)
{
    // The first window holds no whole start marker, only "<t" at its very end.
    for (qsizetype filler :
        {RecordParser::kWindowFill - 2, RecordParser::kWindowFill - 3, RecordParser::kWindowFill - 1}) {
        // Fillers of kWindowFill - 3, - 2 and - 1 end the first window with "<td", "<t" and "<" of
        // the marker, and record 7 must still be read each time.
        QByteArray page(filler, 'z');
        page += "<td>" + cell(7, 3, 3) + "</td>";
        std::vector<NUMSTRUCT> draws;
        parse(kCellFormat, page, draws);
        EXPECT_EQ(issues(draws), std::vector<uint64_t>{7}) << filler;
    }
}
