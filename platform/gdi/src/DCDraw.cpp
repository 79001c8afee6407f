// CDC: lines, figures, pixels, rectangle fills, paths and clipping.
#include <algorithm>
#include <cmath>

#include "DcImpl.h"

using namespace gdi;

namespace {

// Draws a figure now, or adds it to the open path.
void Output(HDC__* h, const DevPath& path, bool fill, bool stroke)
{
    // While a path is recorded, fill and stroke are ignored; the call that later uses the path
    // decides between them.
    if (h->Recording()) {
        h->st.path.Append(path);
        return;
    }
    // The fill comes first so that the outline lies on top of it.
    if (fill)
        h->FillWithBrush(path, h->st.polyFillMode);
    if (stroke)
        h->StrokeWithPen(path);
}

// Keeps the position, in logical units, equal in both contexts, because GetCurrentPosition reads
// the attribute context while drawing uses the output one.
void SetCurPos(const CDC* dc, POINT p)
{
    if (dc->m_hDC)
        dc->m_hDC->st.curPos = p;
    if (dc->m_hAttribDC && dc->m_hAttribDC != dc->m_hDC)
        dc->m_hAttribDC->st.curPos = p;
}

// A line from the current position in an open path starts a figure there when none is open.
void StartFigure(HDC__* h, DevPath& path)
{
    const DevPath& open = h->st.path;
    // Continuing an open figure needs no move, and adding one would split it. After BeginPath,
    // MoveTo and two LineTo calls, the path holds one move and two lines.
    if (!h->Recording() || open.Empty() || open.ops.back() == DevPath::Close)
        path.MoveTo(h->Dev(h->st.curPos));
}

// Straight lines through count logical points.
void LinesTo(HDC__* h, DevPath& path, const POINT* pts, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        path.LineTo(h->Dev(pts[i]));
}

// Bezier curves, three logical points each.
void BeziersTo(HDC__* h, DevPath& path, const POINT* pts, int count)
{
    // Points left over after the last full group of three are skipped; the callers check the count
    // beforehand.
    for (int i = 0; i + 2 < count; i += 3)
        path.BezierTo(h->Dev(pts[i]), h->Dev(pts[i + 1]), h->Dev(pts[i + 2]));
}

// One figure of straight lines through count logical points (count >= 1).
void AddFigure(HDC__* h, DevPath& path, const POINT* pts, size_t count, bool close)
{
    path.MoveTo(h->Dev(pts[0]));
    LinesTo(h, path, pts + 1, count - 1);
    if (close)
        path.CloseFigure();
}

// Figures of counts[k] consecutive points each; false when one has fewer than two.
template <class Count>
bool AddFigures(HDC__* h, DevPath& path, const POINT* pts, const Count* counts, int polys, bool close)
{
    // Reads one shared point array in runs: counts of 3 and 4 put the second figure at pts[3]. On
    // failure path may hold some figures, so callers build into a local path and drop it.
    const POINT* q = pts;
    for (int k = 0; k < polys; ++k) {
        if (counts[k] < 2)
            return false;
        AddFigure(h, path, q, size_t(counts[k]), close);
        q += counts[k];
    }
    return true;
}

}  // namespace

