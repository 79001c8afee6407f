/*
 * Draws and drives the catalog pane, which shows either the children of a tree node as a list or a
 * catalog table as a grid with fixed header bars. OnUpdate takes the frame's tree and picks the
 * mode from the kind of the hinted item; the Update methods then fill the rows or the table sizes,
 * set the scroll range and ask for a repaint. Drawing and hit tests both work in content
 * coordinates, which are client coordinates plus the scroll position. Symbol pictures are made on
 * first use and cached in the document. Clicks set m_pSelectedItem, which the commands use, and
 * send hints to the other views.
 */
#include "catalogview/GenericView.h"

#include <algorithm>
#include <cstdio>

#include "ItemKindImages.h"
#include "ListLayout.h"
#include "SelectSymbolRequest.h"
#include "SymbolPreview.h"
#include "TableLayout.h"
#include "catalogview/BaseNomraFrame.h"
#include "catalogview/Catalogview.h"
#include "catalogview/CtlgInfoFrame.h"
#include "catalogview/CtlgSymbolProperties.h"
#include "catalogview/Hints.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/NomraDocTemplate.h"
#include "catalogview/Table3DInfo.h"
#include "catalogview/resource.h"
#include "framework/MessageBox.h"
#include "gdi/FontResources.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgCell.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTableAxe.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/Nomra32Object.h"
#include "nomralib32/symbols/VariantSymbol.h"
#include "rendercore/ScreenDC.h"
#include "ui/AfxRes.h"
#include "ui/CmdUI.h"
#include "ui/FrameWnd.h"
#include "ui/ModuleState.h"
#include "ui/ResourceLoad.h"
#include "uictl/PaintDC.h"
#include "ui/UiHooks.h"
#include "ui/WinApp.h"

using namespace CatalogView;

IMPLEMENT_DYNCREATE(CGenericView, CScrollView)

BEGIN_MESSAGE_MAP(CGenericView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_NCMOUSEMOVE()
    ON_COMMAND(CTable3DInfo::IDC_AXIS_COMBO, &CGenericView::OnCtlgcombo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGenericView::OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_SELECT_SYMBOL, &CGenericView::OnUpdateNeedSel)
    ON_COMMAND(ID_EDIT_COPY, &CGenericView::OnEditCopy)
    ON_COMMAND(ID_SELECT_SYMBOL, &CGenericView::OnSelectSymbol)
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

const char kTimerError[] = "Невозможно создать таймер";
const UINT kPaneCursorId = 1005;

// A font sized as at 96 dots per inch, in the Cyrillic character set.
void MakeFont(CFont& font, int nPoints, int nEscapement)
{
    // A negative height asks for the character height without the internal leading: 8 points give
    // MulDiv(8, 96, 72) = 11 pixels, 9 points give 12. The escapement is in tenths of a degree, so
    // 900 turns the text to run upwards.
    font.CreateFont(-MulDiv(nPoints, 96, 72), 0, nEscapement, nEscapement, FW_NORMAL, 0, 0, 0, 204, 0, 0, 0, 0,
                    "Tahoma");
}

// A dotted frame inverted pixel by pixel, as a focus rectangle shows.
void DrawFocusFrame(CDC* pDC, const RECT& rc)
{
    // Inverting a pixel twice restores it, so a frame drawn again at the same place disappears.
    auto invert = [pDC](int x, int y) { pDC->SetPixelV(x, y, pDC->GetPixel(x, y) ^ 0x00FFFFFF); };
    for (int x = rc.left; x < rc.right; x += 2) {
        invert(x, rc.top);
        invert(x, rc.bottom - 1);
    }
    // The sides leave out the top and bottom rows, because a corner inverted by both loops would
    // cancel out.
    for (int y = rc.top + 1; y < rc.bottom - 1; y += 2) {
        invert(rc.left, y);
        invert(rc.right - 1, y);
    }
}

void SetRectEmpty(RECT* rc)
{
    *rc = RECT{0, 0, 0, 0};
}

void OffsetRect(RECT* rc, int dx, int dy)
{
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
}

void InflateRect(RECT* rc, int dx, int dy)
{
    rc->left -= dx;
    rc->right += dx;
    rc->top -= dy;
    rc->bottom += dy;
}

// An item's code and name wrapped in its rectangle; a selected item's on the
// highlight colour inside a focus frame.
void DrawItemText(CDC* pDC, const CString& text, const RECT& rcText, bool selected)
{
    pDC->SetBkMode(TRANSPARENT);
    if (!selected) {
        // DrawText takes a rectangle it may change, so a copy of the caller's is passed.
        RECT rc = rcText;
        pDC->DrawText(text, &rc, DT_WORDBREAK);
        return;
    }
    const COLORREF oldColor = pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    // DT_CALCRECT shrinks the rectangle to the wrapped text without drawing it, so the highlight
    // covers the text and not the whole room given to it.
    RECT calc = rcText;
    pDC->DrawText(text, &calc, DT_CALCRECT | DT_WORDBREAK);
    InflateRect(&calc, 1, 1);
    pDC->FillSolidRect(&calc, GetSysColor(COLOR_HIGHLIGHT));
    // The text goes back into the measured rectangle, as the one-pixel rim belongs to the
    // highlight and the focus frame. Drawing in the widened one could wrap the words differently
    // from the measurement.
    InflateRect(&calc, -1, -1);
    pDC->DrawText(text, &calc, DT_WORDBREAK);
    InflateRect(&calc, 1, 1);
    DrawFocusFrame(pDC, calc);
    pDC->SetTextColor(oldColor);
}

CFrameWnd* MainFrame()
{
    // With no main window, or one that is not a frame, the result is null and SetStatusText drops
    // its text.
    CWnd* pWnd = AfxGetMainWnd();
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : nullptr;
}

// The main window stands in for the foreground window: it must be there and shown.
bool MainWindowIsForeground()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain && pMain->IsWindowVisible();
}

// Must stay equal to the colour of m_brushHeader made in OnInitialUpdate: header texts are written
// opaque in this colour on bars filled by that brush, and a difference would show as a box around
// the text.
const COLORREF kHeaderColour = 0x00DFFCFE;

// A cell entry as the table shows it: a reference stands for its target.
Nomra::CCtlgItem* Shown(Nomra::CCtlgItem* pItem)
{
    // A reference without a target stands for itself, so the result is null just when pItem is.
    // One step is followed: a target that is itself a reference is returned as it is.
    if (Nomra::CCtlgRef* pRef = Nomra::CCtlgRef::FromItem(pItem))
        return pRef->m_pTarget ? pRef->m_pTarget : pItem;
    return pItem;
}

CString AxisCaption(const Nomra::CCtlgTable* pTable, int axis)
{
    const Nomra::CCtlgTableAxe* pAxis = pTable ? pTable->GetAxis(axis) : nullptr;
    return pAxis ? pAxis->m_strCaption : CString();
}

CString AxisLabel(const Nomra::CCtlgTable* pTable, int axis, int index)
{
    const Nomra::CCtlgTableAxe* pAxis = pTable ? pTable->GetAxis(axis) : nullptr;
    // An index outside the axis gives an empty string, so callers need no range check of their
    // own.
    return pAxis && index >= 0 && index < pAxis->GetSize() ? pAxis->GetAt(index) : CString();
}

bool IsEmpty(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

// Clips to a client rectangle given in device units, whatever the viewport.
void ClipToDevice(CDC* pDC, const RECT& rc)
{
    // IntersectClipRect takes logical coordinates. With the viewport origin at zero these equal
    // client pixels in MM_TEXT; the clip region stays put when the origin is set back afterwards.
    const CPoint viewport = pDC->SetViewportOrg(0, 0);
    pDC->IntersectClipRect(&rc);
    pDC->SetViewportOrg(viewport);
}

} // namespace

