// Layer parameter exports: colour of any layer, and the marker, fill and line
// parameters with lengths in points. A handle that is not valid, or that
// names a layer of another kind, gives the neutral result.

#include "ExportSupport.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/MarkerSymbol2.h"
#include "nomralib32/symbols/ShadeSymbol.h"

using nomra32av::App;
using nomra32av::HeapCopy;
using nomra32av::ToPoints;

namespace {

template <class T>
T* Layer(int handle)
{
    return App()->Library().Handles().FindAs<T>(handle);
}

// The layer's colour at a position of its colour range. A total of 0 or below
// is no position: the ramp is not asked and the layer keeps its range; the
// answer is the colour the layer has with its range off.
COLORREF ColorAt(Nomra::CVariantSymbol* layer, short total, short current)
{
    Nomra::CColorRamp* ramp = layer->GetColorRamp();
    if (ramp && total <= 0)
        return ramp->ColorValue(3, 5);
    layer->SetColorRange(total, current);
    return layer->GetRGBColor(App()->GetColorRange());
}

short ColorByte(int handle, short total, short current, int shift)
{
    OGD_MODULE_ENTRY();
    Nomra::CVariantSymbol* layer = Layer<Nomra::CVariantSymbol>(handle);
    if (!layer)
        return 0;
    return short(ColorAt(layer, total, current) >> shift & 0xFF);
}

// A length of a layer of kind T in points; 0 for an invalid handle.
template <class T, class Get>
float Length(int handle, Get get)
{
    OGD_MODULE_ENTRY();
    T* layer = Layer<T>(handle);
    return layer ? ToPoints(get(*layer)) : 0.0f;
}

// A small number of a layer of kind T; 0 for an invalid handle.
template <class T, class Get>
short Small(int handle, Get get)
{
    OGD_MODULE_ENTRY();
    T* layer = Layer<T>(handle);
    return layer ? short(get(*layer)) : 0;
}

// The period of a grid or hatch; a diagonal hatch gives the distance across its lines.
float Period(const Nomra::CShadeSymbol& fill, WORD period)
{
    const double points = nomra32av::PointsOf(period);
    const bool diagonal = fill.GetGridType() == Nomra::ForwardDiagonal || fill.GetGridType() == Nomra::BackwardDiagonal;
    return float(diagonal ? points / 1.414214 : points);
}

} // namespace

// ---- Colour

short ogdGetColorR(int handle, short total, short current)
{
    return ColorByte(handle, total, current, 0);
}

short ogdGetColorG(int handle, short total, short current)
{
    return ColorByte(handle, total, current, 8);
}

short ogdGetColorB(int handle, short total, short current)
{
    return ColorByte(handle, total, current, 16);
}

// ---- Marker layers

char* ogdGetMarkerFont(int handle)
{
    OGD_MODULE_ENTRY();
    auto* marker = Layer<Nomra::CMarkerSymbol>(handle);
    if (!marker)
        return HeapCopy("");
    App()->Log().Write("[ogdGetMarkerFont] Return value: \"%s\"\n", marker->GetFaceName().GetString());
    return HeapCopy(marker->GetFaceName());
}

short ogdGetMarkerSmb(int handle)
{
    return Small<Nomra::CMarkerSymbol>(handle, [](const Nomra::CMarkerSymbol& l) { return l.GetGlyph(); });
}

float ogdGetMarkerSize(int handle)
{
    // A glyph that lies turned in its font is as high as its cell is wide.
    return Length<Nomra::CMarkerSymbol>(handle, [](const Nomra::CMarkerSymbol& l) {
        return l.GetFlags() & Nomra::MarkerFlip ? l.GetCellWidth() : l.GetCellHeight();
    });
}

float ogdGetMarkerOffsetX(int handle)
{
    return Length<Nomra::CMarkerSymbol>(handle, [](const Nomra::CMarkerSymbol& l) { return l.GetOffsetX(); });
}

float ogdGetMarkerOffsetY(int handle)
{
    return Length<Nomra::CMarkerSymbol>(handle, [](const Nomra::CMarkerSymbol& l) { return l.GetOffsetY(); });
}

short ogdGetIsMarkerRotated(int handle)
{
    return Small<Nomra::CMarkerSymbol>(handle,
                                       [](const Nomra::CMarkerSymbol& l) { return l.GetFlags() & Nomra::MarkerFlip ? 1 : 0; });
}

