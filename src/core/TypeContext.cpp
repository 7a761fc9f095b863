/*
 * Holds the open type's record, path and derived flags. Opening and closing emit switched and then
 * changed, while amend emits only changed.
 */
#include "core/TypeContext.h"

#include <QDir>

namespace sarvello {

TypeContext::TypeContext(QObject* parent) : QObject(parent) { }

void TypeContext::open(const TYPESTRUCT& type, const QString& path)
{
    m_type = type;
    m_flags = deriveKindFlags(type.kind, m_flags);
    m_path = path;
    m_open = true;
    emit switched();
    emit changed();
}

void TypeContext::amend(const TYPESTRUCT& type, const QString& path)
{
    m_type = type;
    m_flags = deriveKindFlags(type.kind, m_flags);
    m_path = path;
    emit changed();
}

void TypeContext::setDrawCount(uint16_t count)
{
    m_type.drawCount = count;
}

QString TypeContext::filePath() const
{
    // An empty path gives an empty string rather than the data directory itself.
    return m_path.isEmpty() ? QString() : QDir(m_dataDir).filePath(m_path);
}

void TypeContext::close()
{
    // A second close emits nothing.
    if (!m_open)
        return;
    m_open = false;
    emit switched();
    emit changed();
}

} // namespace sarvello
