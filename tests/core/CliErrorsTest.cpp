#include "core/DataFile.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;
using namespace sarvello::test;

namespace {

const QString kCli = QStringLiteral(SARVELLO_BINARY_DIR "/bin/sarvello-cli");

// Every file a command reads, given once good and once as a path that cannot be read: the command must fail with
// exit code 1 and a Chinese message that names that path.
class CliErrorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TYPESTRUCT type = makeType("ssq", 1, 33, 6, 16);
        ASSERT_EQ(saveDataFile(good(QStringLiteral("VRD")), type, {}, makeHistory(12)), QString());
        ASSERT_TRUE(writeFile(good(QStringLiteral("TXT")), "01 02 03 04 05 06 +07\r\n"));
        ASSERT_TRUE(writeFile(good(QStringLiteral("CSV")), "issue\n"));
        ASSERT_TRUE(writeFile(good(QStringLiteral("PAGE")), "nothing here\n"));
        ASSERT_EQ(runProgram(kCli,
                      {QStringLiteral("list"), QStringLiteral("import"), good(QStringLiteral("VRD")),
                          good(QStringLiteral("TXT")), good(QStringLiteral("QD"))}),
            0);
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("wheels")));
    }

    // The good file a placeholder stands for.
    QString good(const QString& placeholder) const
    {
        static const QMap<QString, QString> names{{QStringLiteral("VRD"), QStringLiteral("t.vrd")},
            {QStringLiteral("QD"), QStringLiteral("t.qd")}, {QStringLiteral("TXT"), QStringLiteral("in.txt")},
            {QStringLiteral("CSV"), QStringLiteral("in.csv")}, {QStringLiteral("PAGE"), QStringLiteral("page.txt")},
            {QStringLiteral("WHEELS"), QStringLiteral("wheels")}, {QStringLiteral("OUT"), QStringLiteral("out.x")}};
        return names.contains(placeholder) ? m_dir.filePath(names[placeholder]) : placeholder;
    }

    QStringList expand(const char* const (&words)[12], const QString& bad) const
    {
        QStringList args;
        for (const char* word : words) {
            if (word == nullptr)
                break;
            const QString w = QString::fromUtf8(word);
            args << (w == QStringLiteral("BAD") ? bad : good(w));
        }
        return args;
    }

    QTemporaryDir m_dir;
};

// The command's own standard error. A GUI application on a machine without a session (the painting commands run
// one) has Qt note where it keeps its runtime files; that line is the machine's, not the command's.
QString errorsOf(const QByteArray& err)
{
    QStringList lines = QString::fromUtf8(err).split(u'\n');
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("QStandardPaths: ")); });
    return lines.join(u'\n');
}

// What is left of a message once the path and the name of the program's Data folder are taken out holds no Latin
// letters: it is Chinese.
bool chineseApartFrom(QString text, const QString& path)
{
    text.remove(QDir::toNativeSeparators(path)).remove(QStringLiteral("Data"));
    return !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) && !text.trimmed().isEmpty();
}

bool builtWithCharts()
{
    return runProgram(kCli, {QStringLiteral("trend"), QStringLiteral("--help")}) == 0;
}

} // namespace