void ogdGetMarkerBBox(int handle, float* left, float* top, float* right, float* bottom)
{
    OGD_MODULE_ENTRY();
    auto* marker = Layer<Nomra::CMarkerSymbol>(handle);
    if (!marker)
        return;
    CSize size;
    Nomra::CMarkerSymbol2(marker).GetMarkerBBox(size);
    short sx = 0;
    short sy = 0;
    for (Nomra::CNomra32Object* o = marker; o; o = o->GetNextLayer())
        if (auto* m = dynamic_cast<Nomra::CMarkerSymbol*>(o)) {
            sx = short(sx + m->GetOffsetX());
            sy = short(sy + m->GetOffsetY());
        }
    const int halfW = size.cx / 2;
    const int halfH = size.cy / 2;
    // Each output the script gave is written; a NULL one is skipped.
    const struct {
        float* out;
        int value;
    } outputs[] = {{left, sx - halfW}, {top, halfH - sy}, {right, sx + halfW}, {bottom, -(sy + halfH)}};
    for (const auto& o : outputs)
        if (o.out)
            *o.out = ToPoints(o.value);
}

// ---- Fill layers

short ogdGetFillType(int handle)
{
    return Small<Nomra::CShadeSymbol>(handle, [](const Nomra::CShadeSymbol& l) { return l.GetGridType(); });
}

char* ogdGetFillFlags(int handle)
{
    OGD_MODULE_ENTRY();
    auto* fill = Layer<Nomra::CShadeSymbol>(handle);
    if (!fill)
        return nullptr;
    char flags[] = "00000000";
    for (int k = 0; k < 4; ++k)
        flags[k] = fill->GetFillFlags() & (1u << k) ? '0' : '1';
    return HeapCopy(flags);
}

float ogdGetFillPeriodX(int handle)
{
    OGD_MODULE_ENTRY();
    auto* fill = Layer<Nomra::CShadeSymbol>(handle);
    return fill ? Period(*fill, fill->GetPeriodX()) : 0.0f;
}

float ogdGetFillPeriodY(int handle)
{
    OGD_MODULE_ENTRY();
    auto* fill = Layer<Nomra::CShadeSymbol>(handle);
    return fill ? Period(*fill, fill->GetPeriodY()) : 0.0f;
}

float ogdGetFillOffsetX(int handle)
{
    return Length<Nomra::CShadeSymbol>(handle, [](const Nomra::CShadeSymbol& l) { return l.GetOffsetX(); });
}

float ogdGetFillOffsetY(int handle)
{
    return Length<Nomra::CShadeSymbol>(handle, [](const Nomra::CShadeSymbol& l) { return l.GetOffsetY(); });
}

float ogdGetFillWidth(int handle)
{
    return Length<Nomra::CShadeSymbol>(handle, [](const Nomra::CShadeSymbol& l) { return l.GetDotSize(); });
}

// ---- Line layers

float ogdGetPenWidth(int handle)
{
    return Length<Nomra::CLineSymbol>(handle, [](const Nomra::CLineSymbol& l) { return l.GetWidth(); });
}

float ogdGetPenOffset(int handle)
{
    return Length<Nomra::CLineSymbol>(handle, [](const Nomra::CLineSymbol& l) { return -l.GetOffset(); });
}

float ogdGetPenDelay(int handle)
{
    return Length<Nomra::CLineSymbol>(handle, [](const Nomra::CLineSymbol& l) { return l.GetDelay(); });
}

float ogdGetPenDash(int handle)
{
    return Length<Nomra::CLineSymbol>(handle, [](const Nomra::CLineSymbol& l) { return l.GetDash(); });
}

float ogdGetPenGap(int handle)
{
    return Length<Nomra::CLineSymbol>(handle, [](const Nomra::CLineSymbol& l) { return l.GetGap(); });
}

char* ogdGetPenTemplate(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return HeapCopy(line && line->GetStyle() != 0 ? line->GetTemplate().GetString() : "");
}

short ogdGetPenStyle(int handle)
{
    return Small<Nomra::CLineSymbol>(handle, [](const Nomra::CLineSymbol& l) { return l.GetStyle(); });
}

short ogdGetPenStyleEx(int handle)
{
    return ogdGetPenStyle(handle);
}

float ogdGetBOffset(int handle)
{
    return Length<Nomra::CLineSymbol>(handle, [](const Nomra::CLineSymbol& l) { return -l.GetBeginOffset(); });
}

float ogdGetEOffset(int handle)
{
    return Length<Nomra::CLineSymbol>(handle, [](const Nomra::CLineSymbol& l) { return -l.GetEndOffset(); });
}