CPoint CDC::GetCurrentPosition() const
{
    HDC__* a = Attr(this);
    return a ? CPoint(a->st.curPos) : CPoint();
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = GetCurrentPosition();
    // Outside an open path only the position changes. Inside one, the move is also recorded, so
    // the next LineTo finds a figure already begun.
    if (m_hDC && m_hDC->Recording())
        m_hDC->st.path.MoveTo(m_hDC->Dev(x, y));
    SetCurPos(this, POINT{x, y});
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    HDC__* h = m_hDC;
    if (!h)
        return FALSE;
    DevPath p;
    StartFigure(h, p);
    p.LineTo(h->Dev(x, y));
    Output(h, p, false, true);
    // The position moves only after the line is built, because StartFigure reads the old one.
    SetCurPos(this, POINT{x, y});
    return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int count)
{
    HDC__* h = m_hDC;
    if (!h || !pts || count < 2)
        return FALSE;
    DevPath p;
    // Starts at its own first point and neither uses nor moves the current position, unlike
    // PolylineTo.
    AddFigure(h, p, pts, size_t(count), false);
    Output(h, p, false, true);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* pts, int count)
{
    HDC__* h = m_hDC;
    if (!h || !pts || count < 1)
        return FALSE;
    DevPath p;
    StartFigure(h, p);
    LinesTo(h, p, pts, size_t(count));
    Output(h, p, false, true);
    SetCurPos(this, pts[count - 1]);
    return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* pts, const DWORD* counts, int polys)
{
    HDC__* h = m_hDC;
    if (!h || !pts || !counts || polys <= 0)
        return FALSE;
    DevPath p;
    // A figure with fewer than two points refuses the whole call, with nothing drawn.
    if (!AddFigures(h, p, pts, counts, polys, false))
        return FALSE;
    Output(h, p, false, true);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int count)
{
    HDC__* h = m_hDC;
    if (!h || !pts || count < 2)
        return FALSE;
    DevPath p;
    // Two points are enough: the closing edge then runs back over the first line.
    AddFigure(h, p, pts, size_t(count), true);
    Output(h, p, true, true);
    return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* pts, const INT* counts, int polys)
{
    HDC__* h = m_hDC;
    if (!h || !pts || !counts || polys <= 0)
        return FALSE;
    DevPath p;
    if (!AddFigures(h, p, pts, counts, polys, true))
        return FALSE;
    Output(h, p, true, true);
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* pts, int count)
{
    HDC__* h = m_hDC;
    // One start point plus three per curve, so 4, 7 and 10 points are accepted and 5 is refused.
    if (!h || !pts || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    DevPath p;
    p.MoveTo(h->Dev(pts[0]));
    BeziersTo(h, p, pts + 1, count - 1);
    Output(h, p, false, true);
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* pts, int count)
{
    // The current position serves as the start point, so the count must be a plain multiple of
    // three.
    HDC__* h = m_hDC;
    if (!h || !pts || count < 3 || count % 3 != 0)
        return FALSE;
    DevPath p;
    StartFigure(h, p);
    BeziersTo(h, p, pts, count);
    Output(h, p, false, true);
    SetCurPos(this, pts[count - 1]);
    return TRUE;
}

BOOL CDC::PolyDraw(const POINT* pts, const BYTE* types, int count)
{
    HDC__* h = m_hDC;
    if (!h || !pts || !types || count <= 0)
        return FALSE;
    // Check the types first: nothing is drawn for a malformed sequence.
    for (int i = 0; i < count; ++i) {
        // The close flag may accompany a line or curve point. A move must match exactly, so a move
        // carrying the flag is refused.
        BYTE t = types[i] & ~PT_CLOSEFIGURE;
        if (types[i] == PT_MOVETO || t == PT_LINETO)
            continue;
        if (t != PT_BEZIERTO || i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
            (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
            return FALSE;
        // A curve uses three entries at once; with the loop's own step, the next check starts
        // after them.
        i += 2;
    }
    DevPath p;
    // A sequence that does not open with a move begins at the current position.
    StartFigure(h, p);
    for (int i = 0; i < count; ++i) {
        BYTE t = types[i] & ~PT_CLOSEFIGURE;
        if (types[i] == PT_MOVETO) {
            p.MoveTo(h->Dev(pts[i]));
        } else if (t == PT_LINETO) {
            p.LineTo(h->Dev(pts[i]));
            if (types[i] & PT_CLOSEFIGURE)
                p.CloseFigure();
        } else {
            p.BezierTo(h->Dev(pts[i]), h->Dev(pts[i + 1]), h->Dev(pts[i + 2]));
            // Steps to the curve's third point, the only one of the three whose close flag counts.
            i += 2;
            if (types[i] & PT_CLOSEFIGURE)
                p.CloseFigure();
        }
    }
    Output(h, p, false, true);
    SetCurPos(this, pts[count - 1]);
    return TRUE;
}

namespace {

// A closed figure through the four corners of a device rectangle.
DevPath BoxPath(const RECT& d)
{
    DevPath p;
    p.MoveTo(POINT{d.left, d.top});
    p.LineTo(POINT{d.right, d.top});
    p.LineTo(POINT{d.right, d.bottom});
    p.LineTo(POINT{d.left, d.bottom});
    p.CloseFigure();
    return p;
}

// The outline figure of a box: through the centres of its edge pixels, so that
// the right and bottom edges are excluded. Inside-frame pens move it inwards.
RECT FrameBox(HDC__* h, int l, int t, int r, int b)
{
    RECT d = h->DevRect(l, t, r, b);
    const PenObj* pen = AsPen(h->st.pen.get());
    if (pen && (pen->style & PS_STYLE_MASK) == PS_INSIDEFRAME && pen->width > 0) {
        // The pen's width is split around the outline: with w = 4, in is 2, so the left edge moves
        // in by 2 and the right by 1. A box from 0 to 20 then has its outline from 2 to 18 once
        // the final pixel is taken off.
        int w = std::max(1, h->st.map.WidthToDevice(pen->width));
        int in = w / 2;
        d.left += in;
        d.top += in;
        d.right -= w - 1 - in;
        d.bottom -= w - 1 - in;
    }
    // The right and bottom edges are exclusive, so the last pixel centres lie one less: a box from
    // 0 to 10 is outlined from 0 to 9.
    return RECT{d.left, d.top, d.right - 1, d.bottom - 1};
}

}  // namespace

BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    HDC__* h = m_hDC;
    if (!h)
        return FALSE;
    RECT f = FrameBox(h, l, t, r, b);
    // A box with no pixels left draws nothing and still counts as success.
    if (f.right < f.left || f.bottom < f.top)
        return TRUE;
    Output(h, BoxPath(f), true, true);
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    HDC__* h = m_hDC;
    if (!h)
        return FALSE;
    RECT f = FrameBox(h, l, t, r, b);
    if (f.right < f.left || f.bottom < f.top)
        return TRUE;
    // Centre and radii are halves in floating point, so even widths stay symmetric: edges 0 and 9
    // give a centre and radius of 4.5.
    double cx = (f.left + f.right) / 2.0, cy = (f.top + f.bottom) / 2.0;
    double rx = (f.right - f.left) / 2.0, ry = (f.bottom - f.top) / 2.0;
    // Each quarter of the ellipse is one Bezier curve, with its control points k radii along the
    // tangents at the two ends.
    const double k = 0.5522847498;
    DevPath p;
    p.MoveTo(DevPoint{cx + rx, cy});
    p.BezierTo(DevPoint{cx + rx, cy - k * ry}, DevPoint{cx + k * rx, cy - ry}, DevPoint{cx, cy - ry});
    p.BezierTo(DevPoint{cx - k * rx, cy - ry}, DevPoint{cx - rx, cy - k * ry}, DevPoint{cx - rx, cy});
    p.BezierTo(DevPoint{cx - rx, cy + k * ry}, DevPoint{cx - k * rx, cy + ry}, DevPoint{cx, cy + ry});
    p.BezierTo(DevPoint{cx + k * rx, cy + ry}, DevPoint{cx + rx, cy + k * ry}, DevPoint{cx + rx, cy});
    p.CloseFigure();
    Output(h, p, true, true);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c)
{
    HDC__* h = m_hDC;
    if (!h || !h->device)
        return CLR_INVALID;
    POINT d = h->Dev(x, y);
    h->device->SetPixel(d.x, d.y, c, h->Draw());
    COLORREF got = h->device->GetPixel(d.x, d.y);
    // The colour is read back because the device may store another one than was asked for. If the
    // pixel cannot be read, the requested colour is returned.
    return got == CLR_INVALID ? c & 0xFFFFFF : got;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF c)
{
    HDC__* h = m_hDC;
    if (!h || !h->device)
        return FALSE;
    POINT d = h->Dev(x, y);
    h->device->SetPixel(d.x, d.y, c, h->Draw());
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    HDC__* h = m_hDC;
    if (!h || !h->device)
        return CLR_INVALID;
    POINT d = h->Dev(x, y);
    // A pixel outside the clip reads as CLR_INVALID even where the device has a colour there.
    if (h->st.clip && !h->st.clip->Contains(d.x, d.y))
        return CLR_INVALID;
    return h->device->GetPixel(d.x, d.y);
}

// ---- Rectangle fills -------------------------------------------------------

void CDC::FillRect(LPCRECT rc, CBrush* brush)
{
    HDC__* h = m_hDC;
    if (!h || !rc || !brush || !brush->m_hObject)
        return;
    RECT d = h->DevRect(rc->left, rc->top, rc->right, rc->bottom);
    // Uses the brush passed in and leaves the selected one alone. Empty rectangles are skipped.
    if (d.left < d.right && d.top < d.bottom)
        h->FillWith(BoxPath(d), ALTERNATE, brush->m_hObject);
}

void CDC::FillSolidRect(LPCRECT rc, COLORREF c)
{
    if (!rc || !m_hDC)
        return;
    // The colour stays behind as the context's background colour, and that happens even when the
    // rectangle turns out to be empty.
    SetBkColor(c);
    HDC__* h = m_hDC;
    RECT d = h->DevRect(rc->left, rc->top, rc->right, rc->bottom);
    if (d.left >= d.right || d.top >= d.bottom || !h->device)
        return;
    Paint p;
    p.kind = Paint::Solid;
    p.color = c;
    DrawState ds = h->Draw();
    // The fill overwrites the pixels whatever drawing mode is set. Only this copy of the drawing
    // state changes, not the context.
    ds.rop2 = R2_COPYPEN;
    h->device->Fill(BoxPath(d), ALTERNATE, p, ds);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, c);
}

void CDC::FrameRect(LPCRECT rc, CBrush* brush)
{
    HDC__* h = m_hDC;
    if (!h || !rc || !brush || !brush->m_hObject)
        return;
    RECT d = h->DevRect(rc->left, rc->top, rc->right, rc->bottom);
    if (d.left >= d.right || d.top >= d.bottom)
        return;
    // One-pixel frame: the box less its interior.
    DevPath p = BoxPath(d);
    // Under ALTERNATE the area covered by both boxes is left out, which leaves the frame. A box
    // two pixels wide or high has no interior, so it is filled whole.
    if (d.right - d.left > 2 && d.bottom - d.top > 2)
        p.Append(BoxPath(RECT{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}));
    h->FillWith(p, ALTERNATE, brush->m_hObject);
}

void CDC::DrawFocusRect(LPCRECT rc)
{
    if (!rc || rc->right <= rc->left || rc->bottom <= rc->top)
        return;
    // Inverts every second pixel, chosen by the parity of x + y. Drawing the same rectangle again
    // inverts the same pixels and so removes it.
    auto dot = [this](int x, int y) {
        if (((x + y) & 1) == 0)
            PatBlt(x, y, 1, 1, DSTINVERT);
    };
    const int last = rc->bottom - 1, right = rc->right - 1;
    for (int x = rc->left; x < rc->right; ++x) {
        dot(x, rc->top);
        if (last != rc->top)
            dot(x, last);
    }
    // The rows above already covered the corners, so the sides start one pixel in. Inverting a
    // pixel twice would cancel it, which is also why one-pixel-high or one-pixel-wide rectangles
    // skip the second edge.
    for (int y = rc->top + 1; y < last; ++y) {
        dot(rc->left, y);
        if (right != rc->left)
            dot(right, y);
    }
}

BOOL CDC::FillRgn(CRgn* rgn, CBrush* brush)
{
    HDC__* h = m_hDC;
    RgnObj* r = rgn ? AsRgn(rgn->m_hObject) : nullptr;
    if (!h || !r || !brush || !brush->m_hObject)
        return FALSE;
    DevPath p;
    // Each band holds left and right ends in pairs: xs of 2, 5, 8, 9 gives the boxes 2 to 5 and 8
    // to 9. All boxes join one path, so the brush is applied in a single fill.
    for (const Region::Band& b : r->rgn.Bands())
        for (size_t i = 0; i + 1 < b.xs.size(); i += 2)
            p.Append(BoxPath(RECT{b.xs[i], b.top, b.xs[i + 1], b.bottom}));
    // An empty region paints nothing but still succeeds.
    if (!p.Empty())
        h->FillWith(p, WINDING, brush->m_hObject);
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* rgn)
{
    HDC__* h = m_hDC;
    if (!h)
        return FALSE;
    CBrush* b = CBrush::FromHandle(h->st.brush.get());
    return FillRgn(rgn, b);
}

// ---- Paths -----------------------------------------------------------------

BOOL CDC::BeginPath()
{
    HDC__* h = m_hDC;
    if (!h)
        return FALSE;
    // Starting a path discards an earlier one, whether it was still open or already closed.
    h->st.path.Clear();
    h->st.pathState = DcState::Open;
    return TRUE;
}

BOOL CDC::EndPath()
{
    HDC__* h = m_hDC;
    if (!h || h->st.pathState != DcState::Open)
        return FALSE;
    // The path now waits for one use by a stroke, fill, clip or region call; FlattenPath and
    // GetPath leave it in place.
    h->st.pathState = DcState::Closed;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    HDC__* h = m_hDC;
    if (!h)
        return FALSE;
    h->st.path.Clear();
    h->st.pathState = DcState::NoPath;
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    HDC__* h = m_hDC;
    if (!h || !h->Recording() || h->st.path.Empty())
        return FALSE;
    // A figure that is already closed gets no second close mark, and the call still succeeds.
    if (h->st.path.ops.back() != DevPath::Close)
        h->st.path.CloseFigure();
    return TRUE;
}

namespace {

// Takes the closed path for use; false when there is none.
bool TakePath(HDC__* h, DevPath& out)
{
    // Stroking, filling and clipping take the path through here, so it can be used once: a second
    // StrokePath without a new path returns FALSE.
    if (!h || h->st.pathState != DcState::Closed)
        return false;
    out = std::move(h->st.path);
    h->st.path.Clear();
    h->st.pathState = DcState::NoPath;
    return true;
}

// Fills close every open figure.
DevPath Closed(const DevPath& p)
{
    DevPath out;
    // k walks the points alongside the operations: a move or line uses one point, a curve three
    // and a close none.
    size_t k = 0;
    bool open = false;
    for (uint8_t op : p.ops) {
        if (op == DevPath::Move) {
            // A new move while a figure is open ends that figure, so the close must go in before
            // the move.
            if (open)
                out.CloseFigure();
            out.MoveTo(p.pts[k++]);
            open = true;
        } else if (op == DevPath::Line) {
            out.LineTo(p.pts[k++]);
        } else if (op == DevPath::Bezier) {
            out.BezierTo(p.pts[k], p.pts[k + 1], p.pts[k + 2]);
            k += 3;
        } else {
            out.CloseFigure();
            open = false;
        }
    }
    if (open)
        out.CloseFigure();
    return out;
}

}  // namespace

BOOL CDC::StrokePath()
{
    DevPath p;
    if (!TakePath(m_hDC, p))
        return FALSE;
    // Open figures stay open here, so no line is drawn from their last point to the first.
    m_hDC->StrokeWithPen(p);
    return TRUE;
}

BOOL CDC::FillPath()
{
    DevPath p;
    if (!TakePath(m_hDC, p))
        return FALSE;
    m_hDC->FillWithBrush(Closed(p), m_hDC->st.polyFillMode);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    DevPath p;
    if (!TakePath(m_hDC, p))
        return FALSE;
    // Outline and fill share the closed copy, so the stroke includes the closing edges that
    // StrokePath would leave out.
    DevPath c = Closed(p);
    m_hDC->FillWithBrush(c, m_hDC->st.polyFillMode);
    m_hDC->StrokeWithPen(c);
    return TRUE;
}

BOOL CDC::FlattenPath()
{
    HDC__* h = m_hDC;
    if (!h || h->st.pathState != DcState::Closed)
        return FALSE;
    // The path stays closed and available, with its curves replaced by lines.
    h->st.path = h->st.path.Flattened();
    return TRUE;
}

int CDC::GetPath(LPPOINT pts, LPBYTE types, int count) const
{
    HDC__* h = m_hDC;
    if (!h || h->st.pathState != DcState::Closed)
        return -1;
    std::vector<POINT> outPts;
    std::vector<BYTE> outTypes;
    size_t k = 0;
    auto logical = [&](DevPoint d) {
        // Recorded points are fractional device coordinates; they are rounded to whole pixels
        // before being mapped back.
        return h->st.map.ToLogical(POINT{LONG(std::lround(d.x)), LONG(std::lround(d.y))});
    };
    for (uint8_t op : h->st.path.ops) {
        switch (op) {
        case DevPath::Move:
            outPts.push_back(logical(h->st.path.pts[k++]));
            outTypes.push_back(PT_MOVETO);
            break;
        case DevPath::Line:
            outPts.push_back(logical(h->st.path.pts[k++]));
            outTypes.push_back(PT_LINETO);
            break;
        case DevPath::Bezier:
            for (int i = 0; i < 3; ++i) {
                outPts.push_back(logical(h->st.path.pts[k++]));
                outTypes.push_back(PT_BEZIERTO);
            }
            break;
        case DevPath::Close:
            // A close has no point of its own and becomes a flag on the point before it. A
            // recorded triangle comes back as three points: move, line, and line with the close
            // flag.
            if (!outTypes.empty())
                outTypes.back() |= PT_CLOSEFIGURE;
            break;
        }
    }
    int n = int(outPts.size());
    // A count of 0 asks for the number of points and needs no buffers. A count that is too small
    // gives -1 and copies nothing.
    if (count == 0)
        return n;
    if (count < n || !pts || !types)
        return -1;
    std::copy(outPts.begin(), outPts.end(), pts);
    std::copy(outTypes.begin(), outTypes.end(), types);
    return n;
}

// ---- Clipping --------------------------------------------------------------

namespace {

Region Whole(const HDC__* h)
{
    // Without a device the surface is empty, so nothing counts as visible.
    SIZE s = h->device ? h->device->Size() : SIZE{0, 0};
    return Region::FromRect(0, 0, s.cx, s.cy);
}

int Complexity(const HDC__* h)
{
    // Having no clip region counts as one plain rectangle.
    if (!h->st.clip)
        return SIMPLEREGION;
    return h->st.clip->Complexity();
}

// Combines rgn with the current clip by mode (RGN_COPY replaces it; a null
// region with RGN_COPY removes the clip).
int CombineClip(HDC__* h, const Region* rgn, int mode)
{
    if (!h)
        return ERROR;
    // With no clip set, intersecting with the region gives the region itself, so it is stored
    // directly and not first cut to the device.
    if (mode == RGN_COPY || (!h->st.clip && mode == RGN_AND)) {
        h->SetClip(rgn ? std::make_shared<Region>(*rgn) : nullptr);
        return Complexity(h);
    }
    if (!rgn || mode < RGN_AND || mode > RGN_DIFF)
        return ERROR;
    // The other modes need a real region to start from, so a missing clip stands for the whole
    // surface. Excluding a box from an unclipped context leaves the surface less that box.
    Region cur = h->st.clip ? *h->st.clip : Whole(h);
    h->SetClip(std::make_shared<Region>(Region::Combine(cur, *rgn, mode)));
    return Complexity(h);
}

Region PathRegion(HDC__* h, const DevPath& path)
{
    // Regions are built from straight edges only, so figures are closed and curves flattened
    // first.
    DevPath flat = Closed(path).Flattened();
    std::vector<double> xy;
    std::vector<int> counts;
    size_t k = 0;
    // Collects coordinates as x, y pairs and one point count per figure. A close adds nothing,
    // since each figure is passed as a polygon.
    for (uint8_t op : flat.ops) {
        if (op == DevPath::Move)
            counts.push_back(0);
        if (op == DevPath::Move || op == DevPath::Line) {
            xy.push_back(flat.pts[k].x);
            xy.push_back(flat.pts[k].y);
            ++k;
            ++counts.back();
        }
    }
    return Region::FromPolygons(xy.data(), counts.data(), int(counts.size()), h->st.polyFillMode);
}

}  // namespace

int CDC::SelectClipRgn(CRgn* rgn) { return SelectClipRgn(rgn, RGN_COPY); }

int CDC::SelectClipRgn(CRgn* rgn, int mode)
{
    const RgnObj* r = rgn ? AsRgn(rgn->m_hObject) : nullptr;
    // A null CRgn pointer asks for the clip to be removed, while a CRgn without a region is an
    // error; this test keeps the two apart.
    if (rgn && !r)
        return ERROR;
    int result = ERROR;
    // The attribute context follows the same change, but the result reported is the output
    // context's.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        CombineClip(m_hAttribDC, r ? &r->rgn : nullptr, mode);
    if (m_hDC)
        result = CombineClip(m_hDC, r ? &r->rgn : nullptr, mode);
    return result;
}

BOOL CDC::SelectClipPath(int mode)
{
    HDC__* h = m_hDC;
    DevPath p;
    // The path is used up here even if the combine that follows reports an error.
    if (!TakePath(h, p))
        return FALSE;
    Region r = PathRegion(h, p);
    return CombineClip(h, &r, mode) != ERROR;
}

BOOL CRgn::CreateFromPath(CDC* dc)
{
    HDC__* h = dc ? dc->m_hDC : nullptr;
    DevPath p;
    // The test for an existing region comes first, so a refused call leaves the context's path
    // untouched.
    if (m_hObject || !TakePath(h, p))
        return FALSE;
    return Attach(NewRegion(PathRegion(h, p)));
}

int CDC::ExcludeClipRect(int l, int t, int r, int b)
{
    int result = ERROR;
    Both(this, [&](HDC__* h) {
        // Each context converts the rectangle with its own mapping, since the two may differ.
        RECT d = h->DevRect(l, t, r, b);
        Region rg = Region::FromRect(d.left, d.top, d.right, d.bottom);
        int res = CombineClip(h, &rg, RGN_DIFF);
        if (h == m_hDC)
            result = res;
    });
    return result;
}

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    int result = ERROR;
    Both(this, [&](HDC__* h) {
        RECT d = h->DevRect(l, t, r, b);
        Region rg = Region::FromRect(d.left, d.top, d.right, d.bottom);
        int res = CombineClip(h, &rg, RGN_AND);
        if (h == m_hDC)
            result = res;
    });
    return result;
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    int result = ERROR;
    Both(this, [&](HDC__* h) {
        if (h->st.clip) {
            // Subtracting two mapped points leaves the offset without the origins: at two pixels
            // per logical unit, dx = 10 moves the clip by 20.
            POINT a = h->Dev(0, 0), b = h->Dev(dx, dy);
            // The current region may be shared with saved states, so a copy is moved and the
            // original left as it is.
            auto r = std::make_shared<Region>(*h->st.clip);
            r->Offset(b.x - a.x, b.y - a.y);
            h->SetClip(r);
        }
        if (h == m_hDC)
            result = Complexity(h);
    });
    return result;
}

