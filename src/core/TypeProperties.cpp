/*
 * Holds the window-free rules of the type property page and the type list. kindSetup and
 * checkTypePage treat kinds the same way: DoubleColour, GoldSilver, TwoStep and SuperLotto fix
 * their pool, main count and special pool, Digits fixes a pool of 10, and Lotto takes the page's
 * values. New types get a cleaned file stem and the first unused .vrd name. listTypeFiles orders
 * readable headers by GBK name.
 */
#include "core/TypeProperties.h"

#include "core/DataFile.h"
#include "core/GbkText.h"
#include "core/LotteryKind.h"
#include "core/TypeCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sarvello {

namespace {

// Formats a range label: range(10, 50) gives "(10 - 50)".
QString range(int low, int high)
{
    return QStringLiteral("(%1 - %2)").arg(low).arg(high);
}

// A kind whose numbers are fixed: labels, values, "有" checked, nothing editable.
KindSetup fixedKind(int pool, int main)
{
    // The enabled flags stay false, so nothing can be edited; the nonzero sizes make the page
    // overwrite what it shows.
    KindSetup setup;
    setup.poolRange = QStringLiteral("(%1)").arg(pool);
    setup.mainRange = QStringLiteral("(%1)").arg(main);
    setup.mainLabel = QStringLiteral("正选号：");
    setup.poolSize = pool;
    setup.mainCount = main;
    setup.forceSpecial = true;
    return setup;
}

// The special field of the kinds with a pool of their own is the size of that pool.
int separateSpecialPool(int kind)
{
    // An unknown kind reads as Lotto and so has no separate pool, giving 0.
    switch (lotteryKind(kind).value_or(LotteryKind::Lotto)) {
    case LotteryKind::DoubleColour:
        return 16;
    case LotteryKind::GoldSilver:
        return 18;
    case LotteryKind::TwoStep:
        return 32;
    case LotteryKind::SuperLotto:
        return 12;
    default:
        return 0;
    }
}

TypePageCheck refused(TypePageCheck::Result result, const QString& message, const QString& title = {})
{
    return {result, message, title};
}

} // namespace

QString newTypePlaceholder()
{
    return QStringLiteral("<请输入彩票类型名称>");
}

TYPESTRUCT newTypeDefaults()
{
    TYPESTRUCT type{};
    setGbkField(type.name, sizeof type.name, newTypePlaceholder());
    type.kind = 0;
    type.poolSize = 31;
    type.mainCount = 7;
    type.special = 1;
    type.compressed = 1;
    return type;
}

KindSetup kindSetup(int kind)
{
    // Unknown kind bytes fall back to Lotto here, so they get the editable Lotto setup.
    switch (lotteryKind(kind).value_or(LotteryKind::Lotto)) {
    case LotteryKind::DoubleColour:
        return fixedKind(33, 6);
    case LotteryKind::GoldSilver:
        return fixedKind(45, 5);
    case LotteryKind::TwoStep:
        return fixedKind(36, 4);
    case LotteryKind::SuperLotto:
        return fixedKind(35, 5);
    default:
        break;
    }
    KindSetup setup;
    setup.mainRange = range(kMinMainCount, kMaxMainCount);
    setup.mainEnabled = true;
    setup.specialEnabled = true;
    setup.poolEnabled = true;
    // Compares the raw optional, so only a real Digits kind gets the digit setup; an unknown byte
    // is not Digits.
    if (lotteryKind(kind) == LotteryKind::Digits) {
        setup.poolRange = QStringLiteral("(00..00 - 99..99)");
        setup.mainLabel = QStringLiteral("位数：");
        setup.poolSize = 10;
        setup.poolReadOnly = true;
    } else {
        setup.poolRange = range(kMinPoolSize, kMaxPoolSize);
        setup.mainLabel = QStringLiteral("正选号：");
    }
    return setup;
}

TypePageCheck checkTypePage(
    const TypePageInput& input, bool existing, TYPESTRUCT& record, const std::function<bool(const QString&)>& nameTaken)
{
    const auto rangeMessage
        = [](int low, int high) { return QStringLiteral("请输入一个在 %1 和 %2 之间的整数。").arg(low).arg(high); };
    // Ranges are checked first and for every kind, so a bad pool is reported even when no name is
    // given, and even for kinds whose numbers are replaced below.
    if (input.poolSize < kMinPoolSize || input.poolSize > kMaxPoolSize)
        return refused(TypePageCheck::PoolOutOfRange, rangeMessage(kMinPoolSize, kMaxPoolSize));
    if (input.mainCount < kMinMainCount || input.mainCount > kMaxMainCount)
        return refused(TypePageCheck::MainOutOfRange, rangeMessage(kMinMainCount, kMaxMainCount));

    const QString trimmed = input.name.trimmed();
    // An existing type skips both name checks, since its name is never rewritten.
    if (!existing) {
        if (trimmed.isEmpty() || trimmed == newTypePlaceholder())
            return refused(TypePageCheck::NoName, QStringLiteral("请输入彩票名称！"), QStringLiteral("彩票类型"));
        if (nameTaken && nameTaken(trimmed))
            return refused(
                TypePageCheck::NameTaken, QStringLiteral("此彩票名称已经存在！"), QStringLiteral("名称重复"));
    }

    TYPESTRUCT checked = record;
    if (!existing) {
        // The name is stored as typed, untrimmed, though the checks above used the trimmed text.
        setGbkField(checked.name, sizeof checked.name, input.name);
        checked.kind = static_cast<uint8_t>(input.kind);
    }
    // A kind no page button offers (a type made elsewhere) keeps its numbers as stored.
    if (const std::optional<LotteryKind> kind = lotteryKind(checked.kind); kind && kind != LotteryKind::Positional) {
        // For example, DoubleColour yields poolSize 33, mainCount 6 and special 16, ignoring the
        // page's fields.
        if (const int specialPool = separateSpecialPool(checked.kind); specialPool != 0) {
            const KindSetup fixed = kindSetup(checked.kind);
            checked.poolSize = static_cast<uint8_t>(fixed.poolSize);
            checked.mainCount = static_cast<uint8_t>(fixed.mainCount);
            checked.special = static_cast<uint8_t>(specialPool);
        } else {
            // Lotto and Digits take the page values, with Digits forced to a pool of 10; special
            // becomes a flag of 1 or 0.
            checked.poolSize = static_cast<uint8_t>(kind == LotteryKind::Digits ? 10 : input.poolSize);
            checked.mainCount = static_cast<uint8_t>(input.mainCount);
            checked.special = input.special ? 1 : 0;
        }
    }
    record = checked;
    return {};
}

