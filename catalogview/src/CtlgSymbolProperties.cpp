/*
 * Shows the structure of one symbol as a tree and the properties of the selected node in one of
 * three property grids that share a single placeholder rectangle. BuildStructureTree walks the
 * symbol and reports nodes to a sink; the sink for the tree control stores an object pointer with
 * each node. A selection change hands that pointer to ShowNode, which picks the grid by the
 * object's type, copies the values into members or number items and then shows the grid. The
 * symbol has to be set before the dialog opens, since OnInitDialog fills the tree and creates the
 * grids from it.
 */
#include "catalogview/CtlgSymbolProperties.h"

#include <vector>

#include "catalogview/XTPPropertyGridItemShort.h"
#include "catalogview/XTPPropertyGridItemUINT.h"
#include "catalogview/resource.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"

IMPLEMENT_DYNAMIC(CCtlgSymbolProperties, CDialog)

BEGIN_MESSAGE_MAP(CCtlgSymbolProperties, CDialog)
    ON_NOTIFY(TVN_SELCHANGED, IDC_STRUCTURE_TREE, &CCtlgSymbolProperties::OnSelchangedTree)
END_MESSAGE_MAP()

namespace {

// The code is padded with zeros to six digits, so code 42 with the name "Линия" reads "000042
// Линия".
CString NodeText(UINT nCode, LPCSTR lpszName)
{
    CString text;
    text.Format("%06d %s", int(nCode), lpszName);
    return text;
}

LPCSTR SymbolTypeName(UINT nType)
{
    switch (nType) {
    case Nomra::MarkerLayer: return "Маркер";
    case Nomra::LineLayer: return "Линия";
    case Nomra::ShadeLayer: return "Заливка";
    default: return "";
    }
}

// The layers of a chain under their parent, numbered from 1, each with its
// colour range and the layers of its marker below it.
void AddLayers(CStructureTreeSink& sink, int nParent, Nomra::CVariantSymbol* pFirst)
{
    int nNumber = 1;
    // GetNextLayer returns the general base type, so each link is cast back. The first object that
    // is not a CVariantSymbol ends the walk, and whatever follows it in the chain is not shown.
    for (Nomra::CNomra32Object* p = pFirst; p; p = p->GetNextLayer()) {
        auto* pLayer = dynamic_cast<Nomra::CVariantSymbol*>(p);
        if (!pLayer)
            break;
        CString text;
        text.Format("%06d %s %d", int(pLayer->GetObjectId()), "Слой", nNumber++);
        // The node carries a plain pointer to the layer and does not own it, so the symbol must
        // outlive the tree.
        int nNode = sink.AddNode(nParent, text, pLayer);
        if (Nomra::CColorRamp* pRamp = pLayer->GetColorRamp())
            sink.AddNode(nNode, "Цветовой диапазон", pRamp);
        // A marker layer leaves this null and gets no nested marker node; line and fill layers may
        // bring one.
        Nomra::CMarkerSymbol* pMarker = nullptr;
        if (auto* pLine = dynamic_cast<Nomra::CLineSymbol*>(pLayer))
            pMarker = pLine->GetTemplateMarker();
        else if (auto* pFill = dynamic_cast<Nomra::CShadeSymbol*>(pLayer))
            pMarker = pFill->GetMarker();
        // The heading node has null data, so selecting it shows no grid. The recursion starts a
        // new count, and the marker's layers are again numbered from 1.
        if (pMarker)
            AddLayers(sink, sink.AddNode(nNode, "Маркер", nullptr), pMarker);
    }
}

// The structure tree into the dialog's tree control.
class CTreeCtrlSink : public CStructureTreeSink {
public:
    explicit CTreeCtrlSink(CTreeCtrl& tree) : m_tree(tree) {}
    int AddNode(int nParent, const CString& text, CObject* pData) override
    {
        // Parent numbers are indexes into m_nodes. A number outside the range, such as the -1 used
        // for the root, puts the node at the top level.
        HTREEITEM hParent = nParent >= 0 && nParent < int(m_nodes.size()) ? m_nodes[size_t(nParent)] : TVI_ROOT;
        HTREEITEM hItem = m_tree.InsertItem(text, hParent, TVI_LAST);
        // The pointer is stored as a CObject* and has to be read back as exactly that type, as
        // OnSelchangedTree does, before any cast to a derived class.
        m_tree.SetItemData(hItem, reinterpret_cast<DWORD_PTR>(pData));
        m_nodes.push_back(hItem);
        return int(m_nodes.size()) - 1;
    }
    // Accepts the -1 that BuildStructureTree returns without a symbol and gives a null handle for
    // it, which FillTree tests.
    HTREEITEM Node(int n) const { return n >= 0 && n < int(m_nodes.size()) ? m_nodes[size_t(n)] : nullptr; }

private:
    CTreeCtrl& m_tree;
    std::vector<HTREEITEM> m_nodes;
};

// Applied to the text, number and yes/no items; colour items keep the flags that AddColor gave
// them.
const UINT kFlagged = PGF_HASEDIT;

struct NumberCaption {
    LPCSTR lpszCaption, lpszDescription;
};

// Number items start at zero and, unlike the colour, text and yes/no items, are not tied to the
// address of a dialog member. The caller keeps the returned pointer, and ShowMarker or ShowLine
// later pushes the value in with SetNumber.
template <class Item, class Value>
Item* AddNumberItem(CPropertyGridCtrl& grid, int nCategory, UINT nID, LPCSTR lpszCaption, LPCSTR lpszDescription)
{
    Item* pItem = new Item(lpszCaption, Value(0), nullptr);
    pItem->SetID(nID);
    pItem->SetDescription(lpszDescription);
    grid.SetItemFlags(grid.AddItem(nCategory, pItem), kFlagged);
    return pItem;
}

// Short number items with ids from nFirstID, in the table's order.
template <size_t N>
void AddShortItems(CPropertyGridCtrl& grid, int nCategory, UINT nFirstID, const NumberCaption (&numbers)[N],
                   CXTPPropertyGridItemShort** ppItems)
{
    // N comes from the caption table, so ppItems must have room for that many pointers. Six
    // captions with nFirstID 4 get the ids 4 to 9.
    for (size_t i = 0; i < N; ++i)
        ppItems[i] = AddNumberItem<CXTPPropertyGridItemShort, short>(grid, nCategory, nFirstID + UINT(i),
                                                                     numbers[i].lpszCaption,
                                                                     numbers[i].lpszDescription);
}

} // namespace

