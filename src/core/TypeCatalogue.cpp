#include "core/TypeCatalogue.h"

#include "core/DataFileReader.h"
#include "core/GbkText.h"
#include "core/SafeSave.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace sarvello {

namespace {

constexpr int kNameField = 64;

// The 106 bytes every listed file starts with: header block and type record.
struct FileHead {
    QByteArray header;
    QByteArray record;
    QByteArray name() const { return gbkFieldBytes(record.constData(), kNameField); }
};

// Reads the header block and the type record; false (silently) for short, foreign or too old files.
bool readHead(QFile& file, FileHead& head)
{
    head.header = file.read(kHeaderSize);
    if (head.header.size() != kHeaderSize || !isDataFileHeader(head.header))
        return false;
    head.record = file.read(kTypeRecordSize);
    return head.record.size() == kTypeRecordSize;
}

// Puts a new header block and type record in place of the first 106 bytes of `path`. The rest of the file is
// copied unchanged, and the file is only replaced once the new one is complete.
bool rewriteHead(const QString& path, const QByteArray& record)
{
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = old.readAll();
    old.close();
    if (bytes.size() < kUrlBlockOffset)
        return false;
    bytes.replace(0, kUrlBlockOffset, QByteArray(dataFileHeaderBlock() + record));
    return saveFile(path, bytes).ok;
}

// The length of the longest start of `name` that ends on a GBK character boundary and has at most `limit` bytes.
qsizetype cutLength(const QByteArray& name, qsizetype limit)
{
    qsizetype length = 0;
    while (length < name.size()) {
        const qsizetype width = static_cast<uint8_t>(name[length]) >= 0x81 ? 2 : 1;
        if (length + width > limit)
            break;
        length += width;
    }
    return length;
}

} // namespace

bool gbkNameLess(const QByteArray& a, const QByteArray& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return static_cast<uint8_t>(x) < static_cast<uint8_t>(y); });
}

bool TypeCatalogue::addType(const QString& name, bool select)
{
    const AddResult result = addTypeBytes(toGbk(name), select);
    return result == AddResult::Added || result == AddResult::Ignored;
}

TypeCatalogue::AddResult TypeCatalogue::addTypeBytes(const QByteArray& name, bool select)
{
    if (name.isEmpty())
        return AddResult::Ignored;

    // One pass over the items: the name must be new; remember the greatest item and the smallest one above name.
    const Entry* greatest = nullptr;
    const Entry* nextGreater = nullptr;
    for (const Entry& item : m_items) {
        if (item.name == name)
            return AddResult::Taken;
        if (!greatest || gbkNameLess(greatest->name, item.name))
            greatest = &item;
        if (gbkNameLess(name, item.name) && (!nextGreater || gbkNameLess(item.name, nextGreater->name)))
            nextGreater = &item;
    }
    if (count() >= kMaxTypes) {
        m_leftOut.insert(name);
        return AddResult::Full;
    }

    const int newId = kFirstId + count();
    int markedId = newId;
    if (!nextGreater && greatest) {
        // The name goes last. The new id is inserted in the greatest item's place with the greatest text, and the
        // item that held the greatest text (now the last) takes the name with its old id.
        const auto at = m_items.begin() + (greatest - m_items.data());
        const int oldId = at->id;
        const QByteArray greatestName = at->name;
        const auto inserted = m_items.insert(at, Entry{newId, greatestName});
        (inserted + 1)->name = name;
        markedId = oldId;
        // The radio mark stays with its type, not with its old id.
        if (m_selectedId == oldId)
            m_selectedId = newId;
    } else {
        const auto at = nextGreater ? m_items.begin() + (nextGreater - m_items.data()) : m_items.end();
        m_items.insert(at, Entry{newId, name});
    }
    if (select)
        m_selectedId = markedId;
    m_leftOut.remove(name);
    return AddResult::Added;
}

bool TypeCatalogue::removeType(const QString& name)
{
    return removeTypeBytes(toGbk(name));
}