QString typeFileStem(const QString& name)
{
    QString stem = name.trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // For example, "  a/b? " trims to "a/b?" and loses / and ? to become "ab". The second trim
    // handles "x :", where removal leaves "x ".
    stem.removeIf([](QChar c) { return forbidden.contains(c); });
    stem = stem.trimmed();
    return stem.isEmpty() ? QStringLiteral("Untitled") : stem;
}

QString freeTypeFileName(const QString& dataDir, const QString& name)
{
    const QDir dir(dataDir);
    const QString stem = typeFileStem(name);
    QString fileName = stem + QStringLiteral(".vrd");
    // Counts up until a name is free: with ab.vrd and ab(1).vrd present the result is ab(2).vrd.
    for (int i = 1; QFileInfo::exists(dir.filePath(fileName)); ++i)
        fileName = QStringLiteral("%1(%2).vrd").arg(stem).arg(i);
    return fileName;
}

int drawsOutsideType(const TYPESTRUCT& before, const TYPESTRUCT& after, const std::vector<NUMSTRUCT>& draws)
{
    const std::optional<LotteryKind> kind = lotteryKind(after.kind);
    // Only Lotto and Digits with an unchanged kind are checked; any kind change or other kind
    // reports 0.
    if ((kind != LotteryKind::Lotto && kind != LotteryKind::Digits) || after.kind != before.kind)
        return 0;
    const bool fewerNumbers = after.mainCount < before.mainCount;
    const bool smallerPool = after.poolSize < before.poolSize;
    if (!fewerNumbers && !smallerPool)
        return 0;
    // Every draw was stored with the old count of numbers: with fewer, each loses some.
    if (fewerNumbers)
        return static_cast<int>(draws.size());
    // Numbers above base + poolSize - 1 are outside: with a base of 1 and a pool of 30, the
    // highest allowed is 30.
    const int base = deriveKindFlags(after.kind).numberBase;
    const int highest = base + after.poolSize - 1;
    const int shown = std::min<int>(after.mainCount, kMainNumberSlots);
    return static_cast<int>(std::count_if(draws.begin(), draws.end(), [&](const NUMSTRUCT& draw) {
        const bool mainOutside
            = std::any_of(draw.numbers, draw.numbers + shown, [&](uint8_t n) { return n > highest; });
        return mainOutside || (after.special != 0 && draw.specialNumber > highest);
    }));
}

QString saveTypeFile(const QString& dataDir, TYPESTRUCT& type, QString& path, const UpdateSources& sources,
    const std::vector<NUMSTRUCT>& draws)
{
    const QString failed = QStringLiteral("无法保存基本信息！");
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir))
        return failed;
    QString target = path;
    if (target.isEmpty())
        target = QDir(dataDir).filePath(freeTypeFileName(dataDir, gbkField(type.name, sizeof type.name)));
    // The detailed error from saveDataFile is not passed on; the caller gets only the one message.
    if (!saveDataFile(target, type, sources, draws).isEmpty())
        return failed;
    // path changes only after a successful save, so a failed new type stays without a path.
    path = target;
    return {};
}

bool listTypeFiles(const QString& dataDir, std::vector<TypeFileEntry>& entries)
{
    entries.clear();
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir))
        return false;
    const QDir dir(dataDir);
    for (const QString& fileName : TypeCatalogue::dataFileNames(dataDir)) {
        QFile file(dir.filePath(fileName));
        // Files that cannot be opened, or whose header fails, are skipped without notice.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        TypeFileEntry entry;
        DataFileReader reader(file);
        if (!reader.readHeader(entry.type))
            continue;
        entry.path = dir.absoluteFilePath(fileName);
        entries.push_back(entry);
    }
    // stable_sort keeps equal names in the file name order of dataFileNames.
    std::stable_sort(entries.begin(), entries.end(), [](const TypeFileEntry& a, const TypeFileEntry& b) {
        return gbkNameLess(
            gbkFieldBytes(a.type.name, sizeof a.type.name), gbkFieldBytes(b.type.name, sizeof b.type.name));
    });
    return true;
}

QString typeDetailText(const TypeFileEntry& entry)
{
    return QStringLiteral("号码数:%1 正选号数:%2 特别号:%3\r\n文件名:%4")
        .arg(entry.type.poolSize)
        .arg(entry.type.mainCount)
        .arg(entry.type.special)
        .arg(QFileInfo(entry.path).fileName());
}

} // namespace sarvello
