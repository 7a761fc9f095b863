#pragma once

#include "core/Records.h"

#include <QString>

#include <vector>

namespace sarvello {

// Saves the open type to `target`: its record, the update sources of the file it was opened from
// (`curTypePath`, relative paths taken in the data directory) and `draws` in row order. The sources come from that
// file so that they survive a save under another name; when it is gone, or `type` has no sources, the file is
// written without sources. The target is replaced only once the new file is complete. On failure the user sees
// "无法保存文件" (or why the history cannot be stored) and the target is untouched.
//
// `written`, when given, receives the record as stored (urlCount, block sizes and drawCount of the new file).
bool saveTypeDocument(const QString& target, const QString& curTypePath, const TYPESTRUCT& type,
    const std::vector<NUMSTRUCT>& draws, TYPESTRUCT* written = nullptr);

} // namespace sarvello
