// Writes the seed inputs of the fuzz targets, each made by the program's own writers, into <dir>/<target>/.
//   fuzz_seeds DIR

#include "core/DataFile.h"
#include "core/DrawCsv.h"
#include "purchase/PurchaseFileWriter.h"
#include "purchase/PurchaseText.h"
#include "reduction/WheelTableWriter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

using namespace sarvello;

namespace {

// Set once by main from its only argument; every seed path and the scratch file are built under
// it.
QString g_root;

// Creates <root>/<target> and writes the whole seed there. A failed open or a short write prints
// the target and name and ends the program with status 1, so no later seed is written.
void put(const char* target, const char* name, const QByteArray& bytes)
{
    const QString dir = g_root + u'/' + QLatin1StringView(target);
    QDir().mkpath(dir);
    QFile file(dir + u'/' + QLatin1StringView(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
        std::exit(1);
    }
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void dataFiles()
{
    // One scratch file is reused by each saveDataFile call below and is removed once the
    // hand-built seed is done.
    const QString path = g_root + QStringLiteral("/scratch.vrd");
    TYPESTRUCT ssq = test::makeType("ssq", 1, 33, 6, 16);
    NUMSTRUCT dated = test::makeDraw(2011038, {1, 2, 3, 4, 5, 6}, 7);
    // Only this draw of the three sets present flags with sales and date fields, so the full seed
    // carries both kinds of draw record.
    dated.present = PresentSales | PresentMonthDay | PresentYear;
    dated.sales = 123456;
    dated.year = 2011;
    dated.month = 4;
    dated.day = 3;
    const std::vector<NUMSTRUCT> draws{
        test::makeDraw(2011036, {3, 9, 12, 20, 28, 33}, 16), test::makeDraw(2011037, {1, 5, 7, 8, 9, 10}, 1), dated};
    // The empty slot between the two sources keeps a gap in the source list.
    const UpdateSources sources{test::makeSource("http://example.com/a.txt", "[d1:*] [d2:n]"), std::nullopt,
        test::makeSource("http://example.com/b.htm", "[start:<tr>][end:</tr>][d1:*]")};
    saveDataFile(path, ssq, sources, draws);
    put("data_file", "full", readAll(path));
    // Two more seeds follow: a type with no special number and one draw, then the same type with
    // no sources and no draws.
    TYPESTRUCT pick3 = test::makeType("pick3", 2, 10, 3, 0);
    saveDataFile(path, pick3, {}, {test::makeDraw(1, {1, 2, 3}, 0)});
    put("data_file", "no_sources", readAll(path));
    saveDataFile(path, pick3, {}, {});
    put("data_file", "empty", readAll(path));
    // Files of older versions hold their blocks uncompressed.
    TYPESTRUCT raw = test::makeType("raw", 0, 30, 7, 1);
    // The type record's counts and block sizes must match what is appended after it: one source
    // record and one draw record.
    raw.compressed = 0;
    raw.urlCount = 1;
    raw.urlBlockSize = kSourceRecordSize;
    raw.drawCount = 1;
    raw.drawBlockSize = kDrawRecordSize;
    QByteArray bytes = dataFileHeaderBlock();
    // The one buffer is sized for a source record and reused for the type and draw records, so
    // neither may be larger than kSourceRecordSize.
    uint8_t record[kSourceRecordSize];
    encodeType(raw, record);
    bytes.append(reinterpret_cast<const char*>(record), kTypeRecordSize);
    encodeSource(test::makeSource("http://example.com/c", "[d1:*]"), record);
    bytes.append(reinterpret_cast<const char*>(record), kSourceRecordSize);
    encodeDraw(test::makeDraw(5, {1, 2, 3, 4, 5, 6, 7}, 8), record);
    bytes.append(reinterpret_cast<const char*>(record), kDrawRecordSize);
    put("data_file", "uncompressed", bytes);
    QFile::remove(path);

    // The leading byte is the pick that typeFor takes modulo 4: 0 gives the 33/6/16 type, matching
    // ssq; 1 gives the 10/3/0 type, matching pick3.
    put("csv_draws", "ssq", QByteArray(1, '\0') + drawsToCsv(ssq, draws).toUtf8());
    put("csv_draws", "pick3", QByteArray(1, '\1') + drawsToCsv(pick3, {test::makeDraw(7, {1, 2, 3}, 0)}).toUtf8());
}

void purchaseFiles()
{
    // Entry 0 uses numbers 1…6 with special 7. Entry 1 uses the seven numbers from offset 6 with
    // specials 1 and 16. Entry 2 reuses the first three numbers and has no specials.
    PurchaseList list;
    std::vector<PURCHASEDATA> entries(3);
    entries[0].numberOffset = 0;
    entries[0].numberCount = 6;
    entries[0].specialCount = 1;
    entries[1].numberOffset = 6;
    entries[1].numberCount = 7;
    entries[1].specialOffset = 1;
    entries[1].specialCount = 2;
    entries[2].numberOffset = 0;
    entries[2].numberCount = 3;
    list.setContents(
        entries, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 3, 8, 9, 10, 11, 12, 33}, std::vector<uint8_t>{7, 1, 16});
    const TYPESTRUCT ssq = test::makeType("ssq", 1, 33, 6, 16);
    const KindFlags flags = deriveKindFlags(ssq.kind);
    put("purchase_file", "specials", PurchaseFileWriter::encode(list));
    // The text target reads its leading byte modulo 7 as the kind.
    put("purchase_text", "specials", QByteArray(1, '\0') + exportPurchaseText(list, ssq, flags, QDate(2011, 5, 7)));
    // The second list keeps only entry 2 and has no special block.
    list.setContents({entries[2]}, std::vector<uint8_t>{1, 2, 3}, std::nullopt);
    put("purchase_file", "plain", PurchaseFileWriter::encode(list));
    put("purchase_text", "plain",
        QByteArray(1, '\3')
            + exportPurchaseText(list, test::makeType("p", 2, 10, 3, 0), deriveKindFlags(2), QDate(2011, 5, 7)));
}

void wheels()
{
    WheelTableWriter writer(9, 5, 6, 4);
    // C(7,3,2): the Fano plane, stored raw; C(6,4,3) repeated blocks compress.
    const char fano[] = {1, 2, 3, 1, 4, 5, 1, 6, 7, 2, 4, 6, 2, 5, 7, 3, 4, 7, 3, 5, 6};
    // Each set holds v, k, t, the block count and the indices. The count times k must equal the
    // byte count: 7 × 3 = 21 here, and 40 × 4 = 160 below.
    writer.setBlocks({7, 3, 2, 7, QByteArray(fano, sizeof fano)});
    QByteArray many;
    for (int i = 0; i < 40; ++i)
        many.append("\1\2\3\4", 4);
    writer.setBlocks({6, 4, 3, 40, many});
    writer.setBlocks({5, 3, 2, 1, QByteArray("\1\2\3", 3)});
    put("wheel_table", "three", writer.build());
    WheelTableWriter small(7, 7, 3, 2);
    small.setBlocks({7, 3, 2, 7, QByteArray(fano, sizeof fano)});
    put("wheel_table", "fano", small.build());

    // Each Fano triple becomes one line after the header line. The lines mix space and tab
    // separators and end in CRLF.
    QByteArray text("C(7,3,2)<=7\r\n");
    for (std::size_t i = 0; i < sizeof fano; i += 3)
        text += QByteArray::number(fano[i]) + ' ' + QByteArray::number(fano[i + 1]) + '\t'
            + QByteArray::number(fano[i + 2]) + "\r\n";
    // The three leading bytes are the v, k and t the text target reads.
    put("wheel_text", "fano", QByteArray("\7\3\2") + text);
    // The bare file has no header, and its lines mix a comma, an extra value and a non-number.
    put("wheel_text", "bare", QByteArray("\5\3\2") + "1 2 3\n1,2 4 5\n3 4 5 x\n");
}

// A literal with its NULs.
template <std::size_t N> QByteArray bytesOf(const char (&text)[N])
{
    // N - 1 drops only the terminating NUL and keeps the embedded \x00 bytes that split the format
    // from the page.
    return QByteArray(text, N - 1);
}

void importFormats()
{
    // For all three seeds the piece size works out to 1 + ((pick >> 2) & 0x1F) × 97 = 1. With 0x81
    // the top bit makes the target repeat the page past 140000 bytes, and 0x81 % 4 = 1 picks the
    // 10/3/0 type.
    put("import_format", "seed1",
        bytesOf("\x00[d1:*][s:*][d2:n],[d2:n],[d2:n][s:*]+[s:*][d3:n]\x00head\n2011038  01,02,03 + 07\n"));
    put("import_format", "seed2",
        bytesOf("\x81[start:<tr>][end:</tr>]<td>[d1:*]</td><td>[d2:1] [d2:1] [d2:1]</td>"
                "[{x}][x:*]!\x00<TR><td>7</td><td>1 2 3</td>x!</tr>"));
    put("import_format", "seed3",
        bytesOf("\x02[end:;][d21:*]-[d22:*][c2:n][k4:*][s:2][x5:3][d9:4]-[d10:2]-[d11:2]"
                "[{a]\x00;99-123 5 1,2  abc2011-02-29;"));
}

} // namespace

int main(int argc, char** argv)
{
    // Any other argument count exits with status 2 and writes nothing.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    dataFiles();
    purchaseFiles();
    wheels();
    importFormats();
    return 0;
}
