// The sample's signs as a map maker reads them in the symbol list (80 x 50 at
// scale 1) and enlarged (scale 4): pixel rules for the signs that read badly
// once, each naming what the sign must show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OpenSample.h"
#include "SymbolPicture.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "testsupport/Output.h"
#include "testsupport/Picture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The field of one picture (the bitmap without its two-pixel margin).
struct Field {
    int width = 0, height = 0;
    std::vector<COLORREF> px;
    int bitmapWidth = 0;

    COLORREF At(int x, int y) const { return px[size_t(y) * size_t(bitmapWidth) + size_t(x)]; }
    bool Ink(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && At(x, y) != kWhite;
    }
    // Inked pixels of column x between two rows.
    int Thickness(int x, int from, int to) const
    {
        int n = 0;
        for (int y = from; y <= to; ++y)
            n += Ink(x, y);
        return n;
    }
};

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Groups of ink pixels that touch (8 neighbours), each with its box and size.
struct Component {
    Box box;
    int pixels = 0;
};

std::vector<Component> Components(const Field& f, const std::function<bool(int, int)>& ink)
{
    std::vector<int> seen(size_t(f.width) * size_t(f.height), 0);
    std::vector<Component> out;
    for (int y0 = 0; y0 < f.height; ++y0)
        for (int x0 = 0; x0 < f.width; ++x0) {
            if (seen[size_t(y0) * f.width + x0] || !ink(x0, y0))
                continue;
            Component c;
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            seen[size_t(y0) * f.width + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                c.box.Add(x, y);
                ++c.pixels;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= f.width || ny >= f.height)
                            continue;
                        int& s = seen[size_t(ny) * f.width + nx];
                        if (!s && ink(nx, ny)) {
                            s = 1;
                            stack.emplace_back(nx, ny);
                        }
                    }
            }
            out.push_back(c);
        }
    return out;
}

class SampleSigns : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_library = sampletest::OpenSampleLibrary().release();
        ASSERT_NE(s_library, nullptr);
    }
    static void TearDownTestSuite()
    {
        delete s_library;
        s_library = nullptr;
    }

    // The picture of a symbol at scale 1 (80 x 50) or enlarged (scale times
    // larger both ways), written for a person to look at.
    static Field Picture(UINT code, int scale = 1)
    {
        const int w = 80 * scale, h = 50 * scale;
        sample::SymbolPicture p(w, h);
        p.Paint(s_library->GetSymbol(code), double(scale));
        Field f;
        f.px = p.Pixels();
        f.bitmapWidth = w;
        f.width = w - 2;
        f.height = h - 2;
        testsupport::WritePng(
            testsupport::OutputPath("sign-" + std::to_string(code) + "-s" + std::to_string(scale) + ".png"),
            testsupport::Picture{w, h, f.px});
        return f;
    }

    // The rows of a horizontal line through the middle of the picture, read in
    // column x: the inked run that covers the middle row or lies next to it.
    static std::pair<int, int> LineRows(const Field& f, int x)
    {
        int mid = f.height / 2;
        while (mid < f.height && !f.Ink(x, mid) && mid < f.height / 2 + 2)
            ++mid;
        if (!f.Ink(x, mid))
            mid = f.height / 2 - 1;
        int top = mid, bottom = mid;
        while (f.Ink(x, top - 1))
            --top;
        while (f.Ink(x, bottom + 1))
            ++bottom;
        return {top, bottom};
    }

    static Nomra::CNomra32Library* s_library;
};

Nomra::CNomra32Library* SampleSigns::s_library = nullptr;

} // namespace

// Every composite's fill keeps inside the box of its outline, also where
// tiles or elements would run past the field's right and bottom edges.
TEST_F(SampleSigns, CompositeFillsStayInsideTheirOutline)
{
    for (const auto& [code, unused] : s_library->m_symbols) {
        auto* composite = dynamic_cast<Nomra::CCompositeSymbolInfo*>(s_library->GetSymbol(code));
        if (!composite || !composite->GetOutlineSymbol())
            continue;
        const COLORREF outline = composite->GetOutlineSymbol()->GetColor();
        for (int scale : {1, 4}) {
            const Field f = Picture(code, scale);
            Box box;
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x)
                    if (f.At(x, y) == outline)
                        box.Add(x, y);
            ASSERT_GT(box.right, box.left) << code;
            int outside = 0;
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x)
                    outside += f.Ink(x, y) && f.At(x, y) != outline &&
                               (x < box.left || x > box.right || y < box.top || y > box.bottom);
            EXPECT_EQ(outside, 0) << code << " at scale " << scale;
        }
    }
}

TEST_F(SampleSigns, AreaWithoutFillShowsItsOutline)
{
    const Field f = Picture(3236);
    int outline = 0;
    for (COLORREF c : f.px)
        outline += c == RGB(0, 0, 0);
    EXPECT_GT(outline, 2 * (70 + 40));
}

