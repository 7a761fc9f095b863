/*
 * Command handlers that measure, reduce and pick lottery numbers, printing their results as
 * indented JSON. Each one first loads a type file into TypeAndHistory, whose draws are sorted by
 * issue so the last one is the newest. Number options go through parseList, which checks each
 * value against the pool range, and through distinct, which rejects repeats. From there, reduce
 * builds a number set, either position by position or from numbers, bankers and the wheel sizes K
 * and T, then runs the filter engine over it. Smart pick and cold pick build a set with
 * generateSmartPick or generatePositional, choose the bets to show, and list them with betRows.
 */
#include "cli/CliCommand.h"

#include "core/DataFile.h"
#include "core/DrawRules.h"
#include "core/LotteryKind.h"
#include "core/RandomSource.h"
#include "reduction/CombinationMetrics.h"
#include "reduction/FilterEngine.h"
#include "reduction/FilterSettings.h"
#include "reduction/NumberSetGenerator.h"
#include "reduction/ResultIndex.h"
#include "smartpick/SmartPick.h"

#include <QDateTime>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace sarvello::cli {

namespace {

// The context is derived from the type and flags, so loadType always sets all four fields
// together.
struct TypeAndHistory {
    TYPESTRUCT type{};
    KindFlags flags;
    MeasureContext context;
    std::vector<NUMSTRUCT> draws; // in the history list's order, oldest first
};

bool loadType(const QString& path, TypeAndHistory& result)
{
    DataFileLoad load;
    if (!openDataFile(path, load, false))
        return false;
    result.type = load.contents.type;
    result.flags = deriveKindFlags(result.type.kind);
    result.context = MeasureContext::of(result.type, result.flags);
    result.draws = load.contents.draws;
    // The stable sort keeps the file's order for equal issues. draws.back() is then the newest
    // draw, which Repeat and Adjoint use.
    std::stable_sort(result.draws.begin(), result.draws.end(),
        [](const NUMSTRUCT& a, const NUMSTRUCT& b) { return issueTextLess(a.issue, b.issue); });
    return true;
}

// Whole numbers from `low` to `high`, separated by `separator`; false on anything else.
bool parseList(const QString& text, QChar separator, int low, int high, std::vector<int>& values)
{
    values.clear();
    // Empty parts are skipped, so an absent option or an empty text gives an empty list and true,
    // and "1,,2" reads as 1 and 2.
    for (const QString& part : text.split(separator, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        // The first bad part fails the whole list, and values keeps what was parsed before it.
        if (!ok || value < low || value > high)
            return false;
        values.push_back(value);
    }
    return true;
}

std::vector<uint8_t> bytes(const std::vector<int>& values)
{
    return std::vector<uint8_t>(values.begin(), values.end());
}

// The parameter is a copy, so sorting leaves the caller's order alone. For example, {3,1,3} sorts
// to {1,3,3}, the adjacent 3s are found, and the result is false.
bool distinct(std::vector<int> values)
{
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) == values.end();
}

QJsonObject measuresJson(
    const TypeAndHistory& t, const std::vector<uint8_t>& bankers, const std::vector<uint8_t>& free, int window)
{
    const CombinationMetrics m(t.context, bankers, free);
    QJsonObject json{
        {QStringLiteral("AC"), m.acValue()},
        {QStringLiteral("Sum"), m.sum()},
        {QStringLiteral("Average"), m.size() > 0 ? double(m.sum()) / m.size() : 0.0},
        {QStringLiteral("SumOdd"), m.oddSum()},
        {QStringLiteral("Odd"), m.oddCount()},
        {QStringLiteral("Big"), m.bigCount()},
        {QStringLiteral("Success"), m.successCount()},
        {QStringLiteral("TailSame"), m.sameTailCount()},
        {QStringLiteral("TailHigh"), m.highTailCount()},
        {QStringLiteral("Span"), m.span()},
        {QStringLiteral("IntervalBE"), m.firstLastSpacing()},
        {QStringLiteral("Repeat"), t.draws.empty() ? 0 : m.repeatsWith(t.draws.back())},
        {QStringLiteral("Adjoint"), t.draws.empty() ? 0 : m.neighboursOf(t.draws.back())},
        {QStringLiteral("HistoryMostRepeat"), m.largestRepeat(t.draws, window)},
    };
    // The rows of the pages at their starting values: zones of the pool, remainders of 3, neighbouring positions.
    const auto zones = defaultZones(t.context.numberBase, t.context.poolSize);
    // A zone whose lo is negative gets no Zone key.
    for (int i = 0; i < 4; ++i) {
        if (zones[i].lo >= 0)
            json.insert(QStringLiteral("Zone%1").arg(i + 1), m.zoneCount(zones[i].lo, zones[i].hi));
    }
    for (int r = 0; r < 3; ++r)
        json.insert(QStringLiteral("Div%1").arg(r + 1), m.remainderCount(3, r));
    // The keys stop both at 5 and before the combination's size. For 3 numbers, i=1 and i=2 give
    // Interval1 and Interval2, and i=3 ends the loop.
    for (int i = 1; i <= 5 && i < m.size(); ++i)
        json.insert(QStringLiteral("Interval%1").arg(i), m.spacing(i, i + 1));
    return json;
}

int printJson(const QJsonObject& json)
{
    out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    return Success;
}

} // namespace

