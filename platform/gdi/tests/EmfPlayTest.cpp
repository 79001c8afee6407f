// Recording a drawing into a metafile and playing it back must give the pixels
// of drawing it directly; playback into other rectangles scales the frame.
#include <gtest/gtest.h>

#include <functional>

#include "GdiTestUtil.h"
#include "gdi/EmfReader.h"
#include "gdi/EmfWriter.h"
#include "gdi/EnhMetaFile.h"

namespace {

// Plays metafiles onto canvases and checks the pixels, in the parameterized test against the same
// drawing made directly. Record() runs a drawing function in a metafile context and returns the
// handle. Frames are in units of 0.01 mm and the reference device makes a pixel ten units, so a
// frame of kW * 10 by kH * 10 played into kW by kH is one to one. Other tests record small boxes
// to check scaling, kept state, clipping and nesting, and the last two hand raw bytes to
// PlayEnhMetaFileBits.
constexpr int kW = 96;
constexpr int kH = 64;
// A reference device of 254 dpi makes one pixel exactly 10 units of 0.01 mm.
constexpr int kDpi = 254;

using Drawing = std::function<void(CDC&)>;

// draw runs against the metafile context, not the canvas, so a 1 x 1 reference is enough: it only
// supplies the resolution. The caller owns the returned handle and has to pass it to
// DeleteEnhMetaFile.
HENHMETAFILE Record(const Drawing& draw, const RECT* frame)
{
    Canvas ref(1, 1);
    ref.dc.SetDeviceResolution(kDpi, kDpi);
    CMetaFileDC mf;
    EXPECT_TRUE(mf.CreateEnhanced(&ref.dc, nullptr, frame, "EmfPlayTest"));
    draw(mf);
    return mf.CloseEnhanced();
}

void Lines(CDC& dc)
{
    CPen red(PS_SOLID, 1, kRed);
    CPen* old = dc.SelectObject(&red);
    dc.MoveTo(3, 3);
    dc.LineTo(90, 20);
    POINT zig[] = {{5, 60}, {20, 30}, {35, 60}, {50, 30}};
    dc.Polyline(zig, 4);
    CPen dash(PS_DASH, 1, kBlue);
    dc.SelectObject(&dash);
    dc.MoveTo(2, 40);
    dc.LineTo(92, 44);
    CPen wide(PS_SOLID, 5, kGreen);
    dc.SelectObject(&wide);
    dc.MoveTo(60, 10);
    dc.LineTo(85, 55);
    // The pens are locals, so none may still be selected when they are destroyed.
    dc.SelectObject(old);
}

void Polygons(CDC& dc)
{
    CBrush green(kGreen);
    CBrush* oldBrush = dc.SelectObject(&green);
    POINT tri[] = {{10, 5}, {45, 20}, {15, 50}};
    dc.Polygon(tri, 3);
    POINT two[] = {{50, 5}, {90, 5}, {90, 30}, {50, 30}, {60, 10}, {80, 10}, {80, 25}, {60, 25}};
    INT counts[] = {4, 4};
    // Both rings run the same way round, so WINDING would fill the inner one; ALTERNATE leaves it
    // as a hole.
    dc.SetPolyFillMode(ALTERNATE);
    dc.PolyPolygon(two, counts, 2);
    CBrush blue(kBlue);
    dc.SelectObject(&blue);
    dc.Rectangle(50, 36, 90, 60);
    dc.SelectObject(oldBrush);
}

void Hatched(CDC& dc)
{
    CBrush hatch(HS_DIAGCROSS, kBlue);
    CBrush* old = dc.SelectObject(&hatch);
    dc.SetBkColor(RGB(255, 255, 0));
    dc.SetBkMode(OPAQUE);
    dc.Rectangle(4, 4, 44, 60);
    // Without this change in the recording the second box would get yellow gaps too.
    dc.SetBkMode(TRANSPARENT);
    CBrush horiz(HS_HORIZONTAL, kRed);
    dc.SelectObject(&horiz);
    dc.Rectangle(50, 4, 92, 60);
    dc.SelectObject(old);
}

void Clipped(CDC& dc)
{
    dc.SaveDC();
    dc.IntersectClipRect(10, 10, 60, 50);
    CBrush red(kRed);
    RECT all{0, 0, kW, kH};
    dc.FillRect(&all, &red);
    dc.RestoreDC(-1);
    CRgn tri;
    POINT pts[] = {{50, 5}, {92, 60}, {40, 60}};
    tri.CreatePolygonRgn(pts, 3, ALTERNATE);
    dc.SelectClipRgn(&tri);
    CBrush blue(kBlue);
    CBrush* old = dc.SelectObject(&blue);
    dc.Rectangle(30, 20, 95, 62);
    dc.SelectObject(old);
    // The direct canvas is read with GetPixel afterwards, and clipped pixels would read as
    // CLR_INVALID.
    dc.SelectClipRgn(nullptr);
}

void Blit(CDC& dc)
{
    // src is gone when the function returns, so the metafile has to carry the pixels itself for
    // playback.
    Canvas src(16, 12);
    CBrush red(kRed);
    RECT half{0, 0, 8, 12};
    src.dc.FillRect(&half, &red);
    src.dc.SetPixelV(12, 3, kBlue);
    dc.BitBlt(5, 5, 16, 12, &src.dc, 0, 0, SRCCOPY);
    dc.StretchBlt(30, 5, 32, 24, &src.dc, 0, 0, 16, 12, SRCCOPY);
    // Takes source columns 4 to 13 and rows 2 to 11: the blue pixel at (12, 3) lands on (78, 41).
    dc.BitBlt(70, 40, 10, 10, &src.dc, 4, 2, SRCCOPY);
    dc.PatBlt(5, 40, 20, 20, DSTINVERT);
}

void PixelsAndRop(CDC& dc)
{
    CBrush green(kGreen);
    RECT r{10, 10, 80, 50};
    dc.FillRect(&r, &green);
    // XOR depends on what is already there: the white pen inverts the green box and turns white
    // paper black, so the order of the records matters.
    dc.SetROP2(R2_XORPEN);
    CPen white(PS_SOLID, 3, kWhite);
    CPen* old = dc.SelectObject(&white);
    dc.MoveTo(0, 30);
    dc.LineTo(95, 30);
    dc.SelectObject(old);
    dc.SetROP2(R2_COPYPEN);
    for (int i = 0; i < 20; ++i) dc.SetPixelV(5 + 4 * i, 58, kRed);
}

void Paths(CDC& dc)
{
    CBrush blue(kBlue);
    CBrush* old = dc.SelectObject(&blue);
    dc.BeginPath();
    dc.MoveTo(10, 10);
    dc.LineTo(50, 10);
    POINT bez[] = {{70, 10}, {70, 50}, {50, 50}};
    dc.PolyBezierTo(bez, 3);
    dc.LineTo(10, 50);
    dc.CloseFigure();
    dc.EndPath();
    // Nothing is drawn between BeginPath and EndPath; this call paints the collected figure with
    // the pen and brush selected now.
    dc.StrokeAndFillPath();
    dc.SelectObject(old);
}

// name becomes both the test name and part of the output file names, so it has to be unique and
// made of letters, digits and underscores.
struct PlayCase {
    const char* name;
    Drawing draw;
};

class EmfRoundTrip : public ::testing::TestWithParam<PlayCase> {};

TEST_P(EmfRoundTrip, PlaybackMatchesDirectDrawing)
{
    const PlayCase& c = GetParam();
    Canvas direct(kW, kH);
    c.draw(direct.dc);

    RECT frame{0, 0, kW * 10, kH * 10};
    HENHMETAFILE h = Record(c.draw, &frame);
    ASSERT_NE(h, nullptr);
    Canvas played(kW, kH);
    RECT rect{0, 0, kW, kH};
    EXPECT_TRUE(PlayEnhMetaFile(played.dc, h, &rect));
    direct.Save(std::string("emf_") + c.name + "_direct", 4);
    played.Save(std::string("emf_") + c.name + "_played", 4);

    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (direct.dc.GetPixel(x, y) != played.dc.GetPixel(x, y))
                ++differ;
    EXPECT_EQ(differ, 0) << c.name;
    // Something was drawn at all.
    EXPECT_LT(direct.Points(kWhite).size(), size_t(kW * kH));
    // The copy written to disk has a handle of its own, so two handles are deleted.
    HENHMETAFILE saved = CopyEnhMetaFile(h, OutputPath(std::string("emf_") + c.name + ".emf").c_str());
    EXPECT_NE(saved, nullptr);
    DeleteEnhMetaFile(saved);
    DeleteEnhMetaFile(h);
}

INSTANTIATE_TEST_SUITE_P(Drawings, EmfRoundTrip,
                         ::testing::Values(PlayCase{"lines", Lines}, PlayCase{"polygons", Polygons},
                                           PlayCase{"hatched", Hatched}, PlayCase{"clipped", Clipped},
                                           PlayCase{"blit", Blit}, PlayCase{"pixels_rop", PixelsAndRop},
                                           PlayCase{"paths", Paths}),
                         [](const ::testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

TEST(EmfPlay, FrameIsMappedOntoTheRectangle)
{
    // A red box over the left half of a 40 x 20 frame.
    RECT frame{0, 0, 400, 200};
    HENHMETAFILE h = Record(
        [](CDC& dc) {
            CBrush red(kRed);
            RECT r{0, 0, 20, 20};
            dc.FillRect(&r, &red);
        },
        &frame);
    ASSERT_NE(h, nullptr);
    Canvas c(kW, kH);
    // 80 x 40 for a frame of 40 x 20: the 20 x 20 box becomes 40 x 40 and covers (10, 10) up to
    // (49, 49).
    RECT rect{10, 10, 90, 50};  // twice the size
    EXPECT_TRUE(PlayEnhMetaFile(c.dc, h, &rect));
    c.Save("emf_scaled", 4);
    EXPECT_EQ(c.dc.GetPixel(10, 10), kRed);
    EXPECT_EQ(c.dc.GetPixel(49, 49), kRed);
    EXPECT_EQ(c.dc.GetPixel(50, 30), kWhite);
    EXPECT_EQ(c.dc.GetPixel(9, 30), kWhite);
    EXPECT_EQ(c.dc.GetPixel(30, 50), kWhite);
    EXPECT_EQ(c.Points(kRed).size(), size_t(40 * 40));

    // A rectangle upside down turns the picture over.
    Canvas flipped(kW, kH);
    // top 40 lies below bottom 0, so y runs backwards while x keeps its direction; red stays in
    // columns 0 to 39.
    RECT down{0, 40, 80, 0};
    EXPECT_TRUE(PlayEnhMetaFile(flipped.dc, h, &down));
    EXPECT_EQ(flipped.dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(flipped.dc.GetPixel(45, 5), kWhite);
    DeleteEnhMetaFile(h);
}

TEST(EmfPlay, TargetMappingAndStateAreKept)
{
    RECT frame{0, 0, 100, 100};
    HENHMETAFILE h = Record(
        [](CDC& dc) {
            CBrush red(kRed);
            RECT r{0, 0, 10, 10};
            dc.FillRect(&r, &red);
            // These two settings are still changed when the recording ends; the checks below
            // expect the target not to inherit them.
            dc.SetTextColor(kBlue);
            dc.SetMapMode(MM_HIMETRIC);
        },
        &frame);
    Canvas c(kW, kH);
    // The extents only take effect in a scalable mode, so the mode comes first. A unit then is two
    // pixels and 0 maps to 4.
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(2, 2);
    c.dc.SetViewportOrg(4, 4);
    CPen* pen = c.dc.GetCurrentPen();
    RECT rect{0, 0, 10, 10};  // device (4, 4) - (24, 24)
    EXPECT_TRUE(PlayEnhMetaFile(c.dc, h, &rect));
    EXPECT_EQ(c.dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(c.dc.GetViewportOrg(), CPoint(4, 4));
    EXPECT_EQ(c.dc.GetViewportExt(), CSize(2, 2));
    EXPECT_EQ(c.dc.GetTextColor(), kBlack);
    EXPECT_EQ(c.dc.GetCurrentPen(), pen);
    // GetPixel takes logical coordinates, so the mapping is reset before device pixels are read.
    c.dc.SetMapMode(MM_TEXT);
    c.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(c.dc.GetPixel(3, 3), kWhite);
    EXPECT_EQ(c.dc.GetPixel(4, 4), kRed);
    EXPECT_EQ(c.Points(kRed).size(), size_t(20 * 20));
    DeleteEnhMetaFile(h);
}

TEST(EmfPlay, TargetClipLimitsPlayback)
{
    RECT frame{0, 0, kW * 10, kH * 10};
    HENHMETAFILE h = Record(
        [](CDC& dc) {
            CBrush red(kRed);
            RECT r{0, 0, kW, kH};
            dc.IntersectClipRect(0, 0, 50, kH);
            dc.FillRect(&r, &red);
            dc.SelectClipRgn(nullptr);  // back to no clipping: the target's own clip still holds
            CBrush blue(kBlue);
            RECT b{0, 50, kW, kH};
            dc.FillRect(&b, &blue);
        },
        &frame);
    Canvas c(kW, kH);
    // Target clip and recorded clip intersect: columns from 20 on and columns below 50 leave red
    // in 20 to 49.
    c.dc.IntersectClipRect(20, 0, kW, kH);
    RECT rect{0, 0, kW, kH};
    EXPECT_TRUE(PlayEnhMetaFile(c.dc, h, &rect));
    // Clear the target clip first, or column 19 would read as CLR_INVALID instead of white.
    c.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(c.dc.GetPixel(19, 10), kWhite);
    EXPECT_EQ(c.dc.GetPixel(20, 10), kRed);
    EXPECT_EQ(c.dc.GetPixel(49, 10), kRed);
    EXPECT_EQ(c.dc.GetPixel(50, 10), kWhite);
    EXPECT_EQ(c.dc.GetPixel(19, 55), kWhite);
    EXPECT_EQ(c.dc.GetPixel(90, 55), kBlue);
    DeleteEnhMetaFile(h);
}

TEST(EmfPlay, MetafileCopiedThroughAnotherMetafileContext)
{
    RECT frame{0, 0, kW * 10, kH * 10};
    HENHMETAFILE first = Record(Polygons, &frame);
    HENHMETAFILE second = Record(
        [first](CDC& dc) {
            // The nested playback has the size of the frame, so it should add no scaling; first
            // has to stay alive while it runs.
            RECT rect{0, 0, kW, kH};
            PlayEnhMetaFile(dc.m_hDC, first, &rect);
        },
        &frame);
    Canvas a(kW, kH), b(kW, kH);
    RECT rect{0, 0, kW, kH};
    PlayEnhMetaFile(a.dc, first, &rect);
    PlayEnhMetaFile(b.dc, second, &rect);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differ += a.dc.GetPixel(x, y) != b.dc.GetPixel(x, y);
    EXPECT_EQ(differ, 0);
    DeleteEnhMetaFile(first);
    DeleteEnhMetaFile(second);
}

TEST(EmfPlay, TextRecordsReachTheTargetsTextOutput)
{
    // The opaque box of the call is filled; the glyphs drawn over it take part of it.
    CEmfWriter w;
    EmfLogFont f;
    f.height = -10;
    f.faceName = u"DejaVu Sans";
    // Index 1 is the slot the next line selects; slot 0 stands for the metafile itself.
    w.ExtCreateFontIndirectW(1, f);
    w.SelectObject(1);
    w.SetBkColor(kGreen);
    w.ExtTextOutW(POINT{5, 5}, ETO_OPAQUE, RECTL{5, 5, 20, 15}, u"Ab", {});
    EmfHeaderInfo info;
    info.bounds = RECTL{0, 0, 39, 19};
    info.frame = RECTL{0, 0, 400, 200};
    // 1000 pixels over 100 mm make a pixel 10 frame units, so the frame is 40 x 20 pixels and the
    // box of 15 x 10 plays as 30 x 20.
    info.devicePixels = SIZEL{1000, 1000};
    info.deviceMillimeters = SIZEL{100, 100};
    std::vector<BYTE> b = w.Finish(info);
    Canvas c(80, 40);
    RECT rect{0, 0, 80, 40};  // twice the size
    EXPECT_TRUE(PlayEnhMetaFileBits(c.dc, b.data(), b.size(), &rect));
    size_t green = c.Points(kGreen).size();
    EXPECT_LT(green, size_t(30 * 20));
    EXPECT_GT(green, size_t(30 * 20 / 2));
    EXPECT_EQ(c.dc.GetPixel(10, 10), kGreen);
    EXPECT_EQ(c.dc.GetPixel(39, 29), kGreen);
    EXPECT_EQ(c.dc.GetPixel(40, 30), kWhite);
}

}  // namespace

namespace {

// Inputs the fuzzer once crashed on; each must play without undefined behaviour.
TEST(EmfPlay, FuzzRegressionsPlaySafely)
{
    for (const char* name : {"stretchdibits_overflow"}) {
        std::string path = std::string(NOMRA_TEST_DIR) + "/fuzz/corpus/fuzz_emf/" + name;
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        std::vector<BYTE> bytes;
        // int, not char, so that EOF stays distinct from the byte 0xFF.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(BYTE(c));
        std::fclose(f);
        Canvas canvas(64, 64);
        RECT rect{0, 0, 64, 64};
        // The return value is ignored because a damaged file may be refused; the check is that the
        // call comes back.
        PlayEnhMetaFileBits(canvas.dc, bytes.data(), bytes.size(), &rect);
    }
}

}  // namespace
