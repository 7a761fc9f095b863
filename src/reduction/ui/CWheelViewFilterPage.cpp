/*
 * Shared base of the filter pages. Subclass constructors place widgets on m_grid through factory
 * helpers, and each helper also records its field or box with an accessor into FilterSettings.
 * fill, apply and store walk these records, so pages need no transfer code of their own. Keyed
 * fields carry a FilterKey and are loaded from and saved to QSettings. Plain fields and boxes have
 * no key and only move between widgets and FilterSettings.
 */
#include "reduction/ui/CWheelViewFilterPage.h"

#include "reduction/FilterKeys.h"
#include "reduction/ui/CFilterField.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace sarvello {

CWheelViewFilterPage::CWheelViewFilterPage(QSettings* settings, QWidget* parent) : QWidget(parent), m_settings(settings)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(3);
    outer->addLayout(m_grid);
    // The trailing stretch keeps the grid's rows packed at the top of the page.
    outer->addStretch();
}

// The name must match a FilterKey; this is only asserted in debug builds. The field starts at its
// stored value when the page has settings and at the key's default otherwise. Its object name is
// the key, which is also what keyField compares. The accessor is built from the key's
// pointer-to-member.
CFilterField* CWheelViewFilterPage::keyedField(const QByteArray& name)
{
    const FilterKey* key = filterKey(QString::fromLatin1(name));
    Q_ASSERT(key);
    auto* field = new CFilterField(key->min, key->max, key->chars, this);
    field->setObjectName(key->key());
    field->setValue(m_settings ? storedFilterValue(*m_settings, *key) : key->defaultValue);
    const auto member = key->field;
    m_fields.push_back({field, key, [member](FilterSettings& s) -> int& { return s.*member; }});
    return field;
}

CFilterField* CWheelViewFilterPage::plainField(int min, int max, int chars, int start, IntRef target)
{
    auto* field = new CFilterField(min, max, chars, this);
    field->setValue(start);
    // A null key is what makes store skip this field.
    m_fields.push_back({field, nullptr, std::move(target)});
    return field;
}

QCheckBox* CWheelViewFilterPage::box(const QString& text, BoolRef target)
{
    auto* check = new QCheckBox(text, this);
    m_boxes.push_back({check, std::move(target)});
    return check;
}

QLabel* CWheelViewFilterPage::label(const QString& text)
{
    return new QLabel(text, this);
}

// Columns: 0 box, 1 min, 2 "到", 3 max. Column 4 stretches to take spare width.
void CWheelViewFilterPage::rangeRow(int row, const QString& text, BoolRef on, const char* minKey, const char* maxKey)
{
    m_grid->addWidget(box(text, std::move(on)), row, 0);
    m_grid->addWidget(keyedField(minKey), row, 1);
    m_grid->addWidget(label(QStringLiteral("到")), row, 2);
    m_grid->addWidget(keyedField(maxKey), row, 3);
    m_grid->setColumnStretch(4, 1);
}

void CWheelViewFilterPage::fill(FilterSettings& settings) const
{
    // Only the members that the records point to are written; all other members of `settings` keep
    // their values.
    for (const Field& f : m_fields)
        f.target(settings) = f.field->value();
    for (const Box& b : m_boxes)
        b.target(settings) = b.box->isChecked();
}

void CWheelViewFilterPage::apply(const FilterSettings& settings)
{
    // The accessors return non-const references, so they need a mutable copy; the copy is only
    // read.
    FilterSettings copy = settings;
    for (const Field& f : m_fields)
        f.field->setValue(f.target(copy));
    for (const Box& b : m_boxes)
        b.box->setChecked(b.target(copy));
}

void CWheelViewFilterPage::store(QSettings& settings) const
{
    for (const Field& f : m_fields) {
        // Plain fields have no key and are never written to QSettings.
        if (f.key)
            storeFilterValue(settings, *f.key, f.field->value());
    }
}

CFilterField* CWheelViewFilterPage::keyField(const QString& key) const
{
    // Linear search; the first field with a matching key wins.
    for (const Field& f : m_fields) {
        if (f.key && f.key->key() == key)
            return f.field;
    }
    return nullptr;
}

QList<QCheckBox*> CWheelViewFilterPage::boxes() const
{
    QList<QCheckBox*> list;
    for (const Box& b : m_boxes)
        list.append(b.box);
    return list;
}

} // namespace sarvello
