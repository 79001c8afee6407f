/*
 * Measures and draws index text: a chain of nodes linked by m_pNext, where a node may carry
 * superscript and subscript trees. SetSize has to come first, since it stores the ascents that the
 * layout uses. SetBreaks cuts the chain into word units for wrapping, after which SetSize must run
 * again to fill in their extents. Measuring and drawing share one node font through static state,
 * so FontCall brackets such calls and puts the caller's font back. A static object at the end
 * enters the extent and drawing functions in the layout table.
 */
#include "rendercore/BasicText.h"

#include <algorithm>
#include <cstring>

#include "framework/Archive.h"
#include "framework/Exception.h"
#include "gdi/DC.h"
#include "gdi/Font.h"
#include "rendercore/AngleContext.h"
#include "rendercore/BreakesList.h"
#include "rendercore/MapDC.h"
#include "rendercore/TextLayoutOps.h"

IMPLEMENT_SERIAL(CBasicText, CObject, 1)

CFont* CBasicText::m_pCurrentFont = nullptr;

namespace {

// Stored trees nest one level per child or sibling; deeper ones are refused.
constexpr int kMaxStoredDepth = 1000;
// Counts nested Serialize calls while loading, separately for each thread.
thread_local int t_loadDepth = 0;

// How many measuring or drawing calls are running: the outermost one restores
// the caller's font.
int s_fontDepth = 0;
// Noted by the first font selection of an outermost call. Null makes FontCall fall back to the
// stock system font.
CFont* s_callerFont = nullptr;

// Selects the node's font on the context, destroying the previous node font.
void SelectNodeFont(CMapDC* dc, const CBasicText& node)
{
    LOGFONT lf{};
    lf.lfHeight = LONG(node.m_nSize);
    lf.lfEscapement = node.m_pAngle ? node.m_pAngle->m_nAngle : 0;
    lf.lfWeight = node.m_bBold ? 700 : 400;
    lf.lfItalic = node.m_bItalic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // One character less than the array is copied into the zeroed structure, so a long face name
    // still ends in a null.
    std::strncpy(lf.lfFaceName, node.m_strFace.GetString(), LF_FACESIZE - 1);
    auto* font = new CFont;
    font->CreateFontIndirect(&lf);
    CFont* previous = dc->SelectObject(font);
    // The old node font is deleted only now that the new one has replaced it on the context. With
    // no old node font, what was selected before is the caller's.
    if (CBasicText::m_pCurrentFont)
        delete CBasicText::m_pCurrentFont;
    else
        s_callerFont = previous;
    CBasicText::m_pCurrentFont = font;
}

// Opens and closes one measuring or drawing call; the outermost one puts the
// caller's font back and destroys the last node font.
class FontCall {
public:
    explicit FontCall(CMapDC* dc) : m_dc(dc) { ++s_fontDepth; }
    ~FontCall()
    {
        // An inner call leaves the node font selected for the outer one, and a call that selected
        // no font has nothing to restore.
        if (--s_fontDepth > 0 || !CBasicText::m_pCurrentFont)
            return;
        m_dc->SelectObject(s_callerFont ? s_callerFont
                                         : CFont::FromHandle(HFONT(::GetStockObject(SYSTEM_FONT))));
        delete CBasicText::m_pCurrentFont;
        CBasicText::m_pCurrentFont = nullptr;
        s_callerFont = nullptr;
    }
    // A copy would lower the depth a second time and release the font too early.
    FontCall(const FontCall&) = delete;
    FontCall& operator=(const FontCall&) = delete;

private:
    CMapDC* m_dc;
};

// Measures with whatever font is selected, so the node's font must be selected first.
int TextWidth(CMapDC* dc, const CString& text)
{
    if (text.IsEmpty())
        return 0;
    SIZE size{0, 0};
    dc->GetTextSize(text, &size);
    return size.cx;
}

// Child trees are shifted by half the ascent of their first node. This centres a superscript's
// ascent on the parent's ascent line and a subscript's on the parent's baseline.
int HalfAscent(const CBasicText* tree) { return MulDiv(tree->m_nAscent, 1, 2); }

// Sizes one chain (no break list) and its child trees.
void SizeChain(CBasicText* node, CMapDC* dc, int size)
{
    for (; node; node = node->m_pNext) {
        node->m_nSize = UINT(size);
        SelectNodeFont(dc, *node);
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        node->m_nAscent = tm.tmAscent;
        node->m_nDescent = tm.tmDescent;
        // Each level down has seven tenths of the size above it: 100, 70, 49. Siblings keep the
        // same size.
        const int childSize = MulDiv(size, 7, 10);
        if (node->m_pSuperscript)
            SizeChain(node->m_pSuperscript, dc, childSize);
        if (node->m_pSubscript)
            SizeChain(node->m_pSubscript, dc, childSize);
    }
}

// The extent of one chain with its origin at (x, y), y growing upward.
RECT ChainExtent(const CBasicText* node, CMapDC* dc, int x, int y)
{
    // The all-zero rectangle counts as empty, so the first union simply takes the node's own box.
    RECT acc{0, 0, 0, 0};
    for (; node; node = node->m_pNext) {
        SelectNodeFont(dc, *node);
        const int w = TextWidth(dc, node->m_strText);
        const RECT own{x, y + node->m_nAscent, x + w, y - node->m_nDescent};
        CBasicText::UnionRect(&acc, &acc, &own);
        if (const CBasicText* sup = node->m_pSuperscript) {
            RECT r = ChainExtent(sup, dc, x + w, y + node->m_nAscent - HalfAscent(sup));
            CBasicText::UnionRect(&acc, &acc, &r);
        }
        if (const CBasicText* sub = node->m_pSubscript) {
            RECT r = ChainExtent(sub, dc, x + w, y - HalfAscent(sub));
            CBasicText::UnionRect(&acc, &acc, &r);
        }
        // The next node starts after the widest of the text and both child trees, matching the
        // advance in DrawChain.
        x = acc.right;
    }
    return acc;
}

// Draws one chain from (x, y) and returns its width.
int DrawChain(const CBasicText* node, CMapDC* dc, int x, int y, int dir)
{
    const int start = x;
    for (; node; node = node->m_pNext) {
        SelectNodeFont(dc, *node);
        const int w = TextWidth(dc, node->m_strText);
        // Layout runs along an unturned baseline. Only the output position is turned, while the
        // font's escapement turns the characters themselves.
        int px = x, py = y;
        if (node->m_pAngle)
            node->m_pAngle->Turn(px, py, dir);
        dc->TextOut(px, py, node->m_strText.GetString(), node->m_strText.GetLength());
        // Both child trees start at the same x, so only the wider one counts: text 40, superscript
        // 12 and subscript 20 advance x by 60.
        int widest = 0;
        if (const CBasicText* sup = node->m_pSuperscript)
            widest = DrawChain(sup, dc, x + w, y + (node->m_nAscent - HalfAscent(sup)) * dir, dir);
        if (const CBasicText* sub = node->m_pSubscript)
            widest = std::max(widest, DrawChain(sub, dc, x + w, y - HalfAscent(sub) * dir, dir));
        x += w + widest;
    }
    return x - start;
}

// One line of units laid greedily into a width.
struct Line {
    const CBreakesList* first = nullptr;
    int count = 0;
    int width = 0;
    int top = 0;
    int bottom = 0;
};

std::vector<Line> LayLines(const CBreakesList* unit, int width)
{
    std::vector<Line> lines;
    for (; unit; unit = unit->m_pNext) {
        // This is the extent stored by SetSize; nothing is measured here.
        const RECT& e = unit->m_rcExtent;
        const int w = e.right - e.left;
        // A unit wider than the whole width still gets a line to itself. Units of 30, 40 and 50 in
        // a width of 80 give lines of 70 and 50.
        if (lines.empty() || lines.back().width + w > width) {
            lines.push_back(Line{unit, 0, 0, e.top, e.bottom});
        }
        Line& line = lines.back();
        ++line.count;
        line.width += w;
        // In these extents y grows upward, so the highest top and the lowest bottom bound the
        // line.
        line.top = std::max(line.top, int(e.top));
        line.bottom = std::min(line.bottom, int(e.bottom));
    }
    return lines;
}

// Whether the character at i of a chain's running text starts a word.
bool StartsWord(char previous, char c) { return c != ' ' && previous == ' '; }

// Copies the node's look and shares its angle context. The ascent and descent are not copied, so
// pieces need SetSize before use.
CBasicText* Piece(const CBasicText& node, const CString& text)
{
    auto* piece = new CBasicText(node.m_pParent, text, node.m_bItalic != 0, node.m_bBold != 0);
    piece->m_strFace = node.m_strFace;
    piece->m_nSize = node.m_nSize;
    piece->m_pAngle = node.m_pAngle;
    return piece;
}

} // namespace

