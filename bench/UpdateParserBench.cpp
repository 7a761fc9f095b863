/*
 * Measures how fast RecordParser reads a 20 MB HTML table of 100,000 draws into a list that
 * already holds 65,535 of them. drawOf() gives the same draw for an index in both the page and the
 * list, so the first 65,535 rows match listed issues and the rest are new. Every third row's
 * special number is changed. Each round copies the list outside the timing, feeds the page in 16
 * KiB pieces, finishes, and reports the parser's count.
 */
#include "support/BenchData.h"

#include "history/RecordParser.h"

#include <benchmark/benchmark.h>

using namespace sarvello;

namespace {

constexpr int kListed = 65535;
constexpr int kRecords = 100000;
// kPageSize / kRecords sets each row to exactly 200 bytes.
constexpr qsizetype kPageSize = 20 * 1000 * 1000;

NUMSTRUCT drawOf(int i)
{
    NUMSTRUCT d{};
    d.issue = 2000000 + static_cast<uint64_t>(i);
    for (int j = 0; j < 6; ++j)
        d.numbers[j] = static_cast<uint8_t>(1 + j * 5 + i % 5);
    d.specialNumber = static_cast<uint8_t>(1 + i % 16);
    d.sales = 1234567;
    d.year = 2011;
    d.month = 5;
    d.day = 7;
    d.present = PresentSales | PresentMonthDay | PresentYear;
    return d;
}

// A table row per draw, padded to 200 bytes: the first 65,535 issues are listed already (every third with another
// special number), the rest are new.
QByteArray page()
{
    QByteArray text;
    text.reserve(kPageSize + 1024);
    text += "<html><table>\n";
    for (int i = 0; i < kRecords; ++i) {
        const NUMSTRUCT d = drawOf(i);
        QByteArray row = "<TR><td>" + QByteArray::number(d.issue) + "</td><td>";
        for (int j = 0; j < 6; ++j)
            row += QByteArray::number(d.numbers[j]).rightJustified(2, '0') + ' ';
        // (i + 1) % 16 never equals i % 16, so these rows always differ from the listed draw's
        // special. For i = 0 the list has 1 and the page has 2.
        const int special = i % 3 == 0 ? 1 + (i + 1) % 16 : d.specialNumber;
        row += "</td><td>" + QByteArray::number(special) + "</td><td>1,234,567</td><td>2011-05-07</td><td>";
        // The 11 is the length of "</td></TR>\n", so the padding brings the row to 200 bytes.
        row += QByteArray(kPageSize / kRecords - row.size() - 11, '.') + "</td></TR>\n";
        text += row;
    }
    return text;
}

void BM_ParsePageIntoList(benchmark::State& state)
{
    const QByteArray text = page();
    const TYPESTRUCT type = bench::ssqType();
    const ImportFormat format{QByteArrayView(
        "[start:<tr>][end:</tr>]<td>[d1:*]</td><td>[d2:*] [d2:*] [d2:*] [d2:*] [d2:*] [d2:*] </td><td>[d3:*]</td>"
        "<td>[k4:*]</td><td>[d9:4]-[d10:2]-[d11:2]</td>")};
    std::vector<NUMSTRUCT> listed;
    for (int i = 0; i < kListed; ++i)
        listed.push_back(drawOf(i));
    int count = 0;
    for (auto _ : state) {
        // The list is copied outside the timing, so every round starts from the same 65,535 listed
        // draws.
        state.PauseTiming();
        std::vector<NUMSTRUCT> draws = listed;
        state.ResumeTiming();
        RecordParser parser(format, draws, type, deriveKindFlags(type.kind));
        // Pieces of the size a network read delivers.
        for (qsizetype at = 0; at < text.size(); at += 16384)
            parser.feed(QByteArrayView(text).sliced(at, std::min<qsizetype>(16384, text.size() - at)));
        parser.finish();
        count = parser.count();
        benchmark::DoNotOptimize(draws.data());
    }
    state.counters["records"] = kRecords;
    state.counters["counted"] = count;
    // The throughput covers the whole page text, header included.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParsePageIntoList)->Unit(benchmark::kMillisecond);

} // namespace
