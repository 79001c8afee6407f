#include "rendercore/BasicText3.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include "MarkupNormalizer.h"
#include "MarkupTokenizer.h"
#include "MapDCTextDevice.h"
#include "TextLayout.h"
#include "framework/Archive.h"
#include "framework/Codepage.h"
#include "rendercore/TextDevice.h"
#include "rendercore/TextLayoutOps.h"

IMPLEMENT_SERIAL(CBasicText3, CObject, 1)

namespace {

const char kDefaultFace[] = "Arial Narrow";
// Font heights are kept within this many logical units, so that sizes, scripts
// and extents stay well inside int.
const int kMaxFontHeight = 1 << 20;
// The capital letter is measured on a font this high in MM_HIMETRIC.
const int kProbeHeight = 1000;

LONG ClampHeight(double h)
{
    if (std::isnan(h))
        return 0;
    return LONG(std::max(-double(kMaxFontHeight), std::min(double(kMaxFontHeight), std::trunc(h))));
}

void CopyFace(LOGFONT& lf, const char* face)
{
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face ? face : "", LF_FACESIZE - 1);
}

// Angles in (-180, 180], so that 270 and -90 place a rectangle's text alike.
int NormalizedAngle(int angle)
{
    int a = angle % 360;
    if (a > 180)
        a -= 360;
    if (a <= -180)
        a += 360;
    return a;
}

} // namespace

CBasicText3::CBasicText3() : CBasicText3("", CString(kDefaultFace)) {}

CBasicText3::CBasicText3(const char* text) : CBasicText3(text, CString(kDefaultFace)) {}

CBasicText3::CBasicText3(const char* text, CString face)
    : m_strText(text),
      m_bFloatingWidths(true),
      m_nUnderlineGap(0),
      m_nSpaceWidth(0),
      m_bNotNormalized(true),
      m_pDevice(nullptr),
      m_nDown(1),
      m_nLineHeight(0),
      m_nIndent(0),
      m_nAngle(0),
      m_nFormat(kNoTextFormat)
{
    InitFonts(face.GetString());
}

CBasicText3::CBasicText3(const char* text, CTextDevice& device, const LOGFONT* font)
    : CBasicText3(text, CString(kDefaultFace))
{
    AdoptFont(font);
    TakeLineMetrics(device);
}

CBasicText3::CBasicText3(const char* text, CMapDC* dc, LOGFONT* font) : CBasicText3(text, CString(kDefaultFace))
{
    AdoptFont(font);
    if (dc) {
        CMapDCTextDevice device(dc);
        TakeLineMetrics(device);
    }
}

void CBasicText3::AdoptFont(const LOGFONT* font)
{
    if (!font)
        return;
    m_lfBase = *font;
    m_lfBase.lfFaceName[LF_FACESIZE - 1] = '\0';
    if (m_lfBase.lfHeight > 0)
        m_lfBase.lfHeight = -m_lfBase.lfHeight;
    m_lfBase.lfHeight = ClampHeight(m_lfBase.lfHeight);
    m_lfWork = m_lfBase;
}

CBasicText3::~CBasicText3() = default;

// All zero but the Cyrillic character set, TrueType precision and the Swiss family.
void CBasicText3::InitFonts(const char* face)
{
    std::memset(&m_lfBase, 0, sizeof m_lfBase);
    m_lfBase.lfCharSet = RUSSIAN_CHARSET;
    m_lfBase.lfOutPrecision = OUT_TT_PRECIS;
    m_lfBase.lfPitchAndFamily = FF_SWISS;
    CopyFace(m_lfBase, face);
    m_lfWork = m_lfBase;
}

void CBasicText3::SetFontName(CString face)
{
    CopyFace(m_lfBase, face.GetString());
    m_lfWork = m_lfBase;
}

int CBasicText3::GetSize() const
{
    return std::abs(int(m_lfBase.lfHeight));
}

void CBasicText3::SetAngle(int degrees)
{
    const LONG tenths = LONG(std::max(-3600000, std::min(3600000, degrees)) * 10);
    m_lfBase.lfEscapement = m_lfBase.lfOrientation = tenths;
    m_lfWork = m_lfBase;
    m_nAngle = -degrees;
}

// The painting angle goes into the working font only, so that the base font
// keeps what SetAngle gave it.
void CBasicText3::PrepareAngle(int degrees)
{
    degrees = std::max(-360000, std::min(360000, degrees));
    m_lfBase.lfEscapement = m_lfBase.lfOrientation = LONG(degrees * 10);
    m_lfWork.lfEscapement = m_lfWork.lfOrientation = LONG(degrees * 10);
    m_nAngle = -degrees;
}

// The black-box height of the upper-cased first character on a font
// kProbeHeight high, upright; 0 when there is none.
int CBasicText3::CapitalHeight(CTextDevice& device)
{
    if (m_strText.IsEmpty())
        return 0;
    LOGFONT probe = m_lfWork;
    probe.lfHeight = -kProbeHeight;
    probe.lfWidth = 0;
    probe.lfEscapement = probe.lfOrientation = 0;
    device.PushFont(probe);
    int box = 0, top = 0;
    if (!device.GetGlyphBox(cp1251::ToUpper(BYTE(m_strText[0])), box, top))
        box = 0;
    device.PopFont();
    return box;
}