TEST_F(CliErrorsTest, AFileThatCannotBeReadIsNamedInChinese)
{
    struct Case {
        const char* const words[12]; // BAD: the path that cannot be read; other capitals: good files
        bool dataFile = true; // BAD is the data file: the message is exactly the open failure with its cause
        bool needsCharts = false;
        bool folderIsGood = false; // BAD is a folder the command reads, so a folder is no bad case
    };
    const Case cases[] = {
        {{"info", "BAD"}},
        {{"draws", "BAD", "--csv"}},
        {{"import-csv", "BAD", "CSV"}},
        {{"metrics", "BAD", "1", "2", "3", "4", "5", "6"}},
        {{"reduce", "BAD", "--numbers", "1,2,3,4,5,6,7", "--k", "6"}},
        {{"smartpick", "BAD", "--numbers", "1,2,3,4,5,6,7", "--count", "1"}},
        {{"coldpick", "BAD", "--window", "10"}},
        {{"stats", "BAD"}},
        {{"golden", "BAD"}},
        {{"curve", "BAD"}},
        {{"probability", "BAD"}},
        {{"trend", "BAD", "OUT"}, true, true},
        {{"parse", "BAD", "PAGE", "--format", "[d1:*]"}},
        {{"update", "VRD", "BAD"}},
        {{"list", "export", "BAD", "QD", "OUT"}},
        {{"list", "import", "BAD", "TXT", "OUT"}},
        {{"list", "check", "BAD", "QD", "--issue", "1"}},
        {{"list", "pdf", "BAD", "QD", "OUT"}, true, true},
        // The other files the commands read.
        {{"import-csv", "VRD", "BAD"}, false},
        {{"parse", "VRD", "BAD", "--format", "[d1:*]"}, false},
        {{"reduce", "VRD", "--numbers", "1,2,3,4,5,6,7", "--k", "6", "--filters", "BAD"}, false},
        {{"list", "info", "BAD"}, false},
        {{"list", "export", "VRD", "BAD", "OUT"}, false},
        {{"list", "import", "VRD", "BAD", "OUT"}, false},
        {{"list", "check", "VRD", "BAD", "--issue", "1"}, false},
        {{"wheel", "info", "--table", "BAD"}, false},
        {{"wheel", "lookup", "5", "3", "2", "--table", "BAD"}, false},
        {{"wheel", "build", "OUT", "BAD", "--maxv", "5", "--minv", "5", "--maxk", "3", "--maxt", "2"}, false, false,
            true},
        {{"type", "list", "--dir", "BAD"}, false, false, true},
    };
    const bool charts = builtWithCharts();
    const struct {
        QString path;
        QString reason;
        bool folder;
    } badPaths[] = {
        {m_dir.filePath(QStringLiteral("missing.x")), QStringLiteral("文件不存在"), false},
        {m_dir.filePath(QStringLiteral("no/such/file.x")), QStringLiteral("文件夹不存在"), false},
        {m_dir.filePath(QStringLiteral("wheels")), QStringLiteral("这是一个文件夹，不是文件"), true},
    };
    // A plain file in the way of a folder: no folder can be made there.
    ASSERT_TRUE(writeFile(m_dir.filePath(QStringLiteral("plain")), "x"));
    for (const Case& c : cases) {
        if (c.needsCharts && !charts)
            continue;
        for (const auto& bad : badPaths) {
            if (bad.folder && c.folderIsGood)
                continue;
            const QString path
                = c.folderIsGood && !bad.folder ? m_dir.filePath(QStringLiteral("plain/Data")) : bad.path;
            const QStringList args = expand(c.words, path);
            SCOPED_TRACE(args.join(u' ').toStdString());
            QByteArray err;
            EXPECT_EQ(runProgram(kCli, args, nullptr, &err), 1);
            const QString message = errorsOf(err);
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << err.toStdString();
            EXPECT_TRUE(chineseApartFrom(message, path)) << err.toStdString();
            if (c.dataFile) {
                EXPECT_EQ(message,
                    QStringLiteral("文件无法打开！\n%1：%2\n").arg(QDir::toNativeSeparators(path), bad.reason));
            }
        }
    }
}

// A data file that opens but is no data file is named below the program's own message.
TEST_F(CliErrorsTest, ADamagedDataFileIsNamedBelowTheProgramsMessage)
{
    const QString junk = m_dir.filePath(QStringLiteral("junk.vrd"));
    ASSERT_TRUE(writeFile(junk, QByteArray(50, 'j')));
    const QStringList commands[] = {{QStringLiteral("info")}, {QStringLiteral("stats")},
        {QStringLiteral("list"), QStringLiteral("check"), QStringLiteral("--issue"), QStringLiteral("1")}};
    for (QStringList args : commands) {
        args.insert(args.first() == QStringLiteral("list") ? 2 : 1, junk);
        if (args.first() == QStringLiteral("list"))
            args.insert(3, good(QStringLiteral("QD")));
        QByteArray err;
        EXPECT_EQ(runProgram(kCli, args, nullptr, &err), 1) << args.join(u' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(err), QStringLiteral("文件无法识别！\n") + QDir::toNativeSeparators(junk) + u'\n');
    }
}

// Subcommands come from the command table: a wrong one is refused with those that exist, in one message.
TEST_F(CliErrorsTest, UsageErrorsAreChineseAndListTheSubcommands)
{
    struct Case {
        QStringList args;
        const char* firstLine;
    };
    const Case cases[] = {
        {{QStringLiteral("wheel"), QStringLiteral("shuffle")},
            "sarvello-cli：wheel 没有子命令“shuffle”，可用的子命令：info、lookup、build"},
        {{QStringLiteral("list")}, "sarvello-cli：list 缺少子命令，可用的子命令：info、export、import、check、pdf"},
        {{QStringLiteral("type"), QStringLiteral("delete"), QStringLiteral("x")},
            "sarvello-cli：type 没有子命令“delete”，可用的子命令：new、list"},
        {{QStringLiteral("frobnicate")}, nullptr},
        {{QStringLiteral("info")}, "sarvello-cli：缺少参数"},
        {{QStringLiteral("info"), QStringLiteral("a.vrd"), QStringLiteral("b.vrd")}, "sarvello-cli：多余的参数“b.vrd”"},
        {{QStringLiteral("info"), QStringLiteral("a.vrd"), QStringLiteral("--bogus")},
            "sarvello-cli：未知选项 --bogus"},
        {{QStringLiteral("stats"), QStringLiteral("a.vrd"), QStringLiteral("--window")},
            "sarvello-cli：选项 --window 缺少取值"},
        {{QStringLiteral("parse"), QStringLiteral("a.vrd"), QStringLiteral("page")}, "sarvello-cli：缺少选项 --format"},
        {{QStringLiteral("list"), QStringLiteral("check"), QStringLiteral("a.vrd"), QStringLiteral("b.qd")},
            "sarvello-cli：缺少选项 --issue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QByteArray out, err;
        EXPECT_EQ(runProgram(kCli, c.args, &out, &err), 2);
        EXPECT_TRUE(out.isEmpty());
        const QStringList lines = QString::fromUtf8(err).split(u'\n');
        if (c.firstLine)
            EXPECT_EQ(lines.first(), QString::fromUtf8(c.firstLine));
        else
            EXPECT_TRUE(
                lines.first().startsWith(QStringLiteral("sarvello-cli：没有命令“frobnicate”，可用的命令：type、")));
    }
    // The subcommand's usage follows, from the same table as the help.
    QByteArray err, help;
    runProgram(kCli, {QStringLiteral("wheel"), QStringLiteral("shuffle")}, nullptr, &err);
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("wheel"), QStringLiteral("--help")}, &help), 0);
    for (const char* line : {"  wheel info [--table FILE.vrw]\n", "  wheel build FILE.vrw DIR --maxv V"}) {
        EXPECT_TRUE(err.contains(line)) << err.toStdString();
        EXPECT_TRUE(help.contains(line)) << help.toStdString();
    }
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("--help")}, &help), 0);
    EXPECT_TRUE(help.contains("\n  list check FILE.vrd FILE.qd --issue N\n")) << help.toStdString();
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("list"), QStringLiteral("pdf"), QStringLiteral("--help")}, &help), 0);
    EXPECT_TRUE(help.startsWith("用法：sarvello-cli list pdf FILE.vrd FILE.qd OUT.pdf\n")) << help.toStdString();
}

