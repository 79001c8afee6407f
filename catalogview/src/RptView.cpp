/*
 * Turns a branch of the catalog tree into a flat list of report items and shows or prints it page
 * by page. BuildReport fills m_arItems; DrawPage then lays out items from m_nPageStart until one
 * doesn't fit and leaves the first item of the next page in m_nNextPageStart. Preview and printing
 * share this engine and its state, m_nPageStart, m_nNextPageStart and m_nPageCounter, so printing
 * ends with the preview back on the first page. Lengths are in tenths of a millimetre with y
 * growing downward. Fonts, geometry and settings must be ready before the list is built.
 */
#include "catalogview/RptView.h"

#include <algorithm>
#include <climits>

#include "catalogview/NomraDoc.h"
#include "catalogview/ReportProfile.h"
#include "catalogview/RptFormattedTextItem.h"
#include "catalogview/RptFrame.h"
#include "catalogview/RptPropertySheet.h"
#include "catalogview/RptRowItem.h"
#include "catalogview/RptSymbolItem.h"
#include "catalogview/resource.h"
#include "gdi/Bitmap.h"
#include "gdi/Brush.h"
#include "gdi/Pen.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/SymbolAttr.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "rendercore/ScreenDC.h"
#include "ui/AfxRes.h"
#include "ui/CmdUI.h"
#include "uictl/PaintDC.h"

IMPLEMENT_DYNCREATE(CRptView, CScrollView)

