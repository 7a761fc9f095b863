/*
 * Checks that each way the program writes a file, in process and through the command-line tool,
 * leaves the old file byte for byte and nothing else behind when a file-size limit cuts the write
 * short, and that it names the file and the reason. Each scenario first runs one uncut save to
 * learn the new file's size, then starts again from a fresh folder for each cut from cutsFor and
 * compares a snapshot of the folder from before and after. Further tests cover the reasons
 * saveFile gives for bad paths and errno values. They also cover saving over a damaged data file,
 * which first keeps the old bytes beside it under a ".damaged" name and writes nothing if that
 * copy cannot be made.
 */
#include "core/SafeSave.h"
#include "core/DataFile.h"
#include "core/TypeCatalogue.h"
#include "core/TypeDocument.h"
#include "purchase/PurchaseFileWriter.h"
#include "purchase/PurchaseText.h"
#include "reduction/WheelTableWriter.h"

#include "purchase/PurchaseFixtures.h"
#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>

using namespace sarvello;
using namespace sarvello::test;

namespace {

// The fixed first line every failed save must show, both in a prompt and on the command line's
// error output; tests compare it exactly.
const QString kFailed = QStringLiteral("无法保存文件");
// What a save says when the file-size limit cuts it short (EFBIG), the nearest a test comes to a full disk.
const QString kTooLarge = QStringLiteral("文件超出了系统允许的大小");
// Path of the command-line binary, joined at compile time from the build-directory macro.
const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

// Every file of a folder with its bytes: a failed save leaves it exactly so, with nothing left aside.
std::map<QString, QByteArray> snapshot(const QString& dir)
{
    std::map<QString, QByteArray> files;
    const QDir folder(dir);
    // Hidden and system entries are listed too, so a leftover file with a dot name still counts as
    // a difference; subfolders are not listed.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[name] = readFile(folder.filePath(name));
    return files;
}

QString detailFor(const QString& path, const QString& reason)
{
    // Native separators make the path match what the program prints, and a full-width colon joins
    // path and reason into the message's second line.
    return QDir::toNativeSeparators(path) + QStringLiteral("：") + reason;
}

// The byte counts at which a save of a `size`-byte file is cut short: nothing, one byte, part way, one byte short.
std::vector<qint64> cutsFor(qint64 size)
{
    std::vector<qint64> cuts;
    // Example: size 1000 gives 0, 1, 300, 500, 999; size 400 gives 0, 1, 300, 200, 399; size 2
    // gives only 0 and 1; size 0 gives none.
    for (qint64 cut : {qint64(0), qint64(1), qint64(300), size / 2, size - 1}) {
        // A cut at or past the size would let the whole file through, and a duplicate would only
        // run the same case twice.
        if (cut < size && std::find(cuts.begin(), cuts.end(), cut) == cuts.end())
            cuts.push_back(cut);
    }
    return cuts;
}

// What a save did and said. `text` and `detail` are the message's fixed text and its second line.
struct Outcome {
    bool ok = false;
    QString text;
    QString detail;
};

// A save whose message goes through the prompt.
Outcome prompted(const std::function<bool()>& save)
{
    // The recorder exists before the save runs and is read after it, so it holds every prompt the
    // save showed.
    PromptRecorder prompts;
    Outcome outcome;
    outcome.ok = save();
    // Several prompts are joined into one text and one detail, so an extra prompt makes the exact
    // comparison fail.
    for (const PromptRecorder::Shown& shown : prompts.shown()) {
        outcome.text += shown.text;
        outcome.detail += shown.detail;
    }
    return outcome;
}

// A save that hands its message back as "text\ndetail".
Outcome returned(bool ok, const QString& message)
{
    const qsizetype lineEnd = message.indexOf(u'\n');
    // With no newline indexOf gives -1, left(-1) keeps the whole message and the detail stays
    // empty; "A\nB" gives "A" and "B".
    return {ok, message.left(lineEnd), lineEnd < 0 ? QString() : message.mid(lineEnd + 1)};
}

PurchaseList purchaseList()
{
    PurchaseList list = makeList(randomBets(200, 7));
    // The list is marked changed so the purchase-list path can check that only a successful save
    // clears the mark.
    list.changed = true;
    return list;
}

// One way the program saves a file: the old files it starts from, the file it replaces and the save itself.
struct SavePath {
    // Label printed with each failed expectation.
    const char* what;
    // File name, inside the test folder, of the file the save replaces.
    const char* target;
    // Writes the old files into an empty folder; run again before every cut, so each cut starts
    // from the same state.
    std::function<void(const QDir&)> prepare;
    std::function<Outcome(const QDir&)> save;
    bool silent = false; // the save tells nobody (the type menu's renaming drops the type instead)
};

void writeDataFile(const QString& path, const char* name, int draws)
{
    TYPESTRUCT type = makeType(name, 1, 33, 6, 16);
    UpdateSources sources(2);
    sources[1] = makeSource("http://example.org/ssq.html", "[期号] [号码:6] [特别号]");
    // On failure the ASSERT returns from this helper only; an empty string is the success result.
    ASSERT_EQ(saveDataFile(path, type, sources, makeHistory(draws)), QString());
}

std::vector<SavePath> savePaths()
{
    // The old file holds 20 draws and the saves write 300, so the saved file always differs from
    // the old one.
    const auto oldDataFile = [](const QDir& dir) { writeDataFile(dir.filePath(QStringLiteral("t.vrd")), "ssq", 20); };
    const auto oldBytes = [](const char* name) {
        return [name](const QDir& dir) { writeFile(dir.filePath(QString::fromLatin1(name)), "the old contents"); };
    };
    return {
        {"data file, full save", "t.vrd", oldDataFile,
            [](const QDir& dir) {
                // The file is loaded first and its type is saved back over the same path, as a
                // save over an open document does.
                const DataFileLoad load = loadDataFile(dir.filePath(QStringLiteral("t.vrd")));
                const Outcome outcome = prompted([&] {
                    return saveTypeDocument(dir.filePath(QStringLiteral("t.vrd")),
                        dir.filePath(QStringLiteral("t.vrd")), load.contents.type, makeHistory(300));
                });
                return outcome;
            }},
        {"draw-only update", "t.vrd", oldDataFile,
            [](const QDir& dir) {
                TYPESTRUCT type = loadDataFile(dir.filePath(QStringLiteral("t.vrd"))).contents.type;
                QString detail;
                const QString error
                    = updateDrawsInFile(dir.filePath(QStringLiteral("t.vrd")), type, makeHistory(300), &detail);
                // An empty error means success; the detail line comes back through the pointer.
                return Outcome{error.isEmpty(), error, detail};
            }},
        {"type menu renaming a taken name", "b.vrd",
            [](const QDir& dir) {
                writeDataFile(dir.filePath(QStringLiteral("a.vrd")), "ssq", 20);
                writeDataFile(dir.filePath(QStringLiteral("b.vrd")), "ssq", 20);
            },
            [](const QDir& dir) {
                TypeCatalogue catalogue;
                catalogue.scanDirectory(dir.path());
                // Two files share the type name, so scanning must write one of them under the new
                // name; when that write fails the type is dropped, its id is 0, and the outcome
                // reads as failure.
                return Outcome{catalogue.idOf(QStringLiteral("ssq(1)")) != 0, {}, {}};
            },
            true},
        {"purchase list", "list.qd", oldBytes("list.qd"),
            [](const QDir& dir) {
                PurchaseList list = purchaseList();
                Outcome outcome = prompted([&] {
                    return savePurchaseFile(dir.filePath(QStringLiteral("list.qd")), list) == PurchaseSave::Saved;
                });
                // A list that is not on disk stays changed, so closing asks again.
                EXPECT_EQ(list.changed, !outcome.ok);
                return outcome;
            }},
        {"purchase list as text", "list.txt", oldBytes("list.txt"),
            [](const QDir& dir) {
                const TestType type = ssqType();
                return prompted([&] {
                    return savePurchaseText(dir.filePath(QStringLiteral("list.txt")), purchaseList(), type.type,
                               type.flags, QDate(2026, 12, 13))
                        == PurchaseTextResult::Done;
                });
            }},
        {"wheel table", "whls.vrw", oldBytes("whls.vrw"),
            [](const QDir& dir) {
                WheelTableWriter writer(9, 5, 5, 3);
                writer.setBlocks({7, 3, 2, 7,
                    QByteArray("\x01\x02\x04\x02\x03\x05\x03\x04\x06\x04\x05\x07\x05\x06"
                               "\x01\x06\x07\x02\x07\x01\x03",
                        21)});
                const bool ok = writer.save(dir.filePath(QStringLiteral("whls.vrw")));
                // The writer shows no prompt, so its error string is split into text and detail.
                return returned(ok, writer.errorString());
            }},
    };
}

} // namespace

