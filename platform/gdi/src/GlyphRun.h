// Glyphs of one text output laid out in device pixels, handed to a device.
#pragma once

#include <vector>

#include "FontRealization.h"

namespace gdi {

struct GlyphRun {
    struct Glyph {
        FT_UInt index;
        double x, y;  // origin on the baseline, device pixels (pixel edges)
    };
    FontRealization* font = nullptr;
    COLORREF color = 0;
    bool antialias = true;
    std::vector<Glyph> glyphs;
};

}  // namespace gdi