// The plunging axis: one line of even width with the arrowhead's tip at its end.
TEST_F(SampleSigns, PlungeArrowheadEndsTheLineWhichKeepsItsWidth)
{
    for (int scale : {1, 4}) {
        const Field f = Picture(2022, scale);
        const auto [top, bottom] = LineRows(f, 3 * scale);
        const int width = bottom - top + 1;
        int lastLine = 0, lastHead = 0;
        for (int x = 0; x < f.width; ++x) {
            const int t = f.Thickness(x, top - 8 * scale, bottom + 8 * scale);
            if (t > 0)
                lastLine = x;
            if (t > width)
                lastHead = x;
            if (x < f.width * 3 / 4)
                EXPECT_EQ(t, width) << "column " << x << " at scale " << scale;
        }
        // Only the head's narrow tip may run on past its last wide column.
        EXPECT_GE(lastHead, lastLine - 3 * scale) << "the head ends before the line at scale " << scale;
    }
}

// The flexure's end ticks with their balls at both ends, at the list's size too.
TEST_F(SampleSigns, FlexureShowsBothEndMarkersAtScaleOne)
{
    const Field f = Picture(2023);
    const auto [top, bottom] = LineRows(f, 20);
    auto above = [&](int from, int to) {
        int n = 0;
        for (int x = from; x <= to; ++x)
            n += f.Thickness(x, 0, top - 1);
        return n;
    };
    EXPECT_GE(above(0, 4), 6) << "start marker";
    EXPECT_GE(above(f.width - 5, f.width - 1), 6) << "end marker";
}

// The reverse fault's 45-degree ticks cross the line: each shows on both sides.
TEST_F(SampleSigns, ReverseFaultTicksReachBothSidesOfTheLine)
{
    const Field f = Picture(2016);
    const auto [top, bottom] = LineRows(f, 40);
    // Ticks cut by the field's ends are left out.
    auto inner = [&](std::vector<Component> all) {
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](const Component& c) { return c.box.left == 0 || c.box.right == f.width - 1; }),
                  all.end());
        return all;
    };
    const auto ticksAbove = inner(Components(f, [&](int x, int y) { return y < top && f.Ink(x, y); }));
    const auto ticksBelow = inner(Components(f, [&](int x, int y) { return y > bottom && f.Ink(x, y); }));
    ASSERT_GE(ticksBelow.size(), 3u);
    ASSERT_GE(ticksAbove.size(), 3u);
    for (const Component& c : ticksAbove)
        EXPECT_GE(c.pixels, 2) << "a tick shows one pixel above the line at x " << c.box.left;
    for (const Component& c : ticksBelow)
        EXPECT_GE(c.pixels, 2) << "a tick shows one pixel below the line at x " << c.box.left;
}

// Fold axes: the axis keeps the line's own width under its arrows; only the
// arrows' shafts and heads stand beside it.
TEST_F(SampleSigns, FoldAxesKeepOneWidthUnderTheirArrows)
{
    for (UINT code : {2020u, 2021u}) {
        const Field f = Picture(code);
        // The line's own rows, where it is thinnest.
        int thinnest = 0, thickness = 1 << 30;
        for (int x = 0; x < f.width; ++x) {
            const int t = f.Thickness(x, f.height / 2 - 4, f.height / 2 + 4);
            if (t > 0 && t < thickness) {
                thickness = t;
                thinnest = x;
            }
        }
        const auto [top, bottom] = LineRows(f, thinnest);
        int columns = 0;
        for (int x = 0; x < f.width; ++x)
            columns += f.Ink(x, top - 1) || f.Ink(x, bottom + 1);
        EXPECT_LE(columns, 2 * 8) << code;
    }
}

// Brick cells: joints end on the bedding lines instead of running through them.
TEST_F(SampleSigns, LimestoneJointsEndOnTheBeddingLines)
{
    for (UINT code : {3201u, 4001u, 5000u, 6000u}) {
        for (int scale : {1, 4}) {
            const Field f = Picture(code, scale);
            auto black = [&](int x, int y) { return y >= 0 && y < f.height && f.At(x, y) == RGB(0, 0, 0); };
            auto beddingRow = [&](int y) {
                int ink = 0;
                for (int x = 0; x < f.width; ++x)
                    ink += black(x, y);
                return ink >= f.width * 6 / 10;
            };
            // A bedding line is a band of rows; a joint must not show both
            // above and below one band in the same column.
            int crossings = 0, bedding = 0;
            for (int y = 1; y + 1 < f.height; ++y) {
                if (!beddingRow(y) || beddingRow(y - 1))
                    continue;
                int last = y;
                while (last + 1 < f.height && beddingRow(last + 1))
                    ++last;
                if (last + 1 >= f.height)
                    continue;
                ++bedding;
                for (int x = 0; x < f.width; ++x)
                    crossings += black(x, y - 1) && black(x, last + 1);
            }
            EXPECT_GE(bedding, 3) << code;
            EXPECT_EQ(crossings, 0) << code << " at scale " << scale;
        }
    }
}