CCtlgSymbolProperties::CCtlgSymbolProperties(CWnd* pParent) : CDialog(IDD_SYMBOL_PROPERTIES, pParent) {}

CCtlgSymbolProperties::~CCtlgSymbolProperties() = default;

// Returns the number of the root node, or -1 with nothing added when there is no symbol.
int CCtlgSymbolProperties::BuildStructureTree(Nomra::CSymbolInfo* pSymbol, CStructureTreeSink& sink)
{
    if (!pSymbol)
        return -1;
    // A composite is also a CSymbolInfo, so it has to be tested first or it would be handled as a
    // plain symbol. Its root, fill and outline nodes carry no data; only the layers and ramps
    // below them lead to a grid.
    if (auto* pComposite = dynamic_cast<Nomra::CCompositeSymbolInfo*>(pSymbol)) {
        int nRoot = sink.AddNode(-1, NodeText(pComposite->GetCode(), "Составной знак"), nullptr);
        int nFill = sink.AddNode(nRoot, NodeText(pComposite->GetFillSymbolId(), "Заливка"), nullptr);
        int nOutline = sink.AddNode(nRoot, NodeText(pComposite->GetOutlineSymbolId(), "Обводка"), nullptr);
        // A missing fill or outline symbol is passed on as null, which makes AddLayers add
        // nothing, so the heading node stays without children.
        AddLayers(sink, nFill, pComposite->GetFillSymbol());
        AddLayers(sink, nOutline, pComposite->GetOutlineSymbol());
        return nRoot;
    }
    int nRoot = sink.AddNode(-1, NodeText(pSymbol->GetCode(), SymbolTypeName(pSymbol->TypeIs())), nullptr);
    AddLayers(sink, nRoot, pSymbol->GetSymbol());
    return nRoot;
}

BOOL CCtlgSymbolProperties::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pPlaceholder = GetDlgItem(IDC_GRID_PLACEHOLDER)) {
        pPlaceholder->GetWindowRect(&m_rcPlaceholder);
        // Child windows are placed in client coordinates, while GetWindowRect gives screen
        // coordinates. BeginGrid uses this rectangle, so it must be ready before CreateGrids.
        ScreenToClient(&m_rcPlaceholder);
    }
    // m_wndTree has no window until it is attached here, so this must come before FillTree.
    SubclassDlgItem(IDC_STRUCTURE_TREE, &m_wndTree);
    FillTree();
    // A selection notification that arrives before this point is harmless: ShowNode returns when
    // the chosen grid has no window yet.
    if (m_pSymbol)
        CreateGrids();
    return TRUE;
}