int runMetrics(const Call& call)
{
    const Arguments& a = call.args;
    TypeAndHistory t;
    if (!loadType(call.arg(0), t))
        return BadInput;
    const int low = t.context.numberBase;
    const int high = t.context.numberBase + t.context.poolSize - 1;
    std::vector<int> free, bankers;
    // The positional arguments after the data file are joined with commas, so "1 2 3" and "1,2,3"
    // parse the same way.
    if (!parseList(a.positional.mid(1).join(u','), u',', low, high, free)
        || !parseList(a.value(QStringLiteral("--bankers")), u',', low, high, bankers))
        return usageError(call, QStringLiteral("号码应在 %1..%2 之间").arg(low).arg(high));
    bool windowOk = false;
    // The window defaults to 50, and 0 is accepted.
    const int window = a.value(QStringLiteral("--window"), QStringLiteral("50")).toInt(&windowOk);
    if (!windowOk || window < 0)
        return usageError(call, QStringLiteral("--window 需要一个不小于 0 的整数"));
    // Positional types skip the repeat check and the sorting, so digits keep their order and may
    // repeat across positions.
    if (t.context.positional) {
        if (!bankers.empty())
            return usageError(call, QStringLiteral("按位置选号的类型没有胆码"));
    } else {
        std::vector<int> all = free;
        all.insert(all.end(), bankers.begin(), bankers.end());
        if (!distinct(all))
            return usageError(call, QStringLiteral("号码和胆码不能重复"));
        std::sort(free.begin(), free.end());
        std::sort(bankers.begin(), bankers.end());
    }
    return printJson(measuresJson(t, bytes(bankers), bytes(free), window));
}

