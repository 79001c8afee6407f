/*
 * Turns attribute sections into definitions in the library, and the attr, label and index lines of
 * symbol sections into rule sets stored under the symbol's code. BuildDefinition also remembers
 * each definition by name in m_definitions, where BuildRules looks it up, so a definition has to
 * be built before the symbols that use it. Values go through MakeValue, which reads the text
 * according to the definition's type. Unknown types, places and names stop the build with a
 * SourceError that carries the source line.
 */
#include "AttributeBuilder.h"

#include <cstdlib>
#include <sstream>

#include "nomralib32/attributes/AttrTypes.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/attributes/Position.h"
#include "nomralib32/attributes/SymbolAttr.h"
#include "nomralib32/attributes/Value.h"

namespace sample {

namespace {

std::string Joined(const std::vector<std::string>& words)
{
    std::string out;
    // The separator goes in only once out has text, so the words "Dip" and "angle" give "Dip
    // angle" with no space at either end.
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    // Only spaces are cut, and a text of nothing but spaces becomes empty. For "  a b " b is 2 and
    // the last non-space is at 4, so 4 - 2 + 1 = 3 characters remain: "a b".
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

Attribute::AttrType TypeOf(const std::string& name, int line)
{
    // The map is built once, on the first call, and names match exactly, capitals included.
    static const std::map<std::string, Attribute::AttrType> types = {
        {"ref", Attribute::RefAttr},     {"marker", Attribute::MarkerAttr}, {"azimuth", Attribute::AzimuthAttr},
        {"cell", Attribute::CellAttr},   {"int", Attribute::IntAttr},       {"float", Attribute::FloatAttr},
        {"interval", Attribute::IntervalAttr}, {"text", Attribute::TextAttr},
    };
    const auto it = types.find(name);
    if (it == types.end())
        throw SourceError(line, "unknown attribute type " + name);
    return it->second;
}

Attribute::AttrPosition PlaceOf(const std::string& name, int line)
{
    static const std::map<std::string, Attribute::AttrPosition> places = {
        {"nw", Attribute::NW},         {"n", Attribute::NN},           {"ne", Attribute::NE},
        {"e", Attribute::EE},          {"se", Attribute::SE},          {"s", Attribute::SS},
        {"sw", Attribute::SW},         {"w", Attribute::WW},           {"above", Attribute::AboveLine},
        {"under", Attribute::UnderLine}, {"online", Attribute::OnLine}, {"inside", Attribute::InsidePoly},
        {"border", Attribute::OnPolyBorder},
    };
    const auto it = places.find(name);
    if (it == places.end())
        throw SourceError(line, "unknown label place " + name);
    return it->second;
}

// A value of the definition's own type from its text.
Attribute::Value* MakeValue(Attribute::Description& d, const std::string& text, Nomra::CNomra32Library& library,
                            int line)
{
    // The definition makes the value object, then the text is handed over as the variant that
    // suits the type: a LONG for int and azimuth, a double for float, a string for the remaining
    // types.
    Attribute::Value* v = d.MakeValue();
    bool ok = false;
    if (d.m_nType == Attribute::IntAttr || d.m_nType == Attribute::AzimuthAttr)
        ok = v->InitValue(_variant_t(LONG(ToNumber(text, line))), &library);
    else if (d.m_nType == Attribute::FloatAttr)
        ok = v->InitValue(_variant_t(std::atof(text.c_str())), &library);
    else
        ok = v->InitValue(_variant_t(text.c_str()), &library);
    (void)ok; // admissible values are checked against the list they form
    return v;
}

} // namespace

AttributeBuilder::AttributeBuilder(Nomra::CNomra32Library& library) : m_library(library) {}

bool AttributeBuilder::BuildDefinition(const Section& s)
{
    if (s.kind != "attribute")
        return false;
    const std::string name = Joined(s.args);
    // The name is the key that attr lines use, so it may be neither empty nor taken; a second
    // section of the same name would replace the first in m_definitions.
    if (name.empty() || m_definitions.count(name))
        throw SourceError(s.line, "an attribute needs a name of its own");
    auto* d = new Attribute::Description;
    d->m_strName = name.c_str();
    d->m_strDbfField = s.Get("dbf").c_str();
    d->m_nType = TypeOf(s.Get("type", "text"), s.line);
    d->m_bMandatory = s.Get("mandatory") == "yes";
    d->m_dwFlags = s.Get("angle") == "yes" ? Attribute::AngleAttr : 0;
    // The type has to be set by now, since SetValues and MakeValue choose by m_nType.
    SetValues(*d, s);
    m_library.InsertAttrInfo(d);
    // The map keeps a bare pointer for later lookups, and nothing in this class deletes it.
    m_definitions[name] = d;
    return true;
}

// "values = a; b; c" lists the admissible values, "range = LOW HIGH" closes
// them in an interval; "default = ..." is the value a new object takes.
void AttributeBuilder::SetValues(Attribute::Description& d, const Section& s)
{
    const std::string values = s.Get("values");
    const std::string range = s.Get("range");
    // A list of values wins over a range: when both are given, the range is not read.
    if (!values.empty()) {
        d.m_nValuesType = d.m_nType == Attribute::TextAttr ? Attribute::TextArray : Attribute::EnumArray;
        std::istringstream in(values);
        std::string part;
        // Each part is trimmed, so "a; b; c" gives "a", "b" and "c". A semicolon at the very end
        // adds no further value, but two in a row add an empty one.
        while (std::getline(in, part, ';'))
            d.m_arValues.push_back(MakeValue(d, Trim(part), m_library, s.line));
    } else if (!range.empty()) {
        d.m_nValuesType = Attribute::ClosedInterval;
        std::istringstream in(range);
        std::string low, high;
        in >> low >> high;
        // The order matters to readers of the interval: "0 360" puts 0 first and 360 second in
        // m_arValues.
        d.m_arValues.push_back(MakeValue(d, low, m_library, s.line));
        d.m_arValues.push_back(MakeValue(d, high, m_library, s.line));
    }
    // The default is independent of the list and the range, and without one SetDefaultValue is not
    // called.
    const std::string fallback = s.Get("default");
    if (!fallback.empty())
        d.SetDefaultValue(MakeValue(d, fallback, m_library, s.line));
}

// An unknown name throws instead of giving null, so callers pass the result on unchecked.
Attribute::Description* AttributeBuilder::Definition(const std::string& name, int line) const
{
    const auto it = m_definitions.find(name);
    if (it == m_definitions.end())
        throw SourceError(line, "no attribute '" + name + "' defined before");
    return it->second;
}

void AttributeBuilder::BuildRules(const Section& s)
{
    const std::vector<const Entry*> attrs = s.All("attr");
    const std::vector<const Entry*> labels = s.All("label");
    const std::string index = s.Get("index");
    // A symbol with none of these lines gets no rule set in the library at all.
    if (attrs.empty() && labels.empty() && index.empty())
        return;
    auto* rules = new Attribute::CSymbolAttr(&m_library);
    for (const Entry* e : attrs)
        rules->SetFlags(Definition(e->value, e->line), 0);
    // An index needs the attribute definition named in the lookup below; if the source has none
    // before this symbol, the lookup throws with the line of the section, not of the index entry.
    if (!index.empty()) {
        // The index of a map unit, written in the markup: J_2k is J, subscript 2, k.
        rules->SetFlags(Definition("Индекс", s.line), 0);
        rules->AddPosition(new Attribute::Position(index.c_str(), Attribute::InsidePoly, 300));
    }
    for (const Entry* e : labels) {
        // The first two words are place and size, and the rest of the line is the formula, which
        // may hold spaces: "nw 250 A B" gives place nw, size 250 and formula "A B".
        std::istringstream in(e->value);
        std::string place, size, formula;
        in >> place >> size;
        std::getline(in, formula);
        rules->AddPosition(new Attribute::Position(Trim(formula).c_str(), PlaceOf(place, e->line),
                                                   int(ToNumber(size, e->line))));
    }
    m_library.InsertSymbolAttr(s.Code(), rules);
}

} // namespace sample
