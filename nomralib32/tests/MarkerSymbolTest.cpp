// Marker layers: their record, search keys, descriptions and where the glyph,
// its font and the labels around it are drawn.
#include <gtest/gtest.h>

#include <memory>

#include "testsupport/ArchiveBytes.h"
#include "gdi/FontResources.h"
#include "symbols/GlyphReference.h"
#include "attributes/LabelClusters.h"
#include "testsupport/ByteBuilder.h"
#include "RecordingDC.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/attributes/Position.h"
#include "nomralib32/symbols/MarkerSymbol2.h"

using namespace Nomra;

namespace {

// A marker record: the layer record (id, no next layer, colour, no ramp) and
// the marker's own fields, by the format table.
ByteBuilder MarkerRecord(uint16_t schema, const std::string& face8, bool withReserved3)
{
    ByteBuilder b;
    // The first u32 is the object id, 7; the two nulls stand for the next layer and the ramp.
    b.newClass(schema, "CMarkerSymbol").u32(7).null().u32(0x00332211).null();
    // Height comes before width in both pairs: cell 400 high and 300 wide, glyph 380 high and 280
    // wide. Offsets are signed but stored as 16-bit two's complement, so -12 is written as FFF4.
    b.raw(face8).u8(65).u16(400).u16(300).u16(380).u16(280).u16(uint16_t(-12)).u16(34).u8(MarkerFlip);
    b.u16(uint16_t(-5)).u16(6);
    // Kept apart from the schema number, so a test can build a record of any schema without the
    // last field.
    if (withReserved3)
        b.u32(0x01020304);
    return b;
}

// The caller owns the loaded object. A CArchiveException from a damaged record passes straight
// through, which ShortRecordFails relies on.
std::unique_ptr<CMarkerSymbol> Load(const ByteBuilder& b)
{
    return std::unique_ptr<CMarkerSymbol>(
        static_cast<CMarkerSymbol*>(testsupport::LoadObject(b.bytes, RUNTIME_CLASS(CMarkerSymbol))));
}

// Width comes first here and in SetCellSize, the reverse of the order in the record. Id 5 and
// glyph 66 are what the tests below search for, describe and expect in the drawing log.
CMarkerSymbol Marker(WORD width, WORD height, short offX, short offY, BYTE flags = 0)
{
    CMarkerSymbol m(5);
    m.SetFaceName("NomraGeo");
    m.SetGlyph(66);
    m.SetCellSize(width, height);
    m.SetOffset(offX, offY);
    m.SetFlags(flags);
    m.SetColor(RGB(0, 0, 255));
    return m;
}

// What RecordingDC logs when the font selected before painting is put back; it closes the font
// entries of a complete Paint.
const char kRestoredFont[] = "Font System 16 0";

} // namespace

