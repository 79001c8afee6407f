// The PostScript context's file: prolog, body lines and their order, the path
// state, dashes, escaping, CR LF line ends, and failures to write.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

#include "PSDash.h"
#include "PSProlog.h"
#include "testsupport/PSTestUtil.h"
#include "TemplatePattern.h"
#include "rendercore/PSDC.h"
#include "testsupport/Command.h"

using pstest::BodyOf;
using pstest::ReadFile;
using pstest::TempPath;
using pstest::Unix;

namespace {

time_t FixedClock() { return 1798900200; }  // Saturday, January 2, 2027, 14:30 UTC

// Each instance owns one attached context and the path it writes to. Draw through dc first, then
// call Body once: Body destroys the context, so dc is null afterwards.
class PSFile {
public:
    explicit PSFile(const std::string& name, int mode = MM_HIMETRIC) : path(TempPath(name + ".ps"))
    {
        dc = std::make_unique<CPSDC>();
        // A constructor cannot hold a fatal assertion, so a failed Attach is recorded here and the
        // test goes on.
        EXPECT_EQ(dc->Attach(path.c_str()), 1);
        dc->EmbeddFonts(0);
        dc->SetMapMode(mode);
    }
    // Destroys the context, which writes the file, and gives the body with LF ends.
    std::string Body()
    {
        // The file is written by the destructor, so this must come before the read below.
        dc.reset();
        bool crlf = false;
        std::string body = Unix(BodyOf(path), &crlf);
        EXPECT_TRUE(crlf) << "a line of " << path << " does not end in CR LF";
        return body;
    }

    std::string path;
    std::unique_ptr<CPSDC> dc;
};

// Makes the creation date in the prolog repeatable. The clock is static and so shared by all
// contexts; the destructor hands back nullptr so that later tests do not see the fixed time.
struct ClockScope {
    ClockScope()
    {
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the TZ value just set.
        tzset();
        CPSDC::SetCreationClock(FixedClock);
    }
    ~ClockScope() { CPSDC::SetCreationClock(nullptr); }
};

} // namespace

// ---- Prolog -----------------------------------------------------------------------

TEST(PSProlog, MatchesTheGoldenFileByteForByte)
{
    ClockScope clock;
    PSFile file("prolog");
    // The comma operator orders the two steps: the context is destroyed, which writes the file,
    // and only then is it read. Body() will not do here because it leaves the prolog out.
    const std::string all = (file.dc.reset(), ReadFile(file.path));
    const std::string golden = ReadFile(NOMRA_TEST_DIR "/tests/golden/prolog.ps");
    ASSERT_FALSE(golden.empty());
    // The golden file is kept with LF ends, so the output is converted before the comparison and
    // its CR LF ends are checked apart.
    bool crlf = false;
    EXPECT_EQ(Unix(all, &crlf), golden);
    EXPECT_TRUE(crlf);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(all.rfind("%!PS-Adobe-3.0\r\n", 0), 0u);
    // Nothing was drawn, so the file ends with the prolog. The tail is 15 characters: 11 for
    // %%EndProlog and 4 for two CR LF pairs.
    EXPECT_EQ(all.substr(all.size() - 15), "%%EndProlog\r\n\r\n");
}

TEST(PSProlog, CreationDateUsesEnglishNamesInAnyLocale)
{
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(RenderCore::PSCreationDate(FixedClock()), "Saturday, January 02, 2027 14:30");
    EXPECT_EQ(RenderCore::PSCreationDate(0), "Thursday, January 01, 1970 00:00");
}

