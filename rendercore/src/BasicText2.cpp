/*
 * Lays out, measures, draws and stores a line of text held as a chain of nodes, each of which may
 * carry a raised and a lowered subtree. SetSize comes first: it finds the direction of y, measures
 * the nodes and gives them positions relative to the tree's origin, which Paint then adds to the
 * drawing point. SetBreaks optionally cuts the chain into words that borrow the nodes' subtrees;
 * SetSize must follow it, because line filling works on the word rectangles measured there. The
 * direction factor is static, so all trees share the one set by the latest SetSize.
 */
#include "rendercore/BasicText2.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "IndexText2Archive.h"
#include "IndexText2Geometry.h"
#include "framework/Archive.h"
#include "framework/Exception.h"
#include "rendercore/MapDC.h"

// The last argument is the schema number kept in the archive with the class; it has to change when
// the record layout in Serialize does.
IMPLEMENT_SERIAL(CBasicText2, CObject, 1)

int CBasicText2::m_nFactor = -1;
CString CBasicText2::m_strGreekFont("Symbol");
CString CBasicText2::m_strSpecialFont("Orvasym");

using RenderCore::ClampToLong;
using RenderCore::Offset;
using RenderCore::Sum;
using RenderCore::Width;

namespace {

// Nested records of one stored text: deeper ones are refused, so that a file
// cannot run the reader out of stack.
const int kMaxStoredDepth = 2000;
// Counted per thread, so loads running on different threads do not use up each other's depth.
thread_local int t_loadDepth = 0;

// One line of a broken text: its words and measures.
struct BrokenLine {
    // Borrowed pointers; the words stay in the list they were taken from.
    std::vector<CBreakesList2*> words;
    int64_t width = 0;
    LONG top = 0;
    LONG bottom = 0;
    bool ended = false;  // ended by a word that did not fit
};

// The words laid into lines no wider than `width`: a word that does not fit
// ends the line; a word wider than the width on an empty line stands alone.
std::vector<BrokenLine> FillLines(CBreakesList2* words, int64_t width, int factor)
{
    // With a width of 80, words of 40, 30 and 50 give a line of 70, marked as ended, and a line of
    // 50. The final line is not marked as ended, which the callers rely on when they look for the
    // widest line.
    std::vector<BrokenLine> lines;
    for (CBreakesList2* w = words; w; w = w->m_pNext) {
        const int64_t ww = Width(w->m_rect);
        if (lines.empty() || (!lines.back().words.empty() && lines.back().width + ww > width)) {
            if (!lines.empty())
                lines.back().ended = true;
            lines.emplace_back();
        }
        BrokenLine& line = lines.back();
        if (line.words.empty()) {
            line.top = w->m_rect.top;
            line.bottom = w->m_rect.bottom;
        } else if (factor == -1) {
            // y grows downward: the top is the smallest y, the bottom the greatest.
            line.top = std::min(line.top, w->m_rect.top);
            line.bottom = std::max(line.bottom, w->m_rect.bottom);
        } else {
            // Here y grows upward, so the top is the greatest y and the bottom the smallest.
            line.top = std::max(line.top, w->m_rect.top);
            line.bottom = std::min(line.bottom, w->m_rect.bottom);
        }
        line.words.push_back(w);
        line.width += ww;
    }
    return lines;
}

} // namespace

// A node's font selected into the context with the device selection for as
// long as the object lives; the font it replaced is selected again afterwards.
class CNodeFontScope {
public:
    CNodeFontScope(CMapDC* dc, const CFont& font) : m_dc(dc)
    {
        CFont* old = dc->CDC::SelectObject(const_cast<CFont*>(&font));
        // The handle is kept rather than the pointer, since the CFont returned by the selection
        // may be a temporary object. The font passed in must outlive this scope: callers declare
        // it first, so it is deselected before it is destroyed.
        m_old = old ? old->m_hObject : nullptr;
    }
    ~CNodeFontScope()
    {
        if (m_old)
            m_dc->CDC::SelectObject(CFont::FromHandle(static_cast<HFONT>(m_old)));
    }
    CNodeFontScope(const CNodeFontScope&) = delete;
    CNodeFontScope& operator=(const CNodeFontScope&) = delete;

private:
    CMapDC* m_dc;
    HGDIOBJ m_old;
};

