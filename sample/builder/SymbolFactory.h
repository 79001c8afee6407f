// Makes the layers, colour ramps and symbol infos of the sample library from
// the sections of its description and enters them into the library.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Glyphs.h"
#include "SampleSource.h"

namespace Nomra {
class CNomra32Library;
class CMarkerSymbol;
class CLineSymbol;
class CShadeSymbol;
class CVariantSymbol;
}

namespace sample {

// Name and description text of one symbol, for the catalog and the pages.
struct SymbolText {
    std::string name;
    std::string comment;
    unsigned type = 0;
};

class SymbolFactory {
public:
    SymbolFactory(Nomra::CNomra32Library& library, std::map<std::string, Glyph> glyphs);

    // Handles "ramp", "point", "line", "area" and "composite" sections;
    // false for other kinds.
    bool Build(const Section& section);

    const std::map<unsigned, SymbolText>& Texts() const { return m_texts; }

    // An area symbol whose layers are those of the given area symbols in turn.
    void BuildMixedArea(unsigned code, const SymbolText& text, const std::vector<unsigned>& areas, int line);
    // A composite symbol of an area fill and an outline given before.
    void BuildComposite(unsigned code, const SymbolText& text, unsigned fill, unsigned outline, int line);

private:
    void BuildRamp(const Section& s);
    void BuildPoint(const Section& s);
    void BuildLine(const Section& s);
    void BuildArea(const Section& s);
    void BuildComposite(const Section& s);
    void AddSymbol(const Section& s, unsigned type);
    void AddChain(unsigned id, const Section& s, Nomra::CVariantSymbol* (SymbolFactory::*make)(unsigned, const Entry&));

    Nomra::CVariantSymbol* MakePointLayer(unsigned id, const Entry& e);
    Nomra::CVariantSymbol* MakeLineLayer(unsigned id, const Entry& e);
    Nomra::CVariantSymbol* MakeAreaLayer(unsigned id, const Entry& e);

    // A marker entered in the object table under an id of its own, as the
    // element of a line or fill ("marker=key msize= mcolor= mdx= mdy=").
    Nomra::CMarkerSymbol* SharedMarker(const std::map<std::string, std::string>& w, unsigned colour, int line);
    void SetMarkerFields(Nomra::CMarkerSymbol& m, const std::map<std::string, std::string>& w,
                         const std::string& prefix, unsigned colour, int line);
    void SetColour(Nomra::CVariantSymbol& layer, const std::map<std::string, std::string>& w, int line);
    Nomra::CLineSymbol* LineObject(const std::string& code, int line);
    unsigned NextElementId() { return m_nextElementId++; }
    const Glyph& FindGlyph(const std::string& key, int line) const;

    Nomra::CNomra32Library& m_library;
    std::map<std::string, Glyph> m_glyphs;
    std::map<unsigned, SymbolText> m_texts;
    std::map<unsigned, std::vector<Entry>> m_areaLayers;
    unsigned m_nextElementId = 900000;
};

} // namespace sample
