#pragma once

#include "reduction/FilterSettings.h"

#include <QByteArray>
#include <QString>

namespace sarvello {

// A filter scheme: the numbers of every page, the on/off boxes and the groups as an INI file, so a scheme made in
// the window can be run by `sarvello-cli reduce --filters` and shared. Sections: [FilterSettings] with the settings
// keys, [Enabled] with 1/0 per row (AC, Sum, ..., Zone1..4, Div1..3, Interval1..5, Group1..10), [Zones] (Zone1Lo,
// Zone1Hi, Zone1Min, Zone1Max, ...) and [Groups] (Group1=3,7,12, Group1Min, Group1Max, ...). An empty value is an
// emptied edit: its row is off.
namespace FilterScheme {

enum class Mode {
    // The command line: a missing or broken value switches its row off, as an edit holding it would.
    Lenient,
    // Importing into the pages: anything the pages could not show is an error and nothing is taken.
    Strict,
};

// Largest scheme file read at all.
inline constexpr qint64 kMaxFileSize = 64 * 1024;

QByteArray toIni(const FilterSettings& settings);
// Writes aside and replaces the file only when every byte is written. False with a message on failure.
bool save(const QString& path, const FilterSettings& settings, QString& error);

bool parse(const QByteArray& bytes, Mode mode, FilterSettings& settings, QString& error);
bool load(const QString& path, Mode mode, FilterSettings& settings, QString& error);

} // namespace FilterScheme

} // namespace sarvello
