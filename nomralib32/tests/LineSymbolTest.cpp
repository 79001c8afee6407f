// Line layers: their record, how the layers choose their drawing, and the
// template walk, trimming and end markers seen through a recording context.
#include <gtest/gtest.h>

#include <memory>

#include "testsupport/ArchiveBytes.h"
#include "testsupport/ByteBuilder.h"
#include "RecordingDC.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/attributes/Position.h"
#include "nomralib32/symbols/LineSymbol2.h"
#include "nomralib32/symbols/MarkerSymbol.h"

using namespace Nomra;

namespace {

using Log = std::vector<std::string>;

// Id 3 makes this a library layer, which does not own its markers; a test that sets one must keep
// it alive as long as the line. Dash and gap also serve as tick length and spacing for templates
// such as "30".
CLineSymbol Line(BYTE style, const char* templ, short dash, short gap, short delay = 0, short offset = 0)
{
    CLineSymbol line(3);
    line.SetStyle(style, 0);
    line.SetTemplate(templ, dash, gap);
    line.SetOffsets(offset, 0, 0, delay);
    line.SetWidth(10);
    return line;
}

// The caller owns the result unless it hands it to a private line. The cell height of 200 is the
// number that later appears in "Font NomraGeo 200".
CMarkerSymbol* Glyph(UINT id)
{
    auto* m = new CMarkerSymbol(id);
    m->SetFaceName("NomraGeo");
    m->SetGlyph(66);
    m->SetCellSize(100, 200);
    return m;
}

// Only the listed kinds of call are returned, so a layer drawn as a plain polyline gives an empty
// log. The points are taken by value because Paint receives a pointer to non-const points.
Log Draw(CLineSymbol& line, std::vector<POINT> pts, int oneLayer = LineAllLayers, int mode = MM_HIMETRIC)
{
    RecordingDC dc(mode);
    line.Paint(&dc, pts.data(), int(pts.size()), 0, 0, 1.0, oneLayer, nullptr);
    return dc.Only({"MoveTo", "LineTo", "Template", "Point", "Font"});
}

// After the template come offset, begin offset, end offset, delay, width, style, end style, dash
// and gap, in that order. The template is a std::string so that a NUL inside it reaches the
// record.
ByteBuilder LineRecord(const std::string& templ)
{
    ByteBuilder b;
    b.newClass(1, "CLineSymbol").u32(9).null().u32(0x00FF0000).null();
    b.str(templ).u16(10).u16(20).u16(30).u16(uint16_t(-40)).u16(50).u8(1).u8(2).u16(60).u16(uint16_t(-70));
    // Template marker 11 (class 3, object 4), the begin marker the same object.
    b.newClass(2, "CMarkerSymbol").u32(11).null().u32(0).null();
    // The face name fills a fixed field of eight bytes without a length, so a shorter name has to
    // be padded: "Geo" and five NULs.
    b.raw(std::string("Geo\0\0\0\0\0", 8)).u8(65).u16(400).u16(300).u16(0).u16(0).u16(0).u16(0).u8(0);
    b.u16(0).u16(0).u32(3);
    b.ref(4).null();
    return b;
}

} // namespace

TEST(LineRecord, TemplateLosesItsNulsAndMarkersKeepTheirIds)
{
    // The literal is split because "\03" would be read as one octal escape. The explicit length 4
    // keeps the characters after the NUL, which a plain const char* would lose.
    std::unique_ptr<CLineSymbol> line(
        static_cast<CLineSymbol*>(testsupport::LoadObject(LineRecord(std::string("10\0" "3", 4)).bytes, RUNTIME_CLASS(CLineSymbol))));
    ASSERT_TRUE(line);
    // The markers of a library layer belong to the library.
    std::unique_ptr<CMarkerSymbol> marker(line->GetTemplateMarker());
    EXPECT_STREQ(line->GetTemplate(), "103");
    EXPECT_EQ(line->GetOffset(), 10);
    EXPECT_EQ(line->GetBeginOffset(), 20);
    EXPECT_EQ(line->GetEndOffset(), 30);
    // Written as the unsigned 16-bit value 65496, so reading it without the sign would give that
    // instead of -40.
    EXPECT_EQ(line->GetDelay(), -40);
    EXPECT_EQ(line->GetWidth(), 50);
    EXPECT_EQ(line->GetStyle(), 1);
    EXPECT_EQ(line->GetEndStyle(), 2);
    EXPECT_EQ(line->GetDash(), 60);
    EXPECT_EQ(line->GetGap(), -70);
    ASSERT_NE(line->GetTemplateMarker(), nullptr);
    EXPECT_EQ(line->GetBeginMarker(), line->GetTemplateMarker());
    EXPECT_EQ(line->GetEndMarker(), nullptr);
    EXPECT_EQ(line->GetTemplateMarkerId(), 11u);
    EXPECT_EQ(line->GetBeginMarkerId(), 11u);
    EXPECT_EQ(line->GetEndMarkerId(), 0u);
    // The NUL dropped on reading is not put back, hence the comparison with a record for "103".
    // The begin marker must again go out as a reference, not as a second copy.
    EXPECT_EQ(testsupport::StoreObject(line.get()), LineRecord("103").bytes);
    // Locals are destroyed in reverse order, which would delete the marker before the line that
    // points to it. Resetting here ends the line first.
    line.reset();
}