// Each save is cut short by a file-size limit at several byte counts: the old file must stay byte for byte, no file
// may be left aside, and the message must name the file and why.
TEST(SafeSave, EverySaveCutShortKeepsTheOldFile)
{
    for (const SavePath& path : savePaths()) {
        qint64 newSize = 0;
        {
            QTemporaryDir dir;
            path.prepare(QDir(dir.path()));
            const QByteArray old = readFile(dir.filePath(QString::fromLatin1(path.target)));
            // An uncut save must succeed and change the file, or a cut run could keep the old
            // bytes without the save ever touching them.
            ASSERT_TRUE(path.save(QDir(dir.path())).ok) << path.what;
            const QByteArray saved = readFile(dir.filePath(QString::fromLatin1(path.target)));
            ASSERT_NE(saved, old) << path.what;
            newSize = saved.size();
        }
        for (const qint64 cut : cutsFor(newSize)) {
            QTemporaryDir dir;
            path.prepare(QDir(dir.path()));
            const auto before = snapshot(dir.path());
            Outcome outcome;
            {
                // The limit lasts only for the save, and the block ends it before the folder is
                // read back.
                const FileSizeLimit limit(cut);
                outcome = path.save(QDir(dir.path()));
            }
            EXPECT_FALSE(outcome.ok) << path.what << " cut at " << cut;
            // Comparing the whole folder checks both rules at once: the old bytes of the target
            // and the absence of any leftover file.
            EXPECT_TRUE(snapshot(dir.path()) == before) << path.what << " cut at " << cut;
            // A silent path shows no message, so only its failure and the unchanged folder are
            // checked.
            if (path.silent)
                continue;
            EXPECT_EQ(outcome.text, kFailed) << path.what << " cut at " << cut;
            EXPECT_EQ(outcome.detail, detailFor(dir.filePath(QString::fromLatin1(path.target)), kTooLarge))
                << path.what << " cut at " << cut;
        }
    }
}

