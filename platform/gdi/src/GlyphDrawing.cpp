// Glyph output on devices: Cairo devices show the glyphs with the realised
// Cairo font; other devices fill the glyph outlines as paths.
#include <cairo-ft.h>

#include <cmath>

#include "Devices.h"
#include "GlyphRun.h"

namespace gdi {

void Device::DrawGlyphs(const GlyphRun& run, const DrawState& ds)
{
    if (!run.font || run.glyphs.empty())
        return;
    FontRealization& f = *run.font;
    double upem = f.Face().Metrics().unitsPerEm;
    double kx = f.EmDevX() / upem, ky = f.EmDevY() / upem;
    double c = f.Cos(), s = f.Sin();
    double shear = f.Match().synthItalic ? 0.2 : 0;
    // Design units (y up) to device pixels (y down), turned counter-clockwise.
    double m[4] = {kx * c, kx * c * shear - ky * s, -kx * s, -kx * s * shear - ky * c};
    DevPath path;
    for (const GlyphRun::Glyph& g : run.glyphs)
        f.Face().AppendOutline(g.index, m, g.x, g.y, path);
    Paint p;
    p.kind = Paint::Solid;
    p.color = run.color;
    DrawState plain = ds;
    plain.rop2 = R2_COPYPEN;  // text ignores the mix mode
    Fill(path, WINDING, p, plain);
}

namespace {

// True when the context already paints this colour over what is there, as it
// does when glyphs of one colour are drawn one after another.
bool PaintsSolidOver(cairo_t* cr, COLORREF c)
{
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    double r, g, b, a;
    if (cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, &a) != CAIRO_STATUS_SUCCESS)
        return false;
    return a == 1 && r == GetRValue(c) / 255.0 && g == GetGValue(c) / 255.0 && b == GetBValue(c) / 255.0;
}

// The scaled font last set on a context, held by the context so that its
// address is not reused while it stands there.
const cairo_user_data_key_t kShownFont{};

void UseScaledFont(cairo_t* cr, cairo_scaled_font_t* sf)
{
    if (cairo_get_user_data(cr, &kShownFont) == sf)
        return;
    cairo_set_scaled_font(cr, sf);
    auto release = [](void* f) { cairo_scaled_font_destroy(static_cast<cairo_scaled_font_t*>(f)); };
    if (cairo_set_user_data(cr, &kShownFont, cairo_scaled_font_reference(sf), release) != CAIRO_STATUS_SUCCESS)
        cairo_scaled_font_destroy(sf);
}

}  // namespace

void CairoDevice::DrawGlyphs(const GlyphRun& run, const DrawState& ds)
{
    if (!run.font || run.glyphs.empty() || !Begin(ds))
        return;
    bool aa = run.antialias && !Mono();
    cairo_scaled_font_t* sf = run.font->ScaledFont(aa);
    if (!sf) {
        Device::DrawGlyphs(run, ds);
        return;
    }
    Paint p;
    p.kind = Paint::Solid;
    p.color = run.color;
    if (!(!Mono() && PaintsSolidOver(m_cr, run.color & 0xFFFFFF)) && !SetSource(p, R2_COPYPEN))
        return;
    UseScaledFont(m_cr, sf);
    const size_t kLocal = 64;
    cairo_glyph_t local[kLocal];
    std::vector<cairo_glyph_t> heap;
    cairo_glyph_t* gl = local;
    if (run.glyphs.size() > kLocal) {
        heap.resize(run.glyphs.size());
        gl = heap.data();
    }
    for (size_t i = 0; i < run.glyphs.size(); ++i)
        gl[i] = cairo_glyph_t{run.glyphs[i].index, run.glyphs[i].x, run.glyphs[i].y};
    cairo_show_glyphs(m_cr, gl, int(run.glyphs.size()));
    Touched();
}

}  // namespace gdi
