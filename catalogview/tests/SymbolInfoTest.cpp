// The symbol information window and the symbol properties dialog without a
// display: the texts, the structure tree, the number items, the layer
// pictures, the view's drawing and the window's life beside its library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "InfoWindowSupport.h"
#include "catalogview/CtlgInfoFrame.h"
#include "catalogview/CtlgInfoView.h"
#include "catalogview/CtlgSymbolProperties.h"
#include "catalogview/SymbolInfoText.h"
#include "catalogview/XTPPropertyGridItemShort.h"
#include "catalogview/XTPPropertyGridItemUINT.h"
#include "gdi/Bitmap.h"
#include "gdi/DC.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/attributes/SymbolAttr.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/SymbolPicture.h"
#include "ui/ModuleState.h"
#include "ui/ResourceModule.h"
#include "testsupport/Output.h"
#include "uictl/Dialog.h"

namespace {

using Nomra::CLineSymbol;
using Nomra::CMarkerSymbol;
using Nomra::CShadeSymbol;
using testsupport::OutputPath;

// The type comes in as a plain int and is cast. Callers pass get() to SetFlags, so the returned
// owner must stay in a local declared before the record, as both tests do; the definition then
// outlives the record that points to it.
std::unique_ptr<Attribute::Description> Definition(const char* name, int type, const char* field)
{
    auto d = std::make_unique<Attribute::Description>();
    d->m_strName = name;
    d->m_nType = Attribute::AttrType(type);
    d->m_strDbfField = field;
    return d;
}

// The structure tree as an indented outline in tree order, one node a line,
// "*" after a node with item data.
class COutlineSink : public CStructureTreeSink {
public:
    // The returned index is the handle the tree builder hands back as nParent for child nodes; a
    // negative parent makes a root. The node is stored before it is linked, so the parent is
    // looked up in the vector after any reallocation.
    int AddNode(int nParent, const CString& text, CObject* pData) override
    {
        int n = int(m_nodes.size());
        m_nodes.push_back(Node{text.GetString(), pData, {}});
        if (nParent >= 0)
            m_nodes[size_t(nParent)].children.push_back(n);
        else
            m_roots.push_back(n);
        return n;
    }
    std::string Outline() const
    {
        std::string out;
        for (int n : m_roots)
            Write(out, n, 0);
        return out;
    }
    // Children are held as indices because m_nodes moves its elements when it grows, which would
    // break pointers. pData is borrowed: the sink tests it for null and the tests compare its
    // address, but nothing here deletes it.
    struct Node {
        std::string text;
        CObject* pData;
        std::vector<int> children;
    };
    std::vector<Node> m_nodes;
    // Kept as a list so that an unexpected second root shows up in the outline as another
    // unindented line instead of being lost.
    std::vector<int> m_roots;

private:
    // Writes a node before its children and the children in the order they were added, so the
    // outline also checks the order of the builder's calls.
    void Write(std::string& out, int n, int depth) const
    {
        const Node& node = m_nodes[size_t(n)];
        // Two blanks per level: "000011 Слой 1" with item data at depth 1 becomes "  000011 Слой 1
        // *" and a line end.
        out += std::string(size_t(depth) * 2, ' ') + node.text + (node.pData ? " *" : "") + "\n";
        for (int child : node.children)
            Write(out, child, depth + 1);
    }
};

// Symbols built in memory. Objects with ids belong to nobody, so the test keeps them.
struct Parts {
    // Frees the kept objects through the base class when Parts goes out of scope. A test that also
    // links them into symbols should declare its Parts first, so that the symbols are destroyed
    // while these objects still exist.
    std::vector<std::unique_ptr<Nomra::CNomra32Object>> owned;
    template <class T>
    T* Keep(T* p)
    {
        // Takes ownership and gives the same pointer back with its own type, so that a call can
        // wrap a new expression in place. An object must be passed once only, or it would be
        // deleted twice.
        owned.emplace_back(p);
        return p;
    }
};

// Gives markers that differ just by id unless a colour is passed, so the six-digit numbers in the
// expected outlines tell which marker a node came from. The caller receives a raw pointer and
// decides who keeps it.
CMarkerSymbol* Marker(UINT id, COLORREF color = RGB(0, 0, 255))
{
    auto* m = new CMarkerSymbol(id);
    m->SetFaceName("NomraGeo");
    m->SetGlyph(66);
    m->SetCellSize(400, 400);
    m->SetColor(color);
    return m;
}

// The width is in 0.01 mm, the unit the properties dialog names for it, so 100 means a line of 1
// mm. The caller receives a raw pointer.
CLineSymbol* SolidLine(UINT id, WORD width, COLORREF color)
{
    auto* l = new CLineSymbol(id);
    l->SetWidth(width);
    l->SetColor(color);
    return l;
}

// The pixels of the picture's field (78 x 48) inside its 80 x 50 bitmap.
std::vector<COLORREF> FieldPixels(CBitmap& bitmap)
{
    // The pixels come row by row, 80 to a row. The loops drop the last two columns and the last
    // two rows, so in the result the pixel at x, y is at y * 78 + x and the size is 78 * 48 =
    // 3744.
    std::vector<COLORREF> all = Nomra::BitmapPixels(bitmap, 80, 50);
    std::vector<COLORREF> field;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 78; ++x)
            field.push_back(all[size_t(y * 80 + x)]);
    return field;
}