bool TypeCatalogue::removeTypeBytes(const QByteArray& bytes)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Entry& e) { return e.name == bytes; });
    if (it == m_items.end())
        return false;
    const int freedId = it->id;
    m_items.erase(it);
    const int highestId = kFirstId + count();
    if (m_selectedId == freedId)
        m_selectedId = 0;
    if (freedId != highestId) {
        for (Entry& item : m_items) {
            if (item.id == highestId)
                item.id = freedId;
        }
        if (m_selectedId == highestId)
            m_selectedId = freedId;
    }
    return true;
}

std::vector<TypeCatalogue::Item> TypeCatalogue::items() const
{
    std::vector<Item> list;
    list.reserve(m_items.size());
    for (const Entry& item : m_items)
        list.push_back({item.id, fromGbk(item.name)});
    return list;
}

void TypeCatalogue::select(int id)
{
    const bool known = std::any_of(m_items.begin(), m_items.end(), [id](const Entry& e) { return e.id == id; });
    m_selectedId = known ? id : 0;
}

QByteArray TypeCatalogue::nameBytesOf(int id) const
{
    for (const Entry& item : m_items) {
        if (item.id == id)
            return item.name;
    }
    return {};
}

QString TypeCatalogue::nameOf(int id) const
{
    if (id == kPlaceholderId && empty())
        return QStringLiteral("无");
    return fromGbk(nameBytesOf(id));
}

int TypeCatalogue::idOfBytes(const QByteArray& name) const
{
    for (const Entry& item : m_items) {
        if (item.name == name)
            return item.id;
    }
    return 0;
}

int TypeCatalogue::idOf(const QString& name) const
{
    return name.isEmpty() ? 0 : idOfBytes(toGbk(name));
}

void TypeCatalogue::clear()
{
    m_items.clear();
    m_leftOut.clear();
    m_selectedId = 0;
}

QByteArray TypeCatalogue::suffixedName(const QByteArray& name, int j)
{
    const QByteArray suffix = QByteArray("(") + QByteArray::number(j) + QByteArray(")");
    return name.left(cutLength(name, kMaxNameBytes - suffix.size())) + suffix;
}

QStringList TypeCatalogue::dataFileNames(const QString& dataDir)
{
    QDir dir(dataDir);
    if (dataDir.isEmpty() || !dir.exists())
        return {};
    QStringList names = dir.entryList({QStringLiteral("*.vrd")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

// Every data file whose header block and type record can be read is listed under its stored name. A name already
// listed is renamed to name(1), name(1)(2), ... until it is new, and the new name is written into the file, so that
// the file can be found by its name later. Files that cannot be opened for writing, are too short, foreign or of
// an older version are skipped without a message; so is every type after the 400th, whose file stays as it is.
void TypeCatalogue::scanDirectory(const QString& dataDir)
{
    clear();
    const QDir dir(dataDir);
    for (const QString& fileName : dataFileNames(dataDir)) {
        const QString path = dir.filePath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            continue;
        FileHead head;
        const bool readable = readHead(file, head);
        file.close();
        if (!readable)
            continue;

        QByteArray name = head.name();
        AddResult result = addTypeBytes(name, false);
        // Distinct suffixes give distinct names, so this ends after at most one try per listed type.
        for (int j = 1; result == AddResult::Taken; ++j) {
            name = suffixedName(name, j);
            result = addTypeBytes(name, false);
        }
        if (result != AddResult::Added || name == head.name())
            continue;

        QByteArray record = head.record;
        std::memset(record.data(), 0, kNameField);
        std::memcpy(record.data(), name.constData(), static_cast<std::size_t>(name.size()));
        if (!rewriteHead(path, record)) {
            // The file keeps the taken name; listing it under the new one would show a type nobody can open.
            removeTypeBytes(name);
        }
    }
}

QString TypeCatalogue::findTypeFileBytes(const QString& dataDir, const QByteArray& name)
{
    if (name.isEmpty())
        return {};
    const QDir dir(dataDir);
    for (const QString& fileName : dataFileNames(dataDir)) {
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        FileHead head;
        if (readHead(file, head) && head.name() == name)
            return dir.absoluteFilePath(fileName);
    }
    return {};
}

QString TypeCatalogue::findTypeFile(const QString& dataDir, const QString& name)
{
    return findTypeFileBytes(dataDir, toGbk(name));
}

} // namespace sarvello