CBasicText::CBasicText() = default;

CBasicText::CBasicText(CBasicText* parent, const CString& text, bool italic, bool bold)
    : m_bBold(bold ? 1 : 0), m_bItalic(italic ? 1 : 0), m_strText(text), m_pParent(parent)
{
}

CBasicText::~CBasicText()
{
    // The units go first, because their pieces point at the same child trees that are deleted
    // below.
    NoBreaks();
    if (m_bOwnsAngle) {
        CAngleContext* angle = m_pAngle;
        // Clears the pointer throughout the tree before the context is destroyed, so that no node
        // keeps a dangling one.
        SetAngleContext(nullptr);
        delete angle;
    }
    delete m_pSuperscript;
    delete m_pSubscript;
    // Siblings one after the other, so a long chain does not nest destructors.
    CBasicText* next = m_pNext;
    m_pNext = nullptr;
    while (next) {
        CBasicText* after = next->m_pNext;
        // Unlinking the sibling keeps its destructor from walking the rest of the chain, which
        // this loop still holds in after.
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

// Spreads one shared context over siblings, child trees and break units. Ownership is left to the
// caller, as m_bOwnsAngle is not touched.
void CBasicText::SetAngleContext(CAngleContext* context)
{
    for (CBasicText* node = this; node; node = node->m_pNext) {
        node->m_pAngle = context;
        if (node->m_pSuperscript)
            node->m_pSuperscript->SetAngleContext(context);
        if (node->m_pSubscript)
            node->m_pSubscript->SetAngleContext(context);
        for (CBreakesList* unit = node->m_pBreaks; unit; unit = unit->m_pNext)
            if (unit->m_pFirst)
                unit->m_pFirst->SetAngleContext(context);
    }
}

void CBasicText::SetAngle(int angle, int x, int y)
{
    if (angle == 0)
        return;
    CAngleContext* old = m_bOwnsAngle ? m_pAngle : nullptr;
    SetAngleContext(new CAngleContext(angle, x, y));
    m_bOwnsAngle = true;
    // Deleted last, when the whole tree already points at the new context.
    delete old;
}

void CBasicText::SetSize(CMapDC* dc, int size)
{
    if (!dc)
        return;
    FontCall call(dc);
    if (!m_pBreaks) {
        SizeChain(this, dc, size);
        return;
    }
    // Only the pieces are sized here, and the child trees are reached through them. This node's
    // own m_nSize stays as it was, which is why GetExtent and Draw also test m_pBreaks.
    for (CBreakesList* unit = m_pBreaks; unit; unit = unit->m_pNext) {
        SizeChain(unit->m_pFirst, dc, size);
        unit->m_rcExtent = unit->m_pFirst ? ChainExtent(unit->m_pFirst, dc, 0, 0) : RECT{0, 0, 0, 0};
    }
}

int CBasicText::GetAscent() const { return m_pBreaks || m_nSize == 0 ? 0 : m_nAscent; }

// With break units, rc is also input: its width on entry is the wrap width. A plain chain ignores
// what rc held.
void CBasicText::GetExtent(CMapDC* dc, RECT* rc)
{
    if (!rc)
        return;
    if (!dc || (m_nSize == 0 && !m_pBreaks)) {
        *rc = RECT{0, 0, 0, 0};
        return;
    }
    if (m_pBreaks) {
        const std::vector<Line> lines = LayLines(m_pBreaks, rc->right - rc->left);
        int widest = 0, height = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.width);
            height += line.bottom - line.top;
        }
        const int top = lines.empty() ? 0 : lines.front().top;
        *rc = RECT{0, top, widest, top + height};
        return;
    }
    FontCall call(dc);
    *rc = ChainExtent(this, dc, 0, 0);
}