CBasicText2::CBasicText2() : CBasicText2(nullptr, CString(), false, false) {}

CBasicText2::CBasicText2(CBasicText2* parent, const CString& text, bool italic, bool bold)
    : m_bFixedFace(false),
      m_bBold(bold),
      m_bItalic(italic),
      m_strText(text),
      m_pNext(nullptr),
      m_pSuperscript(nullptr),
      m_pSubscript(nullptr),
      m_pParent(parent),
      m_x(0),
      m_y(0),
      m_nSize(0),
      m_nLength(0),
      m_pAngle(nullptr),
      m_pBreaks(nullptr)
{
}

CBasicText2::~CBasicText2()
{
    // The ownership flag is dropped before the nodes are cleared, otherwise SetAngle would delete
    // the context itself and the delete below would free it twice. Clearing comes before the
    // delete so that no node is left pointing at a freed context.
    if (m_bOwnsAngle) {
        CAngleContext2* angle = m_pAngle;
        m_bOwnsAngle = false;
        CBasicText2::SetAngle(static_cast<CAngleContext2*>(nullptr));
        delete angle;
    }
    DeleteTrees();
}

void CBasicText2::DeleteTrees()
{
    // Must run before the subtrees are deleted: the word pieces share them, and NoBreaks still
    // reaches into them to detach them.
    NoBreaks();
    delete m_pSuperscript;
    m_pSuperscript = nullptr;
    delete m_pSubscript;
    m_pSubscript = nullptr;
    RenderCore::DeleteChain(m_pNext);
}

// Nodes with m_bFixedFace keep their own face. Widths measured with the old face stay in m_nLength
// until SetSize runs again.
void CBasicText2::SetFontName(CString face)
{
    for (CBasicText2* n = this; n; n = n->m_pNext)
        if (!n->m_bFixedFace)
            n->m_strFace = face;
}

// ---- Fonts ------------------------------------------------------------------------

void CBasicText2::MakeFont(CFont& font) const
{
    LOGFONT lf;
    // Zeroing also supplies the terminator for the face name, as the copy below writes at most
    // LF_FACESIZE - 1 characters.
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = m_nSize;
    lf.lfEscapement = m_pAngle ? m_pAngle->m_nAngle : 0;
    lf.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = m_bItalic ? 1 : 0;
    lf.lfCharSet = m_bFixedFace ? DEFAULT_CHARSET : RUSSIAN_CHARSET;
    std::strncpy(lf.lfFaceName, m_strFace.GetString(), LF_FACESIZE - 1);
    font.CreateFontIndirect(&lf);
}

int CBasicText2::TextWidth(CMapDC* dc) const
{
    // A zero height would make GDI pick a default font size, so a node without a size measures as
    // nothing.
    if (m_nSize == 0 || m_strText.IsEmpty())
        return 0;
    CFont font;
    MakeFont(font);
    CNodeFontScope scope(dc, font);
    return dc->GetTextExtent(m_strText.GetString(), m_strText.GetLength()).cx;
}

// Rotation is applied only when drawing; m_x and m_y stay unrotated.
POINT CBasicText2::TurnPoint(int x, int y) const
{
    return m_pAngle ? m_pAngle->Turn(x, y, m_nFactor) : POINT{x, y};
}

// ---- Sizing -------------------------------------------------------------------------