// Builds the grid geometry from the view's present fields. Drawing and hit tests both go through
// it, so a click finds the slot that was drawn there. Take a new one after UpdateTable has run,
// since the origin and the slot counts change there.
CatalogView::CTableGrid TableGridOf(const CGenericView& view)
{
    return CatalogView::CTableGrid(view.m_ptContentOrigin, view.m_nColumns, view.m_rowSlotCounts);
}

CGenericView::CGenericView()
{
    // The detour through float must match the one in RefreshPictureCache. The two values are
    // compared with !=, and 1.1 as a double differs from 1.1 widened from float, so a mismatch
    // here would empty the cache without need.
    m_dScale = double(float(GetProfileScale() / 100.0));
}

CGenericView::~CGenericView()
{
    // The axis bar is a heap object with its own window, so it is destroyed by hand here.
    DeleteTable3DInfo();
    m_imageList.DeleteImageList();
    if (m_wndMagnifier.GetSafeHwnd())
        m_wndMagnifier.DestroyWindow();
}

CNomraDoc* CGenericView::GetDocument() const
{
    CDocument* pDoc = CView::GetDocument();
    // A document of another class counts as none; callers must expect null.
    return pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CNomraDoc)) ? static_cast<CNomraDoc*>(pDoc) : nullptr;
}

Nomra::CCtlgItem* CGenericView::GetRowItem(int nRow) const
{
    // A row of -1, the value for no selection, gives null, and so does a row past the end of the
    // list.
    POSITION pos = nRow >= 0 ? m_itemList.FindIndex(nRow) : nullptr;
    return pos ? static_cast<Nomra::CCtlgItem*>(m_itemList.GetAt(pos)) : nullptr;
}

Nomra::CSymbolInfo* CGenericView::SymbolOf(Nomra::CCtlgItem* pItem)
{
    CNomraDoc* pDoc = GetDocument();
    return pDoc && pItem ? pDoc->m_Library.GetSymbol(pItem->m_nCode) : nullptr;
}

// Turns a client point into content coordinates, the ones used by the list rectangles and the
// table grid. With the pane scrolled down by 300, a click at y 20 lies at content y 320.
POINT CGenericView::ContentPoint(POINT client) const
{
    CPoint scroll = GetDeviceScrollPosition();
    return POINT{client.x + scroll.x, client.y + scroll.y};
}

// ---- Set-up ----------------------------------------------------------------------------

void CGenericView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    if (!m_wndMagnifier.GetSafeHwnd())
        m_wndMagnifier.CreateMagnifier(this);
    TakeFrameTree();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
    // These fonts, brushes and pens are created together, so the item font's handle tells for the
    // whole group whether a second call has anything to make.
    if (!m_fontItem.m_hObject) {
        MakeFont(m_fontItem, 8, 0);
        MakeFont(m_fontAxisCaption, 9, 0);
        MakeFont(m_fontAxisCaptionVert, 9, 900);
        MakeFont(m_fontAxisLabel, 8, 0);
        MakeFont(m_fontAxisLabelVert, 8, 900);
        m_brushHeader.CreateSolidBrush(0x00DFFCFE);
        // Dotted pens work at a width of one pixel at most; width 0 gives one pixel.
        m_penGrid.CreatePen(PS_DOT, 0, 0x00C8C8C8);
        // The four greys are 195, 210, 225 and 240, from the line next to the box outwards.
        // DrawShadowedRect continues the same steps in the corner, so change both together.
        const COLORREF shadows[4] = {0x00C3C3C3, 0x00D2D2D2, 0x00E1E1E1, 0x00F0F0F0};
        for (int i = 0; i < 4; ++i)
            m_penShadow[i].CreatePen(PS_SOLID, 1, shadows[i]);
    }
    if (!m_imageList.GetSafeHandle()) {
        m_imageList.Create(kItemKindSize, kItemKindSize, ILC_COLOR16 | ILC_MASK, 0, 1);
        CBitmap bitmap;
        // DrawList picks from this strip by position: 0 for a node, 1 for a table, 2 for a
        // reference. The mask colour becomes transparent.
        if (AfxLoadBitmap(kItemKindBitmapId, bitmap))
            m_imageList.Add(&bitmap, kItemKindMask);
    }
    m_hPaneCursor = LoadCursor(AfxFindResourceHandle(AFX_RES_CURSOR, kPaneCursorId), MAKEINTRESOURCE(kPaneCursorId));
    m_hArrowCursor = LoadCursor(nullptr, IDC_ARROW);
    // Nothing is drawn or hit until a select hint chooses a mode.
    m_nMode = modeNone;
}

// Makes the pane follow the tree of its parent frame and returns true if the tree changed. The
// pane keeps bare pointers to tree items, so the list, the selection and the current table must go
// before the new tree is used. A parent frame of another kind counts as having no tree.
bool CGenericView::TakeFrameTree()
{
    CBaseNomraFrame* pBase = CBaseNomraFrame::FromWnd(GetParentFrame());
    Nomra::CCtlgTree* pTree = pBase ? pBase->m_pCtlgTree : nullptr;
    if (pTree == m_pCtlgTree)
        return false;
    // Nothing of the old tree may stay in the pane.
    m_itemList.RemoveAll();
    m_nSelectedIndex = -1;
    m_pSelectedItem = nullptr;
    m_pCurTable = nullptr;
    DeleteTable3DInfo();
    // With m_pCurTable cleared there is no table to show, so the table mode ends as well. A list
    // may stay in its mode, as it is now simply empty.
    if (m_nMode == modeTable)
        m_nMode = modeNone;
    m_pCtlgTree = pTree;
    return true;
}

// ---- Hints ------------------------------------------------------------------------------

void CGenericView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The map mode is 0 until SetScrollSizes has run, so hints that arrive during set-up are
    // ignored.
    if (m_nMapMode == 0 || IsHintFromOtherFrame(this, pSender))
        return;
    if (lHint == HINT_GOTO_ITEM && m_nMode == modeTable) {
        // Handled before the reset below, because the table must stay open. Other modes fall
        // through and end at the HINT_SELECT_ITEM test.
        GotoTableItem(dynamic_cast<Nomra::CCtlgItem*>(pHint));
        // GotoTableItem moves the scroll bars but not the pixels, so the whole pane is repainted.
        Invalidate();
        return;
    }
    if (lHint == HINT_TOGGLE_IDS) {
        Invalidate();
        return;
    }
    TakeFrameTree();
    if (lHint == HINT_CLEAR_LIST) {
        m_itemList.RemoveAll();
        m_nSelectedIndex = -1;
        m_pSelectedItem = nullptr;
        Invalidate();
        return;
    }
    if (lHint != HINT_SELECT_ITEM)
        return;
    // Back to the plain origin; UpdateTable moves it down again when a third axis needs its bar
    // above the grid.
    m_ptOrigin = POINT{5, 5};
    SetRectEmpty(&m_rcSelection);
    SetRectEmpty(&m_rcFocus);
    m_pSelectedItem = nullptr;
    DeleteTable3DInfo();
    // A newly opened table starts at the first layer of its third axis.
    m_nCurrentZ = 0;
    Nomra::CCtlgItem* pItem = dynamic_cast<Nomra::CCtlgItem*>(pHint);
    const int nIndex = pItem && m_pCtlgTree ? m_pCtlgTree->FindIndex(pItem, 0) : -1;
    if (nIndex < 0)
        return;
    BYTE kind = pItem->m_nKind;
    // A reference opens as what it points to: one to a table goes to UpdateTable. Without a target
    // it goes to UpdateList, just as a node does. nIndex stays that of the reference itself.
    if (Nomra::CCtlgRef* pRef = Nomra::CCtlgRef::FromItem(pItem))
        kind = pRef->m_pTarget ? pRef->m_pTarget->m_nKind : BYTE(Nomra::CCtlgItem::kindRef);
    switch (kind) {
    case Nomra::CCtlgItem::kindNode:
    case Nomra::CCtlgItem::kindRef:
        UpdateList(nIndex);
        break;
    case Nomra::CCtlgItem::kindTable:
        UpdateTable(nIndex);
        break;
    case Nomra::CCtlgItem::kindTerminal:
        UpdateItem(nIndex);
        break;
    default:
        break;
    }
}

