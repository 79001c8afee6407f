// Second-generation index text sized, laid out and painted with a real face
// ("Arial", Liberation Sans) on a memory bitmap (MM_TEXT, y down): script
// sizes, where scripts, fractions and the text after them go, underlines,
// lines broken at blanks and turned text. Pictures go to $NOMRA_TEST_OUTPUT.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "IndexText2Describe.h"
#include "RecordingDC.h"
#include "testsupport/TestImage.h"

namespace {

std::unique_ptr<CBasicText2> Tree(const char* markup)
{
    std::unique_ptr<CBasicText2> t(CBasicText2::BuildIndexEx(nullptr, CString(markup)));
    t->SetFontName("Arial");
    return t;
}

int Width(const RECT& r) { return r.right - r.left; }

// Rows of ink from y0 to y1 (exclusive) in columns x0..x1.
int InkInRows(const TestImage& image, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += image.Pixel(x, y) == kBlack ? 1 : 0;
    return n;
}

TEST(IndexText2Layout, ScriptsShrinkBySevenTenths)
{
    TestImage image(10, 10);
    std::unique_ptr<CBasicText2> t = Tree("x^{a^b}_c");
    t->SetSize(&image.dc, 100);
    EXPECT_EQ(CBasicText2::m_nFactor, -1);
    EXPECT_EQ(t->GetSize(), 100);
    EXPECT_EQ(t->m_pSuperscript->GetSize(), 70);
    EXPECT_EQ(t->m_pSuperscript->m_pSuperscript->GetSize(), 49);
    EXPECT_EQ(t->m_pSubscript->GetSize(), 70);
}

TEST(IndexText2Layout, SubscriptThenTheTextAfterTheWiderPart)
{
    TestImage image(10, 10);
    std::unique_ptr<CBasicText2> t = Tree("H_2O");
    t->SetSize(&image.dc, 100);
    CBasicText2* two = t->m_pSubscript;
    CBasicText2* o = t->m_pNext;
    EXPECT_EQ(two->GetSize(), 70);
    EXPECT_EQ(two->m_x, t->GetLength());
    EXPECT_EQ(two->m_y, 50);   // half a size lower on a y-down context
    EXPECT_EQ(o->m_x, t->GetLength() + two->GetLength());
    EXPECT_EQ(o->m_y, 0);
    RECT e;
    t->GetExtent(&image.dc, &e, false);
    EXPECT_EQ(e.left, 0);
    EXPECT_EQ(e.top, 0);
    EXPECT_EQ(e.right, o->m_x + o->GetLength());
    EXPECT_EQ(e.bottom, 120);  // the subscript's foot: 50 + 70
}

TEST(IndexText2Layout, TheWiderPartOfAFractionIsCentredOnTheOther)
{
    TestImage image(10, 10);
    for (const char* markup : {"\\frac{1}{234}", "\\frac{234}{1}"}) {
        std::unique_ptr<CBasicText2> t = Tree(markup);
        t->SetSize(&image.dc, 40);
        auto* f = static_cast<CFractionText*>(t.get());
        CBasicText2* narrow = f->m_pNumerator->GetLength() < f->m_pDenominator->GetLength() ? f->m_pNumerator
                                                                                             : f->m_pDenominator;
        CBasicText2* wide = narrow == f->m_pNumerator ? f->m_pDenominator : f->m_pNumerator;
        EXPECT_EQ(wide->m_x, 0) << markup;
        EXPECT_EQ(narrow->m_x, (wide->GetLength() - narrow->GetLength()) / 2) << markup;
        EXPECT_EQ(f->m_pDenominator->m_y, 40) << markup;  // under the numerator
        EXPECT_EQ(f->GetLength(), wide->GetLength()) << markup;
        EXPECT_EQ(f->m_y, 20) << markup;                  // the bar half a size above
    }
}

TEST(IndexText2Layout, FractionBarAndUnderlinesAreDrawnWithTheContext)
{
    TestImage image(10, 10);
    CRecordingDC dc;
    dc.AttachDC(&image.memory);
    std::unique_ptr<CBasicText2> t = Tree("\\frac{1}{2}\\ul{ab}");
    t->SetSize(&dc, 40);
    dc.log.clear();
    t->Paint(&dc, 100, 200, 0);
    auto* f = static_cast<CFractionText*>(t.get());
    auto* u = static_cast<CUnderlinedText*>(t->m_pNext);
    RECT tree;
    u->m_pChild->GetExtent(&dc, &tree, true);
    const std::vector<std::string> expected = {
        "TextOut 100 200 1", "TextOut 100 240 1",
        "MoveTo 100 240", "LineTo " + std::to_string(100 + f->GetLength()) + " 240",
        "TextOut " + std::to_string(100 + f->GetLength()) + " 220 2",
        "MoveTo " + std::to_string(100 + f->GetLength()) + " 260",
        "LineTo " + std::to_string(100 + f->GetLength() + Width(tree)) + " 260"};
    std::vector<std::string> drawn;
    for (const std::string& line : dc.log)
        if (line.rfind("TextOut", 0) == 0 || line.rfind("MoveTo", 0) == 0 || line.rfind("LineTo", 0) == 0)
            drawn.push_back(line);
    EXPECT_EQ(drawn, expected);
}

TEST(IndexText2Layout, PaintedScriptsFractionAndUnderline)
{
    TestImage image(260, 110);
    std::unique_ptr<CBasicText2> t = Tree("H_2O \\frac{1}{23} \\ul{ab}");
    t->SetSize(&image.dc, 32);
    t->Paint(&image.dc, 10, 10, 0);
    image.Save("indextext2_scripts", 3);
    auto* o = t->m_pNext;
    // H: ink in the upper 32 rows only; the 2 reaches below them.
    EXPECT_GT(InkInRows(image, 10, 10 + t->GetLength(), 12, 42), 40);
    EXPECT_GT(InkInRows(image, 10 + t->GetLength(), 10 + o->m_x, 43, 72), 5);
    EXPECT_EQ(InkInRows(image, 10, 10 + t->GetLength(), 44, 72), 0);
    // The fraction's bar: one full row of ink over its width.
    auto* f = static_cast<CFractionText*>(o->m_pNext);
    const int barY = 10 + f->m_y + 16;   // half a size under the node's line on a y-down context
    EXPECT_EQ(InkInRows(image, 10 + f->m_x, 10 + f->m_x + f->GetLength(), barY, barY + 1), f->GetLength());
    // The underline: one row under the underlined letters.
    auto* u = static_cast<CUnderlinedText*>(f->m_pNext->m_pNext);
    const int lineY = 10 + u->m_pChild->m_y + 32;
    RECT tree;
    u->m_pChild->GetExtent(&image.dc, &tree, true);
    EXPECT_EQ(InkInRows(image, 10 + u->m_pChild->m_x, 10 + u->m_pChild->m_x + Width(tree), lineY, lineY + 1),
              Width(tree));
}

TEST(IndexText2Layout, DoubleTripleAndDottedUnderlines)
{
    TestImage image(200, 60);
    std::unique_ptr<CBasicText2> t = Tree("\\ull{ab}\\ulll{cd}\\up{ef}");
    t->SetSize(&image.dc, 32);
    t->Paint(&image.dc, 5, 5, 0);
    image.Save("indextext2_underlines", 3);
    const int lineCounts[] = {2, 3, 1};
    CBasicText2* node = t.get();
    for (int lines : lineCounts) {
        auto* u = static_cast<CUnderlinedText*>(node);
        node = node->m_pNext;
        RECT tree;
        u->m_pChild->GetExtent(&image.dc, &tree, true);
        const int w = Width(tree), x0 = 5 + u->m_pChild->m_x;
        int full = 0, dotted = 0;
        for (int y = 5 + 32; y < 60; ++y) {
            const int ink = InkInRows(image, x0, x0 + w, y, y + 1);
            full += ink == w ? 1 : 0;
            dotted += ink > w / 4 && ink < 3 * w / 4 ? 1 : 0;
        }
        if (u->m_nType == CUnderlinedText::dotted) {
            EXPECT_EQ(dotted, 1);
            EXPECT_EQ(full, 0);
        } else {
            EXPECT_EQ(full, lines) << u->m_nType;
        }
    }
}

TEST(IndexText2Layout, BrokenLinesGoDownTheDevice)
{
    TestImage image(120, 100);
    std::unique_ptr<CBasicText2> t = Tree("ab cd");
    t->SetBreaks();
    ASSERT_TRUE(t->m_pBreaks && t->m_pBreaks->m_pNext);
    EXPECT_EQ(std::string(t->m_pBreaks->m_pFirst->m_strText), "ab ");
    EXPECT_EQ(std::string(t->m_pBreaks->m_pNext->m_pFirst->m_strText), "cd");
    EXPECT_TRUE(t->m_pBreaks->m_bComplete);
    t->SetSize(&image.dc, 32);
    // Narrower than either word: each word is a line of its own.
    RECT rc{10, 10, 20, 90};
    RECT e = rc;
    t->GetExtent(&image.dc, &e, false);
    EXPECT_EQ(e.bottom - e.top, 64);
    t->Paint(&image.dc, &rc, 0);
    image.Save("indextext2_breaks", 3);
    const RECT ink = image.InkBox(kBlack);
    EXPECT_GE(ink.top, 10);
    EXPECT_GT(ink.bottom, 10 + 32 + 10);   // the second line lies below the first
    EXPECT_GT(InkInRows(image, 0, 120, 12, 42), 20);
    EXPECT_GT(InkInRows(image, 0, 120, 44, 74), 20);
    t->NoBreaks();
    EXPECT_EQ(t->m_pBreaks, nullptr);
}

TEST(IndexText2Layout, TurnedTextRunsUpTheDevice)
{
    TestImage image(80, 140);
    std::unique_ptr<CBasicText2> t = Tree("abc^2");
    t->SetSize(&image.dc, 28);
    t->Paint(&image.dc, 20, 120, 900);
    image.Save("indextext2_turned", 3);
    const RECT ink = image.InkBox(kBlack);
    EXPECT_GT(2 * (ink.bottom - ink.top), 3 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 121);
    // The superscript's origin turned a quarter left about the text's origin.
    CBasicText2* two = t->m_pSuperscript;
    const POINT p = t->m_pAngle->Turn(20 + two->m_x, 120 + two->m_y, CBasicText2::m_nFactor);
    EXPECT_EQ(p.x, 20 + two->m_y);
    EXPECT_EQ(p.y, 120 - two->m_x);
    // Painting again at another angle replaces the rotation.
    t->Paint(&image.dc, 20, 120, 450);
    EXPECT_EQ(t->m_pAngle->m_nAngle, 450);
    EXPECT_EQ(t->m_pSuperscript->m_pAngle, t->m_pAngle);
}

TEST(IndexText2Layout, YUpContextsLowerAndTurnTheSameWayOnTheDevice)
{
    TestImage image(200, 220);
    CScreenDC& dc = image.dc;
    dc.SetMapMode(MM_HIMETRIC);
    std::unique_ptr<CBasicText2> t = Tree("H_2O");
    t->SetSize(&dc, 700);
    EXPECT_EQ(CBasicText2::m_nFactor, 1);
    EXPECT_EQ(t->m_pSubscript->m_y, -350);   // lower means smaller y here

    // Turned a quarter left about (5 mm, -50 mm): the text runs up the device
    // from there, its glyphs to the right of the origin, not mirrored.
    std::unique_ptr<CBasicText2> turned = Tree("abc^2");
    turned->SetSize(&dc, 700);
    turned->Paint(&dc, 500, -5000, 900);
    POINT origin{500, -5000};
    dc.LPtoDP(&origin);
    CBasicText2* two = turned->m_pSuperscript;
    const POINT p = turned->m_pAngle->Turn(500 + two->m_x, -5000 + two->m_y, CBasicText2::m_nFactor);
    EXPECT_EQ(p.x, 500 - two->m_y);
    EXPECT_EQ(p.y, -5000 + two->m_x);
    dc.SetMapMode(MM_TEXT);
    image.Save("indextext2_turned_himetric", 2);
    const RECT ink = image.InkBox(kBlack);
    ASSERT_LT(ink.left, ink.right);
    EXPECT_GT(2 * (ink.bottom - ink.top), 3 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, origin.y + 2);
    EXPECT_GE(ink.left, origin.x - 2);
}

TEST(IndexText2Layout, AnUnsizedTreeDrawsNothing)
{
    TestImage image(40, 40);
    std::unique_ptr<CBasicText2> t = Tree("abc");
    t->Paint(&image.dc, 5, 5, 0);
    RECT e;
    t->GetExtent(&image.dc, &e, false);
    EXPECT_EQ(e.left, 0);
    EXPECT_EQ(e.right, 0);
    EXPECT_EQ(image.CountInk(kBlack), 0);
}

} // namespace