void CBasicText2::SetSize(CMapDC* dc, int size)
{
    if (!dc)
        return;
    // Two logical points are mapped to the device to see which way y runs. If the larger logical y
    // lands at or above the smaller one, y grows upward and the factor is 1; otherwise it is -1.
    POINT pts[2] = {{0, 0}, {100, 100}};
    dc->LPtoDP(pts, 2);
    m_nFactor = pts[1].y <= pts[0].y ? 1 : -1;
    size = RenderCore::ClampIndexTextSize(size);
    // In a broken text each word is a chain of its own, sized and positioned from its own origin.
    // Its extent goes into m_rect, which line filling reads later.
    if (m_pBreaks) {
        for (CBreakesList2* w = m_pBreaks; w; w = w->m_pNext) {
            if (!w->m_pFirst)
                continue;
            w->m_pFirst->SetSize(dc, size);
            w->m_pFirst->GetExtent(dc, &w->m_rect, false);
        }
        return;
    }
    // Sizes come before positions, because placing a node uses the m_nLength measured here.
    _SetSize(dc, size);
    _Position(dc, 0, 0);
}

void CBasicText2::_SetSize(CMapDC* dc, int size)
{
    for (CBasicText2* n = this; n; n = n->m_pNext)
        n->SizeOwn(dc, size);
}

void CBasicText2::SizeOwn(CMapDC* dc, int size)
{
    // The size must be set before measuring, since TextWidth builds its font from it.
    m_nSize = size;
    m_nLength = TextWidth(dc);
    // Scripts take seven tenths of the parent's size, rounded, at every level: 20 gives 14, and a
    // script within that gets 10.
    const int scripts = MulDiv(size, 7, 10);
    if (m_pSuperscript)
        m_pSuperscript->_SetSize(dc, scripts);
    if (m_pSubscript)
        m_pSubscript->_SetSize(dc, scripts);
}

// ---- Layout ----------------------------------------------------------------------------

void CBasicText2::_Position(CMapDC* dc, int x, int y)
{
    ChainPosition(this, dc, x, y);
}

// Each node starts where the one before it ended. The y is handed on too, so a node lowered by its
// raised text takes the rest of the chain down with it.
void CBasicText2::ChainPosition(CBasicText2* first, CMapDC* dc, int x, int y)
{
    POINT p{x, y};
    for (CBasicText2* n = first; n; n = n->m_pNext)
        p = n->PlaceOwn(dc, p.x, p.y);
}

POINT CBasicText2::PlaceOwn(CMapDC* dc, int x, int y)
{
    m_x = x;
    m_y = y;
    // Half the text height, signed by the direction of y: size 20 gives -10 when y grows downward
    // and 10 when it grows upward.
    const int64_t half = int64_t(m_nSize) * m_nFactor / 2;
    int64_t advance = m_nLength;
    if (m_pSuperscript) {
        m_pSuperscript->_Position(dc, Sum(x, m_nLength), y);
        RECT r;
        m_pSuperscript->GetExtent(dc, &r, true);
        // The node's own text goes down so that the raised text's top stays
        // level with the line's top.
        m_y = ClampToLong(int64_t(y) + half - r.top + r.bottom);
        advance += Width(r);
    }
    if (m_pSubscript) {
        // Measured from the lowered m_y, not from y, so the subscript keeps its distance from the
        // node's own text. Both scripts start at the same x.
        m_pSubscript->_Position(dc, Sum(x, m_nLength), Sum(m_y, -half));
        RECT r;
        m_pSubscript->GetExtent(dc, &r, true);
        // The scripts stand one above the other, so the node advances by its text plus the wider
        // of the two, not by their sum.
        advance = std::max<int64_t>(advance, int64_t(m_nLength) + Width(r));
    }
    return POINT{Sum(x, advance), m_y};
}

// ---- Extent --------------------------------------------------------------------------------

void CBasicText2::GetExtent(CMapDC* dc, RECT* rect, bool /*nested*/)
{
    // For a broken text the rectangle is also input: its width is the one the lines are filled to.
    if (!rect)
        return;
    if (m_pBreaks)
        GetBreakedExtent(dc, rect);
    else
        ChainExtent(this, dc, rect);
}