// The command-line tool runs in a child whose files may not pass the limit: it must exit non-zero with the message,
// and its output file must stay as it was.
TEST(SafeSave, CommandLineSavesCutShortKeepTheOldFileAndFail)
{
    // Like SavePath, but the save is one run of the command-line tool with the arguments args
    // builds.
    struct Command {
        const char* what;
        const char* target;
        std::function<void(const QDir&)> prepare;
        std::function<QStringList(const QDir&)> args;
    };
    const auto ssqFile = [](const QDir& dir) { writeDataFile(dir.filePath(QStringLiteral("ssq.vrd")), "ssq", 300); };
    const auto bets = [](const QDir& dir) {
        QByteArray text;
        for (const Bet& bet : randomBets(200, 3)) {
            for (int n : bet.main)
                text += QByteArray::number(n).rightJustified(2, '0') + ' ';
            // Each bet becomes one CRLF-ended line of two-digit main numbers followed by "+" and
            // the special number, e.g. "05 12 19 23 28 31 +07".
            text += "+" + QByteArray::number(bet.special[0]).rightJustified(2, '0') + "\r\n";
        }
        writeFile(dir.filePath(QStringLiteral("in.txt")), text);
    };
    const Command commands[] = {
        {"import-csv", "ssq.vrd",
            [&](const QDir& dir) {
                ssqFile(dir);
                QByteArray csv;
                // The tool's own CSV dump of the data file is the starting point for the import
                // file.
                runProgram(kCli,
                    {QStringLiteral("draws"), dir.filePath(QStringLiteral("ssq.vrd")), QStringLiteral("--csv")}, &csv);
                // The last draw again under a new issue.
                QList<QByteArray> lines = csv.trimmed().split('\n');
                QList<QByteArray> fields = lines.last().split(',');
                // Repeating the last draw under a new issue in the first field gives the import
                // exactly one new draw, so the data file must change.
                fields[0] = "9999";
                writeFile(dir.filePath(QStringLiteral("in.csv")), csv + fields.join(',') + '\n');
            },
            [](const QDir& dir) {
                return QStringList{QStringLiteral("import-csv"), dir.filePath(QStringLiteral("ssq.vrd")),
                    dir.filePath(QStringLiteral("in.csv"))};
            }},
        {"list import", "list.qd",
            [&](const QDir& dir) {
                ssqFile(dir);
                bets(dir);
                writeFile(dir.filePath(QStringLiteral("list.qd")), "the old list");
            },
            [](const QDir& dir) {
                return QStringList{QStringLiteral("list"), QStringLiteral("import"),
                    dir.filePath(QStringLiteral("ssq.vrd")), dir.filePath(QStringLiteral("in.txt")),
                    dir.filePath(QStringLiteral("list.qd"))};
            }},
        {"list export", "out.txt",
            [&](const QDir& dir) {
                ssqFile(dir);
                bets(dir);
                // The list file comes from an uncut import, so the export has a real list to read.
                runProgram(kCli,
                    {QStringLiteral("list"), QStringLiteral("import"), dir.filePath(QStringLiteral("ssq.vrd")),
                        dir.filePath(QStringLiteral("in.txt")), dir.filePath(QStringLiteral("list.qd"))});
                writeFile(dir.filePath(QStringLiteral("out.txt")), "the old text");
            },
            [](const QDir& dir) {
                return QStringList{QStringLiteral("list"), QStringLiteral("export"),
                    dir.filePath(QStringLiteral("ssq.vrd")), dir.filePath(QStringLiteral("list.qd")),
                    dir.filePath(QStringLiteral("out.txt"))};
            }},
        {"wheel build", "whls.vrw",
            [](const QDir& dir) {
                dir.mkpath(QStringLiteral("wheels"));
                writeFile(dir.filePath(QStringLiteral("wheels/C_7_3_2.txt")),
                    "C(7,3,2)<=7\n1 2 4\n2 3 5\n3 4 6\n4 5 7\n5 6 1\n6 7 2\n7 1 3\n");
                writeFile(
                    dir.filePath(QStringLiteral("wheels/C_5_3_2.txt")), "C(5,3,2)<=4\n1 2 3\n1 4 5\n2 3 4\n2 3 5\n");
                writeFile(dir.filePath(QStringLiteral("whls.vrw")), "the old table");
            },
            [](const QDir& dir) {
                return QStringList{QStringLiteral("wheel"), QStringLiteral("build"),
                    dir.filePath(QStringLiteral("whls.vrw")), dir.filePath(QStringLiteral("wheels")),
                    QStringLiteral("--maxv"), QStringLiteral("7"), QStringLiteral("--minv"), QStringLiteral("5"),
                    QStringLiteral("--maxk"), QStringLiteral("3"), QStringLiteral("--maxt"), QStringLiteral("2")};
            }},
    };
    for (const Command& command : commands) {
        qint64 newSize = 0;
        {
            QTemporaryDir dir;
            command.prepare(QDir(dir.path()));
            QByteArray err;
            // Any error output is printed with the failure so a broken setup shows its cause.
            ASSERT_EQ(runProgram(kCli, command.args(QDir(dir.path())), nullptr, &err), 0)
                << command.what << ": " << err.toStdString();
            newSize = QFileInfo(dir.filePath(QString::fromLatin1(command.target))).size();
        }
        for (const qint64 cut : cutsFor(newSize)) {
            QTemporaryDir dir;
            command.prepare(QDir(dir.path()));
            const auto before = snapshot(dir.path());
            QByteArray err;
            // The last argument is the byte limit for the child's files; a cut run must exit with
            // 1.
            EXPECT_EQ(runProgram(kCli, command.args(QDir(dir.path())), nullptr, &err, {}, cut), 1)
                << command.what << " cut at " << cut;
            EXPECT_TRUE(snapshot(dir.path()) == before) << command.what << " cut at " << cut;
            const QString expected
                = kFailed + u'\n' + detailFor(dir.filePath(QString::fromLatin1(command.target)), kTooLarge) + u'\n';
            EXPECT_TRUE(QString::fromUtf8(err).contains(expected))
                << command.what << " cut at " << cut << ": " << err.toStdString();
        }
    }
}

