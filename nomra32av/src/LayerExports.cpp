// Layer parameter exports: colour of any layer, and the marker, fill and line
// parameters with lengths in points. A handle that is not valid, or that
// names a layer of another kind, gives the neutral result.

#include "ExportSupport.h"
#include "nomralib32/ColorRamp.h"
#include "nomralib32/LineSymbol.h"
#include "nomralib32/MarkerSymbol.h"
#include "nomralib32/MarkerSymbol2.h"
#include "nomralib32/ShadeSymbol.h"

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

// The period of a grid or hatch; a diagonal hatch gives the distance across its lines.
float Period(Nomra::CShadeSymbol* fill, WORD period)
{
    const double points = ToPoints(period);
    const bool diagonal = fill->GetGridType() == Nomra::ForwardDiagonal || fill->GetGridType() == Nomra::BackwardDiagonal;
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
    OGD_MODULE_ENTRY();
    auto* marker = Layer<Nomra::CMarkerSymbol>(handle);
    return marker ? short(marker->GetGlyph()) : 0;
}

float ogdGetMarkerSize(int handle)
{
    OGD_MODULE_ENTRY();
    auto* marker = Layer<Nomra::CMarkerSymbol>(handle);
    if (!marker)
        return 0.0f;
    return ToPoints(marker->GetFlags() & Nomra::MarkerFlip ? marker->GetCellWidth() : marker->GetCellHeight());
}

float ogdGetMarkerOffsetX(int handle)
{
    OGD_MODULE_ENTRY();
    auto* marker = Layer<Nomra::CMarkerSymbol>(handle);
    return marker ? ToPoints(marker->GetOffsetX()) : 0.0f;
}

float ogdGetMarkerOffsetY(int handle)
{
    OGD_MODULE_ENTRY();
    auto* marker = Layer<Nomra::CMarkerSymbol>(handle);
    return marker ? ToPoints(marker->GetOffsetY()) : 0.0f;
}

short ogdGetIsMarkerRotated(int handle)
{
    OGD_MODULE_ENTRY();
    auto* marker = Layer<Nomra::CMarkerSymbol>(handle);
    return marker && (marker->GetFlags() & Nomra::MarkerFlip) ? 1 : 0;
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
    OGD_MODULE_ENTRY();
    auto* fill = Layer<Nomra::CShadeSymbol>(handle);
    return fill ? short(fill->GetGridType()) : 0;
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
    return fill ? Period(fill, fill->GetPeriodX()) : 0.0f;
}

float ogdGetFillPeriodY(int handle)
{
    OGD_MODULE_ENTRY();
    auto* fill = Layer<Nomra::CShadeSymbol>(handle);
    return fill ? Period(fill, fill->GetPeriodY()) : 0.0f;
}

float ogdGetFillOffsetX(int handle)
{
    OGD_MODULE_ENTRY();
    auto* fill = Layer<Nomra::CShadeSymbol>(handle);
    return fill ? ToPoints(fill->GetOffsetX()) : 0.0f;
}

float ogdGetFillOffsetY(int handle)
{
    OGD_MODULE_ENTRY();
    auto* fill = Layer<Nomra::CShadeSymbol>(handle);
    return fill ? ToPoints(fill->GetOffsetY()) : 0.0f;
}

float ogdGetFillWidth(int handle)
{
    OGD_MODULE_ENTRY();
    auto* fill = Layer<Nomra::CShadeSymbol>(handle);
    return fill ? ToPoints(fill->GetDotSize()) : 0.0f;
}

// ---- Line layers

float ogdGetPenWidth(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return line ? ToPoints(line->GetWidth()) : 0.0f;
}

float ogdGetPenOffset(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return line ? ToPoints(-line->GetOffset()) : 0.0f;
}

float ogdGetPenDelay(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return line ? ToPoints(line->GetDelay()) : 0.0f;
}

float ogdGetPenDash(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return line ? ToPoints(line->GetDash()) : 0.0f;
}

float ogdGetPenGap(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return line ? ToPoints(line->GetGap()) : 0.0f;
}

char* ogdGetPenTemplate(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return HeapCopy(line && line->GetStyle() != 0 ? line->GetTemplate().GetString() : "");
}

short ogdGetPenStyle(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return line ? short(line->GetStyle()) : 0;
}

short ogdGetPenStyleEx(int handle)
{
    return ogdGetPenStyle(handle);
}

float ogdGetBOffset(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return line ? ToPoints(-line->GetBeginOffset()) : 0.0f;
}

float ogdGetEOffset(int handle)
{
    OGD_MODULE_ENTRY();
    auto* line = Layer<Nomra::CLineSymbol>(handle);
    return line ? ToPoints(-line->GetEndOffset()) : 0.0f;
}
