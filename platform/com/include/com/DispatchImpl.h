// IDispatch for a dual interface I from its registered type library. I names
// its IID and library through static members InterfaceId() and TypeLibId()
// (the generated interface declarations carry them). The type information is
// loaded by LIBID, version 1.0 requested (a registered 1.x satisfies it), at
// the first late-bound call and kept for the process; without a registered
// library every late-bound call fails with the loader's error while the
// vtable (early-bound) calls work.
#pragma once

#include <atomic>

#include "com/ComObject.h"
#include "com/TypeLib.h"

// The type information of interface iid in the registered library libid,
// with one reference for the caller.
HRESULT ComLoadRegTypeInfo(REFGUID libid, WORD wMajor, WORD wMinor, REFIID iid, ITypeInfo** ppTInfo);

template <class I, WORD Major = 1, WORD Minor = 0> class ComDispatchImpl : public I {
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
        const HRESULT hr = TypeInfo(&info);
        if (FAILED(hr))
            return hr;
        info->AddRef();
        *ppTInfo = info;
        return S_OK;
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override
    {
        ITypeInfo* info = nullptr;
        const HRESULT hr = DispatchTypeInfo(riid, &info);
        return FAILED(hr) ? hr : info->GetIDsOfNames(rgszNames, cNames, rgDispId);
    }
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override
    {
        ITypeInfo* info = nullptr;
        const HRESULT hr = DispatchTypeInfo(riid, &info);
        return FAILED(hr) ? hr
                          : info->Invoke(static_cast<I*>(this), dispIdMember, wFlags, pDispParams, pVarResult,
                                         pExcepInfo, puArgErr);
    }

protected:
    // The type information for a call naming riid (only IID_NULL is known).
    static HRESULT DispatchTypeInfo(REFIID riid, ITypeInfo** ppInfo)
    {
        return IsEqualGUID(riid, IID_NULL) ? TypeInfo(ppInfo) : DISP_E_UNKNOWNINTERFACE;
    }
    // The cached type information (borrowed: the cache keeps its reference).
    static HRESULT TypeInfo(ITypeInfo** ppInfo)
    {
        static std::atomic<ITypeInfo*> cache{nullptr};
        ITypeInfo* info = cache.load(std::memory_order_acquire);
        if (!info) {
            const HRESULT hr =
                ComGuard([&] { return ComLoadRegTypeInfo(I::TypeLibId(), Major, Minor, I::InterfaceId(), &info); });
            if (FAILED(hr))
                return hr;
            ITypeInfo* expected = nullptr;
            if (!cache.compare_exchange_strong(expected, info)) {
                info->Release();
                info = expected;
            }
        }
        *ppInfo = info;
        return S_OK;
    }
};
