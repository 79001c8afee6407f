// Line templates: the pattern started at a phase, the walk along a polyline,
// and the lines as they come out in pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TemplatePattern.h"
#include "testsupport/TestImage.h"

namespace {

using RenderCore::PatternEntry;
using RenderCore::TemplatePath;

// The path as text: "M0,0 L30,0 M50,0 ...".
std::string Describe(const TemplatePath& path)
{
    std::string s;
    for (size_t i = 0; i < path.pts.size(); ++i) {
        if (!s.empty())
            s += ' ';
        s += path.types[i] == PT_MOVETO ? 'M' : 'L';
        s += std::to_string(path.pts[i].x) + "," + std::to_string(path.pts[i].y);
    }
    return s;
}

TemplatePath Walk(const std::vector<POINT>& pts, const char* tmpl, int offset, LONG dash, LONG gap, LONG phase)
{
    TemplatePath path;
    std::vector<PatternEntry> pattern = RenderCore::BuildPattern(tmpl, dash, gap);
    RenderCore::WalkTemplate(pts.data(), int(pts.size()), offset, RenderCore::StartAtPhase(pattern, phase), path);
    return path;
}

struct PhaseCase {
    LONG phase;
    const char* path;  // dashes along a 100-unit line
};

TEST(TemplateLine, PhaseShiftsTheDashes)
{
    // Template "10", dash 30, gap 20.
    const PhaseCase cases[] = {
        {0, "M0,0 L30,0 M50,0 L80,0"},
        {10, "M0,0 M10,0 L40,0 M50,0 M60,0 L90,0"},
        {20, "M0,0 M20,0 L50,0 M70,0 L100,0"},
        {-10, "M0,0 L20,0 M40,0 L50,0 L70,0 M90,0 L100,0"},
        {60, "M0,0 M10,0 L40,0 M50,0 M60,0 L90,0"},
        {-60, "M0,0 L20,0 M40,0 L50,0 L70,0 M90,0 L100,0"},
        {50, "M0,0 L30,0 M50,0 L80,0"},
    };
    for (const PhaseCase& c : cases)
        EXPECT_EQ(Describe(Walk({{0, 0}, {100, 0}}, "10", 0, 30, 20, c.phase)), c.path) << c.phase;
}

TEST(TemplateLine, DotsSitOnTheLineThroughThem)
{
    TemplatePath path = Walk({{0, 0}, {100, 0}}, "12", 0, 30, 20, 0);
    EXPECT_EQ(Describe(path), "M0,0 L30,0 L60,0 L90,0 L100,0");
    ASSERT_EQ(path.dots.size(), 3u);
    EXPECT_EQ(CPoint(path.dots[0]), CPoint(30, 0));
    EXPECT_EQ(CPoint(path.dots[1]), CPoint(60, 0));
    EXPECT_EQ(CPoint(path.dots[2]), CPoint(90, 0));
}

TEST(TemplateLine, DashRunsOnAroundAVertex)
{
    // The second dash starts at 50 on the first leg and ends 20 up the second.
    TemplatePath path = Walk({{0, 0}, {60, 0}, {60, 100}}, "10", 0, 30, 20, 0);
    EXPECT_EQ(Describe(path), "M0,0 L30,0 M50,0 L60,0 L60,20 M60,40 L60,70 M60,90 L60,100");
}

TEST(TemplateLine, OffsetShiftsEachSegmentToItsLeft)
{
    TemplatePath path = Walk({{0, 0}, {100, 0}}, "10", 10, 30, 20, 0);
    EXPECT_EQ(Describe(path), "M0,10 L30,10 M50,10 L80,10");
    // A first segment of no length gives no direction; the start follows the next one.
    path = Walk({{0, 0}, {0, 0}, {0, 100}}, "10", 10, 30, 20, 0);
    EXPECT_EQ(Describe(path), "M-10,0 L-10,30 M-10,50 L-10,80");
}

TEST(TemplateLine, LeadingDotStartsTheFollowingDashAtTheLineStart)
{
    TemplatePath path = Walk({{0, 0}, {100, 0}}, "21", 0, 40, 0, 0);
    EXPECT_EQ(Describe(path), "M0,0 L40,0 L80,0 L100,0");
    ASSERT_EQ(path.dots.size(), 3u);
    EXPECT_EQ(CPoint(path.dots[0]), CPoint(0, 0));
}

TEST(TemplateLine, PatternWithoutLengthIsRefused)
{
    // Dash and gap lengths summing to zero must neither divide by zero nor loop.
    for (const char* tmpl : {"10", "22", "1020"}) {
        std::vector<PatternEntry> pattern = RenderCore::BuildPattern(tmpl, 0, 0);
        EXPECT_EQ(RenderCore::PatternLength(pattern), 0) << tmpl;
        EXPECT_EQ(RenderCore::StartAtPhase(pattern, 17).size(), pattern.size()) << tmpl;
        TemplatePath path;
        RenderCore::WalkTemplate(std::vector<POINT>{{0, 0}, {100, 0}}.data(), 2, 0, pattern, path);
        EXPECT_TRUE(path.pts.empty()) << tmpl;
    }
    TestImage image(120, 20);
    POINT pts[] = {{10, 10}, {110, 10}};
    image.dc.DrawTemplateLine(pts, 2, "10", 0, 0, 0, 7);
    int zeros[] = {0, 0, 0};
    image.dc.DrawTemplateLine1(pts, 2, zeros, 3, 0);
    // The offset dash walk falls back to the plain polyline.
    EXPECT_EQ(Row(image, kBlack, 10, 10, 110), std::string(100, '#'));
}

TEST(TemplateLine, UnknownCharactersAddNothing)
{
    std::vector<PatternEntry> pattern = RenderCore::BuildPattern("1x03", -30, -20);
    ASSERT_EQ(pattern.size(), 2u);
    EXPECT_EQ(pattern[0].kind, PatternEntry::Dash);
    EXPECT_EQ(pattern[0].length, 30);
    EXPECT_EQ(pattern[1].kind, PatternEntry::Gap);
    EXPECT_EQ(pattern[1].length, 20);
}

// ---- In pixels -----------------------------------------------------------------

TEST(TemplateLine, PixelsOfAPhasedDashAlongAStraightLine)
{
    TestImage image(120, 40);
    POINT line1[] = {{10, 10}, {110, 10}};
    POINT line2[] = {{10, 30}, {110, 30}};
    image.dc.DrawTemplateLine(line1, 2, "10", 0, 30, 20, 0);
    image.dc.DrawTemplateLine(line2, 2, "10", 0, 30, 20, -10);
    image.Save("template_phase", 4);
    // Lines exclude their last pixel, as the framework draws them.
    EXPECT_EQ(Row(image, kBlack, 10, 10, 110),
              std::string(30, '#') + std::string(20, '.') + std::string(30, '#') + std::string(20, '.'));
    EXPECT_EQ(Row(image, kBlack, 30, 10, 110), std::string(20, '#') + std::string(20, '.') + std::string(30, '#') +
                                                   std::string(20, '.') + std::string(10, '#'));
}

TEST(TemplateLine, PolylineWithDotsInPixels)
{
    TestImage image(140, 120);
    CPen pen(PS_SOLID, 5, kBlue);
    CPen* old = image.dc.SelectObject(&pen);
    POINT pts[] = {{10, 20}, {120, 20}, {120, 110}};
    image.dc.DrawTemplateLine(pts, 3, "1020", 0, 25, 10, 0);
    image.dc.SelectObject(old);
    image.Save("template_polyline_dots", 3);
    // Pattern: dash 25, gap 10, dot, gap 10 (45 per cycle). Dots at 35 and 80 on
    // the first leg and at 15 and 60 on the second (leg 1 is 110 long).
    EXPECT_EQ(image.Pixel(10 + 35, 20), kBlue);
    EXPECT_EQ(image.Pixel(10 + 35 - 4, 20), kWhite);
    EXPECT_EQ(image.Pixel(10 + 35 + 4, 20), kWhite);
    EXPECT_EQ(image.Pixel(120, 20 + 15), kBlue);
    EXPECT_EQ(image.Pixel(120, 20 + 60), kBlue);
    EXPECT_EQ(image.Pixel(120, 20 + 60 - 5), kWhite);
    // The dash that starts 100 along the first leg runs 5 up the second.
    EXPECT_EQ(image.Pixel(115, 20), kBlue);
    EXPECT_EQ(image.Pixel(120, 23), kBlue);
    EXPECT_EQ(image.Pixel(60, 20), kBlue);
    EXPECT_EQ(image.Pixel(50, 20), kWhite);
}

TEST(TemplateLine, WithoutTemplateTheWholePolylineIsOnePath)
{
    TestImage image(120, 120);
    const LOGBRUSH black{BS_SOLID, kBlack, 0};
    CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 9, &black);
    CPen* old = image.dc.SelectObject(&pen);
    POINT pts[] = {{20, 100}, {20, 20}, {100, 20}};
    image.dc.DrawTemplateLine(pts, 3, nullptr, 0, 0, 0, 0);
    // A template of one character draws nothing.
    POINT other[] = {{10, 110}, {110, 110}};
    image.dc.DrawTemplateLine(other, 2, "1", 0, 30, 20, 0);
    image.dc.SelectObject(old);
    image.Save("template_none_joined", 3);
    // A mitred join (one path) fills the outer corner.
    EXPECT_EQ(image.Pixel(17, 17), kBlack);
    EXPECT_EQ(image.Pixel(20, 60), kBlack);
    EXPECT_EQ(image.Pixel(60, 20), kBlack);
    EXPECT_EQ(Row(image, kBlack, 110, 0, 120), std::string(120, '.'));
}

