/*
 * Writes a library's contents as lines of UTF-8 text. Walk prints the graphic objects with their
 * layers, then the symbol infos, the catalogs and the attribute descriptions; Symbols stops after
 * the first part. Both append to the shared m_out and return all of it, so a second call on the
 * same object repeats the earlier text: use a new ModelWalk for each walk. Absent or unsuitable
 * references are printed as "-". The walk also writes to the model, because it attaches symbols to
 * the infos it prints.
 */
#include "testsupport/ModelWalk.h"

#include <memory>

#include "com/ComUtil.h"
#include "framework/Codepage.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/attributes/Value.h"

namespace
{

// A value as automation shows it as text (booleans as True and False).
std::string Fmt(const _variant_t& v)
{
    VARIANT text;
    VariantInit(&text);
    // A value with no text form, such as an array, prints as "?". The failed conversion leaves
    // text empty, so there is nothing to clear.
    if (FAILED(VariantChangeType(&text, &v, VARIANT_ALPHABOOL, VT_BSTR)))
        return "?";
    // The length is taken from the BSTR itself, because its text may contain null characters.
    const std::string s = cp1251::ToUtf8(cp1251::FromUtf16(std::u16string(text.bstrVal, SysStringLen(text.bstrVal))));
    VariantClear(&text);
    return s;
}
std::string Fmt(const CString& s)
{
    return cp1251::ToUtf8(s.GetString());
}
std::string Fmt(LONGLONG n)
{
    return std::to_string(n);
}
std::string Flag(bool b)
{
    return b ? "True" : "False";
}

// A null pointer gives false, since dynamic_cast of null is null; Chain relies on this to stop
// after the last layer.
bool IsLayer(const Nomra::CNomra32Object* o)
{
    return dynamic_cast<const Nomra::CLineSymbol*>(o) || dynamic_cast<const Nomra::CMarkerSymbol*>(o) ||
           dynamic_cast<const Nomra::CShadeSymbol*>(o);
}
// Adds colour ramps to the layers: a ramp has a line of its own in the output but is not accepted
// as a layer or as a symbol's reference.
bool IsWrapped(const Nomra::CNomra32Object* o)
{
    return dynamic_cast<const Nomra::CColorRamp*>(o) || IsLayer(o);
}
std::string Ref(const Nomra::CNomra32Object* o)
{
    // The cast selects the integer overload of Fmt. An object with id 12 gives "#12".
    return o ? "#" + Fmt(LONGLONG(o->GetObjectId())) : "-";
}

} // namespace

void ModelWalk::WalkSymbols()
{
    for (const auto& e : m_lib.m_objects) {
        // Other kinds, and null entries, still print a "-" line, so each entry of m_objects can be
        // seen in the output.
        if (IsWrapped(e.second))
            Chain(e.second, "");
        else
            m_out << "-\n";
    }
}

std::string ModelWalk::Symbols()
{
    WalkSymbols();
    return m_out.str();
}

std::string ModelWalk::Walk()
{
    WalkSymbols();
    for (const auto& e : m_lib.m_symbols)
        if (e.second)
            Info(e.first, e.second);
    // GetNext returns the name at pos and moves pos on; it becomes null after the last name, which
    // ends the loop.
    for (POSITION pos = m_lib.GetCatalogNames().GetHeadPosition(); pos;)
        Catalog(m_lib.GetCatalogNames().GetNext(pos));
    for (Attribute::Description* d : m_lib.m_descriptions)
        Attr(*d);
    return m_out.str();
}

