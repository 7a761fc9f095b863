#include "core/TypeContext.h"

#include <QDir>

namespace sarvello {

std::optional<LotteryKind> lotteryKind(uint8_t stored)
{
    if (stored > static_cast<uint8_t>(LotteryKind::Positional))
        return std::nullopt;
    return static_cast<LotteryKind>(stored);
}

TypeContext::TypeContext(QObject* parent) : QObject(parent) { }

void TypeContext::open(const TYPESTRUCT& type, const QString& path)
{
    m_type = type;
    m_flags = deriveKindFlags(type.kind, m_flags);
    m_path = path;
    m_open = true;
    mirror();
    emit switched();
    emit changed();
}

void TypeContext::amend(const TYPESTRUCT& type, const QString& path)
{
    m_type = type;
    m_flags = deriveKindFlags(type.kind, m_flags);
    m_path = path;
    mirror();
    emit changed();
}

void TypeContext::setDrawCount(uint16_t count)
{
    m_type.drawCount = count;
    mirror();
}

QString TypeContext::filePath() const
{
    return m_path.isEmpty() ? QString() : QDir(m_dataDir).filePath(m_path);
}

void TypeContext::setDataDir(const QString& dir)
{
    m_dataDir = dir;
    mirror();
}

void TypeContext::close()
{
    if (!m_open)
        return;
    m_open = false;
    emit switched();
    emit changed();
}

void TypeContext::mirror() const
{
    CurrentType& current = currentType();
    current.curType = m_type;
    current.curTypePath = m_path;
    current.flags = m_flags;
    current.dataDir = m_dataDir;
}

} // namespace sarvello
