/*
 * Builds catalog trees from the lines of catalog sections and expands table sections into cells
 * along three axes. The constructor collects the table sections, and both MakeTableSymbols and
 * FillCells walk them through ForEachCell, so a cell's symbol and the catalog item that shows it
 * get the same code. Build adds one tree item per line and takes missing names from the symbol
 * factory's texts, so the symbols must exist before the catalogs that list them. Malformed lines
 * end in a SourceError.
 */
#include "CatalogBuilder.h"

#include <functional>
#include <sstream>

#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTableAxe.h"
#include "nomralib32/catalogs/CtlgTree.h"

namespace sample {

namespace {

std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// One axis of a table: "Caption: label CODE; label CODE; ...".
struct Axis {
    std::string caption;
    // labels and codes run in parallel: codes[i] is the symbol code of labels[i].
    std::vector<std::string> labels;
    std::vector<unsigned> codes;
};

Axis ReadAxis(const std::string& text, int line)
{
    Axis a;
    // The first colon ends the caption, so a caption cannot contain one but a label can.
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw SourceError(line, "an axis reads 'Caption: label CODE; ...'");
    a.caption = Trim(text.substr(0, colon));
    std::istringstream in(text.substr(colon + 1));
    std::string part;
    while (std::getline(in, part, ';')) {
        part = Trim(part);
        // The code is what follows the last space, so a label may have several words: "Sandy clay
        // 12" gives "Sandy clay" and 12. A blank part between semicolons has no space left after
        // trimming and throws.
        const size_t space = part.rfind(' ');
        if (space == std::string::npos)
            throw SourceError(line, "an axis label needs a symbol code after it");
        a.labels.push_back(Trim(part.substr(0, space)));
        a.codes.push_back(unsigned(ToNumber(part.substr(space + 1), line)));
    }
    if (a.labels.empty() || a.labels.size() > 255)
        throw SourceError(line, "an axis has 1 to 255 labels");
    return a;
}

// The catalog's axis gets just the caption and the labels; the symbol codes are used by
// ForEachCell alone.
Nomra::CCtlgTableAxe* MakeAxe(const Axis& a)
{
    auto* axe = new Nomra::CCtlgTableAxe(a.caption.c_str());
    for (const std::string& l : a.labels)
        axe->Add(l.c_str());
    return axe;
}

} // namespace

CatalogBuilder::CatalogBuilder(const std::vector<Section>& sections, SymbolFactory& symbols) : m_symbols(symbols)
{
    // Only pointers are kept, so the caller's vector has to outlive the builder and must not be
    // resized meanwhile.
    for (const Section& s : sections)
        if (s.kind == "table")
            m_tables.push_back(&s);
}

// When two table sections share a code, the first one is taken. Null means there is none, which
// MakeTable reports with the line of the catalog entry.
const Section* CatalogBuilder::TableSection(unsigned code) const
{
    for (const Section* s : m_tables)
        if (s->Code() == code)
            return s;
    return nullptr;
}

BuiltCatalog CatalogBuilder::Build(const Section& catalog)
{
    // "[catalog default Name words]" or "[catalog Name words]".
    std::vector<std::string> words = catalog.args;
    BuiltCatalog built;
    // Only the first word can be the mark: "default Rock types" makes a default catalog called
    // "Rock types", while "default" alone leaves no name and is refused below.
    if (!words.empty() && words[0] == "default") {
        built.isDefault = true;
        words.erase(words.begin());
    }
    std::string caption;
    for (const std::string& w : words)
        caption += (caption.empty() ? "" : " ") + w;
    if (caption.empty())
        throw SourceError(catalog.line, "a catalog needs a name");
    built.tree = std::make_unique<Nomra::CCtlgTree>(CString(caption.c_str()));
    // Lines without a key are the items; "key = value" entries of the section are passed over.
    for (const Entry& e : catalog.entries)
        if (e.key.empty())
            AddLine(*built.tree, e);
    return built;
}

void CatalogBuilder::AddLine(Nomra::CCtlgTree& tree, const Entry& e)
{
    const std::string& text = e.value;
    size_t depth = 0;
    while (depth < text.size() && text[depth] == '>')
        ++depth;
    const BYTE level = BYTE(depth);
    // Going deeper is allowed one step at a time, going back up by any number: after an item at
    // level 1 the next may be at 0, 1 or 2, but not 3. An empty tree has no last item to compare
    // with, so it is tested first.
    if (!tree.IsEmpty() && level > tree[tree.GetSize() - 1]->m_nLevel + 1)
        throw SourceError(e.line, "an item may be at most one level below the one before it");
    if (tree.IsEmpty() && level != 0)
        throw SourceError(e.line, "the first item is a top item");
    std::string rest = Trim(text.substr(depth));
    std::string comment;
    // The first bar starts the comment, and later bars belong to it. It is cut off before the
    // words are read, so that it cannot end up in the name.
    const size_t bar = rest.find('|');
    if (bar != std::string::npos) {
        comment = Trim(rest.substr(bar + 1));
        rest = Trim(rest.substr(0, bar));
    }
    std::istringstream in(rest);
    std::string first;
    in >> first;
    // Without a keyword the first word is itself the code. For "ref 120 Sand" the keyword moves to
    // kind, and first is read again as "120".
    std::string kind = "item";
    if (first == "ref" || first == "table") {
        kind = first;
        in >> first;
    }
    const unsigned code = unsigned(ToNumber(first, e.line));
    std::string name;
    std::getline(in, name);
    name = Trim(name);
    const auto& texts = m_symbols.Texts();
    const auto symbol = texts.find(code);
    if (kind == "ref") {
        const auto* target = symbol != texts.end() ? &symbol->second : nullptr;
        if (name.empty() && target)
            name = target->name;
        // A reference gets a number of its own from the counter and carries the target's code
        // separately, so several references from this builder can point to one symbol and still
        // differ.
        tree.Add(new Nomra::CCtlgRef(m_nextRefCode++, Nomra::CCtlgItem::kindRef, level, name.c_str(), comment.c_str(),
                                     code, 1));
    } else if (kind == "table") {
        Nomra::CCtlgTable* table = MakeTable(code, level, name, e.line);
        table->m_strComment = comment.c_str();
        tree.Add(table);
    } else if (name.empty()) {
        // A code alone takes its name from the symbol, so the symbol must exist; its comment is
        // used too unless the line has one.
        if (symbol == texts.end())
            throw SourceError(e.line, "no symbol " + first + " for a terminal item");
        tree.Add(new Nomra::CCtlgItem(code, Nomra::CCtlgItem::kindTerminal, level, symbol->second.name.c_str(),
                                      (comment.empty() ? symbol->second.comment : comment).c_str()));
    } else {
        // A named item is terminal when a symbol has its code.
        const BYTE k = symbol != texts.end() ? Nomra::CCtlgItem::kindTerminal : Nomra::CCtlgItem::kindNode;
        tree.Add(new Nomra::CCtlgItem(code, k, level, name.c_str(), comment.c_str()));
    }
}

Nomra::CCtlgTable* CatalogBuilder::MakeTable(unsigned code, int level, const std::string& name, int line)
{
    const Section* s = TableSection(code);
    if (!s)
        throw SourceError(line, "no [table " + std::to_string(code) + "] section");
    auto* table = new Nomra::CCtlgTable(code, Nomra::CCtlgItem::kindTable, BYTE(level), name.c_str(), "");
    FillCells(*table, *s);
    return table;
}

// The symbols of every table: each cell (x, y, z) gets a composite symbol of
// its own, the fill of the x label under the pattern of the y label, outlined
// by the line of the z label.
void CatalogBuilder::MakeTableSymbols()
{
    for (const Section* s : m_tables)
        ForEachCell(*s, [&](const Cell& c) {
            // The mixed area comes first because the composite is built on it by its code, c.fill.
            // Each cell therefore makes two symbols, one under c.fill and one under c.code.
            m_symbols.BuildMixedArea(c.fill, SymbolText{c.name, c.comment, 3}, {c.xCode, c.yCode}, s->line);
            m_symbols.BuildComposite(c.code, SymbolText{c.name, c.comment, 3}, c.fill, c.zCode, s->line);
        });
}

void CatalogBuilder::ForEachCell(const Section& s, const std::function<void(const Cell&)>& visit) const
{
    const Axis x = ReadAxis(s.Get("x"), s.line);
    const Axis y = ReadAxis(s.Get("y"), s.line);
    const Axis z = ReadAxis(s.Get("z"), s.line);
    const unsigned base = unsigned(ToNumber(s.Get("codes", "0"), s.line));
    const unsigned fills = unsigned(ToNumber(s.Get("fills", "0"), s.line));
    for (size_t k = 0; k < z.labels.size(); ++k)
        for (size_t j = 0; j < y.labels.size(); ++j)
            for (size_t i = 0; i < x.labels.size(); ++i) {
                Cell c;
                // With codes = 5000 and fills = 7000, the cell i = 3, j = 2, k = 1 has offset 123,
                // thus code 5123 and fill 7123.
                const unsigned offset = unsigned(k * 100 + j * 10 + i);
                c.x = int(i);
                c.y = int(j);
                c.z = int(k);
                c.code = base + offset;
                c.fill = fills + offset;
                c.xCode = x.codes[i];
                c.yCode = y.codes[j];
                c.zCode = z.codes[k];
                // The order is y, z, then x after a comma: labels "sandy", "dashed" and "Upper" on
                // y, z and x give "sandy dashed, Upper".
                c.name = y.labels[j] + " " + z.labels[k] + ", " + x.labels[i];
                c.comment = x.caption + ": " + x.labels[i] + ". " + y.caption + ": " + y.labels[j] + ". " + z.caption +
                            ": " + z.labels[k] + ".";
                // The cell lives only for this call, so a visitor has to copy what it wants to
                // keep.
                visit(c);
            }
}

void CatalogBuilder::FillCells(Nomra::CCtlgTable& table, const Section& s)
{
    // Axes 0, 1 and 2 are x, y and z, the same order in which the cell indices are passed to
    // InsertTableItem.
    table.SetAxis(0, MakeAxe(ReadAxis(s.Get("x"), s.line)));
    table.SetAxis(1, MakeAxe(ReadAxis(s.Get("y"), s.line)));
    table.SetAxis(2, MakeAxe(ReadAxis(s.Get("z"), s.line)));
    ForEachCell(s, [&](const Cell& c) {
        // Cells sit one level below their table: a table at level 2 has cells at level 3.
        table.InsertTableItem(new Nomra::CCtlgItem(c.code, Nomra::CCtlgItem::kindTerminal, BYTE(table.m_nLevel + 1),
                                                   c.name.c_str(), c.comment.c_str()),
                              c.x, c.y, c.z, 0);
    });
}

} // namespace sample
