// The behaviour shared by the server's collections: Count, 1-based Item and
// an enumerator over a snapshot of the elements (the enumerator copies them,
// so it never holds iterators into a container that changes later). E is
// the element interface; the collection holds one reference on every
// non-null element.
#pragma once

#include <algorithm>
#include <vector>

#include "NomraAutoModule.h"
#include "com/ComObject.h"

template <class E> class CCollection : public CComObjectRoot {
public:
    CCollection() : CComObjectRoot(NomraAutoModule()) {}
    ~CCollection() override { Clear(); }

    HRESULT Do_get_Count(LONG* pVal)
    {
        *pVal = LONG(m_items.size());
        return S_OK;
    }
    HRESULT Do_get_Item(LONG index, E** pVal)
    {
        if (index < 1)
            return E_INVALIDARG;
        if (size_t(index) > m_items.size())
            return E_FAIL;
        *pVal = m_items[size_t(index) - 1];
        if (*pVal)
            (*pVal)->AddRef();
        return S_OK;
    }
    HRESULT Do_get__NewEnum(IUnknown** pVal)
    {
        std::vector<VARIANT> items(m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i) {
            VariantInit(&items[i]);
            items[i].vt = VT_DISPATCH;
            items[i].pdispVal = m_items[i];
        }
        IEnumVARIANT* e = nullptr;
        const HRESULT hr = CreateVariantEnumerator(GetModule(), items.data(), ULONG(items.size()),
                                                   static_cast<IUnknown*>(Self()), &e);
        *pVal = e;
        return hr;
    }

    // Takes over the caller's reference on element (which may be null).
    void Append(E* element) { m_items.push_back(element); }
    void Clear()
    {
        for (E* e : m_items)
            if (e)
                e->Release();
        m_items.clear();
    }
    size_t Size() const { return m_items.size(); }
    E* At(size_t i) const { return m_items[i]; }

protected:
    // The collection's own interface (first in its table) as the enumerator's holder.
    virtual IDispatch* Self() = 0;

    std::vector<E*> m_items;
};

// A collection ordered by ascending key (object id or symbol code), with
// lookups by key. Elements are appended in key order.
template <class E> class CKeyedCollection : public CCollection<E> {
public:
    void Append(UINT key, E* element)
    {
        m_keys.push_back(key);
        CCollection<E>::Append(element);
    }
    void Clear()
    {
        m_keys.clear();
        CCollection<E>::Clear();
    }
    // The element under key (borrowed), or null.
    E* Find(UINT key) const
    {
        const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        return it != m_keys.end() && *it == key ? this->m_items[size_t(it - m_keys.begin())] : nullptr;
    }

private:
    std::vector<UINT> m_keys;
};
