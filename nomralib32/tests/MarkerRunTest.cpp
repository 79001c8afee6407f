// Markers drawn many at a time: a run of one marker layer paints exactly what
// the marker painted at each point in turn paints, and marker grids and
// markers along lines keep the pictures they had when each marker went out
// on its own (the references were drawn that way).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "testsupport/PaintCanvas.h"
#include "gdi/FontResources.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"

using namespace Nomra;

namespace {

class MarkerRuns : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the face that GeoMarker asks for by name is
    // registered before anything is drawn.
    static void SetUpTestSuite() { AddFontResource(NOMRA_SOURCE_DIR "/sample/fonts/NomraGeo.ttf"); }
};

// Returns a heap marker with id 0 that the caller must place: the first test keeps its head layer
// in a unique_ptr, elsewhere the marker is passed on to another symbol.
CMarkerSymbol* GeoMarker(BYTE glyph, WORD size, COLORREF colour)
{
    auto* m = new CMarkerSymbol(0);
    m->SetFaceName("NomraGeo");
    m->SetGlyph(glyph);
    m->SetCellSize(size, size);
    m->SetColor(colour);
    return m;
}

} // namespace

TEST_F(MarkerRuns, ARunPaintsWhatEachMarkerPaints)
{
    struct Case {
        const char* name;
        int mapMode;
        int angle;
        BYTE flags;
        short offX, offY;
        double scale;
        bool twoLayers;
    };
    const Case cases[] = {
        {"upright", MM_HIMETRIC, 0, 0, 0, 0, 1.0, false},
        {"turned_offset", MM_HIMETRIC, 37, 0, 40, -25, 1.0, false},
        {"flipped_scaled", MM_HIMETRIC, 300, MarkerFlip, 0, 30, 1.3, false},
        {"pixels", MM_TEXT, 90, 0, 20, 20, 1.0, false},
        {"two_layers", MM_HIMETRIC, 15, 0, 0, 0, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMarkerSymbol> marker(GeoMarker(0x21, 900, RGB(0, 0, 160)));
        marker->SetFlags(c.flags);
        marker->SetOffset(c.offX, c.offY);
        if (c.twoLayers)
            marker->SetNextLayer(GeoMarker(0x21, 250, RGB(200, 0, 0)));
        // Both canvases share size and mapping mode, so their pixel lists can be compared position
        // by position.
        PaintCanvas run(100, 80, c.mapMode), each(100, 80, c.mapMode);
        // Neighbours overlap: 1.3 mm apart (in pixels: 5), 9 mm cells.
        const int step = c.mapMode == MM_HIMETRIC ? 130 : 5;
        const RECT box = run.ClientRect();
        std::vector<POINT> points;
        // Seven by five points, starting one step in from the top left corner. In MM_HIMETRIC y
        // grows upward, so box.bottom is below box.top and the sign is -1: the first point is
        // (left + 130, top - 130). In MM_TEXT it is (left + 5, top + 5).
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 7; ++i)
                points.push_back(POINT{box.left + step * (i + 1), box.top + (box.bottom > box.top ? 1 : -1) * step * (j + 1)});
        marker->PaintRun(&run.dc, points.data(), int(points.size()), c.angle, true, RGB(0, 100, 0), c.scale);
        for (const POINT& p : points)
            marker->Paint(&each.dc, p, c.angle, true, RGB(0, 100, 0), c.scale, nullptr);
        run.Save(std::string("marker_run_") + c.name);
        EXPECT_EQ(run.Pixels(), each.Pixels());
        // Two blank canvases would be equal as well, so a marker that draws nothing has to fail
        // here.
        EXPECT_GT(run.InkCount(), 300);
        // The context is left as it was found.
        EXPECT_EQ(run.dc.GetMapMode(), c.mapMode);
        // TA_LEFT | TA_TOP is 0, the default of a context; drawing a glyph switches to TA_CENTER
        // in between.
        EXPECT_EQ(run.dc.GetTextAlign(), UINT(TA_LEFT | TA_TOP));
    }
}

TEST_F(MarkerRuns, MarkerGridKeepsItsPicture)
{
    CShadeSymbol shade(0);
    // Both periods are below the cell size of 400, so neighbouring markers overlap.
    shade.SetPeriods(250, 250);
    shade.SetFillFlags(FillOrdered | FillFixed);
    shade.SetMarker(GeoMarker(0x40, 400, RGB(0, 110, 0)));
    PaintCanvas canvas(80, 50, MM_HIMETRIC);
    RECT r = canvas.ClientRect();
    shade.Paint(&canvas.dc, r);
    // An empty string means the picture matched; otherwise the text says what differs and becomes
    // the failure message.
    const std::string mismatch = CompareWithReference(canvas, "marker_run_grid");
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

TEST_F(MarkerRuns, MarkersAlongALineKeepTheirPicture)
{
    CLineSymbol line(0);
    line.SetStyle(1, 0);
    line.SetTemplate("40", 150, 120);  // markers closer than their cells
    line.SetWidth(20);
    line.SetColor(RGB(160, 0, 0));
    line.SetTemplateMarker(GeoMarker(0x40, 400, 0));
    PaintCanvas canvas(80, 50, MM_HIMETRIC);
    const RECT r = canvas.ClientRect();
    // In MM_HIMETRIC the top has the larger y, so h is positive and heights are added to r.bottom.
    const int h = r.top - r.bottom;
    // The path climbs to three quarters of the height and comes down again, so the markers also
    // have to pass a corner.
    std::vector<POINT> pts{{r.left + 200, r.bottom + h / 4}, {r.left + 1000, r.bottom + 3 * h / 4},
                           {r.right - 200, r.bottom + h / 4}};
    line.Paint(&canvas.dc, pts.data(), int(pts.size()), 0, 0, 1.0, LineAllLayers, nullptr);
    const std::string mismatch = CompareWithReference(canvas, "marker_run_line");
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}
