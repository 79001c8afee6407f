/*
 * Draws the description of one symbol: a head text, then for each layer a numbered title, a small
 * picture and a text, with the layer's sub-symbols below in the same form. OnInitialUpdate takes
 * the symbol from the frame and prepares scroll range and font. OnDraw works down the page: each
 * drawing step takes the y where it starts and returns the y for the next. A composite symbol is
 * shown as two layer lists, fill and then outline. The pictures are made anew at each paint and
 * deleted once copied.
 */
#include "catalogview/CtlgInfoView.h"

#include <algorithm>

#include "catalogview/BaseNomraFrame.h"
#include "catalogview/CtlgInfoFrame.h"
#include "catalogview/SymbolInfoText.h"
#include "gdi/Bitmap.h"
#include "gdi/DC.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "rendercore/ScreenDC.h"
#include "ui/FrameWnd.h"

IMPLEMENT_DYNCREATE(CCtlgInfoView, CScrollView)

BEGIN_MESSAGE_MAP(CCtlgInfoView, CScrollView)
    ON_WM_CHAR()
END_MESSAGE_MAP()

namespace {

const int kMargin = 5;
const int kGap = 4;
const int kScrollWidth = 449;
const int kScrollPerLayer = 624;
const int kBoxWidth = 80;
const int kBoxHeight = 50;
const int kTitleHeight = 50;
// The box without a border of one pixel: 80 - 2 = 78 wide and 50 - 2 = 48 high. PaintLayerAlone
// uses its middle, (39, 24), as plain numbers, so a change of the box size has to reach those too.
const RECT kPictureField = {0, 0, 78, 48};
const COLORREF kWhite = RGB(255, 255, 255);
const UINT kScreenPlanes = 1;
const UINT kScreenBitsPixel = 32;

Nomra::CVariantSymbol* NextLayer(Nomra::CVariantSymbol* pLayer)
{
    // The walk ends at the end of the chain and also at a next object that is not a
    // CVariantSymbol, since the cast gives null for both.
    return dynamic_cast<Nomra::CVariantSymbol*>(pLayer->GetNextLayer());
}

int CountLayers(Nomra::CVariantSymbol* pLayer)
{
    int n = 0;
    for (; pLayer; pLayer = NextLayer(pLayer))
        ++n;
    return n;
}

// The layer stands alone while it is drawn; its chain is whole again afterwards.
class CCutChain {
public:
    // SetNextLayer returns the link it replaces, which the destructor puts back, so the layer has
    // to outlive this object.
    explicit CCutChain(Nomra::CVariantSymbol* pLayer) : m_pLayer(pLayer), m_pNext(pLayer->SetNextLayer(nullptr)) {}
    ~CCutChain() { m_pLayer->SetNextLayer(m_pNext); }
    // A copy would put the link back a second time from its own destructor.
    CCutChain(const CCutChain&) = delete;
    CCutChain& operator=(const CCutChain&) = delete;

private:
    Nomra::CVariantSymbol* m_pLayer;
    Nomra::CNomra32Object* m_pNext;
};

void PaintLayerAlone(CMapDC* pDC, Nomra::CVariantSymbol* pLayer)
{
    // Without the cut, Paint could go on to the following layers, which get boxes of their own.
    CCutChain cut(pLayer);
    if (auto* pMarker = dynamic_cast<Nomra::CMarkerSymbol*>(pLayer)) {
        pMarker->SetScale(1.0);
        pMarker->Paint(pDC, POINT{39, 24}, 0, false, 0, 1.0, nullptr);
    } else if (auto* pLine = dynamic_cast<Nomra::CLineSymbol*>(pLayer)) {
        pLine->SetScale(1.0);
        pLine->SetRealScale(1);
        // A level line through the middle of the picture, from its left to its right edge.
        POINT points[2] = {{0, 24}, {78, 24}};
        pLine->Paint(pDC, points, 2, 0, 0, 1.0, Nomra::LineAllLayers, nullptr);
    } else if (auto* pFill = dynamic_cast<Nomra::CShadeSymbol*>(pLayer)) {
        pFill->SetScale(1.0);
        pFill->SetRealScale(1);
        pFill->SetColorRange(5, 3);
        RECT field = kPictureField;
        pFill->Paint(pDC, field, 0, nullptr);
    }
}

// The bitmap unscaled at the rectangle's top left, as large as the rectangle.
void DrawPicture(CDC* pDC, const RECT& rect, CBitmap* pBitmap)
{
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* pOld = memory.SelectObject(pBitmap);
    pDC->BitBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &memory, 0, 0, SRCCOPY);
    // The caller deletes the bitmap next, and a bitmap still selected into a context cannot be
    // deleted.
    memory.SelectObject(pOld);
}

