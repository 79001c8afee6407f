// The attribute table of a library ("attr_"): the definitions, then the rules of
// each symbol code, in one archive so that the rules refer back to definitions.
#pragma once

#include <map>
#include <unordered_set>
#include <vector>

#include "framework/Archive.h"
#include "framework/File.h"

namespace Attribute {
class Description;
class CSymbolAttr;
}

namespace Nomra {

struct AttrTable {
    std::vector<Attribute::Description*> descriptions;
    std::map<UINT, Attribute::CSymbolAttr*> symbolAttrs;
};

// Reads both parts. Throws the archive error when the records are broken or
// break the table's rules: each definition listed once, rules refer only to
// listed definitions.
AttrTable ReadAttrTable(CArchive& ar);
void WriteAttrTable(CFile& file, const std::vector<Attribute::Description*>& descriptions,
                    const std::map<UINT, Attribute::CSymbolAttr*>& symbolAttrs);

// Collects the definitions and rules created while the table is read (values
// and positions are owned by them and refused when shared); frees them all
// unless the table is adopted, and frees rules that no code uses when it is.
class AttrLoadGuard {
public:
    AttrLoadGuard();
    ~AttrLoadGuard();
    AttrLoadGuard(const AttrLoadGuard&) = delete;
    AttrLoadGuard& operator=(const AttrLoadGuard&) = delete;

    static void NoteCreated(CObject* object);
    static void NoteDestroyed(CObject* object);

    void Adopt(const AttrTable& table);

private:
    void FreeAll(const std::vector<CObject*>& objects);

    std::unordered_set<CObject*> m_created;
    AttrLoadGuard* m_previous = nullptr;
    bool m_adopted = false;
};

// Copies every byte of one stream into another, from their starts.
bool CopyStream(CFile& from, CFile& to);

} // namespace Nomra