// Takes rc's top as the first baseline and its top left corner as the centre of rotation. The
// rectangle's width matters only for wrapping, and the return value is always 0.
int CBasicText::Draw(CMapDC* dc, const RECT* rc, int dir, int angle)
{
    if (!dc || !rc || (m_nSize == 0 && !m_pBreaks))
        return 0;
    FontCall call(dc);
    SetAngle(angle, rc->left, rc->top);
    // The y handed to TextOut is a baseline, so the alignment has to agree for mixed sizes to line
    // up.
    const UINT oldAlign = dc->SetTextAlign(TA_BASELINE);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (!m_pBreaks) {
        DrawChain(this, dc, rc->left, rc->top, dir);
    } else {
        int baseline = rc->top;
        const std::vector<Line> lines = LayLines(m_pBreaks, rc->right - rc->left);
        for (size_t k = 0; k < lines.size(); ++k) {
            // Baselines lie apart by the depth of the line above plus the height of this one: a
            // bottom of -4 and a top of 12 give 16, subtracted when y grows upward and added
            // otherwise.
            if (k > 0)
                baseline -= dir * (-lines[k - 1].bottom + lines[k].top);
            int x = rc->left;
            const CBreakesList* unit = lines[k].first;
            for (int u = 0; u < lines[k].count; ++u, unit = unit->m_pNext) {
                DrawChain(unit->m_pFirst, dc, x, baseline, dir);
                x += unit->m_rcExtent.right - unit->m_rcExtent.left;
            }
        }
    }
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
    return 0;
}

