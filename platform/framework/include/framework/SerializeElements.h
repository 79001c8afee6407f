// How collections store their elements: plain values as their bytes
// (little-endian, as the archive writes them), strings as archive strings.
// Specialise SerializeElements for other element types.
#pragma once

#include <type_traits>

#include "framework/Archive.h"

// The fewest bytes one stored element takes, for checking counts read.
template <class TYPE> constexpr ULONGLONG AfxMinStoredSize()
{
    return std::is_trivially_copyable<TYPE>::value && !std::is_pointer<TYPE>::value ? sizeof(TYPE) : 1;
}

template <class TYPE> void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_pointer<TYPE>::value || !std::is_trivially_copyable<TYPE>::value) {
        // Pointers and objects have no byte form of their own.
        (void)ar;
        (void)pElements;
        if (nCount > 0)
            AfxThrowNotSupportedException();
    } else {
        if (nCount <= 0)
            return;
        UINT bytes = UINT(sizeof(TYPE) * size_t(nCount));
        if (ar.IsStoring()) {
            ar.Write(pElements, bytes);
        } else if (ar.Read(pElements, bytes) != bytes) {
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        }
    }
}

template <> inline void SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}
