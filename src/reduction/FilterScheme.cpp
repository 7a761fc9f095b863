/*
 * Converts a FilterSettings to INI text and back. toIni writes the [FilterSettings] numbers by
 * going through filterKeys(), the [Enabled] boxes through enabledFlags(), then the four zones and
 * the ten groups. Every kInvalid field is written as an empty value. parse first splits the bytes
 * into a hash of sections with parseIni, then reads the fields in the same order through
 * FieldReader and readGroup. The Mode decides whether a bad value aborts the whole read or just
 * becomes kInvalid. save and load add file access and a size limit around these two.
 */
#include "reduction/FilterScheme.h"

#include "reduction/FilterKeys.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <vector>

namespace sarvello::FilterScheme {

namespace {

// One key's value with its 1-based line number, so checks made after splitting can still name the
// line.
struct Line {
    int number = 0;
    QString value;
};
using Section = QHash<QString, Line>;

// Section names, shared by toIni when writing and by parse when looking sections up.
const QString kNumbers = QStringLiteral("FilterSettings");
const QString kEnabled = QStringLiteral("Enabled");
const QString kZones = QStringLiteral("Zones");
const QString kGroups = QStringLiteral("Groups");

// [section], key=value, ';' and '#' comments; keys are matched exactly. A line that is none of these is an error in
// strict mode.
bool parseIni(const QByteArray& bytes, Mode mode, QHash<QString, Section>& sections, QString& error)
{
    // Keys that appear before any [section] header go into the section with the empty name, which
    // parse never reads.
    QString current;
    int number = 0;
    // Lines are split on '\n' only; trimmed() below also removes the '\r' that CRLF files leave at
    // the end of each line.
    for (const QByteArray& raw : bytes.split('\n')) {
        // Counts from 1 and includes blank and comment lines, so the numbers in messages match
        // what an editor shows.
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // indexOf returns -1 when there is no '=' and 0 when the name is empty; lenient mode skips
        // both kinds of line.
        if (equals <= 0) {
            if (mode == Mode::Strict) {
                error = QStringLiteral("第 %1 行不是“名称=值”的形式。").arg(number);
                return false;
            }
            continue;
        }
        // QHash::insert replaces an existing entry, so a key repeated within one section keeps its
        // last value. Example: " SumMin = 12 " gives the key "SumMin" and the value "12".
        sections[current].insert(line.left(equals).trimmed(), Line{number, line.mid(equals + 1).trimmed()});
    }
    return true;
}

// Builds keys from a 1-based row number; for example, key("Zone", 2, "Lo=") gives "Zone2Lo=".
QString key(const char* prefix, int index, const char* suffix = "")
{
    return QString::fromLatin1(prefix) + QString::number(index) + QString::fromLatin1(suffix);
}

// The on/off boxes by their names in [Enabled].
std::vector<std::pair<QString, bool*>> enabledFlags(FilterSettings::Enabled& e)
{
    // The list holds pointers into `e`, so it is only usable while that Enabled lives. Its order
    // sets both the order toIni writes and the order parse reads: the 14 named rows, then
    // Zone1..4, Div1..3, Interval1..5 and Group1..10, 36 entries in all.
    std::vector<std::pair<QString, bool*>> flags = {
        {QStringLiteral("AC"), &e.AC},
        {QStringLiteral("Sum"), &e.Sum},
        {QStringLiteral("Average"), &e.Average},
        {QStringLiteral("SumOdd"), &e.SumOdd},
        {QStringLiteral("Odd"), &e.Odd},
        {QStringLiteral("Big"), &e.Big},
        {QStringLiteral("Success"), &e.Success},
        {QStringLiteral("Repeat"), &e.Repeat},
        {QStringLiteral("TailSame"), &e.TailSame},
        {QStringLiteral("TailHigh"), &e.TailHigh},
        {QStringLiteral("Adjoint"), &e.Adjoint},
        {QStringLiteral("HistoryMostRepeat"), &e.HistoryMostRepeat},
        {QStringLiteral("Span"), &e.Span},
        {QStringLiteral("IntervalBE"), &e.IntervalBE},
    };
    for (int i = 0; i < 4; ++i)
        flags.emplace_back(key("Zone", i + 1), &e.Zone[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i)
        flags.emplace_back(key("Div", i + 1), &e.Div[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 5; ++i)
        flags.emplace_back(key("Interval", i + 1), &e.Interval[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 10; ++i)
        flags.emplace_back(key("Group", i + 1), &e.Group[static_cast<std::size_t>(i)]);
    return flags;
}

QString valueText(int value)
{
    // kInvalid is written as an empty value, and FieldReader::read turns an empty value back into
    // kInvalid, so an invalid field survives a save followed by a load.
    return value == FilterSettings::kInvalid ? QString() : QString::number(value);
}

// Reads the fields of one section. In strict mode a value that is neither empty nor a number the edit could hold
// fails the whole read.
class FieldReader {
public:
    // Holds a reference to the caller's error string, so the reader must not outlive that string.
    FieldReader(Mode mode, QString& error) : m_mode(mode), m_error(error) { }

    // A missing key and an empty value both give kInvalid without an error, so a file with fewer
    // keys still reads in strict mode.
    bool read(const Section& section, const QString& sectionName, const QString& name, int chars, int& out)
    {
        const auto it = section.constFind(name);
        if (it == section.constEnd()) {
            out = FilterSettings::kInvalid;
            return true;
        }
        if (it->value.isEmpty()) {
            out = FilterSettings::kInvalid;
            return true;
        }
        // The command line takes any whole number that fits; the pages only what their edits hold.
        if (isFieldNumber(it->value, m_mode == Mode::Lenient ? 9 : chars)) {
            out = it->value.toInt();
            return true;
        }
        // out is set to kInvalid before the mode check, so a rejected value never leaves an older
        // number in place in either mode.
        out = FilterSettings::kInvalid;
        if (m_mode == Mode::Lenient)
            return true;
        m_error = QStringLiteral("第 %1 行：[%2] 中 %3 的值“%4”不是最多 %5 位的整数。")
                      .arg(it->number)
                      .arg(sectionName, name, it->value)
                      .arg(chars);
        return false;
    }

    // Only the exact text "1" turns a box on. A missing key or "0" means off without an error; any
    // other text means off in lenient mode and is an error naming the line in strict mode.
    bool flag(const Section& section, const QString& name, bool& out)
    {
        const auto it = section.constFind(name);
        out = it != section.constEnd() && it->value == QLatin1String("1");
        if (m_mode == Mode::Lenient || it == section.constEnd() || it->value == QLatin1String("0") || out)
            return true;
        m_error
            = QStringLiteral("第 %1 行：[Enabled] 中 %2 的值“%3”应为 0 或 1。").arg(it->number).arg(name, it->value);
        return false;
    }

private:
    Mode m_mode;
    QString& m_error;
};

// Reads Group<index+1> as comma-separated numbers into group.numbers, which starts empty; a
// missing key leaves it empty. Example: " 12, 3,,7" skips the empty part and ends as {3, 7, 12}
// after the sort.
bool readGroup(const Section& groups, int index, Mode mode, FilterSettings::Group& group, QString& error)
{
    const QString name = key("Group", index + 1);
    const auto it = groups.constFind(name);
    if (it == groups.constEnd())
        return true;
    for (const QString& part : it->value.split(u',', Qt::SkipEmptyParts)) {
        const QString text = part.trimmed();
        // -1 marks text that isFieldNumber rejects at 3 characters; values from 256 to 999 pass
        // that test and are caught by the range check below.
        const int value = isFieldNumber(text, 3) ? text.toInt() : -1;
        const bool duplicate
            = value >= 0 && std::find(group.numbers.begin(), group.numbers.end(), value) != group.numbers.end();
        // In lenient mode a repeated number is dropped and the rest are kept, so "3,7,3" reads as
        // {3, 7}.
        if (duplicate && mode == Mode::Lenient)
            continue;
        if (value < 0 || value > 255 || duplicate) {
            if (mode == Mode::Strict) {
                error = QStringLiteral("第 %1 行：[Groups] 中 %2 的号码“%3”无效。").arg(it->number).arg(name, text);
                return false;
            }
            // An invalid member makes the group's value invalid, and an empty group is off, like any row with an
            // invalid field.
            group.numbers.clear();
            return true;
        }
        group.numbers.push_back(static_cast<uint8_t>(value));
    }
    // Numbers are stored in ascending order, whatever their order in the file.
    std::sort(group.numbers.begin(), group.numbers.end());
    return true;
}

} // namespace

QByteArray toIni(const FilterSettings& settings)
{
    QString text = QStringLiteral("; Sarvello 过滤方案\n[%1]\n").arg(kNumbers);
    for (const FilterKey& k : filterKeys())
        text += k.key() + u'=' + valueText(settings.*k.field) + u'\n';
    text += QStringLiteral("\n[%1]\n").arg(kEnabled);
    // enabledFlags hands out non-const pointers, so it runs over a copy rather than over the const
    // settings.
    FilterSettings copy = settings;
    for (const auto& [name, on] : enabledFlags(copy.enabled))
        text += name + (*on ? QStringLiteral("=1\n") : QStringLiteral("=0\n"));
    text += QStringLiteral("\n[%1]\n").arg(kZones);
    for (int i = 0; i < 4; ++i) {
        const FilterSettings::Zone& zone = settings.zones[static_cast<std::size_t>(i)];
        text += key("Zone", i + 1, "Lo=") + valueText(zone.lo) + u'\n';
        text += key("Zone", i + 1, "Hi=") + valueText(zone.hi) + u'\n';
        text += key("Zone", i + 1, "Min=") + valueText(zone.min) + u'\n';
        text += key("Zone", i + 1, "Max=") + valueText(zone.max) + u'\n';
    }
    text += QStringLiteral("\n[%1]\n").arg(kGroups);
    for (int i = 0; i < 10; ++i) {
        const FilterSettings::Group& group = settings.groups[static_cast<std::size_t>(i)];
        QStringList numbers;
        for (const uint8_t n : group.numbers)
            numbers.append(QString::number(n));
        // Numbers are joined with ',' and no spaces, e.g. Group1=3,7,12; an empty group writes
        // "Group1=".
        text += key("Group", i + 1, "=") + numbers.join(u',') + u'\n';
        text += key("Group", i + 1, "Min=") + valueText(group.min) + u'\n';
        text += key("Group", i + 1, "Max=") + valueText(group.max) + u'\n';
    }
    return text.toUtf8();
}

bool save(const QString& path, const FilterSettings& settings, QString& error)
{
    const QByteArray bytes = toIni(settings);
    QSaveFile file(path);
    // A short write counts as a failure; without commit(), QSaveFile discards its temporary file
    // and leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Builds into a local FilterSettings and assigns `out` only at the end, so a strict failure leaves
// the caller's settings unchanged. In lenient mode none of the steps can fail, so parse returns
// true. A missing key gives kInvalid, not the struct's default value.
bool parse(const QByteArray& bytes, Mode mode, FilterSettings& out, QString& error)
{
    QHash<QString, Section> sections;
    if (!parseIni(bytes, mode, sections, error))
        return false;
    if (mode == Mode::Strict && !sections.contains(kNumbers)) {
        error = QStringLiteral("文件中没有 [FilterSettings] 一节，不是过滤方案文件。");
        return false;
    }
    // QHash::value returns an empty Section for an absent name, so every lookup in that section
    // simply misses.
    const Section numbers = sections.value(kNumbers);
    const Section on = sections.value(kEnabled);
    const Section zones = sections.value(kZones);
    const Section groups = sections.value(kGroups);
    FilterSettings s;
    FieldReader reader(mode, error);
    for (const FilterKey& k : filterKeys()) {
        // The field width comes from the key table; the first failing field stops the read with
        // its message already in `error`.
        if (!reader.read(numbers, kNumbers, k.key(), k.chars, s.*k.field))
            return false;
    }
    for (const auto& [name, flag] : enabledFlags(s.enabled)) {
        if (!reader.flag(on, name, *flag))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        FilterSettings::Zone& zone = s.zones[static_cast<std::size_t>(i)];
        // Zone bounds and counts are read with a limit of 2 characters; group counts below use a
        // limit of 1.
        if (!reader.read(zones, kZones, key("Zone", i + 1, "Lo"), 2, zone.lo)
            || !reader.read(zones, kZones, key("Zone", i + 1, "Hi"), 2, zone.hi)
            || !reader.read(zones, kZones, key("Zone", i + 1, "Min"), 2, zone.min)
            || !reader.read(zones, kZones, key("Zone", i + 1, "Max"), 2, zone.max))
            return false;
    }
    for (int i = 0; i < 10; ++i) {
        FilterSettings::Group& group = s.groups[static_cast<std::size_t>(i)];
        if (!reader.read(groups, kGroups, key("Group", i + 1, "Min"), 1, group.min)
            || !reader.read(groups, kGroups, key("Group", i + 1, "Max"), 1, group.max)
            || !readGroup(groups, i, mode, group, error))
            return false;
    }
    out = std::move(s);
    return true;
}

bool load(const QString& path, Mode mode, FilterSettings& settings, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法打开文件 %1。").arg(path);
        return false;
    }
    // Rejects a file that is already known to be over the limit without reading it.
    if (file.size() > kMaxFileSize) {
        error = QStringLiteral("文件 %1 太大，不是过滤方案文件。").arg(path);
        return false;
    }
    // Reads one byte past the limit, so a file that yields more bytes than size() reported is
    // still caught by the check below.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) {
        error = QStringLiteral("文件 %1 太大，不是过滤方案文件。").arg(path);
        return false;
    }
    return parse(bytes, mode, settings, error);
}

} // namespace sarvello::FilterScheme
