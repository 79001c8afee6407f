// Area layers: records of every schema, copies, descriptions, and their
// pictures drawn through a screen context on a bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "testsupport/ArchiveBytes.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/PaintCanvas.h"
#include "framework/MemFile.h"
#include "gdi/EnhMetaFile.h"
#include "gdi/FontResources.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/Dib.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"

using namespace Nomra;

namespace {

// ---------------------------------------------------------------- records

struct ShadeFields {
    // Values are chosen so that a mix-up shows: the two periods differ, the offsets have opposite
    // signs and the colour has three different bytes. The id is not zero, which makes the loaded
    // object a library layer, one that borrows its elements and does not delete them.
    uint32_t id = 7;
    uint32_t colour = 0x00112233;
    uint8_t grid = 3;
    uint16_t px = 250, py = 150;
    // Signed here but stored as 16-bit words: -20 goes into the record as 0xFFEC and has to come
    // back as -20, not 65516.
    int16_t ox = -20, oy = 30;
    uint16_t dot = 40, flags = 12;
};

// The CShadeSymbol record up to its element references.
ByteBuilder ShadeHead(uint16_t schema, const ShadeFields& f)
{
    ByteBuilder b;
    // The two nulls are object references: the next layer, straight after the id, and the colour
    // ramp, straight after the colour. A layer that has a next layer holds that whole record
    // between its id and its colour.
    b.newClass(schema, "CShadeSymbol").u32(f.id).null().u32(f.colour).null();
    // What the caller appends depends on the schema. Schema 1 has two references, marker and hatch
    // line; schema 2 adds the outline; schema 3 adds the raster and then a metafile length
    // followed by that many bytes.
    b.u8(f.grid).u16(f.px).u16(f.py).u16(uint16_t(f.ox)).u16(uint16_t(f.oy)).u16(f.dot).u16(f.flags);
    return b;
}

// A private marker record of schema 2 (cell 60 x 80).
ByteBuilder MarkerRecord()
{
    ByteBuilder b;
    // Id 0 marks the marker as private to the layer that holds it; the second null is its colour
    // ramp, as in the layer's own head.
    b.newClass(2, "CMarkerSymbol").u32(0).null().u32(0x0000FF).null();
    b.raw(std::string("NomraGeo", 8)).u8(0x21).u16(80).u16(60).u16(70).u16(50).u16(0).u16(0).u8(0);
    b.u16(0).u16(0).u32(3);
    return b;
}

// A 1-bit 2 x 2 BMP file image: pixels (0,0) and (1,1) black.
std::vector<uint8_t> SmallBmp()
{
    ByteBuilder b;
    // The bits offset of 62 is 14 bytes of file header, 40 of info header and two palette entries
    // of 4 bytes.
    b.u16(0x4D42).u32(0).u32(0).u32(62);
    b.u32(40).u32(2).u32(2).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    // Palette index 0 is black and 1 is white, so a cleared bit gives a black pixel.
    b.u32(0x000000).u32(0xFFFFFF);
    // Rows are padded to four bytes and the leftmost pixel is the highest bit of the first byte.
    // 0x80 is binary 10, white then black; 0x40 is binary 01, black then white.
    b.u32(0x80).u32(0x40); // bottom row first: (1,1) black, then (0,0)
    return b.bytes;
}

// Records a metafile with a solid block in its upper left quarter and a single pixel in the far
// corner, and returns its bytes. The lone pixel stretches the recorded bounds over the whole size:
// for size 10 the block covers pixels 0 to 4 and the dot sits at (9,9), so the tile has a white
// part that tests can look for.
std::vector<uint8_t> TinyMetafile(int size, COLORREF colour)
{
    CMetaFileDC mf;
    mf.CreateEnhanced(nullptr, nullptr, nullptr, "shade test");
    CBrush brush(colour);
    RECT r{0, 0, size / 2, size / 2};
    mf.FillRect(&r, &brush);
    RECT dot{size - 1, size - 1, size, size};
    mf.FillRect(&dot, &brush);
    // Closing ends the recording and yields a handle that this function has to delete itself, once
    // the bytes are copied out.
    HENHMETAFILE h = mf.CloseEnhanced();
    // Called with no buffer, GetEnhMetaFileBits returns the size needed; the second call fills the
    // vector.
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(h);
    return bytes;
}

// Reads one archived layer and hands it to the caller. The cast is unchecked and rests on the
// runtime class passed along; a null result stays null, so callers assert on it before use.
std::unique_ptr<CShadeSymbol> LoadShade(const std::vector<uint8_t>& bytes)
{
    return std::unique_ptr<CShadeSymbol>(static_cast<CShadeSymbol*>(testsupport::LoadObject(bytes, RUNTIME_CLASS(CShadeSymbol))));
}

} // namespace