void CBasicText2::ChainExtent(CBasicText2* first, CMapDC* dc, RECT* rect)
{
    // Each node's extent unites its own with the extent of the rest of the
    // chain moved to its right edge: folded from the last node backwards.
    std::vector<RECT> own;
    // Marks the nodes that have an extent; one without it resets the accumulated rectangle,
    // dropping what follows it in the chain.
    std::vector<bool> has;
    for (CBasicText2* n = first; n; n = n->m_pNext) {
        RECT r{0, 0, 0, 0};
        has.push_back(n->OwnExtent(dc, &r));
        own.push_back(r);
    }
    RECT acc{0, 0, 0, 0};
    for (size_t i = own.size(); i-- > 0;) {
        if (!has[i]) {
            acc = RECT{0, 0, 0, 0};
            continue;
        }
        if (i + 1 == own.size()) {
            acc = own[i];
            continue;
        }
        RECT rest = acc;
        Offset(rest, own[i].right, 0);
        UnionRect(&acc, &own[i], &rest);
    }
    *rect = acc;
}

bool CBasicText2::OwnExtent(CMapDC* dc, RECT* rect)
{
    return PlainOwnExtent(dc, rect);
}

bool CBasicText2::PlainOwnExtent(CMapDC* dc, RECT* rect)
{
    *rect = RECT{0, 0, 0, 0};
    if (m_nSize == 0)
        return false;
    const int w = TextWidth(dc);
    *rect = RECT{0, 0, w, ClampToLong(-int64_t(m_nSize) * m_nFactor)};
    UniteScripts(dc, rect, w, false);
    return true;
}

// Puts the scripts where PlaceOwn does, but relative to the node's own text. For size 20, scripts
// of 14 and y growing downward, the raised one spans -4 to 10 and the lowered one 10 to 24, so the
// node's extent runs from -4 to 24.
void CBasicText2::UniteScripts(CMapDC* dc, RECT* rect, int x, bool overFraction)
{
    const int64_t half = int64_t(m_nSize) * m_nFactor / 2;
    if (m_pSuperscript) {
        RECT r;
        m_pSuperscript->GetExtent(dc, &r, true);
        // Over a fraction the raised tree moves up by its own top as well.
        Offset(r, x, (overFraction ? int64_t(r.top) : 0) - r.bottom - half);
        UnionRect(rect, rect, &r);
    }
    if (m_pSubscript) {
        RECT r;
        m_pSubscript->GetExtent(dc, &r, true);
        Offset(r, x, -half);
        UnionRect(rect, rect, &r);
    }
}

// Tests for edges lying at zero, so an extent of zero width measured from the origin, such as a
// node without text, counts as empty whatever its height.
int CBasicText2::IsRectEmpty(const RECT* rc)
{
    return (rc->top == 0 && rc->bottom == 0) || (rc->left == 0 && rc->right == 0) ? 1 : 0;
}

void CBasicText2::UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (IsRectEmpty(a)) {
        *out = *b;
        return;
    }
    // Built in a local because callers pass the same rectangle as output and input.
    RECT r;
    r.left = std::min(a->left, b->left);
    r.right = std::max(a->right, b->right);
    if (m_nFactor == -1) {
        r.top = std::min(a->top, b->top);
        r.bottom = std::max(a->bottom, b->bottom);
    } else {
        r.top = std::max(a->top, b->top);
        r.bottom = std::min(a->bottom, b->bottom);
    }
    *out = r;
}

void CBasicText2::PrepareDrawRect(RECT* out, const RECT* extent, POINT pt, int dir)
{
    out->left = pt.x;
    out->top = ClampToLong(int64_t(pt.y) - int64_t(dir) * extent->top);
    out->right = Sum(pt.x, extent->right);
    out->bottom = ClampToLong(int64_t(pt.y) - int64_t(dir) * (int64_t(extent->top) - extent->bottom));
}

