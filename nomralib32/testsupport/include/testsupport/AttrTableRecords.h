// The attribute table ("attr_") as bare records, for the tests and the fuzz
// target that read and write it without the model's rules: the definitions,
// then each symbol code with its symbol attributes. Definitions and symbol
// attributes may repeat (back references); each is deleted once.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "framework/Archive.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/SymbolAttr.h"

namespace testsupport {

struct AttrTableRecords {
    std::vector<Attribute::Description*> descriptions;
    std::vector<std::pair<DWORD, Attribute::CSymbolAttr*>> symbols;

    AttrTableRecords() = default;
    AttrTableRecords(const AttrTableRecords&) = delete;
    AttrTableRecords& operator=(const AttrTableRecords&) = delete;
    ~AttrTableRecords()
    {
        std::set<CObject*> gone;
        for (auto& s : symbols)
            if (s.second && gone.insert(s.second).second)
                delete s.second;
        for (Attribute::Description* d : descriptions)
            if (d && gone.insert(d).second)
                delete d;
    }

    void Read(CArchive& ar)
    {
        const DWORD_PTR n = ar.ReadItemCount(2);
        for (DWORD_PTR i = 0; i < n; ++i)
            descriptions.push_back(
                static_cast<Attribute::Description*>(ar.ReadObject(RUNTIME_CLASS(Attribute::Description))));
        const DWORD_PTR m = ar.ReadItemCount(6);
        for (DWORD_PTR i = 0; i < m; ++i) {
            DWORD code;
            ar >> code;
            symbols.emplace_back(
                code, static_cast<Attribute::CSymbolAttr*>(ar.ReadObject(RUNTIME_CLASS(Attribute::CSymbolAttr))));
        }
    }

    void Write(CArchive& ar) const
    {
        ar.WriteCount(descriptions.size());
        for (const Attribute::Description* d : descriptions)
            ar.WriteObject(d);
        ar.WriteCount(symbols.size());
        for (const auto& s : symbols) {
            ar << s.first;
            ar.WriteObject(s.second);
        }
    }

    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring())
            Write(ar);
        else
            Read(ar);
    }
};

} // namespace testsupport