void CGenericView::UpdateList(int nIndex)
{
    m_nSelectedIndex = -1;
    m_nMode = modeList;
    m_itemList.RemoveAll();
    int child = nIndex;
    // GetChildEx and GetNextSibling move the index they are given, so child steps through the
    // children while nIndex keeps the parent. A node without children leaves the list empty.
    if (m_pCtlgTree && m_pCtlgTree->GetChildEx(child, true)) {
        do {
            m_itemList.AddTail(m_pCtlgTree->GetAt(child));
        } while (m_pCtlgTree->GetNextSibling(child));
    }
    m_ptContentOrigin = m_ptOrigin;
    // The old offset belongs to the former content, so the pane goes back to the top before the
    // new scroll range is set.
    ScrollToPosition(CPoint(0, 0));
    SetScrollSizes(MM_TEXT, ListScrollSize(GetRowCount()));
    Invalidate();
}

// Shows a symbol within the list of its siblings. If the list already holds its code, selecting it
// is enough and the scroll position is kept; otherwise the parent's list is built first.
// UpdateTable empties the list, so coming from a table takes the second way. An item without a
// parent changes nothing here.
void CGenericView::UpdateItem(int nIndex)
{
    Nomra::CCtlgItem* pItem = m_pCtlgTree ? m_pCtlgTree->GetAt(nIndex) : nullptr;
    if (!pItem)
        return;
    for (POSITION pos = m_itemList.GetHeadPosition(); pos;)
        if (static_cast<Nomra::CCtlgItem*>(m_itemList.GetNext(pos))->m_nCode == pItem->m_nCode) {
            SelectItem(pItem->m_nCode);
            return;
        }
    int parent = nIndex;
    if (!m_pCtlgTree->GetParent(parent))
        return;
    UpdateList(parent);
    SelectItem(pItem->m_nCode);
}

// Opens a table: axis 0 gives the rows, axis 1 the columns, and a third axis is chosen through a
// bar above the grid. If the item leads to no table, the sizes become 0 and DrawTable draws
// nothing.
void CGenericView::UpdateTable(int nIndex)
{
    m_nMode = modeTable;
    m_itemList.RemoveAll();
    m_nSelectedIndex = -1;
    Nomra::CCtlgItem* pItem = m_pCtlgTree ? m_pCtlgTree->GetAt(nIndex) : nullptr;
    Nomra::CCtlgTable* pTable = Nomra::CCtlgTable::FromItem(Shown(pItem));
    m_pCurTable = pTable;
    m_nRows = pTable ? pTable->GetAxisSize(0) : 0;
    m_nColumns = pTable ? pTable->GetAxisSize(1) : 0;
    // A row is as many slots high as its entry here says, so rows differ in height. Counts of 1, 3
    // and 2 make 6 slots and a grid 6 * kSlotHeight high.
    m_rowSlotCounts = pTable ? TableRowSlots(*pTable, m_nRows, m_nColumns) : std::vector<int>();
    m_nRowSlots = 0;
    for (int slots : m_rowSlotCounts)
        m_nRowSlots += slots;
    m_nHeaderColumns = m_nColumns;
    ScrollToPosition(CPoint(0, 0));
    int width = TableGridWidth(m_nColumns);
    if (pTable && pTable->GetAxisCount() == 3) {
        // The origin has to move before the bar's rectangle and the content origin are worked out,
        // since both are derived from it.
        m_ptOrigin = kTable3DOrigin;
        m_pTable3DInfo = new CTable3DInfo;
        // The bar fills the margin above the grid, down to the table's origin:
        // the toolkit's closed list needs more than 24 pixels to show its text.
        RECT rc{kTableOrigin.x, kTableOrigin.y, kTableOrigin.x + width, m_ptOrigin.y - 1};
        if (m_pTable3DInfo->Create(this, rc, &m_fontAxisCaption, pTable))
            width = rc.right - rc.left;
        else
            DeleteTable3DInfo();
    }
    m_ptContentOrigin = TableContentOrigin(m_ptOrigin);
    // The 40 pixels make room for the two header bands, caption and labels, between the table's
    // origin and its first row.
    SetScrollSizes(MM_TEXT, CSize(width + m_ptOrigin.x, m_nRowSlots * kSlotHeight + m_ptOrigin.y + 40));
    Invalidate();
}

void CGenericView::UpdateInfo(int nIndex)
{
    // Layer details: nothing in the system enters this mode; it shows the layer count's room only.
    m_nMode = modeLayers;
    DeleteTable3DInfo();
    int layers = 0;
    Nomra::CCtlgItem* pItem = m_pCtlgTree ? m_pCtlgTree->GetAt(nIndex) : nullptr;
    if (Nomra::CSymbolInfo* pSymbol = SymbolOf(pItem))
        for (Nomra::CNomra32Object* pLayer = pSymbol->GetSymbol(); pLayer && layers < 1000;
             pLayer = pLayer->GetNextLayer())
            ++layers;
    SetScrollSizes(MM_TEXT, CSize(kListWidth, layers * 624 + 5));
    Invalidate();
}

// Selects the first row with this code and scrolls it into view if needed. A code that is not in
// the list clears the selection, as found stays -1 and pFound null. Works in list mode alone.
void CGenericView::SelectItem(UINT nCode)
{
    if (m_nMode != modeList)
        return;
    SetRectEmpty(&m_rcSelection);
    int found = -1, row = 0;
    Nomra::CCtlgItem* pFound = nullptr;
    for (POSITION pos = m_itemList.GetHeadPosition(); pos; ++row) {
        Nomra::CCtlgItem* pItem = static_cast<Nomra::CCtlgItem*>(m_itemList.GetNext(pos));
        if (pItem->m_nCode == nCode) {
            found = row;
            pFound = pItem;
            break;
        }
    }
    if (found >= 0) {
        const RECT box = ListHitRect(found);
        CRect client;
        GetClientRect(&client);
        CPoint scroll = GetDeviceScrollPosition();
        // The client rectangle is moved into content coordinates so that it can be compared with
        // the row's box.
        client.OffsetRect(scroll.x, scroll.y);
        // A row counts as visible when the point 25 pixels below its top is. Otherwise its top is
        // placed 4 pixels under the pane's upper edge, but not above position 0: a top of 500
        // scrolls to 496.
        if (!client.PtInRect(POINT{box.left, box.top + 25}))
            ScrollToPosition(CPoint(0, std::max(0, int(box.top) - 4)));
    }
    // Both rows are invalidated after the scrolling, because InvalidateRow converts with the
    // current scroll position, and before m_nSelectedIndex is overwritten, because the old row
    // must lose its highlight.
    InvalidateRow(m_nSelectedIndex);
    InvalidateRow(found);
    m_nSelectedIndex = found;
    m_pSelectedItem = pFound;
}

void CGenericView::InvalidateRow(int nRow)
{
    // Callers pass -1 for no row, so they need no test of their own.
    if (nRow < 0)
        return;
    RECT rc = ListHitRect(nRow);
    // The fixed right edge takes in the item's text as well as its box; the extra 4 pixels are the
    // width of the shadow.
    rc.right = 453 + 4;
    rc.bottom += 4;
    CPoint scroll = GetDeviceScrollPosition();
    OffsetRect(&rc, -scroll.x, -scroll.y);
    InvalidateRect(&rc, FALSE);
}

