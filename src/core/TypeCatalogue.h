#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <vector>

namespace sarvello {

// The lottery types of the data directory as the type menu shows them: one item per type name, ordered by the
// names' GBK bytes (unsigned), each with a command id from 21001. While no type is listed the menu holds the
// placeholder "无" (id 21000) instead.
//
// The ids in use are always 21001 .. 21000 + n without a gap; an item's id says nothing about its place in the
// menu. At most 400 types fit: a 401st is not listed (addType returns false, a scanned file is left as it is).
class TypeCatalogue {
public:
    static constexpr int kPlaceholderId = 21000;
    static constexpr int kFirstId = 21001;
    static constexpr int kLastId = 21400;
    static constexpr int kMaxTypes = kLastId - kFirstId + 1;
    static constexpr int kMaxNameBytes = 63;

    struct Item {
        int id;
        QString name;
    };

    enum class AddResult { Added, Ignored, Taken, Full };

    // Inserts `name` at its place; false when an item with that name exists or all 400 ids are used. An empty
    // name changes nothing and counts as success. With `select` the new item gets the radio mark.
    bool addType(const QString& name, bool select);
    // The same on the stored bytes of a name, telling why an item was not added.
    AddResult addTypeBytes(const QByteArray& name, bool select);

    // Removes the item named `name`; the item with the highest id takes over the freed id. False when there is none.
    bool removeType(const QString& name);
    bool removeTypeBytes(const QByteArray& name);

    // The items in menu order (the placeholder is not among them).
    std::vector<Item> items() const;
    int count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    // How many type names could not be listed because all 400 ids were in use (each name counted once).
    int leftOut() const { return static_cast<int>(m_leftOut.size()); }

    // The radio mark: the id of the marked item, 0 for none. select() with an unknown id clears it.
    int selectedId() const { return m_selectedId; }
    void select(int id);

    QString nameOf(int id) const;
    QByteArray nameBytesOf(int id) const;
    int idOf(const QString& name) const;
    int idOfBytes(const QByteArray& name) const;

    void clear();

    // Lists the data files of `dataDir` (see the .cpp for the rules). Files are taken in the order of their file
    // names, so when two files hold one type name it is always the same file that keeps it.
    void scanDirectory(const QString& dataDir);

    // The full path of the first data file (in file name order) whose stored type name is `name`, byte for byte;
    // an empty string when there is none.
    static QString findTypeFile(const QString& dataDir, const QString& name);
    static QString findTypeFileBytes(const QString& dataDir, const QByteArray& name);

    // The data files of `dataDir` in the order scans take them (file names, ordinal order).
    static QStringList dataFileNames(const QString& dataDir);

    // The name tried after `name` when it is taken: "(j)" appended, `name` first cut on a character boundary so
    // that the result fits in 63 bytes.
    static QByteArray suffixedName(const QByteArray& name, int j);

private:
    struct Entry {
        int id;
        QByteArray name;
    };

    // Menu order; ids in 21001..21000 + size.
    std::vector<Entry> m_items;
    int m_selectedId = 0;
    QSet<QByteArray> m_leftOut;
};

// Unsigned byte-wise order of two GBK names, the order of the type menu.
bool gbkNameLess(const QByteArray& a, const QByteArray& b);

} // namespace sarvello