// Writes the bitmap as a PNG for a person to look at; no expectation reads the file back.
void SavePicture(CBitmap& bitmap, const std::string& name)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.SavePng(OutputPath(name).c_str());
    // The old bitmap goes back before the DC is destroyed, which leaves the picture free for the
    // pixel reading that follows. A GDI bitmap can be selected into one DC at a time.
    memory.SelectObject(pOld);
}

} // namespace

TEST(SymbolInfoText, AttributeLinesByTypeThenOneEmptyLine)
{
    // Types 0 to 7 have names of their own. The rows 8 and -1 lie just outside both ends of that
    // range and must fall to the "unknown" line.
    struct Case {
        int type;
        const char* line;
    } cases[] = {
        {0, "   Тип атрибута: ссылка\n"},       {1, "   Тип атрибута: маркер\n"},
        {2, "   Тип атрибута: азимут\n"},       {3, "   Тип атрибута: номер клетки\n"},
        {4, "   Тип атрибута: целое\n"},        {5, "   Тип атрибута: вещественное\n"},
        {6, "   Тип атрибута: интервал\n"},     {7, "   Тип атрибута: текст\n"},
        {8, "   Тип атрибута: неизвестен\n"},   {-1, "   Тип атрибута: неизвестен\n"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(AttrTypeLine(c.type), c.line) << c.type;

    auto azimuth = Definition("Азимут падения", Attribute::AzimuthAttr, "AZIMUTH");
    auto dip = Definition("Угол падения", Attribute::IntAttr, "DIP");
    Attribute::CSymbolAttr record;
    // The second argument is 1 for the first attribute and 0 for the next, and neither value shows
    // in the expected text. The attributes are printed in the order they were set here, three
    // lines for each, with one empty line after the last.
    record.SetFlags(azimuth.get(), 1);
    record.SetFlags(dip.get(), 0);
    EXPECT_STREQ(AttributeText(&record), "Атрибут: Азимут падения\n"
                                         "   Тип атрибута: азимут\n"
                                         "   Поле DBF: AZIMUTH\n"
                                         "Атрибут: Угол падения\n"
                                         "   Тип атрибута: целое\n"
                                         "   Поле DBF: DIP\n"
                                         "\n");
    // The report's form: the name line with a leading blank.
    EXPECT_STREQ(AttributeText(&record, " Атрибут: %s\n").Left(25), " Атрибут: Азимут падения\n");
    // A record without attributes still yields the closing empty line, while no record at all
    // yields an empty string. Text joined after the result therefore starts differently in the two
    // cases.
    Attribute::CSymbolAttr empty;
    EXPECT_STREQ(AttributeText(&empty), "\n");
    EXPECT_STREQ(AttributeText(nullptr), "");
}

TEST(SymbolInfoText, HeadTextIsTheItemThenItsAttributesAndEmptyWithoutAnItem)
{
    auto dip = Definition("Угол падения", Attribute::IntAttr, "DIP");
    Attribute::CSymbolAttr record;
    record.SetFlags(dip.get(), 0);
    // One symbol with a record and one without, shown under the same item, so any difference in
    // the head text comes from the attributes alone.
    Nomra::CSymbolInfo withAttributes(1001), plain(1002);
    withAttributes.SetAttributes(&record);
    Nomra::CCtlgItem item(1001, Nomra::CCtlgItem::kindTerminal, 2, "Элементы залегания", "");

    // The code is padded with blanks to five places: 1001 gives "[ 1001]". The attribute part,
    // with its closing empty line, follows the name line directly.
    EXPECT_STREQ(InfoHeadText(&item, &withAttributes), "[ 1001] Элементы залегания\n"
                                                       "Атрибут: Угол падения\n"
                                                       "   Тип атрибута: целое\n"
                                                       "   Поле DBF: DIP\n"
                                                       "\n");
    // Without a record the text stops after the name line; not even the empty line is added, which
    // agrees with AttributeText returning an empty string for null.
    EXPECT_STREQ(InfoHeadText(&item, &plain), "[ 1001] Элементы залегания\n");
    // Without an item the attributes are not shown either.
    EXPECT_STREQ(InfoHeadText(nullptr, &withAttributes), "");
    // The record lives on this function's stack, so the symbol lets go of it before either of them
    // is destroyed.
    withAttributes.SetAttributes(nullptr);
}

TEST(SymbolStructure, TreeShowsLayersRangesAndTemplateOrFillMarkers)
{
    // Declared before the symbols, so it is destroyed after them. The head of each layer chain is
    // kept here, while a further layer such as Marker(12) is handed to SetNextLayer alone.
    Parts parts;
    Nomra::CColorRamp* ramp = parts.Keep(new Nomra::CColorRamp(9001, 10, 20, 30, 200, 210, 220));
    // A marker of two layers, the first with a colour range.
    CMarkerSymbol* marker = parts.Keep(Marker(11));
    // The ramp is set on layer 11 and not on layer 12, so the outline must show one range node and
    // show it under the first layer.
    marker->SetColorRamp(ramp);
    marker->SetNextLayer(Marker(12));
    Nomra::CSymbolInfo point(1001);
    point.SetSymbol(marker);

    // A line whose template marker has two layers; begin and end markers get no node.
    CMarkerSymbol* tooth = parts.Keep(Marker(31));
    // A second layer in the template marker shows that layer numbers start again at 1 inside a
    // marker group, whatever the number of the line layer above it.
    tooth->SetNextLayer(Marker(32));
    CMarkerSymbol* ends = parts.Keep(Marker(33));
    CLineSymbol* line = parts.Keep(SolidLine(21, 40, RGB(224, 0, 0)));
    CLineSymbol* teeth = SolidLine(22, 0, RGB(224, 0, 0));
    teeth->SetTemplateMarker(tooth);
    // The same marker serves as begin and end. Its id 33 appears nowhere in the expected outline,
    // so a node made for either end would fail the comparison.
    teeth->SetBeginMarker(ends);
    teeth->SetEndMarker(ends);
    line->SetNextLayer(teeth);
    Nomra::CSymbolInfo fault(2013);
    fault.SetSymbol(line);

    // A fill with a marker and a hatch line (the hatch line gets no node).
    CShadeSymbol* fill = parts.Keep(new CShadeSymbol(41));
    fill->SetMarker(parts.Keep(Marker(42)));
    fill->SetHatchLine(parts.Keep(SolidLine(43, 20, 0)));
    Nomra::CSymbolInfo area(3203);
    area.SetSymbol(fill);

    CLineSymbol* outline = parts.Keep(SolidLine(51, 30, 0));
    Nomra::CCompositeSymbolInfo composite(4001);
    // The composite gets its part numbers here and its layers from SetSymbols. No symbol 2101
    // exists in this test, yet the outline shows "002101 Обводка", so the number comes from the
    // ids and the layer 000051 from the linked line.
    composite.SetSymbolIds(3203, 2101);
    composite.SetSymbols(fill, outline);

    // One symbol has neither layers nor a type set, the other has type 5. Both must give a root
    // with the number and a trailing blank and no type name, instead of failing.
    Nomra::CSymbolInfo empty(7), other(8);
    other.SetSymbolType(5);

    // Numbers are padded with zeros to six digits, so 11 becomes 000011. Layers and ranges carry
    // item data and are starred; roots, the "Маркер" groups and the parts of a composite are not.
    struct Case {
        Nomra::CSymbolInfo* symbol;
        const char* outline;
    } cases[] = {
        {&point, "001001 Маркер\n"
                 "  000011 Слой 1 *\n"
                 "    Цветовой диапазон *\n"
                 "  000012 Слой 2 *\n"},
        {&fault, "002013 Линия\n"
                 "  000021 Слой 1 *\n"
                 "  000022 Слой 2 *\n"
                 "    Маркер\n"
                 "      000031 Слой 1 *\n"
                 "      000032 Слой 2 *\n"},
        {&area, "003203 Заливка\n"
                "  000041 Слой 1 *\n"
                "    Маркер\n"
                "      000042 Слой 1 *\n"},
        {&composite, "004001 Составной знак\n"
                     "  003203 Заливка\n"
                     "    000041 Слой 1 *\n"
                     "      Маркер\n"
                     "        000042 Слой 1 *\n"
                     "  002101 Обводка\n"
                     "    000051 Слой 1 *\n"},
        {&empty, "000007 \n"},
        {&other, "000008 \n"},
    };
    for (const Case& c : cases) {
        // A fresh sink for each case, since nodes pile up in it and a reused one would print the
        // earlier trees as further roots.
        COutlineSink sink;
        EXPECT_EQ(CCtlgSymbolProperties::BuildStructureTree(c.symbol, sink), 0);
        EXPECT_EQ(sink.Outline(), c.outline);
    }
    // The colour-range node carries the ramp, the marker group node nothing.
    COutlineSink sink;
    CCtlgSymbolProperties::BuildStructureTree(&point, sink);
    // Index 2 follows from the order of insertion: the root is 0, the first layer 1 and its colour
    // range 2. The address is compared, so the node must hold the ramp itself and not a copy.
    EXPECT_EQ(sink.m_nodes[2].pData, ramp);
    COutlineSink none;
    // A null symbol is reported by -1 and leaves the sink untouched. The cases above return 0,
    // which is also the index a fresh sink gives its first node.
    EXPECT_EQ(CCtlgSymbolProperties::BuildStructureTree(nullptr, none), -1);
    EXPECT_TRUE(none.m_nodes.empty());

    // The symbols above point at objects that parts frees, and fill is shared by area and
    // composite. These links are cut first so that the destructors of the symbols do not meet
    // objects they share.
    composite.SetSymbols(nullptr, nullptr);
    point.SetSymbol(static_cast<Nomra::CVariantSymbol*>(nullptr));
    fault.SetSymbol(static_cast<Nomra::CVariantSymbol*>(nullptr));
    area.SetSymbol(static_cast<Nomra::CVariantSymbol*>(nullptr));
    // The tooth marker and the end marker are in parts too, and the end marker is linked twice, so
    // the line layer drops all three links before parts is torn down.
    teeth->SetTemplateMarker(nullptr);
    teeth->SetBeginMarker(nullptr);
    teeth->SetEndMarker(nullptr);
}

TEST(SymbolNumberItems, ValuesShowAsSignedIntegersAndTypedTextIsReadWithAtoi)
{
    // The short item keeps the low 16 bits: 65535 turns into -1 and 32768 into -32768. The UINT
    // item shows both unchanged and turns negative only when the 32-bit value no longer fits a
    // signed int, so 4294967295 reads "-1". The long must have 64 bits to hold that last value.
    struct Case {
        long value;
        const char* shortText;
        const char* uintText;
    } cases[] = {
        {0, "0", "0"},
        {120, "120", "120"},
        {65535, "-1", "65535"},
        {32768, "-32768", "32768"},
        {4294967295L, "-1", "-1"},
    };
    for (const Case& c : cases) {
        CXTPPropertyGridItemShort shortItem("Высота", short(c.value));
        CXTPPropertyGridItemUINT uintItem("Символ", UINT(c.value));
        EXPECT_STREQ(shortItem.GetValue(), c.shortText) << c.value;
        EXPECT_STREQ(uintItem.GetValue(), c.uintText) << c.value;
    }
    // The item writes through the pointer it is given, at once on construction (5 becomes 7) and
    // again on an edit. The variable is declared before the item so that it outlives it.
    short bound = 5;
    CXTPPropertyGridItemShort item("Сдвиг", 7, &bound);
    EXPECT_EQ(bound, 7);
    // Reading stops at the first character that is not a digit, so "12abc" gives 12. The shown
    // text is then made anew from the number, and the typed "abc" is gone.
    item.SetValue("12abc");
    EXPECT_EQ(item.GetNumber(), 12);
    EXPECT_EQ(bound, 12);
    EXPECT_STREQ(item.GetValue(), "12");
    // Text without a leading number is not refused: it reads as 0 and replaces the 12 held before.
    item.SetValue("нет");
    EXPECT_STREQ(item.GetValue(), "0");
    EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CPropertyGridItem)));
    EXPECT_STREQ(item.GetRuntimeClass()->m_lpszClassName, "CXTPPropertyGridItemShort");
}