// The overview lists every command that runs; each one's help starts with its synopsis as the overview gives it and
// describes the command in Chinese. The names, options and placeholders stay as scripts type them.
TEST(CliHelp, EveryCommandIsDescribedInChinese)
{
    const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    // Three words in a row are English prose; names and placeholders come alone or in pairs ("pages N").
    const QRegularExpression english(QStringLiteral("\\b[A-Za-z]+ [a-z]+ [a-z]+\\b"));
    QByteArray out;
    ASSERT_EQ(runProgram(kCli, {QStringLiteral("--help")}, &out), 0);
    const QString overview = QString::fromUtf8(out);
    EXPECT_TRUE(overview.startsWith(QStringLiteral("用法：sarvello-cli 命令 [参数...]\n\n命令：\n")))
        << out.constData();
    EXPECT_TRUE(overview.endsWith(QStringLiteral("\n“sarvello-cli 命令 --help” 说明一个命令。\n"))) << out.constData();
    QStringList synopses;
    for (const QString& line : overview.split(u'\n')) {
        if (line.startsWith(QStringLiteral("  ")))
            synopses << line.mid(2);
    }
    ASSERT_GE(synopses.size(), 20) << out.constData();
    QStringList parents;
    for (const QString& synopsis : synopses) {
        // The command's words come before its first argument or option.
        QStringList words;
        for (const QString& word : synopsis.split(u' ')) {
            if (!QRegularExpression(QStringLiteral("^[a-z][a-z0-9-]*$")).match(word).hasMatch())
                break;
            words << word;
        }
        SCOPED_TRACE(synopsis.toStdString());
        ASSERT_FALSE(words.isEmpty());
        if (words.size() > 1 && !parents.contains(words.first()))
            parents << words.first();
        QByteArray help, errors;
        EXPECT_EQ(runProgram(kCli, words + QStringList{QStringLiteral("--help")}, &help, &errors), 0);
        EXPECT_TRUE(errors.isEmpty()) << errors.constData();
        const QString text = QString::fromUtf8(help);
        EXPECT_TRUE(text.startsWith(QStringLiteral("用法：sarvello-cli ") + synopsis + QStringLiteral("\n\n")))
            << help.constData();
        const QString description = text.section(QStringLiteral("\n\n"), 1).trimmed();
        EXPECT_TRUE(description.contains(chinese)) << help.constData();
        EXPECT_FALSE(description.contains(english)) << help.constData();
    }
    // A command with subcommands describes each of them under the synopses.
    EXPECT_EQ(parents, (QStringList{QStringLiteral("type"), QStringLiteral("wheel"), QStringLiteral("list")}));
    for (const QString& parent : parents) {
        SCOPED_TRACE(parent.toStdString());
        QByteArray help;
        EXPECT_EQ(runProgram(kCli, {parent, QStringLiteral("--help")}, &help), 0);
        const QString text = QString::fromUtf8(help);
        EXPECT_TRUE(text.startsWith(QStringLiteral("用法：\n  ") + parent + u' ')) << help.constData();
        const QStringList sections = text.split(QStringLiteral("\n\n"));
        EXPECT_EQ(sections.size(), text.count(QStringLiteral("\n  ") + parent + u' ') + 1) << help.constData();
        for (const QString& section : sections.mid(1)) {
            EXPECT_TRUE(section.startsWith(parent + u' ')) << section.toStdString();
            const QString description = section.section(QStringLiteral("：\n    "), 1);
            EXPECT_TRUE(description.contains(chinese)) << section.toStdString();
            EXPECT_FALSE(description.contains(english)) << section.toStdString();
        }
    }
}
