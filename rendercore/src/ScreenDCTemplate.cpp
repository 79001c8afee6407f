// The two template-line walkers of the screen context and the plain polyline
// shifted sideways.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Rounding.h"
#include "SegmentMath.h"
#include "TemplatePattern.h"
#include "rendercore/LineSegment.h"
#include "rendercore/LineSegmentUnstrict.h"
#include "rendercore/ScreenDC.h"

namespace {

struct PenLook {
    int width = 1;
    COLORREF colour = RGB(0, 0, 0);
};

// Width and colour of the attribute context's pen, read as a LOGPEN or else as
// an EXTLOGPEN.
PenLook ReadPen(const CDC& dc)
{
    PenLook look;
    HGDIOBJ pen = dc.m_hAttribDC ? ::GetCurrentObject(dc.m_hAttribDC, OBJ_PEN) : nullptr;
    if (!pen)
        return look;
    LOGPEN lp;
    // GetObject fills a whole LOGPEN just for a pen that has one, so another count sends the code
    // on to the extended form.
    if (::GetObject(pen, sizeof lp, &lp) == int(sizeof lp)) {
        look.width = lp.lopnWidth.x;
        look.colour = lp.lopnColor;
        return look;
    }
    // A null buffer makes GetObject return the size needed, which varies because an EXTLOGPEN ends
    // in a style list. The fixed head is then copied out.
    const int size = ::GetObject(pen, 0, nullptr);
    if (size < int(sizeof(EXTLOGPEN)))
        return look;
    std::vector<unsigned char> buffer(static_cast<size_t>(size));
    if (::GetObject(pen, size, buffer.data()) <= 0)
        return look;
    EXTLOGPEN ext;
    std::memcpy(&ext, buffer.data(), sizeof ext);
    look.width = int(ext.elpWidth);
    look.colour = ext.elpColor;
    return look;
}

// Point and type lists drawn with one PolyDraw.
bool DrawCollected(CDC& dc, const std::vector<POINT>& pts, const std::vector<BYTE>& types)
{
    return !pts.empty() && dc.PolyDraw(pts.data(), types.data(), int(pts.size()));
}

// The displaced end points of one segment of length l along its left normal.
struct Displaced {
    POINT a, b;
};

// The two ends must differ, as the offset is divided by the length. From (0, 0) to (30, 40) with
// offset 10 the length is 50 and the shift (-8, 6), so the result runs from (-8, 6) to (22, 46).
Displaced DisplaceSegment(const POINT& a, const POINT& b, int offset)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double l = std::sqrt(dx * dx + dy * dy);
    const int nx = -CMapDC::Round(offset * dy / l), ny = CMapDC::Round(offset * dx / l);
    return Displaced{POINT{RenderCore::ClampToLong(int64_t(a.x) + nx), RenderCore::ClampToLong(int64_t(a.y) + ny)},
                     POINT{RenderCore::ClampToLong(int64_t(b.x) + nx), RenderCore::ClampToLong(int64_t(b.y) + ny)}};
}

// The shared vertex of two displaced segments: where their lines cross when
// that is near the vertex, else both ends (a bevel).
void JoinDisplaced(const Displaced& first, const Displaced& second, int offset, std::vector<POINT>& out)
{
    CLineSegment s1, s2;
    s1.Set(first.a, first.b);
    s2.Set(second.a, second.b);
    if (s1.Intersect(s2)) {
        const CPoint crossing = s1.GetPoint(1u);
        const double ex = double(crossing.x) - first.b.x, ey = double(crossing.y) - first.b.y;
        // Nearly parallel lines can cross far away and would leave a long spike. With offset 10 a
        // crossing up to 40 units from first.b is kept; one farther off gives way to the bevel.
        const double limit = 4.0 * std::abs(double(offset));
        if (ex * ex + ey * ey <= limit * limit) {
            out.push_back(crossing);
            return;
        }
    }
    out.push_back(first.b);
    if (second.a.x != first.b.x || second.a.y != first.b.y)
        out.push_back(second.a);
}

// The clip box in logical units, widened by the pen and a few pixels, or false
// when the context cannot tell.
bool VisibleBox(CScreenDC& dc, int penWidth, RECT& box)
{
    RECT clip;
    if (dc.GetClipBox(&clip) == ERROR)
        return false;
    // The walkers skip pattern outside this box, so it must also hold strokes whose centre line is
    // outside the clip but whose width reaches in.
    const int64_t margin = int64_t(std::abs(penWidth)) + 4 * int64_t(std::abs(dc.GetPixelSize())) + 1;
    box = RECT{RenderCore::ClampToLong(std::min(clip.left, clip.right) - margin),
               RenderCore::ClampToLong(std::min(clip.top, clip.bottom) - margin),
               RenderCore::ClampToLong(std::max(clip.left, clip.right) + margin),
               RenderCore::ClampToLong(std::max(clip.top, clip.bottom) + margin)};
    return true;
}

} // namespace

