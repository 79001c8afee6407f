#include "nomralib32/Description.h"

#include "AttrTable.h"
#include "LoadGuard.h"

namespace Attribute {

IMPLEMENT_SERIAL(Description, CObject, 1)

namespace {

CObject* ReadValue(CArchive& ar)
{
    return Nomra::ReadOwnedObjectNamed(ar, "Value");
}

} // namespace

Description::Description()
{
    Nomra::AttrLoadGuard::NoteCreated(this);
}

Description::~Description()
{
    Nomra::AttrLoadGuard::NoteDestroyed(this);
    for (CObject* value : m_values)
        delete value;
    delete m_pDefault;
}

void Description::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_values.size());
        for (CObject* value : m_values)
            ar.WriteObject(value);
        ar << m_type << m_strDbfName << m_strName << BYTE(m_bMandatory ? 1 : 0) << m_intervalType << m_flags;
        ar.WriteObject(m_pDefault);
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i)
        m_values.push_back(ReadValue(ar));
    BYTE mandatory = 0;
    ar >> m_type >> m_strDbfName >> m_strName >> mandatory >> m_intervalType >> m_flags;
    m_bMandatory = mandatory != 0;
    m_pDefault = ReadValue(ar);
}

} // namespace Attribute
