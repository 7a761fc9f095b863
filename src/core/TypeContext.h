#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"

#include <QObject>
#include <QString>

namespace sarvello {

// The open type as one context, owned by the document: its record, kind, derived flags and data file. Opening
// derives the flags once, here, and announces the change; views, dialogs and models read the type from here.
class TypeContext : public QObject {
    Q_OBJECT

public:
    explicit TypeContext(QObject* parent = nullptr);

    bool isOpen() const { return m_open; }
    const TYPESTRUCT& type() const { return m_type; }
    // The kind of the open type; an unknown kind byte reads as Lotto (its flags stay those of the previous type).
    LotteryKind kind() const { return lotteryKind(m_type.kind).value_or(LotteryKind::Lotto); }
    const KindFlags& flags() const { return m_flags; }
    const QString& path() const { return m_path; }
    // The file the open type was read from: its path taken in the data directory.
    QString filePath() const;

    // The folder of the type files, where the type menu looks and where relative type paths are taken.
    const QString& dataDir() const { return m_dataDir; }
    void setDataDir(const QString& dir) { m_dataDir = dir; }

    // Makes `type`, read from `path`, the open type.
    void open(const TYPESTRUCT& type, const QString& path);
    // The open type took new properties (and perhaps another file): the flags follow its kind again.
    void amend(const TYPESTRUCT& type, const QString& path);
    // The number of draws the open type holds, as stored in its record.
    void setDrawCount(uint16_t count);
    void close();

signals:
    // Another type is open, or none: what was chosen for the old one is void.
    void switched();
    // Any change of the open type, its properties included.
    void changed();

private:
    TYPESTRUCT m_type{};
    KindFlags m_flags;
    QString m_path;
    QString m_dataDir;
    bool m_open = false;
};

} // namespace sarvello
