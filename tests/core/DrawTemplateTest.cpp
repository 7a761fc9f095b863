/*
 * Checks how DrawTemplate turns one text record into a draw, and how ImportFormat splits start and
 * end markers off a format string. Each Case pairs a template, a record and the count of main
 * numbers the game needs with whether read should accept the record. For an accepted record it
 * also gives the issue, leading main numbers, special number and present bitmask the draw must
 * carry. checkCases runs every table the same way, while the last DrawTemplate test and the
 * ImportFormat test check their fields directly.
 */
#include "history/DrawTemplate.h"
#include "history/ImportFormat.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sarvello;

namespace {

// Expected values for an accepted record: a default of zero means the field is not read or stays
// unset, and numbers lists only the leading main numbers to compare.
struct Expect {
    uint64_t issue = 0;
    std::vector<int> numbers;
    int special = 0;
    uint32_t present = 0;
};

// One table row: what labels the failure trace, mainCount is passed to read as the number of main
// numbers the game needs, and expect is ignored when accepted is false.
struct Case {
    const char* what;
    const char* tmpl;
    QByteArray record;
    int mainCount;
    bool accepted;
    Expect expect = {};
};

void checkCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh template is parsed for each case, so cases share no state.
        const auto draw = DrawTemplate(c.tmpl).read(c.record, c.mainCount);
        // ASSERT rather than EXPECT, because there is no draw to compare against after a wrong
        // rejection; a mismatch returns from checkCases at once and skips the later rows.
        ASSERT_EQ(draw.has_value(), c.accepted);
        if (!draw)
            continue;
        EXPECT_EQ(draw->issue, c.expect.issue);
        // Only as many numbers as the case lists are compared, so later slots of the draw go
        // unchecked.
        for (std::size_t i = 0; i < c.expect.numbers.size(); ++i)
            EXPECT_EQ(draw->numbers[i], c.expect.numbers[i]) << "number " << i;
        EXPECT_EQ(draw->specialNumber, c.expect.special);
        // present is a bitmask of Present flags; a case that reads no prize, sales or date field
        // expects 0.
        EXPECT_EQ(draw->present, c.expect.present);
    }
}

} // namespace

TEST(DrawTemplate, ReadsTheDocumentedExample)
{
    // In the first row the issue 2011038 is read up to the blanks, 01,02,03 become main numbers 1,
    // 2 and 3, and 07 after the plus becomes special 7; asking for 4 main numbers rejects the same
    // record, as does an issue that is 0 or never read.
    checkCases({
        {"three numbers and a special", "[d1:*][s:*][d2:n],[d2:n],[d2:n][s:*]+[s:*][d3:n]", "2011038  01,02,03 + 07", 3,
            true, {2011038, {1, 2, 3}, 7}},
        {"fewer main numbers than the type needs", "[d1:*][s:*][d2:n],[d2:n],[d2:n][s:*]+[s:*][d3:n]",
            "2011038  01,02,03 + 07", 4, false},
        {"issue 0", "[d1:*] [d2:*]", "0 5", 1, false},
        {"no issue at all", "[d2:*]", "5", 1, false},
        {"a token that reads nothing stores nothing", "[d1:*] [d2:*][d2:*]", "9 4", 1, true, {9, {4}}},
        {"an eleventh main number is ignored",
            "[d1:*][d2:n][d2:n][d2:n][d2:n][d2:n][d2:n][d2:n][d2:n][d2:n][d2:n][d2:n]", "9 1 2 3 4 5 6 7 8 9 10 11", 10,
            true, {9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}},
    });
}