BEGIN_MESSAGE_MAP(CRptView, CScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_COMMAND(ID_FILE_PRINT, &CRptView::OnReportPrint)
    ON_COMMAND(ID_RPT_NEXTPAGE, &CRptView::OnNextPage)
    ON_UPDATE_COMMAND_UI(ID_RPT_NEXTPAGE, &CRptView::OnUpdateNextPage)
    ON_COMMAND(ID_RPT_PREVPAGE, &CRptView::OnPrevPage)
    ON_UPDATE_COMMAND_UI(ID_RPT_PREVPAGE, &CRptView::OnUpdatePrevPage)
    ON_COMMAND(ID_RPT_SETTINGS, &CRptView::OnPrintSettings)
END_MESSAGE_MAP()

namespace {

// Indentation per catalog level, and where the paper sits in the preview.
const int kIndentStep = 25;
const int kPaperShift = 50;
const int kScrollMargin = 200;

// Indexed by the attribute's m_nType, so the order is fixed. Each line ends with a line feed
// because AddStringItems splits the text at line feeds.
const char* const kAttrTypeLines[] = {
    "   Тип атрибута: ссылка\n",       "   Тип атрибута: маркер\n",  "   Тип атрибута: азимут\n",
    "   Тип атрибута: номер клетки\n", "   Тип атрибута: целое\n",   "   Тип атрибута: вещественное\n",
    "   Тип атрибута: интервал\n",     "   Тип атрибута: текст\n",
};
const char kAttrTypeUnknown[] = "   Тип атрибута: неизвестен\n";

// A negative height sets the height of the characters, a positive one that of the whole cell.
// nEscapement is in tenths of a degree: 900 makes text run upward.
void MakeFont(CFont& font, const char* face, int nHeight, int nEscapement)
{
    font.CreateFont(nHeight, 0, nEscapement, nEscapement, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

int FontHeight(const CFont& font)
{
    LOGFONT lf{};
    font.GetLogFont(&lf);
    return std::abs(int(lf.lfHeight));
}

// Number of line feeds from the second character on.
int CountLineFeeds(const CString& text)
{
    int n = 0;
    for (int i = 1; i < text.GetLength(); ++i)
        if (text[i] == '\n')
            ++n;
    return n;
}

bool IsRangeSet(int nFrom)
{
    return nFrom != -1;
}

} // namespace

CRptView::CRptView() = default;

CRptView::~CRptView()
{
    DeleteItems();
    delete m_pPrintInfo;
}

CNomraDoc* CRptView::GetNomraDoc() const
{
    CDocument* pDoc = GetDocument();
    return pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CNomraDoc)) ? static_cast<CNomraDoc*>(pDoc) : nullptr;
}

Nomra::CSymbolInfo* CRptView::SymbolOf(const Nomra::CCtlgItem* pItem) const
{
    CNomraDoc* pDoc = GetNomraDoc();
    return pDoc && pItem ? pDoc->m_Library.GetSymbol(pItem->m_nCode) : nullptr;
}

// ---- Set-up ------------------------------------------------------------------------------

void CRptView::SetReportMapping(CDC* pDC)
{
    // MM_LOMETRIC is set only to read its extents, whose ratio gives 0.1 mm per unit. The same
    // extents without signs then make y grow downward, while MM_LOMETRIC itself has it grow
    // upward.
    pDC->SetMapMode(MM_LOMETRIC);
    CSize viewport = pDC->GetViewportExt();
    CSize window = pDC->GetWindowExt();
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(std::abs(window.cx), std::abs(window.cy));
    pDC->SetViewportExt(std::abs(viewport.cx), std::abs(viewport.cy));
}

void CRptView::SetPageGeometry(const CRect& rcPrintable, CSize sizePaper, CSize sizeOffset)
{
    m_rcPrintable = rcPrintable;
    m_sizePaper = sizePaper;
    m_sizeOffset = sizeOffset;
}

void CRptView::CreateFonts()
{
    // Made once and kept: the items hold pointers to these fonts.
    if (m_fontCaption.GetSafeHandle())
        return;
    MakeFont(m_fontCaption, "Tahoma", -38, 0);
    MakeFont(m_fontText, "Tahoma", -34, 0);
    MakeFont(m_fontTableCaption, "Tahoma", 34, 0);
    MakeFont(m_fontTableHeader, "Tahoma", 30, 0);
    MakeFont(m_fontTableVCaption, "Tahoma", 34, 900);
    MakeFont(m_fontTableVValue, "Tahoma", 30, 900);
    MakeFont(m_fontPageNumber, "Times New Roman", 38, 0);
    // The caption bands of tables are 1.4 times as wide as their font is tall: 34 gives int(47.6)
    // = 47.
    m_nW1 = int(1.4 * FontHeight(m_fontTableCaption));
    m_nW2 = int(1.4 * FontHeight(m_fontTableHeader));
}

void CRptView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    if (CRptFrame* pFrame = dynamic_cast<CRptFrame*>(GetParentFrame())) {
        m_pTree = pFrame->m_pTree;
        m_nStartIndex = pFrame->m_nStartIndex;
        // The copy of the default catalog that the window was given is
        // announced to every view of the document; it stays with the document.
        if (CNomraDoc* pDoc = GetNomraDoc())
            pDoc->KeepCtlgTree(pFrame->m_pCtlgTree);
    }
    delete m_pPrintInfo;
    m_pPrintInfo = new CPrintInfo;
    delete m_pPrintInfo->m_pPD;
    m_pPrintInfo->m_pPD = new CPrintDialog(TRUE);
    m_pPrintInfo->m_pPD->m_pd.nHelpContext = 0x7009;
    m_pPrintInfo->m_pPD->m_pd.Flags |= PD_PRINTSETUP;
    m_pPrintInfo->m_pPD->m_pd.Flags &= ~DWORD(PD_RETURNDC);
    m_pPrintInfo->m_bPreview = TRUE;
    if (DoPreparePrinting(m_pPrintInfo)) {
        // The printer's device units in report units (0.1 mm).
        const AFX_PAGE_GEOMETRY& page = m_pPrintInfo->m_page;
        const int dpiX = page.nLogPixelsX > 0 ? page.nLogPixelsX : 300;
        const int dpiY = page.nLogPixelsY > 0 ? page.nLogPixelsY : dpiX;
        // MulDiv rounds to the nearest unit: 2480 pixels at 300 dpi are 2100 units, or 210 mm.
        auto x = [dpiX](int px) { return MulDiv(px, 254, dpiX); };
        auto y = [dpiY](int px) { return MulDiv(px, 254, dpiY); };
        SetPageGeometry(CRect(0, 0, x(page.nHorzRes), y(page.nVertRes)),
                        CSize(x(page.nPhysicalWidth), y(page.nPhysicalHeight)),
                        CSize(x(page.nPhysicalOffsetX), y(page.nPhysicalOffsetY)));
    }
    SetScrollSizes(MM_LOMETRIC, CSize(m_sizePaper.cx + kScrollMargin, m_sizePaper.cy + kScrollMargin));
    SetUpReport();
}

void CRptView::SetUpReport()
{
    m_nPageCounter = 0;
    // The order matters: items point at the fonts, and both the band widths and the margins decide
    // how many table columns fit, so fonts and settings come before BuildReport. BuildReport only
    // appends, so the list has to be empty here.
    CreateFonts();
    if (m_pTree && m_nStartIndex >= 0 && m_nStartIndex < m_pTree->GetSize())
        m_nStartLevel = m_pTree->GetAt(m_nStartIndex)->m_nLevel;
    LoadSettings();
    BuildReport(m_nStartIndex);
    m_nPageStart = 0;
}