TEST(SymbolNumberItems, AnItemMadeFromAStringIdTakesItsCaptionAndDescriptionFromTheString)
{
    // The part before the line break becomes the caption and the part after it the description;
    // the string id doubles as the id of the item.
    const AFX_STRING_ENTRY strings[] = {{4101, "Высота\nВидимая высота символа (в 0.01 мм)"}};
    CResourceModule module("number-items");
    module.AddStrings(strings);
    AFX_MODULE_STATE state{"number-items", &module};
    // Makes the module's strings current until the end of the test. It must stand before the
    // items, which look up their text while being constructed, and after the module and state it
    // points to.
    AFX_MAINTAIN_STATE scope{&state};

    short bound = 0;
    CXTPPropertyGridItemShort item(4101, short(-3), &bound);
    EXPECT_STREQ(item.GetCaption(), "Высота");
    EXPECT_STREQ(item.GetDescription(), "Видимая высота символа (в 0.01 мм)");
    EXPECT_EQ(item.GetID(), 4101u);
    EXPECT_STREQ(item.GetValue(), "-3");
    EXPECT_EQ(bound, -3);
    // Id 4102 is not in the module. The lookup failure leaves the caption empty, but the item is
    // still made and keeps its value.
    CXTPPropertyGridItemUINT unknown(4102, 7u);
    EXPECT_STREQ(unknown.GetCaption(), "") << "no string: no caption";
    EXPECT_STREQ(unknown.GetValue(), "7");
}

