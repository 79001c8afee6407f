/*
 * Scrolls a view larger than its window and prints it. The scroll position is kept only in the
 * window's scroll bars, in device pixels, while callers work in the units of the mapping mode. Bar
 * messages and the wheel become pixel offsets that OnScrollBy clamps, the window is invalidated,
 * and OnPrepareDC moves the drawing origin to match. Printing runs through AfxPrintView, which
 * takes the view from OnPreparePrinting to OnEndPrinting and by default uses the same OnDraw as
 * the screen.
 */
#include "uictl/ScrollView.h"

#include <algorithm>

#include "gdi/DC.h"
#include "ui/AfxRes.h"
#include "ui/MessageBoxSink.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
    ON_COMMAND(ID_FILE_PRINT, &CScrollView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CScrollView::OnFilePrintDirect)
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

// Logical sizes of a mapping mode in screen pixels (96 dpi), made positive.
CSize LogicalToDevice(int nMapMode, SIZE size)
{
    // A temporary memory DC does the conversion, so no window is needed. Modes whose y axis points
    // up give negative heights, hence the sign change: in MM_LOENGLISH 850x1100 becomes 816x1056.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(nMapMode);
    CSize s(size);
    dc.LPtoDP(&s);
    return CSize(s.cx < 0 ? -s.cx : s.cx, s.cy < 0 ? -s.cy : s.cy);
}

CPoint DeviceToLogical(int nMapMode, POINT pt)
{
    // Unlike the sizes above, the sign is kept: 96 pixels down is y = -100 in MM_LOENGLISH.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(nMapMode);
    CPoint p(pt);
    dc.DPtoLP(&p);
    return p;
}

} // namespace

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = LogicalToDevice(nMapMode, sizeTotal);
    m_pageDev = LogicalToDevice(nMapMode, sizePage);
    m_lineDev = LogicalToDevice(nMapMode, sizeLine);
    // A zero page size becomes a tenth of the total, and a zero line size a tenth of the page:
    // 2000 gives 200 and 20. The page must be settled before the line.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // Before the window exists the sizes are only stored; OnSize sets up the bars later.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    return DeviceToLogical(m_nMapMode, GetDeviceScrollPosition());
}

void CScrollView::ScrollToPosition(POINT pt)
{
    // The point is in logical units, so a position further down is negative in modes whose y axis
    // points up.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(m_nMapMode);
    CPoint p(pt);
    dc.LPtoDP(&p);
    ScrollToDevicePosition(p);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    ::SetScrollPos(m_hWnd, SB_HORZ, ptDev.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, ptDev.y, TRUE);
    // The whole view is redrawn, as no pixels are moved.
    Invalidate(TRUE);
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // Indexed by SB_HORZ and SB_VERT, which are 0 and 1.
    const int dims[2] = {m_totalDev.cx, m_totalDev.cy};
    const int sizes[2] = {client.Width(), client.Height()};
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        // The range ends at size - 1 and the page is the client size, so 1000 pixels in a window
        // of 300 scroll up to 700. SIF_POS is left out to keep the current position.
        if (dims[nBar] > sizes[nBar] && sizes[nBar] > 0) {
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, dims[nBar] - 1, UINT(sizes[nBar]), 0, 0};
            ::SetScrollInfo(m_hWnd, nBar, &si, TRUE);
        } else {
            // An empty range hides the bar, and the position goes back to 0 so that content that
            // now fits is not drawn shifted.
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
            ::SetScrollInfo(m_hWnd, nBar, &si, TRUE);
        }
    }
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(m_nMapMode ? m_nMapMode : MM_TEXT);
    // Only the screen is shifted by the scroll position; a printed page starts at the origin. The
    // viewport origin is in pixels, so this holds in each mapping mode.
    if (!pDC->IsPrinting()) {
        CPoint pos = GetDeviceScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    // An upper page of 0xFFFF counts as unknown: the flag is set for page 1 and cleared for page
    // 2, which ends the loop in AfxPrintView.
    CView::OnPrepareDC(pDC, pInfo);
    // Without a known page count one page is printed.
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    // Returns whether the position would change; with bDoScroll FALSE it only tests. A direction
    // whose bar is hidden is left alone.
    CPoint pos = GetDeviceScrollPosition();
    CPoint next = pos;
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        int delta = nBar == SB_HORZ ? sizeScroll.cx : sizeScroll.cy;
        if (!delta || !AfxIsScrollBarVisible(m_hWnd, nBar))
            continue;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(m_hWnd, nBar, &si);
        // The last position still shows a full page: nMax 999 with nPage 300 gives 700. The inner
        // std::max below keeps the upper bound from falling under nMin, which std::clamp requires.
        int maxPos = si.nMax - std::max(int(si.nPage) - 1, 0);
        int v = std::clamp((nBar == SB_HORZ ? pos.x : pos.y) + delta, si.nMin, std::max(si.nMin, maxPos));
        (nBar == SB_HORZ ? next.x : next.y) = v;
    }
    if (next == pos)
        return FALSE;
    if (bDoScroll)
        ScrollToDevicePosition(next);
    return TRUE;
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    CSize delta(0, 0);
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        // The low byte holds the horizontal code, the high byte the vertical one, and 0xFF means
        // no movement in that direction.
        UINT code = nBar == SB_HORZ ? (nScrollCode & 0xFF) : ((nScrollCode >> 8) & 0xFF);
        if (code == 0xFF)
            continue;
        int cur = ::GetScrollPos(m_hWnd, nBar);
        int line = nBar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
        int page = nBar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
        int total = nBar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
        int d = 0;
        switch (code) {
        case SB_LINEUP: d = -line; break;
        case SB_LINEDOWN: d = line; break;
        case SB_PAGEUP: d = -page; break;
        case SB_PAGEDOWN: d = page; break;
        case SB_TOP: d = -cur; break;
        // Goes beyond the last position on purpose; OnScrollBy clamps it.
        case SB_BOTTOM: d = total - cur; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: d = int(nPos) - cur; break;
        default: break;
        }
        (nBar == SB_HORZ ? delta.cx : delta.cy) = d;
    }
    return OnScrollBy(delta, bDoScroll);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(0xFF00 | (nSBCode & 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // SB_PAGEDOWN, which is 3, becomes 0x03FF.
    OnScroll(((nSBCode & 0xFF) << 8) | 0xFF, nPos);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One notch of 120 gives -3 lines, so turning the wheel forward scrolls up; with 20-pixel
    // lines that is 60 pixels.
    int lines = -zDelta / 120 * 3;
    return OnScrollBy(CSize(0, lines * m_lineDev.cy));
}

void CScrollView::OnDestroy()
{
    // Done before the base class handles the destruction, while m_hWnd still names the window.
    AfxForgetScrollBars(m_hWnd);
    CView::OnDestroy();
}

// ---- Printing --------------------------------------------------------------------

BOOL CScrollView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

// Paired with OnEndPrinting, which also runs when StartDoc fails, so what an override acquires
// here can be released there.
void CScrollView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CScrollView::OnPrint(CDC* pDC, CPrintInfo*)
{
    // Draws the same content for each page unless a derived view overrides it using m_nCurPage.
    OnDraw(pDC);
}

void CScrollView::OnEndPrinting(CDC*, CPrintInfo*)
{
}

BOOL CScrollView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo)
        return FALSE;
    AFX_PAGE_GEOMETRY page;
    // Set before the dialog hook runs, so the hook finds a page filled in and may change it.
    pInfo->m_page = AfxGetUiHooks().DefaultPage(page) ? page : AfxDefaultPdfPage();
    pInfo->m_bHavePage = TRUE;
    // Direct printing and preview skip the dialog, and so does a program that installed no hook. A
    // refusal cancels the job.
    if (!pInfo->m_bDirect && !pInfo->m_bPreview && AfxGetPrintHooks().printDialog)
        if (!AfxGetPrintHooks().printDialog(*pInfo))
            return FALSE;
    // Comes after the dialog, so a name chosen there is kept.
    if (pInfo->m_strOutput.IsEmpty())
        pInfo->m_strOutput = "print.pdf";
    return TRUE;
}

