// Loads a catalog stream from arbitrary bytes and walks what it gets.
#include <cstddef>
#include <cstdint>

#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "framework/Exception.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"

using namespace Nomra;

namespace {

// Runs the lookups once per index and drops what they return; the items' own links are followed as
// well as the tree's indexes.
void WalkAll(CCtlgTree& tree)
{
    CString dsc;
    for (int i = 0; i < tree.GetSize(); ++i) {
        // Each call gets a fresh copy of i, so one that changes its argument disturbs neither the
        // loop nor the next call.
        int index = i;
        tree.GetChild(index);
        index = i;
        tree.GetChildEx(index, true);
        index = i;
        tree.GetNextSibling(index);
        index = i;
        tree.GetParent(index);
        CCtlgItem* item = tree.GetAt(i);
        item->GetShortDsc(dsc);
        // Ends on null or on coming back to item itself.
        for (CCtlgItem* sub = item->GetFirstSubItem(); sub && sub != item; sub = item->GetNextSubItem())
            sub->GetShortDsc(dsc);
        tree.GetByIndex(item->m_nIndex);
    }
    // The walk starts at index 0, which an empty tree lacks; the searches below run even then.
    if (tree.GetSize() > 0) {
        int visits = 0;
        // The callback returns true for visits 1 to 9999 and false from the 10000th.
        tree.Walk(0, true, [&](CCtlgItem*, int, int) { return ++visits < 10000; });
    }
    tree.FindIndex(CString("a"), 0, true, false, false);
    tree.FindIndexEx(1, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared outside the try block because it is used after the archive and file are gone.
    CCtlgTree tree;
    try {
        CMemFile file(const_cast<BYTE*>(data), UINT(size));
        CArchive ar(&file, CArchive::load);
        tree.Serialize(ar);
    } catch (CException* e) {
        // A stream that fails to load is a normal outcome: the exception is released and the
        // partly read tree is not walked.
        e->Delete();
        return 0;
    }
    tree.ResolveReferences();
    WalkAll(tree);
    return 0;
}
