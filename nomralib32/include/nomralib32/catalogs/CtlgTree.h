// A catalog: its items in pre-order, each with a level, and its caption.
// Walks take a position in the array and move it. Items inside table cells
// are not in the array; they are numbered after their table when the
// catalog is read and found through it.
#pragma once

#include <functional>
#include <vector>

#include "framework/Array.h"
#include "nomralib32/catalogs/CtlgItem.h"

namespace Nomra {

class CCtlgRef;
class CCtlgTable;

class NOMRALIB32_API CCtlgTree : public CArray<CCtlgItem*, CCtlgItem*> {
    DECLARE_SERIAL(CCtlgTree)
public:
    CCtlgTree();
    explicit CCtlgTree(CString caption);
    CCtlgTree(const CCtlgTree&) = delete;
    CCtlgTree& operator=(const CCtlgTree&) = delete;
    ~CCtlgTree() override;

    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& caption) { m_strCaption = caption; }

    CCtlgItem* Find(UINT code) const;
    int FindIndex(UINT code, int start) const;
    int FindIndex(const CCtlgItem* item, int start) const;
    int FindIndex(CString text, UINT start, bool inComment, bool matchCase, bool exact) const;
    int FindIndexExact(CString name, UINT start) const;
    // From start, passing over references: the first item with that code, or
    // the first table that holds a cell item with that code.
    CCtlgItem* FindEx(UINT code, int start) const;
    int FindIndexEx(UINT code, int start) const;
    // The array item or cell item with that running index, NULL when none.
    CCtlgItem* GetByIndex(int runningIndex) const;

    CCtlgItem* GetNextSibling(int& index) const;
    CCtlgItem* GetPrevSibling(int& index) const;
    CCtlgItem* GetChild(int& index) const;
    CCtlgItem* GetChildEx(int& index, bool followReferences) const;
    CCtlgItem* GetParent(int& index) const;

    // Whether following the reference at index leads back into itself: its
    // target is the reference or one of the reference's ancestors.
    bool LeadsBack(int index) const;
    // Pre-order walk of the subtree below index (the item at index itself is
    // not visited). With followReferences a reference's target's children are
    // walked below it; a reference met again inside its own expansion is
    // visited but not followed, so every such walk ends. The visitor gets the
    // item, its array position and its depth below index (1 for children) and
    // returns false to stop the walk.
    typedef std::function<bool(CCtlgItem* item, int index, int depth)> Visitor;
    void Walk(int index, bool followReferences, const Visitor& visit) const;

    // Numbers every array item and, right after each table, its cell items.
    void AssignRunningIndexes();
    // Every reference of the array gets FindEx of its referenced code from 0.
    void ResolveReferences();
    // Inserts item (not NULL) at index, 0 up to the size; the tree owns it.
    // Anything else raises the invalid-argument exception: the array never
    // grows with empty entries. RemoveAt (the array's) hands an item back.
    void InsertAt(INT_PTR index, CCtlgItem* item);
    // Removes the item at index from the array and deletes it; references
    // that pointed at it (or into its cells) lose their target.
    void DeleteAt(int index);
    // Deletes every item and empties the array.
    void DeleteAll();

    // The catalog stream record: count, items as object references, caption.
    // Reading also numbers the items; references are resolved by the caller.
    void Serialize(CArchive& ar) override;

private:
    void CheckIndex(int index) const;
    int Level(int index) const;
    int SubtreeEnd(int index) const;
    bool WalkBelow(int index, bool followReferences, int depth,
                   std::vector<const CCtlgItem*>& followed, const Visitor& visit) const;

    CString m_strCaption;
};

} // namespace Nomra
