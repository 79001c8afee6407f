#include "nomralib32/SymbolAttr.h"

#include <algorithm>

#include "AttrTable.h"
#include "LoadGuard.h"
#include "nomralib32/Description.h"

namespace Attribute {

IMPLEMENT_SERIAL(CSymbolAttr, CObject, 1)

CSymbolAttr::CSymbolAttr()
{
    Nomra::AttrLoadGuard::NoteCreated(this);
}

CSymbolAttr::CSymbolAttr(Nomra::CNomra32Library* library) : m_pLibrary(library)
{
    Nomra::AttrLoadGuard::NoteCreated(this);
}

CSymbolAttr::~CSymbolAttr()
{
    Nomra::AttrLoadGuard::NoteDestroyed(this);
    for (CObject* position : m_positions)
        delete position;
}

void CSymbolAttr::RemoveDescription(const Description* description)
{
    m_definitions.erase(std::remove_if(m_definitions.begin(), m_definitions.end(),
                                       [&](const auto& entry) { return entry.first == description; }),
                        m_definitions.end());
}

void CSymbolAttr::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_definitions.size());
        for (const auto& [description, flags] : m_definitions) {
            ar.WriteObject(description);
            ar << DWORD(flags);
        }
        ar.WriteCount(m_positions.size());
        for (CObject* position : m_positions)
            ar.WriteObject(position);
        return;
    }
    const DWORD_PTR definitions = ar.ReadCount();
    for (DWORD_PTR i = 0; i < definitions; ++i) {
        auto* description = static_cast<Description*>(Nomra::ReadNestedObject(ar, RUNTIME_CLASS(Description)));
        DWORD flags = 0;
        ar >> flags;
        m_definitions.emplace_back(description, flags);
    }
    const DWORD_PTR positions = ar.ReadCount();
    for (DWORD_PTR i = 0; i < positions; ++i)
        m_positions.push_back(Nomra::ReadOwnedObjectNamed(ar, "Position"));
}

} // namespace Attribute