TEST(SafeSave, SaysWhyItCannotSave)
{
    QTemporaryDir dir;
    // A folder named like a data file, so saving to that name finds a folder there.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder.vrd")));
    // A plain file that the second case uses as if it were a folder.
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("plain")), "a file"));
    struct Case {
        const char* what;
        QString path;
        QString reason;
    };
    // A missing folder and a file in a folder's place give the same reason; 300 characters is
    // longer than common file systems allow for one name.
    const Case cases[] = {
        {"folder missing", dir.filePath(QStringLiteral("missing/x.vrd")), QStringLiteral("文件夹不存在")},
        {"folder is a file", dir.filePath(QStringLiteral("plain/x.vrd")), QStringLiteral("文件夹不存在")},
        {"target is a folder", dir.filePath(QStringLiteral("folder.vrd")), QStringLiteral("同名的文件夹已经存在")},
        {"no name", QString(), QStringLiteral("没有文件名")},
        {"name too long", dir.filePath(QString(300, u'n')), QStringLiteral("文件名太长")},
    };
    for (const Case& c : cases) {
        const SaveResult result = saveFile(c.path, "bytes");
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.reason, c.reason) << c.what;
    }
    // The listing skips folders, so only "plain" shows: no failed save left a file behind.
    EXPECT_TRUE(snapshot(dir.path()) == (std::map<QString, QByteArray>{{QStringLiteral("plain"), "a file"}}));

    // The reasons a full disk and its kin give.
    EXPECT_EQ(saveErrorReason(ENOSPC), QStringLiteral("磁盘已满"));
    EXPECT_EQ(saveErrorReason(EDQUOT), QStringLiteral("超出了磁盘配额"));
    EXPECT_EQ(saveErrorReason(EFBIG), kTooLarge);
    EXPECT_EQ(saveErrorReason(EROFS), QStringLiteral("磁盘是只读的"));

    // An empty file is a file too, and a save replaces the old one whole.
    const QString path = dir.filePath(QStringLiteral("plain"));
    // An empty file is saved as a zero-length file rather than refused.
    EXPECT_TRUE(saveFile(path, {}).ok);
    EXPECT_EQ(readFile(path), QByteArray());
    EXPECT_TRUE(saveFile(path, "new").ok);
    // The short new content replaces the old whole, and no other file remains in the folder.
    EXPECT_TRUE(snapshot(dir.path()) == (std::map<QString, QByteArray>{{QStringLiteral("plain"), "new"}}));
}

