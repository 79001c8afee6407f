/*
 * Turns GDI-style drawing calls into PostScript text. Drawing methods convert their points and
 * write operators to a temporary body file; Flush later puts the prolog, the fonts if asked for
 * and that body into the file named by Attach. SetState steers this: the high word of m_dwState
 * tells whether a path (0x10000), text (0x30000) or a hatch (0x40000) is in progress. The last
 * colour, width and font lines are remembered to skip repeats, so code that changes the graphics
 * state another way must update or empty them. A GDI device context runs alongside for mapping and
 * selected objects.
 */
#include "rendercore/PSDC.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "PSDash.h"
#include "PSOutput.h"
#include "PSProlog.h"
#include "framework/Codepage.h"
#include "rendercore/PSFont.h"

IMPLEMENT_DYNCREATE(CPSDC, CDC)

namespace {

// The line buffer shared by every PostScript context of the process (one
// thread at a time draws into them).
char g_lineBuffer[512];

// Replaces the system clock for the time given to the prolog; while null, WriteProlog uses time().
time_t (*g_creationClock)() = nullptr;

CString ColorLine(DWORD colour, int model)
{
    CString s;
    if (model)
        s.Format("%d %d %d C3_\n", int(GetRValue(colour)), int(GetGValue(colour)), int(GetBValue(colour)));
    else
        s.Format("%4.2lf %4.2lf %4.2lf %4.2lf C4_\n", ((colour >> 24) & 0xFF) * 0.01, ((colour >> 16) & 0xFF) * 0.01,
                 ((colour >> 8) & 0xFF) * 0.01, (colour & 0xFF) * 0.01);
    return s;
}

// Guards the remove() in Flush, so that an output path naming a device or a pipe is not deleted
// after a write error.
bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// ---- Pen and brush ----------------------------------------------------------

CString CPSPen::GetColor() const { return ColorLine(m_dwColor, m_nModel); }

// The width is held in thousandths of the output unit, the same scale LPtoPS uses for lengths: 10
// is written as 0.010.
CString CPSPen::GetWidth() const
{
    CString s;
    s.Format("%5.3lf LW_\n", m_nWidth * 0.001);
    return s;
}

CString CPSPen::GetCurrentString() const { return GetColor() + " " + GetWidth(); }

CString CPSBrush::GetColor() const { return ColorLine(m_dwColor, m_nModel); }

// ---- Life --------------------------------------------------------------------

CPSDC::CPSDC() : m_fonts(10) { m_pBody = tmpfile(); }

// Flush(0) goes first, while the fonts and the device context still exist, and closes the body
// without opening another.
CPSDC::~CPSDC()
{
    Flush(0);
    POSITION pos = m_fonts.GetStartPosition();
    while (pos) {
        CString key;
        CObject* font = nullptr;
        m_fonts.GetNextAssoc(pos, key, font);
        delete font;
    }
    m_fonts.RemoveAll();
    m_pCurrentFont = nullptr;
    ReleaseOwnedObjects();
}

void CPSDC::SetCreationClock(time_t (*clock)()) { g_creationClock = clock; }

void CPSDC::ReleaseOwnedObjects()
{
    // The pens and brushes this context made may still be selected into the
    // device context: the stock ones take their place before they go.
    if (m_hDC) {
        const HGDIOBJ pen = ::GetCurrentObject(m_hDC, OBJ_PEN);
        const HGDIOBJ brush = ::GetCurrentObject(m_hDC, OBJ_BRUSH);
        for (CPen* p : m_ownPens)
            if (p->m_hObject == pen)
                ::SelectObject(m_hDC, ::GetStockObject(BLACK_PEN));
        for (CBrush* b : m_ownBrushes)
            if (b->m_hObject == brush)
                ::SelectObject(m_hDC, ::GetStockObject(WHITE_BRUSH));
    }
    for (CPen* p : m_ownPens)
        delete p;
    for (CBrush* b : m_ownBrushes)
        delete b;
    m_ownPens.clear();
    m_ownBrushes.clear();
    // The handle belongs either to m_pOwnDC, deleted next, or to the context borrowed through
    // UseDC, which stays with its owner.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    delete m_pOwnDC;
    m_pOwnDC = nullptr;
}

// Returns 0 for a null path or a file that cannot be created, leaving the earlier path in place.
// The file is created empty at once, which shows early that it can be written; its content comes
// only with Flush.
int CPSDC::Attach(const char* path)
{
    if (!path)
        return 0;
    const std::string file = cp1251::ToUtf8(path);
    FILE* f = fopen(file.c_str(), "w+");
    if (!f)
        return 0;
    fclose(f);
    m_strOutputPath = path;
    if (!m_hDC) {
        m_pOwnDC = new CDC;
        m_pOwnDC->CreateCompatibleDC(nullptr);
        m_hDC = m_hAttribDC = m_pOwnDC->m_hDC;
    }
    // MM_HIMETRIC is set just long enough to read its extents, the ratio by which LPtoHIMETRIC
    // turns device units into HIMETRIC. The base class is called directly so that m_nMapMode keeps
    // its value.
    const int saved = CDC::SaveDC();
    CDC::SetMapMode(MM_HIMETRIC);
    const CSize viewport = GetViewportExt();
    const CSize window = GetWindowExt();
    // The viewport extents are divisors in MulDiv later, so a zero becomes 1.
    m_nViewportCx = viewport.cx ? viewport.cx : 1;
    m_nViewportCy = viewport.cy ? viewport.cy : 1;
    m_nWindowCx = window.cx;
    m_nWindowCy = window.cy;
    CDC::RestoreDC(saved);
    return 1;
}

// The context is borrowed: it must stay valid until ReleaseOwnedObjects has put stock objects back
// into it. Call this before Attach, because the scale is measured there and not again here.
void CPSDC::UseDC(CDC* dc)
{
    if (dc)
        m_hDC = m_hAttribDC = dc->m_hDC;
}

// ---- Body writer -----------------------------------------------------------

void CPSDC::WriteText(const char* text, size_t length)
{
    if (!m_pBody) {
        m_nWriteError = 1;
        return;
    }
    // A failure is only noted here; Flush looks at the flag at the end and removes the incomplete
    // file.
    if (length && fwrite(text, 1, length, m_pBody) != length)
        m_nWriteError = 1;
}

void CPSDC::Write(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass over a long line needs its own copy.
    va_copy(again, args);
    const int n = vsnprintf(g_lineBuffer, sizeof g_lineBuffer, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        m_nWriteError = 1;
        return;
    }
    // n leaves out the terminating zero: 511 characters still fit the buffer, 512 do not.
    if (size_t(n) < sizeof g_lineBuffer) {
        va_end(again);
        WriteText(g_lineBuffer, size_t(n));
        return;
    }
    // A line longer than the buffer is formatted into one of its own size.
    std::string line(size_t(n) + 1, '\0');
    vsnprintf(&line[0], line.size(), format, again);
    va_end(again);
    WriteText(line.data(), size_t(n));
}

// Writes the line only if it differs from the last one of its kind, then remembers it. Emptying
// last therefore forces the next write.
void CPSDC::WriteChanged(const CString& line, CString& last, bool noCase)
{
    const bool same = noCase ? line.CompareNoCase(last) == 0 : line == last;
    if (same)
        return;
    WriteText(line.GetString(), size_t(line.GetLength()));
    last = line;
}

void CPSDC::SetRGBColor(COLORREF colour) { WriteChanged(ColorLine(colour, 1), m_strColorLine); }

// Moves from one kind of output to another. Staying within the path class only stores the new
// state, so successive moves and lines build one path. Leaving it writes the pen's colour and
// width and ends the path with CL_, except on the way to a hatch, which still needs the path.
int CPSDC::SetState(DWORD state)
{
    const DWORD old = m_dwState & 0xFFFF0000u;
    const DWORD cls = state & 0xFFFF0000u;
    if (old == 0x10000u) {
        if (cls == 0x10000u) {
            m_dwState = state;
            return 1;
        }
        // The pen is written again at the end of the path because another colour may have been set
        // meanwhile, as Rectangle does for its fill.
        WriteChanged(m_pen.GetColor(), m_strColorLine);
        WriteChanged(m_pen.GetWidth(), m_strWidthLine);
        if (state != 0x40000u)
            Write("CL_\n");
    }
    switch (cls) {
    case 0x10000u:
        WriteChanged(m_pen.GetColor(), m_strColorLine);
        WriteChanged(m_pen.GetWidth(), m_strWidthLine);
        Write("NP_\n");
        break;
    case 0x30000u:
        // Colour and font are written on entering text, not between strings of the same run. Font
        // names differing only in case count as the same font.
        if (old != 0x30000u && m_pCurrentFont) {
            SetRGBColor(GetTextColor());
            CString line;
            line.Format("%5.3lf (%s) FS_\n", m_pCurrentFont->m_dSize, m_pCurrentFont->m_strPSName.GetString());
            WriteChanged(line, m_strFontLine, true);
        }
        break;
    case 0x40000u: {
        // Written whatever was written before, and remembered: the hatch's
        // colour is the colour of the graphics state from here on.
        m_strColorLine = m_pen.GetColor();
        m_strWidthLine = m_pen.GetWidth();
        WriteText(m_strColorLine.GetString(), size_t(m_strColorLine.GetLength()));
        WriteText(m_strWidthLine.GetString(), size_t(m_strWidthLine.GetLength()));
        break;
    }
    default: break;
    }
    m_dwState = state;
    return 1;
}

void CPSDC::AddComment(const char* text) { Write("%%%% %s\r\n", text ? text : ""); }

// ---- Coordinates ------------------------------------------------------------

POINT CPSDC::LPtoHIMETRIC(POINT pt) const
{
    if (GetMapMode() == MM_HIMETRIC)
        return pt;
    CDC::LPtoDP(&pt, 1);
    return POINT{MulDiv(pt.x, m_nWindowCx, m_nViewportCx), MulDiv(pt.y, m_nWindowCy, m_nViewportCy)};
}

CPSPoint CPSDC::LPtoPS(POINT pt) const
{
    // Page mode takes coordinates as thousandths of the output unit, with no mapping and no origin
    // added: 1500 gives 1.5.
    if (m_nMapMode == MM_PSPAGE)
        return CPSPoint{pt.x * 0.001, pt.y * 0.001};
    const POINT h = LPtoHIMETRIC(pt);
    return CPSPoint{h.x * 0.001 + m_dOriginX, h.y * 0.001 + m_dOriginY};
}

// Only the horizontal scale is used, whatever the direction of the length. Callers that need a
// positive size, such as the pen and hatch code, take the absolute value themselves.
int CPSDC::LengthToHIMETRIC(int length) const
{
    if (GetMapMode() == MM_HIMETRIC)
        return length;
    CSize s(length, length);
    CDC::LPtoDP(&s);
    return MulDiv(s.cx, m_nWindowCx, m_nViewportCx < 0 ? -m_nViewportCx : m_nViewportCx);
}

double CPSDC::LPtoPS(int length) const { return LengthToHIMETRIC(length) * 0.001; }

int CPSDC::SetMapMode(int mode)
{
    // Page mode survives a request for MM_HIMETRIC, so drawing code that sets its usual mode does
    // not undo it; another mode, such as MM_TEXT, does end it.
    if (m_nMapMode == MM_PSPAGE && mode == MM_HIMETRIC)
        return MM_HIMETRIC;
    m_nMapMode = mode;
    // GDI does not know MM_PSPAGE, so the device context is given MM_HIMETRIC in its place.
    return CDC::SetMapMode(mode == MM_PSPAGE ? MM_HIMETRIC : mode);
}

BOOL CPSDC::RectVisible(LPCRECT) const { return 1; }

int CPSDC::GetClipBox(LPRECT rc) const
{
    if (!rc)
        return ERROR;
    // A fixed, very large box stands for an unlimited page. Its width, 2^29, still fits a 32-bit
    // LONG, so callers can subtract the edges without overflow.
    constexpr LONG kReach = 1 << 28;
    *rc = RECT{-kReach, -kReach, kReach, kReach};
    return SIMPLEREGION;
}

UINT CPSDC::SetTextAlign(UINT align)
{
    const UINT old = m_nTextAlign;
    m_nTextAlign = align;
    return old;
}

// ---- Paths ------------------------------------------------------------------

CPoint CPSDC::MoveTo(int x, int y) { return MoveTo(POINT{x, y}); }

// Opens a path if none is open; within an open one it starts another subpath, and both are then
// stroked or clipped together.
CPoint CPSDC::MoveTo(POINT pt)
{
    SetState(0x10002);
    const CPSPoint p = LPtoPS(pt);
    Write("%8.3lf %8.3lf MT_\n", p.x, p.y);
    return m_hDC ? CDC::MoveTo(pt.x, pt.y) : CPoint(0, 0);
}

// Needs a MoveTo earlier in the same path, since PostScript cannot draw a line without a current
// point.
BOOL CPSDC::LineTo(int x, int y) { return LineTo(POINT{x, y}); }

BOOL CPSDC::LineTo(POINT pt)
{
    SetState(0x10001);
    const CPSPoint p = LPtoPS(pt);
    Write("%8.3lf %8.3lf LT_\n", p.x, p.y);
    return 1;
}

// The first point is the start and the rest come in threes, so count must be 4, 7, 10 and so on.
BOOL CPSDC::PolyBezier(const POINT* pts, int count)
{
    if (!pts || count < 4)
        return 0;
    MoveTo(pts[0]);
    return PolyBezierTo(pts + 1, count - 1);
}

BOOL CPSDC::PolyBezierTo(const POINT* pts, int count)
{
    SetState(0x10001);
    if (!pts || count < 3 || count % 3 != 0)
        return 0;
    // Each three points are two control points and an end point; the curve starts where the path
    // stands.
    for (int i = 0; i < count; i += 3) {
        const CPSPoint a = LPtoPS(pts[i]), b = LPtoPS(pts[i + 1]), c = LPtoPS(pts[i + 2]);
        Write("%5.3lf %5.3lf %5.3lf %5.3lf %5.3lf %5.3lf curveto \n", a.x, a.y, b.x, b.y, c.x, c.y);
    }
    return 1;
}

// Leaves the path open: the caller decides whether it is stroked, through SetState(0), or becomes
// a clip.
void CPSDC::WritePolyline(const POINT* pts, int count)
{
    if (!pts || count < 1)
        return;
    MoveTo(pts[0]);
    for (int i = 1; i < count; ++i)
        LineTo(pts[i]);
}

void CPSDC::FillSolidRect(const RECT* rc, COLORREF colour, int rgb)
{
    if (!rc)
        return;
    MoveTo(rc->left, rc->top);
    LineTo(rc->right, rc->top);
    LineTo(rc->right, rc->bottom);
    LineTo(rc->left, rc->bottom);
    LineTo(rc->left, rc->top);
    const CString line = ColorLine(colour, rgb);
    // Inside a clip the colour is written even when it matches the remembered line.
    if (line != m_strColorLine || m_nClip) {
        WriteText(line.GetString(), size_t(line.GetLength()));
        m_strColorLine = line;
    }
    Write("fill \n");
    // The fill has used up the path, so the state is reset directly; SetState(0) would add a
    // stroke.
    m_dwState = 0;
}

// Handles solid brushes only; a null, hatched or pattern brush draws nothing.
void CPSDC::FillRect(const RECT* rc, CBrush* brush)
{
    LOGBRUSH lb{};
    if (rc && brush && brush->m_hObject && brush->GetLogBrush(&lb) && lb.lbStyle == BS_SOLID)
        FillSolidRect(rc, lb.lbColor, 1);
}

BOOL CPSDC::Rectangle(const RECT* rc)
{
    if (!rc)
        return 0;
    MoveTo(rc->left, rc->top);
    LineTo(rc->right, rc->top);
    LineTo(rc->right, rc->bottom);
    LineTo(rc->left, rc->bottom);
    LineTo(rc->left, rc->top);
    // The brush colour is written before gsave, so it is still in force after grestore and
    // m_strColorLine stays true. The gsave pair keeps the path alive through the fill, and
    // SetState(0) then brings back the pen colour and strokes the outline.
    WriteChanged(m_brush.GetColor(), m_strColorLine);
    Write("gsave fill grestore\n");
    SetState(0);
    return 1;
}

void CPSDC::Hatch(const RECT* rc, int type, int period, int /*width*/)
{
    if (!rc)
        return;
    // Lengths are whole HIMETRIC units, so the smallest nonzero period gives 0.001 and passes;
    // only a period that maps to 0 is refused below.
    const double p = std::fabs(double(LengthToHIMETRIC(period))) * 0.001;
    // The procedure steps by the period as written: one that prints as 0.000
    // would never end.
    if (p < 0.0005)
        return;
    SetState(0);
    MoveTo(rc->left, rc->top);
    LineTo(rc->right, rc->top);
    LineTo(rc->right, rc->bottom);
    LineTo(rc->left, rc->bottom);
    LineTo(rc->left, rc->top);
    // This state leaves the rectangle's path unstroked for HT_. The SetState(0) after it adds no
    // CL_, because the state being left is no longer a path.
    SetState(0x40000);
    Write(" %5.3lf %d %5.3lf %5.3lf HT_\n", p, type, 0.0, 0.0);
    SetState(0);
}

// ---- Template lines ---------------------------------------------------------

void CPSDC::SetDash(const char* tmpl, LONG dash, LONG gap, LONG phase)
{
    // The width stays 1 when there is no pen, when the pen is not described by a LOGPEN, or when
    // its width is 0.
    int penWidth = 1;
    LOGPEN lp{};
    HGDIOBJ pen = m_hAttribDC ? ::GetCurrentObject(m_hAttribDC, OBJ_PEN) : nullptr;
    if (pen && ::GetObject(pen, sizeof lp, &lp) == int(sizeof lp) && lp.lopnWidth.x != 0)
        penWidth = lp.lopnWidth.x;
    const std::string line = RenderCore::FormatDashLine(RenderCore::BuildDashList(tmpl, dash, gap, phase, penWidth),
                                                        m_dDashScale);
    WriteText(line.data(), line.size());
}

void CPSDC::NoDash() { Write("[] 0 SD_\n"); }

void CPSDC::DrawTemplateLine(POINT* pts, int count, const char* tmpl, int /*offset*/, LONG dash, LONG gap,
                             LONG phase)
{
    if (!pts || count < 1)
        return;
    // A path still open would otherwise be stroked with this line's dashes.
    SetState(0);
    if (tmpl && *tmpl)
        SetDash(tmpl, dash, gap, phase);
    // The dash must be set before the path is stroked by the next SetState(0), and taken off only
    // after it. A null or empty template leaves the line solid.
    WritePolyline(pts, count);
    SetState(0);
    NoDash();
}

void CPSDC::DrawTemplateCurvedLine(POINT* pts, int count, const char* tmpl, int /*offset*/, LONG dash, LONG gap,
                                   LONG phase)
{
    SetState(0);
    if (tmpl && *tmpl)
        SetDash(tmpl, dash, gap, phase);
    PolyBezier(pts, count);
    SetState(0);
    NoDash();
}

void CPSDC::DrawTemplateLine1(POINT*, int, int*, int, int) {}

int CPSDC::DeviceFlags() { return 0; }

int CPSDC::GetPixelSize() { return 23; }

// ---- Clipping ---------------------------------------------------------------

void CPSDC::StartClipPath()
{
    SetState(0);
    Write(" gsave\n");
    m_nClip = 1;
}

void CPSDC::AddClipPath(POINT* pts, int count)
{
    if (pts && count > 2)
        WritePolyline(pts, count);
    Write(" closepath \n");
}

void CPSDC::EndClipPath()
{
    // Resetting the state directly keeps the outline from being stroked; the path goes to clip
    // instead.
    m_dwState = 0;
    Write("clip \n");
}

// With points, clips to one polygon; with null, ends the current clip.
void CPSDC::SetClipPath(POINT* pts, int count)
{
    if (!pts) {
        m_nClip = 0;
        Write("grestore\n");
        // grestore brings back the colour, width and font of before the clip:
        // what was written inside it is written again when next needed.
        m_strColorLine.Empty();
        m_strWidthLine.Empty();
        m_strFontLine.Empty();
        return;
    }
    m_nClip = 1;
    SetState(0);
    Write(" gsave\n");
    WritePolyline(pts, count);
    m_dwState = 0;
    Write(" closepath clip \n");
}

// ---- Objects ------------------------------------------------------------------

CBrush* CPSDC::SelectObject(CBrush* brush)
{
    // White is recorded when there is no usable brush. Only the brush's colour is kept, not its
    // style.
    COLORREF colour = RGB(255, 255, 255);
    LOGBRUSH lb{};
    if (brush && brush->m_hObject && brush->GetLogBrush(&lb))
        colour = lb.lbColor;
    m_brush.CreateBrush(colour, 1);
    return m_hDC ? CDC::SelectObject(brush) : nullptr;
}

CPen* CPSDC::SelectObject(CPen* pen)
{
    // A pending path takes its colour and width when it ends, so it is finished before m_pen
    // changes.
    SetState(0);
    int width = 0;
    COLORREF colour = 0;
    LOGPEN lp{};
    EXTLOGPEN elp{};
    if (pen && pen->m_hObject && pen->GetLogPen(&lp)) {
        width = lp.lopnWidth.x;
        colour = lp.lopnColor;
    } else if (pen && pen->m_hObject && pen->GetExtLogPen(&elp)) {
        // An extended pen has no LOGPEN, so its width and colour are read from the EXTLOGPEN.
        width = int(elp.elpWidth);
        colour = elp.elpColor;
    }
    if (width == 0)
        width = 1;
    int hw = LengthToHIMETRIC(width);
    hw = hw < 0 ? -hw : hw;
    // Lines are at least 10 HIMETRIC units, 0.1 mm, wide: a width that maps to 3 is written as
    // 0.010.
    if (hw < 10)
        hw = 10;
    m_pen.CreatePen(hw, colour, 1);
    return m_hDC ? CDC::SelectObject(pen) : nullptr;
}

CBrush* CPSDC::SelectObject(CPSBrush* brush)
{
    if (!brush)
        return nullptr;
    // Colour and model are kept in full for the PostScript output; the GDI brush below gets just
    // the low 24 bits.
    m_brush.CreateBrush(brush->m_dwColor, brush->m_nModel);
    if (!m_hDC)
        return nullptr;
    // Kept until the context goes: the caller may select it back later.
    m_ownBrushes.push_back(new CBrush(COLORREF(brush->m_dwColor & 0xFFFFFF)));
    return CDC::SelectObject(m_ownBrushes.back());
}

CPen* CPSDC::SelectObject(CPSPen* pen)
{
    SetState(0);
    if (!pen)
        return nullptr;
    // The width is taken as it stands, already in thousandths, without the mapping or the minimum
    // applied to a CPen.
    m_pen.CreatePen(pen->m_nWidth, pen->m_dwColor, pen->m_nModel);
    if (!m_hDC)
        return nullptr;
    m_ownPens.push_back(new CPen(PS_SOLID, pen->m_nWidth, COLORREF(pen->m_dwColor & 0xFFFFFF)));
    return CDC::SelectObject(m_ownPens.back());
}

// ---- Output file --------------------------------------------------------------

void CPSDC::WriteProlog(FILE* out)
{
    const time_t now = g_creationClock ? g_creationClock() : time(nullptr);
    if (!RenderCore::WritePSProlog(out, now))
        m_nWriteError = 1;
}

bool CPSDC::WriteStream(FILE* out)
{
    // Flushing first brings out a write error still waiting in the buffer before the body is read
    // back from its start.
    if (!m_pBody || fflush(m_pBody) != 0 || fseek(m_pBody, 0, SEEK_SET) != 0)
        return false;
    size_t n;
    // The copy borrows the line buffer, so Write must not be called inside this loop.
    while ((n = fread(g_lineBuffer, 1, sizeof g_lineBuffer, m_pBody)) > 0) {
        if (fwrite(g_lineBuffer, 1, n, out) != n)
            return false;
    }
    return !ferror(m_pBody);
}

// Builds the output file from prolog, fonts and body, then drops the body; a nonzero reopen starts
// an empty one for further drawing. With no path attached, the body is discarded unwritten.
void CPSDC::Flush(int reopen)
{
    if (!m_pBody || m_strOutputPath.IsEmpty()) {
        if (m_pBody)
            fclose(m_pBody);
        m_pBody = reopen ? tmpfile() : nullptr;
        return;
    }
    const std::string path = cp1251::ToUtf8(m_strOutputPath.GetString());
    FILE* out = RenderCore::OpenCRLFOutput(path.c_str());
    if (out) {
        // Finishes an open path while its last lines can still reach the body, before that is
        // copied.
        SetState(0);
        WriteProlog(out);
        if (m_nEmbedFonts)
            WriteUFonts(out);
        if (!WriteStream(out))
            m_nWriteError = 1;
        if (ferror(out))
            m_nWriteError = 1;
        // Buffered data may fail to reach the disk only at closing, so this result counts as a
        // write too.
        if (fclose(out) != 0)
            m_nWriteError = 1;
        // A file that could not be written whole is not left for a printer to
        // take as the drawing.
        if (m_nWriteError && IsRegularFile(path))
            remove(path.c_str());
    } else {
        m_nWriteError = 1;
    }
    fclose(m_pBody);
    m_pBody = reopen ? tmpfile() : nullptr;
}
