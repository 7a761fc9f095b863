#include "reduction/FilterSettings.h"

#include <QFile>
#include <QHash>

#include <limits>

namespace sarvello {

namespace {

constexpr qint64 kMaxIniSize = 1024 * 1024;

using Section = QHash<QString, QString>;

// A minimal INI reader: [section], key=value, ';' and '#' comments; keys are matched exactly.
QHash<QString, Section> parseIni(const QByteArray& bytes)
{
    QHash<QString, Section> sections;
    QString current;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        sections[current].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return sections;
}

// A valid field is an unsigned whole number, as the pages' edits accept; anything else is kInvalid.
int number(const Section& section, const QString& key)
{
    const QString text = section.value(key);
    if (text.isEmpty() || text.size() > 9)
        return FilterSettings::kInvalid;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return FilterSettings::kInvalid;
    }
    return text.toInt();
}

bool flag(const Section& section, const QString& key)
{
    return number(section, key) == 1;
}

QString key(const char* prefix, int index, const char* suffix = "")
{
    return QString::fromLatin1(prefix) + QString::number(index) + QString::fromLatin1(suffix);
}

} // namespace

int FilterSettings::intervalA(int row) const
{
    const int values[] = {INTERVALINDEXa1, INTERVALINDEXa2, INTERVALINDEXa3, INTERVALINDEXa4, INTERVALINDEXa5};
    return values[row];
}

int FilterSettings::intervalB(int row) const
{
    const int values[] = {INTERVALINDEXb1, INTERVALINDEXb2, INTERVALINDEXb3, INTERVALINDEXb4, INTERVALINDEXb5};
    return values[row];
}

int FilterSettings::intervalMin(int row) const
{
    const int values[] = {INTERVALJOINT1MIN, INTERVALJOINT2MIN, INTERVALJOINT3MIN, INTERVALJOINT4MIN,
                          INTERVALJOINT5MIN};
    return values[row];
}

int FilterSettings::intervalMax(int row) const
{
    const int values[] = {INTERVALJOINT1MAX, INTERVALJOINT2MAX, INTERVALJOINT3MAX, INTERVALJOINT4MAX,
                          INTERVALJOINT5MAX};
    return values[row];
}

int FilterSettings::remainder(int row) const
{
    const int values[] = {DIVREMAINDER1, DIVREMAINDER2, DIVREMAINDER3};
    return values[row];
}

int FilterSettings::divMin(int row) const
{
    const int values[] = {DIV1Min, DIV2Min, DIV3Min};
    return values[row];
}

int FilterSettings::divMax(int row) const
{
    const int values[] = {DIV1Max, DIV2Max, DIV3Max};
    return values[row];
}

