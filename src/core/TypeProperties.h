#pragma once

#include "core/DataFileReader.h"

#include <QString>

#include <functional>
#include <vector>

namespace sarvello {

// What the type property page and the type list need without a window: the defaults of a new type, the setup of
// the page for each kind, the check of the page's values, the data file names of new types and the saving.

// The name a new type shows until the user types one.
QString newTypePlaceholder();

// A new type: the placeholder name, kind 0, 31 numbers, 7 drawn, a special number, compressed blocks.
TYPESTRUCT newTypeDefaults();

// How the page looks for a kind (0..5): the range labels, the values the kind fixes and what the user may edit.
struct KindSetup {
    QString poolRange;
    QString mainRange;
    QString mainLabel; // "正选号：", or "位数：" for the digit game
    int poolSize = 0; // the value the pool field takes; 0 leaves it as it is shown
    int mainCount = 0; // likewise for the main count
    bool forceSpecial = false; // "有" is checked
    bool poolEnabled = false;
    bool poolReadOnly = false;
    bool mainEnabled = false;
    bool specialEnabled = false;
};
KindSetup kindSetup(int kind);

inline constexpr int kMinPoolSize = 10;
inline constexpr int kMaxPoolSize = 50;
inline constexpr int kMinMainCount = 1;
inline constexpr int kMaxMainCount = 7;

// The page's controls as read.
struct TypePageInput {
    QString name;
    int kind = 0;
    int poolSize = 0;
    int mainCount = 0;
    bool special = false;
};

struct TypePageCheck {
    enum Result { Accepted, PoolOutOfRange, MainOutOfRange, NoName, NameTaken };
    Result result = Accepted;
    QString message;
    QString title;
    bool accepted() const { return result == Accepted; }
};

// Checks the page and, when it passes, stores its values in `record`: the kind, its numbers (the fixed ones of the
// kinds 1, 3, 4 and 5) and, for a new type, the name as typed. An existing type keeps its stored name byte for
// byte; its kind is not offered for change. `nameTaken` tells whether the type menu already lists a (trimmed) name.
TypePageCheck checkTypePage(const TypePageInput& input, bool existing, TYPESTRUCT& record,
    const std::function<bool(const QString&)>& nameTaken);

// The file name of a new type's data file without directory and extension: the trimmed name without the nine
// characters \ / : * ? " < > |, trimmed again, or "Untitled" when nothing remains.
QString typeFileStem(const QString& name);

// The first free file name in `dataDir` for a type of that name: "stem.vrd", then "stem(1).vrd", "stem(2).vrd", ...
QString freeTypeFileName(const QString& dataDir, const QString& name);

// How many of `draws` hold numbers that the type `after` no longer allows because its pool or its main count became
// smaller than in `before` (kinds 0 and 2 only; the other kinds cannot change their numbers).
int drawsOutsideType(const TYPESTRUCT& before, const TYPESTRUCT& after, const std::vector<NUMSTRUCT>& draws);

// Saves a type with its sources and draws to its data file in `dataDir` (created when missing). A new type (empty
// `path`) gets a free file name there, and `path` becomes its full path. The old file is replaced only once the new
// one is complete. `type` takes the counts and sizes as stored. Returns the user's message on failure.
QString saveTypeFile(const QString& dataDir, TYPESTRUCT& type, QString& path, const UpdateSources& sources,
    const std::vector<NUMSTRUCT>& draws);

// One listed type: its record and the full path of its data file.
struct TypeFileEntry {
    TYPESTRUCT type{};
    QString path;
};

// Every data file of `dataDir` whose header and type record can be read, ordered by type name (the type menu's
// order). The directory is created when missing; false when that fails.
bool listTypeFiles(const QString& dataDir, std::vector<TypeFileEntry>& entries);

// The detail text of a listed type: its numbers and its file name.
QString typeDetailText(const TypeFileEntry& entry);

} // namespace sarvello