// Removes the third-axis bar. The window is destroyed before its object is deleted, and the
// pointer is cleared so that a second call does nothing and tests of m_pTable3DInfo stay valid.
void CGenericView::DeleteTable3DInfo()
{
    if (!m_pTable3DInfo)
        return;
    if (m_pTable3DInfo->GetSafeHwnd())
        m_pTable3DInfo->DestroyWindow();
    delete m_pTable3DInfo;
    m_pTable3DInfo = nullptr;
}

// ---- Drawing -------------------------------------------------------------------------------

void CGenericView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pCtlgTree)
        CScrollView::OnPrepareDC(pDC, pInfo);
}

BOOL CGenericView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    // The whole client area is painted again from the cached pictures, so the
    // margins and the table's header bars stay where they are.
    const BOOL bMoved = CScrollView::OnScrollBy(sizeScroll, bDoScroll);
    // The bar is a child window that would move along with the scrolled content. With bDoScroll
    // false the base class just reports whether scrolling is possible, so there is nothing to put
    // back.
    if (bMoved && bDoScroll)
        KeepAxisBarInPlace();
    return bMoved;
}

void CGenericView::KeepAxisBarInPlace()
{
    // SWP_NOSIZE makes the two zeros for the size ignored; just the position is set, in client
    // coordinates.
    if (m_pTable3DInfo && m_pTable3DInfo->GetSafeHwnd())
        m_pTable3DInfo->SetWindowPos(nullptr, kTableOrigin.x, kTableOrigin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CGenericView::OnDraw(CDC* pDC)
{
    // The drawing methods leave clip regions and viewport origins behind, DrawTable its final one
    // for the cells; the save and restore here removes them before the caller goes on with the
    // context.
    int saved = pDC->SaveDC();
    switch (m_nMode) {
    case modeList:
        DrawList(pDC);
        break;
    case modeTable:
        DrawTable(pDC);
        break;
    case modeLayers:
        DrawLayersInfo(pDC);
        break;
    default:
        break;
    }
    pDC->RestoreDC(saved);
}

// Paints the table in three layers with different scrolling. The caption bars stand still, the
// labels follow the cells along their own axis, and the cells follow both scroll bars. Before each
// part the viewport is set to match and the clip keeps moving content off the fixed bars.
void CGenericView::DrawTable(CDC* pDC)
{
    if (!m_pCurTable)
        return;
    // Must come before the cells are drawn, as CachedPicture looks pictures up by code alone and
    // would return ones made for another scale.
    RefreshPictureCache();
    const CTableGrid grid = TableGridOf(*this);
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetDeviceScrollPosition();
    const POINT content = m_ptContentOrigin;
    CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
    CBrush* pOldBrush = pDC->SelectObject(&m_brushHeader);
    CFont* pOldFont = pDC->GetCurrentFont();
    const COLORREF oldBk = pDC->SetBkColor(kHeaderColour);
    // What scrolls is clipped to the client area from (content x - 21, content y - 20) on.
    const RECT scrolling{content.x - 21, content.y - 20, client.right, client.bottom};
    // The font is selected before SafeTextOut runs, which reads its direction from the context.
    auto header = [&](const RECT& rc, CFont& font, const CString& text) {
        pDC->Rectangle(&rc);
        pDC->SelectObject(&font);
        SafeTextOut(pDC, rc, text);
    };

    if (m_pCurTable->GetAxis(0)) {
        // The clip region can only be narrowed by IntersectClipRect, so it is saved here and
        // restored before the column headers set their own.
        int saved = pDC->SaveDC();
        pDC->SetViewportOrg(0, 0);
        const RECT bar{m_ptOrigin.x, content.y - 1, m_ptOrigin.x + kHeaderBand,
                       std::min(int(client.bottom), content.y + grid.TotalSlots() * kSlotHeight)};
        header(bar, m_fontAxisCaptionVert, AxisCaption(m_pCurTable, 0));
        RECT clip = scrolling;
        // Moves the clip's top from content.y - 20 to content.y - 1, so that row labels scrolled
        // upwards vanish under the column headers.
        OffsetRect(&clip, 0, 19);
        ClipToDevice(pDC, clip);
        pDC->SetViewportOrg(0, -scroll.y);
        int first = 0, last = 0;
        // Finds the rows that touch the visible band; last is one past the final row.
        grid.RowsIn(scroll.y, scroll.y + client.bottom, first, last);
        for (int r = first; r < last; ++r) {
            // The label starts a pixel above its row and ends where the row does, so it shares one
            // border line with the next label instead of doubling it.
            const RECT label{m_ptOrigin.x + 19, grid.RowTop(r) - 1, m_ptOrigin.x + 19 + kHeaderBand,
                             grid.RowTop(r) + grid.RowHeight(r)};
            header(label, m_fontAxisLabelVert, AxisLabel(m_pCurTable, 0, r));
        }
        pDC->RestoreDC(saved);
    }
    if (m_pCurTable->GetAxis(1)) {
        int saved = pDC->SaveDC();
        pDC->SetViewportOrg(0, 0);
        const RECT bar{m_ptOrigin.x + 39, m_ptOrigin.y,
                       std::min(int(client.right), m_ptOrigin.x + 40 + m_nHeaderColumns * kColumnWidth),
                       m_ptOrigin.y + kHeaderBand};
        header(bar, m_fontAxisCaption, AxisCaption(m_pCurTable, 1));
        RECT clip = scrolling;
        // Moves the clip's left edge from content.x - 21 to content.x - 2, so labels scrolled to
        // the left do not run over the row headers.
        OffsetRect(&clip, 19, 0);
        ClipToDevice(pDC, clip);
        pDC->SetViewportOrg(-scroll.x, 0);
        int first = 0, last = 0;
        grid.ColumnsIn(scroll.x, scroll.x + client.right, first, last);
        for (int c = first; c < last && c < m_nHeaderColumns; ++c) {
            // The boxes are kColumnWidth + 1 wide and overlap by one pixel. The right edge is
            // exclusive, so the last line of column c lies at origin + 39 + kColumnWidth * (c +
            // 1), which is the left line of the next.
            const RECT label{m_ptOrigin.x + 39 + kColumnWidth * c, m_ptOrigin.y + 19,
                             m_ptOrigin.x + 40 + kColumnWidth * (c + 1), m_ptOrigin.y + 19 + kHeaderBand};
            header(label, m_fontAxisLabel, AxisLabel(m_pCurTable, 1, c));
        }
        pDC->RestoreDC(saved);
    }

    RECT clip = scrolling;
    // The cells' clip starts at (content.x - 1, content.y), just inside both label bands. Nothing
    // restores it in this method; OnDraw does so at the end.
    OffsetRect(&clip, 20, 20);
    ClipToDevice(pDC, clip);
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    grid.RowsIn(scroll.y, scroll.y + client.bottom, firstRow, lastRow);
    grid.ColumnsIn(scroll.x, scroll.x + client.right, firstColumn, lastColumn);
    CGdiObject* pCellPen = pDC->SelectObject(&m_penGrid);
    const int gridWidth = grid.Columns() * kColumnWidth, gridHeight = grid.TotalSlots() * kSlotHeight;
    // Grid lines lie one pixel before the row or column they open, so the cell contents do not
    // cover them.
    for (int r = firstRow; r < lastRow; ++r) {
        pDC->MoveTo(content.x, grid.RowTop(r) - 1);
        pDC->LineTo(content.x + gridWidth, grid.RowTop(r) - 1);
    }
    for (int c = firstColumn; c < lastColumn; ++c) {
        pDC->MoveTo(grid.ColumnLeft(c) - 1, content.y);
        pDC->LineTo(grid.ColumnLeft(c) - 1, content.y + gridHeight);
    }
    pDC->SelectObject(pCellPen);
    pDC->SelectObject(&m_fontItem);
    for (int c = firstColumn; c < lastColumn; ++c)
        for (int r = firstRow; r < lastRow; ++r) {
            const RECT cell = grid.CellRect(r, c);
            // Cells outside the clip are skipped, so symbols that were not yet in view need no
            // picture.
            if (pDC->RectVisible(&cell))
                DrawTableCell(pDC, cell, r, c);
        }
    // Drawn last, since it inverts what is already there; a cell painted later would cover it.
    if (!IsEmpty(m_rcFocus))
        DrawFocusFrame(pDC, m_rcFocus);
    pDC->SetBkColor(oldBk);
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Draws a cell's entries one below the other, a slot each, for the current layer of the third
// axis. A cell that does not exist stays empty.
void CGenericView::DrawTableCell(CDC* pDC, const RECT& rcCell, int nRow, int nColumn)
{
    Nomra::CCtlgCell* pCell = m_pCurTable ? m_pCurTable->GetTableCell(nRow, nColumn, m_nCurrentZ) : nullptr;
    if (!pCell)
        return;
    RECT slot{rcCell.left, rcCell.top, rcCell.right, rcCell.top + kSlotHeight};
    // The step down sits in the loop header so that a null entry, skipped by continue, still takes
    // up its slot. Slot numbers must agree with those GetItemByPoint hands to GetAt.
    for (INT_PTR i = 0; i < pCell->GetSize(); ++i, OffsetRect(&slot, 0, kSlotHeight)) {
        Nomra::CCtlgItem* pEntry = pCell->GetAt(i);
        if (!pEntry)
            continue;
        Nomra::CCtlgItem* pItem = Shown(pEntry);
        const RECT box = SlotBoxRect(slot);
        CBitmap* pPicture = CachedPicture(pItem->m_nCode, SymbolOf(pItem));
        DrawShadowedRect(pDC, box);
        CString text;
        // The code is padded to six places: 4711 becomes "[  4711]" followed by two blanks.
        text.Format("[%6d]  ", int(pItem->m_nCode));
        text += pItem->m_strName;
        // The entry itself is compared, not the target drawn for it: GetItemByPoint returns
        // entries, so a selected reference would not match its target.
        DrawItemText(pDC, text, SlotTextRect(slot, box), pEntry == m_pSelectedItem);
        RECT inner = box;
        // The picture lies one pixel inside the box, which fits the field of kBoxWidth - 2 by
        // kBoxHeight - 2 that DrawBox paints.
        InflateRect(&inner, -1, -1);
        DrawCachedImage(pDC, inner, pPicture);
    }
}

// Writes a header text centred in its rectangle, shortened to the room along its direction less 4
// pixels. The direction comes from the font now selected, so callers must select it first.
void CGenericView::SafeTextOut(CDC* pDC, const RECT& rect, const CString& text)
{
    LOGFONT lf{};
    CFont* pFont = pDC->GetCurrentFont();
    const bool vertical = pFont && pFont->GetLogFont(&lf) && lf.lfEscapement == 900;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int room = (vertical ? height : width) - 4;
    const CString shown = FitWithEllipsis(*pDC, text, room);
    const CSize extent = pDC->GetTextExtent(shown);
    pDC->SetBkMode(OPAQUE);
    // Text turned by 900 runs upwards from its start point, so its length counts along y and it
    // starts low. In a rectangle from 0 to 100 a text 60 long starts at 100 - 20 = 80 and ends at
    // 20.
    if (vertical)
        pDC->TextOut((width - extent.cy) / 2 + rect.left, rect.bottom - (height - extent.cx) / 2, shown);
    else
        pDC->TextOut((width - extent.cx) / 2 + rect.left, (height - extent.cy) / 2 + rect.top, shown);
}

void CGenericView::DrawLayersInfo(CDC*)
{
    // Not reached: nothing switches the pane to layer details.
}

// Empties the document's picture cache when the display scale or the set of fonts has changed.
// Call it before CachedPicture, as both drawing methods do.
void CGenericView::RefreshPictureCache()
{
    CNomraDoc* pDoc = GetDocument();
    const double scale = double(float(GetProfileScale() / 100.0));
    if (scale != m_dScale) {
        m_dScale = scale;
        if (pDoc)
            pDoc->ClearImageCache();
    }
    if (!pDoc)
        return;
    const uint64_t fonts = gdi::FontSetGeneration();
    // The cache belongs to the document, so the scale and fonts its pictures were made with are
    // kept there too. A view that finds them already up to date leaves the pictures alone.
    if (pDoc->m_dCacheScale != m_dScale || pDoc->m_nCacheFonts != fonts) {
        pDoc->ClearImageCache();
        pDoc->m_dCacheScale = m_dScale;
        pDoc->m_nCacheFonts = fonts;
    }
}

CBitmap* CGenericView::CachedPicture(UINT nCode, Nomra::CSymbolInfo* pSymbol)
{
    CNomraDoc* pDoc = GetDocument();
    if (!pDoc)
        return nullptr;
    // The subscript adds a null entry for a new code, and the reference lets the new bitmap be
    // stored straight into it. The cache thus keeps the bitmap; callers must not delete what they
    // get.
    CBitmap*& pBitmap = pDoc->SymbolImageCache[nCode];
    if (!pBitmap)
        pBitmap = DrawBox(pSymbol);
    return pBitmap;
}

// Renders a symbol into a new 32-bit bitmap, which passes to the caller. A null symbol gives a
// blank white picture, so an unknown code is cached as well and not looked up for drawing again.
CBitmap* CGenericView::DrawBox(Nomra::CSymbolInfo* pSymbol)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* pBitmap = new CBitmap;
    pBitmap->CreateBitmap(kBoxWidth, kBoxHeight, 1, 32, nullptr);
    CBitmap* pOld = memory.SelectObject(pBitmap);
    {
        // The inner block ends the wrapper's life before the bitmap is taken out of the memory
        // context it is attached to.
        CScreenDC dc;
        dc.AttachDC(&memory);
        dc.SetMapMode(MM_HIMETRIC);
        RECT field{0, 0, kBoxWidth - 2, kBoxHeight - 2};
        // The field is given in pixels and converted to hundredths of a millimetre. In MM_HIMETRIC
        // y grows upwards, so the bottom comes out negative.
        dc.DPtoLP(&field);
        dc.FillSolidRect(&field, RGB(255, 255, 255), 1);
        if (pSymbol)
            CSymbolPreview(pSymbol).Paint(&dc, field, m_dScale);
    }
    // A bitmap can be selected into one context at a time, so it must be released here before
    // DrawCachedImage or DrawList can select it.
    memory.SelectObject(pOld);
    return pBitmap;
}

void CGenericView::DrawCachedImage(CDC* pDC, const RECT& rect, CBitmap* pBitmap)
{
    if (!pDC || !pBitmap)
        return;
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* pOld = memory.SelectObject(pBitmap);
    pDC->BitBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(pOld);
}

void CGenericView::DrawShadowedRect(CDC* pDC, const RECT& rect)
{
    // Each line of a shadow pen, end point left out, is a one-pixel band of its colour.
    for (int i = 0; i < 4; ++i) {
        LOGPEN lp{};
        m_penShadow[i].GetLogPen(&lp);
        pDC->FillSolidRect(rect.left + 3, rect.bottom + i, rect.right - rect.left - 3, 1, lp.lopnColor);
        pDC->FillSolidRect(rect.right + i, rect.top + 3, 1, rect.bottom - rect.top - 3, lp.lopnColor);
    }
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) {
            // Row j starts from its band's grey, 195 + 15 * j, and lightens by 12 - 3 * j a pixel.
            // Row 0 runs 207, 219, 231, 243; row 3 runs 243, 246, 249, 252.
            const int level = (12 - 3 * j) * (k + 1) + 195 + 15 * j;
            const BYTE v = BYTE(std::min(level, 255));
            pDC->SetPixelV(rect.right + k, rect.bottom + j, RGB(v, v, v));
        }
}

// Puts the shadow round a list box from a stored picture. The first call draws it once at full
// size on white; later ones copy it, which spares the pixel-by-pixel corner. pMemDC gets its
// former bitmap back, so the caller can go on using it.
void CGenericView::CopyListBoxShadow(CDC* pDC, CDC* pMemDC, const RECT& box)
{
    const RECT model{0, 0, kBoxWidth, kBoxHeight};
    if (!m_bmpShadow.m_hObject) {
        m_bmpShadow.CreateBitmap(kBoxWidth + 4, kBoxHeight + 4, 1, 32, nullptr);
        CBitmap* pOld = pMemDC->SelectObject(&m_bmpShadow);
        pMemDC->FillSolidRect(0, 0, kBoxWidth + 4, kBoxHeight + 4, RGB(255, 255, 255));
        DrawShadowedRect(pMemDC, model);
        pMemDC->SelectObject(pOld);
    }
    // Only the shadow's own pixels: the band below (corner included) and the band to the right.
    CBitmap* pOld = pMemDC->SelectObject(&m_bmpShadow);
    // The width kBoxWidth + 1 runs from 3 pixels in to the end of the 4-pixel corner. The right
    // band below stops at the box's bottom, so the corner is copied once.
    pDC->BitBlt(box.left + 3, box.bottom, kBoxWidth + 1, 4, pMemDC, 3, kBoxHeight, SRCCOPY);
    pDC->BitBlt(box.right, box.top + 3, 4, kBoxHeight - 3, pMemDC, kBoxWidth, 3, SRCCOPY);
    pMemDC->SelectObject(pOld);
}

// Draws the rows in view. A symbol gets a shadowed box with its picture and always its code; other
// kinds get an icon, and their code when the document shows all ids. Coordinates are content
// coordinates, as OnPrepareDC has set the viewport.
void CGenericView::DrawList(CDC* pDC)
{
    CNomraDoc* pDoc = GetDocument();
    RefreshPictureCache();
    CRect client;
    GetClientRect(&client);
    CPoint scroll = GetDeviceScrollPosition();
    // Keeps a strip of kListMargin at the top of the pane free. The scroll position is added
    // because the viewport has moved, so the strip stays still while rows pass below it.
    pDC->ExcludeClipRect(scroll.x, scroll.y, scroll.x + client.Width(), scroll.y + kListMargin);
    CFont* pOldFont = pDC->SelectObject(&m_fontItem);
    CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    int row = 0;
    for (POSITION pos = m_itemList.GetHeadPosition(); pos; ++row) {
        Nomra::CCtlgItem* pItem = static_cast<Nomra::CCtlgItem*>(m_itemList.GetNext(pos));
        if (Nomra::CCtlgRef* pRef = Nomra::CCtlgRef::FromItem(pItem))
            if (pRef->m_bDisplay != 0 && pRef->m_pTarget)
                pItem = pRef->m_pTarget;
        const RECT paint = ListBoxPaintRect(row);
        // Rows out of view are skipped before a picture is asked for, so a long list does not
        // render its symbols at once. The loop header still counts the row.
        if (!pDC->RectVisible(&paint))
            continue;
        const bool selected = row == m_nSelectedIndex;
        const RECT box = ListBoxRect(row);
        CString text;
        if (pItem->m_nKind == Nomra::CCtlgItem::kindTerminal) {
            CopyListBoxShadow(pDC, &memory, box);
            pDC->SelectStockObject(BLACK_PEN);
            text.Format("[%6d]  ", int(pItem->m_nCode));
            RECT inner = box;
            InflateRect(&inner, -1, -1);
            if (CBitmap* pPicture = CachedPicture(pItem->m_nCode, SymbolOf(pItem))) {
                CBitmap* pOldPicture = memory.SelectObject(pPicture);
                pDC->BitBlt(inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top, &memory, 0, 0,
                            SRCCOPY);
                memory.SelectObject(pOldPicture);
            }
            if (selected)
                m_rcSelection = inner;
        } else {
            if (pDoc && pDoc->m_bShowAllIds)
                text.Format("[%6d]  ", int(pItem->m_nCode));
            const int image = pItem->m_nKind == Nomra::CCtlgItem::kindTable ? 1
                              : pItem->m_nKind == Nomra::CCtlgItem::kindRef ? 2
                                                                            : 0;
            m_imageList.Draw(pDC, image, ListKindIconPos(row), selected ? ILD_SELECTED : ILD_TRANSPARENT);
        }
        text += pItem->m_strName;
        DrawItemText(pDC, text, ListTextRect(row), selected);
    }
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldFont);
}

