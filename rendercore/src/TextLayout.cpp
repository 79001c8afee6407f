#include "TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "MarkupParser.h"
#include "rendercore/TextDevice.h"

namespace {

const double kPi = 3.141592653589793;
const int kBold = 700;
const char kGreekFace[] = "Symbol";
const char kSpecialFace[] = "Orvasym";

int TruncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(INT_MAX))
        return INT_MAX;
    if (x <= double(INT_MIN))
        return INT_MIN;
    return int(x);
}

int ClampToInt(long long x)
{
    return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, x)));
}

void SetFace(LOGFONT& lf, const char* face, int length)
{
    int n = std::min(length, LF_FACESIZE - 1);
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, face, size_t(std::max(n, 0)));
}

// Cosine and sine of an angle in degrees; exact at multiples of 90 degrees, so
// that truncating a turned position does not lose a unit to rounding noise.
void Turn(long long degrees, double& c, double& s)
{
    switch (((degrees % 360) + 360) % 360) {
    case 0: c = 1; s = 0; return;
    case 90: c = 0; s = 1; return;
    case 180: c = -1; s = 0; return;
    case 270: c = 0; s = -1; return;
    default: break;
    }
    const double theta = double(degrees) * kPi / 180.0;
    c = std::cos(theta);
    s = std::sin(theta);
}

bool IsLoneSpace(const CString& piece)
{
    return piece.GetLength() == 1 && piece[0] == ' ';
}

} // namespace

CTextLayout::CTextLayout(CTextDevice& device, const std::vector<CString>& words, const CTextLayoutSetup& setup)
    : m_device(device), m_words(words), m_setup(setup)
{
    Reset();
}

void CTextLayout::SetOrigin(int x, int y)
{
    m_setup.originX = x;
    m_setup.originY = y;
}

// Pen, lines and scripts back at the start; the line widths a measurement
// found stay for drawing.
void CTextLayout::Reset()
{
    std::vector<int> widths = std::move(m_state.lineWidths);
    m_state = State();
    m_state.font = m_setup.font;
    m_state.lineWidths = std::move(widths);
}

bool CTextLayout::Measure(SIZE& size, CString* error)
{
    m_drawing = false;
    Reset();
    m_state.lineWidths.clear();
    for (size_t i = 0; i < m_words.size(); ++i) {
        m_finalWord = i + 1 == m_words.size();
        if (!WalkWord(CMarkupParser(MarkupPass::Measuring).Parse(m_words[i]))) {
            m_finalWord = false;
            LayOutMessage(m_error);
            FinishMeasure(size, false);
            if (error)
                *error = m_error;
            return false;
        }
    }
    FinishMeasure(size, !m_words.empty());
    return true;
}

void CTextLayout::MeasureMessage(const CString& message, SIZE& size)
{
    m_drawing = false;
    Reset();
    m_state.lineWidths.clear();
    m_finalWord = false;
    LayOutMessage(message);
    FinishMeasure(size, false);
}

// The widest line (the last one without the final space word) and the number
// of lines, or the tallest glyph when tight.
void CTextLayout::FinishMeasure(SIZE& size, bool finalWordMeasured)
{
    State& s = m_state;
    m_lastLineWidth = std::max(0, finalWordMeasured ? s.lineWidth - m_setup.spaceWidth : s.lineWidth);
    int width = m_lastLineWidth;
    for (int w : s.lineWidths)
        width = std::max(width, w);
    if (finalWordMeasured && m_words.size() == 1) {
        s.breaks = -1;
        width = 0;
    }
    size.cx = width;
    size.cy = m_setup.tight ? s.tallest : ClampToInt((long long)(s.breaks + 1) * m_setup.lineHeight);
}

void CTextLayout::Draw()
{
    m_drawing = true;
    Reset();
    m_finalWord = false;
    int oldMode = m_device.SetBkMode(TRANSPARENT);
    // The final one-space word is measured only.
    for (size_t i = 0; i + 1 < m_words.size(); ++i) {
        if (!WalkWord(CMarkupParser(MarkupPass::Drawing).Parse(m_words[i]))) {
            LayOutMessage(m_error);
            break;
        }
    }
    m_device.SetBkMode(oldMode);
}

