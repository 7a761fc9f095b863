/*
 * Checks two pieces of shell state: the sizes a bar animation passes through between two widths,
 * and the recent-file list that lives in QSettings. The BarAnimation cases compare whole size
 * sequences, and a long run checks the step width and the final value. Each RecentFileList test
 * writes to an INI file inside its own temporary directory, so it starts from empty settings.
 * Building a second list on the same settings reads back what the first one stored.
 */
#include "core/BarAnimation.h"
#include "core/RecentFileList.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sarvello;

TEST(BarAnimation, StepsAFortyEighthPlusOnePixelAndEndsOnTheTarget)
{
    struct Case {
        int from;
        int to;
        std::vector<int> sizes;
    };
    // Equal widths give no steps at all, and every sequence ends exactly on the target. For 13 to
    // 16 the step is 3 / 48 + 1 = 1.
    const Case cases[] = {
        {100, 100, {}},
        {13, 14, {14}},
        // (40 - 13) / 48 = 0: one pixel a step.
        {13, 16, {14, 15, 16}},
        {16, 13, {15, 14, 13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barAnimationSizes(c.from, c.to), c.sizes) << c.from << " -> " << c.to;

    // A long way: a constant step of 1013 / 48 + 1 = 22 pixels, never past the target.
    const std::vector<int> sizes = barAnimationSizes(13, 1026);
    ASSERT_FALSE(sizes.empty());
    // The first size is 13 + 22 = 35.
    EXPECT_EQ(sizes.front(), 35);
    EXPECT_EQ(sizes.back(), 1026);
    // Only the inner steps must be exactly 22. The last one may be shorter because the sequence
    // stops on the target.
    for (std::size_t i = 1; i + 1 < sizes.size(); ++i)
        EXPECT_EQ(sizes[i] - sizes[i - 1], 22);
    // 13 + 46 × 22 = 1025, so the 46 full steps stop one pixel short and a final step of 1 reaches
    // 1026. Going from 100 to 13: 98, 96 … 14 are 43 sizes, and 13 makes 44.
    EXPECT_LE(sizes[sizes.size() - 2], 1026);
    // Collapsing the navigation bar: -87 / 48 - 1 = -2 pixels a step, 98 down to 14, then 13.
    EXPECT_EQ(barAnimationSizes(100, 13).size(), 44u);
}

TEST(RecentFileList, KeepsSixPathsMostRecentFirstInTheSettings)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    RecentFileList list(&settings);
    for (int i = 1; i <= 7; ++i)
        list.add(dir.filePath(QStringLiteral("%1.vrd").arg(i)));
    // This path cleans to 4.vrd, so 4 moves to the front instead of appearing twice. After seven
    // adds 1.vrd has dropped out, leaving 4, 7, 6, 5, 3, 2.
    list.add(dir.filePath(QStringLiteral("sub/../4.vrd")));
    ASSERT_EQ(list.entries().size(), 6);
    EXPECT_EQ(QDir(list.entries().at(0)).dirName(), QStringLiteral("4.vrd"));
    EXPECT_EQ(QDir(list.entries().at(1)).dirName(), QStringLiteral("7.vrd"));
    EXPECT_EQ(QDir(list.entries().at(5)).dirName(), QStringLiteral("2.vrd"));
    // The store is kept in step with the list: File1 holds the newest entry.
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), list.entries().at(0));

    list.removeAt(0);
    // Index 9 is past the end and changes nothing, so only the first removal counts.
    list.removeAt(9);
    EXPECT_EQ(list.entries().size(), 5);
    // After shrinking to five entries the stale File6 key is gone, not just left empty.
    EXPECT_FALSE(settings.contains(QStringLiteral("Recent File List/File6")));
    EXPECT_EQ(RecentFileList(&settings).entries(), list.entries());
}

TEST(RecentFileList, IgnoresBlankAndRepeatedEntriesOfTheSettings)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // File1 is blank and File3 cleans to the same path as File2. The list expected at 224 keeps
    // neither of them.
    settings.setValue(QStringLiteral("Recent File List/File1"), QString());
    settings.setValue(QStringLiteral("Recent File List/File2"), QStringLiteral("/data/a.vrd"));
    settings.setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("/data/./a.vrd"));
    settings.setValue(QStringLiteral("Recent File List/File4"), QStringLiteral("/data/b.vrd"));
    EXPECT_EQ(RecentFileList(&settings).entries(),
        QStringList({QStringLiteral("/data/a.vrd"), QStringLiteral("/data/b.vrd")}));
    // Positions 1 to 9 get the accelerator on the digit and 10 gets it on its 0. From 11 on there
    // is no accelerator.
    EXPECT_EQ(RecentFileList::menuText(1, QStringLiteral("/data/a.vrd")), QStringLiteral("&1 /data/a.vrd"));
    EXPECT_EQ(RecentFileList::menuText(10, QStringLiteral("x")), QStringLiteral("1&0 x"));
    EXPECT_EQ(RecentFileList::menuText(11, QStringLiteral("x")), QStringLiteral("11 x"));
    // An ampersand of a path is shown, not taken as the accelerator.
    EXPECT_EQ(RecentFileList::menuText(2, QStringLiteral("/data/r&d.vrd")), QStringLiteral("&2 /data/r&&d.vrd"));
}