void CCtlgSymbolProperties::FillTree()
{
    CTreeCtrlSink sink(m_wndTree);
    // Only the root is expanded, so its direct children are visible and the deeper layers stay
    // folded.
    if (HTREEITEM hRoot = sink.Node(BuildStructureTree(m_pSymbol, sink)))
        m_wndTree.Expand(hRoot, TVE_EXPAND);
}

void CCtlgSymbolProperties::CreateGrids()
{
    CreateRangeGrid();
    CreateMarkerGrid();
    CreateLineGrid();
}

int CCtlgSymbolProperties::BeginGrid(CPropertyGridCtrl& grid, LPCSTR lpszCategory)
{
    // All three grids get the same rectangle and lie on top of each other; EndGrid hides each one,
    // and ShowNode keeps at most one visible.
    grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, m_rcPlaceholder, this, 0);
    return grid.AddCategory(lpszCategory);
}

void CCtlgSymbolProperties::EndGrid(CPropertyGridCtrl& grid, int nCategory)
{
    grid.Expand(nCategory);
    grid.ShowWindow(SW_HIDE);
}

void CCtlgSymbolProperties::CreateRangeGrid()
{
    CPropertyGridCtrl& grid = m_wndRangeGrid;
    int c = BeginGrid(grid, "Цветовой диапазон");
    grid.AddColor(c, "От", &m_crRangeFrom, "Светлая граница диапазона");
    grid.AddColor(c, "До", &m_crRangeTo, "Темная граница диапазона");
    EndGrid(grid, c);
}

void CCtlgSymbolProperties::CreateMarkerGrid()
{
    // The order is shared with the values array in ShowMarker: entry i here labels value i there.
    // Reordering one without the other puts numbers under the wrong captions.
    static const NumberCaption kNumbers[] = {
        {"Высота знакоместа", "Высота знакоместа (в 0.01 мм)"},
        {"Ширина знакоместа", "Ширина знакоместа (в 0.01 мм)"},
        {"Высота", "Видимая высота символа (в 0.01 мм)"},
        {"Ширина", "Видимая ширина символа (в 0.01 мм)"},
        {"Сдвиг по X", "Сдвиг по горизонтали от точки привязки (в 0.01 мм)"},
        {"Сдвиг по Y", "Сдвиг по вертикали от точки привязки (в 0.01 мм)"},
    };
    CPropertyGridCtrl& grid = m_wndMarkerGrid;
    int c = BeginGrid(grid, "Маркер");
    grid.SetItemFlags(grid.AddText(c, "Шрифт", &m_strFaceName, "Имя шрифта"), kFlagged);
    // Number ids follow the item's place in the category, counted from 1: the glyph is second, and
    // the six sizes and offsets after the colour are 4 to 9.
    m_pGlyphItem =
        AddNumberItem<CXTPPropertyGridItemUINT, UINT>(grid, c, 2, "Символ", "Номер символа в шрифте");
    grid.AddColor(c, "Цвет", &m_crMarker, "Цвет условного знака");
    AddShortItems(grid, c, 4, kNumbers, m_pMarkerNumbers);
    grid.SetItemFlags(grid.AddBool(c, "Разворот 90°", &m_bFlip, "Начальный разворот маркера на 90°"), kFlagged);
    grid.SetItemFlags(grid.AddBool(c, "Ориентированный", &m_bOriented, "Ориентированный маркер"), kFlagged);
    EndGrid(grid, c);
}

void CCtlgSymbolProperties::CreateLineGrid()
{
    // The width stands before the colour and the other numbers after it, hence two tables.
    // Together they fill m_pLineNumbers: the width at index 0, the rest at 1 to 5, in the order of
    // the values array in ShowLine.
    static const NumberCaption kWidth[] = {{"Толщина линии", "Толщина линиии (в 0.01 мм)"}};
    static const NumberCaption kNumbers[] = {
        {"Сдвиг", "Сдвиг от направляющей (в 0.01 мм)"}, {"Задержка", "Задержка от начала (в 0.01 мм)"},
        {"Штрих", "Длина штриха (в 0.01 мм)"},          {"Зазор", "Длина зазора (в 0.01 мм)"},
        {"Концы", "Стиль концов линии"},
    };
    CPropertyGridCtrl& grid = m_wndLineGrid;
    int c = BeginGrid(grid, "Линия");
    int nType = grid.AddBool(c, "Тип", &m_bPatterned, "Тип слоя");
    grid.SetBoolTexts(nType, "Шаблон", "Сплошная");
    grid.SetItemFlags(nType, kFlagged);
    // Tied directly to the field inside m_LineData, so the GetData call in ShowLine is enough to
    // change the text.
    grid.SetItemFlags(grid.AddText(c, "Шаблон", &m_LineData.templ, "Шаблон формирования сложной линии"), kFlagged);
    AddShortItems(grid, c, 3, kWidth, m_pLineNumbers);
    grid.AddColor(c, "Цвет", &m_crLine, "Цвет линии");
    AddShortItems(grid, c, 5, kNumbers, m_pLineNumbers + 1);
    EndGrid(grid, c);
}