BOOL CRptView::LoadSettings()
{
    using namespace ReportProfile;
    const BOOL bSymbolBoxes = Get(kSymbolBoxes) != 0;
    const BOOL bAllIds = Get(kAllIds) != 0;
    const BOOL bFollowLinks = Get(kFollowLinks) != 0;
    const BOOL bFullDescription = Get(kFullDescription) != 0;
    const BOOL bAttr = Get(kAttr) != 0;
    // A margin can't be smaller than the strip the printer leaves blank: on paper 2100 wide with
    // 2016 printable and an offset of 42, the right strip is 2100 - 2016 - 42 = 42, so a setting
    // of 20 becomes 42.
    const int nLeft = std::max(Get(kLeftMargin), int(m_sizeOffset.cx));
    const int nRight =
        std::max(Get(kRightMargin), int(m_sizePaper.cx - m_rcPrintable.Width() - m_sizeOffset.cx));
    // Only settings that change the item list count, compared before the members are overwritten.
    // The side margins are among them because they set the number of table columns per band; the
    // top and bottom margins, indentation and page numbers take effect when a page is drawn.
    const BOOL bChanged = nLeft != m_nLeftMargin || nRight != m_nRightMargin || bSymbolBoxes != m_bSymbolBoxes ||
                          bFullDescription != m_bFullDescription || bAllIds != m_bAllIds ||
                          bFollowLinks != m_bFollowLinks || bAttr != m_bAttr;
    m_bSymbolBoxes = bSymbolBoxes;
    m_bAllIds = bAllIds;
    m_bFollowLinks = bFollowLinks;
    m_bFullDescription = bFullDescription;
    m_bAttr = bAttr;
    m_bLevelIndent = Get(kLevelIndent) != 0;
    m_bPageNumbers = Get(kPageNumbers) != 0;
    m_nFirstPageNum = Get(kFirstPageNum);
    m_nPageNumVPos = Get(kPageNumVPos);
    m_nPageNumHPos = Get(kPageNumHPos);
    m_nLeftMargin = nLeft;
    m_nRightMargin = nRight;
    m_nTopMargin = std::max(Get(kTopMargin), int(m_sizeOffset.cy));
    m_nBottomMargin =
        std::max(Get(kBottomMargin), int(m_sizePaper.cy - m_rcPrintable.Height() - m_sizeOffset.cy));
    return bChanged;
}

// ---- The walk ----------------------------------------------------------------------------

void CRptView::DeleteItems()
{
    for (INT_PTR i = 0; i < m_arItems.GetSize(); ++i)
        delete m_arItems[i];
    m_arItems.RemoveAll();
    m_nItemCount = 0;
}

void CRptView::AddItem(CRptItem* pItem)
{
    m_arItems.Add(pItem);
    m_nItemCount = int(m_arItems.GetSize());
}

void CRptView::BuildReport(int nStartIndex)
{
    if (!m_pTree || nStartIndex < 0 || nStartIndex >= m_pTree->GetSize())
        return;
    std::vector<const Nomra::CCtlgItem*> followed;
    BuildBranch(nStartIndex, followed);
}

// Pre-order over the subtree; with "FollowLinks" a reference lends the children
// of its target. A reference met again on the current path is not followed a
// second time, so references that lead round in a circle end.
void CRptView::BuildBranch(int nIndex, std::vector<const Nomra::CCtlgItem*>& followed)
{
    Nomra::CCtlgItem* pItem = m_pTree->GetAt(nIndex);
    switch (pItem->m_nKind) {
    case Nomra::CCtlgItem::kindNode: AddStringItems(pItem); break;
    case Nomra::CCtlgItem::kindTable:
        AddStringItems(pItem);
        AddTableRows(pItem);
        break;
    case Nomra::CCtlgItem::kindTerminal:
        if (m_bSymbolBoxes)
            AddSymbolItem(pItem);
        else
            AddStringItems(pItem);
        break;
    default: break;
    }
    int nChild = nIndex;
    bool bPushed = false;
    if (!m_pTree->GetChild(nChild)) {
        if (!m_bFollowLinks || !Nomra::CCtlgRef::FromItem(pItem))
            return;
        // pItem is already being expanded further up this path: its own entry has been added, but
        // its children aren't listed again.
        if (std::find(followed.begin(), followed.end(), pItem) != followed.end())
            return;
        // GetChild takes the index by reference, so it is set back before the second try.
        nChild = nIndex;
        if (!m_pTree->GetChildEx(nChild, true))
            return;
        followed.push_back(pItem);
        bPushed = true;
    }
    do
        BuildBranch(nChild, followed);
    while (m_pTree->GetNextSibling(nChild));
    // Taken off again so that the same reference is followed when it turns up on another path.
    if (bPushed)
        followed.pop_back();
}

