#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace sarvello {

// The filter set one run of the engine reads: every field of the filter pages, named by its settings key, and the
// on/off state of every row. A field holds a valid unsigned whole number, or kInvalid when the page's edit held
// anything else; a row with an invalid field is off for the run. The defaults are those of a fresh install.
struct FilterSettings {
    static constexpr int kInvalid = -1;

    // 基本过滤
    int ACMin = 0, ACMax = 0;
    int SumMin = 0, SumMax = 0;
    int AverageMin = 0, AverageMax = 0;
    int SumOddMin = 0, SumOddMax = 0;
    int OddMin = 0, OddMax = 0;
    int BigMin = 0, BigMax = 0;
    int SuccessMin = 0, SuccessMax = 0;
    int RepeatMin = 0, RepeatMax = 0;

    // 区间过滤: not persisted, so no keys; the page starts them from defaultZones().
    struct Zone {
        int lo = kInvalid, hi = kInvalid, min = 0, max = 0;
    };
    std::array<Zone, 4> zones;

    // 余数过滤
    int DIVISOR = 3;
    int DIVREMAINDER1 = 0, DIVREMAINDER2 = 1, DIVREMAINDER3 = 2;
    int DIV1Min = 0, DIV1Max = 0;
    int DIV2Min = 0, DIV2Max = 0;
    int DIV3Min = 0, DIV3Max = 0;

    // 特殊过滤
    int TAILSAMEMIN = 0, TAILSAMEMAX = 0;
    int TAILHIGHMIN = 0, TAILHIGHMAX = 0;
    int ADJOINTMIN = 0, ADJOINTMAX = 0;
    int HISTORYMOSTREPEATAMOUNT = 50, HISTORYMOSTREPEATMin = 0, HISTORYMOSTREPEATMax = 0;
    int SPANMIN = 0, SPANMAX = 0;

    // 间距过滤
    int INTERVALBEMIN = 0, INTERVALBEMAX = 0;
    int INTERVALINDEXa1 = 1, INTERVALINDEXa2 = 2, INTERVALINDEXa3 = 3, INTERVALINDEXa4 = 4, INTERVALINDEXa5 = 5;
    int INTERVALINDEXb1 = 2, INTERVALINDEXb2 = 3, INTERVALINDEXb3 = 4, INTERVALINDEXb4 = 5, INTERVALINDEXb5 = 6;
    int INTERVALJOINT1MIN = 0, INTERVALJOINT2MIN = 0, INTERVALJOINT3MIN = 0, INTERVALJOINT4MIN = 0,
        INTERVALJOINT5MIN = 0;
    int INTERVALJOINT1MAX = 0, INTERVALJOINT2MAX = 0, INTERVALJOINT3MAX = 0, INTERVALJOINT4MAX = 0,
        INTERVALJOINT5MAX = 0;

    // 分组过滤一, 分组过滤二: ten groups of numbers, kept only while the view exists.
    struct Group {
        std::vector<uint8_t> numbers;
        int min = 0, max = 0;
    };
    std::array<Group, 10> groups;

    // The check box of every row; all clear when the pages open.
    struct Enabled {
        bool AC = false, Sum = false, Average = false, SumOdd = false, Odd = false, Big = false, Success = false,
             Repeat = false;
        std::array<bool, 4> Zone{};
        std::array<bool, 3> Div{};
        bool TailSame = false, TailHigh = false, Adjoint = false, HistoryMostRepeat = false, Span = false;
        bool IntervalBE = false;
        std::array<bool, 5> Interval{};
        std::array<bool, 10> Group{};
    } enabled;

    // Positions and spacing bounds of spacing row `row` (0 ... 4).
    int intervalA(int row) const;
    int intervalB(int row) const;
    int intervalMin(int row) const;
    int intervalMax(int row) const;
    int remainder(int row) const;
    int divMin(int row) const;
    int divMax(int row) const;

    // Reads an INI file: [FilterSettings] with the keys above, [Enabled] with 1/0 per row, [Zones] (Zone1Lo,
    // Zone1Hi, Zone1Min, Zone1Max, ...) and [Groups] (Group1=3,7,12, Group1Min, Group1Max, ...). A missing or
    // invalid value is kInvalid, which switches its row off. False with `error` only when the file cannot be read.
    static bool loadIni(const QString& path, FilterSettings& settings, QString& error);
};

// The starting ranges of the four zone rows for a pool of `poolSize` numbers from `numberBase`; with three zones
// the fourth row has lo = hi = kInvalid.
std::array<FilterSettings::Zone, 4> defaultZones(int numberBase, int poolSize);

} // namespace sarvello
