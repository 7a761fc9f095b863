#pragma once

#include "core/Records.h"

#include <QString>

#include <vector>

namespace sarvello {

// Saves the open type to `target`: its record, the update sources of the file it was opened from (`sourceFile`)
// and `draws` in row order. The sources come from that
// file so that they survive a save under another name; when it is gone, or `type` has no sources, the file is
// written without sources. The target is replaced only once the new file is complete. On failure the user sees
// "无法保存文件" (or why the history cannot be stored), with the file and the reason below it, and the target is
// untouched.
//
// `written`, when given, receives the record as stored (urlCount, block sizes and drawCount of the new file).
//
// `targetDamaged` says that the target is a data file whose draws could not all be read when it was opened. Saving
// over such a file, or over the type's own file when its update sources cannot be read, would drop what could not
// be read: the old file is kept first as NAME.vrd.damaged (replacing an older copy), nothing is saved when that
// fails, and the user is told where the copy is.
bool saveTypeDocument(const QString& target, const QString& sourceFile, const TYPESTRUCT& type,
    const std::vector<NUMSTRUCT>& draws, TYPESTRUCT* written = nullptr, bool targetDamaged = false);

} // namespace sarvello