TEST(LayerPicture, WhiteLayerIsDrawnOnBlackAnyOtherOnWhiteAndTheChainStaysWhole)
{
    // Only exact white calls for the black background. The colour 254, 255, 255 is one step away
    // in red and must already get white, although the eye can hardly tell it from its background.
    struct Case {
        COLORREF color;
        COLORREF background;
        const char* png;
    } cases[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0), "info-layer-white.png"},
        {RGB(254, 255, 255), RGB(255, 255, 255), "info-layer-almost-white.png"},
        {RGB(200, 0, 0), RGB(255, 255, 255), "info-layer-red.png"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLineSymbol> line(SolidLine(1, 100, c.color));
        // Three times as wide as the first layer and of another colour: if the chain were followed
        // while drawing, blue pixels would show on both sides of the band and be counted as other.
        CLineSymbol* next = SolidLine(2, 300, RGB(0, 0, 255));
        line->SetNextLayer(next);
        // The caller owns the returned bitmap, hence the unique_ptr.
        std::unique_ptr<CBitmap> picture(CCtlgInfoView::CreateLayerPicture(line.get()));
        ASSERT_NE(picture, nullptr);
        SavePicture(*picture, c.png);
        std::vector<COLORREF> px = FieldPixels(*picture);
        size_t background = 0, ink = 0, other = 0;
        // Sorts each pixel by exact colour. A blended edge pixel would count as other, so the zero
        // expected below also demands hard edges.
        for (COLORREF p : px)
            p == c.background ? ++background : p == c.color ? ++ink : ++other;
        // The line runs across the middle: a band of its colour, the rest the background.
        EXPECT_EQ(px[size_t(2 * 78 + 2)], c.background);
        // Row 24, column 39 is the middle of the 78 x 48 field, where the line must pass; the
        // point checked before it lies in the upper left corner, clear of the line.
        EXPECT_EQ(px[size_t(24 * 78 + 39)], c.color);
        // One full row has 78 pixels, so more than 78 means a band thicker than one row. The next
        // check wants more than 1872 of the 3744 pixels to be background.
        EXPECT_GT(ink, 78u) << c.png;
        EXPECT_GT(background, px.size() / 2) << c.png;
        // The next layer (a wide blue line) was not drawn, and is linked again.
        EXPECT_EQ(other, 0u) << c.png;
        // The link to the next layer must be back after the call, or the library's own symbol
        // would lose its layers once its picture had been made.
        EXPECT_EQ(line->GetNextLayer(), next);
    }
}