// ---- Drawing --------------------------------------------------------------------------------

int CBasicText2::Draw(CMapDC* dc, int x, int y, int /*nested*/)
{
    for (CBasicText2* n = this; n; n = n->m_pNext)
        n->DrawNode(dc, x, y);
    return 0;
}

void CBasicText2::DrawNode(CMapDC* dc, int x0, int y0)
{
    DrawOwn(dc, x0, y0);
}

void CBasicText2::DrawOwn(CMapDC* dc, int x0, int y0)
{
    if (m_nSize != 0 && !m_strText.IsEmpty()) {
        CFont font;
        MakeFont(font);
        CNodeFontScope scope(dc, font);
        const POINT p = TurnPoint(Sum(x0, m_x), Sum(y0, m_y));
        dc->TextOut(p.x, p.y, m_strText.GetString(), m_strText.GetLength());
    }
    // The subtrees get the same origin as this node, not its position, as their m_x and m_y
    // already count from the tree's origin.
    if (m_pSuperscript)
        m_pSuperscript->Draw(dc, x0, y0, 1);
    if (m_pSubscript)
        m_pSubscript->Draw(dc, x0, y0, 1);
}

void CBasicText2::Paint(CMapDC* dc, const RECT* rc, int angle)
{
    // A broken text may have no size of its own, since SetSize then sizes only the words.
    if (!dc || !rc || (m_nSize == 0 && !m_pBreaks))
        return;
    PaintAt(dc, rc->left, rc->top, rc, angle);
}

void CBasicText2::Paint(CMapDC* dc, int x, int y, int angle)
{
    if (!dc || m_nSize == 0)
        return;
    PaintAt(dc, x, y, nullptr, angle);
}

void CBasicText2::PaintAt(CMapDC* dc, int x, int y, const RECT* rc, int angle)
{
    // The drawing point is also the pivot. The alignment is set to left and top because the layout
    // positions are the top left corners of the text; the caller's alignment and background mode
    // are put back afterwards.
    SetAngle(angle, x, y);
    const UINT oldAlign = dc->SetTextAlign(0);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (rc && m_pBreaks)
        DrawBreaked(dc, rc, m_nFactor);
    else
        Draw(dc, x, y, 0);
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
}

// ---- Rotation -----------------------------------------------------------------------------

void CBasicText2::SetAngle(int angle, int x, int y)
{
    // Every word gets its own context, but with the same pivot, so the words turn together about
    // one point.
    if (m_pBreaks) {
        for (CBreakesList2* w = m_pBreaks; w; w = w->m_pNext)
            if (w->m_pFirst)
                w->m_pFirst->SetAngle(angle, x, y);
        return;
    }
    if (angle == 0)
        return;
    // Repainting at the same angle and point reuses the context.
    if (m_bOwnsAngle && m_pAngle && m_pAngle->m_nAngle == angle && m_pAngle->m_nX == x && m_pAngle->m_nY == y)
        return;
    CAngleContext2* context = new CAngleContext2(angle, x, y);
    // The old context is deleted only after every node has been moved to the new one. The flag is
    // off meanwhile, or the walk over the chain would delete the old context first and it would be
    // freed twice.
    CAngleContext2* old = m_bOwnsAngle ? m_pAngle : nullptr;
    m_bOwnsAngle = false;
    SetAngle(context);
    delete old;
    m_bOwnsAngle = true;
}

void CBasicText2::SetAngle(CAngleContext2* context)
{
    for (CBasicText2* n = this; n; n = n->m_pNext) {
        // A subtree turned on its own before gives its rotation up to the tree's.
        if (n->m_bOwnsAngle && n->m_pAngle != context) {
            delete n->m_pAngle;
            n->m_bOwnsAngle = false;
        }
        n->m_pAngle = context;
        n->TurnOwn(context);
    }
}

