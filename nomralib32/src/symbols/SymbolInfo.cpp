/*
 * Keeps one symbol entry: its code, its texts, and either bound graphics or just the stored id and
 * type of graphics not bound yet. Ownership turns on zero ids: an entry with code 0 deletes
 * graphics with id 0, and in other pairings the pointer is merely borrowed. Rebinding, assignment
 * and destruction release the old graphics through SetSymbol, which applies that rule in one
 * place.
 */
#include "nomralib32/symbols/SymbolInfo.h"

#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/VariantSymbol.h"

namespace Nomra {

IMPLEMENT_SERIAL(CSymbolInfo, CNomra32Object, 1)

namespace {

// A private info (code 0) owns private graphics (id 0): its copy takes a clone,
// so that no two infos delete one chain.
CVariantSymbol* CopyGraphics(CVariantSymbol* graphics, UINT code)
{
    if (code == 0 && graphics && graphics->GetObjectId() == 0)
        return dynamic_cast<CVariantSymbol*>(graphics->Clone());
    return graphics;
}

} // namespace

CSymbolInfo::CSymbolInfo() = default;

CSymbolInfo::CSymbolInfo(UINT code) : CNomra32Object(code)
{
}

CSymbolInfo::CSymbolInfo(const CSymbolInfo& other) : CNomra32Object(other)
{
    *this = other;
}

CSymbolInfo& CSymbolInfo::operator=(const CSymbolInfo& other)
{
    if (this == &other)
        return *this;
    // The old graphics go first, because this call also zeroes the id that is filled in again
    // below. The entry's own code stays as it was, and it decides whether the new graphics are
    // cloned or shared.
    SetSymbol(static_cast<CVariantSymbol*>(nullptr));
    m_pSymbol = CopyGraphics(other.m_pSymbol, m_nObjectId);
    m_nSymbolId = other.m_nSymbolId;
    m_nSymbolType = other.m_nSymbolType;
    m_strComment = other.m_strComment;
    m_strName = other.m_strName;
    m_pAttributes = nullptr;
    return *this;
}

CSymbolInfo::~CSymbolInfo()
{
    SetSymbol(static_cast<CVariantSymbol*>(nullptr));
}

void CSymbolInfo::Serialize(CArchive& ar)
{
    CNomra32Object::Serialize(ar);
    if (ar.IsStoring()) {
        // The graphics pointer is not archived, so a loaded entry answers with these two numbers
        // until graphics are bound.
        ar << DWORD(m_nSymbolId) << DWORD(m_nSymbolType);
    } else {
        DWORD id = 0, type = 0;
        ar >> id >> type;
        m_nSymbolId = id;
        m_nSymbolType = type;
    }
}

void CSymbolInfo::CopyEntryTo(CSymbolInfo& copy) const
{
    copy.m_nSymbolId = m_nSymbolId;
    copy.m_nSymbolType = m_nSymbolType;
    copy.m_strName = m_strName;
    copy.m_strComment = m_strComment;
}

CNomra32Object* CSymbolInfo::Clone() const
{
    auto* copy = new CSymbolInfo(0);
    CopyEntryTo(*copy);
    if (m_pSymbol)
        copy->m_pSymbol = dynamic_cast<CVariantSymbol*>(m_pSymbol->Clone());
    return copy;
}

CNomra32Object* CSymbolInfo::Clone(CNomra32Library* library, bool)
{
    // An entry already under this code is returned unchanged, so cloning twice into one library
    // adds one copy.
    if (CSymbolInfo* existing = library->GetSymbol(m_nObjectId))
        return existing;
    auto* copy = new CSymbolInfo(m_nObjectId);
    CopyEntryTo(*copy);
    if (m_pSymbol)
        copy->m_pSymbol = dynamic_cast<CVariantSymbol*>(m_pSymbol->Clone(library, false));
    library->InsertSymbol(m_nObjectId, copy);
    return copy;
}

UINT CSymbolInfo::GetSymbolId()
{
    return m_pSymbol ? m_pSymbol->GetObjectId() : m_nSymbolId;
}

CVariantSymbol* CSymbolInfo::GetSymbol()
{
    return m_pSymbol;
}

UINT CSymbolInfo::TypeIs()
{
    return m_pSymbol ? m_pSymbol->TypeIs() : m_nSymbolType;
}

void CSymbolInfo::SetSymbol(CVariantSymbol* symbol)
{
    // Binding the same pointer again must not delete it. Code 0 with graphics of id 7, or code 5
    // with id 0, deletes nothing.
    if (m_pSymbol && m_pSymbol != symbol && m_nObjectId == 0 && m_pSymbol->GetObjectId() == 0)
        delete m_pSymbol;
    m_pSymbol = symbol;
    m_nSymbolId = symbol ? symbol->GetObjectId() : 0;
}

void CSymbolInfo::SetSymbol(UINT id)
{
    SetSymbol(static_cast<CVariantSymbol*>(nullptr));
    // Set after the unbinding, which resets the id to 0.
    m_nSymbolId = id;
}

void CSymbolInfo::SetSymbolType(UINT type)
{
    if (!m_pSymbol)
        m_nSymbolType = type;
}

} // namespace Nomra
