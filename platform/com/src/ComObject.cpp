/*
 * Gives COM objects their release and interface lookup, and builds an IEnumVARIANT over a snapshot
 * of variants. CreateVariantEnumerator deep-copies the caller's items into one list, which an
 * enumerator and its clones share by shared_ptr while each keeps its own position. The list is not
 * changed once built, and its variants are cleared when the last enumerator goes.
 */
#include "com/ComObject.h"

#include <vector>

ULONG CComObjectRoot::InternalRelease()
{
    const ULONG n = --m_dwRef;
    if (n == 0) {
        // With the count at 1, an AddRef and Release pair inside FinalRelease goes 1, 2, 1 and
        // does not reach zero again, which would delete the object twice.
        m_dwRef = 1; // stays alive while it releases what it holds
        ComGuard([this] {
            FinalRelease();
            return S_OK;
        });
        delete this;
    }
    return n;
}

HRESULT CComObjectRoot::InternalQueryInterface(const ComInterfaceEntry* table, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!table || !table[0].piid)
        return E_NOINTERFACE;
    void* found = nullptr;
    if (IsEqualGUID(riid, IID_IUnknown)) {
        // IUnknown is answered from the first entry every time, so clients can compare these
        // pointers for identity. The table ends with a null piid.
        found = table[0].cast(this);
    } else {
        for (const ComInterfaceEntry* e = table; e->piid; ++e) {
            if (IsEqualGUID(riid, *e->piid)) {
                found = e->cast(this);
                break;
            }
        }
    }
    if (!found)
        return E_NOINTERFACE;
    InternalAddRef();
    *ppv = found;
    return S_OK;
}

namespace {

// Owns its variants. Copying is disabled because a copied vector would hold the same strings and
// references, and both lists would clear them.
struct VariantList {
    std::vector<VARIANT> items;
    VariantList() = default;
    VariantList(const VariantList&) = delete;
    VariantList& operator=(const VariantList&) = delete;
    ~VariantList()
    {
        for (VARIANT& v : items)
            VariantClear(&v);
    }
};

class CVariantEnumerator : public CComObjectRoot, public IEnumVARIANT {
public:
    CVariantEnumerator(CComModule& module, std::shared_ptr<VariantList> items, IUnknown* holder, ULONG position)
        : CComObjectRoot(module), m_items(std::move(items)), m_holder(holder), m_position(position)
    {
        // Keeps the holder, when there is one, alive as long as this enumerator; each clone takes
        // its own reference here.
        if (m_holder)
            m_holder->AddRef();
    }
    ~CVariantEnumerator() override
    {
        if (m_holder)
            m_holder->Release();
    }
    static const ComInterfaceEntry* InterfaceTable()
    {
        static const ComInterfaceEntry table[] = {
            COM_INTERFACE_ENTRY(CVariantEnumerator, IEnumVARIANT, IID_IEnumVARIANT), {nullptr, nullptr}};
        return table;
    }

    HRESULT Next(ULONG celt, VARIANT* rgVar, ULONG* pCeltFetched) override
    {
        if (pCeltFetched)
            *pCeltFetched = 0;
        // The count may be omitted only for a single item, where S_OK or S_FALSE already tells
        // whether one was fetched.
        if (!rgVar || (celt > 1 && !pCeltFetched))
            return E_POINTER;
        ULONG fetched = 0;
        while (fetched < celt && m_position < m_items->items.size()) {
            // The caller's slots are treated as uninitialised memory, so anything they held must
            // be cleared beforehand.
            VariantInit(&rgVar[fetched]);
            const HRESULT hr = VariantCopy(&rgVar[fetched], &m_items->items[m_position]);
            if (FAILED(hr)) {
                // The caller sees a count of 0 and would not free these copies.
                for (ULONG i = 0; i < fetched; ++i)
                    VariantClear(&rgVar[i]);
                return hr;
            }
            ++fetched;
            ++m_position;
        }
        if (pCeltFetched)
            *pCeltFetched = fetched;
        return fetched == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG celt) override
    {
        // The position never passes the size, so this cannot wrap. With 5 items at position 3,
        // Skip(4) finds 2 left, stops at 5 and returns S_FALSE.
        const ULONG left = ULONG(m_items->items.size()) - m_position;
        m_position += celt < left ? celt : left;
        return celt <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_position = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumVARIANT** ppEnum) override
    {
        if (!ppEnum)
            return E_POINTER;
        *ppEnum = nullptr;
        return CComObject<CVariantEnumerator>::CreateInstance(IID_IEnumVARIANT, reinterpret_cast<void**>(ppEnum),
                                                              GetModule(), m_items, m_holder, m_position);
    }

private:
    std::shared_ptr<VariantList> m_items;
    IUnknown* m_holder;
    ULONG m_position;
};

} // namespace

HRESULT CreateVariantEnumerator(CComModule& module, const VARIANT* items, ULONG count, IUnknown* holder,
                                IEnumVARIANT** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    if (count && !items)
        return E_INVALIDARG;
    return ComGuard([&] {
        auto list = std::make_shared<VariantList>();
        // Reserving first means push_back cannot throw and leak the variant just copied.
        list->items.reserve(count);
        for (ULONG i = 0; i < count; ++i) {
            VARIANT v;
            VariantInit(&v);
            const HRESULT hr = VariantCopy(&v, &items[i]);
            // Leaving early destroys the list, which clears the items copied so far.
            if (FAILED(hr))
                return hr;
            list->items.push_back(v);
        }
        return CComObject<CVariantEnumerator>::CreateInstance(IID_IEnumVARIANT, reinterpret_cast<void**>(ppEnum),
                                                              module, list, holder, ULONG(0));
    });
}