void CBasicText2::TurnOwn(CAngleContext2* context)
{
    if (m_pSuperscript)
        m_pSuperscript->SetAngle(context);
    if (m_pSubscript)
        m_pSubscript->SetAngle(context);
}

// ---- Line breaking --------------------------------------------------------------------------

CBasicText2* CBasicText2::MakePiece(int from, int to)
{
    CBasicText2* piece = new CBasicText2(this, m_strText.Mid(from, to - from), m_bItalic, m_bBold);
    piece->m_strFace = m_strFace;
    piece->m_bFixedFace = m_bFixedFace;
    // Only one piece of a node reaches the end of its text, so the scripts appear once in the
    // broken text.
    if (to == m_strText.GetLength()) {
        // The piece that ends the text carries the raised and lowered trees,
        // shared with this node.
        piece->m_pSuperscript = m_pSuperscript;
        piece->m_pSubscript = m_pSubscript;
    }
    return piece;
}

// Cuts the chain into words that keep their trailing spaces; a word may span nodes. "ab cd ef"
// gives "ab ", "cd " and "ef"; the last is left open, so a following node "gh" joins it as one
// word. Each word started receives at least one piece. The new pieces have no size until SetSize
// is called.
void CBasicText2::SetBreaks()
{
    NoBreaks();
    CBreakesList2* head = nullptr;
    CBreakesList2* current = nullptr;
    auto startWord = [&]() {
        CBreakesList2* w = new CBreakesList2;
        if (current)
            current->m_pNext = w;
        else
            head = w;
        current = w;
    };
    // Breaking stops at the first node with empty text.
    for (CBasicText2* n = this; n && !n->m_strText.IsEmpty(); n = n->m_pNext) {
        const CString& text = n->m_strText;
        const int len = text.GetLength();
        std::vector<int> points;
        for (int i = 1; i < len; ++i)
            if (text[i] != ' ' && text[i - 1] == ' ')
                points.push_back(i);
        // A trailing space or a script closes the word at the end of the node, so the next node
        // starts a new one.
        if (text[len - 1] == ' ' || n->m_pSuperscript || n->m_pSubscript)
            points.push_back(len);
        if (!current || current->m_bComplete)
            startWord();
        if (points.empty()) {
            current->AddPiece(n->MakePiece(0, len));
            continue;
        }
        current->AddPiece(n->MakePiece(0, points[0]));
        current->m_bComplete = true;
        for (size_t k = 1; k < points.size(); ++k) {
            startWord();
            current->AddPiece(n->MakePiece(points[k - 1], points[k]));
            current->m_bComplete = true;
        }
        if (points.back() < len) {
            startWord();
            current->AddPiece(n->MakePiece(points.back(), len));
        }
    }
    m_pBreaks = head;
}

void CBasicText2::NoBreaks()
{
    if (!m_pBreaks)
        return;
    // The pieces must let go of the borrowed subtrees before they are deleted, or their
    // destructors would free trees that the original nodes still own.
    for (CBreakesList2* w = m_pBreaks; w; w = w->m_pNext)
        if (w->m_pFirst)
            w->m_pFirst->NullChildren();
    delete m_pBreaks;
    m_pBreaks = nullptr;
}

void CBasicText2::NullChildren()
{
    for (CBasicText2* n = this; n; n = n->m_pNext) {
        // A piece's subtrees may hold the rotation context owned by that piece's word; it is
        // cleared here because the context goes away with the word.
        if (n->m_pSuperscript)
            n->m_pSuperscript->SetAngle(static_cast<CAngleContext2*>(nullptr));
        if (n->m_pSubscript)
            n->m_pSubscript->SetAngle(static_cast<CAngleContext2*>(nullptr));
        n->m_pSuperscript = nullptr;
        n->m_pSubscript = nullptr;
    }
}

