// CMultiDispatch: one IDispatch over two dual interfaces of one object.
// Names are resolved by each interface's type information in turn; the
// first that knows them wins and its tag (k << 16 for the k-th interface,
// counting from 1) is ORed into the first DISPID returned. Invoke sends a
// tagged DISPID, tag removed, to the interface of that tag.
#pragma once

#include "com/DispatchImpl.h"

template <class Skel1, class I1, class Skel2, class I2> class CMultiDispatch : public Skel1, public Skel2 {
public:
    HRESULT GetTypeInfoCount(UINT* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) override
    {
        if (!ppTInfo)
            return E_POINTER;
        *ppTInfo = nullptr;
        if (iTInfo != 0)
            return DISP_E_BADINDEX;
        ITypeInfo* info = nullptr;
        const HRESULT hr = Info(0, &info);
        if (SUCCEEDED(hr)) {
            info->AddRef();
            *ppTInfo = info;
        }
        return hr;
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override
    {
        if (!IsEqualGUID(riid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        if (!rgszNames || !rgDispId || cNames == 0)
            return E_POINTER;
        for (int k = 0; k < 2; ++k) {
            ITypeInfo* info = nullptr;
            const HRESULT hr = Info(k, &info);
            if (FAILED(hr))
                return hr;
            if (SUCCEEDED(info->GetIDsOfNames(rgszNames, cNames, rgDispId))) {
                rgDispId[0] |= Tag(k);
                return S_OK;
            }
        }
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override
    {
        if (!IsEqualGUID(riid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        const DISPID tag = DISPID(ULONG(dispIdMember) & 0xFFFF0000u);
        const DISPID member = DISPID(ULONG(dispIdMember) & 0xFFFFu);
        for (int k = 0; k < 2; ++k) {
            if (tag != Tag(k))
                continue;
            ITypeInfo* info = nullptr;
            HRESULT hr = Info(k, &info);
            if (SUCCEEDED(hr))
                hr = info->Invoke(Interface(k), member, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
            if (SUCCEEDED(hr))
                return hr;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    static DISPID Tag(int k) { return DISPID((k + 1) << 16); }
    void* Interface(int k) { return k == 0 ? static_cast<void*>(static_cast<I1*>(this)) : static_cast<I2*>(this); }
    // The type information of the k-th interface (borrowed from the cache).
    static HRESULT Info(int k, ITypeInfo** ppInfo)
    {
        static ITypeInfo* cache[2] = {nullptr, nullptr};
        if (!cache[k]) {
            const IID& iid = k == 0 ? I1::InterfaceId() : I2::InterfaceId();
            const HRESULT hr = ComGuard([&] { return ComLoadRegTypeInfo(I1::TypeLibId(), 1, 0, iid, &cache[k]); });
            if (FAILED(hr))
                return hr;
        }
        *ppInfo = cache[k];
        return S_OK;
    }
};