// The sub-symbols a layer shows below its own box: a line's template, begin
// and end markers, a fill's marker and hatch line.
std::vector<Nomra::CVariantSymbol*> SubSymbols(Nomra::CVariantSymbol* pLayer)
{
    std::vector<Nomra::CVariantSymbol*> subs;
    if (auto* pLine = dynamic_cast<Nomra::CLineSymbol*>(pLayer)) {
        subs = {pLine->GetTemplateMarker(), pLine->GetBeginMarker(), pLine->GetEndMarker()};
    } else if (auto* pFill = dynamic_cast<Nomra::CShadeSymbol*>(pLayer)) {
        subs = {pFill->GetMarker(), pFill->GetHatchLine()};
    }
    // A line or fill need not have all of these, and DrawLayerBox calls Description on what it is
    // given, so the nulls have to go.
    subs.erase(std::remove(subs.begin(), subs.end(), nullptr), subs.end());
    return subs;
}

} // namespace

CCtlgInfoView::CCtlgInfoView() = default;

CCtlgInfoView::~CCtlgInfoView() = default;

int CCtlgInfoView::CountScrollLayers(Nomra::CSymbolInfo* pSymbol)
{
    if (!pSymbol)
        return 0;
    int n = CountLayers(pSymbol->GetSymbol());
    // A composite draws two lists, so its count is doubled: three layers count as six.
    return dynamic_cast<Nomra::CCompositeSymbolInfo*>(pSymbol) ? 2 * n : n;
}

void CCtlgInfoView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    if (auto* pFrame = dynamic_cast<CCtlgInfoFrame*>(GetParentFrame()))
        m_pSymbol = pFrame->m_pSymbol;
    // The height is an estimate made before anything is drawn: two layers give 2 * 624 + 5 = 1253,
    // and a composite with two layers gives 4 * 624 + 5 = 2501.
    SetScrollSizes(MM_TEXT, CSize(kScrollWidth, CountScrollLayers(m_pSymbol) * kScrollPerLayer + kMargin));
    m_font.DeleteObject();
    // The size is in tenths of a point, so this is 9 points. The font is made only to get its
    // LOGFONT with the height in pixels; it is then made again with the Russian character set for
    // the Cyrillic texts.
    m_font.CreatePointFont(90, "Tahoma");
    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    lf.lfCharSet = RUSSIAN_CHARSET;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
}

void CCtlgInfoView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Code 27 is Escape. SendMessage returns after the close has been handled, when this view may
    // be gone, so nothing of it may be touched before the return.
    if (nChar == 27) {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->SendMessage(WM_CLOSE);
        return;
    }
    CScrollView::OnChar(nChar, nRepCnt, nFlags);
}

// The caller owns the bitmap and has to delete it. A null layer gives a plain white picture.
CBitmap* CCtlgInfoView::CreateLayerPicture(Nomra::CVariantSymbol* pLayer)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CScreenDC dc;
    dc.AttachDC(&memory);
    // The screen's format: windows show 32-bit colour in one plane (a new memory
    // context would answer with its 1-bit default bitmap).
    CBitmap* pBitmap = new CBitmap;
    pBitmap->CreateBitmap(kBoxWidth, kBoxHeight, kScreenPlanes, kScreenBitsPixel, nullptr);
    CBitmap* pOld = memory.SelectObject(pBitmap);
    // A white layer would not show on white, so it is drawn on black.
    const bool bWhite = pLayer && pLayer->GetColor() == kWhite;
    dc.FillSolidRect(&kPictureField, bWhite ? RGB(0, 0, 0) : kWhite, 1);
    if (pLayer)
        PaintLayerAlone(&dc, pLayer);
    // Taken out of the context so that DrawPicture can select it into another one; a bitmap can be
    // in one context at a time.
    memory.SelectObject(pOld);
    return pBitmap;
}

