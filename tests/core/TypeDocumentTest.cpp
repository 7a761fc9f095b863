/*
 * Tests saveTypeDocument, which writes a type record and its draws to a target file and takes the
 * update sources from the file the type was opened from. The fixture writes original.vrd with
 * twenty draws and sources in two of the kSourceSlots slots, then reloads it. It appends one more
 * draw, so the draws being saved differ from those on disk. The tests cover saving elsewhere and
 * in place, a missing or damaged source file, and failures. Each failure must leave every file
 * unchanged and show one error prompt.
 */
#include "core/TypeDocument.h"
#include "core/DataFile.h"
#include "core/TypeContext.h"

#include "support/PromptRecorder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

bool sameSource(const DATAUPDATEURL& a, const DATAUPDATEURL& b)
{
    // Compares the whole url and format arrays, including the bytes after the terminator, so any
    // difference in the stored buffers counts.
    return std::equal(a.url, a.url + sizeof a.url, b.url) && std::equal(a.format, a.format + sizeof a.format, b.format);
}

// Draws match only when the counts agree and each record is byte-identical under memcmp, padding
// included.
bool sameDraws(const std::vector<NUMSTRUCT>& a, const std::vector<NUMSTRUCT>& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
            [](const NUMSTRUCT& x, const NUMSTRUCT& y) { return std::memcmp(&x, &y, sizeof x) == 0; });
}

class SaveTypeDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_context.setDataDir(m_temp.path());
        // The type as the program holds it after opening original.vrd: sources in slots 2 and 5.
        m_sources.resize(kSourceSlots);
        m_sources[1] = makeSource("http://example.org/ssq.html", "[期号] [号码:6] [特别号]");
        m_sources[4] = makeSource("http://example.net/ssq.txt", "[期号],[号码:6],[特别号]");
        TYPESTRUCT type = makeType("双色球", 1, 33, 6, 16);
        // An empty string back means the write succeeded.
        ASSERT_EQ(saveDataFile(path(QStringLiteral("original.vrd")), type, m_sources, makeHistory(20)), QString());
        const DataFileLoad load = loadDataFile(path(QStringLiteral("original.vrd")));
        ASSERT_TRUE(load.ok);
        m_type = load.contents.type;
        m_draws = load.contents.draws;
        // The user added a draw since.
        m_draws.push_back(makeDraw(21, {1, 2, 3, 4, 5, 6}, 7));
    }

    QString path(const QString& name) const { return m_temp.filePath(name); }
    // The file of a type opened by a path relative to the data directory.
    QString inDataDir(const QString& name)
    {
        // Opening with a bare name makes the context join it to the data directory, which SetUp
        // pointed at the temporary directory. The returned path is therefore original.vrd there.
        m_context.open(m_type, name);
        return m_context.filePath();
    }

    void expectSourcesKept(const DataFileContents& saved) const
    {
        // The two filled slots come back as a list of two, in slot order, and the record's
        // urlCount matches.
        ASSERT_EQ(saved.sources.size(), 2u);
        EXPECT_TRUE(sameSource(*saved.sources[0], *m_sources[1]));
        EXPECT_TRUE(sameSource(*saved.sources[1], *m_sources[4]));
        EXPECT_EQ(saved.type.urlCount, 2);
    }

    QTemporaryDir m_temp;
    TypeContext m_context;
    UpdateSources m_sources;
    TYPESTRUCT m_type{};
    std::vector<NUMSTRUCT> m_draws;
};

} // namespace