TEST(LineRecord, PrivateMarkerHeldTwiceIsRefused)
{
    ByteBuilder b;
    // Both ids are 0, here and in the marker below, so the line would own the marker. With ref(4)
    // it would own the same object through two pointers and delete it twice, so loading has to
    // throw.
    b.newClass(1, "CLineSymbol").u32(0).null().u32(0).null();
    b.str("4").u16(0).u16(0).u16(0).u16(0).u16(0).u8(1).u8(0).u16(0).u16(0);
    b.newClass(2, "CMarkerSymbol").u32(0).null().u32(0).null();
    b.raw(std::string(8, '\0')).u8(1).u16(1).u16(1).u16(0).u16(0).u16(0).u16(0).u8(0).u16(0).u16(0).u32(3);
    b.ref(4).null();
    bool failed = false;
    try {
        delete testsupport::LoadObject(b.bytes, RUNTIME_CLASS(CLineSymbol));
    } catch (CArchiveException* e) {
        failed = true;
        // MFC throws its exceptions as pointers, and the handler that stops one must release it.
        e->Delete();
    }
    EXPECT_TRUE(failed);
}

// Only '1' and '0' add length here: "1010" gives 20 + 10 + 20 = 50 with the last gap left out, and
// "1230" gives 20 because '2' and '3' add nothing. Style 0 has no period, whatever its template.
TEST(LineSymbol, PeriodSkipsTheLastCharacter)
{
    EXPECT_EQ(Line(1, "1010", 20, 10).GetPeriod(), 50);
    EXPECT_EQ(Line(1, "100", 20, 10).GetPeriod(), 30);
    EXPECT_EQ(Line(1, "1230", 20, 10).GetPeriod(), 20);
    EXPECT_EQ(Line(0, "1010", 20, 10).GetPeriod(), 0);
}

