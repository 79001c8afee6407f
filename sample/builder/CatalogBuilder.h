// Builds the catalog trees of the sample library from "catalog" and "table"
// sections. Catalog lines: '>' marks per level, then a code and a name
// ("| comment" after it); "ref CODE name" makes a reference, "table CODE name"
// a table whose axes and cells come from its "[table CODE]" section; a code
// alone shows the symbol of that code under its own name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SampleSource.h"
#include "SymbolFactory.h"

namespace Nomra {
class CCtlgTree;
class CCtlgTable;
}

namespace sample {

struct BuiltCatalog {
    std::unique_ptr<Nomra::CCtlgTree> tree;
    bool isDefault = false;
};

class CatalogBuilder {
public:
    CatalogBuilder(const std::vector<Section>& sections, SymbolFactory& symbols);

    // Makes the symbols of the table cells; call once, before Build.
    void MakeTableSymbols();
    BuiltCatalog Build(const Section& catalog);

private:
    void AddLine(Nomra::CCtlgTree& tree, const Entry& e);
    Nomra::CCtlgTable* MakeTable(unsigned code, int level, const std::string& name, int line);
    struct Cell {
        int x = 0, y = 0, z = 0;
        unsigned code = 0, fill = 0, xCode = 0, yCode = 0, zCode = 0;
        std::string name, comment;
    };
    void ForEachCell(const Section& s, const std::function<void(const Cell&)>& visit) const;
    void FillCells(Nomra::CCtlgTable& table, const Section& s);
    const Section* TableSection(unsigned code) const;

    std::vector<const Section*> m_tables;
    SymbolFactory& m_symbols;
    unsigned m_nextRefCode = 800000;
};

} // namespace sample