// Token letters as these rows pin them: d reads digits, k digits with thousands separators, c a
// number with an optional sign, s blanks and x any characters; after the colon comes a width, * or
// n, and the number after the letter picks the field to store.
TEST(DrawTemplate, ReadsEachTokenByItsWidth)
{
    // A width counts record characters, not digits: [d1:10] consumes all of 2011-05-07, skips its
    // dashes and stores 20110507.
    checkCases({
        {"d of width 10 ignores the dashes", "[d1:10]/[d2:*]", "2011-05-07/4", 1, true, {20110507, {4}}},
        {"d of width 10 stops at the end of the record", "[d2:*]/[d1:10]", "4/2011-05", 1, true, {201105, {4}}},
        {"d * stops at a non-digit", "[d1:*]x[d2:*]", "12x3", 1, true, {12, {3}}},
        {"d n skips one non-digit first", "[d1:n][d2:n]", "7#5", 1, true, {7, {5}}},
        {"d n skips only one", "[d1:n] [d2:n]", "7 ##5", 1, true, {7, {0}}},
        {"k skips thousands separators", "[d1:*] [d2:*] [k4:*]", "7 5 1,234,567", 1, true, {7, {5}, 0, PresentSales}},
        {"c of a width takes the number it begins with", "[c1:3] [d2:*]", "12a 5", 1, true, {12, {5}}},
        {"c of a width rejects an early blank", "[c1:4] [d2:*]", "12 5 6", 1, false},
        {"c counts the end of the record as a blank", "[d2:*] [c1:3]", "5 12", 1, false},
        {"c * reads a sign", "[d2:*] [c3:*] [c1:*]", "5 +7x 19y", 1, true, {19, {5}, 7}},
        {"c n rejects a blank at the first position", "[d2:*][c1:n]", "5 19", 1, false},
        {"s of a width needs exactly that many blanks", "[d1:*][s:2][d2:*]", "7  5", 1, true, {7, {5}}},
        {"s of a width rejects a non-blank", "[d1:*][s:2][d2:*]", "7 5", 1, false},
        {"s of a width rejects the end of the record", "[d2:*] [d1:*][s:1]", "5 7", 1, false},
        {"s n needs a blank", "[d1:*][s:n]-[d2:*]", "7-5", 1, false},
        {"0xA1 and tabs are blanks", "[d1:*][s:n][d2:*]", "7\xA1\xA1\t5", 1, true, {7, {5}}},
        {"x of a width takes any characters", "[x1:4][d2:*]", "12ab5", 1, true, {12, {5}}},
        {"x of a width takes fewer at the end", "[d2:*][x1:9]", "5 33", 1, true, {33, {5}}},
        {"x * skips past the following text", "[d1:*][x:*]red:[d2:*]", "9 blah red:4", 1, true, {9, {4}}},
        {"x * rejects when the text is missing", "[d1:*][x:*]red:[d2:*]", "9 blah blue:4", 1, false},
        {"x * before a token skips nothing", "[d1:*][x:*][s:*][d2:*]", "9 4", 1, true, {9, {4}}},
        {"x n skips past the following text", "[d1:*][x:n]-[d2:*]", "9 ab-4", 1, true, {9, {4}}},
        {"x n takes even a [ as its text", "[d1:*][x:n][s:*][d2:*]", "9 zz[s:*]4", 1, true, {9, {4}}},
        {"optional literal present", "[d1:*] [{no.}][d2:*]", "9 no.4", 1, true, {9, {4}}},
        {"optional literal absent", "[d1:*] [{no.}][d2:*]", "9 4", 1, true, {9, {4}}},
        {"a huge width reads to the end of the record", "[d2:*] [d1:99999999999]", "4 9-1", 1, true, {91, {4}}},
    });
}

TEST(DrawTemplate, TreatsMalformedTokensAsLiteralText)
{
    // A bracket group that does not parse as a token stays in the template as text the record must
    // repeat exactly, except that a [{ with no closing } loses its [.
    checkCases({
        {"an unknown letter is literal", "[d1:*] [q] [d2:*]", "9 [q] 4", 1, true, {9, {4}}},
        {"and must match", "[d1:*] [q] [d2:*]", "9 4", 1, false},
        {"a missing colon is literal", "[d1:*] [d2*] [d2:*]", "9 [d2*] 4", 1, true, {9, {4}}},
        {"a missing width is literal", "[d1:*] [d2:] [d2:*]", "9 [d2:] 4", 1, true, {9, {4}}},
        {"a missing bracket is literal", "[d1:*]=[d2:3=[d2:*]", "9=[d2:3=4", 1, true, {9, {4}}},
        {"a brace without } drops the [", "[d1:*] [{ab] [d2:*]", "9 {ab] 4", 1, true, {9, {4}}},
        {"and the [ must not be there", "[d1:*] [{ab] [d2:*]", "9 [{ab] 4", 1, false},
        {"literal text after the last token is not compared", "[d1:*] [d2:*] end", "9 4 xyz", 1, true, {9, {4}}},
        {"literal text is compared at the next token", "[d1:*] no.[d2:*]", "9 nr.4", 1, false},
    });
}

