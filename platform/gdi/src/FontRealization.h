// A LOGFONT realised for one mapping: the matched face, the em size in logical
// units (fonts are sized in logical units) and in device pixels (they are drawn
// in device pixels), text metrics and advances in logical units, and the Cairo
// font that draws it. Realisations are shared and cached by LOGFONT and scale.
#pragma once

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "FontFace.h"
#include "gdi/FontMatcher.h"
#include "gdi/Gdi.h"

namespace gdi {

// The part of a mapping that sizes fonts: logical-to-device extents.
struct FontScale {
    SIZE winExt{1, 1};
    SIZE vpExt{1, 1};
    int dpiY = 96;

    double PxPerLogX() const;
    double PxPerLogY() const;
    bool operator==(const FontScale& o) const
    {
        return winExt.cx == o.winExt.cx && winExt.cy == o.winExt.cy && vpExt.cx == o.vpExt.cx &&
               vpExt.cy == o.vpExt.cy && dpiY == o.dpiY;
    }
};

class FontRealization {
public:
    // Null only when no face at all can be loaded. Looks in the cache shared
    // by all threads; callers keep their own recent fonts in front of it.
    static std::shared_ptr<FontRealization> Get(const LOGFONT& lf, const FontScale& scale);

    // True when this realisation was made for the scale and the font set of
    // the given generation, so that it stands for Get(lf, scale) of its LOGFONT.
    bool Fits(const FontScale& scale, uint64_t generation) const
    {
        return m_generation == generation && m_scale == scale;
    }

    const LOGFONT& LogFont() const { return m_lf; }
    const FontMatch& Match() const { return m_match; }
    FontFace& Face() const { return *m_face; }
    const TEXTMETRIC& TextMetric() const { return m_tm; }
    // Face name as GetTextFace reports it (cp1251): the requested name when the
    // family or a bound substitute was found, the face's own name otherwise.
    const std::string& FaceName() const { return m_faceName; }

    // Design units to logical units, horizontally and vertically.
    double DesignToLogX() const { return m_designToLogX; }
    double DesignToLogY() const { return m_designToLogY; }
    // Em size in device pixels.
    double EmDevX() const { return m_emDevX; }
    double EmDevY() const { return m_emDevY; }
    double PxPerLogX() const { return m_pxPerLogX; }
    double PxPerLogY() const { return m_pxPerLogY; }
    // Escapement in radians, counter-clockwise on the device.
    double Angle() const { return m_angle; }
    double Cos() const { return m_cos; }
    double Sin() const { return m_sin; }
    bool Antialiased() const { return m_antialias; }

    // Advance of a glyph in logical units, rounded.
    int AdvanceOf(FT_UInt glyph) const;
    int AdvanceOfByte(BYTE b) const { return m_byteAdvance[b]; }

    // The Cairo font for drawing at this size and angle; owned by the realisation.
    cairo_scaled_font_t* ScaledFont(bool antialias);

private:
    FontRealization() = default;
    static std::shared_ptr<FontRealization> Find(const LOGFONT& lf, const FontScale& scale, uint64_t generation);
    bool Init(const LOGFONT& lf, const FontScale& scale);
    void FillTextMetric();

    LOGFONT m_lf{};
    FontScale m_scale;
    uint64_t m_generation = 0;
    FontMatch m_match;
    std::shared_ptr<FontFace> m_face;
    TEXTMETRIC m_tm{};
    std::string m_faceName;
    double m_designToLogX = 1, m_designToLogY = 1;
    double m_emDevX = 1, m_emDevY = 1;
    double m_pxPerLogX = 1, m_pxPerLogY = 1;
    double m_angle = 0, m_cos = 1, m_sin = 0;
    bool m_antialias = true;
    int m_byteAdvance[256] = {};
    // Made once under the lock, then read without it.
    std::atomic<cairo_scaled_font_t*> m_scaled[2] = {};
    std::mutex m_scaledLock;
public:
    ~FontRealization();
};

}  // namespace gdi
