#include "attributes/AttrTable.h"

#include <set>

#include "library/LoadGuard.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/SymbolAttr.h"

namespace Nomra {

namespace {

thread_local AttrLoadGuard* t_active = nullptr;

void CheckTable(const AttrTable& table)
{
    std::set<const Attribute::Description*> listed;
    for (const Attribute::Description* d : table.descriptions) {
        if (!d || !listed.insert(d).second)
            ThrowBadRecord();
    }
    for (const auto& entry : table.symbolAttrs) {
        for (const auto& definition : entry.second->m_definitions) {
            if (!listed.count(definition.first))
                ThrowBadRecord();
        }
    }
}

} // namespace

AttrTable ReadAttrTable(CArchive& ar)
{
    AttrTable table;
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        auto* d = static_cast<Attribute::Description*>(
            ReadNestedObject(ar, RUNTIME_CLASS(Attribute::Description)));
        table.descriptions.push_back(d);
    }
    const DWORD_PTR entries = ar.ReadCount();
    for (DWORD_PTR i = 0; i < entries; ++i) {
        DWORD code = 0;
        ar >> code;
        auto* rules = static_cast<Attribute::CSymbolAttr*>(
            ReadNestedObject(ar, RUNTIME_CLASS(Attribute::CSymbolAttr)));
        if (rules)
            table.symbolAttrs.emplace(code, rules);
    }
    CheckTable(table);
    return table;
}

void WriteAttrTable(CFile& file, const std::vector<Attribute::Description*>& descriptions,
                    const std::map<UINT, Attribute::CSymbolAttr*>& symbolAttrs)
{
    CArchive ar(&file, CArchive::store);
    ar.WriteCount(DWORD_PTR(descriptions.size()));
    for (Attribute::Description* d : descriptions)
        ar.WriteObject(d);
    ar.WriteCount(DWORD_PTR(symbolAttrs.size()));
    for (const auto& [code, rules] : symbolAttrs) {
        ar << DWORD(code);
        ar.WriteObject(rules);
    }
    ar.Close();
}

AttrLoadGuard::AttrLoadGuard() : m_previous(t_active)
{
    t_active = this;
}

AttrLoadGuard::~AttrLoadGuard()
{
    t_active = m_previous;
    if (!m_adopted)
        FreeAll(std::vector<CObject*>(m_created.begin(), m_created.end()));
}

void AttrLoadGuard::NoteCreated(CObject* object)
{
    if (t_active)
        t_active->m_created.insert(object);
}

void AttrLoadGuard::NoteDestroyed(CObject* object)
{
    if (t_active)
        t_active->m_created.erase(object);
}

void AttrLoadGuard::FreeAll(const std::vector<CObject*>& objects)
{
    // Definitions and rules never own one another, so each goes once.
    AttrLoadGuard* active = t_active;
    t_active = nullptr;
    for (CObject* o : objects)
        delete o;
    t_active = active;
    for (CObject* o : objects)
        m_created.erase(o);
}

void AttrLoadGuard::Adopt(const AttrTable& table)
{
    std::set<CObject*> kept(table.descriptions.begin(), table.descriptions.end());
    for (const auto& entry : table.symbolAttrs)
        kept.insert(entry.second);
    std::vector<CObject*> unused;
    for (CObject* o : m_created) {
        if (kept.count(o))
            continue;
        if (dynamic_cast<Attribute::Description*>(o))
            ThrowBadRecord(); // a definition held outside the list
        unused.push_back(o);
    }
    FreeAll(unused);
    m_adopted = true;
}

bool CopyStream(CFile& from, CFile& to)
{
    from.SeekToBegin();
    to.SeekToBegin();
    char buffer[8192];
    for (;;) {
        const UINT n = from.Read(buffer, sizeof buffer);
        if (n == 0)
            return true;
        to.Write(buffer, n);
    }
}

} // namespace Nomra