TEST_F(SaveTypeDocument, KeepsTheSourcesOfTheFileTheTypeWasOpenedFrom)
{
    struct Case {
        const char* what;
        QString target;
        QString sourceFile;
    };
    // The in-place save comes last because it overwrites original.vrd with 21 draws, and the
    // earlier cases check that the original still holds 20. inDataDir runs while the array is
    // built and opens the fixture's context.
    const Case cases[] = {
        {"save as", path(QStringLiteral("copy.vrd")), path(QStringLiteral("original.vrd"))},
        {"save as, path in the data directory", path(QStringLiteral("copy2.vrd")),
            inDataDir(QStringLiteral("original.vrd"))},
        {"save", path(QStringLiteral("original.vrd")), path(QStringLiteral("original.vrd"))},
    };
    for (const Case& c : cases) {
        PromptRecorder prompts;
        TYPESTRUCT written{};
        // written receives the record as stored, which must equal the record read back, byte for
        // byte.
        ASSERT_TRUE(saveTypeDocument(c.target, c.sourceFile, m_type, m_draws, &written)) << c.what;
        EXPECT_TRUE(prompts.shown().isEmpty()) << c.what;
        const DataFileLoad saved = loadDataFile(c.target);
        ASSERT_TRUE(saved.ok) << c.what;
        EXPECT_TRUE(saved.error.isEmpty()) << c.what;
        expectSourcesKept(saved.contents);
        EXPECT_TRUE(sameDraws(saved.contents.draws, m_draws)) << c.what;
        EXPECT_EQ(std::memcmp(&written, &saved.contents.type, sizeof written), 0) << c.what;
        // Saving elsewhere leaves the original as it was.
        if (c.target != path(QStringLiteral("original.vrd"))) {
            EXPECT_EQ(loadDataFile(path(QStringLiteral("original.vrd"))).contents.draws.size(), 20u) << c.what;
        }
    }
}

TEST_F(SaveTypeDocument, WritesNoSourcesWhenTheirFileIsGoneOrTheTypeHasNone)
{
    struct Case {
        const char* what;
        bool removeOriginal;
        int urlCount;
    };
    // With the original removed, a urlCount of 2 points at sources that cannot be read; with
    // urlCount 0 there are none to copy. Either way the save succeeds without a prompt.
    const Case cases[] = {{"file deleted", true, 2}, {"type without sources", false, 0}};
    for (const Case& c : cases) {
        if (c.removeOriginal) {
            ASSERT_TRUE(QFile::remove(path(QStringLiteral("original.vrd"))));
        }
        TYPESTRUCT type = m_type;
        type.urlCount = static_cast<uint8_t>(c.urlCount);
        PromptRecorder prompts;
        TYPESTRUCT written{};
        const QString target = path(QStringLiteral("saved.vrd"));
        ASSERT_TRUE(saveTypeDocument(target, path(QStringLiteral("original.vrd")), type, m_draws, &written)) << c.what;
        EXPECT_TRUE(prompts.shown().isEmpty()) << c.what;
        // The record says what the file holds: no URL block, the draws right after the type record.
        EXPECT_EQ(written.urlCount, 0) << c.what;
        EXPECT_EQ(written.urlBlockSize, 0) << c.what;
        const DataFileLoad saved = loadDataFile(target);
        ASSERT_TRUE(saved.ok) << c.what;
        EXPECT_TRUE(saved.error.isEmpty()) << c.what;
        EXPECT_TRUE(saved.contents.sources.empty()) << c.what;
        EXPECT_TRUE(sameDraws(saved.contents.draws, m_draws)) << c.what;
    }
}

TEST_F(SaveTypeDocument, SavesTheDrawsWhenTheSourceBlockIsDamaged)
{
    QFile original(path(QStringLiteral("original.vrd")));
    ASSERT_TRUE(original.open(QIODevice::ReadWrite));
    // Overwrites 40 bytes with 0x5a, starting at offset 118 of the original file. The save is
    // expected to report damaged data once and still write the draws, without sources.
    original.seek(106 + 12);
    original.write(QByteArray(40, '\x5a'));
    original.close();

    PromptRecorder prompts;
    // The prompt named here is the one this save is expected to show.
    prompts.expect(QStringLiteral("文件数据损坏！"));
    const QString target = path(QStringLiteral("saved.vrd"));
    // Still returns true, because damaged sources do not stop the draws from being written.
    ASSERT_TRUE(saveTypeDocument(target, path(QStringLiteral("original.vrd")), m_type, m_draws));
    EXPECT_TRUE(prompts.problems().isEmpty()) << prompts.problems().join(u'\n').toStdString();
    const DataFileLoad saved = loadDataFile(target);
    ASSERT_TRUE(saved.ok);
    EXPECT_TRUE(saved.contents.sources.empty());
    EXPECT_TRUE(sameDraws(saved.contents.draws, m_draws));
}

