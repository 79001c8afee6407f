// A catalog item that spreads further items over up to three named axes.
// Cells are keyed by x | y << 8 | z << 16 and kept in ascending key order.
#pragma once

#include <map>

#include "nomralib32/catalogs/CtlgCell.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTableAxe.h"

namespace Nomra {

class NOMRALIB32_API CCtlgTable : public CCtlgItem {
    DECLARE_SERIAL(CCtlgTable)
public:
    typedef std::map<DWORD, CCtlgCell*> CellMap;

    CCtlgTable();
    CCtlgTable(UINT code, BYTE kind, BYTE level, CString name, CString comment);
    CCtlgTable(const CCtlgTable& other);
    CCtlgTable& operator=(const CCtlgTable& other);
    ~CCtlgTable() override;

    // Sub-item walk: cells in key order, the items of each cell from last to
    // first; empty entries and empty cells are passed over.
    CCtlgItem* GetNextSubItem() override;
    CCtlgItem* GetFirstSubItem() override;
    // The code of the first cell item that matches; the table's own texts
    // are not tested.
    int Find(CString text, bool inComment, bool matchCase, bool exact) override;
    CCtlgTable* Clone() const override;
    void Serialize(CArchive& ar) override;

    static DWORD MakeKey(int x, int y, int z);
    // The item as a table when it is one by class; the kind byte alone
    // does not make an item a table.
    static CCtlgTable* FromItem(CCtlgItem* item);
    static const CCtlgTable* FromItem(const CCtlgItem* item);

    int GetAxisCount() const;
    int GetAxisSize(int axis) const;
    CCtlgTableAxe* GetAxis(int axis) const;
    // Takes ownership of axe (may be NULL); the axis held before is deleted.
    void SetAxis(int axis, CCtlgTableAxe* axe);

    CCtlgCell* GetTableCell(int x, int y, int z) const;
    int GetCellSize(int x, int y, int z) const;
    // The largest cell over z = 0 up to and including GetAxisSize(2).
    int GetCellSize(int x, int y) const;
    CCtlgItem* GetTableItem(int x, int y, int z, int i) const;
    CCtlgItem* GetTableItem(int code) const;
    void GetTableItemCoords(int code, int& x, int& y, int& z, int& i) const;
    // Stores item at position i of the cell (made when missing, grown with
    // empty entries); the table owns item. Returns the item that stood at i,
    // which now belongs to the caller, or NULL.
    CCtlgItem* InsertTableItem(CCtlgItem* item, int x, int y, int z, int i);

    const CellMap& GetCells() const { return m_cells; }

private:
    void CopyFrom(const CCtlgTable& other);
    void DeleteContents();
    void ResetWalk();
    CCtlgItem* SettleWalk();
    void ReadCells(CArchive& ar);

    CCtlgTableAxe* m_pAxis[3] = {nullptr, nullptr, nullptr};
    CellMap m_cells;
    CellMap::iterator m_walkCell;
    int m_nWalkIndex = 0;
};

} // namespace Nomra