// ---- Hit tests ---------------------------------------------------------------------------

Nomra::CCtlgItem* CGenericView::GetItemByPoint(POINT point, RECT* pRect, BOOL bWholeSlot, CellCoords* pCoords)
{
    // In a table the rectangle is reported before the entry is looked up, so an empty slot of an
    // existing cell returns null with pRect filled, while pCoords is set just for a slot that
    // holds an entry. On a miss pRect stays untouched; callers clear it first.
    if (m_nMode == modeTable) {
        // Slots do not overlap: the one under the point is the only candidate.
        const CTableGrid grid = TableGridOf(*this);
        int row = 0, slot = 0, column = 0;
        if (!m_pCurTable || !grid.RowAt(point.y, row, slot) || !grid.ColumnAt(point.x, column))
            return nullptr;
        Nomra::CCtlgCell* pCell = m_pCurTable->GetTableCell(row, column, m_nCurrentZ);
        if (!pCell)
            return nullptr;
        const RECT rcSlot = grid.SlotRect(row, column, slot);
        // A click may land anywhere in the slot, whereas the hover test passes FALSE and so reacts
        // to the picture box alone.
        const RECT hit = bWholeSlot ? rcSlot : SlotBoxRect(rcSlot);
        if (!Holds(hit, point))
            return nullptr;
        if (pRect)
            *pRect = hit;
        if (slot >= pCell->GetSize())
            return nullptr;
        if (pCoords)
            *pCoords = CellCoords{row, column, m_nCurrentZ, slot};
        return pCell->GetAt(slot);
    }
    if (m_nMode != modeList)
        return nullptr;
    // This tests the picture box; OnLButtonDown uses the larger hit rectangle, so a click beside
    // the picture still selects the row.
    const int row = ListRowAt(point, GetRowCount(), ListBoxRect);
    if (row < 0)
        return nullptr;
    if (pRect)
        *pRect = ListBoxRect(row);
    return GetRowItem(row);
}