void CRptView::AddStringItems(Nomra::CCtlgItem* pItem)
{
    CString caption;
    if (m_bAllIds || pItem->m_nKind == Nomra::CCtlgItem::kindTerminal)
        caption.Format("[%6d] %s", pItem->m_nCode, pItem->m_strName.GetString());
    else
        caption = pItem->m_strName;
    AddItem(new CRptStringItem(pItem->m_nLevel, &m_fontCaption, nullptr, caption));
    if (m_bFullDescription) {
        // Each line feed ends a line; the carriage return of a CR LF pair is
        // left out, a bare line feed keeps the line whole.
        CString text = pItem->m_strComment;
        int nFeed;
        // Each line is an item of its own, so a description taller than a page can break between
        // lines. A closing line feed adds no empty item after it.
        while ((nFeed = text.Find('\n')) >= 0) {
            int nLength = nFeed;
            if (nLength > 0 && text[nLength - 1] == '\r')
                --nLength;
            AddItem(new CRptFormattedTextItem(pItem->m_nLevel, &m_fontText, text.Left(nLength)));
            text = text.Mid(nFeed + 1);
        }
        if (!text.IsEmpty())
            AddItem(new CRptFormattedTextItem(pItem->m_nLevel, &m_fontText, text));
    }
    if (m_bAttr) {
        CString text = GetAttributeText(pItem);
        int nFeed;
        while ((nFeed = text.Find('\n')) >= 0) {
            AddItem(new CRptStringItem(pItem->m_nLevel, &m_fontText, nullptr, text.Left(nFeed)));
            text = text.Mid(nFeed + 1);
        }
    }
}

void CRptView::AddSymbolItem(Nomra::CCtlgItem* pItem)
{
    CString caption;
    caption.Format("[%6d] %s", pItem->m_nCode, pItem->m_strName.GetString());
    AddItem(new CRptSymbolItem(pItem->m_nLevel, &m_fontCaption, &m_fontText, caption,
                               m_bFullDescription ? pItem->m_strComment : CString(),
                               m_bAttr ? GetAttributeText(pItem) : CString(), SymbolOf(pItem)));
}

CString CRptView::GetAttributeText(Nomra::CCtlgItem* pItem) const
{
    CString text;
    Nomra::CSymbolInfo* pSymbol = SymbolOf(pItem);
    Attribute::CSymbolAttr* pAttr = pSymbol ? pSymbol->GetAttributes() : nullptr;
    if (!pAttr)
        return text;
    // Each definition gives three lines, each closed by a line feed; AddStringItems splits at them
    // and AddTableRows counts them.
    for (const auto& entry : pAttr->m_definitions) {
        const Attribute::Description* pDesc = entry.first;
        if (!pDesc)
            continue;
        CString line;
        line.Format(" Атрибут: %s\n", pDesc->m_strName.GetString());
        text += line;
        const int nType = int(pDesc->m_nType);
        text += nType >= 0 && nType < int(std::size(kAttrTypeLines)) ? kAttrTypeLines[nType] : kAttrTypeUnknown;
        line.Format("   Поле DBF: %s\n", pDesc->m_strDbfField.GetString());
        text += line;
    }
    return text;
}

int CRptView::GetColumnsPerBand() const
{
    // With paper 2100 wide, margins of 200 and 100 and bands of 47 and 42, 1711 units remain;
    // columns 540 wide would then give 3 per band.
    const int nRoom = m_sizePaper.cx - m_nLeftMargin - m_nRightMargin - m_nW1 - m_nW2;
    // A page too narrow for one column still gets one (drawn past the margin)
    // rather than no table at all.
    return std::max(1, nRoom / RPT_COLUMN_WIDTH);
}

