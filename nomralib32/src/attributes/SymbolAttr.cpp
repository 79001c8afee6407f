/*
 * Ties attribute definitions, each with a flags word, to the positions at which their values are
 * shown. MakeCluster asks the positions for clusters and chains the results into one label. The
 * positions are owned and deleted here, while the definitions are only pointed to and must outlive
 * their entries.
 */
#include "nomralib32/attributes/SymbolAttr.h"

#include <algorithm>

#include "attributes/AttrTable.h"
#include "library/LoadGuard.h"
#include "framework/Archive.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/Position.h"

namespace Attribute {

IMPLEMENT_SERIAL(Attribute::CSymbolAttr, CObject, 1)

CSymbolAttr::CSymbolAttr() : CSymbolAttr(nullptr)
{
}

CSymbolAttr::CSymbolAttr(Nomra::CNomra32Library* library) : m_pLibrary(library)
{
    Nomra::AttrLoadGuard::NoteCreated(this);
}

CSymbolAttr::~CSymbolAttr()
{
    Nomra::AttrLoadGuard::NoteDestroyed(this);
    DeletePositions();
}

// Drops the entry but does not delete the definition. It has to run before a listed definition is
// destroyed, since the entry is a bare pointer.
void CSymbolAttr::RemoveDescription(const Description* description)
{
    m_definitions.erase(std::remove_if(m_definitions.begin(), m_definitions.end(),
                                       [&](const auto& entry) { return entry.first == description; }),
                        m_definitions.end());
}

void CSymbolAttr::DeletePositions()
{
    for (Position* p : m_arPositions)
        delete p;
    m_arPositions.clear();
}

// Positions are copied one by one because each object deletes its own; the definitions are shared.
// Null positions are left out, so an index may differ between the copy and the original.
CSymbolAttr* CSymbolAttr::Clone() const
{
    CSymbolAttr* copy = new CSymbolAttr(m_pLibrary);
    for (const Position* p : m_arPositions)
        if (p)
            copy->m_arPositions.push_back(new Position(p->m_strFormula, p->m_nPosition, p->m_nSize));
    copy->m_definitions = m_definitions;
    return copy;
}

// Positions that are null or yield no cluster are skipped: if the second of three yields none, the
// first cluster is followed directly by the third. The answer is null when no position yields one.
Cluster* CSymbolAttr::MakeCluster(const Value* values) const
{
    Cluster* head = nullptr;
    for (const Position* p : m_arPositions) {
        Cluster* c = p ? p->MakeCluster(values) : nullptr;
        if (!c)
            continue;
        if (head)
            head->Append(c);
        else
            head = c;
    }
    return head;
}

// Keeps one entry for each definition: a second call with the same pointer overwrites the flags
// and adds nothing.
void CSymbolAttr::SetFlags(Description* description, DWORD flags)
{
    for (auto& entry : m_definitions)
        if (entry.first == description) {
            entry.second = flags;
            return;
        }
    m_definitions.emplace_back(description, flags);
}

// When the answer is false, flags keeps what the caller put there.
bool CSymbolAttr::GetFlags(const Description* description, DWORD& flags) const
{
    for (const auto& entry : m_definitions)
        if (entry.first == description) {
            flags = entry.second;
            return true;
        }
    return false;
}

void CSymbolAttr::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(m_definitions.size()));
        for (const auto& entry : m_definitions) {
            ar.WriteObject(entry.first);
            ar << entry.second;
        }
        ar.WriteCount(DWORD_PTR(m_arPositions.size()));
        for (const Position* p : m_arPositions)
            ar.WriteObject(p);
        return;
    }
    // Whatever was held before is removed first, so the object ends up with the record's contents
    // alone.
    DeletePositions();
    m_definitions.clear();
    const DWORD_PTR entries = ar.ReadItemCount(2 + 4);  // a reference and a flags word
    for (DWORD_PTR i = 0; i < entries; ++i) {
        Description* d = static_cast<Description*>(Nomra::ReadNestedObject(ar, RUNTIME_CLASS(Description)));
        // A null reference passes this test. Its flags are still read, which keeps the stream in
        // step, and are filed under the null pointer.
        if (d && !ar.LastObjectWasBackReference()) {
            // A definition must come from the list before: nobody would own it.
            delete d;
            Nomra::ThrowBadRecord();
        }
        DWORD flags;
        ar >> flags;
        SetFlags(d, flags);
    }
    // Two bytes are the least an object reference takes. Null positions are kept when read, which
    // is why the loops over m_arPositions test for them or just delete them.
    const DWORD_PTR positions = ar.ReadItemCount(2);
    m_arPositions.reserve(positions);
    for (DWORD_PTR i = 0; i < positions; ++i)
        m_arPositions.push_back(static_cast<Position*>(Nomra::ReadOwnedObject(ar, RUNTIME_CLASS(Position))));
}

} // namespace Attribute