void CTextLayout::DrawMessage(const CString& message)
{
    m_drawing = true;
    Reset();
    m_finalWord = false;
    int oldMode = m_device.SetBkMode(TRANSPARENT);
    LayOutMessage(message);
    m_device.SetBkMode(oldMode);
}

// A message laid out as one word with the font and on the line in force.
void CTextLayout::LayOutMessage(const CString& message)
{
    const CString text = message;
    m_wordWidth = 0;
    m_wordStart = true;
    PlainText(text);
}

// Every walk returns false at an error node (its message kept in m_error) and
// undoes its own changes to the font and the script state on the way out, so
// that the message is laid out with the font and on the line of the word.
bool CTextLayout::WalkNodes(const std::vector<CMarkupNode>& nodes)
{
    for (const CMarkupNode& node : nodes)
        if (!WalkNode(node))
            return false;
    return true;
}

bool CTextLayout::WalkNode(const CMarkupNode& node)
{
    switch (node.kind) {
    case CMarkupNode::Text:
        PlainText(node.text);
        return true;
    case CMarkupNode::LineBreak:
        LineBreak();
        return true;
    case CMarkupNode::Style:
    case CMarkupNode::Font:
        return WalkGroup(node);
    case CMarkupNode::Superscript:
        return WalkScript(Super, node.children);
    case CMarkupNode::Subscript:
        return WalkScript(Sub, node.children);
    case CMarkupNode::Fraction:
        return WalkFraction(node);
    case CMarkupNode::Unknown:
        return true;
    case CMarkupNode::Error:
        m_error = node.text;
        return false;
    }
    return true;
}

// Styles and faces hold for the group's content; the font and underline in
// force before the group come back after it, so nested groups keep the style
// of the group around them.
bool CTextLayout::WalkGroup(const CMarkupNode& node)
{
    State& s = m_state;
    const LOGFONT savedFont = s.font;
    const int savedUnderline = s.underline;
    if (node.kind == CMarkupNode::Font) {
        SetFace(s.font, node.text.GetString(), node.text.GetLength());
    } else {
        switch (node.style) {
        case MarkupItalic: s.font.lfItalic = 1; break;
        case MarkupBold: s.font.lfWeight = kBold; break;
        case MarkupGreek: SetFace(s.font, kGreekFace, int(sizeof kGreekFace) - 1); break;
        case MarkupSpecial:
            SetFace(s.font, kSpecialFace, int(sizeof kSpecialFace) - 1);
            s.font.lfCharSet = ANSI_CHARSET;
            break;
        case MarkupUnderline: s.underline = 1; break;
        case MarkupDoubleUnderline: s.underline = 2; break;
        case MarkupDottedUnderline: s.underline = 3; break;
        default: break;
        }
    }
    bool ok = WalkNodes(node.children);
    s.font = savedFont;
    s.underline = savedUnderline;
    return ok;
}

void CTextLayout::LineBreak()
{
    State& s = m_state;
    if (!m_drawing) {
        s.lineWidths.push_back(s.penX);
        ++s.breaks;
    }
    ++s.lineIndex;
    s.lineY = ClampToInt((long long)m_setup.lineHeight * m_setup.down * s.lineIndex);
    s.penX = 0;
    s.lineWidth = 0;
}

void CTextLayout::ClearLevel(int level)
{
    if (level < 0 || level >= kLevels)
        return;
    for (int k = 0; k < 2; ++k) {
        m_state.start[k][size_t(level)] = 0;
        m_state.width[k][size_t(level)] = 0;
    }
}