void CRptView::AddTableRows(Nomra::CCtlgItem* pItem)
{
    Nomra::CCtlgTable* pTable = Nomra::CCtlgTable::FromItem(pItem);
    if (!pTable || Nomra::CCtlgRef::FromItem(pItem))
        return;
    Nomra::CCtlgTableAxe* pRows = pTable->GetAxis(0);
    Nomra::CCtlgTableAxe* pColumns = pTable->GetAxis(1);
    Nomra::CCtlgTableAxe* pPlanes = pTable->GetAxis(2);
    // Without a row axis there are no rows, so pRows isn't used below; a missing column or plane
    // axis counts as a single column or plane.
    const int nRows = pRows ? int(pRows->GetSize()) : 0;
    const int nColumns = pColumns ? int(pColumns->GetSize()) : 1;
    const int nPlanes = pPlanes ? int(pPlanes->GetSize()) : 1;
    const int nPerBand = GetColumnsPerBand();
    // Rounds up: 7 columns at 3 per band make 3 bands, of 3, 3 and 1 columns.
    const int nBands = (nColumns + nPerBand - 1) / nPerBand;
    std::vector<CRptRowItem*> rows;
    for (int band = 0; band < nBands; ++band) {
        const int nFirstColumn = band * nPerBand;
        const int nBandColumns = std::min(nPerBand, nColumns - nFirstColumn);
        for (int z = 0; z < nPlanes; ++z) {
            if (pPlanes)
                AddItem(new CRptStringItem(pItem->m_nLevel, &m_fontText, &m_fontText,
                                           pPlanes->m_strCaption + ": " + pPlanes->GetAt(z)));
            for (int k = 0; k < nRows; ++k) {
                // A cell can hold several items, shown one per report row, so the fullest cell
                // sets the number of rows. All columns are looked at, not just this band's, so
                // that the bands match row for row; at least one row is printed even when every
                // cell is empty.
                int nCount = 1;
                for (int x = 0; x < nColumns; ++x)
                    nCount = std::max(nCount, pTable->GetCellSize(k, x, z));
                for (int m = 0; m < nCount; ++m) {
                    // The starting level gives a table no indentation, as GetColumnsPerBand
                    // reckons with the full width.
                    CRptRowItem* pRow = new CRptRowItem(this, m_nStartLevel);
                    // With two row values holding 2 and 1 items, the three rows have m_bFirstRow
                    // on the first, m_bLastRow on the third, and groups made of rows one to two
                    // and row three.
                    pRow->m_bFirstRow = k == 0 && m == 0;
                    pRow->m_bFirstInGroup = m == 0;
                    pRow->m_bLastRow = k == nRows - 1 && m == nCount - 1;
                    pRow->m_bLastInGroup = m == nCount - 1;
                    pRow->m_pTableCaptionFont = &m_fontTableCaption;
                    pRow->m_pTableHeaderFont = &m_fontTableHeader;
                    pRow->m_pTableVCaptionFont = &m_fontTableVCaption;
                    pRow->m_pTableVValueFont = &m_fontTableVValue;
                    pRow->m_pTextFont = &m_fontText;
                    pRow->m_strRowCaption = pRows->m_strCaption;
                    pRow->m_strRowValue = pRows->GetAt(k);
                    if (pColumns)
                        pRow->m_strColumnCaption = pColumns->m_strCaption;
                    const int nCells = pColumns ? nBandColumns : 1;
                    for (int c = 0; c < nCells; ++c) {
                        const int x = pColumns ? nFirstColumn + c : 0;
                        // Null beyond the cell's last item; it is still pushed, since items,
                        // symbols and headings share one index.
                        Nomra::CCtlgItem* pCellItem =
                            m < pTable->GetCellSize(k, x, z) ? pTable->GetTableItem(k, x, z, m) : nullptr;
                        pRow->m_arItems.push_back(pCellItem);
                        pRow->m_arSymbols.push_back(SymbolOf(pCellItem));
                        pRow->m_arHeadings.push_back(pColumns ? pColumns->GetAt(x) : CString());
                        if (m_bAttr && pCellItem)
                            pRow->m_nAttrLines =
                                std::max(pRow->m_nAttrLines, CountLineFeeds(GetAttributeText(pCellItem)));
                    }
                    rows.push_back(pRow);
                    AddItem(pRow);
                }
            }
        }
    }
    // CRptRowItem::DrawColumns reckons the rows above to be as tall as the current one, so every
    // row of the table gets the largest count.
    int nLines = 0;
    for (CRptRowItem* pRow : rows)
        nLines = std::max(nLines, pRow->m_nAttrLines);
    for (CRptRowItem* pRow : rows)
        pRow->m_nAttrLines = nLines;
}

void CRptView::RebuildReport()
{
    // Page starts are indices into the item list, so they go with it. The flag keeps OnDraw from
    // laying out a half-built list.
    DeleteItems();
    m_lstPageStarts.clear();
    m_bRebuilding = TRUE;
    BuildReport(m_nStartIndex);
    m_bRebuilding = FALSE;
}

// ---- The page engine ---------------------------------------------------------------------

