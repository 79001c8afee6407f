/*
 * Works out where the rows, columns and slots of a table lie and maps points back to them.
 * TableRowSlots finds how many slots each row needs, and CTableGrid turns these counts into
 * running totals that its row lookups share. The last functions place a box and a text within one
 * slot and shorten a text to a given width.
 */
#include "TableLayout.h"

#include <algorithm>

#include "ListLayout.h"
#include "gdi/DC.h"
#include "nomralib32/catalogs/CtlgTable.h"

namespace CatalogView {

std::vector<int> TableRowSlots(const Nomra::CCtlgTable& table, int rows, int columns)
{
    // The cells are walked once rather than every (row, column, value)
    // looked up: an axis of many labels over few cells stays cheap.
    std::vector<int> slots(size_t(std::max(rows, 0)), 1);
    const int drawnColumns = std::max(columns, 1);
    const int lastValue = table.GetAxisSize(2);
    for (const auto& [key, pCell] : table.GetCells()) {
        // The key packs three indexes in bytes: 0x020103 gives x 3, y 1 and z 2. With a third axis
        // of size 0, z 0 still passes the test below.
        const int x = int(key & 0xFF), y = int((key >> 8) & 0xFF), z = int((key >> 16) & 0xFF);
        if (!pCell || x >= rows || y >= drawnColumns || z > lastValue)
            continue;
        slots[size_t(x)] = std::max(slots[size_t(x)], int(pCell->GetSize()));
    }
    return slots;
}

CTableGrid::CTableGrid(POINT content, int columns, std::vector<int> rowSlots)
    : m_content(content), m_columns(std::max(columns, 1)), m_rowSlots(std::move(rowSlots))
{
    // Row slots 1, 3, 2 give starts 0, 1, 4, 6: entry r is the first slot of row r, and the last
    // entry is the total.
    m_starts.assign(m_rowSlots.size() + 1, 0);
    for (size_t r = 0; r < m_rowSlots.size(); ++r)
        m_starts[r + 1] = m_starts[r] + m_rowSlots[r];
}

RECT CTableGrid::CellRect(int row, int column) const
{
    const int left = ColumnLeft(column), top = RowTop(row);
    return RECT{left, top, left + kColumnWidth, top + RowHeight(row)};
}

RECT CTableGrid::SlotRect(int row, int column, int slot) const
{
    const int left = ColumnLeft(column), top = RowTop(row) + slot * kSlotHeight;
    return RECT{left, top, left + kColumnWidth, top + kSlotHeight};
}

bool CTableGrid::RowAt(int y, int& row, int& slot) const
{
    // Tested before the division, which truncates toward zero and would put a point just above the
    // content in slot 0.
    if (y < m_content.y || Rows() == 0)
        return false;
    const int index = (y - m_content.y) / kSlotHeight;
    if (index >= TotalSlots())
        return false;
    // The first start above index, less one: with starts 0, 1, 4, 6, index 3 gives row 1, slot 2.
    row = int(std::upper_bound(m_starts.begin(), m_starts.end(), index) - m_starts.begin()) - 1;
    slot = index - m_starts[size_t(row)];
    return true;
}

bool CTableGrid::ColumnAt(int x, int& column) const
{
    if (x < m_content.x)
        return false;
    column = (x - m_content.x) / kColumnWidth;
    return column < m_columns;
}

void CTableGrid::RowsIn(int top, int bottom, int& first, int& last) const
{
    // The result is half open, and partly covered rows count because top rounds down and bottom
    // up. With starts 0, 1, 4, 6, from 2 and to 5 give first 1 and last 3. Below the grid both
    // equal Rows(), an empty range.
    const int from = std::max(0, (top - m_content.y) / kSlotHeight);
    const int to = std::max(0, (bottom - m_content.y + kSlotHeight - 1) / kSlotHeight);
    first = std::max(0, int(std::upper_bound(m_starts.begin(), m_starts.end(), from) - m_starts.begin()) - 1);
    last = std::min(Rows(), int(std::lower_bound(m_starts.begin(), m_starts.end(), to) - m_starts.begin()));
    first = std::min(first, last);
}

void CTableGrid::ColumnsIn(int left, int right, int& first, int& last) const
{
    first = std::clamp((left - m_content.x) / kColumnWidth, 0, m_columns);
    last = std::clamp((right - m_content.x + kColumnWidth - 1) / kColumnWidth, first, m_columns);
}

RECT SlotBoxRect(const RECT& slot)
{
    const int left = slot.left + (kColumnWidth - kBoxWidth) / 2, top = slot.top + 4;
    return RECT{left, top, left + kBoxWidth, top + kBoxHeight};
}

RECT SlotTextRect(const RECT& slot, const RECT& box)
{
    return RECT{slot.left + 4, box.bottom + 4, slot.right - 4, box.bottom + 54};
}

CString FitWithEllipsis(const CDC& dc, const CString& text, int room)
{
    const int width = dc.GetTextExtent(text).cx;
    if (width <= 0 || room >= width)
        return text;
    const double ratio = double(room - dc.GetTextExtent("...").cx) / width;
    // A first guess by proportion: 20 characters 200 wide, with room 100 and dots 10 wide, keep 9.
    // When keep is 0 the dots stand alone, even if they are wider than room.
    int keep = std::max(0, int(text.GetLength() * ratio));
    CString shown = text.Left(keep) + "...";
    // Glyphs of uneven width may still overrun: drop characters until it fits.
    while (keep > 0 && dc.GetTextExtent(shown).cx > room)
        shown = text.Left(--keep) + "...";
    return shown;
}

}  // namespace CatalogView
