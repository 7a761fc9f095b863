#pragma once

#include "core/Records.h"

#include <QString>

namespace sarvello {

// The flags that follow from a type's kind.
struct KindFlags {
    int separateSpecialPool = 0;
    int repeatsAllowed = 0;
    int specialApart = 0;
    int positional = 0;
    int numberBase = 0;
};

// Flags for `kind`; a kind above 6 is unknown and leaves `previous` as it was.
KindFlags deriveKindFlags(uint8_t kind, const KindFlags& previous = {});

// The one lottery type the application works on.
struct CurrentType {
    QString dataDir;
    TYPESTRUCT curType{};
    QString curTypePath;
    KindFlags flags;

    void deriveFlags() { flags = deriveKindFlags(curType.kind, flags); }
    void reset();
};

CurrentType& currentType();

// Captions of the main and the special numbers by kind ("正选号码" / "特别号" and the named pools).
QString mainNumbersCaption(uint8_t kind);
QString specialNumberCaption(uint8_t kind);

// True when the type draws a special number at all.
inline bool hasSpecialNumber(const TYPESTRUCT& type)
{
    return type.special != 0;
}

// The type's name as text (stored as GBK).
QString typeName(const TYPESTRUCT& type);

} // namespace sarvello
