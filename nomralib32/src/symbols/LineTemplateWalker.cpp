/*
 * Draws the elements of a template along a polyline, carrying one position from segment to
 * segment. Run measures and shifts the segments and hands them to WalkSegment, which draws until a
 * gap or dash reaches the segment's end. m_d is the distance from the start of the current segment
 * to the current element, and m_i is that element's index; an element that crosses a vertex keeps
 * its index while m_d can go negative. Markers are batched in m_markers, so they have to be
 * flushed before anything else is drawn.
 */
#include "symbols/LineTemplateWalker.h"

#include <cmath>

#include "symbols/LineTrim.h"
#include "symbols/MarkerRun.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "rendercore/MapDC.h"

namespace Nomra {

namespace {


bool IsElement(char c)
{
    return c >= '0' && c <= '6';
}

// Length of the part of the template that repeats: up to the first character
// that restarts it, or all of it.
long long CycleLength(const TemplateWalk& w)
{
    long long cycle = 0;
    for (int i = 0; i < w.length && IsElement(w.templ[i]); ++i) {
        if (w.templ[i] == '0')
            cycle += w.gap;
        else if (w.templ[i] == '1')
            cycle += w.dash;
    }
    return cycle;
}

class Walker {
public:
    Walker(CMapDC* dc, const TemplateWalk& w) : m_dc(dc), m_w(w), m_markers(w.marker, dc, w.color, w.markerScale) {}

    void Run(const POINT* points, int count);

private:
    struct Segment {
        POINT s;
        int dx, dy, len;
        // len must not be 0, which Run ensures; MulDiv keeps the product in 64 bits and rounds the
        // quotient.
        POINT At(long long t) const
        {
            return POINT{s.x + MulDiv(dx, int(t), len), s.y + MulDiv(dy, int(t), len)};
        }
    };

    bool AdvanceNegativeStart();
    // Handles elements in one segment; false when the walk must stop.
    bool WalkSegment(const Segment& seg);
    void Stroke(POINT a, POINT b);
    void Next() { m_i = m_i + 1 < m_w.length ? m_i + 1 : 0; }
    void EndDash();

