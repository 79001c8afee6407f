// A Type 1 font copied into a PostScript file keeps its own encoding; the
// body's strings are cp1251 bytes. The font is defined again under its name
// with an encoding that takes each cp1251 code to its glyph, by the first of
// the glyph's Adobe Glyph List names that the font has.
#pragma once

#include <string>

namespace RenderCore {

// The PostScript that re-encodes the font psName (already defined) for cp1251.
std::string Cp1251Reencoding(const std::string& psName);

} // namespace RenderCore
