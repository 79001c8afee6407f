// First-generation index text: the markup parsed into trees, sizes passed down
// to scripts, extents and drawing on a real face, line breaking, the stored
// record. Pictures go to $NOMRA_TEST_OUTPUT.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testsupport/TestImage.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "rendercore/BasicText.h"
#include "rendercore/ScreenDC.h"

namespace {

const char* const kNormal = "Arial";
const char* const kSymbol = "Symbol";
const char* const kSpecial = "Orvane";

// A tree as text: each node "text" with /i /b and @S (symbol) or @P (special)
// marks, ^(...) and _(...) for its children, siblings joined by " ".
std::string Dump(const CBasicText* node)
{
    std::string out;
    for (; node; node = node->m_pNext) {
        if (!out.empty())
            out += " ";
        out += "'" + std::string(node->m_strText.GetString()) + "'";
        if (node->m_bItalic)
            out += "/i";
        if (node->m_bBold)
            out += "/b";
        if (node->m_strFace == kSymbol)
            out += "@S";
        else if (node->m_strFace == kSpecial)
            out += "@P";
        if (node->m_pSuperscript)
            out += "^(" + Dump(node->m_pSuperscript) + ")";
        if (node->m_pSubscript)
            out += "_(" + Dump(node->m_pSubscript) + ")";
    }
    return out;
}

std::unique_ptr<CBasicText> Build(const char* text)
{
    return std::unique_ptr<CBasicText>(BuildIndex(nullptr, text, kNormal, kSymbol, kSpecial));
}

TEST(BasicTextParse, Trees)
{
    struct Case { const char* markup; const char* tree; };
    const Case cases[] = {
        {"H^2O", "'H'^('2') 'O'"},
        {"<abc>", "'abc'/i"},
        {"a<b>c", "'a' 'b'/i 'c'"},
        {"[a]b", "'a'/b 'b'"},
        {"#Д", "'' 'D'@S"},
        {"#д#б", "'' 'd'@S 'b'@S"},
        {"#Ж", "'' ' '@S"},
        {"*С", "'' '\xB2'@P"},
        {"*H*z*Q", "'' '\xB0'@P '\xBE'@P 'Q'@P"},
        {"\\<", "'<'"},
        {"a\\^b", "'a^b'"},
        {"x^{ab}", "'x'^('ab')"},
        {"x^{a_{b}}c", "'x'^('a'_('b')) 'c'"},
        {"x^{ab", "'x'^('') 'b'"},
        {"x_1^2", "'x'^('2')_('1')"},
        {"x^1^2", "'x'^('2')"},
        {"{a}", "'a'"},
        // Operators with nothing after them, and a Greek key outside the table.
        {"a#", "'a'"},
        {"a*", "'a'"},
        {"a^", "'a'"},
        {"a_", "'a'"},
        {"a\\", "'a'"},
        {"#1", "'1'"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CBasicText> tree;
        try {
            tree = Build(c.markup);
        } catch (CString& message) {
            ADD_FAILURE() << c.markup << ": " << message.GetString();
            continue;
        }
        EXPECT_EQ(Dump(tree.get()), c.tree) << c.markup;
    }
}

TEST(BasicTextParse, ErrorsNameTheText)
{
    struct Case { const char* markup; std::string message; };
    const Case cases[] = {
        {"a>", "a>: Перебор закрывающих >"},
        {"a]", "a]: Перебор закрывающих ]"},
        {"<a", "<a: Перебор открывающих <"},
        {"[a", "[a: Перебор открывающих ["},
        {"x^{a>}", "a>: Перебор закрывающих >"},  // a group names its own text
    };
    for (const Case& c : cases) {
        try {
            delete Build(c.markup).release();
            ADD_FAILURE() << c.markup << " parsed";
        } catch (CString& message) {
            EXPECT_EQ(std::string(message.GetString()), c.message);
        }
    }
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep = "x^{" + deep + "}";
    EXPECT_THROW(Build(deep.c_str()), CString);
}

TEST(BasicTextParse, ChildrenHangFromTheirNode)
{
    auto tree = Build("H^2_3O");
    ASSERT_NE(tree->m_pSuperscript, nullptr);
    EXPECT_EQ(tree->m_pSuperscript->m_pParent, tree.get());
    EXPECT_EQ(tree->m_pSubscript->m_pParent, tree.get());
    EXPECT_EQ(tree->m_pNext->m_pParent, nullptr);
}

TEST(BasicTextSize, ScriptsTakeSevenTenths)
{
    TestImage image(200, 100);
    auto tree = Build("x^{a^b}y");
    tree->SetSize(&image.dc, 100);
    EXPECT_EQ(tree->m_nSize, 100u);
    EXPECT_EQ(tree->m_pNext->m_nSize, 100u);
    EXPECT_EQ(tree->m_pSuperscript->m_nSize, 70u);
    EXPECT_EQ(tree->m_pSuperscript->m_pSuperscript->m_nSize, 49u);
    EXPECT_GT(tree->m_nAscent, tree->m_pSuperscript->m_nAscent);
    EXPECT_GT(tree->m_nDescent, 0);
    EXPECT_EQ(tree->GetAscent(), tree->m_nAscent);
}

TEST(BasicTextSize, SizeZeroMeasuresAndDrawsNothing)
{
    TestImage image(100, 60);
    auto tree = Build("abc");
    RECT e{1, 2, 3, 4};
    tree->GetExtent(&image.dc, &e);
    EXPECT_EQ(e.left | e.top | e.right | e.bottom, 0);
    RECT rc{10, 40, 90, 50};
    EXPECT_EQ(tree->Draw(&image.dc, &rc, -1, 0), 0);
    EXPECT_EQ(image.CountInk(kBlack), 0);
    EXPECT_EQ(tree->GetAscent(), 0);
}

TEST(BasicTextExtent, WidthsAddUp)
{
    TestImage image(400, 100);
    CScreenDC& dc = image.dc;
    auto width = [&](const char* markup, int size) {
        auto t = Build(markup);
        t->SetSize(&dc, size);
        RECT e{};
        t->GetExtent(&dc, &e);
        return e;
    };
    const RECT h = width("H", 40), o = width("O", 40), two = width("2", 28), ho = width("HO", 40);
    const RECT h2o = width("H^2O", 40);
    EXPECT_EQ(h2o.left, 0);
    EXPECT_EQ(h2o.right, h.right + two.right + o.right);
    EXPECT_EQ(ho.right, h.right + o.right);
    // The superscript rises above the letters; a subscript reaches below them.
    EXPECT_GT(h2o.top, ho.top);
    const RECT h_2o = width("H_2O", 40);
    EXPECT_LT(h_2o.bottom, ho.bottom);
    EXPECT_EQ(ho.top, h.top);
    EXPECT_LT(ho.bottom, 0);
}

// Columns that hold ink, as [first, last] runs, and the ink's rows in a column span.
struct Span { int top = 1 << 30, bottom = -1; };
Span InkRows(const TestImage& image, int x0, int x1)
{
    Span s;
    for (int y = 0; y < image.height; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.Pixel(x, y) == kBlack) {
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
            }
    return s;
}

TEST(BasicTextDraw, ScriptsSitAboveAndBelowTheBaseline)
{
    TestImage image(160, 80);
    CScreenDC& dc = image.dc;
    auto tree = Build("H^2_3O");
    tree->SetSize(&dc, 40);
    const int wH = [&] { auto t = Build("H"); t->SetSize(&dc, 40); RECT e{}; t->GetExtent(&dc, &e); return int(e.right); }();
    RECT rc{10, 55, 150, 75};
    tree->Draw(&dc, &rc, -1, 0);
    image.Save("basictext_scripts", 4);
    const Span letter = InkRows(image, 10, 10 + wH);
    const Span scripts = InkRows(image, 10 + wH + 1, 10 + wH + 12);
    ASSERT_GE(letter.bottom, 0) << "the H is drawn";
    EXPECT_EQ(letter.bottom, 54) << "H stands on the baseline";
    EXPECT_LT(scripts.top, letter.top + 6) << "the superscript reaches the top of the H";
    EXPECT_GT(scripts.bottom, letter.bottom) << "the subscript goes below the baseline";
}

TEST(BasicTextDraw, ThroughTheDrawingContext)
{
    TestImage image(160, 60);
    auto tree = Build("<Fe>^{2+}");
    tree->SetSize(&image.dc, 30);
    RECT rc{5, 5, 155, 55};
    image.dc.DrawText(tree.get(), &rc, DT_LEFT | DT_TOP, -1, 0);
    image.Save("basictext_drawtext", 4);
    const RECT ink = image.InkBox(kBlack);
    EXPECT_GT(ink.right - ink.left, 20);
    EXPECT_GE(ink.left, 5);
    EXPECT_GE(ink.top, 5);
}

TEST(BasicTextDraw, TurnedTextGoesUp)
{
    TestImage image(120, 120);
    auto tree = Build("ABCD");
    tree->SetSize(&image.dc, 20);
    RECT rc{20, 100, 110, 110};
    tree->Draw(&image.dc, &rc, -1, 900);
    image.Save("basictext_turned", 3);
    const RECT ink = image.InkBox(kBlack);
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "a column of letters";
    EXPECT_LE(ink.bottom, 101);
}

TEST(BasicTextBreaks, LinesFollowTheWidth)
{
    TestImage image(200, 200);
    CScreenDC& dc = image.dc;
    auto tree = Build("aa bb <cc>");
    tree->SetBreaks();
    tree->SetSize(&dc, 20);
    EXPECT_EQ(tree->GetAscent(), 0) << "a tree with breaks has no ascent of its own";
    RECT one{0, 0, 1000, 0};
    tree->GetExtent(&dc, &one);
    RECT narrow{0, 0, 1, 0};
    tree->GetExtent(&dc, &narrow);
    const int lineHeight = one.top - one.bottom;
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(narrow.top - narrow.bottom, 3 * lineHeight) << "one unit a line";
    EXPECT_LT(narrow.right, one.right);

    RECT rc{10, 30, 40, 190};
    tree->Draw(&dc, &rc, -1, 0);
    image.Save("basictext_breaks", 3);
    const RECT ink = image.InkBox(kBlack);
    EXPECT_GT(ink.bottom - ink.top, 2 * lineHeight) << "three lines drawn downward";

    tree->NoBreaks();
    tree->SetSize(&dc, 20);
    EXPECT_GT(tree->GetAscent(), 0);
}

TEST(BasicTextRecord, RoundTrip)
{
    auto tree = Build("[#Д]x^{<a>_b}*С\\<");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(tree.get());
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CBasicText* loaded = nullptr;
    ar >> loaded;
    std::unique_ptr<CBasicText> owner(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Dump(loaded), Dump(tree.get()));
    for (const CBasicText* node = loaded; node; node = node->m_pNext) {
        EXPECT_EQ(node->m_pParent, nullptr);
        if (node->m_pSuperscript)
            EXPECT_EQ(node->m_pSuperscript->m_pParent, node);
    }
}

TEST(BasicTextRecord, TruncatedRecordsFailCleanly)
{
    auto tree = Build("a^{b}c_d");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(tree.get());
    }
    const ULONGLONG length = file.GetLength();
    BYTE* bytes = file.Detach();
    for (ULONGLONG cut = 0; cut < length; ++cut) {
        CMemFile part(bytes, UINT(cut));
        CArchive ar(&part, CArchive::load);
        CBasicText* loaded = nullptr;
        try {
            ar >> loaded;
            delete loaded;
            ADD_FAILURE() << "a record cut at " << cut << " loaded";
        } catch (CException* e) {
            e->Delete();
        }
    }
    free(bytes);
}

} // namespace