int CDC::GetClipBox(LPRECT rc) const
{
    HDC__* h = m_hDC;
    if (!h || !rc)
        return ERROR;
    // The clip may reach beyond the device, so it is cut to the surface before its box is taken.
    Region vis = h->st.clip ? Region::Combine(*h->st.clip, Whole(h), RGN_AND) : Whole(h);
    RECT box = vis.Box();
    POINT a = h->st.map.ToLogical(POINT{box.left, box.top});
    POINT b = h->st.map.ToLogical(POINT{box.right, box.bottom});
    *rc = RECT{a.x, a.y, b.x, b.y};
    return vis.Complexity();
}

BOOL CDC::PtVisible(int x, int y) const
{
    HDC__* h = m_hDC;
    if (!h)
        return FALSE;
    POINT d = h->Dev(x, y);
    SIZE s = h->device ? h->device->Size() : SIZE{0, 0};
    // The right and bottom limits are exclusive: on a surface 100 wide, 99 is the last visible
    // column.
    if (d.x < 0 || d.y < 0 || d.x >= s.cx || d.y >= s.cy)
        return FALSE;
    return !h->st.clip || h->st.clip->Contains(d.x, d.y);
}

BOOL CDC::RectVisible(LPCRECT rc) const
{
    HDC__* h = m_hDC;
    if (!h || !rc)
        return FALSE;
    RECT d = h->DevRect(rc->left, rc->top, rc->right, rc->bottom);
    // Tests the true visible region and not its bounding box, so a rectangle lying wholly in a gap
    // of the clip is not visible.
    Region vis = h->st.clip ? Region::Combine(*h->st.clip, Whole(h), RGN_AND) : Whole(h);
    return vis.IntersectsRect(d);
}