void CCtlgInfoView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // DrawTextBlock wraps its text at this width, so it is set before the first block.
    m_nTextWidth = client.Width();
    if (!m_pSymbol)
        return;
    CFont* pOldFont = pDC->SelectObject(&m_font);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);

    CBaseNomraFrame* pBase = CBaseNomraFrame::FromWnd(GetParentFrame());
    Nomra::CCtlgTree* pTree = pBase ? pBase->m_pCtlgTree : nullptr;
    const Nomra::CCtlgItem* pItem = pTree ? pTree->FindEx(m_pSymbol->GetCode(), 0) : nullptr;
    int y = DrawTextBlock(pDC, InfoHeadText(pItem, m_pSymbol), kMargin);

    if (auto* pComposite = dynamic_cast<Nomra::CCompositeSymbolInfo*>(m_pSymbol)) {
        CString heading;
        heading.Format("[ %d] %s", int(pComposite->GetFillSymbolId()), "Заливка");
        y = DrawTextBlock(pDC, heading, y);
        y = DrawLayerList(pDC, pComposite->GetFillSymbol(), y);
        heading.Format("[ %d] %s", int(pComposite->GetOutlineSymbolId()), "Контур");
        y = DrawTextBlock(pDC, heading, y);
        DrawLayerList(pDC, pComposite->GetOutlineSymbol(), y);
    } else {
        DrawLayerList(pDC, m_pSymbol->GetSymbol(), y);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// Returns the y below the text plus kGap. The right edge stays at least one pixel right of the
// left one: a client 8 wide would give 8 - 5 = 3, left of the margin at 5, so 6 is taken.
int CCtlgInfoView::DrawTextBlock(CDC* pDC, const CString& text, int y, int nHeight)
{
    // The block ends a margin short of the client's right edge, so no line runs
    // out of the window.
    CRect rect(kMargin, y, std::max(kMargin + 1, m_nTextWidth - kMargin), y + nHeight);
    // This call draws nothing; it sets the rectangle's bottom to what the wrapped text needs.
    // nHeight is thus only a starting value.
    pDC->DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK);
    pDC->DrawText(text, &rect, DT_WORDBREAK);
    return rect.bottom + kGap;
}

int CCtlgInfoView::DrawLayerList(CDC* pDC, Nomra::CVariantSymbol* pFirst, int y)
{
    if (!pFirst)
        return DrawTextBlock(pDC, "Условный знак не изображается.", y);
    int nNumber = 1;
    // DrawLayerBox has already added one kGap, so two layers lie 4 + 4 = 8 apart.
    for (Nomra::CVariantSymbol* pLayer = pFirst; pLayer; pLayer = NextLayer(pLayer))
        y = DrawLayerBlock(pDC, pLayer, nNumber++, y) + kGap;
    return y;
}

int CCtlgInfoView::DrawLayerBlock(CDC* pDC, Nomra::CVariantSymbol* pLayer, int nNumber, int y)
{
    CString title;
    title.Format("Описание слоя %d", nNumber);
    y = DrawTextBlock(pDC, title, y, kTitleHeight);
    y = DrawLayerBox(pDC, pLayer, y);
    for (Nomra::CVariantSymbol* pSub : SubSymbols(pLayer))
        y = DrawLayerBox(pDC, pSub, y);
    return y;
}

int CCtlgInfoView::DrawLayerBox(CDC* pDC, Nomra::CVariantSymbol* pLayer, int y)
{
    CRect box(kMargin, y, kMargin + kBoxWidth, y + kBoxHeight);
    CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->Rectangle(&box);
    pDC->SelectObject(pOldPen);
    CRect inner = box;
    // One pixel less on each side keeps the black frame visible around the picture.
    inner.DeflateRect(1, 1);
    CBitmap* pPicture = CreateLayerPicture(pLayer);
    DrawPicture(pDC, inner, pPicture);
    delete pPicture;

    CString description;
    pLayer->Description(description);
    // The text starts at 5 + 80 + 4 = 89, that is margin, box and gap. Its right edge is the
    // scroll width, not the window's width as in DrawTextBlock.
    CRect text(89, y + 5, kScrollWidth, y + 205);
    text.DeflateRect(1, 1);
    pDC->DrawText(description, &text, DT_CALCRECT | DT_WORDBREAK);
    pDC->DrawText(description, &text, DT_WORDBREAK);
    // The lower of text and box counts: a single line that ends at y + 20 still puts the next box
    // at y + 50 + 4.
    return std::max(int(text.bottom), y + kBoxHeight) + kGap;
}
