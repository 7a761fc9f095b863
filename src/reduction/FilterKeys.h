#pragma once

#include "reduction/FilterSettings.h"

#include <QString>

#include <span>

class QSettings;

namespace sarvello {

// One persisted number of the filter pages: its settings key, the field of FilterSettings it fills, the value of a
// fresh install, the range of its spin box and how many characters its edit takes.
struct FilterKey {
    const char* name;
    int FilterSettings::*field;
    int defaultValue;
    int min;
    int max;
    int chars;

    QString key() const { return QString::fromLatin1(name); }
};

// Every persisted key of the pages 基本过滤, 余数过滤, 特殊过滤 and 间距过滤, in page order. The zone and group pages
// keep nothing between sessions.
std::span<const FilterKey> filterKeys();
// The key of that name, or null.
const FilterKey* filterKey(const QString& name);

// The settings section the pages keep their numbers in.
QString filterSettingsGroup();

// The stored value of `key` in the section, or its default when the key is missing or holds no whole number that
// fits the edit.
int storedFilterValue(QSettings& settings, const FilterKey& key);
// Stores `value` unless it is FilterSettings::kInvalid (an emptied or broken edit leaves the stored value).
void storeFilterValue(QSettings& settings, const FilterKey& key, int value);

// True when `text` is what a field's edit accepts as a number: 1 ... chars digits.
bool isFieldNumber(const QString& text, int chars);

} // namespace sarvello
