/*
 * Builds the golden-section view. rebuild computes a GoldTable from the document's draws, gives
 * the painter the draws and a pointer to the table, and lays it out for the viewport's width.
 * rebuild runs in the constructor and on refreshView code 1; other codes are ignored. A resize
 * only lays the painter out again. saveImage works on a copy of the painter limited to the newest
 * rows.
 */
#include "analysis/ui/CLSGoldDivView.h"

#include "analysis/ui/AnalysisViews.h"
#include "core/Prompt.h"
#include "core/TypeContext.h"
#include "shell/CVornelDoc.h"

#include <QMenu>

namespace sarvello {

WorkView* createGoldDivView(const ViewContext& context, QWidget* parent)
{
    return new CLSGoldDivView(context, parent);
}

CLSGoldDivView::CLSGoldDivView(const ViewContext& context, QWidget* parent) : ChartView(parent), m_doc(context.doc)
{
    setObjectName(QStringLiteral("goldDivView"));
    const TypeContext& open = m_doc.typeContext();
    m_type = AnalysisType::of(open.type(), open.flags());
    m_painter.setType(m_type);
    m_optionsMenu = new QMenu(QStringLiteral("选项(&O)"), this);
    m_optionsMenu->setObjectName(QStringLiteral("menuOptions"));
    m_saveImage = m_optionsMenu->addAction(QStringLiteral("保存图片(&I)..."));
    m_saveImage->setObjectName(QStringLiteral("action%1").arg(CmdSaveImage));
    m_saveImage->setProperty("commandId", CmdSaveImage);
    connect(m_saveImage, &QAction::triggered, this, &CLSGoldDivView::saveImage);
    addAction(printAction());
    rebuild();
    setChart(&m_painter);
}

CLSGoldDivView::~CLSGoldDivView() = default;

void CLSGoldDivView::rebuild()
{
    const std::vector<NUMSTRUCT>& draws = m_doc.draws().draws();
    // The table is replaced by value; the painter's pointer to the member stays valid.
    m_table = GoldTable(m_type, draws);
    m_painter.setData(draws, &m_table);
    m_painter.layOut(viewport()->width());
}

void CLSGoldDivView::refreshView(int code)
{
    // The ranking follows the draws only; a new selection changes nothing here.
    if (code != 1)
        return;
    rebuild();
    chartChanged();
}

void CLSGoldDivView::viewportResized(QSize size)
{
    m_painter.layOut(size.width());
}

void CLSGoldDivView::saveImage()
{
    // A picture of tens of thousands of rows would take gigabytes: the newest rows only.
    GoldChartPainter picture = m_painter;
    const std::vector<NUMSTRUCT>& draws = m_doc.draws().draws();
    const int count = static_cast<int>(draws.size());
    // Start index max(0, count - 5000): 12000 draws start at 7000 and keep 5000; 300 draws start
    // at 0 and keep all.
    picture.setData(draws, &m_table, std::max(0, count - kMaxPictureRows));
    picture.layOut(0);
    // The notice comes before the file dialog, only when rows were dropped.
    if (count > kMaxPictureRows)
        prompt().message(QStringLiteral("图片只包含最近%1期。").arg(kMaxPictureRows), Prompt::Icon::Information,
            QStringLiteral("保存图片"));
    saveChartImage(this, picture, {});
}

} // namespace sarvello
