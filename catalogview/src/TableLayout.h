// The geometry of the symbol list's table mode, in content coordinates
// (before scrolling). Rows run down, columns across; every row is as many
// 125-pixel slots high as its fullest cell holds items, columns are 220 wide.
// The first cell starts at the content origin, 41 right of and 40 below the
// table's origin, leaving room for the axis captions and labels.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "framework/Types.h"

class CDC;

namespace Nomra {
class CCtlgTable;
}

namespace CatalogView {

constexpr int kColumnWidth = 220;
constexpr int kSlotHeight = 125;
constexpr int kHeaderBand = 20;       // width of the caption bars and the label strips
constexpr POINT kTableOrigin{5, 5};
constexpr POINT kTable3DOrigin{5, 33}; // below the third-axis bar

inline POINT TableContentOrigin(POINT origin)
{
    return POINT{origin.x + 41, origin.y + 40};
}

// The grid's width without the margin: (columns or 1) x 220 + 40.
inline int TableGridWidth(int columns)
{
    return (columns > 0 ? columns : 1) * kColumnWidth + 40;
}

// Slots per row: for each row the fullest cell over every column and every
// third-axis value, at least 1. As many entries as the table has rows.
std::vector<int> TableRowSlots(const Nomra::CCtlgTable& table, int rows, int columns);

// The grid of one table: where its rows and slots lie.
class CTableGrid {
public:
    CTableGrid() = default;
    CTableGrid(POINT content, int columns, std::vector<int> rowSlots);

    int Rows() const { return int(m_rowSlots.size()); }
    // The drawn columns: one column of cells even without a second axis.
    int Columns() const { return m_columns; }
    int RowSlots(int row) const { return m_rowSlots[size_t(row)]; }
    int TotalSlots() const { return m_starts.back(); }
    int RowTop(int row) const { return m_content.y + m_starts[size_t(row)] * kSlotHeight; }
    int RowHeight(int row) const { return RowSlots(row) * kSlotHeight; }
    int ColumnLeft(int column) const { return m_content.x + kColumnWidth * column; }
    POINT Content() const { return m_content; }

    RECT CellRect(int row, int column) const;
    RECT SlotRect(int row, int column, int slot) const;
    // The row and the slot within it at a content y; false outside the rows.
    bool RowAt(int y, int& row, int& slot) const;
    // The column at a content x; false outside the columns.
    bool ColumnAt(int x, int& column) const;
    // The rows [first, last) whose cells meet the band top..bottom.
    void RowsIn(int top, int bottom, int& first, int& last) const;
    void ColumnsIn(int left, int right, int& first, int& last) const;

private:
    POINT m_content{0, 0};
    int m_columns = 1;
    std::vector<int> m_rowSlots;
    std::vector<int> m_starts{0};  // first slot of each row; the total at the end
};

// The 80 x 50 symbol box of a slot: centred across it, 4 below its top.
RECT SlotBoxRect(const RECT& slot);
// The slot's text: 4 in from either side, from 4 below the box down 50.
RECT SlotTextRect(const RECT& slot, const RECT& box);

// The text as it fits into room pixels in the DC's font: whole, or its first
// characters followed by "...".
CString FitWithEllipsis(const CDC& dc, const CString& text, int room);

}  // namespace CatalogView
