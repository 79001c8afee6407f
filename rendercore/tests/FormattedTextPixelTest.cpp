// Formatted text drawn with a real face ("Arial", Liberation Sans) into images:
// where scripts, fractions, underlines and turned text land, and the formatted
// DrawText of the screen context. Pictures go to $NOMRA_TEST_OUTPUT.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "testsupport/TestImage.h"
#include "rendercore/BasicText3.h"
#include "rendercore/ScreenDC.h"

namespace {

const int kSize = 32;

bool Dark(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 384;
}

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    bool Empty() const { return left > right; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    double CentreX() const { return (left + right) / 2.0; }
    void Add(int x, int y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

std::vector<std::vector<bool>> Ink(const TestImage& image)
{
    std::vector<std::vector<bool>> ink(size_t(image.height), std::vector<bool>(size_t(image.width)));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ink[size_t(y)][size_t(x)] = Dark(image.Pixel(x, y));
    return ink;
}

Box InkBox(const std::vector<std::vector<bool>>& ink, int x0 = 0, int x1 = INT_MAX, int y0 = 0, int y1 = INT_MAX)
{
    Box box;
    for (int y = y0; y < std::min<int>(y1, int(ink.size())); ++y)
        for (int x = x0; x < std::min<int>(x1, int(ink[0].size())); ++x)
            if (ink[size_t(y)][size_t(x)])
                box.Add(x, y);
    return box;
}

// The glyphs of a line as runs of columns holding ink, left to right.
std::vector<Box> Glyphs(const std::vector<std::vector<bool>>& ink)
{
    std::vector<Box> glyphs;
    const int w = int(ink[0].size());
    int x = 0;
    while (x < w) {
        Box column = InkBox(ink, x, x + 1);
        if (column.Empty()) {
            ++x;
            continue;
        }
        int end = x;
        while (end < w && !InkBox(ink, end, end + 1).Empty())
            ++end;
        glyphs.push_back(InkBox(ink, x, end));
        x = end;
    }
    return glyphs;
}

// An image with "Arial" of the test's size selected, the text sized on it.
struct Scene {
    Scene(int w, int h, const char* markup) : image(w, h), text(markup, CString("Arial"))
    {
        LOGFONT lf{};
        lf.lfHeight = -kSize;
        lf.lfCharSet = RUSSIAN_CHARSET;
        std::strcpy(lf.lfFaceName, "Arial");
        font.CreateFontIndirect(&lf);
        old = image.dc.SelectObject(&font);
        text.SetSize(&image.dc, kSize);
    }
    ~Scene() { image.dc.SelectObject(old); }
    TestImage image;
    CFont font;
    CFont* old = nullptr;
    CBasicText3 text;
};

TEST(FormattedTextPixels, SuperscriptSitsHighAtHalfSize)
{
    Scene s(120, 50, "x^2");
    s.text.PaintText(&s.image.dc, 10, 5, 0, 0);
    s.image.Save("formatted_x2", 4);
    std::vector<Box> g = Glyphs(Ink(s.image));
    ASSERT_EQ(g.size(), 2u);
    // The 2 is a digit of a 16-pixel font: about 11 pixels high, its top near
    // the line's top, its foot well above the baseline of x.
    EXPECT_GE(g[1].Height(), 9);
    EXPECT_LE(g[1].Height(), 13);
    EXPECT_LE(g[1].top, 5 + 5);
    EXPECT_LT(g[1].bottom, g[0].bottom - 8);
}

TEST(FormattedTextPixels, SubscriptIsLoweredAndTheTextComesBack)
{
    Scene s(150, 60, "H_2O");
    s.text.PaintText(&s.image.dc, 10, 5, 0, 0);
    s.image.Save("formatted_h2o", 4);
    std::vector<Box> g = Glyphs(Ink(s.image));
    ASSERT_EQ(g.size(), 3u);
    const Box &h = g[0], &two = g[1], &o = g[2];
    // A digit of a 19-pixel font (0.6 of 32) on a line 20 pixels (0.65 of 32)
    // lower: its foot about 20 + 17 - 29 = 8 pixels below the baseline of H.
    EXPECT_GE(two.Height(), 12);
    EXPECT_LE(two.Height(), 16);
    EXPECT_GE(two.bottom - h.bottom, 6);
    EXPECT_LE(two.bottom - h.bottom, 10);
    EXPECT_GE(two.top - h.top, 14);
    // O is back on the first baseline at full height (its overshoot aside).
    EXPECT_LE(std::abs(o.bottom - h.bottom), 1);
    EXPECT_GE(o.Height(), h.Height() - 1);
}

TEST(FormattedTextPixels, ScriptAfterAnOverhangingLetter)
{
    Scene s(200, 60, "J_2bt");
    s.text.PaintText(&s.image.dc, 10, 5, 0, 0);
    s.image.Save("formatted_j2bt", 4);
    std::vector<Box> g = Glyphs(Ink(s.image));
    ASSERT_EQ(g.size(), 4u);
    EXPECT_GE(g[1].bottom, g[0].bottom + 6);           // the 2 below J
    EXPECT_LE(std::abs(g[2].bottom - g[0].bottom), 1);  // b on the baseline
    EXPECT_LE(std::abs(g[3].bottom - g[0].bottom), 1);  // t too
    EXPECT_GT(g[1].left, g[0].right);                   // nothing overlaps
    EXPECT_GT(g[2].left, g[1].right);
}

TEST(FormattedTextPixels, FractionCentredOverItsBar)
{
    Scene s(120, 60, "\\frac{1}{23}");
    s.text.PaintText(&s.image.dc, 10, 5, 0, 0);
    s.image.Save("formatted_frac", 4);
    const auto ink = Ink(s.image);
    TEXTMETRIC tm{};
    s.image.dc.GetTextMetrics(&tm);
    const int lineHeight = int(tm.tmHeight + tm.tmExternalLeading);
    // The bar: one row of ink at half the line height.
    const int barY = 5 + lineHeight / 2;
    const Box bar = InkBox(ink, 0, INT_MAX, barY, barY + 1);
    ASSERT_FALSE(bar.Empty());
    EXPECT_TRUE(InkBox(ink, bar.left, bar.right + 1, barY - 1, barY).Empty() ||
                InkBox(ink, bar.left, bar.right + 1, barY + 1, barY + 2).Empty());
    const Box one = InkBox(ink, 0, INT_MAX, 0, barY);
    const Box below = InkBox(ink, 0, INT_MAX, barY + 1);
    ASSERT_FALSE(one.Empty());
    ASSERT_FALSE(below.Empty());
    // The bar spans the wider part, 23, and starts where it starts.
    EXPECT_LE(std::abs(bar.left - 10), 2);
    EXPECT_GE(bar.Width(), below.Width());
    // 1 centred over 23 (the digit 1's ink leans right in its cell).
    EXPECT_LE(std::abs(one.CentreX() - below.CentreX()), 3.0);
}

TEST(FormattedTextPixels, UnderlineRunsUnderThePiece)
{
    Scene s(150, 60, "\\ul{abc} d");
    s.text.PaintText(&s.image.dc, 10, 5, 0, 0);
    s.image.Save("formatted_underline", 4);
    const auto ink = Ink(s.image);
    TEXTMETRIC tm{};
    s.image.dc.GetTextMetrics(&tm);
    const int y = 5 + int(tm.tmHeight + tm.tmExternalLeading);
    const Box line = InkBox(ink, 0, INT_MAX, y, y + 1);
    ASSERT_FALSE(line.Empty());
    const CSize abc = s.image.dc.GetTextExtent(CString("abc"));
    EXPECT_EQ(line.left, 10);
    EXPECT_EQ(line.right, 10 + abc.cx - 1);
}

TEST(FormattedTextPixels, TurnedTextRunsAlongItsGlyphs)
{
    // Read upward from (20, 150): every piece, the superscript too, lies above
    // the origin in the column to its right.
    Scene s(60, 170, "ab x^2 cd");
    s.text.PaintText(&s.image.dc, 20, 150, 90, 0);
    s.image.Save("formatted_turned", 3);
    const Box box = InkBox(Ink(s.image));
    ASSERT_FALSE(box.Empty());
    SIZE size{0, 0};
    s.text.GetExtent(&s.image.dc, size, 0);
    EXPECT_GE(box.left, 19);
    EXPECT_LE(box.right, 20 + int(size.cy));
    EXPECT_LE(box.bottom, 151);
    EXPECT_GE(box.top, 150 - int(size.cx) - 2);
    EXPECT_GT(box.Height(), 2 * box.Width());
}

TEST(FormattedTextPixels, TurnedTextCentredInARectangleInHimetric)
{
    Scene s(120, 240, "H_2O ab");
    CScreenDC& dc = s.image.dc;
    dc.SetMapMode(MM_HIMETRIC);
    s.text.SetSize(&dc, 500);   // 5 mm capitals
    // A rectangle 25 mm wide and 50 mm high from the top left corner (y up).
    RECT rc{200, -200, 2700, -5200};
    s.text.PaintText(&dc, &rc, DT_CENTER | DT_VCENTER, 90, 0);
    dc.SetMapMode(MM_TEXT);
    s.image.Save("formatted_turned_himetric", 2);
    RECT device = rc;
    {
        dc.SetMapMode(MM_HIMETRIC);
        dc.LPtoDP(&device);
        dc.SetMapMode(MM_TEXT);
    }
    const Box box = InkBox(Ink(s.image));
    ASSERT_FALSE(box.Empty());
    // Inside the rectangle, read upward, centred both ways.
    EXPECT_GE(box.left, device.left);
    EXPECT_LE(box.right, device.right);
    EXPECT_GE(box.top, device.top);
    EXPECT_LE(box.bottom, device.bottom);
    EXPECT_GT(box.Height(), box.Width());
    EXPECT_LE(std::abs(box.CentreX() - (device.left + device.right) / 2.0), 6.0);
    EXPECT_LE(std::abs((box.top + box.bottom) / 2.0 - (device.top + device.bottom) / 2.0), 6.0);
}

TEST(FormattedTextPixels, CapitalHeightInHimetric)
{
    TestImage image(10, 10);
    CScreenDC& dc = image.dc;
    dc.SetMapMode(MM_HIMETRIC);
    CBasicText3 text("Ель", CString("Arial"));
    text.SetSize(&dc, 500);
    // The capital Е of the font the text made is 500 units high.
    LOGFONT lf = text.GetBaseFont();
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    ASSERT_NE(dc.GetGlyphOutline(BYTE(text.GetText()[0]), GGO_METRICS, &gm, 0, nullptr, &identity), GDI_ERROR);
    dc.SelectObject(old);
    EXPECT_NEAR(int(gm.gmBlackBoxY), 500, 10);
    EXPECT_EQ(text.GetSize(), int(-lf.lfHeight));
    dc.SetMapMode(MM_TEXT);
}

TEST(FormattedTextPixels, ExtentMatchesTheFontsAdvances)
{
    Scene s(10, 10, "x^2 H_2O");
    SIZE size{0, 0};
    s.text.GetExtent(&s.image.dc, size, 0);
    auto advance = [&](const char* str, int height) {
        LOGFONT lf = s.text.GetBaseFont();
        lf.lfHeight = height;
        CFont f;
        f.CreateFontIndirect(&lf);
        CFont* old = s.image.dc.SelectObject(&f);
        int w = int(s.image.dc.GetTextExtent(CString(str)).cx);
        s.image.dc.SelectObject(old);
        return w;
    };
    const int want = advance("x", -32) + advance("2", -16) + advance(" ", -32) + advance("H", -32) +
                     advance("2", -19) + advance("O", -32);
    EXPECT_EQ(size.cx, want);
    TEXTMETRIC tm{};
    s.image.dc.GetTextMetrics(&tm);
    EXPECT_EQ(size.cy, tm.tmHeight + tm.tmExternalLeading);
}

TEST(FormattedTextPixels, FormattedDrawTextOfTheScreenContext)
{
    Scene s(200, 100, "");
    CScreenDC& dc = s.image.dc;
    RECT rc{10, 10, 190, 10};
    const char* markup = "H_2O \\frac{1}{2}";
    const int h = dc.DrawText(markup, int(std::strlen(markup)), &rc, DT_FORMATTEDTEXT | DT_WORDBREAK | DT_CALCRECT);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(h, tm.tmHeight + tm.tmExternalLeading);
    EXPECT_EQ(rc.bottom, 10 + h);
    EXPECT_EQ(rc.right, 190);
    EXPECT_TRUE(InkBox(Ink(s.image)).Empty()) << "measuring draws nothing";

    // A markup error while measuring draws nothing either; painting shows it.
    RECT bad{10, 10, 190, 10};
    dc.DrawText("\\frac{a}", 8, &bad, DT_FORMATTEDTEXT | DT_CALCRECT);
    EXPECT_TRUE(InkBox(Ink(s.image)).Empty());

    rc.bottom = 60;
    dc.DrawText(markup, int(std::strlen(markup)), &rc, DT_FORMATTEDTEXT | DT_WORDBREAK | DT_CENTER);
    s.image.Save("formatted_drawtext", 3);
    const Box box = InkBox(Ink(s.image));
    ASSERT_FALSE(box.Empty());
    EXPECT_LE(std::abs(box.CentreX() - 100.0), 4.0);
    EXPECT_GE(box.top, 10);
}

TEST(FormattedTextPixels, FormattedDrawTextTurnsByTheFontsEscapementInDegrees)
{
    TestImage image(80, 200);
    CScreenDC& dc = image.dc;
    LOGFONT lf{};
    lf.lfHeight = -kSize;
    lf.lfEscapement = lf.lfOrientation = 900;   // tenths: 90 degrees
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    RECT rc{10, 10, 70, 190};
    dc.DrawText("H_2O ab", 7, &rc, DT_FORMATTEDTEXT | DT_CENTER);
    dc.SelectObject(old);
    image.Save("formatted_drawtext_turned", 2);
    const Box box = InkBox(Ink(image));
    ASSERT_FALSE(box.Empty());
    // Read upward inside the rectangle, centred along its height.
    EXPECT_GT(box.Height(), 2 * box.Width());
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 70);
    EXPECT_GE(box.top, 10);
    EXPECT_LE(box.bottom, 190);
    EXPECT_LE(std::abs((box.top + box.bottom) / 2.0 - 100.0), 6.0);
}

TEST(FormattedTextPixels, ErrorMessagePaintedInPlaceOfTheText)
{
    Scene s(900, 50, "ab \\frac{a}");
    s.text.PaintText(&s.image.dc, 5, 5, 0, 0);
    s.image.Save("formatted_error", 1);
    const Box box = InkBox(Ink(s.image));
    ASSERT_FALSE(box.Empty());
    const CSize ab = s.image.dc.GetTextExtent(CString("ab "));
    // "ab " and then the message, far wider than the markup.
    EXPECT_GT(box.Width(), 10 * ab.cx);
}

} // namespace