void CBasicText3::SetSize(CMapDC* dc, int size)
{
    if (!dc)
        return;
    CMapDCTextDevice device(dc);
    SetSize(device, size);
}

void CBasicText3::PaintText(CMapDC* dc, int x, int y, int degrees, int tight)
{
    if (!dc)
        return;
    CMapDCTextDevice device(dc);
    PaintText(device, x, y, degrees, tight);
}

void CBasicText3::PaintText(CMapDC* dc, const RECT* rc, UINT format, int degrees, int tight)
{
    if (!dc)
        return;
    CMapDCTextDevice device(dc);
    PaintText(device, rc, format, degrees, tight);
}

void CBasicText3::GetExtent(CMapDC* dc, SIZE& size, int tight)
{
    if (!dc)
        return;
    CMapDCTextDevice device(dc);
    GetExtent(device, size, tight);
}

void CBasicText3::GetExtent(CMapDC* dc, RECT* rc, int tight)
{
    if (!dc)
        return;
    CMapDCTextDevice device(dc);
    GetExtent(device, rc, tight);
}

void CBasicText3::SetSize(CTextDevice& device, int size)
{
    double height = -double(size);
    if (device.GetMapMode() == MM_HIMETRIC) {
        // A text without a measurable first character falls back to the
        // character height instead of dividing by a zero height.
        const int capital = CapitalHeight(device);
        if (capital > 0)
            height = -double(kProbeHeight) / capital * size;
    }
    m_lfBase.lfHeight = m_lfWork.lfHeight = ClampHeight(height);
    TakeLineMetrics(device);
}

void CBasicText3::TakeLineMetrics(CTextDevice& device)
{
    device.PushFont(m_lfWork);
    TEXTMETRIC tm{};
    if (device.GetTextMetrics(tm))
        m_nLineHeight = int(tm.tmHeight + tm.tmExternalLeading);
    m_nUnderlineGap = 0;
    m_nSpaceWidth = int(device.GetTextExtent(CString(" ")).cx);
    device.PopFont();
}

CTextLayoutSetup CBasicText3::Setup(CTextDevice& device) const
{
    CTextLayoutSetup s;
    s.font = m_lfWork;
    s.lineHeight = m_nLineHeight;
    s.spaceWidth = m_nSpaceWidth;
    s.underlineGap = m_nUnderlineGap;
    s.floatingWidths = m_bFloatingWidths;
    s.format = m_nFormat;
    s.indent = m_nIndent;
    s.angle = m_nAngle;
    s.down = device.YDown();
    return s;
}

void CBasicText3::PaintText(CTextDevice& device, int x, int y, int degrees, int tight)
{
    m_pDevice = &device;
    PrepareAngle(degrees);
    // Alignment belongs to rectangles; a point has nothing to align against.
    m_nFormat = kNoTextFormat;
    CTextLayoutSetup setup = Setup(device);
    m_nDown = setup.down;
    setup.tight = tight;
    setup.originX = x;
    setup.originY = y;
    setup.wrapWidth = kPointWrapWidth;
    CTextLayout layout(device, m_words, setup);
    if (FormatingText())
        layout.Draw();
    else
        layout.DrawMessage(m_strPendingError);
    m_pDevice = nullptr;
}

void CBasicText3::PaintText(CTextDevice& device, const RECT* rc, UINT format, int degrees, int tight)
{
    if (!rc)
        return;
    m_pDevice = &device;
    PrepareAngle(degrees);
    m_nFormat = format;
    CTextLayoutSetup setup = Setup(device);
    m_nDown = setup.down;
    setup.tight = tight;
    CTextLayout layout(device, m_words, setup);
    // A message in place of the text is placed like the text.
    const bool normalized = FormatingText();
    PaintInRect(layout, rc);
    if (normalized)
        layout.Draw();
    else
        layout.DrawMessage(m_strPendingError);
    m_pDevice = nullptr;
}