int runReduce(const Call& call)
{
    const Arguments& a = call.args;
    TypeAndHistory t;
    if (!loadType(call.arg(0), t))
        return BadInput;
    const int base = t.context.numberBase;
    // With a separate special pool the range comes from type.special, and otherwise from the main
    // pool. For example, with base 1 and special 12, the valid specials are 1..12.
    const int specialPool = t.flags.separateSpecialPool ? t.type.special : t.type.poolSize;
    std::vector<int> specials;
    if (!parseList(a.value(QStringLiteral("--specials")), u',', base, base + specialPool - 1, specials)
        || !distinct(specials))
        return usageError(call, QStringLiteral("--specials 应是特别号码池中互不相同的号码"));

    FilterSettings settings; // without a filter file no row is on
    // Settings are read only when --filters is given; a failed read reports the loader's own
    // message.
    if (a.values.contains(QStringLiteral("--filters"))) {
        QString error;
        const QString path = a.value(QStringLiteral("--filters"));
        if (!FilterSettings::loadIni(path, settings, error)) {
            fileError(error, path);
            return BadInput;
        }
    }

    NumberSetGenerator generator;
    if (a.values.contains(QStringLiteral("--table")))
        generator.setWheelTablePath(a.value(QStringLiteral("--table")));
    NumberSet set;
    bool generated = false;
    if (t.context.positional) {
        if (!specials.empty() && t.type.special == 0)
            return usageError(call, QStringLiteral("--specials 只用于有特别号码的类型"));
        // Giving fewer rows than mainCount leaves the later positions empty. For example, with
        // mainCount 3, "1,2|5" fills balls[0] and balls[1], and balls[2] stays empty.
        const QStringList rows = a.value(QStringLiteral("--positions")).split(u'|');
        if (!a.values.contains(QStringLiteral("--positions")) || rows.size() > t.type.mainCount)
            return usageError(call, QStringLiteral("--positions 最多 %1 行数字").arg(t.type.mainCount));
        std::vector<std::vector<int>> balls(static_cast<std::size_t>(t.type.mainCount));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            std::vector<int> digits;
            if (!parseList(rows[i], u',', base, base + t.type.poolSize - 1, digits) || !distinct(digits))
                return usageError(call, QStringLiteral("第 %1 位：应是号码池中互不相同的数字").arg(i + 1));
            for (const int digit : digits)
                balls[static_cast<std::size_t>(i)].push_back(digit - base);
        }
        std::vector<int> specialBalls;
        for (const int s : specials)
            specialBalls.push_back(s - base);
        generated = generator.generatePositional(balls, specialBalls, base, set);
    } else {
        std::vector<int> numbers, bankers;
        const int high = base + t.type.poolSize - 1;
        if (!parseList(a.value(QStringLiteral("--numbers")), u',', base, high, numbers)
            || !parseList(a.value(QStringLiteral("--bankers")), u',', base, high, bankers))
            return usageError(call, QStringLiteral("号码应在 %1..%2 之间").arg(base).arg(high));
        std::vector<int> all = numbers;
        all.insert(all.end(), bankers.begin(), bankers.end());
        if (!distinct(all))
            return usageError(call, QStringLiteral("号码和胆码不能重复"));
        bool kOk = false, tOk = true;
        const int K = a.value(QStringLiteral("--k")).toInt(&kOk);
        // T defaults to K when --t is absent, so --k 6 alone gives T=6.
        const int T = a.values.contains(QStringLiteral("--t")) ? a.value(QStringLiteral("--t")).toInt(&tOk) : K;
        if (!kOk || !tOk || K < 1 || K > 255 || T < 0 || T > K)
            return usageError(call, QStringLiteral("--k 取 1..255，--t 取 0..K"));
        if (!specials.empty() && !t.flags.separateSpecialPool)
            return usageError(call, QStringLiteral("--specials 只用于有单独特别号码池的类型"));
        generated = generator.generate(bytes(numbers), bytes(bankers), K, T, bytes(specials), set);
    }
    if (!generated) {
        // The program's panel shows an empty result when the wheel is missing; here that needs saying.
        if (!generator.missingWheel().isEmpty())
            err(generator.missingWheel() + u'\n');
        return BadInput;
    }

    FilterEngine engine(t.context);
    // The --list rows below come from what set.inResult reports after this run.
    const int64_t survivors = engine.run(set, settings, t.draws);
    QJsonObject json{
        {QStringLiteral("count"), set.count},
        {QStringLiteral("betMultiplier"), set.betMultiplier()},
        {QStringLiteral("survivors"), static_cast<qint64>(survivors)},
        {QStringLiteral("shown"), static_cast<qint64>(set.shownCount())},
        {QStringLiteral("step"), set.step},
    };
    if (a.has(QStringLiteral("--list"))) {
        QJsonArray rows;
        // Each surviving combination gives one row, or one row per special when the set has
        // specials, so 2 specials double the rows.
        for (int32_t c = 0; c < set.count; ++c) {
            if (!set.inResult(c))
                continue;
            if (set.specials.empty())
                rows.append(set.rowText(c, -1, t.context.positional));
            for (const uint8_t special : set.specials)
                rows.append(set.rowText(c, special, t.context.positional));
        }
        json.insert(QStringLiteral("rows"), rows);
    }
    return printJson(json);
}

namespace {

// The random source of a pick: seeded with --seed, else from the time as the program does.
bool seedRandom(const Arguments& a, RandomSource& random)
{
    // A time seed changes only once a second, so two runs in the same second pick the same bets.
    if (!a.values.contains(QStringLiteral("--seed"))) {
        random.seedFromTime(static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch()));
        return true;
    }
    bool ok = false;
    const qulonglong seed = a.value(QStringLiteral("--seed")).toULongLong(&ok);
    // The seed is set even when the parse fails, but false then leads to a usage error. Values
    // above 32 bits are refused rather than truncated.
    random.seed(static_cast<uint32_t>(seed));
    return ok && seed <= 0xFFFFFFFFull;
}

// The bets of a picked set as the result panel lists them, one special drawn at random per bet.
QJsonArray betRows(const NumberSet& set, bool positional, RandomSource& random)
{
    ResultIndex rows;
    // The callback draws from the same source as the pick, so a given --seed reproduces both the
    // bets and their specials.
    rows.rebuild(set, true, {}, [&random] { return random.next(); });
    QJsonArray bets;
    for (int64_t row = 0; row < rows.rowCount(); ++row) {
        const int s = rows.specialOf(row);
        // A negative special index means the bet has none and prints with -1.
        bets.append(set.rowText(rows.combinationOf(row), s < 0 ? -1 : set.specials[std::size_t(s)], positional));
    }
    return bets;
}

bool parseK(const Arguments& a, const TypeAndHistory& t, int& K)
{
    bool ok = true;
    // K defaults to the type's main count.
    K = a.values.contains(QStringLiteral("--k")) ? a.value(QStringLiteral("--k")).toInt(&ok) : t.type.mainCount;
    return ok && K >= 1 && K <= 255;
}

} // namespace