// The collection's wrapper under a layer's object id, as the symbol infos borrow it.
std::string ModelWalk::TableRef(const Nomra::CNomra32Object* o)
{
    if (!o)
        return "-";
    // Unlike Ref, this needs the library's collection to hold a layer under the same id. If o has
    // id 40 and entry 40 is a colour ramp or is missing, the result is "-".
    const auto it = m_lib.m_objects.find(o->GetObjectId());
    return it != m_lib.m_objects.end() && IsLayer(it->second) ? Ref(o) : "-";
}
void ModelWalk::Common(const Nomra::CVariantSymbol& l)
{
    // The scale goes through a variant to get automation's number format rather than the stream's.
    // The const_cast is there because IsColorRange is not callable on a const symbol.
    m_out << " Scale=" << Fmt(_variant_t(l.GetScale())) << " RealScale=" << Flag(l.GetRealScale() != 0)
          << " IsColorRange=" << Flag(const_cast<Nomra::CVariantSymbol&>(l).IsColorRange());
}
// Prints one object and then recurses into its next layer with two more spaces, so the third layer
// is indented by four. The object must not be null, and a chain must not loop back on itself,
// because only a missing or non-layer successor ends the recursion.
void ModelWalk::Chain(Nomra::CNomra32Object* o, const std::string& prefix)
{
    m_out << prefix;
    if (auto* r = dynamic_cast<Nomra::CColorRamp*>(o)) {
        m_out << "IColorRamp Id=" << r->GetObjectId() << " Dark=" << r->GetFirstColor()
              << " Light=" << r->GetSecondColor() << "\n";
        // A ramp's line is already complete, and no layers are followed from it.
        return;
    }
    if (auto* l = dynamic_cast<Nomra::CLineSymbol*>(o)) {
        m_out << "ILineSymbol Id=" << l->GetObjectId() << " Offset=" << l->GetOffset()
              << " BeginMarkerOffset=" << l->GetBeginOffset() << " EndMarkerOffset=" << l->GetEndOffset()
              << " Width=" << l->GetWidth() << " Template=" << Fmt(l->GetTemplate()) << " Dash=" << l->GetDash()
              << " Delay=" << l->GetDelay() << " Gap=" << l->GetGap() << " Style=" << int(l->GetStyle())
              << " Marker=" << Ref(l->GetTemplateMarker()) << " BeginMarker=" << Ref(l->GetBeginMarker())
              << " EndMarker=" << Ref(l->GetEndMarker());
        Common(*l);
    } else if (auto* m = dynamic_cast<Nomra::CMarkerSymbol*>(o)) {
        // The casts to int make the glyph and the flags print as numbers whatever their field
        // types are.
        m_out << "IMarkerSymbol Id=" << m->GetObjectId() << " FontName=" << Fmt(m->GetFaceName())
              << " SymbolPos=" << int(m->GetGlyph()) << " Height=" << m->GetCellHeight()
              << " Width=" << m->GetCellWidth() << " HGlyph=" << m->GetGlyphHeight() << " WGlyph=" << m->GetGlyphWidth()
              << " OffsetX=" << m->GetOffsetX() << " OffsetY=" << m->GetOffsetY() << " Flags=" << int(m->GetFlags());
        Common(*m);
    } else if (auto* a = dynamic_cast<Nomra::CShadeSymbol*>(o)) {
        m_out << "IFillSymbol Id=" << a->GetObjectId() << " GridType=" << int(a->GetGridType())
              << " PeriodX=" << a->GetPeriodX() << " PeriodY=" << a->GetPeriodY() << " OffsetX=" << a->GetOffsetX()
              << " OffsetY=" << a->GetOffsetY() << " Flags=" << a->GetFillFlags() << " DotSize=" << a->GetDotSize()
              << " Line=" << Ref(a->GetHatchLine()) << " Marker=" << Ref(a->GetMarker())
              << " Outline=" << Ref(a->GetOutline());
        Common(*a);
    }
    m_out << "\n";
    if (IsLayer(o->GetNextLayer()))
        Chain(o->GetNextLayer(), prefix + "  ");
}
void ModelWalk::Info(UINT code, Nomra::CSymbolInfo* info)
{
    if (dynamic_cast<Nomra::CCompositeSymbolInfo*>(info)) {
        // The info passed in only decides the kind; what is printed is the object that GetSymbol
        // returns for the code. If that is null or not composite, the symbol gets no line.
        auto* c = dynamic_cast<Nomra::CCompositeSymbolInfo*>(m_lib.GetSymbol(code));
        if (!c)
            return;
        m_out << "ICompositeSymbolInfo Id=" << c->GetObjectId() << " Name=" << Fmt(c->m_strName)
              << " Description=" << Fmt(c->m_strComment) << " Type=3 FillSymbol=" << TableRef(c->GetFillSymbol())
              << " OutlineSymbol=" << TableRef(c->GetOutlineSymbol()) << "\n";
        return;
    }
    std::string symbol = "-";
    // Id 0 means no symbol: the lookup is skipped and "-" is printed.
    if (const UINT id = info->GetSymbolId()) {
        Nomra::CNomra32Object* o = m_lib.GetObject(id);
        // Attached before TypeIs is called below. An object that is not a CVariantSymbol is passed
        // as null.
        info->SetSymbol(dynamic_cast<Nomra::CVariantSymbol*>(o));
        // Searched after GetObject, so an entry added by that call would be found too. Only layers
        // count: id 15 prints "#15" for a line symbol but "-" for a ramp.
        const auto it = m_lib.m_objects.find(id);
        if (it != m_lib.m_objects.end() && IsLayer(it->second))
            symbol = "#" + std::to_string(id);
    }
    m_out << "ISymbolInfo Id=" << info->GetObjectId() << " Name=" << Fmt(info->m_strName)
          << " Description=" << Fmt(info->m_strComment) << " Type=" << info->TypeIs() << " Symbol=" << symbol << "\n";
}
void ModelWalk::Catalog(const CString& name)
{
    // The tree is owned here and deleted on return. A name without a tree prints nothing, not even
    // a heading.
    std::unique_ptr<Nomra::CCtlgTree> tree(m_lib.GetCtlgTree(name));
    if (!tree)
        return;
    m_out << "ICatalog Name=" << Fmt(tree->GetCaption()) << "\n";
    for (INT_PTR i = 0; i < tree->GetSize(); ++i) {
        const Nomra::CCtlgItem* it = tree->GetAt(i);
        m_out << "  ICatalogItem Id=" << it->m_nCode << " Level=" << int(it->m_nLevel) << " Name=" << Fmt(it->m_strName)
              << " Comment=" << Fmt(it->m_strComment) << " Type=" << int(it->m_nKind) << "\n";
    }
}
void ModelWalk::Attr(const Attribute::Description& d)
{
    m_out << "IAttrInfo Name=" << Fmt(d.m_strName) << " DbfField=" << Fmt(d.m_strDbfField) << " Type=" << d.m_nType
          << " Mandatory=" << Flag(d.m_bMandatory) << " Flags=" << d.m_dwFlags
          << " PossibleValuesType=" << d.m_nValuesType << "\n";
    // The default's line appears only when there is one, so its absence differs from an empty
    // default.
    if (d.m_pDefault)
        m_out << "  default IAttrValue Value=" << Fmt(d.m_pDefault->m_value)
              << " IsInitialized=" << Flag(d.m_pDefault->m_bInitialized) << "\n";
    // A null entry prints as an empty variant, which keeps one line for each entry of the list.
    for (const Attribute::Value* v : d.m_arValues)
        m_out << "  value " << (v ? Fmt(v->m_value) : Fmt(_variant_t())) << "\n";
}
