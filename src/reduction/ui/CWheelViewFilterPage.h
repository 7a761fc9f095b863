#pragma once

#include "reduction/FilterSettings.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QSettings;

namespace sarvello {

class CFilterField;
struct FilterKey;

// A page of the filter sheet. Each row is a check box that switches it on (all clear when the page opens, never
// stored) and number fields. The fields of the settings keys take their stored values when the page is made and
// give them back through store().
class CWheelViewFilterPage : public QWidget {
    Q_OBJECT

public:
    CWheelViewFilterPage(QSettings* settings, QWidget* parent = nullptr);

    // Writes the page's rows into `settings`: every field, and every box.
    void fill(FilterSettings& settings) const;
    // Shows the rows of `settings` (an imported scheme).
    void apply(const FilterSettings& settings);
    // Stores every persisted field that holds a valid number.
    void store(QSettings& settings) const;

    // The field of a settings key on this page, or null.
    CFilterField* keyField(const QString& key) const;
    QList<QCheckBox*> boxes() const;

protected:
    using IntRef = std::function<int&(FilterSettings&)>;
    using BoolRef = std::function<bool&(FilterSettings&)>;

    // A field of a settings key, at its stored value.
    CFilterField* keyedField(const QByteArray& key);
    // A field that is not stored, starting at `start` (kInvalid: empty).
    CFilterField* plainField(int min, int max, int chars, int start, IntRef target);
    QCheckBox* box(const QString& label, BoolRef target);
    QLabel* label(const QString& text);
    QGridLayout* grid() const { return m_grid; }
    // A row of the common form: box, min, "到", max.
    void rangeRow(int row, const QString& text, BoolRef on, const char* minKey, const char* maxKey);

private:
    struct Field {
        CFilterField* field;
        const FilterKey* key;
        IntRef target;
    };
    struct Box {
        QCheckBox* box;
        BoolRef target;
    };

    QSettings* m_settings;
    QGridLayout* m_grid;
    std::vector<Field> m_fields;
    std::vector<Box> m_boxes;
};

} // namespace sarvello