class InfoWindow : public cvtest::CatalogFixture {
protected:
    // Uses EXPECT because the ASSERT macros return from the function they stand in, which a
    // constructor does not allow.
    InfoWindow() { EXPECT_TRUE(cvtest::UseSampleFont()); }
    CCtlgInfoFrame* OpenInfo(CNomraDoc* pDoc, UINT nCode) { return cvtest::OpenInfoWindow(m_pTemplate, pDoc, nCode); }
    std::vector<CCtlgInfoFrame*> InfoFrames() const { return cvtest::InfoWindows(m_pMainFrame); }
    static CCtlgInfoView* ViewOf(CCtlgInfoFrame* pFrame)
    {
        // Gives null when the active view is of another class, so tests check the result before
        // they rely on it.
        return dynamic_cast<CCtlgInfoView*>(pFrame->GetActiveView());
    }
    // The view drawn into a picture of its client size, as its window would show it.
    static std::vector<COLORREF> Paint(CCtlgInfoView* pView, int& width, int& height, const std::string& png)
    {
        CRect client;
        pView->GetClientRect(&client);
        width = client.Width();
        height = client.Height();
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        CBitmap* pOld = memory.SelectObject(&bitmap);
        // The bitmap is created without initial data, so its contents are undefined until this
        // fill. The tests take any pixel that is not white for ink.
        memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        // Called before OnDraw, as the framework does when a window paints, so that the drawing
        // runs with the DC settings the view expects.
        pView->OnPrepareDC(&memory);
        pView->OnDraw(&memory);
        memory.SavePng(OutputPath(png).c_str());
        // The bitmap leaves the DC before its pixels are read below.
        memory.SelectObject(pOld);
        return Nomra::BitmapPixels(bitmap, width, height);
    }
};

TEST_F(InfoWindow, OpensTitledWithItsOwnTreeAndScrollsOverItsLayers)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    CCtlgInfoFrame* pFrame = OpenInfo(pDoc, 2013);
    ASSERT_NE(pFrame, nullptr);
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_STREQ(title, "Описание условного знака: 2013");
    // The window is opened from the document but not attached to it, so the active document is
    // null; the document tracks such windows through GetInfoFrames instead.
    EXPECT_EQ(pFrame->GetActiveDocument(), nullptr);
    ASSERT_NE(pFrame->m_pCtlgTree, nullptr);
    EXPECT_NE(pFrame->m_pCtlgTree, FrameOf(pDoc)->m_pCtlgTree);
    CCtlgInfoView* pView = ViewOf(pFrame);
    ASSERT_NE(pView, nullptr);
    // The view holds the library's own symbol and not a copy, so the window must not outlive the
    // library.
    EXPECT_EQ(pView->m_pSymbol, pDoc->m_Library.GetSymbol(2013));
    // Two line layers.
    EXPECT_EQ(pView->GetTotalSize(), CSize(449, 2 * 624 + 5));
    LOGFONT lf{};
    pView->m_font.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");
    EXPECT_EQ(lf.lfCharSet, RUSSIAN_CHARSET);
    // A negative height asks GDI for the character height of 12, without the internal leading; a
    // positive one would mean the whole cell.
    EXPECT_EQ(lf.lfHeight, -12);
    // A composite counts its fill's layers twice.
    CCtlgInfoFrame* pComposite = OpenInfo(pDoc, 4001);
    ASSERT_NE(pComposite, nullptr);
    Nomra::CSymbolInfo* pSymbol = pDoc->m_Library.GetSymbol(4001);
    int nFill = 0;
    for (Nomra::CNomra32Object* p = pSymbol->GetSymbol(); p; p = p->GetNextLayer())
        ++nFill;
    // The height is 624 for each counted layer plus 5: two layers give 1253 and none gives 5. For
    // a composite, GetSymbol returns the fill's chain, and that length enters twice while the
    // outline's own layers are not counted.
    EXPECT_EQ(ViewOf(pComposite)->GetTotalSize().cy, 2 * nFill * 624 + 5);
    EXPECT_EQ(InfoFrames().size(), 2u);
}