TEST(TemplateLine, WithoutTemplateAnOffsetShiftsTheSegmentsLeft)
{
    TestImage image(120, 120);
    POINT pts[] = {{20, 100}, {20, 20}, {100, 20}};
    // The left normal (-dy, dx) of the upward leg points to +x, that of the
    // rightward leg to +y (down the image).
    image.dc.DrawTemplateLine(pts, 3, nullptr, 10, 0, 0, 0);
    image.Save("template_none_offset", 3);
    EXPECT_EQ(image.Pixel(30, 60), kBlack);
    EXPECT_EQ(image.Pixel(20, 60), kWhite);
    EXPECT_EQ(image.Pixel(60, 30), kBlack);
    EXPECT_EQ(image.Pixel(60, 20), kWhite);
    EXPECT_EQ(image.Pixel(30, 30), kBlack);  // the displaced legs meet at their crossing
}

TEST(TemplateLine, OffsetDashWalkFollowsTheMitredPolyline)
{
    TestImage image(140, 140);
    CPen pen(PS_SOLID, 3, kRed);
    CPen* old = image.dc.SelectObject(&pen);
    POINT pts[] = {{20, 120}, {20, 20}, {120, 20}};
    int lengths[] = {30, 10};
    image.dc.DrawTemplateLine1(pts, 3, lengths, 2, -10);
    // The caller's pen is current again.
    EXPECT_EQ(image.dc.GetCurrentPen()->m_hObject, pen.m_hObject);
    image.dc.SelectObject(old);
    image.Save("template1_offset", 3);
    // Offset -10 moves the upward leg to x = 10 and the rightward leg to y = 10;
    // the mitre is at (10, 10) and each mitred leg is 110 long.
    EXPECT_EQ(image.Pixel(10, 100), kRed);
    EXPECT_EQ(image.Pixel(20, 100), kWhite);
    // From (10, 120): dash to 90, gap to 80, dash to 50, gap to 40, dash to the mitre.
    EXPECT_EQ(image.Pixel(10, 115), kRed);
    EXPECT_EQ(image.Pixel(10, 85), kWhite);
    EXPECT_EQ(image.Pixel(10, 75), kRed);
    EXPECT_EQ(image.Pixel(10, 45), kWhite);
    EXPECT_EQ(image.Pixel(10, 20), kRed);
    EXPECT_EQ(image.Pixel(10, 10), kRed);
    // The second leg starts with the gap: 10..20, then a dash 20..50.
    EXPECT_EQ(image.Pixel(16, 10), kWhite);
    EXPECT_EQ(image.Pixel(25, 10), kRed);
    EXPECT_EQ(image.Pixel(48, 10), kRed);
}

} // namespace