// A superscript is set at half the height on the line's top; a subscript at 0.6
// of the height, lowered by 0.65 of it. A script that follows one of the other
// kind on the same level starts where that one started, and the text after the
// pair goes on after the wider of the two.
bool CTextLayout::WalkScript(Script kind, const std::vector<CMarkupNode>& content)
{
    State& s = m_state;
    const int other = 1 - kind;
    ++s.level;
    ++s.open[kind];
    const LONG savedHeight = s.font.lfHeight;
    const int savedLineY = s.lineY;
    if (kind == Super) {
        s.font.lfHeight = LONG(TruncToInt(savedHeight * 0.5));
    } else {
        s.lineY = ClampToInt(s.lineY + (long long)TruncToInt(std::fabs(double(savedHeight)) * m_setup.down * 0.65));
        s.font.lfHeight = LONG(TruncToInt(savedHeight * 0.6));
    }
    // The parser refuses deeper nesting; levels past the lists keep no state.
    const bool listed = s.level < kLevels;
    const size_t lv = size_t(std::min(s.level, kLevels - 1));
    // Starts are kept one up, so that 0 stands for "none recorded".
    int start = s.penX;
    if (listed && s.start[other][lv] != 0) {
        start = s.start[other][lv] - 1;
        s.penX = start;
    }
    if (listed)
        s.start[kind][lv] = ClampToInt((long long)start + 1);

    bool ok = WalkNodes(content);

    if (listed) {
        s.width[kind][lv] = s.penX - start;
        if (s.width[other][lv] > s.width[kind][lv])
            s.penX = ClampToInt((long long)s.start[other][lv] - 1 + s.width[other][lv]);
        if (s.width[other][lv] != 0)
            ClearLevel(int(lv));
    }
    --s.level;
    if (s.level == 0) {
        s.start[other].fill(0);
        s.width[other].fill(0);
        for (int l = 2; l < kLevels; ++l) {
            s.start[kind][size_t(l)] = 0;
            s.width[kind][size_t(l)] = 0;
        }
    }
    --s.open[kind];
    s.font.lfHeight = savedHeight;
    s.lineY = savedLineY;
    return ok;
}

// The width of a script's content laid out on its own from pen x 0, leaving
// every part of the state as it was.
int CTextLayout::MeasureAlone(Script kind, const std::vector<CMarkupNode>& content)
{
    const State saved = m_state;
    const bool savedDrawing = m_drawing;
    const CString savedError = m_error;
    m_drawing = false;
    ClearLevel(m_state.level + 1);
    m_state.penX = 0;
    WalkScript(kind, content);
    int width = m_state.penX;
    m_state = saved;
    m_drawing = savedDrawing;
    m_error = savedError;
    return width;
}

// The numerator stacked as a superscript over the denominator as a subscript,
// the narrower one centred on the wider, and a bar at half the line height.
bool CTextLayout::WalkFraction(const CMarkupNode& node)
{
    State& s = m_state;
    const int x0 = s.penX;
    const int nw = MeasureAlone(Super, node.children);
    const int dw = MeasureAlone(Sub, node.children2);
    // The two parts pair with each other, not with a script just before.
    ClearLevel(s.level + 1);
    if (!m_drawing)
        return WalkScript(Sub, node.children2) && WalkScript(Super, node.children);

    s.fractionOffset = dw < nw ? (nw - dw) / 2 : 0;
    bool ok = WalkScript(Sub, node.children2);
    if (ok) {
        s.fractionOffset = nw < dw ? (dw - nw) / 2 : 0;
        ok = WalkScript(Super, node.children);
    }
    s.fractionOffset = 0;
    s.penX = ClampToInt((long long)x0 + std::max(nw, dw));
    if (ok)
        DrawFractionBar(x0, std::max(nw, dw));
    return ok;
}

// No script open: the first-level script entries belong to a pair that is over.
void CTextLayout::ForgetFirstLevelScripts()
{
    State& s = m_state;
    if (!m_drawing && s.level == 0 && s.width[Super][1] != 0 && s.width[Sub][1] != 0) {
        s.penX += std::abs(s.width[Super][1] - s.width[Sub][1]);
        s.width[Super][1] = s.width[Sub][1] = 0;
    }
    if (s.open[Super] + s.open[Sub] == 0)
        ClearLevel(1);
}

