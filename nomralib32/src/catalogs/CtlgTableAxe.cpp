#include "nomralib32/catalogs/CtlgTableAxe.h"

#include "framework/Archive.h"

namespace Nomra {

IMPLEMENT_SERIAL(CCtlgTableAxe, CStringArray, 1)

CCtlgTableAxe::CCtlgTableAxe() = default;

CCtlgTableAxe::CCtlgTableAxe(CString caption) : m_strCaption(caption)
{
}

CCtlgTableAxe::CCtlgTableAxe(const CCtlgTableAxe& other) : CStringArray()
{
    *this = other;
}

CCtlgTableAxe& CCtlgTableAxe::operator=(const CCtlgTableAxe& other)
{
    if (this != &other) {
        RemoveAll();
        for (int i = 0; i < other.GetSize(); ++i)
            Add(other.GetAt(i));
        m_strCaption = other.m_strCaption;
    }
    return *this;
}

CCtlgTableAxe::~CCtlgTableAxe()
{
    RemoveAll();
}

void CCtlgTableAxe::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        for (int i = 0; i < GetSize(); ++i)
            ar << GetAt(i);
        ar << m_strCaption;
        return;
    }
    RemoveAll();
    const DWORD_PTR count = ar.ReadItemCount(1);  // each a string of one byte or more
    for (DWORD_PTR i = 0; i < count; ++i) {
        // Grown one label at a time: a damaged count runs into the end of
        // the data before it can ask for much memory.
        CString label;
        ar >> label;
        Add(label);
    }
    ar >> m_strCaption;
}

} // namespace Nomra