// Loads one record for each of the schemas 1, 2 and 3, checks the fields, then stores the object
// again. The expected output has schema 3 throughout, with the elements an older record lacks
// written as null references and a metafile length of zero.
TEST(ShadeRecord, EverySchemaLoadsAndIsWrittenBackAsSchemaThree)
{
    const ShadeFields f;
    const std::vector<uint8_t> bmp = SmallBmp();
    const std::vector<uint8_t> emf = TinyMetafile(10, kRed);
    // Built from iterator pairs because the data holds zero bytes, at which a string made from a
    // plain char pointer would end.
    const std::string bmpBytes(bmp.begin(), bmp.end()), emfBytes(emf.begin(), emf.end());

    // Class indexes: 1 the shade class, 2 the layer, 3 the next new class.
    const ByteBuilder marker = MarkerRecord();
    // One stored record, the bytes expected when it is written again, and which of the optional
    // elements the loaded layer should have.
    struct Case {
        const char* name;
        ByteBuilder stored;
        ByteBuilder written;
        bool marker, raster, metafile;
    };
    std::vector<Case> cases;
    // Two references are stored, the marker and a null hatch line. Writing adds a null outline, a
    // null raster and a zero metafile length.
    cases.push_back({"schema 1 with a marker",
                     ShadeHead(1, f).append(marker).null(),
                     ShadeHead(3, f).append(marker).null().null().null().u32(0), true, false, false});
    cases.push_back({"schema 2", ShadeHead(2, f).null().null().null(),
                     ShadeHead(3, f).null().null().null().null().u32(0), false, false, false});
    // Already in the newest schema, so the stored and written bytes are identical, raster and
    // metafile included.
    cases.push_back({"schema 3 with raster and metafile",
                     ShadeHead(3, f).null().null().null().newClass(0, "CDib").raw(bmpBytes).u32(uint32_t(emf.size())).raw(emfBytes),
                     ShadeHead(3, f).null().null().null().newClass(0, "CDib").raw(bmpBytes).u32(uint32_t(emf.size())).raw(emfBytes),
                     false, true, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CShadeSymbol> shade = LoadShade(c.stored.bytes);
        ASSERT_NE(shade, nullptr);
        EXPECT_EQ(shade->GetObjectId(), f.id);
        EXPECT_EQ(shade->GetColor(), f.colour);
        EXPECT_EQ(shade->GetGridType(), f.grid);
        EXPECT_EQ(shade->GetPeriodX(), f.px);
        EXPECT_EQ(shade->GetPeriodY(), f.py);
        EXPECT_EQ(shade->GetOffsetX(), f.ox);
        EXPECT_EQ(shade->GetOffsetY(), f.oy);
        EXPECT_EQ(shade->GetDotSize(), f.dot);
        EXPECT_EQ(shade->GetFillFlags(), f.flags);
        EXPECT_EQ(shade->GetMarker() != nullptr, c.marker);
        EXPECT_EQ(shade->GetRaster() != nullptr, c.raster);
        EXPECT_EQ(shade->GetMetafile() != nullptr, c.metafile);
        EXPECT_EQ(shade->TypeIs(), UINT(ShadeLayer));
        // Has to come before the marker is detached below, as the expected bytes of the first case
        // contain the marker's record.
        EXPECT_EQ(testsupport::StoreObject(shade.get()), c.written.bytes);
        // A library layer only borrows its marker; here the test holds it.
        std::unique_ptr<CMarkerSymbol> borrowed(shade->GetMarker());
        // Locals are destroyed in reverse order, so the marker goes before the layer. Without this
        // line the layer would reach its destructor holding a pointer to a deleted marker.
        shade->SetMarker(nullptr);
    }
}

// Each record is spoilt in one place, and the load has to report failure instead of returning a
// half-read layer. The metafile case, for instance, announces 0x7FFFFFFF bytes and supplies four,
// so the length has to be measured against the data that is left.
TEST(ShadeRecord, BrokenRecordsFailTheLoad)
{
    const ShadeFields f;
    std::vector<uint8_t> badDib = SmallBmp();
    // Byte 10 is the low byte of the offset to the pixel bits. It drops from 62 to 20, while the
    // two headers alone take up 54.
    badDib[10] = 20; // bits offset below the info header
    const struct {
        const char* name;
        ByteBuilder bytes;
    } cases[] = {
        {"unknown schema", ShadeHead(4, f).null().null().null().null().u32(0)},
        {"metafile longer than the data", ShadeHead(3, f).null().null().null().null().u32(0x7FFFFFFF).u32(0)},
        {"broken raster", ShadeHead(3, f).null().null().null().newClass(0, "CDib").raw(std::string(badDib.begin(), badDib.end())).u32(0)},
        {"cut short", ShadeHead(3, f).null()},
        // A private layer whose next private layer refers back to its marker:
        // both would own it.
        {"shared private marker",
         [&] {
             ByteBuilder b;
             b.newClass(3, "CShadeSymbol").u32(0);
             // The next layer is written inside the head, right after its id, so the head's own
             // colour and geometry follow only when this inner record is complete.
             b.oldClass(1).u32(0).null().u32(0).null(); // next layer, index 3
             b.u8(0).u16(1).u16(1).u16(0).u16(0).u16(0).u16(0);
             b.append(MarkerRecord()); // class 4, object 5
             b.null().null().null().u32(0);
             b.u32(0).null(); // back in the head: colour, ramp
             b.u8(0).u16(1).u16(1).u16(0).u16(0).u16(0).u16(0);
             // Archive indexes run in order of appearance, classes and objects together: shade
             // class 1, head 2, next layer 3, marker class 4, marker 5. So the head names as its
             // own the marker that the next layer has just read.
             b.ref(5).null().null().null().u32(0);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(testsupport::LoadFails(c.bytes.bytes, RUNTIME_CLASS(CShadeSymbol)));
    }
}

// ---------------------------------------------------------------- copies

namespace {

// Builds a private layer with all its elements filled in, for the copy tests. The layer and the
// objects given to it have id 0, so it owns them: nothing here or in the callers deletes the
// marker, lines, ramp, raster or next layer.
std::unique_ptr<CShadeSymbol> PrivateShadeWithEverything()
{
    auto shade = std::make_unique<CShadeSymbol>(0);
    shade->SetGridType(Normal);
    shade->SetPeriods(300, 200);
    shade->SetMarker(new CMarkerSymbol(0));
    shade->SetHatchLine(new CLineSymbol(0));
    shade->SetOutline(new CLineSymbol(0));
    shade->SetColorRamp(new CColorRamp(0, 255, 0, 0, 0, 0, 255));
    std::vector<uint8_t> bmp = SmallBmp();
    CMemFile file(bmp.data(), UINT(bmp.size()));
    auto* dib = new CDib;
    dib->Read(&file);
    shade->SetRaster(dib);
    const std::vector<uint8_t> emf = TinyMetafile(10, kRed);
    // The vector dies when this function returns, yet the tests read the metafile bytes later, so
    // the layer has to hold its own copy of them.
    shade->SetMetafileBytes(emf.data(), UINT(emf.size()));
    shade->SetNextLayer(new CShadeSymbol(0));
    return shade;
}

// Compares two layers element by element: the addresses must differ, while the raster's header
// size and the metafile's bytes must agree, which shows that the contents were copied too.
void ExpectNothingShared(const CShadeSymbol& a, const CShadeSymbol& b)
{
    EXPECT_NE(a.GetMarker(), b.GetMarker());
    EXPECT_NE(a.GetHatchLine(), b.GetHatchLine());
    EXPECT_NE(a.GetOutline(), b.GetOutline());
    EXPECT_NE(a.GetColorRamp(), b.GetColorRamp());
    EXPECT_NE(a.GetRaster(), b.GetRaster());
    EXPECT_NE(a.GetMetafile(), b.GetMetafile());
    // Guards the dereference on the next line. A fatal assertion leaves just the function it
    // stands in, so the calling test carries on after this helper returns.
    ASSERT_NE(b.GetRaster(), nullptr);
    EXPECT_EQ(b.GetRaster()->GetSizeHeader(), a.GetRaster()->GetSizeHeader());
    EXPECT_EQ(b.GetMetafileBytes(), a.GetMetafileBytes());
}

} // namespace

TEST(ShadeCopies, PrivateCopiesOwnTheirOwnElements)
{
    // Each copy is destroyed on its own: a shared element would be deleted twice.
    std::unique_ptr<CShadeSymbol> source = PrivateShadeWithEverything();
    {
        // The inner block ends the copy's life while the source is still alive, so a wrongly
        // shared element would show up when the source is used or destroyed later.
        CShadeSymbol copy(*source);
        ExpectNothingShared(*source, copy);
        // The copy constructor takes one layer without its chain. Assignment and Clone, checked
        // below, copy the following layers as well.
        EXPECT_EQ(copy.GetNextLayer(), nullptr);
    }
    {
        CShadeSymbol assigned(0);
        // The target already has a marker of its own, so assignment is tried on a layer with
        // something to give up and not just on an empty one.
        assigned.SetMarker(new CMarkerSymbol(0));
        assigned = *source;
        ExpectNothingShared(*source, assigned);
        EXPECT_NE(assigned.GetNextLayer(), nullptr);
        EXPECT_NE(assigned.GetNextLayer(), source->GetNextLayer());
    }
    // Clone returns a new object that the caller owns.
    std::unique_ptr<CNomra32Object> clone(source->Clone());
    auto* shade = dynamic_cast<CShadeSymbol*>(clone.get());
    ASSERT_NE(shade, nullptr);
    ExpectNothingShared(*source, *shade);
    EXPECT_NE(shade->GetNextLayer(), nullptr);
}

// The counterpart to the private case: a layer with a nonzero id refers to objects owned
// elsewhere. Marker and line live on the stack here, so a layer that deleted them would corrupt
// memory.
TEST(ShadeCopies, LibraryLayersShareTheTableObjectsAndClonesCopyThem)
{
    CMarkerSymbol marker(40);
    CLineSymbol line(41);
    CShadeSymbol layer(5);
    layer.SetMarker(&marker);
    layer.SetHatchLine(&line);
    EXPECT_EQ(layer.GetMarkerId(), 40u);
    EXPECT_EQ(layer.GetHatchLineId(), 41u);
    {
        // Copying a library layer copies the pointers; destroying the copy at the end of the block
        // must leave the marker and line untouched.
        CShadeSymbol copy(layer);
        EXPECT_EQ(copy.GetMarker(), &marker);
        EXPECT_EQ(copy.GetHatchLine(), &line);
    }
    std::unique_ptr<CNomra32Object> clone(layer.Clone());
    auto* shade = static_cast<CShadeSymbol*>(clone.get());
    // A clone made without a library gets id 0 and is therefore private, which is why it needs its
    // own marker and line.
    EXPECT_EQ(shade->GetObjectId(), 0u);
    EXPECT_NE(shade->GetMarker(), &marker);
    EXPECT_NE(shade->GetHatchLine(), &line);
    // The clone still reports the number of the table object its marker was copied from, although
    // the marker itself is now a separate object.
    EXPECT_EQ(shade->GetMarkerId(), 40u);
    // Detached so that the layer no longer refers to the stack objects when it is destroyed.
    layer.SetMarker(nullptr);
    layer.SetHatchLine(nullptr);
}

// Setting the scale or searching on the first layer has to reach its marker, both lines and the
// next layer. The value 2.5 is exact in binary, so comparing the doubles for equality is sound.
TEST(ShadeCopies, ScaleAndSearchReachElementsAndFollowingLayers)
{
    std::unique_ptr<CShadeSymbol> shade = PrivateShadeWithEverything();
    shade->GetMarker()->SetFaceName("NomraGeo");
    shade->GetMarker()->SetGlyph(33);
    shade->SetScale(2.5);
    EXPECT_EQ(shade->GetMarker()->GetScale(), 2.5);
    EXPECT_EQ(shade->GetHatchLine()->GetScale(), 2.5);
    EXPECT_EQ(shade->GetOutline()->GetScale(), 2.5);
    EXPECT_EQ(static_cast<CShadeSymbol*>(shade->GetNextLayer())->GetScale(), 2.5);
    // The search key is the face name and the glyph number joined by a comma. The lower-case key
    // finds NomraGeo, so letter case does not count.
    EXPECT_TRUE(shade->Find(CString("nomrageo,33")));
    EXPECT_FALSE(shade->Find(CString("nomrageo,34")));
    EXPECT_FALSE(shade->Find(33)); // the glyph search is the inherited one
}

// Checks the description text line by line. Which lines appear depends on the grid type: a grid
// lists its marker, element size, both periods, offsets and fill words, a hatch lists line width,
// one step and offsets, and other types go straight from the type to the colour.
TEST(ShadeDescription, LinesFollowTheGridType)
{
    CShadeSymbol grid(42);
    grid.SetGridType(Checkers);
    grid.SetPeriods(300, 200);
    grid.SetOffsets(-5, 6);
    grid.SetDotSize(20);
    // Both set flags appear in the expected fill line, as упорядоченный and обои; the words for
    // fixed and oriented elements show their negative forms.
    grid.SetFillFlags(FillOrdered | FillWallPaper);
    grid.SetColor(RGB(1, 2, 3));
    CString text = "X\n";
    // The text is appended to what the caller passes in, so the leading X line survives, and the
    // same string is also returned.
    const CString returned = grid.Description(text);
    EXPECT_EQ(returned, text);
    EXPECT_STREQ(text,
                 "X\n"
                 "Внутренний ID: 000042\n"
                 "Тип объекта: ПЛОЩАДЬ\n"
                 "Тип сетки: шахматная\n"
                 "Маркер [IDMARK]: 000000\n"
                 "Высота элемента крапа (в 0.01 мм) [WIDTH]: 20\n"
                 "Шаг по X (в 0.01 мм) [nPeriodX]: 300\n"
                 "Шаг по Y (в 0.01 мм) [PERIODY]: 200\n"
                 "Сдвиг сетки по X (в 0.01 мм) [OFFSETX]: -5\n"
                 "Сдвиг сетки по Y (в 0.01 мм) [OFFSETY]: 6\n"
                 "Тип крапа:  неравномерный, неориентированный, упорядоченный, свободный, обои\n"
                 "Цвет RGB: 1,2,3 \n");

    // The same fields get other labels for a hatch: the dot size of 10 is printed as the line
    // thickness, and the Y period is left out.
    CShadeSymbol hatch(1);
    hatch.SetGridType(BackwardDiagonal);
    hatch.SetPeriods(150, 0);
    hatch.SetDotSize(10);
    // After the id of 0 come the start colour 255,0,0 and the end colour 0,0,255. With a ramp set,
    // the colour line gives this range in place of the layer's single colour.
    hatch.SetColorRamp(new CColorRamp(0, 255, 0, 0, 0, 0, 255));
    CString h;
    hatch.Description(h);
    EXPECT_STREQ(h,
                 "Внутренний ID: 000001\n"
                 "Тип объекта: ПЛОЩАДЬ\n"
                 "Тип сетки: штриховка обратная 45\n"
                 "Толщина линии штриховки (в 0.01 мм) [WIDTH]: 10\n"
                 "Шаг штриховки (в 0.01 мм) [nPeriodX]: 150\n"
                 "Сдвиг штриховки по X(в 0.01 мм) [OFFSETX]: 0\n"
                 "Сдвиг штриховки по Y(в 0.01 мм) [OFFSETY]: 0\n"
                 "Цвет RGB: от 255,0,0 до 0,0,255\n");
    // The layer has a nonzero id and so does not own the ramp. It keeps the old pointer, so
    // nothing may read the ramp through it after this.
    delete hatch.GetColorRamp();

    // Type 7 has a name but no grid or hatch lines; 12 is not a known type and leaves the name
    // empty while the rest of the text is still produced.
    for (BYTE type : {BYTE(7), BYTE(12)}) {
        CShadeSymbol other(0);
        other.SetGridType(type);
        CString t;
        other.Description(t);
        EXPECT_STREQ(t, type == 7 ? "Внутренний ID: 000000\nТип объекта: ПЛОЩАДЬ\nТип сетки: прозрачный фон\nЦвет RGB: 0,0,0 \n"
                                  : "Внутренний ID: 000000\nТип объекта: ПЛОЩАДЬ\nТип сетки: \nЦвет RGB: 0,0,0 \n");
    }
}

// ---------------------------------------------------------------- drawing

namespace {

// A screen context on a bitmap that also notes the points and fonts it is
// given. It tells no clip box, so the fill hands it every element of its grid.
class NotingDC : public CScreenDC {
public:
    // Returning ERROR denies the fill the region it would use to skip hidden elements, so the
    // tests can work out the full number of points in advance.
    int GetClipBox(LPRECT) const override { return ERROR; }
    std::vector<POINT> points;
    std::vector<int> sizes;
    std::vector<LONG> escapements;
    // Notes the point in the logical units it arrives in, then draws it through the base class so
    // that the bitmap still gets its ink.
    void DrawPoint(POINT pt, int size, COLORREF colour) override
    {
        points.push_back(pt);
        sizes.push_back(size);
        CScreenDC::DrawPoint(pt, size, colour);
    }
    // Notes the escapement, the text angle in tenths of a degree, of each font selected, including
    // those put back after drawing. The using declaration below keeps the base class's other
    // overloads visible, which this one would otherwise hide.
    CFont* SelectObject(CFont* font) override
    {
        LOGFONT lf{};
        if (font && font->GetLogFont(&lf))
            escapements.push_back(lf.lfEscapement);
        return CScreenDC::SelectObject(font);
    }
    using CScreenDC::SelectObject;
};

// 80 x 50 pixels in MM_HIMETRIC, as the symbol lists draw their pictures.
constexpr int kW = 80, kH = 50;

// A fresh canvas for one painting. At 96 dpi the 80 x 50 pixels come to about 2117 x 1323 logical
// units, and since y points upwards in MM_HIMETRIC, the rectangle's top is greater than its
// bottom.
struct Picture {
    Picture() : canvas(kW, kH, MM_HIMETRIC) {}
    PaintCanvas canvas;
    RECT Rect() const
    {
        RECT r = canvas.ClientRect();
        return r;
    }
    // Paints over the whole canvas. A noting context may take the place of the canvas's own,
    // provided it shares the same handles, so that its calls are recorded and the ink still lands
    // on this bitmap.
    void Paint(CShadeSymbol& shade, CMapDC* dc = nullptr)
    {
        RECT r = Rect();
        shade.Paint(dc ? dc : &canvas.dc, r);
    }
};

// The device rows (or columns) that hold ink along one column (or row).
std::vector<int> InkRuns(const PaintCanvas& c, bool alongY, int at)
{
    // Collects the first pixel of each unbroken stretch of ink: ink at 3, 4 and 9 gives 3 and 9.
    // Ink at pixel 0 counts as a start, because the scan begins outside.
    std::vector<int> starts;
    const std::vector<COLORREF> px = c.Pixels();
    const int n = alongY ? c.height : c.width;
    bool inside = false;
    for (int k = 0; k < n; ++k) {
        const COLORREF v = alongY ? px[size_t(k) * c.width + at] : px[size_t(at) * c.width + k];
        const bool ink = v != kWhite;
        if (ink && !inside)
            starts.push_back(k);
        inside = ink;
    }
    return starts;
}

// The rows (alongY) or columns that hold any ink, as runs.
std::vector<int> ProjectedRuns(const PaintCanvas& c, bool alongY)
{
    // Unlike a scan along one line, this finds a dashed line whole: a row counts as inked if there
    // is ink anywhere in it, so gaps between dashes do not hide it.
    std::vector<int> starts;
    const std::vector<COLORREF> px = c.Pixels();
    const int n = alongY ? c.height : c.width, m = alongY ? c.width : c.height;
    bool inside = false;
    for (int k = 0; k < n; ++k) {
        bool ink = false;
        for (int q = 0; q < m && !ink; ++q)
            ink = (alongY ? px[size_t(k) * c.width + q] : px[size_t(q) * c.width + k]) != kWhite;
        if (ink && !inside)
            starts.push_back(k);
        inside = ink;
    }
    return starts;
}

// The distinct distances between neighbouring starts: 0, 19, 37, 56 gives 18 and 19. With fewer
// than two starts the set is empty, so callers that loop over it must check the number of runs
// separately.
std::set<int> Gaps(const std::vector<int>& starts)
{
    std::set<int> gaps;
    for (size_t i = 1; i < starts.size(); ++i)
        gaps.insert(starts[i] - starts[i - 1]);
    return gaps;
}

// A plain grid of blue dots without a marker. The periods differ, 500 across and 400 down, so
// swapped axes are noticed, and the fixed seed makes any jitter repeat from run to run.
CShadeSymbol DotGrid(WORD flags, short ox = 0, short oy = 0)
{
    CShadeSymbol shade(9);
    shade.SetGridType(Normal);
    shade.SetPeriods(500, 400);
    shade.SetOffsets(ox, oy);
    shade.SetDotSize(60);
    shade.SetFillFlags(flags);
    shade.SetColor(kBlue);
    shade.SeedJitter(1234);
    return shade;
}

// Lends the canvas's handles to the noting context. The canvas still owns them, so each test sets
// them to null in the noting context after painting, before that context is destroyed.
void AttachNoting(NotingDC& dc, PaintCanvas& canvas)
{
    dc.m_hDC = canvas.dc.m_hDC;
    dc.m_hAttribDC = canvas.dc.m_hAttribDC;
}

} // namespace

// Works out the whole point grid by hand and compares it with what the fill drew, in order: rows
// from the top, and columns from the left within a row.
TEST(ShadeGrid, OrderedPointsStartAtTheCornerAndOffsetsShiftThem)
{
    // A positive offset shifts the grid away from the left or top edge, so the fill has to begin
    // one step earlier to cover the gap. With 100 across, column -1 lies at left - 500 + 100, 400
    // units outside; with -100, column 0 already starts outside.
    const struct {
        short ox, oy;
        int firstColumn, firstRow;
    } cases[] = {{0, 0, 0, 0}, {100, 0, -1, 0}, {-100, 0, 0, 0}, {0, 80, 0, -1}, {30, -30, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offsets " << c.ox << ", " << c.oy);
        Picture pic;
        NotingDC dc;
        AttachNoting(dc, pic.canvas);
        CShadeSymbol shade = DotGrid(FillOrdered, c.ox, c.oy);
        const RECT r = pic.Rect();
        pic.Paint(shade, &dc);
        // Done before the assertion below, which can end the test early, so that the handles are
        // not still shared when the context is destroyed.
        dc.m_hDC = dc.m_hAttribDC = nullptr;
        // The division rounds down, and the two extra steps cover the remainder and the far edge:
        // about 2117 / 500 is 4, giving 6 columns, and 1323 / 400 is 3, giving 5 rows. With no
        // offset that makes 30 points.
        const int columns = (r.right - r.left) / 500 + 2;
        const int rows = std::abs(r.bottom - r.top) / 400 + 2;
        std::vector<POINT> expected;
        for (int j = c.firstRow; j < rows; ++j)
            for (int i = c.firstColumn; i < columns; ++i)
                expected.push_back(POINT{r.left + i * 500 + c.ox, r.top - j * 400 - c.oy});
        // Fatal, because the loop below indexes both lists with the same k.
        ASSERT_EQ(dc.points.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(dc.points[k].x, expected[k].x) << k;
            EXPECT_EQ(dc.points[k].y, expected[k].y) << k;
        }
        EXPECT_EQ(dc.sizes.front(), 60);
    }
}

// Without FillOrdered the points leave their grid places. The test bounds how far they move and
// paints the same layer twice, which has to give the same points, since redrawing must not change
// the picture.
TEST(ShadeGrid, UnorderedPointsMoveWithinTheJitterAndRepeat)
{
    Picture pic;
    NotingDC dc, again;
    AttachNoting(dc, pic.canvas);
    AttachNoting(again, pic.canvas);
    CShadeSymbol shade = DotGrid(0);
    pic.Paint(shade, &dc);
    pic.Paint(shade, &again);
    dc.m_hDC = dc.m_hAttribDC = again.m_hDC = again.m_hAttribDC = nullptr;
    const RECT r = pic.Rect();
    // 0.3 x (500 + 400) is 270, the full width of the jitter. A point may thus move 135 units
    // either way, and the checks allow one more for rounding.
    const int amplitude = CVariantSymbol::Round((500 + 400) * 0.3);
    const int columns = (r.right - r.left) / 500 + 2;
    int moved = 0;
    ASSERT_FALSE(dc.points.empty());
    for (size_t k = 0; k < dc.points.size(); ++k) {
        // Recovers the grid place from the order of drawing: with 6 columns, point 8 is column 2
        // of row 1.
        const int i = int(k) % columns, j = int(k) / columns;
        const int dx = dc.points[k].x - (r.left + i * 500), dy = dc.points[k].y - (r.top - j * 400);
        EXPECT_LE(std::abs(dx), amplitude / 2 + 1);
        EXPECT_LE(std::abs(dy), amplitude / 2 + 1);
        moved += dx != 0 || dy != 0;
        EXPECT_EQ(dc.points[k].x, again.points[k].x);
        EXPECT_EQ(dc.points[k].y, again.points[k].y);
    }
    // A random shift can happen to be zero, so more than half of the points having moved is
    // enough.
    EXPECT_GT(moved, int(dc.points.size()) / 2);
}

// In a checkered grid each corner point is followed by the one in the middle of its cell, half a
// period right and down: 250 and 200 units for this grid.
TEST(ShadeGrid, CheckersAddTheMiddleOfEachCellUnlessDetailsAreOff)
{
    Picture pic;
    NotingDC dc;
    AttachNoting(dc, pic.canvas);
    CShadeSymbol shade = DotGrid(FillOrdered);
    shade.SetGridType(Checkers);
    pic.Paint(shade, &dc);
    ASSERT_GE(dc.points.size(), 4u);
    EXPECT_EQ(dc.points[1].x - dc.points[0].x, 250);
    EXPECT_EQ(dc.points[0].y - dc.points[1].y, 200);
    dc.points.clear();
    // A real scale of 0 switches details off, and the grid is then not drawn at all. The list is
    // cleared first so that it shows this second painting alone.
    shade.SetRealScale(0);
    pic.Paint(shade, &dc);
    EXPECT_TRUE(dc.points.empty());
    dc.m_hDC = dc.m_hAttribDC = nullptr;
}

namespace {

struct FontFile {
    FontFile() { AddFontResource(NOMRA_SOURCE_DIR "/sample/fonts/NomraGeo.ttf"); }
};

// Returns a new marker with id 0; the private layer it is given to becomes its owner. The static
// inside registers the font file once, at the first call, before the face name is used.
CMarkerSymbol* GridMarker()
{
    static FontFile font;
    auto* marker = new CMarkerSymbol(0);
    marker->SetFaceName("NomraGeo");
    marker->SetGlyph(0x64); // a solid triangle
    marker->SetCellSize(400, 400);
    marker->SetColor(RGB(0, 128, 0));
    return marker;
}

} // namespace

// The fonts selected while painting tell whether markers were turned. FillFixed must leave no
// angle but 0; without it at least two different angles have to appear, as a single one could be a
// constant rotation.
TEST(ShadeGrid, FixedMarkersStayUprightAndFreeOnesTurn)
{
    for (WORD flags : {WORD(FillFixed | FillOrdered), WORD(FillOrdered)}) {
        SCOPED_TRACE(flags);
        Picture pic;
        NotingDC dc;
        AttachNoting(dc, pic.canvas);
        CShadeSymbol shade(0);
        shade.SetPeriods(600, 600);
        shade.SetFillFlags(flags);
        shade.SetMarker(GridMarker());
        shade.SeedJitter(99);
        pic.Paint(shade, &dc);
        dc.m_hDC = dc.m_hAttribDC = nullptr;
        std::set<LONG> angles(dc.escapements.begin(), dc.escapements.end());
        angles.erase(0); // the restored fonts
        if (flags & FillFixed)
            EXPECT_TRUE(angles.empty());
        else
            EXPECT_GE(angles.size(), 2u);
        EXPECT_GT(pic.canvas.InkCount(), 0);
    }
}

// Measures the distance between hatch lines in pixels for four directions, with and without a
// hatch line object, at two scales.
TEST(ShadeHatch, LinesOfEveryDirectionAreSpacedByPeriodX)
{
    // 500 units of 0.01 mm are 18.9 pixels at 96 dpi: steps of 18 and 19; at
    // scale 2 steps of 37 and 38.
    for (double scale : {1.0, 2.0}) {
        const std::set<int> expected = scale == 1.0 ? std::set<int>{18, 19} : std::set<int>{37, 38};
        for (BYTE type : {BYTE(Vertical), BYTE(Horizontal), BYTE(ForwardDiagonal), BYTE(BackwardDiagonal)}) {
            for (bool withLine : {false, true}) {
                SCOPED_TRACE(testing::Message() << "type " << int(type) << (withLine ? " with a hatch line" : "")
                                                << " at scale " << scale);
                Picture pic;
                CShadeSymbol shade(0);
                shade.SetGridType(type);
                // The Y period, about 8.7 pixels, is a decoy: hatches take their spacing from the
                // X period even when the lines are horizontal.
                shade.SetPeriods(500, 230);
                shade.SetDotSize(20);
                shade.SetColor(kRed);
                if (withLine) {
                    auto* line = new CLineSymbol(0);
                    line->SetWidth(20);
                    line->SetStyle(1, 0);
                    // A dash period of 300 is about 11.3 pixels, outside both expected sets, so
                    // lines spaced by the pattern instead of the layer's period would be caught.
                    line->SetTemplate("10", 300, 50); // pattern period 300
                    line->SetColor(kRed);
                    shade.SetHatchLine(line);
                }
                shade.SetScale(scale);
                pic.Paint(shade);
                if (scale == 1.0)
                    pic.canvas.Save("shade_spacing_" + std::to_string(type) + (withLine ? "_line" : ""));
                // A diagonal hatch with a line object draws nothing, while one without is drawn
                // with a plain pen. The comparison relies on the diagonal types being numbered
                // after Vertical and Horizontal.
                if (withLine && type >= ForwardDiagonal) {
                    EXPECT_EQ(pic.canvas.InkCount(), 0);
                    continue;
                }
                // Straight lines (dashed or not) are found across the whole picture,
                // diagonals along one row.
                const std::vector<int> runs = type <= Horizontal ? ProjectedRuns(pic.canvas, type == Horizontal)
                                                                 : InkRuns(pic.canvas, false, 25);
                // Needed because an empty set of gaps would let the loop below pass without
                // checking anything. For diagonals the gap is measured along a row, where it
                // equals the period, and not across the lines, where it would be about 13.4
                // pixels.
                EXPECT_GE(runs.size(), 2u);
                for (int gap : Gaps(runs))
                    EXPECT_TRUE(expected.count(gap)) << gap;
            }
        }
    }
}

// Cloning into a library puts the copy and its marker into the table under their original ids, 5
// and 40. The library then holds both, so the test deletes neither.
TEST(ShadeCopies, CloneIntoALibraryBorrowsItsObjects)
{
    CNomra32Library library;
    CMarkerSymbol marker(40);
    CShadeSymbol layer(5);
    layer.FirstInitialization();
    EXPECT_EQ(layer.GetPeriodX(), 200);
    EXPECT_EQ(layer.GetPeriodY(), 200);
    layer.SetMarker(&marker);
    auto* copy = dynamic_cast<CShadeSymbol*>(layer.Clone(&library, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(library.GetObject(5), copy);
    EXPECT_EQ(library.GetObject(40), copy->GetMarker());
    EXPECT_NE(copy->GetMarker(), &marker);
    // An id already in the table is not copied again: the second call returns the object made by
    // the first.
    EXPECT_EQ(layer.Clone(&library, false), copy);
    layer.SetMarker(nullptr);
}

// The first layer is transparent and the second fills everything red, so any ink at all proves
// that the second layer was painted.
TEST(ShadePaint, DetailsOffDrawsTheFirstLayerOnly)
{
    Picture pic;
    CShadeSymbol shade(0);
    shade.SetGridType(Transparent);
    auto* second = new CShadeSymbol(0);
    second->SetGridType(UniformFill);
    second->SetColor(kRed);
    shade.SetNextLayer(second);
    pic.Paint(shade);
    EXPECT_EQ(pic.canvas.Pixel(40, 25), kRed);

    Picture reduced;
    shade.SetRealScale(0);
    reduced.Paint(shade);
    EXPECT_EQ(reduced.canvas.InkCount(), 0);

    Picture one;
    // Details are back on, so the missing ink below is due to the third argument of Paint, which
    // here stops after the first layer.
    shade.SetRealScale(1);
    RECT r = one.Rect();
    shade.Paint(&one.canvas.dc, r, 1);
    EXPECT_EQ(one.canvas.InkCount(), 0);
}

// No periods, raster or metafile are set, so a grid or tile loop would have a step of zero. Each
// type, including the unknown 10 and 255, has to return without drawing and without looping
// forever.
TEST(ShadePaint, ZeroPeriodsAndMissingPicturesDrawNothing)
{
    for (BYTE type : {BYTE(Normal), BYTE(Checkers), BYTE(Vertical), BYTE(Horizontal), BYTE(ForwardDiagonal),
                      BYTE(Raster), BYTE(Metafile), BYTE(10), BYTE(255)}) {
        SCOPED_TRACE(int(type));
        Picture pic;
        CShadeSymbol shade(0);
        shade.SetGridType(type);
        shade.SetDotSize(50);
        // Horizontal gets a line object so that the zero period is also tried on the path that
        // draws with a hatch line; the other types go without one.
        shade.SetHatchLine(type == Horizontal ? new CLineSymbol(0) : nullptr);
        pic.Paint(shade);
        EXPECT_EQ(pic.canvas.InkCount(), 0);
    }
}

TEST(ShadePaint, DenseGridOfHugeDotsIsBoundedAndStillCoversThePicture)
{
    // A period of one unit with dots far larger than the picture asks for
    // millions of overlapping ellipses; the paint stays bounded and shows the
    // same solid colour they would.
    Picture pic;
    CShadeSymbol shade(0);
    shade.SetGridType(Normal);
    // One unit is far less than a pixel: the canvas of about 2117 x 1323 units would hold some 2.8
    // million grid points.
    shade.SetPeriods(1, 1);
    shade.SetDotSize(60000);
    shade.SetFillFlags(FillOrdered);
    shade.SetColor(kBlue);
    pic.Paint(shade);
    EXPECT_EQ(pic.canvas.Pixel(kW / 2, kH / 2), kBlue);
    EXPECT_GT(pic.canvas.InkCount(), kW * kH / 2);
}

namespace {

// Makes a raster from BMP bytes; the layer it is set on takes it over. The file object reads from
// the parameter's own buffer, so the raster has to be complete when the function returns.
CDib* ReadRaster(std::vector<uint8_t> bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    auto* dib = new CDib;
    dib->Read(&file);
    return dib;
}

} // namespace

// With colour 0 the raster is copied as it is; with another colour its black pixels take that
// colour and the white ones stay white.
TEST(ShadePaint, RasterIsCopiedOrItsBlackTakesTheColour)
{
    for (COLORREF colour : {COLORREF(0), kRed}) {
        SCOPED_TRACE(colour);
        for (int mode : {MM_TEXT, MM_HIMETRIC}) {
            PaintCanvas canvas(9, 7, mode);
            CShadeSymbol shade(0);
            shade.SetGridType(Raster);
            shade.SetColor(colour);
            shade.SetRaster(ReadRaster(SmallBmp()));
            RECT r = canvas.ClientRect();
            if (mode == MM_HIMETRIC) {
                // Tiles of 2 x 2 units of 0.01 mm; only the field's colour shows.
                shade.Paint(&canvas.dc, r);
                EXPECT_EQ(canvas.Pixel(4, 3), colour == 0 ? RGB(0, 0, 0) : kRed);
                continue;
            }
            shade.Paint(&canvas.dc, r);
            canvas.Save(colour ? "shade_raster_red" : "shade_raster_copy");
            const COLORREF ink = colour == 0 ? RGB(0, 0, 0) : kRed;
            // The 2 x 2 tile has (0,0) and (1,1) dark, so over the whole canvas a pixel is inked
            // exactly when x and y are both even or both odd.
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 9; ++x)
                    EXPECT_EQ(canvas.Pixel(x, y), (x % 2) == (y % 2) ? ink : kWhite) << x << "," << y;
        }
    }
}

TEST(ShadePaint, MetafileTilesRepeatByTheirBounds)
{
    PaintCanvas canvas(40, 30);
    CShadeSymbol shade(0);
    shade.SetGridType(Metafile);
    const std::vector<uint8_t> emf = TinyMetafile(10, kBlue);
    shade.SetMetafileBytes(emf.data(), UINT(emf.size()));
    ENHMETAHEADER header{};
    ASSERT_NE(GetEnhMetaFileHeader(shade.GetMetafile(), sizeof(header), &header), 0u);
    // The tile step comes from the header, not from the size of 10. The bounds have inclusive
    // edges, so a picture spanning pixels 0 to 9 gives a width of 9 here.
    const int w = header.rclBounds.right - header.rclBounds.left;
    const int h = header.rclBounds.bottom - header.rclBounds.top;
    ASSERT_GT(w, 0);
    RECT r = canvas.ClientRect();
    shade.Paint(&canvas.dc, r);
    canvas.Save("shade_metafile");
    EXPECT_EQ(canvas.Pixel(1, 1), kBlue);
    EXPECT_EQ(canvas.Pixel(1 + w, 1), kBlue);
    EXPECT_EQ(canvas.Pixel(1 + 2 * w, 1 + h), kBlue);
    // With a step of 9 this is pixel (7,6), in the white part between the block, which ends at 4,
    // and the corner dot.
    EXPECT_EQ(canvas.Pixel(w - 2, h - 3), kWhite);
    // The block inks 25 of the 81 pixels of a 9 x 9 tile, about 370 of the canvas's 1200, well
    // above the 240 asked for.
    EXPECT_GT(canvas.InkCount(), 40 * 30 / 5);
}

namespace {

// One picture for the parameterised test: a name, which also becomes part of the reference file's
// name, and a function that sets up the layer.
struct PictureCase {
    const char* name;
    std::function<void(CShadeSymbol&)> make;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// PictureCase; failures then show the name instead of raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShadePictures : public testing::TestWithParam<PictureCase> {};

} // namespace

TEST_P(ShadePictures, MatchTheReferenceAndRepeat)
{
    CShadeSymbol shade(0);
    // A fixed seed is what lets the jittered and turned cases match a stored picture at all.
    // Changing it makes their references out of date.
    shade.SeedJitter(2024);
    GetParam().make(shade);
    Picture first, second;
    first.Paint(shade);
    second.Paint(shade);
    // Painting must not alter the layer or use up its random sequence: a second painting has to
    // give the same pixels.
    EXPECT_EQ(first.canvas.Pixels(), second.canvas.Pixels());
    EXPECT_GT(first.canvas.InkCount(), 0);
    const std::string mismatch = CompareWithReference(first.canvas, std::string("shade_") + GetParam().name);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

// A case named markers is compared with shade_markers.png, so adding or renaming a case needs a
// reference picture to go with it. Cases that set no grid type use the one a new layer starts
// with.
INSTANTIATE_TEST_SUITE_P(
    Fills, ShadePictures,
    testing::Values(
        PictureCase{"hatch_horizontal",
                    [](CShadeSymbol& s) {
                        s.SetGridType(Horizontal);
                        s.SetPeriods(300, 0);
                        s.SetDotSize(30);
                        s.SetColor(kBlue);
                    }},
        PictureCase{"hatch_forward",
                    [](CShadeSymbol& s) {
                        s.SetGridType(ForwardDiagonal);
                        s.SetPeriods(400, 0);
                        s.SetDotSize(20);
                        s.SetColor(kRed);
                    }},
        PictureCase{"hatch_vertical_dashed",
                    [](CShadeSymbol& s) {
                        s.SetGridType(Vertical);
                        s.SetPeriods(350, 0);
                        s.SetOffsets(100, 0);
                        auto* line = new CLineSymbol(0);
                        line->SetWidth(30);
                        line->SetStyle(1, 0);
                        line->SetTemplate("10", 150, 100);
                        line->SetColor(RGB(0, 128, 0));
                        s.SetHatchLine(line);
                    }},
        PictureCase{"dots_ordered",
                    [](CShadeSymbol& s) {
                        s.SetPeriods(300, 250);
                        s.SetDotSize(80);
                        s.SetFillFlags(FillOrdered);
                        s.SetColor(RGB(128, 64, 0));
                    }},
        PictureCase{"dots_checkers_jittered",
                    [](CShadeSymbol& s) {
                        // No FillOrdered flag is set, so both the corner and the middle points are
                        // jittered.
                        s.SetGridType(Checkers);
                        s.SetPeriods(400, 400);
                        s.SetDotSize(70);
                        s.SetColor(kBlue);
                    }},
        PictureCase{"markers",
                    [](CShadeSymbol& s) {
                        s.SetPeriods(600, 600);
                        s.SetFillFlags(FillOrdered | FillFixed);
                        s.SetMarker(GridMarker());
                    }},
        PictureCase{"markers_free",
                    [](CShadeSymbol& s) {
                        // Neither ordered nor fixed, so the markers are both shifted and turned.
                        // The layer's purple differs from the marker's own green, so the reference
                        // also records which of the two colours is used.
                        s.SetPeriods(700, 700);
                        s.SetMarker(GridMarker());
                        s.SetColor(RGB(160, 0, 160));
                    }},
        PictureCase{"uniform", [](CShadeSymbol& s) {
                        s.SetGridType(UniformFill);
                        s.SetColor(RGB(200, 230, 120));
                    }}));

TEST(ShadeComposite, FillAndOutlinePaintThroughTheCompositeInfo)
{
    // As the symbol previews draw a composite: the fill over the rectangle,
    // then the outline along its edge. The fill's own outline is stored
    // with it and not drawn by it.
    auto* fill = new CShadeSymbol(0);
    fill->SetGridType(Horizontal);
    fill->SetPeriods(300, 0);
    fill->SetDotSize(20);
    fill->SetColor(kBlue);
    // Wide and in a green used nowhere else in this test, so a single pixel of it would prove that
    // the fill had drawn its stored outline.
    auto* stored = new CLineSymbol(0);
    stored->SetWidth(200);
    stored->SetColor(RGB(0, 200, 0));
    fill->SetOutline(stored);
    auto* outline = new CLineSymbol(0);
    outline->SetWidth(80);
    outline->SetColor(kRed);
    CCompositeSymbolInfo info(0);
    // The composite has id 0 and takes over both symbols; nothing in the test deletes them.
    info.SetSymbols(fill, outline);
    ASSERT_EQ(info.TypeIs(), UINT(ShadeLayer));

    Picture pic;
    RECT r = pic.Rect();
    const int inset = 150;
    // As y points upwards, subtracting from the top and adding to the bottom moves both edges
    // inwards.
    RECT inner{r.left + inset, r.top - inset, r.right - inset, r.bottom + inset};
    info.GetFillSymbol()->Paint(&pic.canvas.dc, inner);
    // The first corner is repeated as the fifth point to close the outline.
    POINT path[5] = {{inner.left, inner.top}, {inner.right, inner.top}, {inner.right, inner.bottom},
                     {inner.left, inner.bottom}, {inner.left, inner.top}};
    info.GetOutlineSymbol()->Paint(&pic.canvas.dc, path, 5, 0, 0, 1.0, 0, nullptr);
    const std::string mismatch = CompareWithReference(pic.canvas, "shade_composite");
    EXPECT_TRUE(mismatch.empty()) << mismatch;

    const std::vector<COLORREF> px = pic.canvas.Pixels();
    const int blue = int(std::count(px.begin(), px.end(), kBlue));
    const int red = int(std::count(px.begin(), px.end(), kRed));
    EXPECT_GT(blue, 0);
    EXPECT_GT(red, 0);
    EXPECT_EQ(std::count(px.begin(), px.end(), RGB(0, 200, 0)), 0);
    // Nothing of the fill outside the outline.
    EXPECT_EQ(pic.canvas.Pixel(1, 25), kWhite);
    // The inset of 150 units is about 5.7 pixels and half the outline's width about 1.5, so ink
    // should start near column 4 and end near column 76. Columns 1 and 78 are clear of both.
    EXPECT_EQ(pic.canvas.Pixel(78, 25), kWhite);
}

TEST(ShadePaint, AHugeAreaUnderASmallClipIsWalkedOnlyWhereItShows)
{
    // Before, every tile and grid point of the area was visited: about 10^15.
    for (BYTE type : {BYTE(Raster), BYTE(Normal), BYTE(Checkers), BYTE(Horizontal), BYTE(Vertical)}) {
        SCOPED_TRACE(int(type));
        PaintCanvas canvas(9, 7);
        CShadeSymbol shade(0);
        shade.SetGridType(type);
        shade.SetPeriods(1, 1);
        shade.SetDotSize(1);
        shade.SetFillFlags(FillOrdered);
        shade.SetColor(kBlue);
        shade.SetRaster(ReadRaster(SmallBmp()));
        if (type == Horizontal || type == Vertical) {
            shade.SetPeriods(40, 40);
            auto* line = new CLineSymbol(0);
            line->SetWidth(30);
            line->SetColor(kBlue);
            shade.SetHatchLine(line);
        }
        // Grids turn the area into 0.01 mm: it must stay within the int range there.
        RECT huge{-40000000, -40000000, 40000000, 40000000};
        // At 96 dpi, 40,000,000 pixels are about 1.058 billion units and the full width about
        // 2.117 billion, just below the int limit of 2.147 billion. A larger rectangle would
        // overflow.
        shade.Paint(&canvas.dc, huge);
        EXPECT_GT(canvas.InkCount(), 9 * 7 / 3);
    }
}

namespace {

// Ink outside the rectangle (device pixels, right and bottom excluded).
int InkOutside(const PaintCanvas& canvas, const RECT& inside)
{
    // The right and bottom edges follow the RECT convention: for a right edge of 28, column 27 is
    // inside and column 28 counts as outside.
    const std::vector<COLORREF> px = canvas.Pixels();
    int n = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (px[size_t(y) * canvas.width + x] != kWhite &&
                (x < inside.left || x >= inside.right || y < inside.top || y >= inside.bottom))
                ++n;
    return n;
}

} // namespace

// Tiles are laid whole from the area's corner; the last column and row must
// not reach past the area's right and bottom edges, nor past a clip that the
// caller has selected.
TEST(ShadePaint, TiledFillsStayInsideTheAreaAndTheCallersClip)
{
    struct Case {
        const char* name;
        BYTE type;
    };
    for (const Case& c : {Case{"raster", BYTE(Raster)}, Case{"metafile", BYTE(Metafile)}}) {
        SCOPED_TRACE(c.name);
        CShadeSymbol shade(0);
        shade.SetGridType(c.type);
        // Both pictures are set for either case; the grid type decides which one is painted.
        const std::vector<uint8_t> emf = TinyMetafile(10, kBlue);
        shade.SetMetafileBytes(emf.data(), UINT(emf.size()));
        shade.SetRaster(ReadRaster(SmallBmp()));
        {
            PaintCanvas canvas(40, 30);
            // The area is 23 x 19 pixels, a multiple of neither tile size. Twelve raster tiles of
            // 2 would reach column 29 and three metafile tiles of 9 column 32, so whole tiles
            // overrun the edge at 28 unless they are cut.
            RECT area{5, 4, 28, 23};
            shade.Paint(&canvas.dc, area);
            canvas.Save(std::string("shade_tiles_in_area_") + c.name);
            // Without this check, a fill that drew nothing would pass the test for ink outside.
            EXPECT_GT(canvas.InkCount(), 40);
            EXPECT_EQ(InkOutside(canvas, RECT{5, 4, 28, 23}), 0);
        }
        {
            PaintCanvas canvas(40, 30);
            CRgn clip;
            clip.CreateRectRgn(7, 6, 19, 17);
            canvas.dc.SelectClipRgn(&clip);
            // The area is the whole canvas, so the selected clip alone has to hold the tiles back.
            RECT area = canvas.ClientRect();
            shade.Paint(&canvas.dc, area);
            canvas.dc.SelectClipRgn(nullptr);
            canvas.Save(std::string("shade_tiles_in_clip_") + c.name);
            EXPECT_GT(canvas.InkCount(), 20);
            EXPECT_EQ(InkOutside(canvas, RECT{7, 6, 19, 17}), 0);
        }
    }
}

// What a layer's scale changes: hatch spacing and pen width grow with it;
// metafile tiles keep the size of their bounds (they are laid in logical
// units as recorded, like rasters in their own pixels).
TEST(ShadePaint, ScaleGrowsHatchesButNotMetafileTiles)
{
    // A run still open at the bottom edge is left out, since the canvas may have cut it short and
    // its length would say nothing about the pen.
    auto runs = [](const PaintCanvas& canvas, int x) {
        // Lengths of the inked runs down column x that end above the bottom.
        std::vector<int> out;
        int run = 0;
        for (int y = 0; y < canvas.height; ++y) {
            if (canvas.Pixel(x, y) != kWhite) {
                ++run;
            } else if (run) {
                out.push_back(run);
                run = 0;
            }
        }
        return out;
    };
    for (double scale : {1.0, 4.0}) {
        SCOPED_TRACE(scale);
        // At scale 4 the lines are about 60 pixels apart, so the 120 rows hold one on the top edge
        // and one in the middle, just the two runs the assertion below asks for.
        PaintCanvas canvas(160, 120, MM_HIMETRIC);
        CShadeSymbol hatch(0);
        hatch.SetGridType(Horizontal);
        hatch.SetPeriods(400, 0); // 15 pixels at 96 dpi
        hatch.SetDotSize(53);     // 2 pixels
        hatch.SetColor(kRed);
        hatch.SetScale(scale);
        RECT r = canvas.ClientRect();
        hatch.Paint(&canvas.dc, r);
        canvas.Save(scale == 1.0 ? "shade_hatch_scale1" : "shade_hatch_scale4");
        const std::vector<int> lines = runs(canvas, 80);
        ASSERT_GE(lines.size(), 2u);
        // The first line lies on the top edge, half of it outside.
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i], 2 * scale, 1) << "line " << i;

        // The second half uses a canvas in pixels, where the metafile's recorded units and the
        // device agree and the tile step can be checked directly.
        PaintCanvas tiles(160, 120);
        CShadeSymbol meta(0);
        meta.SetGridType(Metafile);
        const std::vector<uint8_t> emf = TinyMetafile(10, kBlue);
        meta.SetMetafileBytes(emf.data(), UINT(emf.size()));
        meta.SetScale(scale);
        RECT all = tiles.ClientRect();
        meta.Paint(&tiles.dc, all);
        ENHMETAHEADER header{};
        ASSERT_NE(GetEnhMetaFileHeader(meta.GetMetafile(), sizeof(header), &header), 0u);
        const int h = header.rclBounds.bottom - header.rclBounds.top;
        EXPECT_EQ(tiles.Pixel(1, 1), kBlue);
        // One row into the second tile, found with the unscaled height h at both scales.
        EXPECT_EQ(tiles.Pixel(1, 1 + h), kBlue) << "tiles repeat by their bounds at any scale";
    }
}
