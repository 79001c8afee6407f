/*
 * Keeps an array of catalog items and owns them: copying the cell duplicates the items, and
 * destroying it or reading into it deletes them. Null entries are allowed and keep their index
 * when copied or stored.
 */
#include "nomralib32/catalogs/CtlgCell.h"

#include "catalogs/CtlgRead.h"
#include "framework/Archive.h"

namespace Nomra {

IMPLEMENT_SERIAL(CCtlgCell, CObject, 1)

CCtlgCell::CCtlgCell() = default;

CCtlgCell::CCtlgCell(const CCtlgCell& other) : CArray<CCtlgItem*, CCtlgItem*>()
{
    for (int i = 0; i < other.GetSize(); ++i) {
        const CCtlgItem* item = other.GetAt(i);
        Add(item ? new CCtlgItem(*item) : nullptr);
    }
}

CCtlgCell::~CCtlgCell()
{
    DeleteItems();
}

void CCtlgCell::DeleteItems()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    // Emptied after the deletes, so no dead pointers remain when the cell is filled again by
    // Serialize.
    RemoveAll();
}

// The first item with the code wins. The position is written only on a hit, and may be null when
// the caller does not need it.
CCtlgItem* CCtlgCell::FindCode(UINT code, int* position) const
{
    for (int i = 0; i < GetSize(); ++i) {
        CCtlgItem* item = GetAt(i);
        if (item && item->m_nCode == code) {
            if (position)
                *position = i;
            return item;
        }
    }
    return nullptr;
}

void CCtlgCell::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        for (int i = 0; i < GetSize(); ++i)
            ar.WriteObject(GetAt(i));
        return;
    }
    DeleteItems();
    const DWORD_PTR count = ar.ReadItemCount(2);  // each a reference of two bytes or more
    for (DWORD_PTR i = 0; i < count; ++i)
        Add(ctlgread::ReadOwnedItem(ar));  // empty entries keep their place
}

} // namespace Nomra