void CBasicText::SetBreaks()
{
    NoBreaks();
    auto* first = new CBreakesList;
    CBreakesList* unit = first;
    // Carried across nodes, so a word whose letters are spread over several nodes stays in one
    // unit.
    char previous = 0;
    for (const CBasicText* node = this; node; node = node->m_pNext) {
        const CString& text = node->m_strText;
        int start = 0;
        for (int i = 0; i < text.GetLength(); ++i) {
            // Spaces stay with the word before them: "ab  cd" becomes "ab  " and "cd". The second
            // condition prevents closing a unit that would be empty.
            if (StartsWord(previous, text[i]) && (unit->m_pFirst || i > start)) {
                if (i > start)
                    unit->Add(Piece(*node, text.Mid(start, i - start)));
                unit->m_bClosed = true;
                unit->m_pNext = new CBreakesList;
                unit = unit->m_pNext;
                start = i;
            }
            previous = text[i];
        }
        // The piece that ends the node's text takes the node's child trees.
        CBasicText* last = Piece(*node, text.Mid(start));
        last->m_pSuperscript = node->m_pSuperscript;
        last->m_pSubscript = node->m_pSubscript;
        // Added even when its text is empty, so that a node's child trees are never lost from the
        // units.
        unit->Add(last);
    }
    unit->m_bClosed = true;
    m_pBreaks = first;
}

void CBasicText::NoBreaks()
{
    delete m_pBreaks;
    m_pBreaks = nullptr;
}

// Forgets the child trees without deleting them, as suits a chain that only borrows them, such as
// the pieces made by SetBreaks.
void CBasicText::DetachChildren()
{
    for (CBasicText* node = this; node; node = node->m_pNext) {
        node->m_pSuperscript = nullptr;
        node->m_pSubscript = nullptr;
    }
}

// Like DetachChildren, but first takes the angle context away from the child trees, which may
// outlive it.
void CBasicText::NullChildren()
{
    for (CBasicText* node = this; node; node = node->m_pNext) {
        if (node->m_pSuperscript)
            node->m_pSuperscript->SetAngleContext(nullptr);
        if (node->m_pSubscript)
            node->m_pSubscript->SetAngleContext(nullptr);
        node->m_pSuperscript = nullptr;
        node->m_pSubscript = nullptr;
    }
}

