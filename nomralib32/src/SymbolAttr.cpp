#include "nomralib32/SymbolAttr.h"

#include "AttrRead.h"
#include "framework/Archive.h"
#include "nomralib32/Cluster.h"
#include "nomralib32/Description.h"
#include "nomralib32/Position.h"

namespace Attribute {

IMPLEMENT_SERIAL(Attribute::CSymbolAttr, CObject, 1)

CSymbolAttr::CSymbolAttr() : CSymbolAttr(nullptr)
{
}

CSymbolAttr::CSymbolAttr(Nomra::CNomra32Library* library) : m_pLibrary(library)
{
}

CSymbolAttr::~CSymbolAttr()
{
    DeletePositions();
    for (Description* d : m_arOwnDescriptions)
        delete d;
}

void CSymbolAttr::DeletePositions()
{
    for (Position* p : m_arPositions)
        delete p;
    m_arPositions.clear();
}

CSymbolAttr* CSymbolAttr::Clone() const
{
    CSymbolAttr* copy = new CSymbolAttr(m_pLibrary);
    for (const Position* p : m_arPositions)
        if (p)
            copy->m_arPositions.push_back(new Position(p->m_strFormula, p->m_nPosition, p->m_nSize));
    copy->m_mapFlags = m_mapFlags;
    return copy;
}

Cluster* CSymbolAttr::MakeCluster(const Value* values) const
{
    // Stays null when no position yields a cluster; otherwise the first one made heads the chain
    // and later ones are appended in list order.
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

void CSymbolAttr::SetFlags(Description* description, DWORD flags)
{
    for (auto& entry : m_mapFlags)
        if (entry.first == description) {
            entry.second = flags;
            return;
        }
    m_mapFlags.emplace_back(description, flags);
}

bool CSymbolAttr::GetFlags(const Description* description, DWORD& flags) const
{
    for (const auto& entry : m_mapFlags)
        if (entry.first == description) {
            flags = entry.second;
            return true;
        }
    return false;
}

void CSymbolAttr::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(m_mapFlags.size()));
        for (const auto& entry : m_mapFlags) {
            ar.WriteObject(entry.first);
            ar << entry.second;
        }
        ar.WriteCount(DWORD_PTR(m_arPositions.size()));
        for (const Position* p : m_arPositions)
            ar.WriteObject(p);
        return;
    }
    DeletePositions();
    m_mapFlags.clear();
    const DWORD_PTR entries = ar.ReadItemCount(2 + 4);  // a reference and a flags word
    for (DWORD_PTR i = 0; i < entries; ++i) {
        Description* d = static_cast<Description*>(ar.ReadObject(RUNTIME_CLASS(Description)));
        if (d && !ar.LastObjectWasBackReference())
            m_arOwnDescriptions.push_back(d);
        DWORD flags;
        ar >> flags;
        SetFlags(d, flags);
    }
    const DWORD_PTR positions = ar.ReadItemCount(2);
    m_arPositions.reserve(positions);
    for (DWORD_PTR i = 0; i < positions; ++i)
        m_arPositions.push_back(attrread::ReadOwned<Position>(ar));
}

} // namespace Attribute