namespace {

// A line far longer than the image with a pattern of 5 pixels: only the
// visible repetitions are walked, and they sit where the full walk puts them.
TEST(TemplateLine, LongLinesWalkOnlyTheirVisiblePart)
{
    const LONG far = 1000000000;
    std::vector<POINT> pts{{-far, 10}, {far, 10}, {far, 30}, {-far, 30}};
    std::vector<PatternEntry> pattern = RenderCore::BuildPattern("10", 3, 2);
    const RECT box{-20, -20, 120, 60};
    TemplatePath clipped;
    RenderCore::WalkTemplate(pts.data(), int(pts.size()), 0, pattern, clipped, &box);
    EXPECT_LT(clipped.pts.size(), 200u);

    // Dash pixels at x where (x + far) mod 5 < 3 on the way out, and on the way
    // back (the walk is 2 * far + 20 along when it reaches x = far) where
    // (far - x + 20) mod 5 < 3.
    TestImage image(100, 40);
    image.dc.DrawTemplateLine(pts.data(), int(pts.size()), "10", 0, 3, 2, 0);
    std::vector<int> lengths{3, 2};
    TestImage image1(100, 40);
    image1.dc.DrawTemplateLine1(pts.data(), int(pts.size()), lengths.data(), 2, 0);
    image.Save("template_long_line", 4);
    std::string out, back, backFilled;
    for (int x = 0; x < 100; ++x) {
        out += (int64_t(x) + far) % 5 < 3 ? '#' : '.';
        back += (int64_t(far) - x + 20) % 5 < 3 ? '#' : '.';
        // The offset walk's flat-ended pen fills the dash's span [X - 3, X] going
        // left, one pixel further left than the one-pixel pen's X - 2 .. X.
        backFilled += (int64_t(far) - x - 1 + 20) % 5 < 3 ? '#' : '.';
    }
    EXPECT_EQ(Row(image, kBlack, 10, 0, 100), out);
    EXPECT_EQ(Row(image, kBlack, 30, 0, 100), back);
    EXPECT_EQ(Row(image1, kBlack, 10, 0, 100), out);
    EXPECT_EQ(Row(image1, kBlack, 30, 0, 100), backFilled);
}

} // namespace