BOOL CRptView::IsPageVisible(int nPage, CDC* pDC) const
{
    if (!pDC->IsPrinting() || !IsRangeSet(m_nFromPage))
        return TRUE;
    // nPage counts from 0, the range from 1: pages 3 to 5 are 2 to 4 here.
    return m_nFromPage - 1 <= nPage && nPage <= m_nToPage - 1;
}

CRect CRptView::LayoutRect(CDC* pDC) const
{
    // With a left margin of 200 and a printer offset of 42, the layout starts at 158 on the
    // printer and at 250 in the preview.
    CRect rc(m_nLeftMargin, m_nTopMargin, m_sizePaper.cx - m_nRightMargin, m_sizePaper.cy - m_nBottomMargin);
    // A printer's device origin is the corner of its printable area, which
    // lies at the physical offsets on the paper; the preview shows the paper
    // moved right and down from the view's corner.
    if (pDC->IsPrinting())
        rc.OffsetRect(-m_sizeOffset.cx, -m_sizeOffset.cy);
    else
        rc.OffsetRect(kPaperShift, kPaperShift);
    return rc;
}

void CRptView::DrawPageNumber(CDC* pDC, CRect& rcLayout, BOOL bVisible)
{
    // DrawPage calls this before it lays out items: the number's height is taken off rcLayout even
    // on an invisible page, so that page breaks stay the same.
    CString number;
    number.Format("%d", m_nPageCounter + m_nFirstPageNum);
    pDC->SelectObject(&m_fontPageNumber);
    CRect rc = rcLayout;
    pDC->DrawText(number, &rc, DT_CALCRECT | DT_BOTTOM);
    const int nHeight = rc.Height();
    if (m_nPageNumVPos == 1)
        rc.OffsetRect(0, rcLayout.bottom - rc.bottom);
    // Centring shifts by half the difference of the edge sums: in a layout from 200 to 2000, a
    // number at 200 to 240 moves by (2200 - 440) / 2 = 880 to 1080.
    if (m_nPageNumHPos == 1)
        rc.OffsetRect((rcLayout.left + rcLayout.right - rc.left - rc.right) / 2, 0);
    else if (m_nPageNumHPos == 2)
        rc.OffsetRect(rcLayout.right - rc.right, 0);
    if (bVisible)
        pDC->DrawText(number, &rc, DT_BOTTOM);
    if (m_nPageNumVPos == 0)
        rcLayout.top += nHeight;
    else
        rcLayout.bottom -= nHeight;
}

int CRptView::IndentedLeft(const CRptItem* pItem, int nBaseLeft) const
{
    return m_bLevelIndent ? nBaseLeft + (pItem->m_nLevel - m_nStartLevel) * kIndentStep : nBaseLeft;
}

void CRptView::ReplayHeld(CDC* pDC, int nFirst, int nEnd, CRect rc, int nBaseLeft, BOOL bVisible)
{
    // rc is a copy of the rectangle as it was at the start of the run, so replaying the items in
    // order puts them where the layout pass measured them.
    for (int i = nFirst; i < nEnd; ++i) {
        CRptItem* pItem = GetItem(i);
        rc.left = IndentedLeft(pItem, nBaseLeft);
        pItem->Draw(pDC, &rc, RPT_MODE_REPLAY, i == m_nPageStart, bVisible);
    }
}