// Saving over a data file whose draws could not all be read keeps the old file beside it first.
class DamagedFileSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Writes 40 draws and then cuts 25 bytes off the end, so the load succeeds but reports
        // damage.
        writeDataFile(path(), "ssq", 40);
        QByteArray bytes = readFile(path());
        // The draw block loses its end, as a file cut off by a crash would.
        bytes.chop(25);
        ASSERT_TRUE(writeFile(path(), bytes));
        // The damaged bytes, which the kept copy must match exactly.
        m_old = bytes;
        const DataFileLoad load = loadDataFile(path());
        ASSERT_TRUE(load.ok);
        ASSERT_EQ(load.error, QStringLiteral("文件数据损坏！"));
        m_type = load.contents.type;
        m_draws = load.contents.draws;
        // Adds draw 41 after the 40 written, so the save has new content to write.
        m_draws.push_back(makeDraw(41, {1, 2, 3, 4, 5, 6}, 7));
    }

    QString path() const { return m_dir.filePath(QStringLiteral("ssq.vrd")); }
    // The name under which a save keeps the damaged original.
    QString copyPath() const { return path() + QStringLiteral(".damaged"); }

    QTemporaryDir m_dir;
    QByteArray m_old;
    TYPESTRUCT m_type{};
    std::vector<NUMSTRUCT> m_draws;
};

TEST_F(DamagedFileSave, KeepsTheOldFileAsDamagedAndSaysSo)
{
    // An older copy of that name gives way.
    ASSERT_TRUE(writeFile(copyPath(), "an older copy"));
    PromptRecorder prompts;
    // The one prompt must carry this text; problems() lists any prompt that differs.
    prompts.expect(QStringLiteral("文件已保存。"));
    // The trailing true is what sets this call apart from the next test, whose call without it
    // shows nothing and keeps no copy.
    ASSERT_TRUE(saveTypeDocument(path(), path(), m_type, m_draws, nullptr, true));
    EXPECT_TRUE(prompts.problems().isEmpty()) << prompts.problems().join(u'\n').toStdString();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(
        prompts.shown()[0].detail, QStringLiteral("原来损坏的文件已保留为：") + QDir::toNativeSeparators(copyPath()));
    EXPECT_EQ(prompts.shown()[0].icon, Prompt::Icon::Information);
    // The older copy of that name has been replaced by the damaged bytes.
    EXPECT_EQ(readFile(copyPath()), m_old);
    const DataFileLoad saved = loadDataFile(path());
    EXPECT_TRUE(saved.error.isEmpty());
    EXPECT_EQ(saved.contents.draws.size(), m_draws.size());
    // The saved file reloads with no error, every draw, and one source.
    EXPECT_EQ(saved.contents.sources.size(), 1u);
}

