// A catalog item that stands for another item of the same catalog.
#pragma once

#include "nomralib32/catalogs/CtlgItem.h"

namespace Nomra {

class NOMRALIB32_API CCtlgRef : public CCtlgItem {
    DECLARE_SERIAL(CCtlgRef)
public:
    CCtlgRef();
    CCtlgRef(UINT code, BYTE kind, BYTE level, CString name, CString comment, UINT refCode,
             BYTE display);
    CCtlgRef(const CCtlgRef& other);
    CCtlgRef& operator=(const CCtlgRef& other);

    // The item as a reference when it is one by class, else NULL.
    static CCtlgRef* FromItem(CCtlgItem* item);
    static const CCtlgRef* FromItem(const CCtlgItem* item);

    void GetShortDsc(CString& out) override;
    void Serialize(CArchive& ar) override;

    // The code that the record stores: the target's code, except where the
    // target is the table that holds the referenced cell item, whose own code
    // would send the reference to the table for good.
    UINT GetStoredCode() const;

    UINT m_nRefCode = 0;
    CCtlgItem* m_pTarget = nullptr;  // borrowed from the same tree; not stored
    BYTE m_bDisplay = 0;             // not 0: views show the target in its place
};

} // namespace Nomra
