/*
 * Holds a catalog table as a sparse map from packed x, y, z keys to cells of items, beside up to
 * three axes of labels. The table owns its cells and axes: copying duplicates them, and
 * assignment, loading and destruction free the old ones first. Lookups go straight to a cell by
 * key or scan the cells for a code or text. The sub-item walk keeps its position in the table
 * itself, so one table supports one walk at a time, and replacing the contents resets it.
 */
#include "nomralib32/catalogs/CtlgTable.h"

#include "catalogs/CtlgRead.h"
#include "framework/Archive.h"
#include "framework/Exception.h"

namespace Nomra {

IMPLEMENT_SERIAL(CCtlgTable, CCtlgItem, 1)

CCtlgTable::CCtlgTable()
{
    ResetWalk();
}

CCtlgTable::CCtlgTable(UINT code, BYTE kind, BYTE level, CString name, CString comment)
    : CCtlgItem(code, kind, level, name, comment)
{
    ResetWalk();
}

CCtlgTable::CCtlgTable(const CCtlgTable& other) : CCtlgItem(other)
{
    CopyFrom(other);
}

CCtlgTable& CCtlgTable::operator=(const CCtlgTable& other)
{
    // Self-assignment has to be kept out, because DeleteContents would destroy the very cells that
    // CopyFrom is about to read.
    if (this != &other) {
        CCtlgItem::operator=(other);
        DeleteContents();
        CopyFrom(other);
    }
    return *this;
}

CCtlgTable::~CCtlgTable()
{
    DeleteContents();
}

// Expects a table without cells or axes: the pointers are overwritten, not freed. Absent axes stay
// null in the copy, and the walk starts afresh instead of pointing into other's map.
void CCtlgTable::CopyFrom(const CCtlgTable& other)
{
    for (const auto& entry : other.m_cells)
        m_cells[entry.first] = new CCtlgCell(*entry.second);
    for (int a = 0; a < 3; ++a)
        m_pAxis[a] = other.m_pAxis[a] ? new CCtlgTableAxe(*other.m_pAxis[a]) : nullptr;
    ResetWalk();
}

void CCtlgTable::DeleteContents()
{
    for (CCtlgTableAxe*& axe : m_pAxis) {
        delete axe;
        axe = nullptr;
    }
    for (auto& entry : m_cells)
        delete entry.second;
    m_cells.clear();
    // Clearing the map leaves the stored walk iterator invalid, so it must be set again before
    // anything compares or follows it.
    ResetWalk();
}

// For example x = 1, y = 2, z = 3 gives 0x00030201. Serialize stores the key as it is, so a
// different packing would misplace the cells of tables already saved.
DWORD CCtlgTable::MakeKey(int x, int y, int z)
{
    return (DWORD(x) & 0xFF) | ((DWORD(y) & 0xFFFF) << 8) | (DWORD(z) << 16);
}

CCtlgTable* CCtlgTable::FromItem(CCtlgItem* item)
{
    return item && item->IsKindOf(RUNTIME_CLASS(CCtlgTable)) ? static_cast<CCtlgTable*>(item)
                                                              : nullptr;
}

const CCtlgTable* CCtlgTable::FromItem(const CCtlgItem* item)
{
    return item && item->IsKindOf(RUNTIME_CLASS(CCtlgTable)) ? static_cast<const CCtlgTable*>(item)
                                                              : nullptr;
}

// Sub-item walk ------------------------------------------------------------

void CCtlgTable::ResetWalk()
{
    m_walkCell = m_cells.begin();
    // This is only a neutral position. GetFirstSubItem must start a walk, since GetNextSubItem
    // would step from 0 to -1 here and pass over the whole first cell.
    m_nWalkIndex = 0;
}

// From the walk position backwards through the current cell and on through
// the following cells: the first non-empty entry, or NULL past the last cell.
CCtlgItem* CCtlgTable::SettleWalk()
{
    while (m_walkCell != m_cells.end()) {
        const CCtlgCell* cell = m_walkCell->second;
        for (; m_nWalkIndex >= 0 && m_nWalkIndex < cell->GetSize(); --m_nWalkIndex)
            if (CCtlgItem* item = cell->GetAt(m_nWalkIndex))
                return item;
        // The next cell is entered at its last entry. An empty cell gives -1, which fails the
        // inner loop's test at once, so the walk moves on to the cell after it.
        if (++m_walkCell != m_cells.end())
            m_nWalkIndex = m_walkCell->second->GetSize() - 1;
    }
    m_nWalkIndex = -1;
    return nullptr;
}

CCtlgItem* CCtlgTable::GetFirstSubItem()
{
    m_walkCell = m_cells.begin();
    m_nWalkIndex = m_walkCell == m_cells.end() ? -1 : m_walkCell->second->GetSize() - 1;
    return SettleWalk();
}

// Steps below the entry returned last and lets SettleWalk skip the empty ones. In a cell with
// entries A, null, B the walk returns B, then A, then goes on to the next cell.
CCtlgItem* CCtlgTable::GetNextSubItem()
{
    if (m_walkCell == m_cells.end())
        return nullptr;
    --m_nWalkIndex;
    return SettleWalk();
}

// Lookups ------------------------------------------------------------------

int CCtlgTable::Find(CString text, bool inComment, bool matchCase, bool exact)
{
    for (const auto& entry : m_cells) {
        const CCtlgCell* cell = entry.second;
        for (int i = 0; i < cell->GetSize(); ++i) {
            CCtlgItem* item = cell->GetAt(i);
            if (!item)
                continue;
            // The item's own nonzero result is passed on unchanged; 0 is kept for no match.
            if (const int code = item->Find(text, inComment, matchCase, exact))
                return code;
        }
    }
    return 0;
}

CCtlgTable* CCtlgTable::Clone() const
{
    return new CCtlgTable(*this);
}

int CCtlgTable::GetAxisCount() const
{
    int n = 0;
    for (const CCtlgTableAxe* axe : m_pAxis)
        if (axe)
            ++n;
    return n;
}

int CCtlgTable::GetAxisSize(int axis) const
{
    const CCtlgTableAxe* axe = GetAxis(axis);
    return axe ? axe->GetSize() : 0;
}

CCtlgTableAxe* CCtlgTable::GetAxis(int axis) const
{
    return axis >= 0 && axis < 3 ? m_pAxis[axis] : nullptr;
}

// Takes ownership of axe and frees the axis it replaces; null removes the axis. Setting the
// pointer already in place must not delete it. On a bad axis number it throws before anything
// changes, so axe stays with the caller.
void CCtlgTable::SetAxis(int axis, CCtlgTableAxe* axe)
{
    if (axis < 0 || axis >= 3)
        AfxThrowInvalidArgException();
    if (m_pAxis[axis] != axe)
        delete m_pAxis[axis];
    m_pAxis[axis] = axe;
}

CCtlgCell* CCtlgTable::GetTableCell(int x, int y, int z) const
{
    const auto found = m_cells.find(MakeKey(x, y, z));
    return found == m_cells.end() ? nullptr : found->second;
}

int CCtlgTable::GetCellSize(int x, int y, int z) const
{
    const CCtlgCell* cell = GetTableCell(x, y, z);
    return cell ? cell->GetSize() : 0;
}

int CCtlgTable::GetCellSize(int x, int y) const
{
    int largest = 0;
    const int last = GetAxisSize(2);
    // The bound is inclusive so that z = 0 is looked at even when the third axis is missing and
    // its size is 0.
    for (int z = 0; z <= last; ++z) {
        const int size = GetCellSize(x, y, z);
        if (size > largest)
            largest = size;
    }
    return largest;
}

CCtlgItem* CCtlgTable::GetTableItem(int x, int y, int z, int i) const
{
    if (i < 0)
        AfxThrowInvalidArgException();
    const CCtlgCell* cell = GetTableCell(x, y, z);
    return cell && i < cell->GetSize() ? cell->GetAt(i) : nullptr;
}

CCtlgItem* CCtlgTable::GetTableItem(int code) const
{
    for (const auto& entry : m_cells)
        if (CCtlgItem* item = entry.second->FindCode(UINT(code)))
            return item;
    return nullptr;
}

// When no cell holds the code, the four outputs keep the values the caller gave them, so they need
// a recognisable preset.
void CCtlgTable::GetTableItemCoords(int code, int& x, int& y, int& z, int& i) const
{
    for (const auto& entry : m_cells) {
        int position = 0;
        if (entry.second->FindCode(UINT(code), &position)) {
            x = int(entry.first & 0xFF);
            y = int((entry.first >> 8) & 0xFF);
            z = int((entry.first >> 16) & 0xFF);
            i = position;
            return;
        }
    }
}

CCtlgItem* CCtlgTable::InsertTableItem(CCtlgItem* item, int x, int y, int z, int i)
{
    if (i < 0)
        AfxThrowInvalidArgException();
    // The lookup adds a null slot for a new key, which is filled at once; other methods rely on
    // the map holding no null cells.
    CCtlgCell*& cell = m_cells[MakeKey(x, y, z)];
    if (!cell)
        cell = new CCtlgCell;
    // The former entry must be fetched before SetAtGrow overwrites it. It is returned, not
    // deleted, and is null when the place was empty or past the end.
    CCtlgItem* replaced = i < cell->GetSize() ? cell->GetAt(i) : nullptr;
    cell->SetAtGrow(i, item);
    return replaced;
}

// Record -------------------------------------------------------------------

void CCtlgTable::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CCtlgItem::Serialize(ar);
        ar.WriteCount(DWORD(m_cells.size()));
        for (const auto& entry : m_cells) {
            ar << entry.first;
            entry.second->Serialize(ar);
        }
        for (const CCtlgTableAxe* axe : m_pAxis)
            ar.WriteObject(axe);
        return;
    }
    ctlgread::LoadScope scope(ar);
    CCtlgItem::Serialize(ar);
    // With all axes null from here on, a load that throws midway leaves only complete objects and
    // nulls for the destructor.
    DeleteContents();
    ctlgread::NestingGuard guard;
    ReadCells(ar);
    for (CCtlgTableAxe*& axe : m_pAxis)
        axe = ctlgread::ReadOwnedAxe(ar);
    ResetWalk();
}

void CCtlgTable::ReadCells(CArchive& ar)
{
    const DWORD_PTR count = ar.ReadItemCount(6);  // key and item count
    for (DWORD_PTR n = 0; n < count; ++n) {
        DWORD key = 0;
        ar >> key;
        CCtlgCell* cell = new CCtlgCell;
        try {
            cell->Serialize(ar);
        } catch (...) {
            // The cell is not in the map yet, so nobody else would free it.
            delete cell;
            throw;
        }
        // A key stored twice: the later cell wins, the earlier one goes.
        CCtlgCell*& slot = m_cells[key];
        if (slot)
            ctlgread::Discard(ar, slot);
        slot = cell;
    }
}

} // namespace Nomra
