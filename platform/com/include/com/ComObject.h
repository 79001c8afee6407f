// The base of COM objects written in C++: a module lock count, reference
// counting, QueryInterface from a table, a class factory that refuses
// aggregation, and the guard that keeps C++ exceptions from crossing an
// interface.
//
// An object class derives from CComObjectRoot and its interfaces and names
// them in a static table:
//
//     class CThing : public CComObjectRoot, public IThing, public ISupportErrorInfo {
//     public:
//         explicit CThing(CComModule& m) : CComObjectRoot(m) {}
//         static const ComInterfaceEntry* InterfaceTable() {
//             static const ComInterfaceEntry t[] = {
//                 COM_INTERFACE_ENTRY(CThing, IThing, IID_IThing),
//                 COM_INTERFACE_ENTRY(CThing, IThing, IID_IDispatch),
//                 COM_INTERFACE_ENTRY(CThing, ISupportErrorInfo, IID_ISupportErrorInfo),
//                 {nullptr, 0}};
//             return t;
//         }
//         HRESULT get_X(LONG* p) override { return ComGuard([&] { ... }); }
//     };
//
// and is made as CComObject<CThing>: that final class supplies IUnknown's
// three members for every interface at once. IID_IUnknown answers the first
// entry's pointer, so identity holds.
#pragma once

#include <atomic>
#include <memory>
#include <new>
#include <utility>

#include "com/ComUtil.h"
#include "com/Dispatch.h"
#include "framework/Exception.h"

// ---- exception guard

// Runs f (which returns an HRESULT) and turns any C++ exception into one:
// out of memory -> E_OUTOFMEMORY, _com_error -> its code, anything else ->
// E_FAIL. Framework exceptions thrown as pointers are deleted.
template <class F> HRESULT ComGuard(F&& f) noexcept
{
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const _com_error& e) {
        return FAILED(e.Error()) ? e.Error() : E_FAIL;
    } catch (CMemoryException* e) {
        e->Delete();
        return E_OUTOFMEMORY;
    } catch (CException* e) {
        e->Delete();
        return E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
}

// ---- module

// The lock count of one server module: live objects plus class-factory locks.
class CComModule {
public:
    CComModule(const GUID& libid, const GUID& appid) : m_libid(libid), m_appid(appid) {}
    LONG Lock() { return ++m_nLockCnt; }
    LONG Unlock() { return --m_nLockCnt; }
    LONG GetLockCount() const { return m_nLockCnt; }

private:
    std::atomic<LONG> m_nLockCnt{0};
    GUID m_libid;
    GUID m_appid;
};

// ---- objects

class CComObjectRoot;

struct ComInterfaceEntry {
    const IID* piid;                    // null ends the table
    void* (*cast)(CComObjectRoot* self); // the interface pointer of the object
};

// The pointer to interface I of an object of class T.
template <class T, class I> void* ComInterfaceCast(CComObjectRoot* self)
{
    return static_cast<I*>(static_cast<T*>(self));
}

#define COM_INTERFACE_ENTRY(Class, Interface, iid) {&(iid), &ComInterfaceCast<Class, Interface>}

class CComObjectRoot {
public:
    CComObjectRoot(const CComObjectRoot&) = delete;
    CComObjectRoot& operator=(const CComObjectRoot&) = delete;

    CComModule& GetModule() const { return m_module; }

protected:
    // Every live object counts in its module's lock count.
    explicit CComObjectRoot(CComModule& module) : m_module(module) { m_module.Lock(); }
    virtual ~CComObjectRoot() { m_module.Unlock(); }

    // Runs once the object holds its first reference; a failure destroys it.
    virtual HRESULT FinalConstruct() { return S_OK; }
    // Runs before the object is destroyed at its last release.
    virtual void FinalRelease() {}

    ULONG InternalAddRef() { return ++m_dwRef; }
    ULONG InternalRelease();
    HRESULT InternalQueryInterface(const ComInterfaceEntry* table, REFIID riid, void** ppv);

    template <class T> friend class CComObject;

private:
    CComModule& m_module;
    ULONG m_dwRef = 0;
};

template <class T> class CComObject final : public T {
public:
    template <class... Args> explicit CComObject(Args&&... args) : T(std::forward<Args>(args)...) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return this->InternalQueryInterface(T::InterfaceTable(), riid, ppv);
    }
    ULONG AddRef() override { return this->InternalAddRef(); }
    ULONG Release() override { return this->InternalRelease(); }

    // A new object with one reference held for the caller (null on failure;
    // *phr tells why when given).
    template <class... Args> static CComObject* Create(HRESULT* phr, Args&&... args) noexcept
    {
        CComObject* p = nullptr;
        HRESULT hr = ComGuard([&] {
            p = new CComObject(std::forward<Args>(args)...);
            return S_OK;
        });
        if (SUCCEEDED(hr)) {
            p->InternalAddRef();
            hr = ComGuard([&] { return p->FinalConstruct(); });
            if (FAILED(hr)) {
                p->Release();
                p = nullptr;
            }
        }
        if (phr)
            *phr = hr;
        return p;
    }

    // A new object asked for riid: the reference it came with goes to the caller.
    template <class... Args> static HRESULT CreateInstance(REFIID riid, void** ppv, Args&&... args) noexcept
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        HRESULT hr = S_OK;
        CComObject* p = Create(&hr, std::forward<Args>(args)...);
        if (!p)
            return hr;
        hr = p->QueryInterface(riid, ppv);
        p->Release();
        return hr;
    }
};

// The factory of one class T (constructed from the module). Aggregation is
// refused with CLASS_E_NOAGGREGATION.
template <class T> class CComClassFactory : public CComObjectRoot, public IClassFactory {
public:
    explicit CComClassFactory(CComModule& module) : CComObjectRoot(module) {}
    static const ComInterfaceEntry* InterfaceTable()
    {
        static const ComInterfaceEntry table[] = {
            COM_INTERFACE_ENTRY(CComClassFactory, IClassFactory, IID_IClassFactory), {nullptr, 0}};
        return table;
    }

    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        *ppvObject = nullptr;
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        return CComObject<T>::CreateInstance(riid, ppvObject, GetModule());
    }
    HRESULT LockServer(BOOL fLock) override
    {
        if (fLock)
            GetModule().Lock();
        else
            GetModule().Unlock();
        return S_OK;
    }
};

// A standard enumerator over copies of the given values (VT_DISPATCH items
// carry one reference each, VT_BSTR items are copies). It holds a reference
// on holder, the collection it enumerates, for its lifetime.
HRESULT CreateVariantEnumerator(CComModule& module, const VARIANT* items, ULONG count, IUnknown* holder,
                                IEnumVARIANT** ppEnum);
