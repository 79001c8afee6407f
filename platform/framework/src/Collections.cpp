// Run-time classes of the collections and the records of object collections.
#include "framework/Array.h"
#include "framework/List.h"
#include "framework/Map.h"

// Gives the collection classes their run-time classes and moves three collections of objects
// through an archive. Each Serialize has two branches picked by IsStoring: storing writes a count
// and then the elements in iteration order, loading reads the count and then that many elements.
// The branches must stay mirror images, because the loops write nothing between elements that
// could show where one ends.
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToOb, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)

// Each stored reference takes at least its two-byte tag.
static const ULONGLONG kMinReference = 2;

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(m_data.size()));
        for (CObject* p : m_data)
            ar << p;
        return;
    }
    DWORD_PTR n = ar.ReadItemCount(kMinReference);
    m_data.clear();
    for (DWORD_PTR i = 0; i < n; ++i)
        m_data.push_back(ar.ReadObject(nullptr));
}

// Loading appends at the tail, so the stored order is kept and elements already in the list stay
// ahead of the loaded ones.
void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar << GetNext(pos);
        return;
    }
    DWORD_PTR n = ar.ReadItemCount(kMinReference);
    for (DWORD_PTR i = 0; i < n; ++i)
        AddTail(ar.ReadObject(nullptr));
}

void CMapStringToOb::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(m_map.size()));
        for (auto& entry : m_map)
            ar << entry.first << entry.second;
        return;
    }
    m_map.clear();
    // An entry takes at least 3 bytes: one for the key and two for the object's tag.
    DWORD_PTR n = ar.ReadItemCount(1 + kMinReference);
    for (DWORD_PTR i = 0; i < n; ++i) {
        CString key;
        ar >> key;
        // If a key occurs twice in the archive, the later object replaces the earlier one in the
        // map.
        m_map[key] = ar.ReadObject(nullptr);
    }
}