// Gives the slot under a point whether or not it holds an entry, so that the focus frame can mark
// an empty slot too.
BOOL CGenericView::GetRectSelectedItem(POINT point, RECT* pRect)
{
    const CTableGrid grid = TableGridOf(*this);
    int row = 0, slot = 0, column = 0;
    if (m_nMode != modeTable || !grid.RowAt(point.y, row, slot) || !grid.ColumnAt(point.x, column))
        return FALSE;
    if (pRect)
        *pRect = grid.SlotRect(row, column, slot);
    return TRUE;
}

// Sets the scroll bars so that the slot comes into view with about one slot above it and one
// column to its left. The pixels are not moved; the caller has to repaint, as OnUpdate does.
// Positions outside the grid are ignored.
void CGenericView::SelectItemByXYC(int nRow, int nColumn, int nSlot)
{
    const CTableGrid grid = TableGridOf(*this);
    if (nRow < 0 || nRow >= grid.Rows() || nColumn < 0 || nColumn >= grid.Columns() || nSlot < 0)
        return;
    const RECT box = SlotBoxRect(grid.SlotRect(nRow, nColumn, nSlot));
    auto setBar = [this](int nBar, int pos) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(m_hWnd, nBar, &si);
        // The last reachable position is a page short of the end: a range of 0 to 999 with a page
        // of 200 stops at 800. The outer max keeps the limit from falling below nMin, which
        // std::clamp requires.
        const int limit = std::max(si.nMin, si.nMax - std::max(int(si.nPage) - 1, 0));
        ::SetScrollPos(m_hWnd, nBar, std::clamp(pos, si.nMin, limit), TRUE);
    };
    setBar(SB_VERT, box.top - kSlotHeight);
    setBar(SB_HORZ, box.left - kColumnWidth);
    KeepAxisBarInPlace();
}