void CBasicText2::GetBreakedExtent(CMapDC* /*dc*/, RECT* rect)
{
    // The width has to be taken before the rectangle is overwritten with the result.
    const int64_t width = std::abs(int64_t(rect->right) - rect->left);
    const std::vector<BrokenLine> lines = FillLines(m_pBreaks, width, m_nFactor);
    // The -1 means that no line has been ended by a word that did not fit; the text then has at
    // most one line and its own width is used.
    int64_t right = -1, height = 0;
    for (const BrokenLine& line : lines) {
        if (line.ended)
            right = std::max(right, line.width);
        height += int64_t(line.bottom) - line.top;
    }
    if (right < 0)
        right = lines.empty() ? 0 : lines.front().width;
    const LONG top = m_pBreaks ? m_pBreaks->m_rect.top : 0;
    *rect = RECT{0, top, ClampToLong(right), ClampToLong(height)};
}

int CBasicText2::DrawBreaked(CMapDC* dc, const RECT* rect, int /*dir*/)
{
    const int64_t width = std::abs(int64_t(rect->right) - rect->left);
    const std::vector<BrokenLine> lines = FillLines(m_pBreaks, width, m_nFactor);
    CFont font;
    MakeFont(font);
    CNodeFontScope scope(dc, font);
    int64_t y = 0, widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const BrokenLine& line = lines[i];
        // The next line's y is the previous bottom less its own top: after a bottom of 24, a line
        // whose top is -4 is drawn at 28. The first line is drawn at the rectangle's top
        // unadjusted.
        if (i > 0)
            y -= line.top;
        int64_t x = rect->left;
        // Lines follow each other downward on the device whichever way y grows:
        // the line measures already carry the direction.
        for (CBreakesList2* w : line.words) {
            w->m_pFirst->Draw(dc, ClampToLong(x), Sum(rect->top, y), 1);
            x += Width(w->m_rect);
        }
        y += line.bottom;
        if (line.ended)
            widest = std::max(widest, line.width);
    }
    // Counts only lines ended by a word that did not fit, so a text that fits on one line returns
    // 0.
    return ClampToLong(widest);
}

// ---- Archive -----------------------------------------------------------------------------------

namespace RenderCore {

IndexText2LoadDepth::IndexText2LoadDepth(CArchive& ar)
{
    if (++t_loadDepth > kMaxStoredDepth) {
        // A constructor that throws gets no destructor call, so the count is taken back by hand.
        --t_loadDepth;
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
}

IndexText2LoadDepth::~IndexText2LoadDepth() { --t_loadDepth; }

CBasicText2* ReadIndexText2Child(CArchive& ar)
{
    CObject* child = ar.ReadObject(RUNTIME_CLASS(CBasicText2));
    // A back reference names an object read earlier. Accepting it would give one node two owners,
    // and so two deletes, or a loop in the tree.
    if (child && ar.LastObjectWasBackReference())
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return static_cast<CBasicText2*>(child);
}

} // namespace RenderCore

void CBasicText2::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order and types here must match the reading part below. Sizes and positions are not
        // stored, so a loaded text needs SetSize before it can be drawn.
        ar << m_strText << BYTE(m_bBold ? 1 : 0) << BYTE(m_bItalic ? 1 : 0) << m_strFace;
        ar.WriteObject(m_pSuperscript);
        ar.WriteObject(m_pSubscript);
        ar.WriteObject(m_pNext);
        return;
    }
    // The next node is read from within this call as well, so a long chain uses up depth just as
    // nested scripts do.
    RenderCore::IndexText2LoadDepth depth(ar);
    DeleteTrees();
    BYTE bold = 0, italic = 0;
    ar >> m_strText >> bold >> italic >> m_strFace;
    m_bBold = bold != 0;
    m_bItalic = italic != 0;
    // Each child is attached as soon as it is read, so if a later read throws, this node's
    // destructor still frees it.
    m_pSuperscript = RenderCore::ReadIndexText2Child(ar);
    m_pSubscript = RenderCore::ReadIndexText2Child(ar);
    m_pNext = RenderCore::ReadIndexText2Child(ar);
}
