#include "core/NextDrawSelection.h"

#include <algorithm>
#include <iterator>

namespace sarvello {

namespace {

// The model of the open document, for the compatibility accessor in SharedSelection.h.
NextDrawSelectionModel* g_documentSelection = nullptr;

} // namespace

bool operator==(const NextDrawSelection& a, const NextDrawSelection& b)
{
    return a.mainCount == b.mainCount && a.specialCount == b.specialCount
        && std::equal(std::begin(a.main), std::end(a.main), std::begin(b.main))
        && std::equal(std::begin(a.special), std::end(a.special), std::begin(b.special));
}

NextDrawSelectionModel::NextDrawSelectionModel(QObject* parent) : QObject(parent)
{
    g_documentSelection = this;
}

NextDrawSelectionModel::~NextDrawSelectionModel()
{
    if (g_documentSelection == this)
        g_documentSelection = nullptr;
}

void NextDrawSelectionModel::setSelection(const NextDrawSelection& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit changed();
}

NextDrawSelection& nextDrawSelection()
{
    static NextDrawSelection detached;
    return g_documentSelection ? g_documentSelection->m_selection : detached;
}

} // namespace sarvello