// Metafile tiles on a coloured ground leave no white pixel at their corners.
TEST_F(SampleSigns, MetafileTilesLeaveNoWhiteCorners)
{
    for (UINT code : {3221u, 3211u}) {
        for (int scale : {1, 4}) {
            const Field f = Picture(code, scale);
            int white = 0;
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x)
                    white += f.At(x, y) == kWhite;
            EXPECT_EQ(white, 0) << code << " at scale " << scale;
        }
    }
}

TEST_F(SampleSigns, SmallSquareSignsAreSquare)
{
    for (UINT code : {1201u, 1202u, 1104u, 1111u}) {
        const Field f = Picture(code);
        Box box;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.Ink(x, y))
                    box.Add(x, y);
        EXPECT_EQ(box.Width(), box.Height()) << code;
        EXPECT_GE(box.Width(), 6) << code;
    }
}

// The erosion boundary: ticks on one side of the line, no parallel dashes.
TEST_F(SampleSigns, ErosionBoundaryDrawsTicksOnOneSide)
{
    const Field f = Picture(2007);
    const auto [top, bottom] = LineRows(f, 1);
    const auto below = Components(f, [&](int x, int y) { return y > bottom && f.Ink(x, y); });
    int above = 0;
    for (int x = 0; x < f.width; ++x)
        above += f.Thickness(x, 0, top - 1);
    EXPECT_EQ(above, 0);
    ASSERT_GE(below.size(), 8u);
    for (const Component& c : below) {
        EXPECT_LE(c.box.Width(), 2) << "not a tick at x " << c.box.left;
        EXPECT_GE(c.box.Height(), 3) << "not a tick at x " << c.box.left;
    }
}

// The strike-slip fault: half arrows on both sides of the line.
TEST_F(SampleSigns, StrikeSlipHalfArrowsStandOnBothSides)
{
    const Field f = Picture(2015);
    const auto [top, bottom] = LineRows(f, 1);
    int above = 0, below = 0;
    for (int x = 0; x < f.width; ++x) {
        above += f.Thickness(x, 0, top - 1);
        below += f.Thickness(x, bottom + 1, f.height - 1);
    }
    EXPECT_GT(above, 10);
    EXPECT_GT(below, 10);
}

TEST_F(SampleSigns, GoldDepositTriangleStandsApartFromItsRing)
{
    const Field f = Picture(1208);
    EXPECT_EQ(Components(f, [&](int x, int y) { return f.Ink(x, y); }).size(), 2u);
}

TEST_F(SampleSigns, LineationArrowheadIsWiderThanItsShaft)
{
    const Field f = Picture(1012);
    int widest = 0, narrowest = 1 << 30;
    for (int x = 0; x < f.width; ++x) {
        const int t = f.Thickness(x, 0, f.height - 1);
        if (t > 0) {
            widest = std::max(widest, t);
            narrowest = std::min(narrowest, t);
        }
    }
    EXPECT_GE(widest, narrowest + 5);
}

// Basalt's V marks stand apart: no chain of marks touching one another.
TEST_F(SampleSigns, BasaltMarksDoNotTouch)
{
    const Field f = Picture(3222);
    const COLORREF mark = RGB(0x00, 0x60, 0x30);
    const auto marks = Components(f, [&](int x, int y) { return f.Ink(x, y) && f.At(x, y) == mark; });
    ASSERT_GE(marks.size(), 20u);
    // Between a mark and the next one below it at least three white rows.
    int closest = 1 << 30;
    for (const Component& a : marks)
        for (const Component& b : marks)
            if (b.box.top > a.box.top && b.box.left <= a.box.right && a.box.left <= b.box.right)
                closest = std::min(closest, b.box.top - a.box.bottom - 1);
    EXPECT_GE(closest, 3);
}

// Scattered marks of tuff and of the oxidation zone stand upright, so that
// each reads as its sign.
TEST_F(SampleSigns, ScatteredMarksStandUprightAndWhole)
{
    for (UINT code : {3223u, 3238u}) {
        bool upright = false;
        for (Nomra::CNomra32Object* o = s_library->GetSymbol(code)->GetSymbol(); o; o = o->GetNextLayer())
            if (auto* fill = dynamic_cast<Nomra::CShadeSymbol*>(o); fill && fill->GetMarker())
                upright = (fill->GetFillFlags() & Nomra::FillFixed) != 0;
        EXPECT_TRUE(upright) << code;
        const Field f = Picture(code);
        const COLORREF mark = code == 3223 ? RGB(0x00, 0x70, 0x40) : RGB(0xE0, 0x60, 0x00);
        const auto marks = Components(f, [&](int x, int y) { return f.At(x, y) == mark; });
        int whole = 0, all = 0;
        // One-pixel dots are tuff's second layer; marks cut by the field's
        // edges are left out.
        for (const Component& c : marks) {
            if (c.box.left == 0 || c.box.top == 0 || c.box.right == f.width - 1 || c.box.bottom == f.height - 1)
                continue;
            all += c.pixels > 1 ? c.pixels : 0;
            whole += c.pixels >= 8 ? c.pixels : 0;
        }
        EXPECT_GE(whole * 10, all * 8) << code;
    }
}