TEST_F(SaveTypeDocument, AFailedSaveSaysSoAndLeavesTheTargetUntouched)
{
    // A plain file where a folder is expected makes plain-file/x.vrd impossible to create.
    // folder.vrd is a non-empty directory, so no file can replace it.
    ASSERT_TRUE(writeFile(path(QStringLiteral("plain-file")), "not a folder"));
    ASSERT_TRUE(QDir(m_temp.path()).mkpath(QStringLiteral("folder.vrd/inside")));
    struct Case {
        const char* what;
        QString target;
        std::vector<NUMSTRUCT> draws;
        QString message;
    };
    // 65536 draws is one more than the 65535 the message names. The save fails even though the
    // target is the original file, which must stay byte-identical.
    std::vector<Case> cases = {
        {"folder missing", path(QStringLiteral("plain-file/x.vrd")), m_draws, QStringLiteral("无法保存文件")},
        {"target is a folder", path(QStringLiteral("folder.vrd")), m_draws, QStringLiteral("无法保存文件")},
        {"no target", QString(), m_draws, QStringLiteral("无法保存文件")},
        {"history too long", path(QStringLiteral("original.vrd")), makeHistory(65536),
            QStringLiteral("开奖记录超过 65535 期，无法保存！")},
    };
    // A name so long that no temporary file can be made beside it: the old file must stay, also for root.
    const QString longName = path(QString(250, QLatin1Char('n')) + QStringLiteral(".vrd"));
    ASSERT_TRUE(writeFile(longName, "old contents"));
    cases.push_back({"no room for the temporary file", longName, m_draws, QStringLiteral("无法保存文件")});
    // Root is not stopped by read-and-execute-only permissions, so the locked-folder case runs
    // only for other users.
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir(m_temp.path()).mkdir(QStringLiteral("locked")));
        ASSERT_TRUE(writeFile(path(QStringLiteral("locked/old.vrd")), "old contents"));
        QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        cases.push_back(
            {"folder read-only", path(QStringLiteral("locked/old.vrd")), m_draws, QStringLiteral("无法保存文件")});
    }
    const QByteArray originalBefore = readFile(path(QStringLiteral("original.vrd")));
    for (const Case& c : cases) {
        // Reads the bytes before the call and again after, for a missing file or a folder too, so
        // the comparison shows that nothing appeared or changed.
        const QByteArray before = readFile(c.target);
        PromptRecorder prompts;
        prompts.expect(c.message);
        EXPECT_FALSE(saveTypeDocument(c.target, path(QStringLiteral("original.vrd")), m_type, c.draws)) << c.what;
        EXPECT_TRUE(prompts.problems().isEmpty()) << c.what << ": " << prompts.problems().join(u'\n').toStdString();
        // Each failure shows exactly one prompt, and it carries the error icon.
        ASSERT_EQ(prompts.shown().size(), 1) << c.what;
        EXPECT_EQ(prompts.shown()[0].icon, Prompt::Icon::Error) << c.what;
        EXPECT_EQ(readFile(c.target), before) << c.what;
    }
    // The history-too-long case targeted original.vrd, so this confirms it too was left alone. No
    // file was created under plain-file, and folder.vrd still holds its subfolder.
    EXPECT_EQ(readFile(path(QStringLiteral("original.vrd"))), originalBefore);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("plain-file/x.vrd"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.vrd/inside"))).isDir());
    // Restores write permission so that cleanup of the temporary directory can delete locked.
    QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
