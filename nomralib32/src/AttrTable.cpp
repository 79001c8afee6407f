/*
 * Reads and writes the attribute table as two counted lists, descriptions first and then pairs of
 * code and rules, and settles who owns what was loaded. An AttrLoadGuard must already stand on the
 * stack when ReadAttrTable runs, since it collects the objects that NoteCreated reports on its
 * thread. The table read is checked for objects held twice before it is returned. Adopt then
 * passes ownership on; without it the guard's destructor deletes everything collected.
 */
#include "AttrTable.h"

#include <set>

#include "LoadGuard.h"
#include "nomralib32/Description.h"
#include "nomralib32/SymbolAttr.h"

namespace Nomra {

namespace {

// The innermost guard of this thread; each guard remembers the one before it and puts it back when
// it ends.
thread_local AttrLoadGuard* t_active = nullptr;

void CheckTable(const AttrTable& table)
{
    std::set<const Attribute::Description*> listed;
    std::set<const CObject*> held;
    // Null may repeat, but a second holder of the same object is refused, because both holders
    // would later delete it.
    auto hold = [&](const CObject* o) {
        if (o && !held.insert(o).second)
            ThrowBadRecord();
    };
    for (const Attribute::Description* d : table.descriptions) {
        if (!d || !listed.insert(d).second)
            ThrowBadRecord();
        for (const CObject* value : d->m_values)
            hold(value);
        hold(d->m_pDefault);
    }
    std::set<const Attribute::CSymbolAttr*> rules;
    for (const auto& entry : table.symbolAttrs) {
        // With one rules object under codes 5 and 9, a second pass over its positions would find
        // them already held and refuse a valid table.
        if (!rules.insert(entry.second).second)
            continue; // one rule object shared by several codes
        // Definitions are keyed by description pointer, so each key must be one of the listed
        // descriptions.
        for (const auto& definition : entry.second->m_definitions) {
            if (!listed.count(definition.first))
                ThrowBadRecord();
        }
        for (const CObject* position : entry.second->m_positions)
            hold(position);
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
        // A code stored with a null reference gets no entry.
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
    // Closing flushes the archive's buffer, so the table is in the file before the function
    // returns.
    ar.Close();
}

AttrLoadGuard::AttrLoadGuard() : m_previous(t_active)
{
    t_active = this;
}

AttrLoadGuard::~AttrLoadGuard()
{
    t_active = m_previous;
    if (m_adopted)
        return;
    // After a failure: every value and position once, then the holders.
    std::set<CObject*> children;
    // Values are gathered in a set and detached from their holders first. A damaged stream may
    // have given one value two holders; this way it is deleted once, and no holder is left
    // pointing at it.
    for (Attribute::Description* d : m_descriptions) {
        children.insert(d->m_values.begin(), d->m_values.end());
        children.insert(d->m_pDefault);
        d->m_values.clear();
        d->m_pDefault = nullptr;
    }
    for (Attribute::CSymbolAttr* rules : m_symbolAttrs) {
        children.insert(rules->m_positions.begin(), rules->m_positions.end());
        rules->m_positions.clear();
    }
    children.erase(nullptr);
    for (CObject* child : children)
        delete child;
    for (Attribute::Description* d : m_descriptions)
        delete d;
    for (Attribute::CSymbolAttr* rules : m_symbolAttrs)
        delete rules;
}

void AttrLoadGuard::NoteCreated(Attribute::Description* description)
{
    // Without an active guard the object is not recorded, and its creator stays responsible for
    // it.
    if (t_active)
        t_active->m_descriptions.push_back(description);
}

void AttrLoadGuard::NoteCreated(Attribute::CSymbolAttr* attributes)
{
    if (t_active)
        t_active->m_symbolAttrs.push_back(attributes);
}

// Both the check and the list of unused rules come before m_adopted is set, so an exception up to
// there leaves the destructor to delete everything.
void AttrLoadGuard::Adopt(const AttrTable& table)
{
    std::set<const Attribute::Description*> listed(table.descriptions.begin(), table.descriptions.end());
    for (const Attribute::Description* d : m_descriptions) {
        if (!listed.count(d))
            ThrowBadRecord(); // a definition held outside the list
    }
    std::set<const Attribute::CSymbolAttr*> used;
    for (const auto& entry : table.symbolAttrs)
        used.insert(entry.second);
    std::vector<Attribute::CSymbolAttr*> unused;
    for (Attribute::CSymbolAttr* rules : m_symbolAttrs) {
        if (!used.count(rules))
            unused.push_back(rules);
    }
    // From here on the destructor deletes nothing, so the rules that no code uses have to be
    // deleted below.
    m_adopted = true;
    // Unlisted rules go, with the positions that only they hold.
    std::set<CObject*> kept, dropped;
    for (const Attribute::CSymbolAttr* rules : used)
        kept.insert(rules->m_positions.begin(), rules->m_positions.end());
    // If unused rules hold positions P and Q and used rules also hold Q, only P is dropped. The
    // set also keeps a position shared by two unused rules from being deleted twice.
    for (Attribute::CSymbolAttr* rules : unused) {
        for (CObject* position : rules->m_positions) {
            if (position && !kept.count(position))
                dropped.insert(position);
        }
        rules->m_positions.clear();
        delete rules;
    }
    for (CObject* position : dropped)
        delete position;
}

bool CopyStream(CFile& from, CFile& to)
{
    from.SeekToBegin();
    to.SeekToBegin();
    char buffer[8192];
    for (;;) {
        // A stream of 20000 bytes passes as 8192, 8192 and 3616 bytes; the next read gives 0 and
        // ends the loop.
        const UINT n = from.Read(buffer, sizeof buffer);
        if (n == 0)
            return true;
        to.Write(buffer, n);
    }
}

} // namespace Nomra