// Selects a table item and brings it into view, first turning the table to the layer that holds
// it. The bar's choice is set along with m_nCurrentZ so that both name the same layer.
void CGenericView::GotoTableItem(Nomra::CCtlgItem* pItem)
{
    if (!m_pCurTable || !pItem)
        return;
    int row = 0, column = 0, z = 0, slot = 0;
    m_pCurTable->GetTableItemCoords(int(pItem->m_nCode), row, column, z, slot);
    if (m_pCurTable->GetAxisCount() == 3 && z != m_nCurrentZ) {
        if (m_pTable3DInfo)
            m_pTable3DInfo->SetSelectedAxis(z);
        m_nCurrentZ = z;
    }
    m_pSelectedItem = pItem;
    SelectItemByXYC(row, column, slot);
}

// Returns the full caption or label under a client point, which OnMouseMove puts in the status
// line because the bar itself may show it shortened. An empty string means no header is there.
CString CGenericView::TableHeaderTextAt(POINT client) const
{
    if (m_nMode != modeTable || !m_pCurTable)
        return CString();
    const CTableGrid grid = TableGridOf(*this);
    const CPoint scroll = GetDeviceScrollPosition();
    const POINT content = m_ptContentOrigin;
    const int x = client.x, y = client.y;
    // The caption bars stay where they are; the labels move with the cells.
    if (m_pCurTable->GetAxis(0)) {
        if (x >= m_ptOrigin.x && x < m_ptOrigin.x + kHeaderBand && y >= content.y - 1 &&
            y < content.y + grid.TotalSlots() * kSlotHeight)
            return AxisCaption(m_pCurTable, 0);
        int row = 0, slot = 0;
        // Only y gets the scroll offset, as row labels move with the vertical bar alone. The left
        // edge starts one pixel in, past the line shared with the caption bar, which was tested
        // first.
        if (x >= m_ptOrigin.x + 19 + 1 && x < m_ptOrigin.x + 19 + kHeaderBand && y >= content.y &&
            grid.RowAt(y + scroll.y, row, slot))
            return AxisLabel(m_pCurTable, 0, row);
    }
    if (m_pCurTable->GetAxis(1)) {
        if (y >= m_ptOrigin.y && y < m_ptOrigin.y + kHeaderBand && x >= m_ptOrigin.x + 39 &&
            x < m_ptOrigin.x + 40 + m_nHeaderColumns * kColumnWidth)
            return AxisCaption(m_pCurTable, 1);
        int column = 0;
        // The counterpart for columns: x is scrolled and y is not. Columns beyond m_nHeaderColumns
        // have no label.
        if (y >= m_ptOrigin.y + 19 + 1 && y < m_ptOrigin.y + 19 + kHeaderBand && x >= content.x &&
            grid.ColumnAt(x + scroll.x, column) && column < m_nHeaderColumns)
            return AxisLabel(m_pCurTable, 1, column);
    }
    return CString();
}

void CGenericView::InvalidateContentRect(const RECT& rc)
{
    // An empty rectangle means nothing is selected; widened below, it would repaint a stray spot.
    if (IsEmpty(rc))
        return;
    RECT client = rc;
    const CPoint scroll = GetDeviceScrollPosition();
    OffsetRect(&client, -scroll.x, -scroll.y);
    // The shadow and the focus frame reach a few pixels past the slot.
    InflateRect(&client, 1, 1);
    client.right += 4;
    client.bottom += 4;
    InvalidateRect(&client, FALSE);
}

RECT CGenericView::GetListItemRect(int nRow) const
{
    return ListHitRect(nRow);
}

// ---- Mouse -------------------------------------------------------------------------------

void CGenericView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CScrollView::OnLButtonDown(nFlags, point);
    CDocument* pDoc = CView::GetDocument();
    if (m_nMode == modeList) {
        SetRectEmpty(&m_rcSelection);
        const int row = ListRowAt(ContentPoint(point), GetRowCount(), ListHitRect);
        // The old row is invalidated before the index changes, so that its highlight goes away.
        InvalidateRow(m_nSelectedIndex);
        InvalidateRow(row);
        m_nSelectedIndex = row;
        m_pSelectedItem = GetRowItem(row);
        if (pDoc)
            pDoc->UpdateAllViews(this, HINT_SHOW_DESCRIPTION, m_pSelectedItem);
    } else if (m_nMode == modeTable) {
        OnTableClick(ContentPoint(point));
    }
    // The last two selected codes are kept for the whole class, so they span documents. A click on
    // nothing stores 0 as the latest.
    CNomraDoc::m_nPreviousSelected = CNomraDoc::m_nLastSelected;
    CNomraDoc::m_nLastSelected = m_pSelectedItem ? m_pSelectedItem->m_nCode : 0;
}

// Moves the selection and the focus frame to the slot under a content point. The old rectangles
// are invalidated before they are overwritten, as nothing else remembers where the old highlight
// was.
void CGenericView::OnTableClick(POINT pt)
{
    CDocument* pDoc = CView::GetDocument();
    if (m_pSelectedItem) {
        m_pSelectedItem = nullptr;
        InvalidateContentRect(m_rcSelection);
    }
    if (!IsEmpty(m_rcFocus))
        Invalidate(FALSE);
    SetRectEmpty(&m_rcSelection);
    // TRUE takes the whole slot. For an empty slot of an existing cell the rectangle is filled
    // although the result is null; the selection is judged by m_pSelectedItem, not by the
    // rectangle.
    Nomra::CCtlgItem* pItem = GetItemByPoint(pt, &m_rcSelection, TRUE, nullptr);
    SetRectEmpty(&m_rcFocus);
    GetRectSelectedItem(pt, &m_rcFocus);
    m_pSelectedItem = pItem;
    if (pItem) {
        InvalidateContentRect(m_rcSelection);
        if (pDoc) {
            // The order matters to the description view: the first hint stores the item there, the
            // second measures and shows its text.
            pDoc->UpdateAllViews(this, HINT_SELECT_ITEM, pItem);
            pDoc->UpdateAllViews(this, HINT_SHOW_DESCRIPTION, pItem);
        }
    } else {
        if (pDoc)
            pDoc->UpdateAllViews(this, HINT_SHOW_DESCRIPTION, nullptr);
        if (!IsEmpty(m_rcFocus))
            Invalidate(FALSE);
    }
}