TEST(LineSymbol, ComplexityTable)
{
    struct Layer {
        BYTE style;
        const char* templ;
        short delay, offset;
    };
    // Neighbouring cases mostly differ in one input. A delay of -5 raises "10" from 0 to 1, and a
    // second layer "30" raises it to 2, but in mode 2 the same two layers give 0.
    struct Case {
        std::vector<Layer> layers;
        int mode, expected;
    } cases[] = {
        {{{1, "10", 0, 0}}, 0, 0},
        {{{1, "0130", 0, 0}}, 0, 0},
        {{{1, "10", -5, 0}}, 0, 1},
        {{{1, "30", 0, 0}}, 0, 1},
        {{{1, "04", 0, 0}}, 0, 1},
        {{{1, "2", -1, 0}}, 0, 1},
        {{{1, "2", 0, 0}}, 0, 0},
        {{{0, "", 0, 5}}, 0, 3},
        {{{0, "13", 0, 0}}, 0, 0},
        {{{1, "10", 0, 0}, {1, "30", 0, 0}}, 0, 2},
        {{{1, "10", 0, 0}, {1, "30", 0, 0}}, 2, 0},
        {{{1, "10", 0, 0}, {0, "", 0, 7}}, 0, 1},
        {{{1, "10", 0, 0}}, -1, -1},
        {{{1, "30", 0, 0}}, 1, 0},
        {{{1, "10", 0, 0}}, -3, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        CLineSymbol head = Line(c.layers[0].style, c.layers[0].templ, 10, 10, c.layers[0].delay, c.layers[0].offset);
        CNomra32Object* last = &head;
        for (size_t i = 1; i < c.layers.size(); ++i) {
            const Layer& l = c.layers[i];
            // The tail is followed through the base class, which holds the link to the next layer,
            // so the layers keep the order of the table. The first one lives on the stack as the
            // head.
            last->SetNextLayer(new CLineSymbol(Line(l.style, l.templ, 10, 10, l.delay, l.offset)));
            last = last->GetNextLayer();
        }
        EXPECT_EQ(head.GetComplex(c.mode), c.expected) << "case " << n;
        ++n;
    }
}

TEST(LineSymbol, DescriptionListsThePattern)
{
    std::unique_ptr<CMarkerSymbol> end(Glyph(12));
    // The list names each template character once, in order of first appearance: 1, 0, 3. The '7'
    // stays in the template line but gets no entry of its own.
    CLineSymbol line = Line(1, "1037", 60, 70, -40, 10);
    line.SetColor(RGB(1, 2, 3));
    // Only the end marker is set, so the text must have no lines for a begin or template marker.
    line.SetEndMarker(end.get());
    CString text;
    line.Description(text);
    EXPECT_STREQ(text, "Внутренний ID: 000003\n"
                       "Тип объекта: ЛИНИЯ\n"
                       "Стиль линии [STYLE]: 1\n"
                       "Толщина линии (в 0.01 мм) [WIDTH]: 10\n"
                       "Смещение от направляющей (в 0.01 мм) [OFFSET]: 10\n"
                       "Длина штриха (в 0.01 мм) [DASH]: 60\n"
                       "Длина зазора (в 0.01 мм) [GAP]: 70\n"
                       "Задержка начала линии (в 0.01 мм) [DELAY]: -40\n"
                       "Шаблон [TEMPLT]: 1037\n"
                       "   1 - гориз. штрих\n"
                       "   0 - зазор\n"
                       "   3 - верт. штрих\n"
                       "Стиль концов линии: 0\n"
                       "Завершающий маркер: 12\n"
                       "Сдвиг завершающего маркера: 0\n"
                       "Цвет RGB: 1,2,3 \n");
}

TEST(LineSymbol, PrivateCopiesOwnTheirMarkers)
{
    std::unique_ptr<CMarkerSymbol> shared(Glyph(8));
    CLineSymbol line(0);
    // A marker with id 0 is private, so the line takes it over and every copy needs its own. The
    // begin marker has id 8, belongs to the library, and is shared by pointer.
    line.SetTemplateMarker(Glyph(0));
    line.SetBeginMarker(shared.get());
    CLineSymbol copy(line);
    EXPECT_NE(copy.GetTemplateMarker(), line.GetTemplateMarker());
    EXPECT_EQ(copy.GetBeginMarker(), line.GetBeginMarker());
    CLineSymbol assigned(0);
    assigned = line;
    EXPECT_NE(assigned.GetTemplateMarker(), line.GetTemplateMarker());
    // Unlike the copy constructor, Clone duplicates the marker with id 8 as well, so the result
    // depends on nothing in the library.
    std::unique_ptr<CNomra32Object> clone(line.Clone());
    auto* c = static_cast<CLineSymbol*>(clone.get());
    EXPECT_NE(c->GetBeginMarker(), shared.get()) << "a clone is private all through";
    EXPECT_TRUE(c->Find(CString("NomraGeo,66")));
    EXPECT_FALSE(c->Find(CString("NomraGeo,67")));
}

// Which drawing each layer takes.
TEST(LinePaint, PathChoice)
{
    const std::vector<POINT> pts{{0, 0}, {100, 0}};
    // The same template "30" is one Template call for the first layer alone but is walked when all
    // layers are drawn, while LineWalked forces the walk even for "10". In the last case dashes
    // start at 0, 40 and 80, and the third is cut at the end of the line, 100.
    struct Case {
        CLineSymbol line;
        int oneLayer;
        Log expected;
    } cases[] = {
        {Line(0, "10", 20, 10, 0, 25), LineAllLayers, {"Template - 25 20 10 0 (0,0) (100,0)"}},
        {Line(1, "10", 20, 10), LineAllLayers, {"Template 10 0 20 10 0 (0,0) (100,0)"}},
        {Line(1, "30", 20, 80), LineFirstLayer, {"Template 30 0 20 80 0 (0,0) (100,0)"}},
        {Line(1, "30", 20, 80), LineAllLayers, {"MoveTo 0 0", "LineTo 0 -20", "MoveTo 80 0", "LineTo 80 -20"}},
        {Line(1, "10", 30, 10), LineWalked, {"MoveTo 0 0", "LineTo 30 0", "MoveTo 40 0", "LineTo 70 0", "MoveTo 80 0",
                                     "LineTo 100 0"}},
    };
    int n = 0;
    for (Case& c : cases) {
        EXPECT_EQ(Draw(c.line, pts, c.oneLayer), c.expected) << "case " << n;
        ++n;
    }
    CLineSymbol reduced = Line(1, "30", 20, 80);
    // With real scale 0 even a tick template is not walked; what is left is a polyline, which Draw
    // filters out.
    reduced.SetRealScale(0);
    EXPECT_TRUE(Draw(reduced, pts).empty()) << "a plain polyline only";
}

TEST(LinePaint, DashAcrossAVertexIsOnePath)
{
    // The delay of -1 starts the walk one unit into the dash, leaving 149: 100 up to the corner
    // and 49 after it. There must be no MoveTo at the corner, or the two parts would no longer
    // join. The gap then runs from 49 to 99.
    CLineSymbol line = Line(1, "10", 150, 50, -1);
    EXPECT_EQ(Draw(line, {{0, 0}, {100, 0}, {100, 100}}),
              (Log{"MoveTo 0 0", "LineTo 100 0", "LineTo 100 49", "MoveTo 100 99", "LineTo 100 100"}));
}

TEST(LinePaint, StartDelays)
{
    // A positive delay is skipped before the pattern starts, even past a vertex; a negative one
    // starts inside the pattern. With dash 20 and gap 25, -37 uses up the dash and 17 of the gap,
    // so the first dash begins at 8. The repeat is 45, last gap included, unlike GetPeriod. So
    // -32000, which is 711 repeats and 5 more, draws the same as -5.
    struct Case {
        const char* templ;
        short delay;
        std::vector<POINT> pts;
        Log expected;
    } cases[] = {
        {"30", 30, {{0, 0}, {100, 0}},
         {"MoveTo 30 0", "LineTo 30 -20", "MoveTo 55 0", "LineTo 55 -20", "MoveTo 80 0", "LineTo 80 -20"}},
        {"30", 60, {{0, 0}, {50, 0}, {100, 0}}, {"MoveTo 60 0", "LineTo 60 -20", "MoveTo 85 0", "LineTo 85 -20"}},
        {"10", -37, {{0, 0}, {100, 0}},
         {"MoveTo 8 0", "LineTo 28 0", "MoveTo 53 0", "LineTo 73 0", "MoveTo 98 0", "LineTo 100 0"}},
        {"10", -5, {{0, 0}, {100, 0}},
         {"MoveTo 0 0", "LineTo 15 0", "MoveTo 40 0", "LineTo 60 0", "MoveTo 85 0", "LineTo 100 0"}},
        {"150", -37, {{0, 0}, {100, 0}},
         {"MoveTo 8 0", "LineTo 28 0", "MoveTo 18 -10", "LineTo 38 10", "MoveTo 53 0", "LineTo 73 0",
          "MoveTo 63 -10", "LineTo 83 10", "MoveTo 98 0", "LineTo 100 0"}},
        {"10", -32000, {{0, 0}, {100, 0}},
         {"MoveTo 0 0", "LineTo 15 0", "MoveTo 40 0", "LineTo 60 0", "MoveTo 85 0", "LineTo 100 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + std::to_string(c.delay));
        CLineSymbol line = Line(1, c.templ, 20, 25, c.delay);
        EXPECT_EQ(Draw(line, c.pts, LineWalked), c.expected);
    }
}

TEST(LinePaint, TicksStayOnTheRightInBothYDirections)
{
    // The first tick stands at the delay, 1000, and the next would be at 4000, past the end. With
    // y growing upward, the right side of a line toward +x is negative y.
    CLineSymbol line = Line(1, "30", 1000, 3000, 1000);
    EXPECT_EQ(Draw(line, {{0, 0}, {2000, 0}}), (Log{"MoveTo 1000 0", "LineTo 1000 -1000"}));

    // The scale is asked from a context of the same mode, so the expected numbers hold for
    // whatever resolution it reports.
    RecordingDC probe(MM_TEXT);
    CSize unit(1000, 1000);
    probe.HIMETRICtoLP(&unit);
    const double k = unit.cx / 1000.0;
    // Delay and gap are rounded separately and then added, which can differ by one from rounding
    // 4000 units at once. The tick length is also 1000, so d serves for it too.
    const int d = CVariantSymbol::Round(k * 1000), second = d + CVariantSymbol::Round(k * 3000);
    const std::string x1 = std::to_string(d), x2 = std::to_string(second), y = std::to_string(10 + d);
    // y grows downward here, so the tick goes to larger y.
    const Log expected{"MoveTo " + x1 + " 10", "LineTo " + x1 + " " + y, "MoveTo " + x2 + " 10",
                       "LineTo " + x2 + " " + y};
    EXPECT_EQ(Draw(line, {{0, 10}, {200, 10}}, 0, MM_TEXT), expected);
}

TEST(LinePaint, SlantedTicksAndSideOffset)
{
    // Slanted ticks are centred on the line, 10 to each side for a length of 20, so the first one
    // reaches back to x = -10. The third would fall at 100, exactly on the end, and is not drawn.
    CLineSymbol slanted = Line(1, "5060", 20, 50);
    EXPECT_EQ(Draw(slanted, {{0, 0}, {100, 0}}),
              (Log{"MoveTo -10 -10", "LineTo 10 10", "MoveTo 60 -10", "LineTo 40 10"}));
    // A positive offset moves the layer to the left of its direction: the tick starts at y = 10
    // and its length of 20 takes it to -10.
    CLineSymbol shifted = Line(1, "30", 20, 200, 0, 10);
    EXPECT_EQ(Draw(shifted, {{0, 0}, {100, 0}}), (Log{"MoveTo 0 10", "LineTo 0 -10"}));
}

TEST(LinePaint, TemplateMarkersTurnWithTheLine)
{
    std::unique_ptr<CMarkerSymbol> marker(Glyph(4));
    // Markers add no length, so the gap of 60 puts them at 0 and 60 on a line of 100.
    CLineSymbol line = Line(1, "40", 20, 60);
    line.SetTemplateMarker(marker.get());
    // Both markers of the segment go out together, in one font turned by 270.
    EXPECT_EQ(Draw(line, {{0, 0}, {0, 100}}), (Log{"Font NomraGeo 200 2700", "Font System 16 0"}));
}

TEST(LinePaint, EndMarkersAndTrimming)
{
    // Offsets are measured along the path, which is 200 long with its corner at 100. A begin
    // offset of 130 drops the first segment and 30 of the second; an end offset of 150 leaves 50
    // of the first. A negative offset lengthens the line backward. Once the two add up to 200 or
    // more, no line is left.
    struct Case {
        short begin, end;
        Log expected;
    } cases[] = {
        {30, 40, {"Template - 0 1 1 0 (30,0) (100,0) (100,60)"}},
        {0, 0, {"Template - 0 1 1 0 (0,0) (100,0) (100,100)"}},
        {130, 0, {"Template - 0 1 1 0 (100,30) (100,100)"}},
        {0, 150, {"Template - 0 1 1 0 (0,0) (50,0)"}},
        {-20, 0, {"Template - 0 1 1 0 (-20,0) (100,0) (100,100)"}},
        {200, 0, {}},
        {120, 80, {}},
        {0, 250, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.begin) + " " + std::to_string(c.end));
        std::unique_ptr<CMarkerSymbol> b(Glyph(5)), e(Glyph(6));
        // Zero dash and gap reach the Template call as 1 and 1, as the expected logs show.
        CLineSymbol line = Line(0, "", 0, 0);
        line.SetOffsets(0, c.begin, c.end, 0);
        line.SetBeginMarker(b.get());
        line.SetEndMarker(e.get());
        RecordingDC dc;
        std::vector<POINT> pts{{0, 0}, {100, 0}, {100, 100}};
        line.Paint(&dc, pts.data(), 3, 0, 0, 1.0, LineAllLayers, nullptr);
        EXPECT_EQ(dc.Only({"Template"}), c.expected);
        // The same for every case, so trimming the line away must not remove its markers. Each
        // marker turns with the segment at its end: 3600 tenths of a degree for +x, 2700 for +y.
        EXPECT_EQ(dc.Only({"Font"}), (Log{"Font NomraGeo 200 3600", "Font System 16 0", "Font NomraGeo 200 2700",
                                          "Font System 16 0"}))
            << "both markers, under the line";
    }
}

TEST(LinePaint, TooFewPointsDrawNothing)
{
    std::unique_ptr<CMarkerSymbol> b(Glyph(5));
    CLineSymbol line = Line(1, "30", 20, 10);
    line.SetBeginMarker(b.get());
    RecordingDC dc;
    POINT one{5, 5};
    line.Paint(&dc, &one, 1, 0, 0, 1.0, LineAllLayers, nullptr);
    line.Paint(&dc, nullptr, 0, 0, 0, 1.0, LineAllLayers, nullptr);
    // The whole log is checked, not a filtered one, so even a font selected for the begin marker
    // would fail. The second call also shows that a null array with count 0 is accepted.
    EXPECT_TRUE(dc.log.empty());
}

// Lengths from a file may be negative or take no room at all; the walk ends.
TEST(LinePaint, WalkIsBounded)
{
    // Negative lengths count by their magnitude, 20 and 10. Each repeat is a tick, a gap, a dash
    // and a gap, 40 in all, so ticks fall at 0, 40 and 80.
    CLineSymbol negative = Line(1, "3010", -20, -10);
    EXPECT_EQ(Draw(negative, {{0, 0}, {100, 0}}),
              (Log{"MoveTo 0 0", "LineTo 0 -20", "MoveTo 10 0", "LineTo 30 0", "MoveTo 40 0", "LineTo 40 -20",
                   "MoveTo 50 0", "LineTo 70 0", "MoveTo 80 0", "LineTo 80 -20", "MoveTo 90 0", "LineTo 100 0"}));
    // A tick takes no room on the line, so this pattern would never move forward. The walk draws
    // one tick and stops, without going on to the second segment.
    CLineSymbol ticksOnly = Line(1, "3", 20, 10);
    EXPECT_EQ(Draw(ticksOnly, {{0, 0}, {100, 0}, {200, 0}}), (Log{"MoveTo 0 0", "LineTo 0 -20"}));
    // No character here has a length, so the -50 can never be used up by stepping through the
    // pattern; the walk gives up and draws nothing.
    CLineSymbol restart = Line(1, "x3", 20, 10, -50);
    EXPECT_TRUE(Draw(restart, {{0, 0}, {100, 0}}).empty());
    // '2' adds no length either, so a template of known characters ends the same way.
    CLineSymbol dots = Line(1, "22", 20, 10, -50);
    EXPECT_TRUE(Draw(dots, {{0, 0}, {100, 0}}).empty());
}

TEST(LineSymbol2, ExtentAcrossTheLine)
{
    CLineSymbol plain = Line(0, "", 0, 0);
    plain.SetWidth(30);
    int above = 0, below = 0;
    CLineSymbol2(&plain).GetLineBBox(above, below);
    EXPECT_EQ(above, 15);
    EXPECT_EQ(below, -15);
    EXPECT_EQ(CLineSymbol2(&plain).GetLeftMargin(), 15);

    std::unique_ptr<CMarkerSymbol> marker(Glyph(4)); // cell height 200
    marker->SetOffset(0, 30);
    // The head's own tick is only 120, so an upper extent of 300 has to come from the next layer,
    // while -150 has to come from the head's marker. The result is the outermost reach over both
    // layers.
    CLineSymbol head = Line(1, "340", 120, 10, 0, 20);
    head.SetTemplateMarker(marker.get());
    head.SetNextLayer(new CLineSymbol(Line(1, "30", 300, 10)));
    above = 0, below = 0;
    CLineSymbol2(&head).GetLineBBox(above, below);
    // '4' sets a = 200 - 30 - 100 = 70, b = -130, less the offset 20; the
    // second layer's tick reaches 300.
    EXPECT_EQ(above, 300);
    EXPECT_EQ(below, -150);
}

namespace {

// A label of fixed size that notes where it is painted.
class FixedLabel : public Attribute::Cluster {
public:
    // The list is not owned and must outlive the label.
    FixedLabel(const Attribute::Position* position, std::vector<POINT>* painted)
        : Attribute::Cluster(nullptr, position), m_painted(painted)
    {
    }
    // The fixed 200 by 100, whatever the scale, is what the gap and corner numbers in the label
    // tests are worked from.
    CSize SizeDP(CMapDC*, double, int) override { return CSize(200, 100); }
    void Paint(CMapDC*, const POINT& point, int, int) override { m_painted->push_back(point); }

private:
    std::vector<POINT>* m_painted;
};

struct LabelRun {
    Log lines;
    std::vector<POINT> painted;
};

// The head label has another position and is never expected in the painted list, so the labels
// argument counts only those placed on the line. Passing 0 for details draws the reduced picture.
LabelRun DrawLabelled(std::vector<POINT> pts, int labels, int details = 1)
{
    // Static, because the labels are built on pointers to these positions.
    static const Attribute::Position onLine("x", Attribute::OnLine, 100), other("y", Attribute::NN, 100);
    LabelRun run;
    auto* head = new FixedLabel(&other, &run.painted);
    Attribute::Cluster* last = head;
    for (int i = 0; i < labels; ++i) {
        last->m_pNext = new FixedLabel(&onLine, &run.painted);
        last = last->m_pNext;
    }
    std::unique_ptr<Attribute::Cluster> chain(head);
    CLineSymbol line = Line(0, "", 0, 0);
    line.SetRealScale(details);
    RecordingDC dc;
    line.Paint(&dc, pts.data(), int(pts.size()), 0, 0, 1.0, LineAllLayers, chain.get());
    run.lines = dc.Only({"Template"});
    return run;
}

} // namespace

TEST(LineLabel, GapOfOneAndAHalfLabelWidths)
{
    LabelRun run = DrawLabelled({{0, 0}, {1000, 0}, {2000, 0}}, 1);
    // One and a half widths of 200 make a gap of 300, centred on 500, the middle of the first
    // segment: 350 to 650. The label is painted from its corner, half its size away from the
    // centre: 500 - 100 = 400 and 0 + 50 = 50.
    EXPECT_EQ(run.lines, (Log{"Template - 0 1 1 0 (0,0) (350,0)", "Template - 0 1 1 0 (650,0) (2000,0)"}));
    ASSERT_EQ(run.painted.size(), 1u);
    EXPECT_EQ(run.painted[0].x, 400);
    EXPECT_EQ(run.painted[0].y, 50);
}

// The chord is judged by the magnitude of its components, so a line running
// toward -y gets its label too.
TEST(LineLabel, LineRunningDownGetsItsLabel)
{
    LabelRun run = DrawLabelled({{0, 1000}, {1000, 0}, {2000, -1000}}, 1);
    // Half the gap, 150, measured along a 45 degree line is 106 on each axis, so the gap around
    // (500,500) runs from (394,606) to (606,394).
    EXPECT_EQ(run.lines,
              (Log{"Template - 0 1 1 0 (0,1000) (394,606)", "Template - 0 1 1 0 (606,394) (2000,-1000)"}));
    ASSERT_EQ(run.painted.size(), 1u);
    EXPECT_EQ(run.painted[0].x, 400);
    EXPECT_EQ(run.painted[0].y, 550);
}

TEST(LineLabel, WithoutRoomOrPlaceTheLineIsWhole)
{
    // About 112 long, so a gap of 300 does not fit, and the line is drawn without a break.
    LabelRun shortLine = DrawLabelled({{0, 0}, {100, 50}}, 1);
    EXPECT_EQ(shortLine.lines, (Log{"Template - 0 1 1 0 (0,0) (100,50)"}));
    EXPECT_TRUE(shortLine.painted.empty());
    // Its length of 2000 leaves ample room, so lack of space is not what refuses the label here.
    LabelRun backwards = DrawLabelled({{2000, 0}, {0, 0}}, 1);
    EXPECT_EQ(backwards.lines, (Log{"Template - 0 1 1 0 (2000,0) (0,0)"}));
    EXPECT_TRUE(backwards.painted.empty());
    LabelRun two = DrawLabelled({{0, 0}, {2000, 0}}, 2);
    EXPECT_TRUE(two.lines.empty()) << "two labels on a line: neither line nor labels";
    EXPECT_TRUE(two.painted.empty());
    // The label would have room; only the real scale of 0 keeps it away.
    LabelRun reduced = DrawLabelled({{0, 0}, {2000, 0}}, 1, 0);
    EXPECT_TRUE(reduced.painted.empty()) << "a reduced picture has no labels";
}