    CMapDC* m_dc;
    const TemplateWalk& m_w;
    long long m_d = 0;
    int m_i = 0;
    bool m_pathOpen = false;      // a dash goes on from the previous segment
    int m_idle = 0;               // elements taken since the walk last advanced
    MarkerRun m_markers;          // markers of the segment since the last other element
};

// Moves a negative start forward until the gap or dash that reaches 0 is current; marks passed on
// the way are not drawn. False ends the walk before it begins.
bool Walker::AdvanceNegativeStart()
{
    const long long cycle = CycleLength(m_w);
    if (cycle == 0)
        return false; // nothing in the template ever advances
    // Whole cycles ahead of the line are skipped at once.
    if (m_d < -cycle)
        m_d = -(((-m_d) - 1) % cycle + 1);
    // m_d now lies between -cycle and -1: with a cycle of 100, -250 becomes -50 and -200 becomes
    // -100. As the cycle is not 0, each pass meets a gap or dash and the loop ends.
    for (;;) {
        const char c = m_w.templ[m_i];
        if (c == '0') {
            if (m_d + m_w.gap >= 0)
                return true;
            m_d += m_w.gap;
        } else if (c == '1') {
            if (m_d + m_w.dash >= 0) {
                return true;
            }
            m_d += m_w.dash;
        } else if (!IsElement(c)) {
            m_i = 0;
            continue;
        }
        Next();
    }
}

void Walker::Stroke(POINT a, POINT b)
{
    m_dc->BeginPath();
    m_dc->MoveTo(a);
    m_dc->LineTo(b);
    m_dc->EndPath();
    m_dc->StrokePath();
}

void Walker::EndDash()
{
    m_dc->EndPath();
    m_dc->StrokePath();
    m_pathOpen = false;
}

bool Walker::WalkSegment(const Segment& seg)
{
    const int len = seg.len;
    const int ydir = m_w.ydir;
    for (;;) {
        // Only gaps and dashes move m_d, so without this count a template of marks alone would
        // loop forever on one spot.
        if (m_idle >= m_w.length)
            return false; // a whole pass over the template advanced nothing
        const char c = m_w.templ[m_i];
        if (c != '0' && c != '4')
            m_markers.Flush(); // what the template draws keeps its order
        switch (c) {
        case '0':
            m_idle = 0;
            // With m_d 80, a gap of 30 and len 100 the gap runs over: m_d becomes -20, and the
            // next segment, if long enough, ends the gap at 10.
            if (m_d + m_w.gap < len) {
                m_d += m_w.gap;
                Next();
                break;
            }
            m_d -= len;
            return true;
        case '1': {
            m_idle = 0;
            if (!m_pathOpen) {
                // Waiting markers are already flushed here; GDI would record text drawn inside a
                // path bracket into the path instead of showing it.
                m_dc->BeginPath();
                // With a negative m_d the dash began before the line, so only its remainder is
                // drawn.
                m_dc->MoveTo(m_d >= 0 ? seg.At(m_d) : seg.s);
                m_pathOpen = true;
            }
            if (m_d + m_w.dash < len) {
                m_d += m_w.dash;
                m_dc->LineTo(seg.At(m_d));
                EndDash();
                Next();
                break;
            }
            m_dc->LineTo(POINT{seg.s.x + seg.dx, seg.s.y + seg.dy});
            m_d -= len;
            return true;
        }
        case '2':
            ++m_idle;
            m_dc->DrawPoint(seg.At(m_d), m_w.pointSize, m_w.color);
            Next();
            break;
        case '3': {
            ++m_idle;
            const POINT p = seg.At(m_d);
            // A tick stands at right angles to the line, one dash long: on a segment toward +x
            // with ydir 1 it runs from p toward -y.
            Stroke(p, POINT{p.x + ydir * MulDiv(seg.dy, m_w.dash, len), p.y - ydir * MulDiv(seg.dx, m_w.dash, len)});
            Next();
            break;
        }
        case '4': {
            ++m_idle;
            if (m_w.marker) {
                // Angles grow clockwise as seen, from 0 at the right: with ydir 1 a segment toward
                // +y gives -90, which is passed on as 270.
                double a = std::atan2(double(-ydir * seg.dy), double(seg.dx)) * kToDegrees;
                if (a < 0)
                    a += 360;
                m_markers.Add(seg.At(m_d), CVariantSymbol::Round(a));
            }
            Next();
            break;
        }
        case '5':
        case '6': {
            ++m_idle;
            // u and v give the line's direction turned by 45 degrees. With dx 100, dy 0, dash 10
            // and ydir 1, '5' runs from (-5, -5) to (5, 5) around p and '6' from (5, -5) to (-5,
            // 5).
            const int q = ydir * seg.dy, u = seg.dx - q, v = seg.dx + q;
            const POINT p = seg.At(m_d);
            const int dash = m_w.dash, twice = 2 * len;
            if (c == '5') {
                const POINT a{p.x - MulDiv(u, dash, twice), p.y - ydir * MulDiv(v, dash, twice)};
                Stroke(a, POINT{a.x + MulDiv(u, dash, len), a.y + ydir * MulDiv(v, dash, len)});
            } else {
                const POINT a{p.x + MulDiv(v, dash, twice), p.y - ydir * MulDiv(u, dash, twice)};
                Stroke(a, POINT{a.x - MulDiv(v, dash, len), a.y + ydir * MulDiv(u, dash, len)});
            }
            Next();
            break;
        }
        default:
            ++m_idle;
            m_i = 0;
            break;
        }
    }
}

void Walker::Run(const POINT* points, int count)
{
    m_d = m_w.start;
    m_i = 0;
    if (m_w.advanceNegativeStart && m_d < 0 && !AdvanceNegativeStart())
        return;
    for (int n = 0; n + 1 < count; ++n) {
        const POINT a = points[n], b = points[n + 1];
        const int len = SegmentLength(a, b);
        if (len == 0)
            continue;
        Segment seg;
        seg.dx = b.x - a.x;
        seg.dy = b.y - a.y;
        seg.len = len;
        // The shift follows the normal (-dy, dx): side 5 on a segment toward +x adds 5 to y.
        seg.s = POINT{a.x - MulDiv(m_w.side, seg.dy, len), a.y + MulDiv(m_w.side, seg.dx, len)};
        if (m_d > len) {
            m_d -= len;
            continue;
        }
        if (!WalkSegment(seg))
            break;
    }
    m_markers.Flush();
    // A dash still open when the line ends is stroked there.
    if (m_pathOpen)
        EndDash();
}

} // namespace

void WalkTemplate(CMapDC* dc, const POINT* points, int count, const TemplateWalk& walk)
{
    // The walk reads templ[0] without a check, so an empty template has to stop here.
    if (!dc || !points || count < 2 || !walk.templ || walk.length <= 0)
        return;
    Walker(dc, walk).Run(points, count);
}

} // namespace Nomra
