#include "core/CurrentType.h"
#include "core/DataDirectory.h"
#include "core/GbkText.h"
#include "core/Gzip.h"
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
    EXPECT_EQ(gbk.left(2), QByteArray::fromHex("cbab"));   // 双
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
    EXPECT_TRUE(fromGbk(QByteArray("a\xff" "b")).endsWith(u'b'));
}

TEST(DataDirectory, EnvironmentOverrides)
{
    qputenv("SARVELLO_DATA_DIR", "/tmp/sarvello-data/");
    EXPECT_EQ(dataDirectory(), QStringLiteral("/tmp/sarvello-data"));
    qunsetenv("SARVELLO_DATA_DIR");
}

TEST(Gzip, BoundedInflationStopsAtTheLimit)
{
    const QByteArray big(8 * 1024 * 1024, 'x');
    const QByteArray packed = gzipCompress(big);
    const GunzipResult some = gunzipBounded(packed, 1000);
    EXPECT_TRUE(some.ok);
    EXPECT_EQ(some.data, big.left(1000));
    const GunzipResult all = gunzipBounded(packed, big.size() + 1);
    EXPECT_TRUE(all.ok);
    EXPECT_EQ(all.data.size(), big.size());
    EXPECT_FALSE(gunzipBounded(QByteArray("not gzip at all"), 100).ok);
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
