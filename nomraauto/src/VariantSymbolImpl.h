// VariantSymbolImpl: the INomra32Object and IVariantSymbol members of the
// layer wrappers (marker, line, area), over one layer M of an open library.
// Skeleton is the generated IxxxImpl<T> of the wrapper's own interface.
#pragma once

#include "ComRef.h"
#include "LayerFactory.h"
#include "LibraryState.h"
#include "NomraAutoModule.h"
#include "com/ComObject.h"
#include "nomraauto/Nomralib.h"

template <class T, class Skeleton, class M> class VariantSymbolImpl : public CComObjectRoot, public Skeleton {
public:
    VariantSymbolImpl(LibraryStatePtr state, M* layer)
        : CComObjectRoot(NomraAutoModule()), m_pLayer(std::move(state), layer)
    {
    }
    ~VariantSymbolImpl() override
    {
        if (m_pNextLayer)
            m_pNextLayer->Release();
    }

    HRESULT Do_get_Id(LONG* pVal)
    {
        *pVal = LONG(m_pLayer->GetObjectId());
        return S_OK;
    }
    HRESULT Do_get_NextLayer(IVariantSymbol** pVal)
    {
        Nomra::CNomra32Object* next = m_pLayer->GetNextLayer();
        if (!next)
            return S_OK;
        if (!m_pNextLayer)
            m_pNextLayer = WrapLayer(m_pLayer.State(), next);
        *pVal = m_pNextLayer;
        if (*pVal)
            (*pVal)->AddRef();
        return S_OK;
    }
    HRESULT Do_get_Scale(DOUBLE* pVal)
    {
        *pVal = m_pLayer->GetScale();
        return S_OK;
    }
    HRESULT Do_put_Scale(DOUBLE v)
    {
        m_pLayer->SetScale(v);
        return S_OK;
    }
    HRESULT Do_get_RealScale(VARIANT_BOOL* pVal)
    {
        *pVal = m_pLayer->GetRealScale() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT Do_put_RealScale(VARIANT_BOOL v)
    {
        m_pLayer->SetRealScale(v == VARIANT_TRUE ? 1 : 0);
        return S_OK;
    }
    HRESULT Do_get_Color(LONG* totalColors, LONG* currentColor, OLE_COLOR* pVal)
    {
        M* layer = m_pLayer.Get();
        layer->SetColorRange(SHORT(*totalColors & 0xFFFF), SHORT(*currentColor & 0xFFFF));
        *pVal = layer->GetRGBColor();
        return S_OK;
    }
    HRESULT Do_get_IsColorRange(VARIANT_BOOL* pVal)
    {
        *pVal = m_pLayer->IsColorRange() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    // The wrapped layer (refused once the library is closed).
    M* Layer() const { return m_pLayer.Get(); }
    const LibraryStatePtr& State() const { return m_pLayer.State(); }

private:
    CBoundPtr<M> m_pLayer;
    IVariantSymbol* m_pNextLayer = nullptr; // one reference held
};

// The cached wrapper in slot made at the first call by make(); one reference
// added for the caller. make gives null when there is nothing to wrap.
template <class I, class F> HRESULT CachedWrapper(I*& slot, I** pVal, F&& make)
{
    if (!slot)
        slot = make();
    *pVal = slot;
    if (slot)
        slot->AddRef();
    return S_OK;
}