void CTextLayout::PlainText(const CString& text)
{
    ForgetFirstLevelScripts();
    if (text.IsEmpty())
        return;
    m_device.PushFont(m_state.font);
    if (m_drawing)
        DrawPiece(text);
    else
        MeasurePiece(text);
    m_wordStart = false;
    m_device.PopFont();
}

// Overhangs of a piece: how far its first glyph reaches left of the pen and its
// last glyph right of its advance; the previous piece's values when the device
// cannot tell.
void CTextLayout::Overhangs(const CString& piece, int& left, int& right)
{
    State& s = m_state;
    int a = 0, c = 0;
    if (m_device.GetCharOverhangs(BYTE(piece[0]), m_setup.floatingWidths, a, c))
        s.lastLeft = a < 0 ? -a : 0;
    if (m_device.GetCharOverhangs(BYTE(piece[piece.GetLength() - 1]), m_setup.floatingWidths, a, c))
        s.lastRight = c < 0 ? -c : 0;
    left = s.lastLeft;
    right = s.lastRight;
}

// Lines break only between words (at spaces outside braces and brackets),
// outside scripts, once something stands on the line's left; the final space
// word never starts a line of its own.
bool CTextLayout::MayWrap() const
{
    const State& s = m_state;
    return m_wordStart && !m_noWrap && !m_finalWord && s.open[Super] + s.open[Sub] == 0 &&
           !(m_setup.format & DT_SINGLELINE) && s.pieces > 0;
}

// A word goes to the next line when it does not fit on this one as a whole.
bool CTextLayout::Overflows(int full) const
{
    return (long long)m_setup.wrapWidth < (long long)m_state.penX + std::max(full, m_wordWidth);
}

// The width of a word laid out on its own, unwrapped.
int CTextLayout::WordWidth(const std::vector<CMarkupNode>& nodes)
{
    const State saved = m_state;
    const bool savedDrawing = m_drawing, savedNoWrap = m_noWrap;
    const CString savedError = m_error;
    m_drawing = false;
    m_noWrap = true;
    m_state.penX = 0;
    WalkNodes(nodes);
    const int width = m_state.penX;
    m_state = saved;
    m_drawing = savedDrawing;
    m_noWrap = savedNoWrap;
    m_error = savedError;
    return width;
}

bool CTextLayout::WalkWord(const std::vector<CMarkupNode>& nodes)
{
    m_wordWidth = m_finalWord ? 0 : WordWidth(nodes);
    m_wordStart = true;
    return WalkNodes(nodes);
}

void CTextLayout::MeasurePiece(const CString& piece)
{
    State& s = m_state;
    const int e = m_device.GetTextExtent(piece).cx;
    if (m_setup.tight) {
        for (int i = 0; i < piece.GetLength(); ++i) {
            int box = 0, top = 0;
            if (piece[i] != ' ' && m_device.GetGlyphBox(BYTE(piece[i]), box, top))
                s.tallest = std::max(s.tallest, box);
        }
    }
    int l = 0, r = 0;
    Overhangs(piece, l, r);
    const long long full = (long long)e + l + r;
    s.penX = ClampToInt((long long)s.penX + l);
    if (MayWrap() && Overflows(ClampToInt(full))) {
        s.lineWidths.push_back(s.lineWidth);
        ++s.lineIndex;
        ++s.breaks;
        s.penX = l;
    }
    s.penX = ClampToInt(s.penX - l + full);
    s.lineWidth = s.penX;
    if (!IsLoneSpace(piece))
        ++s.pieces;
}

// tmAscent minus the highest glyph top of the piece's non-space characters.
int CTextLayout::TightCorrection(const CString& piece)
{
    TEXTMETRIC tm{};
    if (!m_device.GetTextMetrics(tm))
        return 0;
    bool any = false;
    int highest = 0;
    for (int i = 0; i < piece.GetLength(); ++i) {
        int box = 0, top = 0;
        if (piece[i] != ' ' && m_device.GetGlyphBox(BYTE(piece[i]), box, top)) {
            highest = any ? std::max(highest, top) : top;
            any = true;
        }
    }
    return any ? tm.tmAscent - highest : 0;
}

