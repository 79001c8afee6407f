// The items of one cell of a catalog table, in cell order. Entries may be
// empty (NULL): a cell keeps the positions its items were put at.
#pragma once

#include "framework/Array.h"
#include "nomralib32/catalogs/CtlgItem.h"

namespace Nomra {

class NOMRALIB32_API CCtlgCell : public CArray<CCtlgItem*, CCtlgItem*> {
    DECLARE_SERIAL(CCtlgCell)
public:
    CCtlgCell();
    // Plain item copies of the other cell's items; empty entries stay empty.
    CCtlgCell(const CCtlgCell& other);
    CCtlgCell& operator=(const CCtlgCell&) = delete;
    ~CCtlgCell() override;

    // Deletes the items and empties the cell.
    void DeleteItems();
    // The first non-empty entry with that code and its position, or NULL.
    CCtlgItem* FindCode(UINT code, int* position = nullptr) const;

    void Serialize(CArchive& ar) override;
};

} // namespace Nomra
