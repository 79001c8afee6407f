/*
 * Implements a catalog item that refers to another item by code. After reading, only m_nRefCode is
 * known and m_pTarget stays null until the tree's references are resolved. The target is not
 * owned, and GetShortDsc and GetStoredCode fall back to the code while there is none.
 */
#include "nomralib32/catalogs/CtlgRef.h"

#include "framework/Archive.h"
#include "nomralib32/catalogs/CtlgTable.h"

namespace Nomra {

IMPLEMENT_SERIAL(CCtlgRef, CCtlgItem, 1)

CCtlgRef::CCtlgRef() = default;

CCtlgRef::CCtlgRef(UINT code, BYTE kind, BYTE level, CString name, CString comment, UINT refCode,
                   BYTE display)
    : CCtlgItem(code, kind, level, name, comment), m_nRefCode(refCode), m_bDisplay(display)
{
}

CCtlgRef::CCtlgRef(const CCtlgRef& other) : CCtlgItem(other)
{
    m_nRefCode = other.m_nRefCode;
    // The copy points at the same target as the original, even when it is put into another tree.
    m_pTarget = other.m_pTarget;
    m_bDisplay = other.m_bDisplay;
}

CCtlgRef& CCtlgRef::operator=(const CCtlgRef& other)
{
    CCtlgItem::operator=(other);
    m_nRefCode = other.m_nRefCode;
    m_pTarget = other.m_pTarget;
    m_bDisplay = other.m_bDisplay;
    return *this;
}

CCtlgRef* CCtlgRef::FromItem(CCtlgItem* item)
{
    return item && item->IsKindOf(RUNTIME_CLASS(CCtlgRef)) ? static_cast<CCtlgRef*>(item) : nullptr;
}

const CCtlgRef* CCtlgRef::FromItem(const CCtlgItem* item)
{
    return item && item->IsKindOf(RUNTIME_CLASS(CCtlgRef)) ? static_cast<const CCtlgRef*>(item)
                                                            : nullptr;
}

void CCtlgRef::GetShortDsc(CString& out)
{
    const UINT code = m_pTarget ? m_pTarget->m_nCode : m_nRefCode;
    // With code 42 and the name Road the text is "REF[000042] Road".
    out.Format("REF[%06d] %s", int(code), m_strName.GetString());
}

UINT CCtlgRef::GetStoredCode() const
{
    if (!m_pTarget)
        return m_nRefCode;
    const CCtlgTable* table = CCtlgTable::FromItem(m_pTarget);
    // The reference may mean an entry inside the target table. For a table with code 100 and a
    // reference code 105, 105 is stored if the table has that entry, and 100 if not.
    if (table && table->m_nCode != m_nRefCode && table->GetTableItem(int(m_nRefCode)))
        return m_nRefCode;
    return m_pTarget->m_nCode;
}

void CCtlgRef::Serialize(CArchive& ar)
{
    CCtlgItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(GetStoredCode()) << m_bDisplay;
    } else {
        DWORD code = 0;
        ar >> code >> m_bDisplay;
        m_nRefCode = code;
        // A target from before the read has nothing to do with the new code.
        m_pTarget = nullptr;
    }
}

} // namespace Nomra
