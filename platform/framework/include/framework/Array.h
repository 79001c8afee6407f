// Arrays with the framework's interface over std::vector. An index outside
// the array throws CInvalidArgException*.
#pragma once

#include <vector>

#include "framework/SerializeElements.h"

// ARG_TYPE is how elements are passed in: by const reference by default, by value in the small
// typed arrays below. References, iterators and data pointers handed out follow the vector's
// rules, so a call that grows the array may invalidate them.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override = default;

    INT_PTR GetSize() const { return INT_PTR(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_data.empty(); }
    // Gives -1 for an empty array, so a loop running up to and including it does nothing.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // nGrowBy is accepted for compatibility; growth is the vector's.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        (void)nGrowBy;
        // Must come before the cast, which would turn a negative size into a huge unsigned one.
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        // Growing adds value-initialized elements (zero, null or empty); shrinking drops the tail.
        m_data.resize(size_t(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    // Keeps the allocated capacity; call FreeExtra afterwards to ask for the memory back.
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[Check(i)]; }
    void SetAt(INT_PTR i, ARG_TYPE v) { m_data[Check(i)] = v; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& ElementAt(INT_PTR i) { return m_data[Check(i)]; }
    const TYPE& operator[](INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& operator[](INT_PTR i) { return m_data[Check(i)]; }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAtGrow(INT_PTR i, ARG_TYPE v)
    {
        if (i < 0)
            AfxThrowInvalidArgException();
        // Setting index 5 in an array of 2 resizes it to 6; elements 2 to 4 are value-initialized.
        if (size_t(i) >= m_data.size())
            m_data.resize(size_t(i) + 1);
        m_data[size_t(i)] = v;
    }
    INT_PTR Add(ARG_TYPE v)
    {
        m_data.push_back(v);
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& src)
    {
        // The old size is the index of the first appended element, which is what the caller gets
        // back.
        INT_PTR old = GetSize();
        // A vector may not insert a range of its own elements, because growing can move them, so
        // appending to itself goes through a copy.
        if (&src == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return old;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }
    // Inserting past the end first grows the array to the index.
    void InsertAt(INT_PTR i, ARG_TYPE v, INT_PTR nCount = 1)
    {
        if (i < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        TYPE value = v; // v may be an element of this array
        // With 2 elements and i = 4, this adds elements 2 and 3, and the insert then lands at
        // index 4. The growth happens even when nCount is 0.
        if (size_t(i) > m_data.size())
            m_data.resize(size_t(i));
        m_data.insert(m_data.begin() + i, size_t(nCount), value);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0)
            AfxThrowInvalidArgException();
        // The copy lets pNewArray be this same array, whose elements the resize and insert below
        // may move.
        std::vector<TYPE> items(pNewArray->m_data);
        if (size_t(nStartIndex) > m_data.size())
            m_data.resize(size_t(nStartIndex));
        m_data.insert(m_data.begin() + nStartIndex, items.begin(), items.end());
    }
    void RemoveAt(INT_PTR i, INT_PTR nCount = 1)
    {
        // The range has to fit as a whole; it is not cut to the end. An index equal to the size
        // passes only with nCount 0 and removes nothing.
        if (i < 0 || nCount < 0 || i + nCount > GetSize())
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + i, m_data.begin() + i + nCount);
    }

    // Count, then the elements. Elements that are not plain bytes are read
    // one by one, so memory grows only with what the input really holds.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(DWORD_PTR(m_data.size()));
            SerializeElements<TYPE>(ar, m_data.data(), GetSize());
            return;
        }
        // The count is read and checked against the bytes left before the old elements are
        // dropped, so a failure here leaves the array as it was.
        DWORD_PTR n = ar.ReadItemCount(AfxMinStoredSize<TYPE>());
        m_data.clear();
        // An ordinary run-time test, so both branches must compile for every TYPE that is
        // serialized.
        if (std::is_trivially_copyable<TYPE>::value) {
            m_data.resize(size_t(n));
            SerializeElements<TYPE>(ar, m_data.data(), GetSize());
            return;
        }
        for (DWORD_PTR i = 0; i < n; ++i) {
            // An element joins the array only once it is fully read; if reading throws, the array
            // holds those completed before it.
            TYPE item{};
            SerializeElements<TYPE>(ar, &item, 1);
            m_data.push_back(std::move(item));
        }
    }

    // Standard iteration for range-for.
    typename std::vector<TYPE>::iterator begin() { return m_data.begin(); }
    typename std::vector<TYPE>::iterator end() { return m_data.end(); }
    typename std::vector<TYPE>::const_iterator begin() const { return m_data.begin(); }
    typename std::vector<TYPE>::const_iterator end() const { return m_data.end(); }

protected:
    // Turns a signed index into a vector index or throws. The negative test comes first because
    // the cast would wrap; in an empty array every index is refused.
    size_t Check(INT_PTR i) const
    {
        if (i < 0 || size_t(i) >= m_data.size())
            AfxThrowInvalidArgException();
        return size_t(i);
    }

    std::vector<TYPE> m_data;
};

// Object pointers (not owned); stored as count + object references.
class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    void Serialize(CArchive& ar) override;
};

// Dynamic only, not serial: the class has runtime type information, but an archive cannot create
// it by name.
class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

// Stored as count + strings.
class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    // Declaring Add here hides the base version, so both overloads forward to it explicitly.
    INT_PTR Add(const CString& s) { return CArray::Add(s); }
    // A null s is stored as an empty string, by way of the CString constructor.
    INT_PTR Add(const char* s) { return CArray::Add(CString(s)); }
};

// Inherits CArray::Serialize; DWORD is trivially copyable, so loading sizes the array once and
// reads all elements in one call.
class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
};

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};