void CScreenDC::StrokeOffsetPolyline(const POINT* pts, int count, int offset)
{
    std::vector<POINT> line;
    if (offset == 0) {
        line.assign(pts, pts + count);
    } else {
        std::vector<Displaced> segments;
        for (int i = 0; i + 1 < count; ++i) {
            // Repeated points are dropped here, because DisplaceSegment has no normal for a
            // segment without length.
            if (pts[i].x != pts[i + 1].x || pts[i].y != pts[i + 1].y)
                segments.push_back(DisplaceSegment(pts[i], pts[i + 1], offset));
        }
        if (segments.empty())
            return;
        line.push_back(segments.front().a);
        for (size_t i = 0; i + 1 < segments.size(); ++i)
            JoinDisplaced(segments[i], segments[i + 1], offset, line);
        line.push_back(segments.back().b);
    }
    BeginPath();
    Polyline(line.data(), int(line.size()));
    EndPath();
    StrokePath();
}

// A null template strokes the plain shifted polyline, while one shorter than two characters draws
// nothing. Otherwise the pattern is turned to its phase and walked, and the dots are drawn before
// the lines.
void CScreenDC::DrawTemplateLine(POINT* pts, int count, const char* tmpl, int offset, LONG dash, LONG gap,
                                 LONG phase)
{
    if (!pts || count < 2)
        return;
    if (!tmpl) {
        StrokeOffsetPolyline(pts, count, offset);
        return;
    }
    if (std::strlen(tmpl) < 2)
        return;
    const PenLook pen = ReadPen(*this);
    std::vector<RenderCore::PatternEntry> pattern = RenderCore::BuildPattern(tmpl, dash, gap);
    // A pattern without length cannot be walked: nothing is drawn.
    if (pattern.empty() || RenderCore::PatternLength(pattern) == 0)
        return;
    pattern = RenderCore::StartAtPhase(pattern, phase);

    RenderCore::TemplatePath path;
    RECT visible;
    const bool clipped = VisibleBox(*this, pen.width, visible);
    // If the clip box is unknown, visible holds no values, and the null pointer makes the walk lay
    // down the pattern in full.
    RenderCore::WalkTemplate(pts, count, offset, pattern, path, clipped ? &visible : nullptr);

    CBrush dotBrush;
    CBrush* oldBrush = nullptr;
    if (std::strchr(tmpl, '2') && dotBrush.CreateSolidBrush(pen.colour))
        oldBrush = SelectObject(&dotBrush);
    for (const POINT& dot : path.dots)
        DrawPoint(dot, pen.width, pen.colour);
    if (!DrawCollected(*this, path.pts, path.types)) {
        for (size_t i = 0; i < path.pts.size(); ++i) {
            if (path.types[i] == PT_MOVETO)
                MoveTo(path.pts[i]);
            else
                LineTo(path.pts[i]);
        }
    }
    // The brush has to leave the context before dotBrush is destroyed at the end of this method,
    // since GDI does not free a selected object properly.
    if (oldBrush)
        SelectObject(oldBrush);
}

namespace {

// Moves and lines of the offset dash walk.
struct DashPath {
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    void Add(POINT p, BYTE type)
    {
        pts.push_back(p);
        types.push_back(type);
    }
};

// Strokes the collected moves and lines as separate paths, one per run of lines.
void ReplayAsPaths(CDC& dc, const DashPath& path)
{
    bool open = false;
    for (size_t i = 0; i < path.pts.size(); ++i) {
        if (path.types[i] == PT_LINETO) {
            // A run starts at the point before its first line, so a row of moves opens no path.
            // Move, line, line, move, line gives two paths.
            if (!open && i > 0) {
                dc.BeginPath();
                dc.CDC::MoveTo(path.pts[i - 1]);
                open = true;
            }
            if (open)
                dc.CDC::LineTo(path.pts[i]);
        } else if (open) {
            dc.EndPath();
            dc.StrokePath();
            open = false;
        }
    }
    if (open) {
        dc.EndPath();
        dc.StrokePath();
    }
}

} // namespace

