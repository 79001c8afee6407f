/*
 * Wraps a marker as a CMapSymbol2 and measures its whole layer chain. The measurement walks the
 * chain from m_pSymbol, merges the cells of the marker layers into one rectangle and reports its
 * size only, not its position.
 */
#include "nomralib32/symbols/MarkerSymbol2.h"

#include <algorithm>

#include "nomralib32/symbols/MarkerSymbol.h"

namespace Nomra {

CMarkerSymbol2::CMarkerSymbol2(CMarkerSymbol* marker) : CMapSymbol2(marker)
{
}

CVariantSymbol* CMarkerSymbol2::GetSymbol()
{
    return m_pSymbol;
}

void CMarkerSymbol2::GetMarkerBBox(CSize& size)
{
    size = CSize(0, 0);
    bool empty = true;
    RECT box{};
    for (CNomra32Object* o = m_pSymbol; o; o = o->GetNextLayer()) {
        auto* m = dynamic_cast<CMarkerSymbol*>(o);
        if (!m)
            continue;
        RECT cell{m->GetOffsetX(), m->GetOffsetY(), m->GetOffsetX() + int(m->GetCellWidth()),
                  m->GetOffsetY() + int(m->GetCellHeight())};
        if (cell.left > cell.right)
            std::swap(cell.left, cell.right);
        if (cell.top > cell.bottom)
            std::swap(cell.top, cell.bottom);
        // Until a cell with some area turns up, each cell simply replaces box, so empty cells
        // never stretch the union. Cells spanning 0..10 and 5..25 in x give a width of 25.
        if (empty) {
            box = cell;
            empty = cell.left == cell.right || cell.top == cell.bottom;
        } else if (!(cell.left == cell.right || cell.top == cell.bottom)) {
            box.left = std::min(box.left, cell.left);
            box.top = std::min(box.top, cell.top);
            box.right = std::max(box.right, cell.right);
            box.bottom = std::max(box.bottom, cell.bottom);
        }
    }
    if (!empty)
        size = CSize(box.right - box.left, box.bottom - box.top);
}

} // namespace Nomra