TEST(DrawTemplate, StoresFieldsWithTheirTruncations)
{
    // Field 22 supplies the last three digits of the issue: after field 1 read 2011999 they become
    // 038, giving 2011038, and after field 21 read 99999999 they are appended, giving 99999999123;
    // 260 and 259 keep their low byte as 4 and 3.
    checkCases({
        {"fields 21 and 22 build a long issue", "[d21:*]-[d22:*] [d2:*]", "99999999-123 4", 1, true,
            {99999999123ull, {4}}},
        {"field 22 after field 1", "[d1:*]-[d22:*] [d2:*]", "2011999-38 4", 1, true, {2011038, {4}}},
        {"main and special numbers keep the low byte", "[d1:*] [d2:*] [d3:*]", "9 260 259", 1, true, {9, {4}, 3}},
        {"a date sets both bits", "[d1:*] [d2:*] [d9:4]-[d10:2]-[d11:2] [d12:2]:[d13:2]", "9 4 2011-02-29 21:30", 1,
            true, {9, {4}, 0, PresentMonthDay | PresentYear}},
        {"an impossible day sets no month/day bit", "[d1:*] [d2:*] [d9:4]-[d10:2]-[d11:2]", "9 4 2011-02-30", 1, true,
            {9, {4}, 0, PresentYear}},
        {"year 0 sets no year bit", "[d1:*] [d2:*] [d9:*]-[d10:*]-[d11:*]", "9 4 0-1-2", 1, true,
            {9, {4}, 0, PresentMonthDay}},
        {"prize fields set their bits", "[d1:*] [d2:*] [d5:*] [d6:*] [d7:*] [d8:*]", "9 4 1 2 3 4", 1, true,
            {9, {4}, 0,
                PresentTopPrizeCount | PresentTopPrizeAmount | PresentSecondPrizeCount | PresentSecondPrizeAmount}},
        {"unknown fields and no field store nothing", "[d1:*] [d2:*] [d14:*] [d:*] [d99:*]", "9 4 1 2 3", 1, true,
            {9, {4}}},
    });
    // The stored field widths show in these numbers: top prize count 70000 keeps 70000 modulo
    // 65536 = 4464, year 65537 becomes 1, hour 300 becomes 300 modulo 256 = 44, and the c token
    // keeps the sign of -1.
    const auto draw = DrawTemplate("[d1:*] [d2:*] [d5:*] [d9:*] [c7:*] [d12:*]").read("9 4 70000 65537 -1 300", 1);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->topPrizeCount, 4464);
    EXPECT_EQ(draw->year, 1);
    EXPECT_EQ(draw->secondPrizeCount, -1);
    EXPECT_EQ(draw->hour, 44);
}

TEST(ImportFormat, SplitsMarkersFromTheTemplate)
{
    // Markers are bracketed start: or end: keys in any letter case; a missing marker defaults to a
    // newline, the <TR> value comes back lowercased, and an empty value or an unclosed bracket
    // makes the whole format invalid.
    struct FormatCase {
        const char* format;
        bool valid;
        QByteArray start;
        QByteArray end;
    };
    const FormatCase cases[] = {
        {"[d1:*]", true, "\n", "\n"},
        {"[START:<TR>][End:</tr>][d1:*]", true, "<tr>", "</tr>"},
        {"[end:;][d1:*]", true, "\n", ";"},
        {"[end:;][start:<][d1:*]", true, "\n", ";"},
        {"[start:][d1:*]", false, {}, {}},
        {"[start:abc", false, {}, {}},
        {"[start:a][end:][d1:*]", false, {}, {}},
        {"[end:]", false, {}, {}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        const ImportFormat format{QByteArrayView(c.format)};
        ASSERT_EQ(format.isValid(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(format.startMarker(), c.start);
        EXPECT_EQ(format.endMarker(), c.end);
    }
    // A start marker written after the end marker is template text.
    const ImportFormat late{QByteArrayView("[end:;][start:<]x[d1:*]")};
    // Literal text preceding a token, the unrecognised marker included, is held as the text of
    // that token's step.
    ASSERT_EQ(late.drawTemplate().steps().size(), 2u);
    EXPECT_EQ(late.drawTemplate().steps()[0].text, "[start:<]x");
}