void CScrollView::PrintJob(BOOL bDirect)
{
    CPrintInfo info;
    info.m_bDirect = bDirect;
    // The output name is still empty if the user cancelled without one being set; that is no
    // failure and gets no message.
    if (AfxPrintView(this, &info) < 0 && !info.m_strOutput.IsEmpty())
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
}

void CScrollView::OnFilePrint()
{
    PrintJob(FALSE);
}

void CScrollView::OnFilePrintDirect()
{
    PrintJob(TRUE);
}

int AfxPrintView(CScrollView* pView, CPrintInfo* pInfo)
{
    // Returns the number of pages printed, or -1 if the job was refused or could not start.
    if (!pView || !pInfo || !pView->OnPreparePrinting(pInfo))
        return -1;
    const AFX_PAGE_GEOMETRY& page = pInfo->m_page;
    CDC dc;
    if (!dc.CreatePrinterDC(pInfo->m_strOutput, PRINTER_PDF, page.nPhysicalWidth, page.nPhysicalHeight,
                            page.nLogPixelsX > 0 ? page.nLogPixelsX : 300))
        return -1;
    pView->OnBeginPrinting(&dc, pInfo);
    if (dc.StartDoc(pView->GetDocument() ? "document" : "view") <= 0) {
        pView->OnEndPrinting(&dc, pInfo);
        return -1;
    }
    int nPages = 0;
    // The range asked for, within the pages the view says it has.
    UINT nFirst = std::max(pInfo->GetFromPage(), pInfo->GetMinPage());
    // Pages 2 to 9 asked of a view with 1 to 5 give 2 to 5, so nEnd is 6. If the first page lies
    // beyond the last, the loop does not run and the result is 0.
    UINT nLast = std::min(pInfo->GetToPage(), pInfo->GetMaxPage());
    UINT nEnd = nLast == 0xFFFF ? 0x10000 : nLast + 1;
    for (pInfo->m_nCurPage = nFirst; pInfo->m_nCurPage < nEnd; ++pInfo->m_nCurPage) {
        // Asked before StartPage, so a view that has no more pages ends the job without a blank
        // one.
        pView->OnPrepareDC(&dc, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        dc.StartPage();
        // The printable area in pixels, converted to the mapping mode that OnPrepareDC has just
        // set.
        pInfo->m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&pInfo->m_rectDraw);
        pView->OnPrint(&dc, pInfo);
        dc.EndPage();
        ++nPages;
    }
    dc.EndDoc();
    pView->OnEndPrinting(&dc, pInfo);
    return nPages;
}
