/*
 * Turns description sections into library objects. Build selects a builder by the section's kind;
 * the point, line and area builders make one object per "layer" line, insert these under the
 * symbol's code and then register a symbol info and its text. References are looked up among what
 * has already been entered, so ramps must come before the layers that use them, lines before the
 * fills they hatch or outline, and fills and outlines before their composites. m_texts also serves
 * as the register of symbol codes in use, and m_areaLayers keeps the area lines from which mixed
 * areas are made.
 */
#include "SymbolFactory.h"

#include <utility>

#include "Patterns.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"

namespace sample {

namespace {

using Words = std::map<std::string, std::string>;

const char* const kFace = "NomraGeo";

bool Has(const Words& w, const std::string& key) { return w.count(key) != 0; }

// Lengths go into 16-bit fields: out of range is an error of the line.
WORD U16(long v, int line)
{
    // Tested before the cast, which would silently turn 65536 into 0.
    if (v < 0 || v > 0xFFFF)
        throw SourceError(line, "length " + std::to_string(v) + " is not within 0 to 65535");
    return WORD(v);
}

short S16(long v, int line)
{
    // Tested before the cast, which would turn 32768 into -32768.
    if (v < -32768 || v > 32767)
        throw SourceError(line, "offset " + std::to_string(v) + " is not within -32768 to 32767");
    return short(v);
}

long Num(const Words& w, const std::string& key, long fallback, int line)
{
    const auto it = w.find(key);
    // The fallback stands only for a missing key; a key whose value is not a number is an error of
    // the line.
    return it == w.end() ? fallback : ToNumber(it->second, line);
}

// "x,y" into two numbers.
std::pair<long, long> Pair(const Words& w, const std::string& key, long fallback, int line)
{
    // "300,150" gives 300 and 150, a single "300" gives 300 twice, and a missing key gives the
    // fallback twice.
    const auto it = w.find(key);
    if (it == w.end())
        return {fallback, fallback};
    const size_t comma = it->second.find(',');
    if (comma == std::string::npos) {
        const long v = ToNumber(it->second, line);
        return {v, v};
    }
    return {ToNumber(it->second.substr(0, comma), line), ToNumber(it->second.substr(comma + 1), line)};
}

BYTE HatchType(const std::string& dir, int line)
{
    static const std::map<std::string, BYTE> types = {
        {"vertical", Nomra::Vertical},
        {"horizontal", Nomra::Horizontal},
        {"forward", Nomra::ForwardDiagonal},
        {"backward", Nomra::BackwardDiagonal},
    };
    const auto it = types.find(dir);
    if (it == types.end())
        throw SourceError(line, "hatch dir must be vertical, horizontal, forward or backward");
    return it->second;
}

} // namespace

// Keeps a reference to the library, which must outlive the factory; the sign table is moved in.
SymbolFactory::SymbolFactory(Nomra::CNomra32Library& library, std::map<std::string, Glyph> glyphs)
    : m_library(library), m_glyphs(std::move(glyphs))
{
}

bool SymbolFactory::Build(const Section& s)
{
    if (s.kind == "ramp")
        BuildRamp(s);
    else if (s.kind == "point")
        BuildPoint(s);
    else if (s.kind == "line")
        BuildLine(s);
    else if (s.kind == "area")
        BuildArea(s);
    else if (s.kind == "composite")
        BuildComposite(s);
    else
        return false;
    return true;
}

const Glyph& SymbolFactory::FindGlyph(const std::string& key, int line) const
{
    const auto it = m_glyphs.find(key);
    if (it == m_glyphs.end())
        throw SourceError(line, "no sign '" + key + "' in the font");
    // The reference points into m_glyphs, which does not change after construction, so it holds as
    // long as the factory does.
    return it->second;
}

void SymbolFactory::BuildRamp(const Section& s)
{
    const unsigned from = ToColour(s.Get("from"), s.line);
    const unsigned to = ToColour(s.Get("to"), s.line);
    // The steps go from the second colour towards the first.
    auto* ramp = new Nomra::CColorRamp(s.Code(), short(to & 0xFF), short(to >> 8 & 0xFF), short(to >> 16 & 0xFF),
                                       short(from & 0xFF), short(from >> 8 & 0xFF), short(from >> 16 & 0xFF));
    m_library.InsertObject(s.Code(), ramp);
}

void SymbolFactory::AddSymbol(const Section& s, unsigned type)
{
    const unsigned code = s.Code();
    // Point, line, area, composite and mixed symbols share this register, so a code can be given
    // to only one of them.
    if (m_texts.count(code))
        throw SourceError(s.line, "symbol code " + std::to_string(code) + " given twice");
    auto* info = new Nomra::CSymbolInfo(code);
    info->SetSymbol(code);
    info->SetSymbolType(type);
    m_library.InsertSymbol(code, info);
    // The stored type is what BuildComposite later tests to tell an area from a line.
    m_texts[code] = SymbolText{s.Get("name"), s.Get("comment"), type};
}

// The member pointer lets points, lines and areas share this loop; make turns one layer line into
// an object.
void SymbolFactory::AddChain(unsigned id, const Section& s,
                             Nomra::CVariantSymbol* (SymbolFactory::*make)(unsigned, const Entry&))
{
    const std::vector<const Entry*> layers = s.All("layer");
    if (layers.empty())
        throw SourceError(s.line, "a symbol needs at least one layer");
    // All layers go in under the same id, in file order, so the order of the lines in the
    // description is the order of insertion.
    for (const Entry* e : layers)
        m_library.InsertObject(id, (this->*make)(id, *e));
}

void SymbolFactory::SetColour(Nomra::CVariantSymbol& layer, const Words& w, int line)
{
    // A layer without a colour is black. The callers read this colour back as the default for
    // their markers, so SetColour has to run first.
    layer.SetColor(ToColour(w.count("color") ? w.at("color") : "000000", line));
    if (Has(w, "ramp")) {
        // The cast gives null both for a missing object and for one of another class, so one test
        // covers both.
        auto* ramp = dynamic_cast<Nomra::CColorRamp*>(m_library.GetObject(unsigned(Num(w, "ramp", 0, line))));
        if (!ramp)
            throw SourceError(line, "no colour ramp " + w.at("ramp"));
        layer.SetColorRamp(ramp);
        // "step=2,8" means step 2 of 8, but SetColorRange takes the total first: (8, 2). Without a
        // step, or with a current step of 0, no range is set.
        const auto step = Pair(w, "step", 0, line); // "current,total"
        if (step.first > 0)
            layer.SetColorRange(S16(step.second, line), S16(step.first, line));
    }
}

// Serves two spellings of the same words. A point layer uses an empty prefix ("size", "dx",
// "color"); the marker of a line or fill uses "m" ("msize", "mdx", "mcolor"), as the plain words
// there belong to the line or fill itself.
void SymbolFactory::SetMarkerFields(Nomra::CMarkerSymbol& m, const Words& w, const std::string& prefix,
                                    unsigned colour, int line)
{
    // The sign's own key does not follow the prefix: it is "glyph" for points and "marker" for
    // elements.
    const std::string glyphKey = w.count(prefix == "m" ? "marker" : "glyph") ? w.at(prefix == "m" ? "marker" : "glyph") : "";
    const Glyph& g = FindGlyph(glyphKey, line);
    m.SetFaceName(kFace);
    m.SetGlyph(g.code);
    const long size = Num(w, prefix + "size", 400, line);
    // Width defaults to size: "size=600" gives 600 by 600, while "size=600 width=300" gives 300
    // wide and 600 high.
    const long width = Num(w, prefix + "width", size, line);
    m.SetCellSize(U16(width, line), U16(size, line));
    m.SetGlyphSize(U16(width, line), U16(size, line));
    m.SetOffset(S16(Num(w, prefix + "dx", 0, line), line), S16(Num(w, prefix + "dy", 0, line), line));
    // Only the presence of the word counts, so "oriented=0" sets the flag as well.
    m.SetFlags(BYTE((Has(w, prefix + "oriented") ? Nomra::MarkerOriented : 0) |
                    (Has(w, prefix + "flip") ? Nomra::MarkerFlip : 0)));
    m.SetColor(w.count(prefix + "color") ? ToColour(w.at(prefix + "color"), line) : colour);
    m.CreateLogFont();
}

Nomra::CMarkerSymbol* SymbolFactory::SharedMarker(const Words& w, unsigned colour, int line)
{
    // Element ids count up from 900000 in the same object table that holds the symbols' layers, so
    // codes in the description must stay clear of that range.
    const unsigned id = NextElementId();
    auto* m = new Nomra::CMarkerSymbol(id);
    SetMarkerFields(*m, w, "m", colour, line);
    m_library.InsertObject(id, m);
    return m;
}

Nomra::CLineSymbol* SymbolFactory::LineObject(const std::string& code, int line)
{
    // Null for an unknown code as well as for an object that is not a line, such as a ramp or a
    // marker.
    auto* l = dynamic_cast<Nomra::CLineSymbol*>(m_library.GetObject(unsigned(ToNumber(code, line))));
    if (!l)
        throw SourceError(line, "no line symbol " + code + " (lines must come before the fills using them)");
    return l;
}

Nomra::CVariantSymbol* SymbolFactory::MakePointLayer(unsigned id, const Entry& e)
{
    const Words w = SplitWords(e.value);
    auto* m = new Nomra::CMarkerSymbol(id);
    SetColour(*m, w, e.line);
    // With the empty prefix the "color" word read here is the one SetColour has just used; without
    // it the layer's own colour is passed back, so both agree.
    SetMarkerFields(*m, w, "", m->GetColor(), e.line);
    return m;
}

Nomra::CVariantSymbol* SymbolFactory::MakeLineLayer(unsigned id, const Entry& e)
{
    const Words w = SplitWords(e.value);
    auto* l = new Nomra::CLineSymbol(id);
    SetColour(*l, w, e.line);
    l->SetWidth(U16(Num(w, "width", 20, e.line), e.line));
    l->SetOffsets(S16(Num(w, "offset", 0, e.line), e.line), 0, 0, S16(Num(w, "delay", 0, e.line), e.line));
    // Style, dash and gap are touched only when a template is given; dash and gap default to 0.
    if (Has(w, "template")) {
        l->SetStyle(1, 0);
        l->SetTemplate(w.at("template").c_str(), S16(Num(w, "dash", 0, e.line), e.line), S16(Num(w, "gap", 0, e.line), e.line));
    }
    // Without "mcolor" the marker takes the line's colour.
    if (Has(w, "marker"))
        l->SetTemplateMarker(SharedMarker(w, l->GetColor(), e.line));
    return l;
}

Nomra::CVariantSymbol* SymbolFactory::MakeAreaLayer(unsigned id, const Entry& e)
{
    const Words w = SplitWords(e.value);
    auto* a = new Nomra::CShadeSymbol(id);
    SetColour(*a, w, e.line);
    // Seeded with the symbol's code, so a symbol gets the same seed in each build, and all layers
    // of one symbol share it.
    a->SeedJitter(id);
    const auto period = Pair(w, "period", 300, e.line);
    a->SetPeriods(U16(period.first, e.line), U16(period.second, e.line));
    const auto offset = Pair(w, "offset", 0, e.line);
    a->SetOffsets(S16(offset.first, e.line), S16(offset.second, e.line));
    // A first value from "width"; a grid or checkers layer without a marker replaces it below with
    // "dot", 40 by default.
    a->SetDotSize(U16(Num(w, "width", 0, e.line), e.line));
    // The first matching word decides: "solid hatch=forward" gives a uniform fill and the hatch is
    // ignored.
    if (Has(w, "solid")) {
        a->SetGridType(Nomra::UniformFill);
    } else if (Has(w, "transparent")) {
        a->SetGridType(Nomra::Transparent);
    } else if (Has(w, "hatch")) {
        a->SetGridType(HatchType(w.at("hatch"), e.line));
        // The line is optional, but if named it must already be in the library.
        if (Has(w, "line"))
            a->SetHatchLine(LineObject(w.at("line"), e.line));
    } else if (Has(w, "grid") || Has(w, "checkers")) {
        // With both words given, checkers wins. "ordered" and "fixed" can be combined.
        a->SetGridType(Has(w, "checkers") ? Nomra::Checkers : Nomra::Normal);
        a->SetFillFlags(WORD((Has(w, "ordered") ? Nomra::FillOrdered : 0) | (Has(w, "fixed") ? Nomra::FillFixed : 0)));
        if (Has(w, "marker"))
            a->SetMarker(SharedMarker(w, a->GetColor(), e.line));
        else
            a->SetDotSize(U16(Num(w, "dot", 40, e.line), e.line));
    } else if (Has(w, "raster")) {
        a->SetGridType(Nomra::Raster);
        // MakeRaster returns a heap object; its pointer goes straight to the layer and is not kept
        // here.
        a->SetRaster(MakeRaster(w.at("raster"), e.line));
    } else if (Has(w, "metafile")) {
        a->SetGridType(Nomra::Metafile);
        const std::vector<BYTE> bytes = MakeMetafile(w.at("metafile"), e.line);
        a->SetMetafileBytes(bytes.data(), UINT(bytes.size()));
    } else {
        throw SourceError(e.line, "an area layer is solid, transparent, hatch, grid, checkers, raster or metafile");
    }
    // Outside the chain of cases, so any kind of fill can have an outline.
    if (Has(w, "outline"))
        a->SetOutline(LineObject(w.at("outline"), e.line));
    return a;
}

void SymbolFactory::BuildPoint(const Section& s)
{
    AddChain(s.Code(), s, &SymbolFactory::MakePointLayer);
    AddSymbol(s, Nomra::MarkerLayer);
}

void SymbolFactory::BuildLine(const Section& s)
{
    AddChain(s.Code(), s, &SymbolFactory::MakeLineLayer);
    // AddChain has refused an empty section and has just inserted CLineSymbol objects under this
    // code, which is what the static_cast relies on. It therefore has to run first.
    auto* first = static_cast<Nomra::CLineSymbol*>(m_library.GetObject(s.Code()));
    for (const char* end : {"begin", "end"}) {
        const std::string markerWords = s.Get(end);
        if (markerWords.empty())
            continue;
        Words w;
        // End markers are written in the words of a point layer but go through SharedMarker, which
        // expects the "m" spelling: "glyph=arrow size=300" becomes "marker=arrow" and "msize=300".
        for (const auto& [k, v] : SplitWords(markerWords))
            w[k == "glyph" ? "marker" : "m" + k] = v;
        Nomra::CMarkerSymbol* m = SharedMarker(w, first->GetColor(), s.line);
        if (std::string(end) == "begin")
            first->SetBeginMarker(m);
        else
            first->SetEndMarker(m);
    }
    AddSymbol(s, Nomra::LineLayer);
}

void SymbolFactory::BuildArea(const Section& s)
{
    AddChain(s.Code(), s, &SymbolFactory::MakeAreaLayer);
    // Keeps copies of the lines, not the finished layers, so that BuildMixedArea can make new
    // objects under another code. Each copy carries its line number, so errors still point to the
    // original line.
    for (const Entry* e : s.All("layer"))
        m_areaLayers[s.Code()].push_back(*e);
    AddSymbol(s, Nomra::ShadeLayer);
}

void SymbolFactory::BuildComposite(const Section& s)
{
    // The type 3 is a filler: the other overload overwrites it with ShadeLayer. A missing fill or
    // outline is read as code 0 and must pass the same test as any other code.
    BuildComposite(s.Code(), SymbolText{s.Get("name"), s.Get("comment"), 3},
                   unsigned(ToNumber(s.Get("fill", "0"), s.line)), unsigned(ToNumber(s.Get("outline", "0"), s.line)),
                   s.line);
}

void SymbolFactory::BuildComposite(unsigned code, const SymbolText& text, unsigned fill, unsigned outline, int line)
{
    if (m_texts.count(code))
        throw SourceError(line, "symbol code " + std::to_string(code) + " given twice");
    // count comes before at in each pair, so an unknown code leads to this error and not to an
    // exception from at.
    if (!m_texts.count(fill) || m_texts.at(fill).type != Nomra::ShadeLayer || !m_texts.count(outline) ||
        m_texts.at(outline).type != Nomra::LineLayer)
        throw SourceError(line, "a composite needs an area fill and a line outline given before it");
    auto* info = new Nomra::CCompositeSymbolInfo(code);
    info->SetSymbolIds(fill, outline);
    m_library.InsertSymbol(code, info);
    m_texts[code] = text;
    // Recorded as an area whatever type the caller passed, so a composite also passes the fill
    // test above.
    m_texts[code].type = Nomra::ShadeLayer;
}

void SymbolFactory::BuildMixedArea(unsigned code, const SymbolText& text, const std::vector<unsigned>& areas,
                                   int line)
{
    if (m_texts.count(code))
        throw SourceError(line, "symbol code " + std::to_string(code) + " given twice");
    // Areas 101 with two layers and 102 with one give three layers under the new code, those of
    // 101 first. A mixed area is not entered in m_areaLayers, so it cannot be part of another one,
    // and neither can a composite.
    for (unsigned area : areas) {
        const auto it = m_areaLayers.find(area);
        if (it == m_areaLayers.end())
            throw SourceError(line, "no area symbol " + std::to_string(area));
        for (const Entry& e : it->second)
            m_library.InsertObject(code, MakeAreaLayer(code, e));
    }
    auto* info = new Nomra::CSymbolInfo(code);
    info->SetSymbol(code);
    info->SetSymbolType(Nomra::ShadeLayer);
    m_library.InsertSymbol(code, info);
    m_texts[code] = text;
    m_texts[code].type = Nomra::ShadeLayer;
}

} // namespace sample
