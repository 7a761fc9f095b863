// Writes a few sample lottery types, one of each kind 0 to 5, with a few hundred plausible draws each, and a
// purchase list of 双色球 bets.
// The draws come from the program's own random source with a fixed seed, so every build writes the same files.

#include "core/DataFile.h"
#include "core/DrawRules.h"
#include "core/GbkText.h"
#include "core/RandomSource.h"
#include "purchase/PurchaseFileWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace sarvello;

namespace {

struct SampleType {
    const char* file;
    const char* name;
    uint8_t kind, poolSize, mainCount, special;
    int draws;
};

// Each entry is one kind, in kind order 0 to 5. poolSize is how many main numbers there are to
// choose from, mainCount is how many are drawn, special is zero for no special number and draws is
// the count of draws to write. The entries are written in this order from one shared random
// source, so reordering or inserting an entry changes the draws of every entry after it.
const SampleType kSamples[] = {
    {"sample-qlc.vrd", "七乐彩（示例）", 0, 30, 7, 1, 320},
    {"sample-ssq.vrd", "双色球（示例）", 1, 33, 6, 16, 400},
    {"sample-pl3.vrd", "排列三（示例）", 2, 10, 3, 0, 360},
    {"sample-jyc.vrd", "金银彩（示例）", 3, 45, 5, 18, 240},
    {"sample-lbc.vrd", "两步彩（示例）", 4, 36, 4, 32, 240},
    {"sample-dlt.vrd", "超级大乐透（示例）", 5, 35, 5, 12, 300},
};

// Two samples get an update source: a page beside the data files whose last draws the sample lacks, so that an
// update can be tried without a network.
struct SamplePage {
    // The data file that gets the source, the page written under pages/, and the update format
    // stored with the source.
    const char* sampleFile;
    const char* pageFile;
    const char* format;
};

// These formats must match what pageText writes for the same file. Changing the layout of one
// without the other leaves the update finding nothing.
const SamplePage kPages[] = {
    {"sample-ssq.vrd", "sample-ssq.html",
        "[start:<tr>][end:</tr>]<td>[d1:*]</td><td>[d2:n] [d2:n] [d2:n] [d2:n] [d2:n] [d2:n]</td><td>[d3:n]</td>"
        "<td>[d9:4]-[d10:2]-[d11:2]</td>"},
    {"sample-pl3.vrd", "sample-pl3.txt", "[d1:*][s:n][d2:1][s:n][d2:1][s:n][d2:1]"},
};

const char* const kUsage = "usage: sarvello-samples DATA-DIR\n"
                           "\n"
                           "Writes the sample lottery types into DATA-DIR (created when missing) with the pages their\n"
                           "update sources read, unless DATA-DIR already holds data files (*.vrd).\n"
                           "A folder whose name starts with '-' is given as ./-NAME.\n";

// A page repeats the sample's last kPageDrawsKnown draws and then appends up to kPageDrawsNew
// draws that the data file lacks.
constexpr int kPageDrawsKnown = 8;
constexpr int kPageDrawsNew = 5;

// Yields 0..n-1 by taking the remainder. n must be above zero.
int below(RandomSource& random, int n)
{
    return random.next() % n;
}

// The issue is year times 1000 plus sequence, so the 12th draw of 2023 is 2023012. Main numbers
// lie in base..base+poolSize-1. The loop only ends if poolSize is at least mainCount when repeats
// are not allowed.
NUMSTRUCT makeDraw(const SampleType& sample, const KindFlags& flags, RandomSource& random, QDate date, int sequence)
{
    NUMSTRUCT draw{};
    draw.issue = static_cast<uint64_t>(date.year()) * 1000u + static_cast<uint64_t>(sequence);
    const int base = flags.numberBase;
    for (int i = 0; i < sample.mainCount; ++i) {
        for (;;) {
            const auto value = static_cast<uint8_t>(base + below(random, sample.poolSize));
            bool taken = false;
            // The loop condition holds !repeatsAllowed, so kinds that allow repeats never compare
            // and keep the first value drawn.
            for (int j = 0; j < i && !flags.repeatsAllowed; ++j)
                taken = taken || draw.numbers[j] == value;
            if (!taken) {
                draw.numbers[i] = value;
                break;
            }
        }
    }
    if (sample.special != 0) {
        // With a separate pool the special number comes from base..base+special-1, otherwise from
        // the main pool.
        const int specialPool = flags.separateSpecialPool ? sample.special : sample.poolSize;
        for (;;) {
            draw.specialNumber = static_cast<uint8_t>(base + below(random, specialPool));
            bool clash = false;
            // Only kind 0 rejects a special number equal to one of the main numbers. Other kinds
            // sharing the pool may repeat it.
            for (int j = 0; sample.kind == 0 && j < sample.mainCount; ++j)
                clash = clash || draw.numbers[j] == draw.specialNumber;
            if (!clash)
                break;
        }
    }
    draw.year = static_cast<int16_t>(date.year());
    draw.month = static_cast<uint8_t>(date.month());
    draw.day = static_cast<uint8_t>(date.day());
    draw.hour = 21;
    draw.minute = 15;
    draw.present = PresentYear | PresentMonthDay;
    // Older draws were recorded without money figures; the recent ones have them.
    if (sequence % 7 != 0) {
        // Sales run from 20,000,000 to 49,999,000 in steps of 1000.
        draw.sales = 20000000 + below(random, 30000) * 1000;
        draw.topPrizeCount = static_cast<int16_t>(below(random, 12));
        draw.topPrizeAmount = 5000000 + below(random, 5000) * 1000;
        draw.secondPrizeCount = static_cast<int16_t>(20 + below(random, 200));
        draw.secondPrizeAmount = 100000 + below(random, 2000) * 100;
        draw.present |= PresentSales | PresentTopPrizeCount | PresentTopPrizeAmount | PresentSecondPrizeCount
            | PresentSecondPrizeAmount;
    }
    return draw;
}

QByteArray pageText(const SampleType& sample, const std::vector<NUMSTRUCT>& draws)
{
    QByteArray text;
    // Only the 双色球 sample gets an HTML table; any other page is plain GBK text with a heading
    // line.
    const bool html = QByteArray(sample.file) == "sample-ssq.vrd";
    if (html)
        text += "<html><body><table>\n<tr><th>" + toGbk(u"期号") + "</th></tr>\n";
    else
        text += toGbk(u"排列三开奖号码") + '\n';
    for (const NUMSTRUCT& d : draws) {
        char line[160];
        if (html) {
            // The row layout here is what the sample-ssq.html format in kPages parses. The
            // 160-byte buffer holds a full row.
            std::snprintf(line, sizeof line,
                "<TR><td>%llu</td><td>%02d %02d %02d %02d %02d %02d</td><td>%02d</td><td>%04d-%02d-%02d</td></TR>\n",
                static_cast<unsigned long long>(d.issue), d.numbers[0], d.numbers[1], d.numbers[2], d.numbers[3],
                d.numbers[4], d.numbers[5], d.specialNumber, d.year, d.month, d.day);
        } else {
            std::snprintf(line, sizeof line, "%llu  %d %d %d\n", static_cast<unsigned long long>(d.issue), d.numbers[0],
                d.numbers[1], d.numbers[2]);
        }
        text += line;
    }
    return text + (html ? "</table></body></html>\n" : "");
}

// Fails on the first draw that checkDraw rejects, before any file is written for this sample. A
// page write failure also stops before the data file is saved.
bool writeSample(const QDir& dir, const SampleType& sample, RandomSource& random)
{
    TYPESTRUCT type{};
    setGbkField(type.name, sizeof type.name, QString::fromUtf8(sample.name));
    type.kind = sample.kind;
    type.poolSize = sample.poolSize;
    type.mainCount = sample.mainCount;
    type.special = sample.special;
    const KindFlags flags = deriveKindFlags(type.kind);

    std::vector<NUMSTRUCT> draws;
    QDate date(2023, 1, 3);
    int sequence = 1;
    for (int i = 0; i < sample.draws; ++i) {
        NUMSTRUCT draw = makeDraw(sample, flags, random, date, sequence);
        if (!checkDraw(type, draw, flags)) {
            std::fprintf(stderr, "sample draw rejected: %s\n", sample.file);
            return false;
        }
        draws.push_back(draw);
        // The gaps repeat as 2, 2, 3 days: 2023-01-03, 01-05, 01-07, 01-10, 01-12 and so on.
        const QDate next = date.addDays(i % 3 == 2 ? 3 : 2);
        // The sequence restarts at 1 on the first draw of a new year.
        sequence = next.year() == date.year() ? sequence + 1 : 1;
        date = next;
    }
    UpdateSources sources;
    for (const SamplePage& page : kPages) {
        if (QByteArray(page.sampleFile) != sample.file)
            continue;
        // Draws after the sample's last one come from a generator of their own, so the samples stay as they were.
        RandomSource later;
        // The fixed seed makes the new page draws the same on every run, independent of how much
        // of the shared source earlier samples consumed.
        later.seed(20250101);
        // This needs at least kPageDrawsKnown draws. Every entry in kSamples has hundreds.
        std::vector<NUMSTRUCT> shown(draws.end() - kPageDrawsKnown, draws.end());
        for (int i = 0; i < kPageDrawsNew; ++i) {
            // After the loop, date is already one step past the last stored draw. The new draws
            // continue from there, and their sequence numbers continue from the loop's count.
            date = date.addDays(2);
            NUMSTRUCT draw = makeDraw(sample, flags, later, date, sequence++);
            // Rejected draws are dropped, so a page can hold fewer than kPageDrawsNew new draws.
            if (checkDraw(type, draw, flags))
                shown.push_back(draw);
        }
        const QString pagePath = dir.filePath(QStringLiteral("pages/") + QString::fromLatin1(page.pageFile));
        QFile file(pagePath);
        // pages/ must exist before the file can be opened.
        if (!dir.mkpath(QStringLiteral("pages")) || !file.open(QIODevice::WriteOnly)
            || file.write(pageText(sample, shown)) < 0)
            return false;
        DATAUPDATEURL source{};
        // Relative to the data folder, so that the folder can be copied or moved with its pages.
        const QString address = QStringLiteral("file:pages/") + QString::fromLatin1(page.pageFile);
        setGbkField(source.url, sizeof source.url, address);
        setGbkField(source.format, sizeof source.format, QString::fromLatin1(page.format));
        sources.emplace_back(source);
    }
    // saveDataFile reports success with an empty message.
    const QString error = saveDataFile(dir.filePath(QString::fromLatin1(sample.file)), type, sources, draws);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", sample.file, error.toUtf8().constData());
        return false;
    }
    return true;
}

