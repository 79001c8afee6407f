/*
 * Pairs a fill layer and an outline layer in one symbol entry and decides who frees them. A layer
 * is owned only when the entry's id and its own id are both 0: IsPrivate tests this, CopyLayer
 * then clones instead of sharing, and SetSymbols deletes what it replaces. Besides the base part,
 * an archive carries the two layer ids and not the layers themselves.
 */
#include "nomralib32/symbols/CompositeSymbolInfo.h"

#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"

namespace Nomra {

IMPLEMENT_SERIAL(CCompositeSymbolInfo, CSymbolInfo, 1)

namespace {

bool IsPrivate(const CNomra32Object* layer, UINT code)
{
    // The code is looked at first: a borrowed layer may be gone already.
    return code == 0 && layer && layer->GetObjectId() == 0;
}

// A private composite owns private layers: its copy takes clones of them.
template <class Layer>
Layer* CopyLayer(Layer* layer, UINT code)
{
    if (IsPrivate(layer, code))
        return dynamic_cast<Layer*>(layer->Clone());
    return layer;
}

template <class Layer>
Layer* CloneLayer(Layer* layer)
{
    return layer ? dynamic_cast<Layer*>(layer->Clone()) : nullptr;
}

} // namespace

CCompositeSymbolInfo::CCompositeSymbolInfo() = default;

CCompositeSymbolInfo::CCompositeSymbolInfo(UINT code) : CSymbolInfo(code)
{
}

CCompositeSymbolInfo::CCompositeSymbolInfo(const CCompositeSymbolInfo& other) : CSymbolInfo(other)
{
    m_nFillId = other.m_nFillId;
    m_nOutlineId = other.m_nOutlineId;
    // The base part must have set m_nObjectId by now, because it decides between cloning and
    // sharing.
    m_pFill = CopyLayer(other.m_pFill, m_nObjectId);
    m_pOutline = CopyLayer(other.m_pOutline, m_nObjectId);
}

CCompositeSymbolInfo& CCompositeSymbolInfo::operator=(const CCompositeSymbolInfo& other)
{
    if (this == &other)
        return *this;
    CSymbolInfo::operator=(other);
    SetSymbols(nullptr, nullptr);
    m_nFillId = other.m_nFillId;
    m_nOutlineId = other.m_nOutlineId;
    m_pFill = CopyLayer(other.m_pFill, m_nObjectId);
    m_pOutline = CopyLayer(other.m_pOutline, m_nObjectId);
    return *this;
}

CCompositeSymbolInfo::~CCompositeSymbolInfo()
{
    SetSymbols(nullptr, nullptr);
}

void CCompositeSymbolInfo::Serialize(CArchive& ar)
{
    CSymbolInfo::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(m_nFillId) << DWORD(m_nOutlineId);
    } else {
        DWORD fill = 0, outline = 0;
        ar >> fill >> outline;
        m_nFillId = fill;
        m_nOutlineId = outline;
    }
}

CNomra32Object* CCompositeSymbolInfo::Clone() const
{
    auto* copy = new CCompositeSymbolInfo(0);
    CopyEntryTo(*copy);
    copy->m_nFillId = m_nFillId;
    copy->m_nOutlineId = m_nOutlineId;
    // The copy was built with code 0, so both layers are cloned whatever their own ids are; it
    // shares no layer with the source.
    copy->m_pFill = CloneLayer(m_pFill);
    copy->m_pOutline = CloneLayer(m_pOutline);
    return copy;
}

UINT CCompositeSymbolInfo::GetSymbolId()
{
    return m_nFillId;
}

CVariantSymbol* CCompositeSymbolInfo::GetSymbol()
{
    // An entry without a fill answers with its outline, which may be null too.
    if (m_pFill)
        return m_pFill;
    return m_pOutline;
}

UINT CCompositeSymbolInfo::TypeIs()
{
    return ShadeLayer;
}

void CCompositeSymbolInfo::SetSymbols(CShadeSymbol* fill, CLineSymbol* outline)
{
    // A pointer that is passed back in survives, so one layer can be replaced while the other is
    // kept. The id fields stay as they are.
    if (m_pFill != fill && IsPrivate(m_pFill, m_nObjectId))
        delete m_pFill;
    if (m_pOutline != outline && IsPrivate(m_pOutline, m_nObjectId))
        delete m_pOutline;
    m_pFill = fill;
    m_pOutline = outline;
}

} // namespace Nomra