// Opens the selected item. Kinds below the symbol are passed on as a select hint; for a symbol the
// document may take the click itself, Ctrl opens the properties dialog, and otherwise an
// information frame is created.
void CGenericView::OnLButtonDblClk(UINT nFlags, CPoint)
{
    CNomraDoc* pDoc = GetDocument();
    Nomra::CCtlgItem* pItem = m_pSelectedItem;
    if (!pItem || !pDoc)
        return;
    // Relies on the numeric order of the kinds: those numbered below kindTerminal are opened by
    // the views, not as symbols.
    if (pItem->m_nKind < Nomra::CCtlgItem::kindTerminal) {
        pDoc->UpdateAllViews(this, HINT_SELECT_ITEM, pItem);
        return;
    }
    if (pDoc->PreProcessDblClick(pItem))
        return;
    Nomra::CSymbolInfo* pSymbol = pDoc->m_Library.GetSymbol(pItem->m_nCode);
    if (!pSymbol)
        return;
    if (nFlags & MK_CONTROL) {
        // Stopped before the modal dialog, whose message loop would still deliver the timer and
        // bring up the magnifier.
        KillTimer(kHoverTimer);
        CCtlgSymbolProperties dlg(this);
        dlg.m_pSymbol = pSymbol;
        dlg.DoModal();
        return;
    }
    CWinApp* pApp = AfxGetApp();
    auto* pTemplate = pApp ? dynamic_cast<CNomraDocTemplate*>(pApp->GetFirstDocTemplate()) : nullptr;
    if (CCtlgInfoFrame* pFrame = pTemplate ? pTemplate->CreateInfoFrame(pSymbol) : nullptr) {
        KillTimer(kHoverTimer);
        ::SetCursor(m_hArrowCursor);
        pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    }
    KillTimer(kHoverTimer);
    HideMagnifier();
}

// Hides the window but keeps it for the next use. The flag is cleared even when there is no
// window, since OnMouseMove decides by it.
void CGenericView::HideMagnifier()
{
    if (m_wndMagnifier.GetSafeHwnd())
        m_wndMagnifier.ShowWindow(SW_HIDE);
    m_bMagnifierShown = FALSE;
}

void CGenericView::SetStatusText(LPCSTR lpszText)
{
    if (CFrameWnd* pMain = MainFrame())
        pMain->SetMessageText(lpszText);
}

void CGenericView::OnMouseMove(UINT nFlags, CPoint point)
{
    m_ptMouse = point;
    const POINT pt = ContentPoint(point);
    // Compares with m_rcHover from the previous move, so this must precede its update below. The
    // magnifier goes as soon as the pointer leaves the box it was shown for.
    if (m_bMagnifierShown && (!Holds(m_rcHover, pt) || !MainWindowIsForeground())) {
        HideMagnifier();
    } else if (!m_bMagnifierShown && (pt.x != m_ptLastHover.x || pt.y != m_ptLastHover.y)) {
        // Each real move starts the delay again, so the magnifier appears once the pointer has
        // rested for kHoverDelay. A move message with an unchanged position does not restart it.
        KillTimer(kHoverTimer);
        if (MainWindowIsForeground()) {
            if (!SetTimer(kHoverTimer, kHoverDelay))
                AfxMessageBox(kTimerError, MB_OK);
            m_ptLastHover = pt;
        }
    }
    RECT box{};
    Nomra::CCtlgItem* pItem = GetItemByPoint(pt, &box, FALSE, nullptr);
    m_rcHover = box;
    CRect client;
    GetClientRect(&client);
    // Cells scrolled under the header bars still lie at their content position, so the header area
    // has to be ruled out separately from the hit test.
    const bool inContent = point.x >= m_ptContentOrigin.x && point.y >= m_ptContentOrigin.y &&
                           point.x < client.right && point.y < client.bottom;
    if (inContent && pItem && pItem->m_nKind == Nomra::CCtlgItem::kindTerminal) {
        ::SetCursor(m_hPaneCursor ? m_hPaneCursor : m_hArrowCursor);
        CString prompt;
        AfxLoadString(IDS_DBLCLICK_PROMPT, prompt);
        SetStatusText(prompt);
    } else {
        ::SetCursor(m_hArrowCursor);
        SetStatusText("");
        const CString header = TableHeaderTextAt(point);
        if (!header.IsEmpty())
            SetStatusText(header);
    }
    CScrollView::OnMouseMove(nFlags, point);
}

void CGenericView::OnTimer(UINT_PTR nIDEvent)
{
    // The pane is hit-tested where the mouse last moved: the tabbed window layer
    // does not know where a pane lies on the screen, the pointer's screen
    // position places the magnifier.
    POINT cursor{};
    GetCursorPos(&cursor);
    POINT client = m_ptMouse;
    CRect rcClient;
    GetClientRect(&rcClient);
    RECT box{};
    Nomra::CCtlgItem* pItem = GetItemByPoint(ContentPoint(client), &box, FALSE, nullptr);
    const bool overSymbol = pItem && pItem->m_nKind == Nomra::CCtlgItem::kindTerminal;
    if (nIDEvent == kHoverTimer) {
        // A timer repeats until it is killed; this makes the hover delay fire once.
        KillTimer(kHoverTimer);
        if (overSymbol && rcClient.PtInRect(client)) {
            SetTimer(kMagnifierTimer, kMagnifierPeriod);
            m_bMagnifierShown = TRUE;
            m_rcHover = box;
            // The offset of 2 pixels keeps the magnifier's corner clear of the pointer.
            m_wndMagnifier.Show(cursor.x + 2, cursor.y + 2, SymbolOf(pItem));
        }
    } else if (nIDEvent == kMagnifierTimer) {
        // The timer is started anew on each tick while the pointer is over a symbol, and otherwise
        // ends together with the magnifier.
        KillTimer(kMagnifierTimer);
        if (overSymbol)
            SetTimer(kMagnifierTimer, kMagnifierPeriod);
        else
            HideMagnifier();
    } else {
        CScrollView::OnTimer(nIDEvent);
    }
}

void CGenericView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bMagnifierShown)
        HideMagnifier();
    CScrollView::OnLButtonUp(nFlags, point);
}

void CGenericView::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // Over the scroll bars and borders no client move messages arrive, so OnMouseMove could not
    // hide the magnifier there.
    if (m_bMagnifierShown)
        HideMagnifier();
    CScrollView::OnNcMouseMove(nHitTest, point);
}

// Shows the selected symbol magnified beside a client point without the hover delay. The flag is
// set so that the usual mouse handling hides it again.
void CGenericView::MagnifySelected(POINT point)
{
    m_bMagnifierShown = TRUE;
    POINT screen = point;
    ClientToScreen(&screen);
    m_wndMagnifier.Show(screen.x + 1, screen.y + 1, SymbolOf(m_pSelectedItem));
}

// ---- Commands and focus --------------------------------------------------------------------

void CGenericView::OnCtlgcombo()
{
    if (!m_pTable3DInfo)
        return;
    // A negative value means no layer is chosen. Choosing the current one again needs no repaint.
    const int z = m_pTable3DInfo->GetSelectedAxis();
    if (z < 0 || z == m_nCurrentZ)
        return;
    m_nCurrentZ = z;
    Invalidate();
}

// Copying and selecting a symbol both work on m_pSelectedItem, so both commands are enabled
// exactly while it is set.
void CGenericView::OnUpdateNeedSel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pSelectedItem != nullptr);
}

void CGenericView::OnEditCopy()
{
    if (m_pSelectedItem)
        AfxSetClipboardText(m_pSelectedItem->m_strName);
}

void CGenericView::OnSelectSymbol()
{
    if (m_pSelectedItem)
        RequestSelectSymbol(m_pSelectedItem->m_nCode);
}

void CGenericView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Resizing can change the scroll position through the base class, so the bar is put back after
    // it.
    KeepAxisBarInPlace();
}

// Drops the selection when the pane loses the focus, which also disables the commands that need
// one. The rows or slot are invalidated with the old index or rectangle, so that the highlight is
// drawn away.
void CGenericView::OnKillFocus(CWnd* pNewWnd)
{
    if (m_nMode == modeList) {
        InvalidateRow(m_nSelectedIndex);
        m_nSelectedIndex = -1;
        m_pSelectedItem = nullptr;
    } else if (m_nMode == modeTable && m_pSelectedItem) {
        m_pSelectedItem = nullptr;
        InvalidateContentRect(m_rcSelection);
    }
    CScrollView::OnKillFocus(pNewWnd);
}