// A purchase list of 双色球 bets, six of 1..33 and one of 1..16 each: two printed pages on A4.
constexpr int kSampleBets = 72;

// An existing list is left untouched and counts as success. Its own seed keeps the list the same
// whether or not the samples are written.
bool writeSampleList(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("sample-ssq.qd"));
    if (QFileInfo::exists(path))
        return true;
    RandomSource random;
    random.seed(20240301);
    TYPESTRUCT type{};
    type.kind = 1;
    type.poolSize = 33;
    type.mainCount = 6;
    type.special = 16;
    const KindFlags flags = deriveKindFlags(type.kind);
    PurchaseList list;
    for (int bet = 0; bet < kSampleBets; ++bet) {
        NextDrawSelection selection;
        selection.mainCount = 6;
        for (int i = 0; i < 6; ++i) {
            int8_t value = 0;
            do {
                value = static_cast<int8_t>(1 + below(random, 33));
            } while (std::find(selection.main, selection.main + i, value) != selection.main + i);
            selection.main[i] = value;
        }
        // The numbers are sorted before the list gets them.
        std::sort(selection.main, selection.main + 6);
        selection.special[0] = static_cast<int8_t>(1 + below(random, 16));
        selection.specialCount = 1;
        // A bet that addSelectedNumbers refuses aborts the whole list unsaved.
        if (!list.addSelectedNumbers(selection, type, flags))
            return false;
    }
    return savePurchaseFile(path, list) == PurchaseSave::Saved;
}

} // namespace

// Exits 0 on success or help, 2 on a usage error and 1 when a folder or file cannot be made.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A folder whose name starts with "-" is most likely a mistyped option.
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        if (args.size() == 1)
            std::fprintf(stderr, "sarvello-samples: unknown option '%s'\n", argv[1]);
        std::fputs(kUsage, stderr);
        return 2;
    }
    QDir dir(args[0]);
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    // The purchase list is written before the check for data files, so it is also added to a
    // folder that already holds samples.
    if (!writeSampleList(dir)) {
        std::fprintf(stderr, "sample-ssq.qd could not be written\n");
        return 1;
    }
    // Any existing .vrd file skips all samples, so no data file is ever overwritten or half a set
    // added.
    if (!dir.entryList({QStringLiteral("*.vrd")}, QDir::Files).isEmpty())
        return 0;
    RandomSource random;
    // One source seeded here serves all six samples in kSamples order.
    random.seed(20240101);
    for (const SampleType& sample : kSamples) {
        if (!writeSample(dir, sample, random))
            return 1;
    }
    return 0;
}