TEST(MarkerRecord, FacesAreEightRawBytes)
{
    // A short face is padded with zeros, and needs the explicit length 8 because a std::string
    // built from the bare literal would end at the first zero. A face of eight letters fills the
    // field with no terminator, so loading has to add one.
    struct Case {
        const char* face;
        std::string stored;
        const char* loaded;
    } cases[] = {
        {"Geo", std::string("Geo\0\0\0\0\0", 8), "Geo"},
        {"NomraGeo", "NomraGeo", "NomraGeo"},
        {"NomraGeo2", "NomraGeo", "NomraGeo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const ByteBuilder golden = MarkerRecord(2, c.stored, true);
        auto loaded = Load(golden);
        ASSERT_TRUE(loaded);
        EXPECT_STREQ(loaded->GetFaceName(), c.loaded);
        EXPECT_STREQ(loaded->GetLogFont().lfFaceName, c.loaded);
        EXPECT_EQ(loaded->GetGlyph(), 65);
        EXPECT_EQ(loaded->GetCellHeight(), 400);
        EXPECT_EQ(loaded->GetCellWidth(), 300);
        EXPECT_EQ(loaded->GetGlyphHeight(), 380);
        EXPECT_EQ(loaded->GetGlyphWidth(), 280);
        EXPECT_EQ(loaded->GetOffsetX(), -12);
        EXPECT_EQ(loaded->GetOffsetY(), 34);
        EXPECT_EQ(loaded->GetFlags(), MarkerFlip);
        EXPECT_EQ(loaded->GetReserved1(), -5);
        EXPECT_EQ(loaded->GetReserved2(), 6);
        EXPECT_EQ(loaded->GetReserved3(), 0x01020304u);
        // The record carries MarkerFlip, so loading alone already turns the font by -90 degrees,
        // given in tenths; no Paint has run yet.
        EXPECT_EQ(loaded->GetLogFont().lfEscapement, -900);
        EXPECT_EQ(testsupport::StoreObject(loaded.get()), golden.bytes);

        // Built with id 7, the id in MarkerRecord, so the stored bytes can match whether or not
        // assignment carries the id over.
        CMarkerSymbol fresh(7);
        fresh = *loaded;
        fresh.SetFaceName(c.face);
        EXPECT_EQ(testsupport::StoreObject(&fresh), golden.bytes) << "a longer face is cut to 8 bytes";
    }
}

TEST(MarkerRecord, SchemaOneLoadsReservedThreeAndIsWrittenAsSchemaTwo)
{
    auto loaded = Load(MarkerRecord(1, "NomraGeo", false));
    ASSERT_TRUE(loaded);
    // The schema 1 record ends after the second reserved field, so this 3 is filled in by the
    // loader and not read.
    EXPECT_EQ(loaded->GetReserved3(), 3u);
    // Built without the field and then completed by hand, because MarkerRecord would append
    // 0x01020304 instead of 3.
    ByteBuilder expected = MarkerRecord(2, "NomraGeo", false);
    expected.u32(3);
    EXPECT_EQ(testsupport::StoreObject(loaded.get()), expected.bytes);

    // No bytes follow the second reserved field here either. Trying to read the third one would
    // run off the end and throw, so this also shows that schema 5 leaves it unread, at 0.
    auto other = Load(MarkerRecord(5, "NomraGeo", false));
    ASSERT_TRUE(other) << "a versionable class takes any schema";
    EXPECT_EQ(other->GetReserved3(), 0u);
}

TEST(MarkerRecord, ShortRecordFails)
{
    ByteBuilder b = MarkerRecord(2, "NomraGeo", true);
    // One byte of the last four-byte field is left, so the failure comes after all the other
    // fields have been read.
    b.bytes.resize(b.bytes.size() - 3);
    bool failed = false;
    try {
        Load(b);
    } catch (CArchiveException* e) {
        failed = true;
        // MFC throws exceptions as pointers, and the handler that ends one must call Delete or it
        // leaks.
        e->Delete();
    }
    EXPECT_TRUE(failed);
}

TEST(MarkerSymbol, FindsGlyphCodesAndKeysAlongTheChain)
{
    CMarkerSymbol* head = new CMarkerSymbol(Marker(100, 100, 0, 0));
    auto* second = new CMarkerSymbol(5);
    second->SetFaceName("Other");
    second->SetGlyph(200);
    head->SetNextLayer(second);
    // Deleting the head frees the layers behind it, so only the head needs an owner.
    std::unique_ptr<CMarkerSymbol> owner(head);
    EXPECT_TRUE(head->Find(66));
    EXPECT_TRUE(head->Find(200));
    EXPECT_FALSE(head->Find(67));
    // A key is face, comma, code. The face is compared without regard to case, and both parts must
    // fit the same layer: "NomraGeo,200" fails although the chain has that face in one layer and
    // that code in the other. The number ends at the first character that is not a digit, so "66x"
    // counts as 66.
    struct Case {
        const char* key;
        bool found;
    } cases[] = {
        {"NomraGeo,66", true}, {"nomrageo,66", true}, {"OTHER,200", true}, {"NomraGeo,200", false},
        {"NomraGeo,0", false}, {"NomraGeo,-66", false}, {"66", false}, {",66", false}, {"NomraGeo,66x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(head->Find(CString(c.key)), c.found) << c.key;

    CMarkerSymbol faceless(1);
    faceless.SetGlyph(9);
    EXPECT_TRUE(faceless.Find(CString("9"))) << "without a comma the face part is empty";
    // Face and code both agree with this layer, yet the key is refused: code 0 counts as no match.
    faceless.SetGlyph(0);
    EXPECT_FALSE(faceless.Find(CString(",0")));
}

TEST(MarkerSymbol, DescriptionSwapsCellLinesWhenFlipped)
{
    // The cell is 300 wide and 400 high, but the flipped marker reports height 300 and width 400.
    // The glyph size set next is printed unswapped, 380 high and 280 wide.
    CMarkerSymbol m = Marker(300, 400, -12, 34, MarkerFlip);
    m.SetGlyphSize(280, 380);
    CString text;
    m.Description(text);
    EXPECT_STREQ(text, "Внутренний ID: 000005\n"
                       "Тип объекта: МАРКЕР\n"
                       "Имя шрифта: NomraGeo\n"
                       "Номер символа в шрифте : 66\n"
                       "Высота ячейки (в 0.01 мм) : 300\n"
                       "Ширина ячейки (в 0.01 мм) : 400\n"
                       "Высота символа (в 0.01 мм) : 380\n"
                       "Ширина символа (в 0.01 мм) : 280\n"
                       "Сдвиг символа по X : -12\n"
                       "Сдвиг символа по Y : 34\n"
                       "Начальный разворот на 90° : Да\n"
                       "Маркер ориентированный : Нет\n"
                       "Цвет RGB: 0,0,255 \n");
}

TEST(MarkerSymbol, ClonesAreFreeStandingChains)
{
    CMarkerSymbol head = Marker(100, 100, 0, 0);
    head.SetNextLayer(new CMarkerSymbol(Marker(50, 50, 1, 1)));
    std::unique_ptr<CNomra32Object> clone(head.Clone());
    auto* copy = dynamic_cast<CMarkerSymbol*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The source has id 5; the clone does not take it over and gets 0.
    EXPECT_EQ(copy->GetObjectId(), 0u);
    ASSERT_NE(copy->GetNextLayer(), nullptr);
    // The second layer must be a copy as well: head and clone each free their own chain, and a
    // shared layer would be freed twice.
    EXPECT_NE(copy->GetNextLayer(), head.GetNextLayer());
    EXPECT_EQ(static_cast<CMarkerSymbol*>(copy->GetNextLayer())->GetCellWidth(), 50);
    EXPECT_STREQ(copy->GetLogFont().lfFaceName, "NomraGeo");
}

// Cell 200 wide and 400 high, offsets (30, 20), anchor (1000, 1000), scale 1:
// where the glyph is written and with which font. The reference point turns
// with the font (counter-clockwise), so a turned glyph stays on its anchor.
struct GlyphCase {
    int angle;
    BYTE flags;
    const char* font;
    POINT reference;
};
// The cell offset is not turned: it adds 30 to x and takes 20 from y in each row. What turns is
// the half height, pointing up at angle 0. Row one: (1000 + 30, 1000 - 20 + 200) = (1030, 1180).
// At 90 degrees the 200 points left: (1030 - 200, 980) = (830, 980). Flipped at 0 the angle is -90
// and the half height 100, pointing right: (1130, 980).
const GlyphCase kGlyphCases[] = {
    {0, 0, "Font NomraGeo 400 0", {1030, 1180}},
    {90, 0, "Font NomraGeo 400 900", {830, 980}},
    {0, MarkerFlip, "Font NomraGeo 200 -900", {1130, 980}},
    {90, MarkerFlip, "Font NomraGeo 200 0", {1030, 1080}},
};

TEST(MarkerPaint, ReferencePointFollowsAngleAndFlip)
{
    for (const GlyphCase& c : kGlyphCases) {
        const bool flip = (c.flags & MarkerFlip) != 0;
        // A flip takes 90 degrees off the angle and uses the cell width, 200, as font height, so
        // 90 degrees with a flip ends up upright.
        const POINT r = GlyphReference(POINT{1000, 1000}, flip ? c.angle - 90 : c.angle, 30, 20, flip ? 200 : 400);
        EXPECT_EQ(r.x, c.reference.x) << c.font;
        EXPECT_EQ(r.y, c.reference.y) << c.font;
    }
}

TEST(MarkerPaint, FontHeightAndEscapementFollowAngleAndFlip)
{
    for (const GlyphCase& c : kGlyphCases) {
        CMarkerSymbol m = Marker(200, 400, 30, 20, c.flags);
        RecordingDC dc;
        // The font entry holds face, height and escapement in tenths of a degree: 90 without a
        // flip gives 900, with a flip 0. Align 6 is TA_CENTER with TA_TOP, which makes the
        // reference point the top middle of the glyph cell; that is why half the height is added
        // to the anchor.
        m.Paint(&dc, POINT{1000, 1000}, c.angle, false, 0, 1.0, nullptr);
        // The last line puts the context's own font back.
        EXPECT_EQ(dc.Only({"Font", "Align"}), (std::vector<std::string>{c.font, "Align 6", "Align 0", kRestoredFont}));
        EXPECT_EQ(m.GetLogFont().lfHeight, c.flags ? 200 : 400) << "the font keeps the last drawing's height";
    }
}

TEST(MarkerPaint, ScaleRoundsHalvesAwayFromZeroAndColoursFollowTheOwner)
{
    CMarkerSymbol m = Marker(3, 7, 1, -1);
    // The halving comes from the symbol's own scale, while the scale passed to Paint stays 1.0.
    m.SetScale(0.5);
    RecordingDC dc;
    m.Paint(&dc, POINT{100, 100}, 0, true, RGB(255, 0, 0), 1.0, nullptr);
    // h = Round(3.5) = 4, w = Round(1.5) = 2.
    EXPECT_EQ(dc.Only({"Font", "TextColor"}),
              (std::vector<std::string>{"TextColor 0000FF", "Font NomraGeo 4 0", kRestoredFont, "TextColor 000000"}));
    EXPECT_EQ(CVariantSymbol::Round(0.5), 1);
    EXPECT_EQ(CVariantSymbol::Round(0.7), 1);
    EXPECT_EQ(CVariantSymbol::Round(-0.5), -1);
    EXPECT_EQ(CVariantSymbol::Round(-0.7), -1);
    EXPECT_EQ(CVariantSymbol::Round(2.5), 3);
    dc.log.clear();
    // Only the bool differs from the call above, and it alone decides whether the marker's own
    // colour or the passed one is used.
    m.Paint(&dc, POINT{100, 100}, 0, false, RGB(255, 0, 0), 1.0, nullptr);
    EXPECT_EQ(dc.Only({"TextColor"}).front(), "TextColor FF0000");
}

TEST(MarkerPaint, EmptyCellStopsTheChain)
{
    CMarkerSymbol head = Marker(100, 100, 0, 0);
    // A full layer follows the empty one, so skipping just the empty layer would still draw a
    // second glyph and be noticed.
    auto* empty = new CMarkerSymbol(Marker(0, 0, 0, 0));
    empty->SetNextLayer(new CMarkerSymbol(Marker(100, 100, 0, 0)));
    head.SetNextLayer(empty);
    RecordingDC dc;
    head.Paint(&dc, POINT{0, 0}, 0, false, 0, 1.0, nullptr);
    // Each glyph logs two Align entries, one to set and one to restore; a second glyph would make
    // four.
    EXPECT_EQ(dc.Only({"Align"}).size(), 2u) << "one glyph";
}

TEST(MarkerPaint, DeviceWithoutRasterCentresTheGlyphItself)
{
    CMarkerSymbol m = Marker(200, 400, 30, 20);
    RecordingDC dc;
    // Without device flags the drawing goes to MarkerOut instead of text output. It gets the plain
    // anchor without the offset (30, 20), then glyph 66 and the angle in whole degrees, and the
    // text alignment is not touched.
    dc.deviceFlags = 0;
    m.Paint(&dc, POINT{1000, 1000}, 45, false, 0, 1.0, nullptr);
    EXPECT_EQ(dc.Only({"MarkerOut", "Align"}), (std::vector<std::string>{"MarkerOut 1000 1000 66 45 1"}));
}

TEST(MarkerPaint, OtherMappingModesDrawInHimetricAndComeBack)
{
    CMarkerSymbol m = Marker(200, 400, 0, 0);
    RecordingDC dc(MM_TEXT);
    // Paint changes to MM_HIMETRIC for the drawing, so the height stays 400 and is not a pixel
    // count. The old mode must come back, or the caller's next coordinates would be read in the
    // wrong unit.
    m.Paint(&dc, POINT{40, 25}, 0, false, 0, 1.0, nullptr);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.Only({"Font"}).front(), "Font NomraGeo 400 0") << "the cell in 0.01 mm";
}

TEST(ClusterAnchor, PlacesLabelsAroundTheCell)
{
    const POINT p{1000, 2000};
    // The odd widths make the truncation visible: 205 / 2 gives 102 and 51 / 2 gives 25.
    const SIZE cell{205, 300}, label{51, 40};
    // gap = 20; halves truncate toward zero.
    struct Case {
        // Codes run clockwise from the upper left, 1 to 8. Codes 1 to 3 place the label one label
        // height above the cell's top edge, 2000 + 150 + 40 = 2190. On the left the label's own
        // width is taken off too, 1000 - 102 - 51 - 20 = 827. Codes outside 1 to 8, such as 0 and
        // 12, give the point itself.
        int code;
        POINT anchor;
    } cases[] = {
        {1, {1000 - 102 - 51 - 20, 2000 + 150 + 40}}, {2, {1000 - 25, 2190}}, {3, {1000 + 102 + 20, 2190}},
        {4, {1122, 2000 + 20}},                       {5, {1122, 1980}},      {6, {975, 1980}},
        {7, {827, 1980}},                              {8, {827, 2020}},       {0, {1000, 2000}},
        {12, {1000, 2000}},
    };
    for (const Case& c : cases) {
        const POINT a = ClusterAnchor(c.code, p, cell, label);
        EXPECT_EQ(a.x, c.anchor.x) << c.code;
        EXPECT_EQ(a.y, c.anchor.y) << c.code;
    }
}

TEST(MarkerSymbol2, BoxCoversEveryCell)
{
    CMarkerSymbol single = Marker(200, 100, -100, -50);
    CSize size;
    // The wrapper is a temporary around a marker on the stack, so it must not take ownership. For
    // a single layer the box is its cell, whatever the offset.
    CMarkerSymbol2(&single).GetMarkerBBox(size);
    EXPECT_EQ(size.cx, 200);
    EXPECT_EQ(size.cy, 100);
    // The sizes below follow when each offset is taken as the low corner of its cell. In x the
    // layers span -100 to 100 and 150 to 200, together 300 with the gap between them; in y they
    // span -50 to 50 and 0 to 300, together 350.
    single.SetNextLayer(new CMarkerSymbol(Marker(50, 300, 150, 0)));
    CMarkerSymbol2(&single).GetMarkerBBox(size);
    EXPECT_EQ(size.cx, 300);
    EXPECT_EQ(size.cy, 350);
}

namespace {

// Stands in for a real label: it has a fixed size that grows with the scale, and Paint only notes
// the anchor it was given.
class FixedLabel : public Attribute::Cluster {
public:
    FixedLabel(const Attribute::Position* position, std::vector<POINT>* painted)
        : Attribute::Cluster(nullptr, position), m_painted(painted)
    {
    }
    CSize SizeDP(CMapDC*, double scale, int) override { return CSize(int(50 * scale), int(40 * scale)); }
    void Paint(CMapDC*, const POINT& point, int, int) override { m_painted->push_back(point); }

private:
    // Borrowed and shared by the whole chain, so the points appear in painting order; the vector
    // must outlive the labels.
    std::vector<POINT>* m_painted;
};

} // namespace

TEST(MarkerPaint, ClustersAreAnchoredAroundTheFirstLayer)
{
    // The labels keep pointers to these positions, so the positions must outlive the chain; static
    // storage sees to that.
    static const Attribute::Position nw("a", Attribute::NW, 10), none("b", Attribute::InvalidPosition, 10),
        ee("c", Attribute::EE, 10);
    std::vector<POINT> painted;
    std::unique_ptr<Attribute::Cluster> chain(new FixedLabel(&nw, &painted));
    chain->m_pNext = new FixedLabel(&none, &painted);
    chain->m_pNext->m_pNext = new FixedLabel(&ee, &painted);
    CMarkerSymbol m = Marker(200, 300, 0, 0);
    // This layer has a larger cell, so anchors computed from it would differ from those expected
    // below.
    m.SetNextLayer(new CMarkerSymbol(Marker(400, 400, 0, 0)));
    m.SetScale(2.0); // cell 400 x 600, gap 40, labels 100 x 80
    RecordingDC dc;
    m.Paint(&dc, POINT{1000, 1000}, 0, false, 0, 1.0, chain.get());
    // Must stop the test on failure, since both elements are read next. With the symbol's scale of
    // 2.0 the first label lands at (1000 - 200 - 100 - 40, 1000 + 300 + 80) = (660, 1380) and the
    // last at (1240, 1040).
    ASSERT_EQ(painted.size(), 2u) << "code 0 is skipped; only the first layer places labels";
    EXPECT_EQ(painted[0].x, 1000 - 200 - 100 - 40);
    EXPECT_EQ(painted[0].y, 1000 + 300 + 80);
    EXPECT_EQ(painted[1].x, 1000 + 200 + 40);
    EXPECT_EQ(painted[1].y, 1000 + 40);
}

TEST(MarkerSymbol, CreateMarkerSizesTheCellFromTheGlyph)
{
    // These tests have no fixture that registers the font, and without the face the glyph measured
    // below could be another one.
    ASSERT_GT(gdi::AddFontResourceUtf8(std::string(NOMRA_SOURCE_DIR) + "/sample/fonts/NomraGeo.ttf"), 0);
    // The cell starts at 0 by 0, so the positive sizes checked at the end can only come from
    // CreateMarker.
    CMarkerSymbol m = Marker(0, 0, 0, 0);
    m.SetGlyph(0x21);
    RecordingDC dc(MM_TEXT);
    m.CreateMarker(dc.m_hDC, 300);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT) << "the context's state comes back";
    // The font height is 1000 after the call, not the 300 that was asked for; a later Paint sets
    // its own height.
    EXPECT_EQ(m.GetLogFont().lfHeight, 1000);
    // The glyph's black box is part of the em, so the cell is taller than it.
    EXPECT_GT(m.GetCellHeight(), 300);
    EXPECT_LT(m.GetCellHeight(), 3000);
    EXPECT_GT(m.GetCellWidth(), 0);
}