TEST_F(InfoWindow, EscapeClosesTheWindowAndOtherCharactersDoNothing)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    CCtlgInfoFrame* pFrame = OpenInfo(pDoc, 1001);
    ASSERT_NE(pFrame, nullptr);
    CCtlgInfoView* pView = ViewOf(pFrame);
    pView->SendMessage(WM_CHAR, 'a', 1);
    pView->SendMessage(WM_CHAR, 13, 1);
    EXPECT_EQ(InfoFrames().size(), 1u);
    // 27 is the Escape character. The window is gone after this call, so pFrame and pView must not
    // be used again; the checks below ask for the lists anew.
    pView->SendMessage(WM_CHAR, 27, 1);
    EXPECT_TRUE(InfoFrames().empty());
    // The document keeps its own list beside the main window's children, and a closed window has
    // to leave both.
    EXPECT_TRUE(pDoc->GetInfoFrames().empty());
    // The library and its catalog window stay.
    EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(InfoWindow, ClosingTheLibraryClosesItsInformationWindowsOnly)
{
    CNomraDoc* pFirst = Open(NOMRA_SAMPLE_LIBRARY);
    std::string second = MakeLibrary("second.nomra", "Второй", {"Раздел:0"});
    CNomraDoc* pSecond = Open(second);
    ASSERT_TRUE(pFirst && pSecond);
    ASSERT_NE(OpenInfo(pFirst, 1001), nullptr);
    ASSERT_NE(OpenInfo(pFirst, 2013), nullptr);
    ASSERT_EQ(pFirst->GetInfoFrames().size(), 2u);
    // One closed by the user first: the document forgets it.
    InfoFrames()[0]->SendMessage(WM_CLOSE);
    // The second library has no information window, so the one closed above belonged to the first
    // and its list falls from 2 to 1.
    EXPECT_EQ(pFirst->GetInfoFrames().size(), 1u);
    // The catalog window of the first library closes it and its last information window.
    FrameOf(pFirst)->SendMessage(WM_CLOSE);
    // The first library is closed by now, so pFirst is not touched again; the remaining checks go
    // through the window lists.
    EXPECT_TRUE(InfoFrames().empty());
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0]->GetActiveDocument(), pSecond);
}

TEST_F(InfoWindow, TextsStayInsideTheClientAreaAndLayersShowTheirPictures)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    CCtlgInfoFrame* pFrame = OpenInfo(pDoc, 1001);
    ASSERT_NE(pFrame, nullptr);
    // A long name wraps at the window's edge.
    CBaseNomraFrame* pBase = pFrame;
    int nItem = pBase->m_pCtlgTree->FindIndexEx(1001, 0);
    ASSERT_GE(nItem, 0);
    // The window is already open here, so the test relies on the name being read again when the
    // view is resized or drawn.
    pBase->m_pCtlgTree->GetAt(nItem)->m_strName =
        "Элементы залегания слоёв нормальные опрокинутые горизонтальные вертикальные наклонные";
    pFrame->MoveWindow(0, 0, 300, 500);
    CCtlgInfoView* pView = ViewOf(pFrame);
    int w = 0, h = 0;
    std::vector<COLORREF> px = Paint(pView, w, h, "info-view-narrow.png");
    ASSERT_GT(w, 100);
    EXPECT_EQ(pView->m_nTextWidth, w);
    // The head text: several lines, none reaching into the last five columns.
    int rightmost = 0, inkRows = 0;
    // Only the top 60 rows are searched, where the head text stands, and fewer if the client area
    // is lower than that.
    for (int y = 0; y < 60 && y < h; ++y) {
        bool row = false;
        for (int x = 0; x < w; ++x)
            if (px[size_t(y * w + x)] != RGB(255, 255, 255)) {
                rightmost = std::max(rightmost, x);
                row = true;
            }
        inkRows += row;
    }
    // A single line of this font takes fewer than 16 rows, as the test without layers checks, so
    // more than 24 inked rows mean that the name was wrapped.
    EXPECT_GT(inkRows, 24);
    EXPECT_LT(rightmost, w - 5);
    // Guards the margin check above, which a short or missing text would also pass: the lines must
    // really use more than half of the width.
    EXPECT_GT(rightmost, w / 2);
}

TEST_F(InfoWindow, SymbolWithoutLayersSaysSoAndAnUnknownCodeHasNoHeadText)
{
    std::string path = MakeLibrary("plain.nomra", "Каталог", {"Раздел:0"});
    CNomraDoc* pDoc = Open(path);
    ASSERT_NE(pDoc, nullptr);
    Nomra::CSymbolInfo* pSymbol = new Nomra::CSymbolInfo(77);
    // The symbol goes into the library, but no catalog item is made for code 77. The head text
    // therefore stays empty, and the missing layers leave one message to draw.
    pDoc->m_Library.InsertSymbol(77, pSymbol);
    CCtlgInfoFrame* pFrame = OpenInfo(pDoc, 77);
    ASSERT_NE(pFrame, nullptr);
    pFrame->MoveWindow(0, 0, 500, 300);
    CCtlgInfoView* pView = ViewOf(pFrame);
    EXPECT_EQ(pView->GetTotalSize(), CSize(449, 5));
    int w = 0, h = 0;
    std::vector<COLORREF> px = Paint(pView, w, h, "info-view-no-layers.png");
    // One line of text near the top, nothing else.
    int first = -1, last = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[size_t(y * w + x)] != RGB(255, 255, 255)) {
                // Rows are visited from the top, so the first ink fixes first and later ink moves
                // last down. With nothing drawn first stays -1 and fails the check for at least 5.
                if (first < 0)
                    first = y;
                last = y;
            }
    EXPECT_GE(first, 5);
    EXPECT_LT(first, 15);
    EXPECT_LT(last - first, 16);
}