// The shift of the current line for centred or right-aligned text, against the
// line's measured width.
int CTextLayout::LineOffset() const
{
    const State& s = m_state;
    if (!(m_setup.format & (DT_CENTER | DT_RIGHT)))
        return 0;
    const int w = s.lineIndex >= 0 && size_t(s.lineIndex) < s.lineWidths.size() ? s.lineWidths[size_t(s.lineIndex)]
                                                                                 : m_lastLineWidth;
    const long long wrap = m_setup.wrapWidth;
    if (m_setup.format & DT_CENTER)
        return ClampToInt((wrap - w) / 2);
    return ClampToInt(wrap - w - m_setup.indent);
}

void CTextLayout::DrawPiece(const CString& piece)
{
    State& s = m_state;
    const int e = m_device.GetTextExtent(piece).cx;
    const int tightCorrection = m_setup.tight ? TightCorrection(piece) : 0;
    int l = 0, r = 0;
    Overhangs(piece, l, r);
    s.penX = ClampToInt((long long)s.penX + l);
    const int full = ClampToInt((long long)e + l + r);
    if (MayWrap() && Overflows(full)) {
        ++s.lineIndex;
        s.lineY = ClampToInt((long long)m_setup.lineHeight * m_setup.down * s.lineIndex);
        s.penX = l;
    }
    s.lineOffset = LineOffset();
    const int u = ClampToInt((long long)s.fractionOffset + s.lineOffset + s.penX);
    const int v = ClampToInt(s.lineY - (long long)tightCorrection * m_setup.down);
    const POINT at = Place(u, v);
    m_device.TextOut(at.x, at.y, piece);
    if (s.underline)
        DrawUnderline(full - l);
    s.penX = ClampToInt((long long)s.penX + full - l);
    if (!IsLoneSpace(piece))
        ++s.pieces;
}

// A point of the text's own frame (u along the line, v down across lines) on
// the device: turned about the origin by the painting angle, which turns the
// other way where logical y grows upward.
POINT CTextLayout::Place(int u, int v) const
{
    if (m_setup.angle == 0)
        return POINT{ClampToInt((long long)m_setup.originX + u), ClampToInt((long long)m_setup.originY + v)};
    double c, sn;
    Turn(m_setup.down * m_setup.angle, c, sn);
    return POINT{TruncToInt(u * c + m_setup.originX - sn * v), TruncToInt(sn * u + m_setup.originY + v * c)};
}

void CTextLayout::DrawUnderline(int length)
{
    const State& s = m_state;
    const int lh = m_setup.lineHeight;
    const int gap = m_setup.underlineGap;
    const int down = m_setup.down;
    int offset;
    if (m_setup.angle == 0)
        offset = lh - TruncToInt(gap * 0.7);
    else if (m_setup.angle % 90 != 0)
        offset = lh;
    else
        offset = lh - gap / 2;
    const int u = ClampToInt((long long)s.lineOffset + s.penX);
    const int v = ClampToInt(s.lineY + (long long)offset * down);
    const int style = s.underline == 3 ? PS_DOT : PS_SOLID;
    m_device.DrawLine(Place(u, v), Place(ClampToInt((long long)u + length), v), style);
    if (s.underline == 2) {
        // The second line of a double underline, a tenth of the line height
        // (at least two units) above the first.
        const int v2 = ClampToInt(v - (long long)std::max(2, lh / 10) * down);
        m_device.DrawLine(Place(u, v2), Place(ClampToInt((long long)u + length), v2), PS_SOLID);
    }
}

void CTextLayout::DrawFractionBar(int x0, int length)
{
    const State& s = m_state;
    const int b = m_setup.down * (m_setup.lineHeight - m_setup.underlineGap / 2) / 2;
    const int u = ClampToInt((long long)s.lineOffset + x0);
    const int v = ClampToInt((long long)s.lineY + b);
    m_device.DrawLine(Place(u, v), Place(ClampToInt((long long)u + length), v), PS_SOLID);
}