void CRptView::DrawPage(CDC* pDC)
{
    CScreenDC dc;
    dc.AttachDC(pDC);
    dc.SetBkMode(TRANSPARENT);
    // Items select fonts without restoring them; the caller's font is put back at the end.
    CFont* pOldFont = dc.GetCurrentFont();
    const BOOL bVisible = IsPageVisible(m_nPageCounter, pDC);
    CRect rcLayout = LayoutRect(pDC);
    if (m_bPageNumbers)
        DrawPageNumber(&dc, rcLayout, bVisible);
    CRect rc = rcLayout;
    const int nBaseLeft = rc.left;
    const int nCount = int(m_arItems.GetSize());
    int nHeld = -1;  // first item of the open held run
    CRect rcHeld;
    int i = std::max(0, m_nPageStart);
    int nEnd = nCount;
    // Items that return RPT_HELD are only measured. Their run is painted once a drawn item follows
    // on the same page; if the next item doesn't fit, the run moves on with it, unless it began
    // the page. This keeps a heading from standing alone at the foot of a page. A page with items
    // left ends past m_nPageStart, so paging through the report comes to an end.
    for (; i < nCount; ++i) {
        CRptItem* pItem = GetItem(i);
        const CRect rcBefore = rc;
        rc.left = IndentedLeft(pItem, nBaseLeft);
        const int nResult = pItem->Draw(&dc, &rc, RPT_MODE_LAYOUT, i == m_nPageStart, bVisible);
        if (nResult == RPT_HELD) {
            if (nHeld < 0) {
                nHeld = i;
                rcHeld = rcBefore;
            }
        } else if (nResult == RPT_DRAWN) {
            if (nHeld >= 0) {
                const CRect rcKeep = rc;
                ReplayHeld(&dc, nHeld, i, rcHeld, nBaseLeft, bVisible);
                rc = rcKeep;
                nHeld = -1;
            }
        } else {
            // With the page starting at item 0, items 5 and 6 held and item 7 not fitting, the
            // next page starts at 5.
            if (nHeld > m_nPageStart) {
                nEnd = nHeld;
            } else if (nHeld == m_nPageStart) {
                // The run fills the page from its first item, so moving it would gain nothing; it
                // is painted here and item i opens the next page.
                ReplayHeld(&dc, nHeld, i, rcHeld, nBaseLeft, bVisible);
                nEnd = i;
            } else if (i == m_nPageStart) {
                // Taller than the whole page: drawn clipped to the layout
                // rectangle on a page of its own, so the report goes on.
                CRect rcAll = rcBefore;
                rcAll.left = IndentedLeft(pItem, nBaseLeft);
                // A bottom this far down lets the item pass its test for room; the clip rectangle
                // keeps the painting on the page.
                rcAll.bottom = INT_MAX / 4;
                dc.SaveDC();
                dc.IntersectClipRect(rcLayout.left, rcLayout.top, rcLayout.right, rcLayout.bottom);
                pItem->Draw(&dc, &rcAll, RPT_MODE_REPLAY, TRUE, bVisible);
                dc.RestoreDC(-1);
                nEnd = i + 1;
            } else {
                nEnd = i;
            }
            nHeld = -1;
            break;
        }
    }
    // Nothing follows to decide about the last run, so it is painted where it was measured.
    if (nHeld >= 0)
        ReplayHeld(&dc, nHeld, nCount, rcHeld, nBaseLeft, bVisible);
    m_nNextPageStart = i >= nCount ? nCount : nEnd;
    dc.SelectObject(pOldFont);
}

// ---- Window ------------------------------------------------------------------------------

void CRptView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CScrollView::OnPrepareDC(pDC, pInfo);
    SetReportMapping(pDC);
    pDC->SetBkMode(TRANSPARENT);
    const CPoint scroll = pDC->IsPrinting() ? CPoint(0, 0) : GetDeviceScrollPosition();
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
    if (pDC->IsPrinting() && pInfo) {
        // Skipping comes first because it moves m_nNextPageStart and m_nPageCounter, which decide
        // whether a page is left to print. For a range of 2 to 3, counters 1 and 2 print and 3
        // stops the job.
        SkipPagesBeforeRange(pDC);
        pInfo->m_bContinuePrinting =
            m_nNextPageStart < m_nItemCount && !(IsRangeSet(m_nFromPage) && m_nPageCounter >= m_nToPage);
    }
}

// Pages before the range are laid out (so the range starts where the preview
// shows it) but not sent to the printer.
void CRptView::SkipPagesBeforeRange(CDC* pDC)
{
    if (!IsRangeSet(m_nFromPage))
        return;
    // DrawPage finds these pages outside the range and lays them out without painting. The loop
    // also stops at the end of the report, when the range lies past it.
    while (m_nPageCounter < m_nFromPage - 1 && m_nNextPageStart < m_nItemCount) {
        m_nPageStart = m_nNextPageStart;
        DrawPage(pDC);
        ++m_nPageCounter;
    }
}