bool FilterSettings::loadIni(const QString& path, FilterSettings& s, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    if (file.size() > kMaxIniSize) {
        error = QStringLiteral("%1 is too large for a filter file").arg(path);
        return false;
    }
    const auto sections = parseIni(file.read(kMaxIniSize));
    const Section values = sections.value(QStringLiteral("FilterSettings"));
    const Section on = sections.value(QStringLiteral("Enabled"));
    const Section zones = sections.value(QStringLiteral("Zones"));
    const Section groups = sections.value(QStringLiteral("Groups"));
    s = FilterSettings{};
#define SARVELLO_FIELD(name) s.name = number(values, QStringLiteral(#name))
    SARVELLO_FIELD(ACMin); SARVELLO_FIELD(ACMax); SARVELLO_FIELD(SumMin); SARVELLO_FIELD(SumMax);
    SARVELLO_FIELD(AverageMin); SARVELLO_FIELD(AverageMax); SARVELLO_FIELD(SumOddMin); SARVELLO_FIELD(SumOddMax);
    SARVELLO_FIELD(OddMin); SARVELLO_FIELD(OddMax); SARVELLO_FIELD(BigMin); SARVELLO_FIELD(BigMax);
    SARVELLO_FIELD(SuccessMin); SARVELLO_FIELD(SuccessMax); SARVELLO_FIELD(RepeatMin); SARVELLO_FIELD(RepeatMax);
    SARVELLO_FIELD(DIVISOR); SARVELLO_FIELD(DIVREMAINDER1); SARVELLO_FIELD(DIVREMAINDER2);
    SARVELLO_FIELD(DIVREMAINDER3); SARVELLO_FIELD(DIV1Min); SARVELLO_FIELD(DIV1Max); SARVELLO_FIELD(DIV2Min);
    SARVELLO_FIELD(DIV2Max); SARVELLO_FIELD(DIV3Min); SARVELLO_FIELD(DIV3Max);
    SARVELLO_FIELD(TAILSAMEMIN); SARVELLO_FIELD(TAILSAMEMAX); SARVELLO_FIELD(TAILHIGHMIN);
    SARVELLO_FIELD(TAILHIGHMAX); SARVELLO_FIELD(ADJOINTMIN); SARVELLO_FIELD(ADJOINTMAX);
    SARVELLO_FIELD(HISTORYMOSTREPEATAMOUNT); SARVELLO_FIELD(HISTORYMOSTREPEATMin);
    SARVELLO_FIELD(HISTORYMOSTREPEATMax); SARVELLO_FIELD(SPANMIN); SARVELLO_FIELD(SPANMAX);
    SARVELLO_FIELD(INTERVALBEMIN); SARVELLO_FIELD(INTERVALBEMAX);
    SARVELLO_FIELD(INTERVALINDEXa1); SARVELLO_FIELD(INTERVALINDEXa2); SARVELLO_FIELD(INTERVALINDEXa3);
    SARVELLO_FIELD(INTERVALINDEXa4); SARVELLO_FIELD(INTERVALINDEXa5);
    SARVELLO_FIELD(INTERVALINDEXb1); SARVELLO_FIELD(INTERVALINDEXb2); SARVELLO_FIELD(INTERVALINDEXb3);
    SARVELLO_FIELD(INTERVALINDEXb4); SARVELLO_FIELD(INTERVALINDEXb5);
    SARVELLO_FIELD(INTERVALJOINT1MIN); SARVELLO_FIELD(INTERVALJOINT2MIN); SARVELLO_FIELD(INTERVALJOINT3MIN);
    SARVELLO_FIELD(INTERVALJOINT4MIN); SARVELLO_FIELD(INTERVALJOINT5MIN);
    SARVELLO_FIELD(INTERVALJOINT1MAX); SARVELLO_FIELD(INTERVALJOINT2MAX); SARVELLO_FIELD(INTERVALJOINT3MAX);
    SARVELLO_FIELD(INTERVALJOINT4MAX); SARVELLO_FIELD(INTERVALJOINT5MAX);
#undef SARVELLO_FIELD

    Enabled& e = s.enabled;
    e.AC = flag(on, QStringLiteral("AC"));
    e.Sum = flag(on, QStringLiteral("Sum"));
    e.Average = flag(on, QStringLiteral("Average"));
    e.SumOdd = flag(on, QStringLiteral("SumOdd"));
    e.Odd = flag(on, QStringLiteral("Odd"));
    e.Big = flag(on, QStringLiteral("Big"));
    e.Success = flag(on, QStringLiteral("Success"));
    e.Repeat = flag(on, QStringLiteral("Repeat"));
    e.TailSame = flag(on, QStringLiteral("TailSame"));
    e.TailHigh = flag(on, QStringLiteral("TailHigh"));
    e.Adjoint = flag(on, QStringLiteral("Adjoint"));
    e.HistoryMostRepeat = flag(on, QStringLiteral("HistoryMostRepeat"));
    e.Span = flag(on, QStringLiteral("Span"));
    e.IntervalBE = flag(on, QStringLiteral("IntervalBE"));
    for (int i = 0; i < 4; ++i) {
        e.Zone[i] = flag(on, key("Zone", i + 1));
        s.zones[i] = {number(zones, key("Zone", i + 1, "Lo")), number(zones, key("Zone", i + 1, "Hi")),
                      number(zones, key("Zone", i + 1, "Min")), number(zones, key("Zone", i + 1, "Max"))};
    }
    for (int i = 0; i < 3; ++i)
        e.Div[i] = flag(on, key("Div", i + 1));
    for (int i = 0; i < 5; ++i)
        e.Interval[i] = flag(on, key("Interval", i + 1));
    for (int i = 0; i < 10; ++i) {
        e.Group[i] = flag(on, key("Group", i + 1));
        Group& group = s.groups[i];
        group.min = number(groups, key("Group", i + 1, "Min"));
        group.max = number(groups, key("Group", i + 1, "Max"));
        Section single;
        for (const QString& part : groups.value(key("Group", i + 1)).split(u',', Qt::SkipEmptyParts)) {
            single.insert(QStringLiteral("n"), part.trimmed());
            const int value = number(single, QStringLiteral("n"));
            // An invalid member makes the group's value invalid, and an empty group is off, like any row with an
            // invalid field.
            if (value < 0 || value > 255) {
                group.numbers.clear();
                break;
            }
            group.numbers.push_back(static_cast<uint8_t>(value));
        }
    }
    return true;
}

std::array<FilterSettings::Zone, 4> defaultZones(int s, int P)
{
    std::array<FilterSettings::Zone, 4> zones;
    if (P < 1)
        return zones;
    int a = 0;
    if (P < 16)
        a = 3;
    else if (P >= 24)
        a = 4;
    else
        a = P % 3 < P % 4 ? 3 : 4;
    const int b = P / a;
    const int w = b + (2 * (P - a * b) > a ? 1 : 0);
    const int r = P - a * w;
    zones[0] = {s, s + w - 1, 0, 0};
    zones[1] = {zones[0].hi + 1, zones[0].hi + w + r / (a - 1), 0, 0};
    if (a == 4) {
        zones[2] = {zones[1].hi + 1, zones[1].hi + w + (2 * r) / 3, 0, 0};
        zones[3] = {zones[2].hi + 1, s + P - 1, 0, 0};
    } else {
        zones[2] = {zones[1].hi + 1, s + P - 1, 0, 0};
    }
    return zones;
}

} // namespace sarvello
