// Drawing of area layers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "symbols/MarkerRun.h"
#include "symbols/ShadeElements.h"
#include "nomralib32/symbols/Dib.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "rendercore/MapDC.h"

namespace Nomra {

namespace {

// +1 when the context's logical y axis points up, else -1.
int YDirection(CDC* dc)
{
    RECT r{0, 0, 100, 100};
    dc->DPtoLP(&r);
    return r.top >= r.bottom ? 1 : -1;
}

// A jitter amplitude applied to one table value.
int Jitter(int value, int amplitude)
{
    return int(int64_t(value - 16384) * amplitude / 32767);
}

// The rectangle's corner that is its visual top left, and its size.
struct TileArea {
    int left;
    int top;
    int width;
    int height;
};

// |b - a| without overflow, capped to the int range.
int Span(int a, int b)
{
    const int64_t d = std::abs(int64_t(b) - int64_t(a));
    return int(std::min<int64_t>(d, INT32_MAX));
}

int Clamp(int64_t v)
{
    return int(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
}

// span / step + extra (step > 0), kept within the int range.
int Count(int64_t span, int step, int extra)
{
    return int(std::min<int64_t>(span / step + extra, INT32_MAX));
}

TileArea VisualArea(const RECT& rc, int ydir)
{
    TileArea a;
    a.left = std::min(rc.left, rc.right);
    a.width = Span(rc.left, rc.right);
    a.height = Span(rc.top, rc.bottom);
    a.top = ydir > 0 ? std::max(rc.top, rc.bottom) : std::min(rc.top, rc.bottom);
    return a;
}

RECT Normalized(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

bool Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Indexes of a row of repeated elements: element k sits at origin + k * step.
struct IndexRange {
    int first;
    int last;
};

// The indexes of [first, last] whose elements, reaching margin around their
// position, may show in [lo, hi]; so a large area under a small clip box is
// walked only where it can be seen.
IndexRange VisibleIndexes(int first, int last, int64_t origin, int64_t step, int64_t lo, int64_t hi, int64_t margin)
{
    if (step == 0)
        return IndexRange{first, last};
    int64_t a = lo - margin - origin, b = hi + margin - origin;
    if (step < 0) {
        step = -step;
        std::swap(a, b);
        a = -a;
        b = -b;
    }
    const int64_t from = std::max<int64_t>(first, FloorDiv(a, step));
    const int64_t to = std::min<int64_t>(last, FloorDiv(b, step) + 1);
    return IndexRange{int(from), int(std::max<int64_t>(to, from - 1))};
}

// On a screen context, narrows the clip to the area (device rectangle of rc)
// until the scope ends, so that whole tiles or elements laid from the area's
// corner never reach past its edges.
class AreaClip {
public:
    AreaClip(CMapDC* dc, const RECT& rc) : m_dc(dc), m_saved(dc->SaveDC())
    {
        m_device = rc;
        dc->LPtoDP(&m_device);
        if (dc->DeviceFlags() == 1) {
            const RECT n = Normalized(m_device);
            CRgn region;
            region.CreateRectRgn(n.left, n.top, n.right, n.bottom);
            dc->SelectClipRgn(&region, RGN_AND);
        }
    }
    ~AreaClip() { m_dc->RestoreDC(m_saved); }
    AreaClip(const AreaClip&) = delete;
    AreaClip& operator=(const AreaClip&) = delete;
    // The area in device units, as given.
    const RECT& Device() const { return m_device; }

private:
    CMapDC* m_dc;
    int m_saved;
    RECT m_device;
};

} // namespace

void CShadeSymbol::Paint(CMapDC* dc, RECT& rc, int oneLayer, Attribute::Cluster*)
{
    if (!dc)
        return;
    for (CNomra32Object* o = this; o; o = o->GetNextLayer()) {
        if (auto* layer = dynamic_cast<CShadeSymbol*>(o))
            layer->DrawLayer(dc, rc);
        if (oneLayer || m_nRealScale == 0)
            break;
    }
}

int CShadeSymbol::Random(int64_t a, int64_t b) const
{
    const int i = int((((a + 1) % 3 + 3) % 3 + 1) * (((b + 2) % 3 + 3) % 3 + 1));
    return m_jitter[i];
}

void CShadeSymbol::DrawLayer(CMapDC* dc, RECT rc)
{
    switch (m_nGridType) {
    case Transparent:
        return;
    case Raster:
        DrawRaster(dc, rc);
        return;
    case Metafile:
        DrawMetafile(dc, rc);
        return;
    case UniformFill:
        DrawUniform(dc, rc);
        return;
    case Checkers:
        if (m_nRealScale == 0)
            return;
        DrawGridOrHatch(dc, rc);
        return;
    case Normal:
    case Vertical:
    case Horizontal:
    case ForwardDiagonal:
    case BackwardDiagonal:
        DrawGridOrHatch(dc, rc);
        return;
    default:
        return;
    }
}

void CShadeSymbol::DrawUniform(CMapDC* dc, const RECT& rc)
{
    CBrush brush(m_crColor);
    dc->FillRect(&rc, &brush);
}

void CShadeSymbol::DrawRaster(CMapDC* dc, const RECT& rc)
{
    if (!m_pRaster || !m_pRaster->GetBits())
        return;
    const CSize size = m_pRaster->GetDimensions();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const int ydir = YDirection(dc);
    const TileArea area = VisualArea(rc, ydir);
    const int columns = Count(area.width, size.cx, 1);
    const int rows = Count(area.height, size.cy, 1);
    // With a colour the black pixels take it: the field is filled first and the
    // tiles are added with SRCPAINT.
    const BOOL copy = m_crColor == 0;
    if (!copy) {
        CBrush brush(m_crColor);
        dc->FillRect(&rc, &brush);
    }
    const AreaClip inArea(dc, rc);
    RECT clip;
    const bool clipped = dc->GetClipBox(&clip) != ERROR;
    IndexRange cs{0, columns - 1}, rs{0, rows - 1};
    if (clipped) {
        const RECT v = Normalized(clip);
        cs = VisibleIndexes(0, columns - 1, area.left, size.cx, v.left, v.right, size.cx);
        rs = VisibleIndexes(0, rows - 1, area.top, -int64_t(size.cy) * ydir, v.top, v.bottom, size.cy);
    }
    for (int r = rs.first; r <= rs.last; ++r) {
        // A tile hangs from its visual top edge, so it lies below it on either axis.
        const int top = area.top - r * size.cy * ydir;
        const int bottom = top - size.cy * ydir;
        for (int c = cs.first; c <= cs.last; ++c) {
            const int left = area.left + c * size.cx;
            const RECT tile = Normalized(RECT{left, top, left + size.cx, bottom});
            if (clipped && !Overlaps(tile, Normalized(clip)))
                continue;
            m_pRaster->Draw(dc, left, std::min(top, bottom), copy);
        }
    }
}

void CShadeSymbol::DrawMetafile(CMapDC* dc, const RECT& rc)
{
    if (!m_hMetafile)
        return;
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(m_hMetafile, sizeof(header), &header) == 0)
        return;
    const int w = header.rclBounds.right - header.rclBounds.left;
    const int h = header.rclBounds.bottom - header.rclBounds.top;
    if (w <= 0 || h <= 0)
        return;
    const int ydir = YDirection(dc);
    const TileArea area = VisualArea(rc, ydir);
    const int columns = Count(area.width, w, 1);
    const int rows = Count(area.height, h, 1);
    const AreaClip inArea(dc, rc);
    RECT clip;
    const bool clipped = dc->GetClipBox(&clip) != ERROR;
    IndexRange cs{0, columns - 1}, rs{0, rows - 1};
    if (clipped) {
        const RECT v = Normalized(clip);
        cs = VisibleIndexes(0, columns - 1, area.left, w, v.left, v.right, w);
        rs = VisibleIndexes(0, rows - 1, area.top, -int64_t(h) * ydir, v.top, v.bottom, h);
    }
    for (int r = rs.first; r <= rs.last; ++r) {
        const int top = area.top - r * h * ydir;
        for (int c = cs.first; c <= cs.last; ++c) {
            const int left = area.left + c * w;
            const RECT tile{left, top, left + w, top - h * ydir};
            if (clipped && !Overlaps(Normalized(tile), Normalized(clip)))
                continue;
            PlayEnhMetaFile(dc->m_hDC, m_hMetafile, &tile);
        }
    }
}

void CShadeSymbol::DrawGridOrHatch(CMapDC* dc, RECT rc)
{
    const AreaClip inArea(dc, rc);
    const RECT device = inArea.Device();
    const int flags = dc->DeviceFlags();

    const double s = m_dScale;
    int pX = Round(m_nPeriodX * s);
    int pY = Round(m_nPeriodY * s);
    const int oX = Round(m_nOffsetX * s);
    const int oY = -Round(m_nOffsetY * s);
    const int hatchPeriod = m_pHatchLine ? HatchLinePeriod(*m_pHatchLine) : 0;
    if (m_nGridType == Vertical) {
        if (hatchPeriod)
            pY = Round(hatchPeriod * s);
    } else if (m_nGridType == Horizontal) {
        pY = pX;
        if (hatchPeriod)
            pX = Round(hatchPeriod * s);
    } else if (m_nGridType == ForwardDiagonal || m_nGridType == BackwardDiagonal) {
        pY = pX;
    }

    if (dc->GetMapMode() != MM_HIMETRIC)
        dc->SetMapMode(MM_HIMETRIC);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    if (flags == 1) {
        rc = device;
        dc->DPtoLP(&rc);
        if (rc.top < rc.bottom)
            std::swap(rc.top, rc.bottom);
    }

    if (m_nGridType <= Checkers)
        DrawMarkers(dc, rc, pX, pY, oX, oY);
    else
        DrawHatch(dc, rc, pX, pY, oX, oY);
}

void CShadeSymbol::DrawMarkers(CMapDC* dc, const RECT& rc, int pX, int pY, int oX, int oY)
{
    // Non-positive periods (a zero period or a negative scale) give no grid.
    if (pX <= 0 || pY <= 0)
        return;
    const bool checkers = m_nGridType == Checkers;
    const bool ordered = (m_nFillFlags & FillOrdered) != 0;
    const bool fixed = (m_nFillFlags & FillFixed) != 0;
    const double s = m_dScale;
    const int columns = Count(int64_t(rc.right) - rc.left, pX, 2);
    const int rows = Count(Span(rc.top, rc.bottom), pY, 2);
    const COLORREF colour = (m_crColor == 0 && m_pMarker) ? m_pMarker->GetColor() : m_crColor;

    int amplitude;
    if (m_pMarker)
        amplitude = Round((pX + pY) * (checkers ? 0.25 : 0.5) - MarkerCellHeight(*m_pMarker) * s);
    else
        amplitude = checkers ? Round((pX + pY) * 0.3) / 2 : Round((pX + pY) * 0.3);

    const int dotSize = int(m_nDotSize * s);
    CBrush brush;
    CBrush* oldBrush = nullptr;
    if (!m_pMarker && Round(m_nDotSize * s * 0.5) >= dc->GetPixelSize()) {
        brush.CreateSolidBrush(colour);
        oldBrush = dc->SelectObject(&brush);
    }

    // Elements whose reach lies wholly outside the clip box are left out; they
    // would draw nothing.
    RECT clip;
    const bool clipped = dc->GetClipBox(&clip) != ERROR;
    const int reach = ElementReach(dc, dotSize);
    const RECT visible = Normalized(clip);
    // A grid from a file may ask for millions of large overlapping elements in a
    // small picture; the work of one paint is bounded.
    const int64_t budget = ElementBudget(dc, clipped ? &visible : nullptr, reach);
    int64_t drawn = 0;
    // The caller restores the context after the grid.
    if (m_pMarker)
        PrepareElementMarkers(dc, colour);
    MarkerRun markers(m_pMarker, dc, colour, 1.0);
    auto element = [&](POINT pt, int64_t angleKey1, int64_t angleKey2) {
        if (clipped && (pt.x < visible.left - reach || pt.x > visible.right + reach || pt.y < visible.top - reach ||
                        pt.y > visible.bottom + reach))
            return;
        if (++drawn > budget)
            return;
        if (m_pMarker) {
            const int angle = fixed ? 0 : int(int64_t(Random(angleKey1, angleKey2) - 16384) * 180 / 32767);
            markers.Add(pt, angle);
        } else {
            dc->DrawPoint(pt, dotSize, colour);
        }
    };

    const int firstColumn = m_nOffsetX > 0 ? -1 : 0;
    const int firstRow = m_nOffsetY > 0 ? -1 : 0;
    IndexRange is{firstColumn, columns - 1}, js{firstRow, rows - 1};
    if (clipped) {
        // Jitter moves an element by at most half the amplitude; a checkerboard
        // adds half a period.
        const int64_t spread = int64_t(reach) + std::abs(amplitude);
        is = VisibleIndexes(firstColumn, columns - 1, rc.left + oX, pX, visible.left, visible.right, spread + pX);
        js = VisibleIndexes(firstRow, rows - 1, rc.top + oY, -int64_t(pY), visible.top, visible.bottom, spread + pY);
    }
    for (int j = js.first; j <= js.last && drawn <= budget; ++j) {
        for (int i = is.first; i <= is.last && drawn <= budget; ++i) {
            const POINT grid{Clamp(int64_t(rc.left) + int64_t(i) * pX + oX),
                             Clamp(int64_t(rc.top) - int64_t(j) * pY + oY)};
            // A single column has no remainder to take (a rectangle whose right
            // edge lies left of its left one).
            const int a = j % (rows - 1);
            const int b = columns > 1 ? i % (columns - 1) : 0;
            POINT pt = grid;
            if (!ordered) {
                pt.x += Jitter(Random(b + 159, a + 189), amplitude);
                pt.y += Jitter(Random(b + 160, a + 190), amplitude);
            }
            element(pt, i, j);
            if (!checkers)
                continue;
            POINT middle{Clamp(int64_t(grid.x) + pX / 2), Clamp(int64_t(grid.y) - pY / 2)};
            if (!ordered) {
                middle.x += Jitter(Random(b + 123, a + 164), amplitude);
                middle.y += Jitter(Random(b + 124, a + 165), amplitude);
            }
            element(middle, int64_t(i) + 3, int64_t(j) + 2);
        }
    }
    markers.Flush();
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

int64_t CShadeSymbol::ElementBudget(CMapDC* dc, const RECT* visible, int reach)
{
    // Work is counted in device pixels: each element costs a fixed call overhead
    // plus the part of the clip box it may cover.
    constexpr int64_t kWork = int64_t(1) << 24, kPerCall = 64;
    if (!visible)
        return kWork / kPerCall;
    const int64_t pixel = std::max(1, dc->GetPixelSize());
    const int64_t w = (int64_t(visible->right) - visible->left) / pixel + 1;
    const int64_t h = (int64_t(visible->bottom) - visible->top) / pixel + 1;
    const int64_t side = 2 * int64_t(std::abs(reach)) / pixel + 1;
    const int64_t area = std::min(w * h, side * side);
    return kWork / (kPerCall + area);
}

int CShadeSymbol::ElementReach(CMapDC* dc, int dotSize) const
{
    // Twice the cell and offsets of every marker layer: the glyph of a turned
    // cell stays well within it.
    double reach = dotSize;
    for (CNomra32Object* o = m_pMarker; o; o = o->GetNextLayer()) {
        if (auto* layer = dynamic_cast<CMarkerSymbol*>(o)) {
            const double size = double(layer->GetCellHeight()) + layer->GetCellWidth() + std::abs(layer->GetOffsetX()) +
                                std::abs(layer->GetOffsetY());
            reach = std::max(reach, 2.0 * size * std::abs(layer->GetScale()));
        }
    }
    const double limit = 1e9;
    return int(std::min(reach, limit)) + 2 * std::abs(dc->GetPixelSize());
}

namespace {

// Twice the widest sideways reach of any layer of a line: pen, offset, ticks
// and template markers.
int64_t LineReach(const CLineSymbol& line)
{
    double reach = 0;
    for (const CNomra32Object* o = &line; o; o = o->GetNextLayer()) {
        const auto* layer = dynamic_cast<const CLineSymbol*>(o);
        if (!layer)
            continue;
        double size = double(layer->GetWidth()) + std::abs(layer->GetOffset()) + 2.0 * std::abs(layer->GetDash());
        if (const CMarkerSymbol* m = layer->GetTemplateMarker())
            size += double(m->GetCellHeight()) + m->GetCellWidth() + std::abs(m->GetOffsetX()) + std::abs(m->GetOffsetY());
        reach = std::max(reach, 2.0 * size * std::abs(layer->GetScale()));
    }
    return int64_t(std::min(reach, 1e9));
}

} // namespace

void CShadeSymbol::DrawHatch(CMapDC* dc, const RECT& rc, int pX, int pY, int oX, int oY)
{
    const int w = Round(m_nDotSize * m_dScale);
    CPen pen(PS_SOLID, w, m_crColor);
    CPen* oldPen = dc->SelectObject(&pen);
    const RECT h{rc.left + oX, rc.top + oY, rc.right, rc.bottom};
    if (!m_pHatchLine) {
        dc->Hatch(&h, m_nGridType, pX, w);
        dc->SelectObject(oldPen);
        return;
    }
    // Hatch lines are drawn only where the clip box can show them.
    RECT clip;
    const bool clipped = dc->GetClipBox(&clip) != ERROR;
    const RECT v = Normalized(clip);
    const int64_t reach = int64_t(w) + 2 * std::abs(dc->GetPixelSize()) + LineReach(*m_pHatchLine);
    if (m_nGridType == Horizontal && pY > 0) {
        const int n = Count(Span(h.top, h.bottom), pY, 1 + (oY != 0 ? 1 : 0));
        IndexRange ks{0, n - 1};
        if (clipped)
            ks = VisibleIndexes(0, n - 1, h.top, -int64_t(pY), v.top, v.bottom, reach);
        for (int k = ks.first; k <= ks.last; ++k) {
            const int y = Clamp(int64_t(h.top) - int64_t(k) * pY);
            PaintHatchLine(*m_pHatchLine, dc, POINT{h.left, y}, POINT{h.right, y}, LineWalked);
        }
    } else if (m_nGridType == Vertical && pX > 0) {
        const int n = Count(Span(h.left, h.right), pX, 1 + (oX != 0 ? 1 : 0));
        IndexRange ks{0, n - 1};
        if (clipped)
            ks = VisibleIndexes(0, n - 1, h.left, pX, v.left, v.right, reach);
        for (int k = ks.first; k <= ks.last; ++k) {
            const int x = Clamp(int64_t(h.left) + int64_t(k) * pX);
            PaintHatchLine(*m_pHatchLine, dc, POINT{x, h.top}, POINT{x, h.bottom}, LineAllLayers);
        }
    }
    dc->SelectObject(oldPen);
}

} // namespace Nomra