void CRptView::DrawPreviewPaper(CDC* pDC)
{
    CRect paper(0, 0, m_sizePaper.cx, m_sizePaper.cy);
    paper.OffsetRect(kPaperShift, kPaperShift);
    CBrush white;
    white.CreateSolidBrush(RGB(255, 255, 255));
    CPen frame;
    frame.CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWFRAME));
    CPen* pOldPen = pDC->SelectObject(&frame);
    CBrush* pOldBrush = pDC->SelectObject(&white);
    pDC->Rectangle(&paper);
    CPen dotted;
    dotted.CreatePen(PS_DOT, 1, RGB(0x20, 0x20, 0x20));
    pDC->SelectObject(&dotted);
    pDC->SelectStockObject(NULL_BRUSH);
    CRect margins(m_nLeftMargin, m_nTopMargin, m_sizePaper.cx - m_nRightMargin, m_sizePaper.cy - m_nBottomMargin);
    margins.OffsetRect(kPaperShift, kPaperShift);
    pDC->Rectangle(&margins);
    // The old pen and brush go back before the local ones are destroyed, as GDI should not delete
    // an object that is still selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CRptView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        client.SetRect(0, 0, 1, 1);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
    CBitmap* pOldBitmap = memory.SelectObject(&bitmap);
    // Filled while the memory DC still counts in pixels; the report mapping comes after, with the
    // window DC's origin carried over so that the scroll position holds.
    memory.FillSolidRect(&client, GetSysColor(COLOR_APPWORKSPACE));
    SetReportMapping(&memory);
    memory.SetBkMode(TRANSPARENT);
    memory.SetViewportOrg(pDC->GetViewportOrg());
    DrawPreviewPaper(&memory);
    if (!m_bRebuilding)
        DrawPage(&memory);
    // Both DCs return to pixels and a zero origin so that the picture is copied one to one.
    memory.SetMapMode(MM_TEXT);
    memory.SetViewportOrg(0, 0);
    pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    pDC->RestoreDC(-1);
    memory.SelectObject(pOldBitmap);
}

BOOL CRptView::OnEraseBkgnd(CDC*)
{
    // OnDraw covers the whole client area, so erasing first would only cause flicker.
    return TRUE;
}

void CRptView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    Invalidate();
}

void CRptView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    Invalidate();
}

// ---- Printing ----------------------------------------------------------------------------

void CRptView::OnReportPrint()
{
    m_nNextPageStart = 0;
    PrintJob(TRUE);
}

BOOL CRptView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->m_bDirect = TRUE;
    return DoPreparePrinting(pInfo);
}

void CRptView::OnBeginPrinting(CDC* pDC, CPrintInfo*)
{
    SetReportMapping(pDC);
    m_nPageStart = 0;
    m_nNextPageStart = 0;
    m_nPageCounter = 0;
}

void CRptView::OnPrint(CDC* pDC, CPrintInfo*)
{
    // OnPrepareDC has by now skipped the pages before the range, so m_nNextPageStart is the first
    // item of this page.
    m_nPageStart = m_nNextPageStart;
    DrawPage(pDC);
    ++m_nPageCounter;
}

void CRptView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_nPageStart = 0;
    m_nNextPageStart = 0;
    m_nPageCounter = 0;
    // The repaint runs DrawPage, which works out m_nNextPageStart for the first page again.
    Invalidate();
}

// ---- Paging and settings -----------------------------------------------------------------

void CRptView::OnNextPage()
{
    // Entry k holds the start of page k + 1, counted from 0, so the first page has none. A page is
    // entered only when first reached; coming back to it adds nothing.
    if (int(m_lstPageStarts.size()) == m_nPageCounter)
        m_lstPageStarts.push_back(m_nNextPageStart);
    m_nPageStart = m_nNextPageStart;
    ++m_nPageCounter;
    Invalidate();
}

void CRptView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nNextPageStart < m_nItemCount);
}

void CRptView::OnPrevPage()
{
    if (m_nPageCounter <= 0)
        return;
    --m_nPageCounter;
    m_nNextPageStart = m_nPageStart;
    if (m_nPageCounter == 0) {
        m_nPageStart = 0;
    } else {
        auto it = m_lstPageStarts.begin();
        std::advance(it, m_nPageCounter - 1);
        m_nPageStart = *it;
    }
    Invalidate();
}

void CRptView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nPageCounter > 0);
}

void CRptView::OnPrintSettings()
{
    CRptPropertySheet sheet(this);
    // Only the page range travels through the members of page 4; the other settings go through
    // ReportProfile, which ApplyPrintSettings reads again.
    sheet.m_page4.m_bAllPages = m_nFromPage == -1 ? 1 : 0;
    sheet.m_page4.m_nFromPage = m_nFromPage;
    sheet.m_page4.m_nToPage = m_nToPage;
    if (sheet.DoModal() != IDOK)
        return;
    ApplyPrintSettings(sheet.m_page4.m_bAllPages, sheet.m_page4.m_nFromPage, sheet.m_page4.m_nToPage);
}

void CRptView::ApplyPrintSettings(BOOL bAllPages, int nFromPage, int nToPage)
{
    if (LoadSettings())
        RebuildReport();
    m_nPageStart = 0;
    m_nNextPageStart = 0;
    m_nPageCounter = 0;
    if (bAllPages) {
        m_nFromPage = -1;
        m_nToPage = -1;
    } else {
        m_nFromPage = nFromPage;
        // A range of 5 to 3 becomes 5 to 5.
        m_nToPage = std::max(nToPage, nFromPage);
    }
    Invalidate();
}