class SymbolProperties : public InfoWindow {
protected:
    // The hook is global and its lambda refers to locals of Run, so it is cleared before another
    // test can open a dialog.
    void TearDown() override { AfxGetDialogHooks().onModal = nullptr; }
    // Runs the dialog on a symbol; the check sees it while it is up.
    INT_PTR Run(Nomra::CSymbolInfo* pSymbol, const std::function<void(CCtlgSymbolProperties&)>& check)
    {
        // Capturing by reference works because DoModal does not return until the dialog ends, and
        // the check is still alive until then. The cast holds because Run opens no other kind of
        // dialog.
        AfxGetDialogHooks().onModal = [&](CDialog& d) {
            check(static_cast<CCtlgSymbolProperties&>(d));
            // A failed ASSERT inside the check returns from the check alone, so the button is
            // pressed even then and the modal loop ends.
            d.PressButton(IDOK);
        };
        CCtlgSymbolProperties dlg(m_pMainFrame);
        // Set before DoModal, since the tree is already filled from the symbol when the check
        // runs.
        dlg.m_pSymbol = pSymbol;
        return dlg.DoModal();
    }
    static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM hItem, const char* text)
    {
        return cvtest::FindNode(tree, hItem, text);
    }
};

TEST_F(SymbolProperties, SelectionShowsTheGridOfItsKindWithTheValues)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    Nomra::CSymbolInfo* pSymbol = pDoc->m_Library.GetSymbol(2013);
    ASSERT_NE(pSymbol, nullptr);
    auto* pSecond = dynamic_cast<CLineSymbol*>(pSymbol->GetSymbol()->GetNextLayer());
    ASSERT_NE(pSecond, nullptr);
    CMarkerSymbol* pTooth = pSecond->GetTemplateMarker();
    ASSERT_NE(pTooth, nullptr);
    // The symbol belongs to the open library, so its height is remembered here and put back at the
    // end of the test.
    const WORD wCellHeight = pTooth->GetCellHeight();
    pTooth->SetCellSize(pTooth->GetCellWidth(), 65535);
    EXPECT_EQ(Run(pSymbol, [&](CCtlgSymbolProperties& dlg) {
                  CTreeCtrl& tree = dlg.m_wndTree;
                  HTREEITEM hRoot = tree.GetRootItem();
                  ASSERT_NE(hRoot, nullptr);
                  EXPECT_STREQ(tree.GetItemText(hRoot), "002013 Линия");
                  EXPECT_TRUE(tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
                  HTREEITEM hLayer2 = Find(tree, hRoot, "Слой 2");
                  ASSERT_NE(hLayer2, nullptr);
                  EXPECT_FALSE(tree.GetItemState(hLayer2, TVIS_EXPANDED) & TVIS_EXPANDED);
                  EXPECT_EQ(dlg.GetShownGrid(), nullptr);
                  EXPECT_FALSE(dlg.m_wndLineGrid.IsWindowVisible());

                  tree.SelectItem(hLayer2);
                  ASSERT_EQ(dlg.GetShownGrid(), &dlg.m_wndLineGrid);
                  CPropertyGridCtrl& line = dlg.m_wndLineGrid;
                  EXPECT_TRUE(line.IsWindowVisible());
                  CRect rc;
                  // The window rectangle is in screen coordinates and the placeholder in the
                  // dialog's client coordinates, so it is converted before the two are compared.
                  line.GetWindowRect(&rc);
                  dlg.ScreenToClient(&rc);
                  EXPECT_EQ(rc, dlg.m_rcPlaceholder);
                  ASSERT_EQ(line.GetItemCount(), 9);
                  EXPECT_STREQ(line.GetCategoryName(0), "Линия");
                  EXPECT_STREQ(line.GetItem(0).strName, "Тип");
                  EXPECT_STREQ(line.GetValueText(0), "Шаблон");
                  EXPECT_STREQ(line.GetValueText(1), "40");
                  EXPECT_STREQ(line.GetItem(2).strDescription, "Толщина линиии (в 0.01 мм)");
                  EXPECT_STREQ(line.GetValueText(2), "0");
                  EXPECT_EQ(line.GetItem(3).nKind, CPropertyGridCtrl::kindColor);
                  // The colour item has no flags and so no text edit, while the item after it can
                  // be typed into.
                  EXPECT_EQ(line.GetItem(3).nFlags, 0u);
                  EXPECT_EQ(line.GetItem(4).nFlags, UINT(PGF_HASEDIT));
                  EXPECT_STREQ(line.GetValueText(3), "(224,0,0)");
                  EXPECT_STREQ(line.GetValueText(5), "250");
                  EXPECT_STREQ(line.GetValueText(7), "500");
                  // An edit is read by its item and shown as a number; the dialog stays up.
                  EXPECT_TRUE(line.TextValueFromUser(6, "77 мм"));
                  // The number is read up to the blank, so "77 мм" is accepted and shown as "77"
                  // without the unit.
                  EXPECT_STREQ(line.GetValueText(6), "77");
                  EXPECT_FALSE(dlg.GetResult() == IDOK || dlg.GetResult() == IDCANCEL);

                  // The marker of the template: a 16-bit 65535 shows as -1.
                  HTREEITEM hTooth = tree.GetChildItem(Find(tree, hLayer2, "Маркер"));
                  ASSERT_NE(hTooth, nullptr);
                  tree.SelectItem(hTooth);
                  ASSERT_EQ(dlg.GetShownGrid(), &dlg.m_wndMarkerGrid);
                  EXPECT_FALSE(line.IsWindowVisible());
                  CPropertyGridCtrl& marker = dlg.m_wndMarkerGrid;
                  ASSERT_EQ(marker.GetItemCount(), 11);
                  EXPECT_STREQ(marker.GetValueText(0), "NomraGeo");
                  EXPECT_STREQ(marker.GetItem(1).strName, "Символ");
                  CString glyph;
                  glyph.Format("%i", int(pTooth->GetGlyph()));
                  EXPECT_STREQ(marker.GetValueText(1), glyph);
                  EXPECT_EQ(dlg.m_nGlyph, UINT(pTooth->GetGlyph()));
                  EXPECT_STREQ(marker.GetItem(3).strName, "Высота знакоместа");
                  // The height is stored as an unsigned 65535 but passes through a signed 16-bit
                  // item, which shows it as -1.
                  EXPECT_STREQ(marker.GetValueText(3), "-1");
                  EXPECT_STREQ(marker.GetItem(9).strName, "Разворот 90°");
                  EXPECT_STREQ(marker.GetItem(10).strName, "Ориентированный");

                  // The group node and the root show no grid.
                  tree.SelectItem(Find(tree, hLayer2, "Маркер"));
                  EXPECT_EQ(dlg.GetShownGrid(), nullptr);
                  EXPECT_FALSE(marker.IsWindowVisible());
                  // Shows the marker grid again first. The group node has just hidden it, so
                  // without this step the check on the root would pass even if the root hid
                  // nothing.
                  tree.SelectItem(hTooth);
                  tree.SelectItem(hRoot);
                  EXPECT_EQ(dlg.GetShownGrid(), nullptr);
                  EXPECT_FALSE(marker.IsWindowVisible());
              }),
              IDOK);
    // Nothing is written back.
    EXPECT_EQ(pSecond->GetDash(), 0);
    EXPECT_EQ(pTooth->GetCellHeight(), 65535);
    pTooth->SetCellSize(pTooth->GetCellWidth(), wCellHeight);
}