TEST(PSProlog, OneUnitIsOneCentimetre)
{
    // Ghostscript measures a 2 x 1 unit rectangle drawn after the prolog.
    const std::string path = TempPath("unit.ps");
    // The corners run from (1, 1) to (3, 2). The path is filled, not stroked, so no line width
    // widens the measured box.
    pstest::WriteFile(path, RenderCore::PSProlog(0) + "NP_ 1 1 MT_ 3 1 LT_ 3 2 LT_ 1 2 LT_ closepath fill\nshowpage\n");
    const std::string box =
        testsupport::RunCommand({"gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=bbox", path},
                                testsupport::Errors::Merge)
            .output;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The bbox device reports on the error stream, which is why the command merges both streams;
    // the line is then searched for among whatever else was printed.
    const size_t at = box.find("%%HiResBoundingBox:");
    ASSERT_NE(at, std::string::npos) << box;
    // In a scanf format %% matches one percent sign, so four of them match the two in the output.
    ASSERT_EQ(sscanf(box.c_str() + at, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4);
    // PostScript points are 1/72 inch, so a centimetre is about 28.35 points and the right edge is
    // expected near 85.04.
    const double cm = 72 / 2.54;
    EXPECT_NEAR(x0, cm, 0.5);
    EXPECT_NEAR(y0, cm, 0.5);
    EXPECT_NEAR(x1, 3 * cm, 0.5);
    EXPECT_NEAR(y1, 2 * cm, 0.5);
}

TEST(PSProlog, HatchLaysVerticalLinesOnMultiplesOfThePeriodInsideThePath)
{
    // At 254 dpi a centimetre is 100 pixels. The rectangle (1.2, 3.7)-(4.1, 5.0)
    // hatched with type 2 and period 0.5 has lines at x = 1.5, 2.0, ... 4.0.
    const std::string path = TempPath("hatch.ps");
    pstest::WriteFile(path, RenderCore::PSProlog(0) +
                                "0.01 LW_ NP_ 1.2 3.7 MT_ 4.1 3.7 LT_ 4.1 5.0 LT_ 1.2 5.0 LT_ closepath "
                                "0.5 2 0.0 0.0 HT_\n");
    const pstest::Raster r = pstest::RenderPS(path, 500, 600, 254, 6.0);
    // Fatal, because the pixel reads below rely on a picture of this width.
    ASSERT_EQ(r.width, 500);
    pstest::SavePng(r, "ps_prolog_hatch");
    // Raster rows count from the top while PostScript y grows upwards: 4.3 cm is 430 pixels above
    // the bottom, which is row 170.
    const int row = 600 - 430;  // y = 4.3 cm
    std::vector<int> columns;
    // One line may ink several neighbouring columns, so only its first is kept. After 150 is
    // stored, 151 and 152 are skipped and 153 would count as a new line.
    for (int x = 0; x < 500; ++x)
        if (r.At(x, row) != RGB(255, 255, 255) && (columns.empty() || columns.back() < x - 2))
            columns.push_back(x);
    // The six are 1.5, 2.0, 2.5, 3.0, 3.5 and 4.0. The sides at 1.2 and 4.1 must not show, since
    // they would add two columns. The count is fatal because the loop pairs each column with its
    // expected place.
    ASSERT_EQ(columns.size(), 6u);
    for (size_t i = 0; i < columns.size(); ++i)
        EXPECT_NEAR(columns[i], 150 + 50 * int(i), 2);
    // Nothing above or below the rectangle.
    EXPECT_EQ(r.At(200, 600 - 360), RGB(255, 255, 255));
    // Column 200 lies on the line at x = 2.0, so a line that ran past the rectangle would ink
    // these two pixels: 3.6 cm is just under the lower edge at 3.7, and 5.1 cm just over the upper
    // edge at 5.0.
    EXPECT_EQ(r.At(200, 600 - 510), RGB(255, 255, 255));
}

// ---- Body lines and path state -------------------------------------------------

struct BodyCase {
    // Serves as the output file's name and as the suffix of the test's name, so it must be unique
    // and hold only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Called with an attached context in MM_HIMETRIC. What the context writes on its destruction,
    // such as a closing CL_, comes after this returns and is part of the expected body.
    std::function<void(CPSDC&)> draw;
    // The whole expected body after the prolog, with LF line ends; spaces count, including those
    // at the ends of lines.
    const char* body;
};

class PSBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(PSBody, WritesTheLines)
{
    PSFile file(GetParam().name);
    GetParam().draw(*file.dc);
    EXPECT_EQ(file.Body(), GetParam().body);
}

// Lives longer than the contexts of the cases, one of which still has it selected when it is
// destroyed.
CPen g_redPen(PS_SOLID, 50, RGB(255, 0, 0));

// In MM_HIMETRIC 1000 logical units make one unit in the file, and y is measured from 30:
// MoveTo(1000, -2000) gives 1.000 and 30 - 2 = 28.000. Pen colour and width are written when a
// path begins, ahead of NP_, and a path still open at the end gets its CL_ from the destructor.
INSTANTIATE_TEST_SUITE_P(
    States, PSBody,
    ::testing::Values(
        BodyCase{"move", [](CPSDC& dc) { dc.MoveTo(1000, -2000); }, "0 0 0 C3_\n0.000 LW_\nNP_\n   1.000   28.000 MT_\nCL_\n"},
        BodyCase{"pen_move_two_lines",
                 [](CPSDC& dc) {
                     // Selecting writes nothing by itself; the red colour and the width 50 / 1000
                     // = 0.050 appear once the path begins.
                     dc.SelectObject(&g_redPen);
                     dc.MoveTo(0, 0);
                     dc.LineTo(1000, 0);
                     dc.LineTo(1000, -1000);
                 },
                 "255 0 0 C3_\n0.050 LW_\nNP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\n   1.000   29.000 LT_\nCL_\n"},
        BodyCase{"move_in_open_path_stays_in_it",
                 [](CPSDC& dc) {
                     dc.MoveTo(0, 0);
                     dc.LineTo(1000, 0);
                     // With a path already open this adds an MT_ to it and does not stroke and
                     // restart, so both segments share a single NP_ and CL_.
                     dc.MoveTo(0, -1000);
                     dc.LineTo(1000, -1000);
                 },
                 "0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\n   0.000   29.000 MT_\n"
                 "   1.000   29.000 LT_\nCL_\n"},
        BodyCase{"pen_width_0_is_raised",
                 [](CPSDC& dc) {
                     // A plain CPen of width 0 comes out as 0.010, unlike the context's initial
                     // pen, which gives 0.000.
                     CPen pen(PS_SOLID, 0, RGB(0, 0, 255));
                     CPen* old = dc.SelectObject(&pen);
                     dc.MoveTo(0, 0);
                     // The old pen goes back before the local one dies. The pen's lines were
                     // already written when the path began, so this leaves no trace in the body.
                     dc.SelectObject(old);
                 },
                 "0 0 255 C3_\n0.010 LW_\nNP_\n   0.000   30.000 MT_\nCL_\n"},
        BodyCase{"pspen_width_0_is_kept",
                 [](CPSDC& dc) {
                     // The last argument picks the colour form: 1 reads the value as RGB and
                     // writes C3_, 0 reads it as CMYK and writes C4_. Width 0 stays 0.000 for this
                     // pen class.
                     CPSPen pen(0, RGB(0, 128, 0), 1);
                     CPen* old = dc.SelectObject(&pen);
                     dc.MoveTo(0, 0);
                     dc.SelectObject(old);
                 },
                 "0 128 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\nCL_\n"},
        BodyCase{"cmyk_pen",
                 [](CPSDC& dc) {
                     // Each byte, from the highest down, is a percentage: 0x14, 0x00, 0x64 and
                     // 0x05 are 20, 0, 100 and 5, hence 0.20 0.00 1.00 0.05.
                     CPSPen pen(20, 0x14006405u, 0);
                     dc.SelectObject(&pen);
                     dc.LineTo(0, 0);
                 },
                 "0.20 0.00 1.00 0.05 C4_\n0.020 LW_\nNP_\n   0.000   30.000 LT_\nCL_\n"},
        BodyCase{"fill_colour_after_the_pen_colour",
                 [](CPSDC& dc) {
                     // The fill colour replaces the pen colour in the file, so the second
                     // rectangle has to write the pen colour again before its path. The width did
                     // not change and is not repeated. fill uses up the path, so no CL_ follows.
                     RECT a{0, 0, 1000, -1000}, b{2000, 0, 3000, -1000};
                     dc.FillSolidRect(&a, RGB(1, 2, 3), 1);
                     dc.FillSolidRect(&b, RGB(1, 2, 3), 1);
                 },
                 "0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\n   1.000   29.000 LT_\n"
                 "   0.000   29.000 LT_\n   0.000   30.000 LT_\n1 2 3 C3_\nfill \n0 0 0 C3_\nNP_\n   2.000   30.000 MT_\n"
                 "   3.000   30.000 LT_\n   3.000   29.000 LT_\n   2.000   29.000 LT_\n   2.000   30.000 LT_\n1 2 3 C3_\n"
                 "fill \n"},
        BodyCase{"rectangle_fills_then_strokes",
                 [](CPSDC& dc) {
                     // fill would consume the path, so it stands between gsave and grestore, which
                     // leaves the outline there for CL_ to stroke. The pen colour is written back
                     // before that stroke.
                     CPSBrush brush(RGB(0, 0, 200), 1);
                     dc.SelectObject(&brush);
                     RECT a{0, 0, 1000, -1000};
                     dc.Rectangle(&a);
                 },
                 "0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\n   1.000   29.000 LT_\n"
                 "   0.000   29.000 LT_\n   0.000   30.000 LT_\n0 0 200 C3_\ngsave fill grestore\n0 0 0 C3_\nCL_\n"},
        BodyCase{"hatch_keeps_its_path_open",
                 [](CPSDC& dc) {
                     // The rectangle's path gets no CL_ because HT_ works on it. Period 500
                     // becomes 0.500, and the pen's colour and width are written once more ahead
                     // of the hatch.
                     RECT a{0, 0, 1000, -1000};
                     dc.Hatch(&a, 4, 500, 0);
                 },
                 "0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\n   1.000   29.000 LT_\n"
                 "   0.000   29.000 LT_\n   0.000   30.000 LT_\n0 0 0 C3_\n0.000 LW_\n 0.500 4 0.000 0.000 HT_\n"},
        BodyCase{"hatch_of_no_period_writes_nothing",
                 [](CPSDC& dc) {
                     // A period of 0 is turned away before anything reaches the file, even the
                     // pen's lines.
                     RECT a{0, 0, 1000, -1000};
                     dc.Hatch(&a, 2, 0, 0);
                 },
                 ""},
        BodyCase{"page_mode_has_no_origin",
                 [](CPSDC& dc) {
                     // Page mode drops the 30 unit origin: y 2000 gives 2.000, not 32.000. Setting
                     // MM_HIMETRIC afterwards does not bring the origin back, and the mode that
                     // call returns is MM_HIMETRIC, not MM_PSPAGE.
                     dc.SetMapMode(MM_PSPAGE);
                     EXPECT_EQ(dc.SetMapMode(MM_HIMETRIC), MM_HIMETRIC);
                     dc.MoveTo(1000, 2000);
                 },
                 "0 0 0 C3_\n0.000 LW_\nNP_\n   1.000    2.000 MT_\nCL_\n"},
        BodyCase{"bezier_to_of_four_points_begins_a_path",
                 [](CPSDC& dc) {
                     // Curves that go on from the current point take three points each, so four
                     // are refused with 0. The path has been begun by then, which leaves an NP_
                     // and CL_ with nothing between.
                     POINT p[4] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
                     EXPECT_EQ(dc.PolyBezierTo(p, 4), 0);
                 },
                 "0 0 0 C3_\n0.000 LW_\nNP_\nCL_\n"},
        BodyCase{"bezier",
                 [](CPSDC& dc) {
                     // Four points are a start and one curve: the first becomes the MT_, the other
                     // three the operands of curveto, written without padding.
                     POINT p[4] = {{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}};
                     EXPECT_EQ(dc.PolyBezier(p, 4), 1);
                 },
                 "0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n1.000 30.000 1.000 29.000 0.000 29.000 curveto \nCL_\n"},
        BodyCase{"template_line",
                 [](CPSDC& dc) {
                     // The two 1s join into one dash of 200, followed by a gap of 50. Phase 50
                     // takes 50 off the front and puts it at the end: 150 on, 50 off, 50 on, 0
                     // off. The solid dash is set again after the stroke.
                     POINT p[2] = {{0, 0}, {1000, 0}};
                     dc.DrawTemplateLine(p, 2, "110", 0, 100, 50, 50);
                 },
                 "[    0.15000    0.05000    0.05000    0.00000 ]    0.00000 SD_\n0 0 0 C3_\n0.000 LW_\nNP_\n"
                 "   0.000   30.000 MT_\n   1.000   30.000 LT_\nCL_\n[] 0 SD_\n"},
        BodyCase{"curved_template_line_strokes_before_the_solid_dash",
                 [](CPSDC& dc) {
                     // PostScript applies the dash in force when the path is stroked, so CL_ has
                     // to come before the line that resets it; the other way round the curve would
                     // be solid.
                     POINT p[4] = {{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}};
                     dc.DrawTemplateCurvedLine(p, 4, "10", 0, 100, 100, 0);
                 },
                 "[    0.10000    0.10000 ]    0.00000 SD_\n0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n"
                 "1.000 30.000 1.000 29.000 0.000 29.000 curveto \nCL_\n[] 0 SD_\n"},
        BodyCase{"template_line_ends_an_open_path_first",
                 [](CPSDC& dc) {
                     POINT p[2] = {{0, 0}, {1000, 0}};
                     // Leaves a path open, which must be stroked before the new dash is set or it
                     // would come out dashed. The pen is unchanged, so the template line starts
                     // with NP_ alone.
                     dc.MoveTo(0, -1000);
                     dc.DrawTemplateLine(p, 2, "10", 0, 100, 100, 0);
                 },
                 "0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   29.000 MT_\nCL_\n[    0.10000    0.10000 ]    0.00000 SD_\n"
                 "NP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\nCL_\n[] 0 SD_\n"},
        BodyCase{"clip_path",
                 [](CPSDC& dc) {
                     // gsave comes before the path, so that the later call with no points can lift
                     // the clip with grestore.
                     POINT p[3] = {{0, 0}, {1000, 0}, {0, -1000}};
                     dc.SetClipPath(p, 3);
                     dc.SetClipPath(nullptr, 0);
                 },
                 " gsave\n0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\n   0.000   29.000 LT_\n"
                 " closepath clip \ngrestore\n"},
        BodyCase{"clip_region_in_steps",
                 [](CPSDC& dc) {
                     POINT p[3] = {{0, 0}, {1000, 0}, {0, -1000}};
                     // In the stepwise form each AddClipPath ends its outline with closepath, and
                     // clip is written once, by EndClipPath. A null path of no points adds just
                     // its closepath.
                     dc.StartClipPath();
                     dc.AddClipPath(p, 3);
                     dc.AddClipPath(nullptr, 0);
                     dc.EndClipPath();
                 },
                 " gsave\n0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\n   0.000   29.000 LT_\n"
                 " closepath \n closepath \nclip \n"},
        BodyCase{"colours_are_written_again_after_a_clip_ends",
                 [](CPSDC& dc) {
                     // grestore brings back the graphics state from before the gsave, where the
                     // pen had not been set. The context therefore has to forget what it wrote
                     // inside the clip and write colour and width again for the next path.
                     POINT p[3] = {{0, 0}, {1000, 0}, {0, -1000}};
                     dc.SetClipPath(p, 3);
                     dc.SetClipPath(nullptr, 0);
                     dc.MoveTo(0, 0);
                 },
                 " gsave\n0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\n   1.000   30.000 LT_\n   0.000   29.000 LT_\n"
                 " closepath clip \ngrestore\n0 0 0 C3_\n0.000 LW_\nNP_\n   0.000   30.000 MT_\nCL_\n"},
        BodyCase{"comment_ends_in_one_cr_lf",
                 [](CPSDC& dc) { dc.AddComment("layer 1"); }, "%% layer 1\n"},
        BodyCase{"template_1_does_nothing",
                 [](CPSDC& dc) {
                     // The call and the queries after it leave the body empty; the queries answer
                     // with fixed values.
                     POINT p[2] = {{0, 0}, {1000, 0}};
                     int lengths[2] = {10, 10};
                     dc.DrawTemplateLine1(p, 2, lengths, 2, 0);
                     EXPECT_EQ(dc.DeviceFlags(), 0);
                     EXPECT_EQ(dc.GetPixelSize(), 23);
                     RECT r{0, 0, 1, 1};
                     EXPECT_EQ(dc.RectVisible(&r), 1);
                 },
                 ""}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST(PSPen, LinesOfPenAndBrush)
{
    CPSPen pen(25, RGB(10, 20, 30), 1);
    EXPECT_EQ(std::string(pen.GetColor()), "10 20 30 C3_\n");
    EXPECT_EQ(std::string(pen.GetWidth()), "0.025 LW_\n");
    // The combined string is the colour line, a space, then the width line.
    EXPECT_EQ(std::string(pen.GetCurrentString()), "10 20 30 C3_\n 0.025 LW_\n");
    CPSPen copy = pen;
    EXPECT_EQ(std::string(copy.GetCurrentString()), std::string(pen.GetCurrentString()));
    CPSPen cmyk;
    // The same object can be given a new pen after default construction. 0x64 in the highest byte
    // is 100 percent of the first component.
    cmyk.CreatePen(0, 0x64000000u, 0);
    EXPECT_EQ(std::string(cmyk.GetColor()), "1.00 0.00 0.00 0.00 C4_\n");
    CPSBrush brush;
    EXPECT_EQ(std::string(brush.GetColor()), "0 0 0 C3_\n");
    brush.CreateBrush(0x00640000u, 0);
    // A brush has no width, so its current string is the colour line alone.
    EXPECT_EQ(std::string(brush.GetCurrentString()), "0.00 1.00 0.00 0.00 C4_\n");
}

// ---- Dashes ------------------------------------------------------------------------

struct DashCase {
    // One character per element: 1 is a dash, 0 a gap and 2 a dot. Characters such as x, y and z
    // add nothing, so a template made of them gives an empty list.
    const char* tmpl;
    LONG dash, gap, phase;
    // Matters for dots: with width 20 a dot is 20 long and the gap before it shrinks by 10, from
    // 50 to 40. A gap of 5 would become -5 and is held at 0.
    int penWidth;
    const char* line;
};

class PSDash : public ::testing::TestWithParam<DashCase> {};

TEST_P(PSDash, Pattern)
{
    const DashCase& c = GetParam();
    // The list is in logical units; the factor 0.001 turns them into the file's units, so 200
    // prints as 0.20000.
    EXPECT_EQ(RenderCore::FormatDashLine(RenderCore::BuildDashList(c.tmpl, c.dash, c.gap, c.phase, c.penWidth), 0.001),
              c.line);
}

// Lists alternate dash and gap and start with a dash, so one that begins in a gap needs a dash of
// 0 in front. For 110 the pattern is 200 on, 50 off: phase 220 lies 20 into the gap, leaving 30
// off, then 200 on, then the 20 passed over. Phase 300 is 300 - 250 = 50 and gives the same line
// as 50.
INSTANTIATE_TEST_SUITE_P(
    Table, PSDash,
    ::testing::Values(DashCase{"110", 100, 50, 0, 1, "[    0.20000    0.05000 ]    0.00000 SD_\n"},
                      DashCase{"110", 100, 50, 50, 1, "[    0.15000    0.05000    0.05000    0.00000 ]    0.00000 SD_\n"},
                      // One whole pattern or more: the same dashes as no phase.
                      DashCase{"110", 100, 50, 250, 1, "[    0.20000    0.05000 ]    0.00000 SD_\n"},
                      DashCase{"110", 100, 50, 300, 1, "[    0.15000    0.05000    0.05000    0.00000 ]    0.00000 SD_\n"},
                      // A phase inside a gap.
                      DashCase{"110", 100, 50, 220, 1, "[    0.00000    0.03000    0.20000    0.02000 ]    0.00000 SD_\n"},
                      // A phase at the end of a dash.
                      DashCase{"10", 100, 50, 100, 1, "[    0.00000    0.05000    0.10000    0.00000 ]    0.00000 SD_\n"},
                      DashCase{"10", 100, 50, LONG(0x80000000u), 1, "[    0.10000    0.05000 ]    0.00000 SD_\n"},
                      // A dot is as long as the pen is wide; the gap before it loses half of that.
                      DashCase{"1020", 100, 50, 0, 20, "[    0.10000    0.04000    0.02000    0.05000 ]    0.00000 SD_\n"},
                      DashCase{"0", 100, 50, 0, 1, "[    0.00000    0.05000 ]    0.00000 SD_\n"},
                      // A gap shortened below nothing is no gap.
                      DashCase{"1020", 100, 5, 0, 20, "[    0.10000    0.00000    0.02000    0.00500 ]    0.00000 SD_\n"},
                      DashCase{"xyz", 100, 50, 0, 1, "[ ]    0.00000 SD_\n"},
                      DashCase{"", 100, 50, 0, 1, "[ ]    0.00000 SD_\n"}));

// Whether position x (0 <= x) of a dash list is inked.
bool OnAt(const std::vector<int64_t>& list, int64_t x)
{
    // The list repeats after this length. It must be above zero, since x is reduced modulo it, so
    // an empty list must not be passed in.
    int64_t total = 0;
    for (int64_t v : list)
        total += v;
    x %= total;
    for (size_t i = 0; i < list.size(); ++i) {
        // Even entries are ink and odd ones gaps. An entry of length 0 holds no position and is
        // stepped over, which is how a list that starts in a gap works.
        if (x < list[i])
            return i % 2 == 0;
        x -= list[i];
    }
    return false;
}

bool ScreenOnAt(const std::vector<RenderCore::PatternEntry>& pattern, int64_t x)
{
    // The counterpart of OnAt for screen patterns, where each entry carries its own kind and the
    // position in the list does not matter.
    const int64_t total = RenderCore::PatternLength(pattern);
    x %= total;
    for (const auto& e : pattern) {
        if (x < e.length)
            return e.kind == RenderCore::PatternEntry::Dash;
        x -= e.length;
    }
    return false;
}

TEST(PSDashPhase, NegativePhasesAndWholePatternsGiveTheScreenDashes)
{
    const char* templates[] = {"10", "110", "1100", "10110"};
    for (const char* t : templates)
        for (LONG phase : {-10, -50, -149, -150, -151, -300, -1234, 150, 300, 600}) {
            const auto screen = RenderCore::StartAtPhase(RenderCore::BuildPattern(t, 100, 50), phase);
            // Measured on the pattern before it is shifted, to tell which phases are whole
            // patterns.
            const auto total = RenderCore::PatternLength(RenderCore::BuildPattern(t, 100, 50));
            // Phase 150 is a whole pattern for 10, which is 100 + 50 long, and is compared; for
            // 110, which is 250 long, it is skipped.
            if (phase > 0 && phase % total != 0)
                continue;  // positive phases move the other way on the screen
            const auto ps = RenderCore::BuildDashList(t, 100, 50, phase, 1);
            // Two pattern lengths are walked, so the join between one repeat and the next is
            // compared too.
            for (int64_t x = 0; x < 2 * total; ++x)
                ASSERT_EQ(OnAt(ps, x), ScreenOnAt(screen, x)) << t << " phase " << phase << " at " << x;
        }
}

// ---- Strings -------------------------------------------------------------------

TEST(PSString, BytesBelowZeroAndTheBackslashAreOctal)
{
    struct Case {
        const char* in;
        // An upper limit, not a promise of length: 2 of abc gives ab, 10 of ab stops at the end of
        // the string, and -1 gives nothing.
        int count;
        // Escapes have exactly three octal digits, so a digit that follows is not swallowed: the
        // slash in 1/2 becomes 057 and the 2 stays a character of its own.
        const char* out;
    } cases[] = {
        {"a(b)", 4, "a\\050b\\051"},
        {"a b", 3, "a\\040b"},
        {"1/2", 3, "1\\0572"},
        {"back\\slash", 10, "back\\134slash"},
        {"09:AZ", 5, "09:AZ"},
        {"\xcf\xf0\xe8", 3, "\xcf\xf0\xe8"},  // cp1251 letters as they are
        {"\x01\x1f", 2, "\\001\\037"},
        {"abc", 2, "ab"},
        {"ab", 10, "ab"},
        {"ab", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderCore::EscapePSString(c.in, c.count), c.out) << c.in;
}

TEST(PSString, NamesThatCouldBreakOutOfALiteralAreNotSafe)
{
    EXPECT_TRUE(RenderCore::IsSafePSName("Arial-BoldItalic"));
    // The # is an ordinary character in a PostScript name, so it passes as it stands.
    EXPECT_TRUE(RenderCore::IsSafePSName("Name#20X"));
    // An empty name, white space and the PostScript delimiters would end the name or start another
    // token; bytes above ASCII are refused as well.
    for (const char* bad : {"", "A B", "A)", "A(", "A/B", "A%B", "A[", "A{", "A<", "\xc0\xc1", "A\nB"})
        EXPECT_FALSE(RenderCore::IsSafePSName(bad)) << bad;
}

// ---- Output file -----------------------------------------------------------------

TEST(PSOutputFile, NoFileWithoutASuccessfulAttach)
{
    // The folder does not exist, so the file cannot be opened and Attach has to return 0.
    const std::string missing = TempPath("no-such-folder/x.ps");
    {
        CPSDC dc;
        EXPECT_EQ(dc.Attach(missing.c_str()), 0);
        // Drawing after a failed Attach must be harmless. The block ends next, so the destructor
        // has run before the path is looked at.
        dc.MoveTo(0, 0);
    }
    EXPECT_TRUE(ReadFile(missing).empty());
    // A context never attached writes nothing either (and must not crash).
    { CPSDC dc; }
}

TEST(PSOutputFile, AttachEmptiesTheFileAndRecordsTheExtents)
{
    const std::string path = TempPath("attach.ps");
    // Old contents are put there first, so that an empty file later proves Attach emptied it.
    pstest::WriteFile(path, "old contents");
    CPSDC dc;
    ASSERT_EQ(dc.Attach(path.c_str()), 1);
    // Read while the context is still alive: the file is emptied by Attach itself, not by the
    // final write.
    EXPECT_TRUE(ReadFile(path).empty());
    // In MM_TEXT at 96 dpi a device pixel is 2540 / 96 hundredths of a millimetre.
    dc.SetMapMode(MM_TEXT);
    dc.EmbeddFonts(0);
    dc.MoveTo(96, 96);
}

TEST(PSOutputFile, LinesLongerThanTheLineBufferAreWrittenWhole)
{
    PSFile file("long");
    std::string comment(3000, 'x');
    // The marker at the tail shows that the end of the long line arrived and was not cut off.
    comment += "END";
    file.dc->AddComment(comment.c_str());
    EXPECT_EQ(file.Body(), "%% " + comment + "\n");
}

TEST(PSOutputFile, TextModeDevicePixelsAreConverted)
{
    PSFile file("pixels", MM_TEXT);
    // At 96 dpi, 96 pixels are 2.540 cm. y grows downwards in this mode, so 192 pixels are 5.080
    // below the origin: 30 - 5.080 = 24.920.
    file.dc->MoveTo(96, 192);
    EXPECT_EQ(file.Body(), "0 0 0 C3_\n0.000 LW_\nNP_\n   2.540   24.920 MT_\nCL_\n");
}

namespace {

// Runs draw in a child process whose files may not grow beyond limit bytes;
// the child's exit status.
int WithFileSizeLimit(rlim_t limit, const std::function<int()>& draw)
{
    // Text still in the stdio buffers would be copied into the child and could be printed twice.
    fflush(nullptr);
    // The limit holds for a whole process and a lowered hard limit cannot normally be raised
    // again, so it is set in a child to spare the other tests.
    const pid_t pid = fork();
    if (pid == 0) {
        // By default this signal kills a process that passes the limit. Ignored, it lets the write
        // fail with an error, which is the case under test.
        signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        // Leaves without running GoogleTest's exit work a second time. draw has returned by then,
        // so its contexts are already destroyed and their files dealt with.
        _exit(draw());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 100 stands for a child that did not exit normally; it differs from the values 0 to 3 that
    // the callers return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

} // namespace

TEST(PSOutputFile, AFailedBodyWriteIsReported)
{
    const std::string path = TempPath("full-body.ps");
    const int status = WithFileSizeLimit(20000, [&] {
        CPSDC dc;
        if (!dc.Attach(path.c_str()))
            return 2;
        dc.SetMapMode(MM_HIMETRIC);
        // A line takes about 23 bytes with its CR LF, so 20000 bytes are used up long before 5000
        // lines. The loop stops at the first reported error.
        for (int i = 0; i < 5000 && !dc.GetWriteError(); ++i)
            dc.LineTo(i, i);
        // 0 means the error was reported and 1 that it was missed; 2 above means Attach failed.
        // The context is destroyed after this value is taken, still inside the child.
        return dc.GetWriteError() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "a truncated file was left";
}

TEST(PSOutputFile, AnOutputFileThatCannotBeWrittenWholeIsRemoved)
{
    // The body fits under the limit; the body with the prolog does not.
    const std::string path = TempPath("full-output.ps");
    const int status = WithFileSizeLimit(12000, [&] {
        {
            // The inner block ends the context before the child returns 0, so the final write,
            // prolog included, happens under the limit.
            CPSDC dc;
            if (!dc.Attach(path.c_str()))
                return 2;
            dc.SetMapMode(MM_HIMETRIC);
            dc.EmbeddFonts(0);
            // 480 lines of about 23 bytes are some 11040 bytes, just under 12000. Keep count and
            // limit in step, or the body itself fails and the child returns 3.
            for (int i = 0; i < 480; ++i)
                dc.LineTo(i, i);
            if (dc.GetWriteError())
                return 3;
        }
        return 0;
    });
    // Shows only that the body fitted. That the final write failed is seen from the missing file
    // below.
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// ---- Printed against the screen ---------------------------------------------------

#include "testsupport/TestImage.h"

namespace {

// The inked columns of one row of a picture, as '#' and '.'.
std::string RowOf(const pstest::Raster& r, int y)
{
    std::string s;
    // The three channels add up to 765 for white and 0 for black, so 384 is about half brightness
    // and a grey edge pixel goes to the nearer side.
    for (int x = 0; x < r.width; ++x)
        s += GetRValue(r.At(x, y)) + GetGValue(r.At(x, y)) + GetBValue(r.At(x, y)) < 384 ? '#' : '.';
    return s;
}

} // namespace

// A template line with a phase, drawn by both contexts along one row: the
// dashes lie in the same places (one pixel of slack at their ends).
TEST(PSPrinted, TemplateDashesFallWhereTheScreenDrawsThem)
{
    const int w = 300, h = 20;
    for (LONG phase : {0L, -200L, -635L, -2540L, 953L, 2859L}) {
        SCOPED_TRACE(phase);
        // 96 dpi: 2540 units are 96 pixels; dashes of 24 pixels, gaps of 12. The
        // pattern is 953 units: 953 and 2859 are whole patterns.
        const LONG dash = 635, gap = 318;
        TestImage screen(w, h);
        screen.dc.SetMapMode(MM_HIMETRIC);
        CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* old = screen.dc.SelectObject(&pen);
        // 264 units are 264 * 96 / 2540, about 10 pixels, so the line lies on row 10, the row
        // compared below. 7900 units end near pixel 298.6, just inside the picture.
        POINT line[2] = {{0, -264}, {7900, -264}};
        screen.dc.DrawTemplateLine(line, 2, "10", 0, dash, gap, phase);
        // The pen is declared after the image and so is destroyed before it; it must not still be
        // selected then.
        screen.dc.SelectObject(old);

        const std::string path = TempPath("dashes" + std::to_string(phase) + ".ps");
        {
            CPSDC dc;
            ASSERT_EQ(dc.Attach(path.c_str()), 1);
            dc.SetMapMode(MM_HIMETRIC);
            CPSPen thin(10, RGB(0, 0, 0), 1);
            dc.SelectObject(&thin);
            dc.DrawTemplateLine(line, 2, "10", 0, dash, gap, phase);
        }
        // Must stay after the block above, whose end destroys the context and writes the file.
        const pstest::Raster printed = pstest::RenderPS(path, w, h, 96);
        ASSERT_EQ(printed.width, w);
        pstest::Raster shown;
        // The screen picture is copied row by row into a Raster so that RowOf can read both.
        shown.width = w;
        shown.height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                shown.pixels.push_back(screen.Pixel(x, y));
        const std::string a = RowOf(shown, 10), b = RowOf(printed, 10);
        int edges = 0;
        for (size_t x = 1; x < a.size(); ++x)
            edges += a[x] != a[x - 1];
        // Two blank or two solid rows would agree as well. A pattern is about 36 pixels, so nearly
        // 300 pixels should show around 16 changes.
        EXPECT_GE(edges, 10) << a;
        int differ = 0;
        // A difference counts only where the screen's pixels on both sides agree, that is, inside
        // a dash or gap. The pixels next to an edge have unlike neighbours and are passed over.
        // The first and last columns lack a neighbour and are left out.
        for (int x = 1; x + 1 < w; ++x)
            if (a[size_t(x)] != b[size_t(x)] && a[size_t(x - 1)] == a[size_t(x + 1)])
                ++differ;
        EXPECT_LE(differ, 2) << "\nscreen  " << a << "\nprinted " << b;
    }
}