// The first line starts in the corner of the rectangle where the turned text
// begins and runs along the side the text runs along; vertical alignment moves
// the block of lines across the rectangle.
void CBasicText3::PaintInRect(CTextLayout& layout, const RECT* rc)
{
    const long long w = std::llabs((long long)rc->right - rc->left);
    const long long h = std::llabs((long long)rc->bottom - rc->top);
    const int down = m_nDown;
    const int angle = NormalizedAngle(m_nAngle);
    long long ox = rc->left, oy = rc->top, wrap = w, slack = -1;
    switch (angle) {
    case 0: slack = h; break;
    case 90: ox = rc->left + w; wrap = h; slack = w; break;
    case 180: ox = rc->left + w; oy = rc->top + down * h; slack = h; break;
    case -90: oy = rc->top + down * h; wrap = h; slack = w; break;
    default: break;
    }
    const UINT format = m_nFormat;
    if (format != kNoTextFormat) {
        if (format & DT_RIGHT)
            wrap = std::max(0LL, wrap - m_nIndent);
        layout.SetWrapWidth(unsigned(std::min<long long>(wrap, kNoWrapWidth)));
        if (format & (DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM)) {
            SIZE t{0, 0};
            if (m_bNotNormalized)
                layout.MeasureMessage(m_strPendingError, t);
            else
                layout.Measure(t);  // an error is drawn by the drawing pass
            if ((format & (DT_VCENTER | DT_BOTTOM)) && slack >= 0 && t.cy < slack) {
                const long long shift = (format & DT_BOTTOM) ? slack - t.cy : (slack - t.cy) / 2;
                switch (angle) {
                case 0: oy += down * shift; break;
                case 90: ox -= shift; break;
                case 180: oy -= down * shift; break;
                case -90: ox += shift; break;
                default: break;
                }
            }
        }
    }
    layout.SetWrapWidth(unsigned(std::min<long long>(std::max(0LL, wrap), kNoWrapWidth)));
    auto clamp = [](long long v) { return int(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, v))); };
    layout.SetOrigin(clamp(ox), clamp(oy));
}

void CBasicText3::Measure(CTextDevice& device, unsigned wrapWidth, SIZE& size, int tight)
{
    m_pDevice = &device;
    CTextLayoutSetup setup = Setup(device);
    m_nDown = setup.down;
    setup.tight = tight;
    setup.wrapWidth = wrapWidth;
    CTextLayout layout(device, m_words, setup);
    if (FormatingText())
        layout.Measure(size);
    else
        layout.MeasureMessage(m_strPendingError, size);
    m_pDevice = nullptr;
}

void CBasicText3::GetExtent(CTextDevice& device, SIZE& size, int tight)
{
    const unsigned wrap = size.cx > 0 ? unsigned(size.cx) : kNoWrapWidth;
    Measure(device, std::min(wrap, kNoWrapWidth), size, tight);
}

void CBasicText3::GetExtent(CTextDevice& device, RECT* rc, int tight)
{
    if (!rc)
        return;
    const long long w = std::llabs((long long)rc->right - rc->left);
    SIZE size{0, 0};
    Measure(device, w > 0 ? unsigned(std::min<long long>(w, kNoWrapWidth)) : kNoWrapWidth, size, tight);
    rc->left = rc->top = 0;
    rc->right = size.cx;
    rc->bottom = size.cy;
}

void CBasicText3::Normalize()
{
    // Built aside and kept only when complete, so that a failed attempt leaves
    // no half-filled word list behind.
    m_words = CMarkupNormalizer::Normalize(m_strText);
}

bool CBasicText3::FormatingText()
{
    if (!m_bNotNormalized)
        return true;
    try {
        Normalize();
    } catch (const CString& message) {
        ShowMarkupError(message);
        return false;
    }
    m_bNotNormalized = false;
    return true;
}

// The message is laid out by the call that met it, on its own device: painted
// in place of the text, or measured without drawing.
void CBasicText3::ShowMarkupError(const CString& message)
{
    m_strPendingError = m_pDevice ? message : CString();
}

void CBasicText3::divide(const CString& word, std::vector<CString>& tokens)
{
    CMarkupTokenizer::Divide(word, tokens);
}

void CBasicText3::DivideTokens(std::vector<CString>& tokens)
{
    if (!FormatingText())
        return;
    std::vector<CString> divided;
    // The final one-space word is measured only; it gives no tokens.
    for (size_t i = 0; i + 1 < m_words.size(); ++i)
        divide(m_words[i], divided);
    tokens.insert(tokens.end(), divided.begin(), divided.end());
}

void CBasicText3::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strText << CString(m_lfBase.lfFaceName);
        return;
    }
    CString text, face;
    ar >> text >> face;
    m_strText = text;
    CopyFace(m_lfBase, face.GetString());
    CopyFace(m_lfWork, face.GetString());
    m_words.clear();
    m_bNotNormalized = true;
}

// The drawing contexts measure and paint formatted text through this text.
namespace {

void SizeOnContext(CBasicText3& text, CMapDC& dc, int size) { text.SetSize(&dc, size); }
void ExtentOnContext(CBasicText3& text, CMapDC& dc, RECT* rc, int tight) { text.GetExtent(&dc, rc, tight); }
void PaintOnContext(CBasicText3& text, CMapDC& dc, const RECT* rc, UINT format, int degrees, int tight)
{
    text.PaintText(&dc, rc, format, degrees, tight);
}

struct FormattedTextOps {
    FormattedTextOps()
    {
        RenderCore::TextLayoutOps ops = RenderCore::GetTextLayoutOps();
        ops.setSize = &SizeOnContext;
        ops.getExtent = &ExtentOnContext;
        ops.paintText = &PaintOnContext;
        RenderCore::SetTextLayoutOps(&ops);
    }
} const s_formattedTextOps;

} // namespace