TEST_F(DamagedFileSave, AFileThatWasReadWholeKeepsNoCopy)
{
    PromptRecorder prompts;
    // The same damaged draws, saved without the trailing flag.
    ASSERT_TRUE(saveTypeDocument(path(), path(), m_type, m_draws));
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(copyPath()));
}

// The copy is written before the data file, so cutting it must stop the whole save.
TEST_F(DamagedFileSave, NothingIsSavedWhenTheCopyCannotBeKept)
{
    ASSERT_TRUE(writeFile(copyPath(), "an older copy"));
    // Each cut is below the damaged file's size, so writing the copy always fails.
    for (const qint64 cut : cutsFor(m_old.size())) {
        const auto before = snapshot(m_dir.path());
        PromptRecorder prompts;
        prompts.expect(kFailed);
        {
            const FileSizeLimit limit(cut);
            EXPECT_FALSE(saveTypeDocument(path(), path(), m_type, m_draws, nullptr, true)) << "cut at " << cut;
        }
        EXPECT_TRUE(prompts.problems().isEmpty()) << prompts.problems().join(u'\n').toStdString();
        ASSERT_EQ(prompts.shown().size(), 1);
        // The message names the copy, not the data file, since the copy is the write that failed.
        EXPECT_EQ(prompts.shown()[0].detail, detailFor(copyPath(), kTooLarge)) << "cut at " << cut;
        // The data file and the older copy both stay as they were.
        EXPECT_TRUE(snapshot(m_dir.path()) == before) << "cut at " << cut;
    }
}

TEST_F(DamagedFileSave, ADamagedSourceBlockKeepsTheCopyWhenSavingOverItsOwnFile)
{
    // Starts from a whole 40-draw file, then overwrites 40 bytes from a fixed offset with one
    // filler byte; the load still succeeds.
    writeDataFile(path(), "ssq", 40);
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(106 + 12);
    file.write(QByteArray(40, '\x5a'));
    file.close();
    const QByteArray old = readFile(path());
    const DataFileLoad load = loadDataFile(path());
    ASSERT_TRUE(load.ok);
    PromptRecorder prompts;
    // Without the trailing flag the save still reports the damage first and then that it saved.
    prompts.expect(QStringLiteral("文件数据损坏！"));
    prompts.expect(QStringLiteral("文件已保存。"));
    ASSERT_TRUE(saveTypeDocument(path(), path(), load.contents.type, m_draws));
    EXPECT_TRUE(prompts.problems().isEmpty()) << prompts.problems().join(u'\n').toStdString();
    // The copy holds the file exactly as it was before the save.
    EXPECT_EQ(readFile(copyPath()), old);
}

// The command-line import refuses such a file outright: it has no one to tell about a copy.
TEST_F(DamagedFileSave, ImportCsvRefusesTheFile)
{
    // A CSV of just a header line: the tool refuses the damaged file before it reads any rows.
    ASSERT_TRUE(writeFile(m_dir.filePath(QStringLiteral("in.csv")), "issue,n1,n2,n3,n4,n5,n6,special\n"));
    const auto before = snapshot(m_dir.path());
    QByteArray err;
    EXPECT_EQ(runProgram(kCli, {QStringLiteral("import-csv"), path(), m_dir.filePath(QStringLiteral("in.csv"))},
                  nullptr, &err),
        1);
    // The error output is exactly three lines: the damage message, the file's path, and a line
    // saying nothing was written.
    EXPECT_EQ(QString::fromUtf8(err),
        QStringLiteral("文件数据损坏！\n%1\n没有写入。\n").arg(QDir::toNativeSeparators(path())));
    EXPECT_TRUE(snapshot(m_dir.path()) == before);
}
