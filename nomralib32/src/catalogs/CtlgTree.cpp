/*
 * Keeps a catalog as a flat array in which an item's descendants follow it directly with higher
 * levels; there are no parent or child links. Navigation therefore compares neighbouring levels
 * and reports its result by moving the caller's index. References can lend the children of their
 * target, which needs ResolveReferences to have set the targets. Tables hold further items in
 * their cells, which the extended searches and the running indexes include. The tree owns its
 * array items and deletes them.
 */
#include "nomralib32/catalogs/CtlgTree.h"

#include <unordered_map>

#include "catalogs/CtlgRead.h"
#include "framework/Archive.h"
#include "framework/Exception.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"

namespace Nomra {

IMPLEMENT_SERIAL(CCtlgTree, CObject, 1)

namespace {

// Tests the kind as well as the class, so an item marked as a reference counts even if it is not a
// CCtlgRef. The item must not be null.
bool IsReference(const CCtlgItem* item)
{
    return item->m_nKind == CCtlgItem::kindRef || CCtlgRef::FromItem(item);
}

// Whether target is one of table's cell items.
bool HoldsInCells(const CCtlgTable* table, const CCtlgItem* target)
{
    for (const auto& entry : table->GetCells())
        for (int i = 0; i < entry.second->GetSize(); ++i)
            if (entry.second->GetAt(i) == target)
                return true;
    return false;
}

} // namespace

CCtlgTree::CCtlgTree() = default;

CCtlgTree::CCtlgTree(CString caption) : m_strCaption(caption)
{
}

CCtlgTree::~CCtlgTree()
{
    DeleteAll();
}

void CCtlgTree::DeleteAll()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CCtlgTree::CheckIndex(int index) const
{
    if (index < 0 || index >= GetSize())
        AfxThrowInvalidArgException();
}

int CCtlgTree::Level(int index) const
{
    const CCtlgItem* item = GetAt(index);
    return item ? item->m_nLevel : 0;
}

// Returns the position just past the subtree, so the range is half open. With levels 1, 2, 3, 2, 1
// the subtree of index 0 ends at 4 and that of index 1 at 3.
int CCtlgTree::SubtreeEnd(int index) const
{
    const int level = Level(index);
    int j = index + 1;
    while (j < GetSize() && Level(j) > level)
        ++j;
    return j;
}

CCtlgItem* CCtlgTree::Find(UINT code) const
{
    const int i = FindIndex(code, 0);
    return i < 0 ? nullptr : GetAt(i);
}

int CCtlgTree::FindIndex(UINT code, int start) const
{
    if (start < 0)
        AfxThrowInvalidArgException();
    for (int i = start; i < GetSize(); ++i)
        if (GetAt(i) && GetAt(i)->m_nCode == code)
            return i;
    return -1;
}

int CCtlgTree::FindIndex(const CCtlgItem* item, int start) const
{
    if (start < 0)
        AfxThrowInvalidArgException();
    for (int i = start; i < GetSize(); ++i)
        if (GetAt(i) == item)
            return i;
    return -1;
}

int CCtlgTree::FindIndex(CString text, UINT start, bool inComment, bool matchCase,
                         bool exact) const
{
    // A start too large for int turns negative in the cast; the i >= 0 test then ends the search
    // with -1 instead of reading outside the array.
    for (int i = int(start); i >= 0 && i < GetSize(); ++i)
        if (GetAt(i) && GetAt(i)->Find(text, inComment, matchCase, exact) != 0)
            return i;
    return -1;
}

int CCtlgTree::FindIndexExact(CString name, UINT start) const
{
    for (int i = int(start); i >= 0 && i < GetSize(); ++i)
        if (GetAt(i) && GetAt(i)->m_strName.CompareNoCase(name) == 0)
            return i;
    return -1;
}

CCtlgItem* CCtlgTree::FindEx(UINT code, int start) const
{
    const int i = FindIndexEx(code, start);
    return i < 0 ? nullptr : GetAt(i);
}

// Unlike FindIndex, this passes over references and looks into table cells. A code found in a cell
// gives the index of the table, not of the cell item, which has no place in the array.
int CCtlgTree::FindIndexEx(UINT code, int start) const
{
    if (start < 0)
        AfxThrowInvalidArgException();
    for (int i = start; i < GetSize(); ++i) {
        const CCtlgItem* item = GetAt(i);
        if (!item || IsReference(item))
            continue;
        if (item->m_nCode == code)
            return i;
        const CCtlgTable* table = CCtlgTable::FromItem(item);
        if (table && table->GetTableItem(int(code)))
            return i;
    }
    return -1;
}

namespace {

CCtlgItem* CellItemByIndex(const CCtlgItem* item, int runningIndex)
{
    const CCtlgTable* table = CCtlgTable::FromItem(item);
    if (!table)
        return nullptr;
    for (const auto& entry : table->GetCells()) {
        const CCtlgCell* cell = entry.second;
        for (int i = 0; i < cell->GetSize(); ++i)
            if (cell->GetAt(i) && cell->GetAt(i)->m_nIndex == runningIndex)
                return cell->GetAt(i);
    }
    return nullptr;
}

} // namespace

// Relies on the numbering left by AssignRunningIndexes, which rises along the array. With an item
// numbered 0, a table 1 with cell items 2 and 3, and a next item 4, a search for 3 stops at item 4
// and looks in the cells of the entry before it.
CCtlgItem* CCtlgTree::GetByIndex(int runningIndex) const
{
    for (int i = 0; i < GetSize(); ++i) {
        CCtlgItem* item = GetAt(i);
        if (!item || item->m_nIndex < runningIndex)
            continue;
        if (item->m_nIndex == runningIndex)
            return item;
        // A number below that of the first item cannot belong to any cell, and there is no entry
        // before it to search.
        if (i == 0)
            AfxThrowInvalidArgException();
        return CellItemByIndex(GetAt(i - 1), runningIndex);
    }
    // The number is above those of all array items, so only the cells of a table in last place can
    // still hold it.
    return GetSize() > 0 ? CellItemByIndex(GetAt(GetSize() - 1), runningIndex) : nullptr;
}

CCtlgItem* CCtlgTree::GetNextSibling(int& index) const
{
    CheckIndex(index);
    const int last = GetSize() - 1;
    if (index == last)
        return nullptr;
    const int level = Level(index);
    int j = index + 1;
    // Stopping at the last entry keeps j valid for the level test below. That test also rejects a
    // shallower entry, which means the parent's subtree has ended.
    while (j < last && Level(j) > level)
        ++j;
    if (Level(j) != level)
        return nullptr;
    // The index moves only on success, so after a null result the caller still stands on the item
    // it asked about.
    index = j;
    return GetAt(j);
}

CCtlgItem* CCtlgTree::GetPrevSibling(int& index) const
{
    CheckIndex(index);
    const int level = Level(index);
    int j = index - 1;
    while (j >= 0 && Level(j) > level)
        --j;
    if (j < 0 || Level(j) != level)
        return nullptr;
    index = j;
    return GetAt(j);
}

CCtlgItem* CCtlgTree::GetChild(int& index) const
{
    CheckIndex(index);
    // A child is exactly one level deeper; a jump of two levels counts as no child.
    if (index == GetSize() - 1 || Level(index + 1) != Level(index) + 1)
        return nullptr;
    ++index;
    return GetAt(index);
}

bool CCtlgTree::LeadsBack(int index) const
{
    CheckIndex(index);
    const CCtlgRef* ref = CCtlgRef::FromItem(GetAt(index));
    if (!ref || !ref->m_pTarget)
        return false;
    const int k = FindIndex(ref->m_pTarget, 0);
    // True when the reference lies inside the subtree of its own target, where following it would
    // never end. A target at 2 whose subtree ends at 6 leads back for a reference at 4, but not
    // for one at 6.
    return k >= 0 && k <= index && index < SubtreeEnd(k);
}

CCtlgItem* CCtlgTree::GetChildEx(int& index, bool followReferences) const
{
    if (CCtlgItem* child = GetChild(index))
        return child;
    const CCtlgRef* ref = CCtlgRef::FromItem(GetAt(index));
    if (!followReferences || !ref || !ref->m_pTarget || LeadsBack(index))
        return nullptr;
    int k = FindIndex(ref->m_pTarget, 0);
    if (k < 0)
        return nullptr;
    CCtlgItem* child = GetChild(k);
    // On success index lands among the target's children, so GetNextSibling continues there, and
    // GetParent from there gives the target and not the reference.
    if (child)
        index = k;
    return child;
}

CCtlgItem* CCtlgTree::GetParent(int& index) const
{
    CheckIndex(index);
    // The nearest earlier entry one level up is the parent, because subtrees are stored without
    // gaps.
    const int wanted = Level(index) - 1;
    for (int j = index; j >= 0; --j) {
        if (Level(j) == wanted) {
            index = j;
            return GetAt(j);
        }
    }
    return nullptr;
}

// Visits what lies below index, parents before their children, with depth counted from 1; the item
// at index itself is not visited. The visitor ends the whole walk by returning false.
void CCtlgTree::Walk(int index, bool followReferences, const Visitor& visit) const
{
    CheckIndex(index);
    std::vector<const CCtlgItem*> followed;
    WalkBelow(index, followReferences, 1, followed, visit);
}

bool CCtlgTree::WalkBelow(int index, bool followReferences, int depth,
                          std::vector<const CCtlgItem*>& followed, const Visitor& visit) const
{
    const CCtlgItem* self = GetAt(index);
    int child = index;
    bool pushed = false;
    if (!GetChild(child)) {
        // No children of its own: a reference may lend its target's.
        if (!followReferences || !CCtlgRef::FromItem(self))
            return true;
        // LeadsBack catches only a reference inside its own target. If X holds reference A to Y
        // and Y holds reference B to X, neither leads back by itself, but meeting A again while it
        // is still being followed stops the circle here. True means go on with the rest of the
        // walk.
        for (const CCtlgItem* seen : followed)
            if (seen == self)
                return true;
        child = index;
        if (!GetChildEx(child, true))
            return true;
        followed.push_back(self);
        pushed = true;
    }
    bool go = true;
    do {
        go = visit(GetAt(child), child, depth) &&
             WalkBelow(child, followReferences, depth + 1, followed, visit);
    } while (go && GetNextSibling(child));
    // Only references on the current path are barred, so one that has been finished can be
    // followed again when reached by another way.
    if (pushed)
        followed.pop_back();
    return go;
}

void CCtlgTree::AssignRunningIndexes()
{
    int n = 0;
    for (int i = 0; i < GetSize(); ++i) {
        CCtlgItem* item = GetAt(i);
        if (!item)
            continue;
        // An item takes its number before its cell items, which take the next ones; GetByIndex
        // depends on this order. Null entries use up no number.
        item->m_nIndex = n++;
        const CCtlgTable* table = CCtlgTable::FromItem(item);
        if (!table)
            continue;
        for (const auto& entry : table->GetCells()) {
            const CCtlgCell* cell = entry.second;
            for (int k = 0; k < cell->GetSize(); ++k)
                if (cell->GetAt(k))
                    cell->GetAt(k)->m_nIndex = n++;
        }
    }
}

void CCtlgTree::ResolveReferences()
{
    // One pass gives, for every code, what FindEx(code, 0) finds: the first
    // array item with that code or the first table holding it in a cell.
    std::unordered_map<UINT, CCtlgItem*> first;
    for (int i = 0; i < GetSize(); ++i) {
        CCtlgItem* item = GetAt(i);
        if (!item || IsReference(item))
            continue;
        // emplace leaves an existing code alone, so the earliest holder wins. References are not
        // entered, so a reference to another reference's code gets no target from it.
        first.emplace(item->m_nCode, item);
        const CCtlgTable* table = CCtlgTable::FromItem(item);
        if (!table)
            continue;
        for (const auto& entry : table->GetCells())
            for (int k = 0; k < entry.second->GetSize(); ++k)
                if (const CCtlgItem* cellItem = entry.second->GetAt(k))
                    first.emplace(cellItem->m_nCode, item);
    }
    for (int i = 0; i < GetSize(); ++i) {
        CCtlgRef* ref = CCtlgRef::FromItem(GetAt(i));
        if (!ref)
            continue;
        const auto found = first.find(ref->m_nRefCode);
        // Codes that are not found clear the pointer, so no target from an earlier resolution
        // survives.
        ref->m_pTarget = found == first.end() ? nullptr : found->second;
    }
}

void CCtlgTree::InsertAt(INT_PTR index, CCtlgItem* item)
{
    if (!item || index < 0 || index > GetSize())
        AfxThrowInvalidArgException();
    // The qualified call is needed, since a plain InsertAt would call this method again. The tree
    // owns the item from here on; if the check above throws, it stays with the caller.
    CArray::InsertAt(index, item);
}

// Removes this one entry only; entries below it stay in the array with their levels.
void CCtlgTree::DeleteAt(int index)
{
    CheckIndex(index);
    CCtlgItem* gone = GetAt(index);
    RemoveAt(index);
    const CCtlgTable* table = CCtlgTable::FromItem(gone);
    for (int i = 0; i < GetSize(); ++i) {
        CCtlgRef* ref = CCtlgRef::FromItem(GetAt(i));
        // References to the item or to something in its cells are cleared while the table still
        // exists, as its cells must be read for the comparison. Deleting it has to come last.
        if (ref && ref->m_pTarget &&
            (ref->m_pTarget == gone || (table && HoldsInCells(table, ref->m_pTarget))))
            ref->m_pTarget = nullptr;
    }
    delete gone;
}

void CCtlgTree::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        for (int i = 0; i < GetSize(); ++i)
            ar.WriteObject(GetAt(i));
        ar << m_strCaption;
        return;
    }
    ctlgread::LoadScope scope(ar);
    DeleteAll();
    const DWORD_PTR count = ar.ReadItemCount(2);  // each a reference of two bytes or more
    for (DWORD_PTR i = 0; i < count; ++i) {
        // Empty entries carry nothing a walk could use; they are dropped.
        if (CCtlgItem* item = ctlgread::ReadOwnedItem(ar))
            Add(item);
    }
    ar >> m_strCaption;
    // The numbers are given anew after loading, when dropped entries can no longer leave gaps.
    // References are not resolved by this method.
    AssignRunningIndexes();
}

} // namespace Nomra
