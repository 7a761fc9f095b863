#include "core/DataDirectory.h"
#include "core/GbkText.h"
#include "core/Gzip.h"
#include "core/LotteryKind.h"
#include "core/RandomSource.h"

#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sarvello;

TEST(RandomSource, MatchesTheClassicGenerator)
{
    RandomSource random;
    random.seed(1);
    // The well-known first values of this generator from seed 1.
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(random.next(), value);

    // Seeding from the time: t * (t mod 16) * 2147483647 in 32 bits.
    random.seedFromTime(1700000003u);
    EXPECT_EQ(random.state(), static_cast<uint32_t>(1700000003ull * 3ull * 2147483647ull));
    random.seedFromTime(16u);
    EXPECT_EQ(random.state(), 0u);
    for (int i = 0; i < 1000; ++i) {
        const int v = random.next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, RandomSource::kMax);
    }
}

TEST(GbkText, RoundTripsAndCutsWholeCharacters)
{
    const QString name = QStringLiteral("双色球（示例）");
    const QByteArray gbk = toGbk(name);
    EXPECT_EQ(gbk.left(2), QByteArray::fromHex("cbab")); // 双
    EXPECT_EQ(gbk.size(), 14);
    EXPECT_EQ(fromGbk(gbk), name);

    char field[8];
    EXPECT_FALSE(setGbkField(field, sizeof field, name));
    // Seven bytes of room hold three whole characters, never half of the fourth.
    EXPECT_EQ(gbkField(field, sizeof field), QStringLiteral("双色球"));
    EXPECT_EQ(field[6], 0);

    // A field without a terminating NUL is read only to its end.
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(gbkField(unterminated, sizeof unterminated), QStringLiteral("abcd"));
    // Broken bytes do not stop the rest of the text.
    EXPECT_TRUE(fromGbk(QByteArray("a\xff"
                                   "b"))
                    .endsWith(u'b'));
}

TEST(DataDirectory, EnvironmentOverrides)
{
    qputenv("SARVELLO_DATA_DIR", "/tmp/sarvello-data/");
    EXPECT_EQ(dataDirectory(), QStringLiteral("/tmp/sarvello-data"));
    qunsetenv("SARVELLO_DATA_DIR");
}

namespace {

// Bytes of small numbers, like the records of a draw block: they pack, but not trivially.
QByteArray smallNumbers(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    uint32_t state = 7;
    for (char& byte : bytes) {
        state = state * 214013u + 2531011u;
        byte = static_cast<char>((state >> 16) % 40);
    }
    return bytes;
}

QByteArray flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x21);
    return bytes;
}

// A member whose trailer declares `size` bytes.
QByteArray declaring(QByteArray member, uint32_t size)
{
    for (int i = 0; i < 4; ++i)
        member[member.size() - 4 + i] = static_cast<char>(size >> (8 * i));
    return member;
}

} // namespace

TEST(Gzip, InflatesWithinTheLimitAndKeepsWhatPrecedesDamage)
{
    const QByteArray big = smallNumbers(300000);
    const QByteArray packed = gzipCompress(big);
    const QByteArray hello = gzipCompress(QByteArrayView("hello"));
    const QByteArray world = gzipCompress(QByteArrayView("world!"));
    const std::size_t all = 1 << 20;
    struct Case {
        const char* what;
        QByteArray stream;
        std::size_t limit;
        bool ok;
        QByteArray source; // the result is a prefix of it ...
        qsizetype least, most; // ... of this many bytes
    };
    const Case cases[] = {
        {"sound stream", packed, all, true, big, big.size(), big.size()},
        {"limit exactly the stream", packed, std::size_t(big.size()), true, big, big.size(), big.size()},
        {"limit below the stream", packed, 1000, true, big, 1000, 1000},
        {"limit of nothing", packed, 0, true, big, 0, 0},
        {"empty stream", gzipCompress(QByteArrayView()), 0, true, {}, 0, 0},
        {"members one after another", hello + world, all, true, "helloworld!", 11, 11},
        {"bytes after the member that are none", hello + "xyz", all, false, "hello", 5, 5},
        {"zeros after the member", hello + QByteArray(8, '\0'), all, false, "hello", 5, 5},
        {"wrong checksum", flipped(hello, hello.size() - 8), all, false, "hello", 5, 5},
        {"wrong checksum, stream as long as the limit", flipped(hello, hello.size() - 8), 5, false, "hello", 5, 5},
        {"declared size too small", declaring(packed, 1000), all, false, big, big.size(), big.size()},
        {"declared size too large", declaring(hello, 6), all, false, "hello", 5, 5},
        {"declared size past the limit and any ratio", declaring(hello, 0xFFFFFFFFu), all, false, "hello", 5, 5},
        {"cut in the middle", packed.left(packed.size() / 2), all, false, big, big.size() * 4 / 10, big.size() - 1},
        {"cut inside the trailer", packed.left(packed.size() - 3), all, false, big, big.size(), big.size()},
        {"damaged in the middle", flipped(packed, packed.size() / 2), all, false, big, big.size() * 4 / 10, big.size()},
        {"header only", hello.left(10), all, false, {}, 0, 0},
        {"not gzip", "not gzip at all", all, false, {}, 0, 0},
        {"nothing", {}, all, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const GunzipResult result = gunzipBounded(c.stream, c.limit);
        EXPECT_EQ(result.ok, c.ok) << c.what;
        EXPECT_GE(result.data.size(), c.least) << c.what;
        EXPECT_LE(result.data.size(), c.most) << c.what;
        // After damage the output may go on with garbage; what came before it must be the data.
        const qsizetype sound = c.ok ? result.data.size() : std::min(result.data.size(), c.least);
        EXPECT_EQ(result.data.left(sound), c.source.left(sound)) << c.what;
    }
}

TEST(PromptRecorder, ChecksTextsAndAnswers)
{
    test::PromptRecorder recorder;
    recorder.expect(QStringLiteral("历史数据已更改，是否保存？"), Prompt::Answer::Cancel);
    EXPECT_EQ(prompt().yesNoCancel(QStringLiteral("历史数据已更改，是否保存？")), Prompt::Answer::Cancel);
    EXPECT_TRUE(recorder.problems().isEmpty());
    // An unexpected question is recorded and answered safely.
    EXPECT_FALSE(prompt().yesNo(QStringLiteral("?")));
    EXPECT_EQ(recorder.problems().size(), 1);
}