int runSmartPick(const Call& call)
{
    const Arguments& a = call.args;
    TypeAndHistory t;
    if (!loadType(call.arg(0), t))
        return BadInput;
    if (t.context.positional)
        return usageError(call, QStringLiteral("按位置选号的类型在程序中按位置选号"));
    const int base = t.context.numberBase;
    std::vector<int> numbers, specials;
    if (!parseList(a.value(QStringLiteral("--numbers")), u',', base, base + t.type.poolSize - 1, numbers)
        || !distinct(numbers))
        return usageError(call, QStringLiteral("--numbers 应是号码池中互不相同的号码"));
    // Specials are accepted only for types with a separate special pool, and within that pool's
    // range.
    if (!parseList(a.value(QStringLiteral("--specials")), u',', base, base + t.type.special - 1, specials)
        || !distinct(specials) || (!specials.empty() && !t.flags.separateSpecialPool))
        return usageError(call, QStringLiteral("--specials 应是这个类型特别号码池中互不相同的号码"));
    int K = 0;
    if (!parseK(a, t, K))
        return usageError(call, QStringLiteral("--k 取 1..255"));
    RandomSource random;
    if (!seedRandom(a, random))
        return usageError(call, QStringLiteral("--seed 需要 0..4294967295 之间的整数"));
    int bets = 0;
    if (const SmartPick::Outcome o = SmartPick::parseBetCount(a.value(QStringLiteral("--count")), bets);
        o != SmartPick::Outcome::Ok) {
        err(SmartPick::message(o) + u'\n');
        return BadInput;
    }
    std::sort(numbers.begin(), numbers.end());
    std::sort(specials.begin(), specials.end());
    NumberSetGenerator generator;
    NumberSet set;
    if (!generator.generateSmartPick(bytes(numbers), {}, K, bytes(specials), set))
        return BadInput;
    // SmartPick::pick chooses the requested number of bets from the generated set with the seeded
    // source.
    if (const SmartPick::Outcome o = SmartPick::pick(set, bets, [&random] { return random.next(); });
        o != SmartPick::Outcome::Ok) {
        err(SmartPick::message(o) + u'\n');
        return BadInput;
    }
    const QJsonArray rows = betRows(set, false, random);
    return printJson(QJsonObject{{QStringLiteral("count"), rows.size()}, {QStringLiteral("bets"), rows}});
}

int runColdPick(const Call& call)
{
    const Arguments& a = call.args;
    TypeAndHistory t;
    if (!loadType(call.arg(0), t))
        return BadInput;
    bool windowOk = false, ruleOk = true;
    const int window = a.value(QStringLiteral("--window")).toInt(&windowOk);
    const int rule = a.values.contains(QStringLiteral("--rule")) ? a.value(QStringLiteral("--rule")).toInt(&ruleOk) : 0;
    // --window has no default and must be one of kColdWindows, while --rule defaults to 0 and must
    // be one of kColdMargins.
    if (!windowOk || std::find(std::begin(kColdWindows), std::end(kColdWindows), window) == std::end(kColdWindows))
        return usageError(call, QStringLiteral("--window 取 10、20、30、50 或 100"));
    if (!ruleOk || std::find(std::begin(kColdMargins), std::end(kColdMargins), rule) == std::end(kColdMargins))
        return usageError(call, QStringLiteral("--rule 取 0、10、20、30 或 50"));
    int K = 0;
    if (!parseK(a, t, K))
        return usageError(call, QStringLiteral("--k 取 1..255"));
    const ColdSelection cold = coldSelection(t.draws, t.type, t.flags, window, rule);
    // A window of zero or less is how coldSelection reports that there are no draws to use.
    if (cold.window <= 0) {
        fileError(QStringLiteral("没有历史数据"), call.arg(0));
        return BadInput;
    }
    QJsonArray selection;
    NumberSetGenerator generator;
    NumberSet set;
    bool generated = false;
    if (t.context.positional) {
        for (const std::vector<int>& row : cold.positions) {
            QJsonArray digits;
            for (const int ball : row)
                digits.append(ball + t.context.numberBase);
            selection.append(digits);
        }
        generated = generator.generatePositional(cold.positions, {}, t.context.numberBase, set);
    } else {
        for (const int n : cold.numbers)
            selection.append(n);
        generated = generator.generateSmartPick(bytes(cold.numbers), {}, K, {}, set);
    }
    if (!generated)
        return BadInput;
    // Cold pick keeps every combination instead of drawing bets at random.
    SmartPick::takeAll(set);
    RandomSource random;
    const QJsonArray rows = betRows(set, t.context.positional, random);
    return printJson(QJsonObject{{QStringLiteral("selection"), selection},
        {QStringLiteral("count"), static_cast<qint64>(set.shownCount())}, {QStringLiteral("bets"), rows}});
}

} // namespace sarvello::cli