// Entries with an even index are dashes and those with an odd index gaps, by absolute length. With
// an odd count the last dash is followed at once by entry 0, another dash.
void CScreenDC::DrawTemplateLine1(POINT* pts, int count, int* lengths, int lengthCount, int offset)
{
    if (!pts || count < 2)
        return;
    int64_t total = 0;
    for (int i = 0; lengths && i < lengthCount; ++i)
        total += lengths[i] < 0 ? -int64_t(lengths[i]) : int64_t(lengths[i]);
    // Without a pattern, or with one of no length that cannot be walked, the
    // polyline is drawn as it is.
    if (!lengths || lengthCount < 2 || total == 0) {
        Polyline(pts, count);
        return;
    }
    const PenLook look = ReadPen(*this);
    auto lengthAt = [&](int k) { return lengths[k] < 0 ? -int64_t(lengths[k]) : int64_t(lengths[k]); };

    RECT visible;
    const bool clipped = VisibleBox(*this, look.width, visible);

    CLineSegmentUnstrict walker;
    walker.SetOffset(offset);
    DashPath path;
    int k = 0;
    // The distance from the start of the current segment to the end of entry k. With lengths 10
    // and 5 and a first segment of 12, the dash ends at 10, the gap's end is put at 15, and 15 -
    // 12 = 3 is carried into the next segment.
    int64_t e = lengthAt(0);
    bool firstMoveDue = true;
    auto startDash = [&](const CPoint& at) {
        if (firstMoveDue) {
            path.Add(at, PT_MOVETO);
            firstMoveDue = false;
        }
    };
    for (int i = 0; i + 1 < count; ++i) {
        walker.Set(pts + i, i == count - 2);
        const int64_t l = walker.GetLen();
        if (l == 0)
            continue;
        // Whole repetitions outside the visible box are stepped over.
        int64_t first = 0, last = l;
        if (clipped) {
            const CPoint a = walker.GetPoint(0), b = walker.GetPoint(unsigned(l));
            // With nothing visible, both limits at l make any e inside this segment count as
            // before the box, so the loop steps toward the segment's end.
            if (!RenderCore::SpanInBox(a, int64_t(b.x) - a.x, int64_t(b.y) - a.y, l, visible, first, last))
                first = last = l;
        }
        bool stepped = false;
        while (e < l) {
            // Before the box the step aims at first, beyond it at l, and k stays right because
            // whole patterns are skipped. With total 30, e 10 and first 95 the step is 60, leaving
            // e at 70.
            const int64_t step = !clipped       ? 0
                                 : e < first    ? RenderCore::WholeRepeats(e, first, total)
                                 : e > last     ? RenderCore::WholeRepeats(e, l, total)
                                                : 0;
            if (step > 0) {
                e += step;
                stepped = true;
                continue;
            }
            if (stepped && k % 2 == 0) {
                // The path still ends where it stood before the step, so the dash needs its own
                // start. A step is at least one total, so the difference is not below 0 and the
                // cast to unsigned keeps its value.
                path.Add(walker.GetPoint(unsigned(e - lengthAt(k))), PT_MOVETO);
                firstMoveDue = false;
            }
            stepped = false;
            if (k % 2 == 0) {
                startDash(walker.GetPoint(0));
                path.Add(walker.GetPoint(unsigned(e)), PT_LINETO);
            } else {
                path.Add(walker.GetPoint(unsigned(e)), PT_MOVETO);
                firstMoveDue = false;
            }
            k = k + 1 < lengthCount ? k + 1 : 0;
            e += lengthAt(k);
        }
        // A step can carry e up to l and end the loop; a dash still without its start point gets
        // it here, before the line to the vertex.
        if (stepped && k % 2 == 0) {
            path.Add(walker.GetPoint(unsigned(e - lengthAt(k))), PT_MOVETO);
            firstMoveDue = false;
        }
        e -= l;
        if (k % 2 == 0) {
            startDash(walker.GetPoint(0));
            path.Add(walker.GetPoint(unsigned(l)), PT_LINETO);
        }
    }

    LOGBRUSH brush{BS_SOLID, look.colour, 0};
    // Flat caps keep the dashes at their measured length; round or square ones would reach half a
    // pen width into the gaps.
    CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND, look.width, &brush);
    CPen* old = SelectObject(&pen);
    if (!DrawCollected(*this, path.pts, path.types) && path.pts.size() > 2)
        ReplayAsPaths(*this, path);
    if (old)
        SelectObject(old);
}
