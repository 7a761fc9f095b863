/*
 * Maps 0-based row numbers onto the numbered spacing and remainder fields, reads an INI file
 * leniently, and computes the starting zone ranges for a pool of numbers.
 */
#include "reduction/FilterSettings.h"

#include "reduction/FilterScheme.h"

namespace sarvello {

// Precondition: row is 0 to 4 (0 to 2 for the remainder accessors below), because it indexes the
// local array directly.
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
    const int values[]
        = {INTERVALJOINT1MIN, INTERVALJOINT2MIN, INTERVALJOINT3MIN, INTERVALJOINT4MIN, INTERVALJOINT5MIN};
    return values[row];
}

int FilterSettings::intervalMax(int row) const
{
    const int values[]
        = {INTERVALJOINT1MAX, INTERVALJOINT2MAX, INTERVALJOINT3MAX, INTERVALJOINT4MAX, INTERVALJOINT5MAX};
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

// Lenient mode turns bad or missing values into kInvalid instead of failing, so only an unopenable
// or oversized file returns false.
bool FilterSettings::loadIni(const QString& path, FilterSettings& settings, QString& error)
{
    return FilterScheme::load(path, FilterScheme::Mode::Lenient, settings, error);
}

// Splits the pool into `a` zones of width w and adjusts the later zones by r. Pools under 16 get
// three zones and pools of 24 or more get four; in between, the zone count with the smaller
// remainder P % a wins. Example s = 1, P = 33: a = 4, b = 8, w = 8, r = 1, giving the zones 1-8,
// 9-16, 17-24 and 25-33.
std::array<FilterSettings::Zone, 4> defaultZones(int s, int P)
{
    std::array<FilterSettings::Zone, 4> zones;
    // A pool size below 1 returns four default zones, each with lo = hi = kInvalid.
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
    // w rounds P / a up when the leftover is more than half of a, and r can then be negative.
    // Example P = 23: a = 3, b = 7, 2·2 > 3, so w = 8 and r = -1; the last zone takes up the
    // difference and is 7 wide.
    const int w = b + (2 * (P - a * b) > a ? 1 : 0);
    const int r = P - a * w;
    zones[0] = {s, s + w - 1, 0, 0};
    zones[1] = {zones[0].hi + 1, zones[0].hi + w + r / (a - 1), 0, 0};
    if (a == 4) {
        zones[2] = {zones[1].hi + 1, zones[1].hi + w + (2 * r) / 3, 0, 0};
        zones[3] = {zones[2].hi + 1, s + P - 1, 0, 0};
    } else {
        // With three zones, zones[3] keeps its default lo = hi = kInvalid.
        zones[2] = {zones[1].hi + 1, s + P - 1, 0, 0};
    }
    return zones;
}

} // namespace sarvello