void CCtlgSymbolProperties::OnSelchangedTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pNMTreeView = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    HTREEITEM hItem = pNMTreeView->itemNew.hItem;
    ShowNode(hItem ? reinterpret_cast<CObject*>(m_wndTree.GetItemData(hItem)) : nullptr);
    *pResult = 0;
}

void CCtlgSymbolProperties::ShowNode(CObject* pData)
{
    // The old grid is hidden before the type is known, so a node without a grid of its own leaves
    // the area empty.
    if (m_pShownGrid) {
        m_pShownGrid->ShowWindow(SW_HIDE);
        m_pShownGrid = nullptr;
    }
    CPropertyGridCtrl* pGrid = nullptr;
    // A dynamic_cast of null gives null, so heading nodes pass through all three tests without a
    // match.
    if (auto* pRamp = dynamic_cast<Nomra::CColorRamp*>(pData)) {
        ShowRamp(pRamp);
        pGrid = &m_wndRangeGrid;
    } else if (auto* pMarker = dynamic_cast<Nomra::CMarkerSymbol*>(pData)) {
        ShowMarker(pMarker);
        pGrid = &m_wndMarkerGrid;
    } else if (auto* pLine = dynamic_cast<Nomra::CLineSymbol*>(pData)) {
        ShowLine(pLine);
        pGrid = &m_wndLineGrid;
    }
    // Grids exist only for a dialog with a symbol.
    if (!pGrid || !pGrid->m_hWnd)
        return;
    // The Show methods wrote to members behind the grid's back; the grid has to read them again
    // before it appears.
    pGrid->Refresh();
    pGrid->ShowWindow(SW_SHOW);
    m_pShownGrid = pGrid;
}

void CCtlgSymbolProperties::ShowRamp(const Nomra::CColorRamp* pRamp)
{
    // The two colours are swapped on purpose of display: the second colour is shown as the light
    // start of the range and the first as its dark end.
    m_crRangeFrom = pRamp->GetSecondColor();
    m_crRangeTo = pRamp->GetFirstColor();
}

void CCtlgSymbolProperties::ShowMarker(const Nomra::CMarkerSymbol* pMarker)
{
    m_strFaceName = pMarker->GetFaceName();
    m_nGlyph = pMarker->GetGlyph();
    m_crMarker = pMarker->GetColor();
    m_bFlip = (pMarker->GetFlags() & Nomra::MarkerFlip) != 0;
    m_bOriented = (pMarker->GetFlags() & Nomra::MarkerOriented) != 0;
    // The item exists only after CreateMarkerGrid, and this method can run earlier. The same holds
    // for the number items below.
    if (m_pGlyphItem)
        m_pGlyphItem->SetNumber(m_nGlyph);
    // The 16-bit fields show as signed numbers.
    const short values[6] = {short(pMarker->GetCellHeight()), short(pMarker->GetCellWidth()),
                             short(pMarker->GetGlyphHeight()), short(pMarker->GetGlyphWidth()),
                             pMarker->GetOffsetX(), pMarker->GetOffsetY()};
    // The casts above keep the low 16 bits, so a stored 65535 is shown as -1.
    for (int i = 0; i < 6; ++i)
        if (m_pMarkerNumbers[i])
            m_pMarkerNumbers[i]->SetNumber(values[i]);
}

void CCtlgSymbolProperties::ShowLine(Nomra::CLineSymbol* pLine)
{
    // Fills the whole structure at once, including the template text; the lines below read from
    // it, so it must come first.
    pLine->GetData(m_LineData);
    m_bPatterned = m_LineData.patterned ? 1 : 0;
    m_crLine = pLine->GetColor();
    const short values[6] = {short(m_LineData.width), m_LineData.offset, m_LineData.delay,
                             m_LineData.dash,          m_LineData.gap,    m_LineData.endStyle};
    for (int i = 0; i < 6; ++i)
        if (m_pLineNumbers[i])
            m_pLineNumbers[i]->SetNumber(values[i]);
}