TEST_F(SymbolProperties, RangeShowsItsColoursSwappedAndAFillLayerHidesTheGrid)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    Nomra::CSymbolInfo* pSymbol = pDoc->m_Library.GetSymbol(3237);
    ASSERT_NE(pSymbol, nullptr);
    Nomra::CColorRamp* pRamp = pSymbol->GetSymbol()->GetColorRamp();
    ASSERT_NE(pRamp, nullptr);
    Run(pSymbol, [&](CCtlgSymbolProperties& dlg) {
        CTreeCtrl& tree = dlg.m_wndTree;
        HTREEITEM hRange = Find(tree, tree.GetRootItem(), "Цветовой диапазон");
        ASSERT_NE(hRange, nullptr);
        tree.SelectItem(hRange);
        ASSERT_EQ(dlg.GetShownGrid(), &dlg.m_wndRangeGrid);
        // The dialog's "from" takes the ramp's second colour and its "to" the first. Setting them
        // in the ramp's order would turn the labels of the two bounds round.
        EXPECT_EQ(dlg.m_crRangeFrom, pRamp->GetSecondColor());
        EXPECT_EQ(dlg.m_crRangeTo, pRamp->GetFirstColor());
        EXPECT_STREQ(dlg.m_wndRangeGrid.GetItem(0).strName, "От");
        EXPECT_STREQ(dlg.m_wndRangeGrid.GetItem(1).strDescription, "Темная граница диапазона");
        // The parent of the range is the fill layer, which has no grid of its own. Selecting it
        // must hide the range grid rather than leave the last values standing.
        tree.SelectItem(tree.GetParentItem(hRange));
        EXPECT_EQ(dlg.GetShownGrid(), nullptr);
        EXPECT_FALSE(dlg.m_wndRangeGrid.IsWindowVisible());
    });
}

TEST_F(SymbolProperties, WithoutASymbolTheTreeIsEmptyAndNoGridIsMade)
{
    Run(nullptr, [&](CCtlgSymbolProperties& dlg) {
        EXPECT_EQ(dlg.m_wndTree.GetCount(), 0u);
        // The grids are windows made on demand; without a symbol nothing asks for one, so the
        // handle is still null.
        EXPECT_EQ(dlg.m_wndMarkerGrid.m_hWnd, nullptr);
        // Called directly, because an empty tree has no node to select; a null node must be
        // accepted and leave no grid shown.
        dlg.ShowNode(nullptr);
        EXPECT_EQ(dlg.GetShownGrid(), nullptr);
    });
}