int CBasicText::IsRectEmpty(const RECT* rc)
{
    // Two zero edges on one axis are enough, whatever the other axis holds: left 0, top 12, right
    // 0, bottom -3 is empty.
    return (rc->top == 0 && rc->bottom == 0) || (rc->left == 0 && rc->right == 0) ? 1 : 0;
}

// Joins rectangles whose y grows upward. The result is built before it is stored, so out may be
// the same rectangle as a or b.
void CBasicText::UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (IsRectEmpty(a)) {
        *out = *b;
        return;
    }
    *out = RECT{std::min(a->left, b->left), std::max(a->top, b->top), std::max(a->right, b->right),
                std::min(a->bottom, b->bottom)};
}

// Treats pt as the top left corner of the text and puts the baseline in the result's top, where
// Draw expects it. For an extent of top 12, right 40, bottom -4 at (100, 200) with dir -1, the
// result is 100, 212, 140, 216.
void CBasicText::PrepareDrawRect(RECT* out, const RECT* extent, POINT pt, int dir)
{
    *out = RECT{pt.x, pt.y - dir * extent->top, pt.x + extent->right,
                pt.y - dir * (extent->top - extent->bottom)};
}

namespace {

// Reads one owned child or sibling: a back reference would give a node two owners.
CBasicText* ReadOwned(CArchive& ar)
{
    CObject* ob = ar.ReadObject(RUNTIME_CLASS(CBasicText));
    if (ob && ar.LastObjectWasBackReference())
        throw new CArchiveException(CArchiveException::badIndex);
    return static_cast<CBasicText*>(ob);
}

void SetChainParent(CBasicText* chain, CBasicText* parent)
{
    for (; chain; chain = chain->m_pNext)
        chain->m_pParent = parent;
}

} // namespace

// Stores text, style and links only, in the same order both ways. Sizes, angle and break units are
// not kept, so a loaded tree needs SetSize before it can be measured.
void CBasicText::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strText << m_bBold << m_bItalic << m_strFace;
        ar.WriteObject(m_pSuperscript);
        ar.WriteObject(m_pSubscript);
        ar.WriteObject(m_pNext);
        return;
    }
    // Siblings count as levels too, because each node reads its successor from within its own
    // Serialize.
    if (t_loadDepth >= kMaxStoredDepth)
        throw new CArchiveException(CArchiveException::badIndex);
    struct Depth {
        Depth() { ++t_loadDepth; }
        // The destructor lowers the count even when reading throws, so a failed load does not
        // shorten the limit for the next one.
        ~Depth() { --t_loadDepth; }
    } depth;
    ar >> m_strText >> m_bBold >> m_bItalic >> m_strFace;
    m_pSuperscript = ReadOwned(ar);
    SetChainParent(m_pSuperscript, this);
    m_pSubscript = ReadOwned(ar);
    SetChainParent(m_pSubscript, this);
    m_pNext = ReadOwned(ar);
    // The parent may not be known yet at this point; the enclosing node sets it for the whole
    // chain once its child has been read.
    SetChainParent(m_pNext, m_pParent);
}

// The drawing contexts measure and draw index text through this tree.
namespace {

void IndexExtentOnContext(CBasicText& text, CMapDC& dc, RECT* e) { text.GetExtent(&dc, e); }
int IndexDrawOnContext(CBasicText& text, CMapDC& dc, const RECT* rc, int dir, int angle)
{
    return text.Draw(&dc, rc, dir, angle);
}

struct IndexTextOps {
    IndexTextOps()
    {
        // Starts from the current table and replaces two entries, so operations installed by
        // others stay in place.
        RenderCore::TextLayoutOps ops = RenderCore::GetTextLayoutOps();
        ops.indexExtent = &IndexExtentOnContext;
        ops.indexDraw = &IndexDrawOnContext;
        RenderCore::SetTextLayoutOps(&ops);
    }
} const s_indexTextOps;

} // namespace
