// The drawing interface: rounding, attaching, the order of its operations,
// run-time class creation and the text operations through the layout seam.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "RecordingDC.h"
#include "testsupport/TestImage.h"
#include "rendercore/BasicText3.h"
#include "rendercore/ScreenDC.h"
#include "rendercore/TextLayoutOps.h"

namespace {

// Exact halves drop to the integer nearer zero and other values go to the nearest: 1.5 gives 1
// where std::lround gives 2, and -1.5 gives -1. Swapping in a library rounding would shift
// coordinates that land on a half.
TEST(MapDC, RoundHalvesGoTowardZero)
{
    const struct {
        double x;
        int expected;
    } cases[] = {{0.5, 0}, {0.7, 1}, {1.5, 1}, {-0.5, 0}, {-0.7, -1}, {-1.5, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CMapDC::Round(c.x), c.expected) << c.x;
}

// The two face names belong to the context object and can be read and changed before any device
// handle is attached.
TEST(MapDC, FaceNamesStartAsSymbolAndOrvane)
{
    CScreenDC dc;
    EXPECT_STREQ(dc.m_strSymbolFace.GetString(), "Symbol");
    EXPECT_STREQ(dc.m_strSpecialFace.GetString(), "Orvane");
    dc.AssignSymbolFont("Greek");
    dc.AssignSpecialFont("Signs");
    EXPECT_STREQ(dc.m_strSymbolFace.GetString(), "Greek");
    EXPECT_STREQ(dc.m_strSpecialFace.GetString(), "Signs");
}

TEST(MapDC, AttachDCBorrowsAndNeverDeletes)
{
    TestImage image(8, 8);
    {
        CScreenDC dc;
        EXPECT_EQ(dc.AttachDC(nullptr), 0);
        EXPECT_EQ(dc.m_hDC, nullptr);
        // Set only so that the check below can tell that attaching takes over the printing flag
        // along with both handles.
        image.memory.m_bPrinting = TRUE;
        EXPECT_NE(dc.AttachDC(&image.memory), 0);
        EXPECT_EQ(dc.m_hDC, image.memory.m_hDC);
        EXPECT_EQ(dc.m_hAttribDC, image.memory.m_hAttribDC);
        EXPECT_TRUE(dc.IsPrinting());
        // Attaching null reports 0 but leaves the handle already held in place.
        EXPECT_EQ(dc.AttachDC(nullptr), 0);
        EXPECT_EQ(dc.m_hDC, image.memory.m_hDC);
        image.memory.m_bPrinting = FALSE;
    }
    // Both the fixture's context and the one above have let the handle go.
    image.memory.SetPixel(3, 4, kRed);
    // If a destructor had deleted the borrowed handle, GetPixel would return CLR_INVALID instead
    // of the colour just set.
    EXPECT_EQ(image.memory.GetPixel(3, 4), kRed);
}

TEST(MapDC, FrameworkAttachIsUndoneWithoutDeleting)
{
    TestImage image(8, 8);
    {
        CScreenDC dc;
        // Attach is the framework's own way in, and CDC's destructor deletes a handle it still
        // holds. The derived class therefore has to detach before that destructor runs.
        ASSERT_TRUE(dc.Attach(image.memory.m_hDC));
    }
    EXPECT_NE(CDC::FromHandle(image.memory.m_hDC), nullptr);
    image.memory.SetPixel(1, 1, kBlue);
    EXPECT_EQ(image.memory.GetPixel(1, 1), kBlue);
    // Clears any temporary wrapper that FromHandle made for the handle above.
    CDC::DeleteTempMap();
}

TEST(MapDC, SetTextAlignReturnsThePreviousAlignment)
{
    TestImage image(4, 4);
    EXPECT_EQ(image.dc.SetTextAlign(TA_BASELINE), UINT(TA_TOP));
    EXPECT_EQ(image.dc.SetTextAlign(TA_TOP), UINT(TA_BASELINE));
}

// Slot of a virtual function in its class's table (Itanium C++ ABI: the
// pointer holds 1 + the byte offset of the slot).
template <class M>
std::ptrdiff_t Slot(M member)
{
    // A member function pointer is two words here: the slot or address, then the adjustment of
    // this.
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } raw;
    static_assert(sizeof member == sizeof raw, "member pointer layout");
    std::memcpy(&raw, &member, sizeof raw);
    // A non-fatal check, because the ASSERT macros can only be used in functions returning void.
    EXPECT_EQ(raw.ptr & 1u, 1u) << "not virtual";
    // With 8-byte pointers a stored 17 means byte offset 16, which is slot 2.
    return std::ptrdiff_t((raw.ptr - 1) / sizeof(void*));
}

// Virtual calls go by slot number, so inserting, removing or reordering a virtual function shifts
// every later one. The casts choose one overload where a name has several.
TEST(MapDC, OperationsKeepTheirOrderInTheTable)
{
    // Counting starts right after the framework's DrawText, so the interface's new functions must
    // follow it without a gap.
    const std::ptrdiff_t first = Slot(static_cast<int (CDC::*)(LPCTSTR, int, LPRECT, UINT)>(&CDC::DrawText)) + 1;
    const std::ptrdiff_t slots[] = {
        Slot(&CMapDC::PolyBezier),
        Slot(&CMapDC::PolyBezierTo),
        Slot(&CMapDC::PathText),
        Slot(&CMapDC::AttachDC),
        Slot(&CMapDC::SetTextAlign),
        Slot(static_cast<CPoint (CMapDC::*)(int, int)>(&CMapDC::MoveTo)),
        Slot(static_cast<CPoint (CMapDC::*)(POINT)>(&CMapDC::MoveTo)),
        Slot(static_cast<BOOL (CMapDC::*)(int, int)>(&CMapDC::LineTo)),
        Slot(static_cast<BOOL (CMapDC::*)(POINT)>(&CMapDC::LineTo)),
        Slot(static_cast<void (CMapDC::*)(const RECT*, COLORREF, int)>(&CMapDC::FillSolidRect)),
        Slot(&CMapDC::FillRect),
        Slot(static_cast<BOOL (CMapDC::*)(const RECT*)>(&CMapDC::Rectangle)),
        Slot(&CMapDC::Hatch),
        Slot(&CMapDC::DrawTemplateLine),
        Slot(&CMapDC::DrawTemplateLine1),
        Slot(&CMapDC::DrawPoint),
        Slot(&CMapDC::DeviceFlags),
        Slot(&CMapDC::GetTextSize),
        Slot(static_cast<CBrush* (CMapDC::*)(CBrush*)>(&CMapDC::SelectObject)),
        Slot(static_cast<CPen* (CMapDC::*)(CPen*)>(&CMapDC::SelectObject)),
        Slot(static_cast<int (CMapDC::*)(CBasicText3*, RECT*, UINT, int, int)>(&CMapDC::DrawText)),
        Slot(static_cast<int (CMapDC::*)(CBasicText*, RECT*, UINT, int, int)>(&CMapDC::DrawText)),
        Slot(&CMapDC::GetPixelSize),
        Slot(&CMapDC::MarkerOut),
        Slot(static_cast<CBitmap* (CScreenDC::*)(CBitmap*)>(&CScreenDC::SelectObject)),
        Slot(&CScreenDC::Copy),
    };
    // Slots must be consecutive. The last two entries are CScreenDC's own and continue directly
    // after those of CMapDC.
    for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i)
        EXPECT_EQ(slots[i], first + std::ptrdiff_t(i)) << "operation " << i + 1;
    // The framework operations that the interface makes its own stay in the framework's slots.
    EXPECT_EQ(Slot(static_cast<CFont* (CMapDC::*)(CFont*)>(&CMapDC::SelectObject)),
              Slot(static_cast<CFont* (CDC::*)(CFont*)>(&CDC::SelectObject)));
    // An override reuses the slot of the function it replaces, so a call through a CDC pointer
    // reaches it.
    EXPECT_EQ(Slot(&CMapDC::SetMapMode), Slot(&CDC::SetMapMode));
}

TEST(MapDC, ScreenContextIsCreatedByName)
{
    CRuntimeClass* rc = CRuntimeClass::FromName("CScreenDC");
    ASSERT_NE(rc, nullptr);
    // The run-time chain goes from CScreenDC straight to CDC; CMapDC, though a C++ base, does not
    // appear in it.
    EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CDC));
    CObject* object = rc->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CScreenDC)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CDC)));
    CScreenDC* dc = static_cast<CScreenDC*>(object);
    EXPECT_EQ(dc->DeviceFlags(), 1);
    // Creation by name yields a context without a device handle; one has to be attached before
    // drawing.
    EXPECT_EQ(dc->m_hDC, nullptr);
    delete object;
}

// ---- Formatted text through the layout seam ----------------------------------

struct LayoutRecord {
    std::string text;
    std::string face;
    // The -1 values cannot come from a real call here, so they show that an operation did not run.
    int size = -1;
    int wrapWidth = -1;
    RECT painted{};
    UINT format = 0;
    int degrees = -1;
    // Counts measuring and painting; setSize and indexExtent do not add to it.
    int calls = 0;
} g_layout;

const int kMeasuredHeight = 300;

// Replaces the layout engine with functions that only note their arguments in g_layout and return
// fixed measurements. They are lambdas without captures, which is why the record is a global.
RenderCore::TextLayoutOps RecordingOps()
{
    RenderCore::TextLayoutOps ops{};
    ops.setSize = [](CBasicText3& text, CMapDC&, int size) {
        g_layout.text = text.GetText().GetString();
        g_layout.size = size;
    };
    ops.getExtent = [](CBasicText3&, CMapDC&, RECT* rc, int) {
        ++g_layout.calls;
        // The width is noted before the rectangle is overwritten with the measured size of 150 by
        // 300.
        g_layout.wrapWidth = rc->right - rc->left;
        *rc = RECT{0, 0, 150, kMeasuredHeight};
    };
    ops.paintText = [](CBasicText3&, CMapDC&, const RECT* rc, UINT format, int degrees, int) {
        ++g_layout.calls;
        g_layout.painted = *rc;
        g_layout.format = format;
        g_layout.degrees = degrees;
    };
    // The extent has y pointing up from the baseline at 0: 80 above it, 20 below, 300 wide.
    ops.indexExtent = [](CBasicText&, CMapDC&, RECT* e) { *e = RECT{0, 80, 300, -20}; };
    ops.indexDraw = [](CBasicText&, CMapDC&, const RECT* rc, int, int angle) {
        ++g_layout.calls;
        g_layout.painted = *rc;
        g_layout.degrees = angle;
        // The result differs on purpose from the height of 100, so a caller's return value shows
        // that it came from the extent.
        return 0;
    };
    return ops;
}

// The recording context with the y direction and angle that the formatted
// drawing hands to the text form.
class CDirectionDC : public CRecordingDC {
public:
    using CRecordingDC::DrawText;
    int dir = 0;
    int angle = -1;
    // Notes the direction and angle, then runs the real CMapDC drawing, which goes on to the
    // recording operations.
    int DrawText(CBasicText3* text, RECT* rc, UINT format, int d, int a) override
    {
        dir = d;
        angle = a;
        return CMapDC::DrawText(text, rc, format, d, a);
    }
};

class FormattedText : public ::testing::Test {
protected:
    // Installs the recording operations and selects a font 120 units high with an escapement of 45
    // degrees. The font goes into image.memory, and dc sees it because both share one device
    // handle.
    void SetUp() override
    {
        g_layout = LayoutRecord{};
        const RenderCore::TextLayoutOps ops = RecordingOps();
        m_previous = RenderCore::SetTextLayoutOps(&ops);
        dc.AttachDC(&image.memory);
        LOGFONT lf{};
        lf.lfHeight = -120;
        lf.lfEscapement = 450;
        std::strcpy(lf.lfFaceName, "Liberation Serif");
        font.CreateFontIndirect(&lf);
        old = image.memory.SelectObject(&font);
    }
    void TearDown() override
    {
        // The font must leave the context before the members are destroyed, and the operations are
        // process-wide, so the earlier set is put back for other tests.
        image.memory.SelectObject(old);
        RenderCore::SetTextLayoutOps(&m_previous);
    }
    TestImage image{16, 16};
    CDirectionDC dc;
    CFont font;
    CFont* old = nullptr;

private:
    RenderCore::TextLayoutOps m_previous{};
};

TEST_F(FormattedText, PaintsWithTheFontsFaceHeightAndDegrees)
{
    RECT rc{10, 20, 210, 220};
    const UINT format = DT_FORMATTEDTEXT | DT_WORDBREAK;
    // The count of 7 cuts the markup after the first t. The result of 200 comes from the
    // rectangle, not from the 300 that measuring would report.
    EXPECT_EQ(dc.DrawText("\\bA\\b text", 7, &rc, format), 200);
    EXPECT_EQ(g_layout.text, "\\bA\\b t");
    EXPECT_EQ(g_layout.size, 120);
    EXPECT_EQ(g_layout.format, format);
    // The escapement is 45 degrees in tenths; the text is turned by 45 degrees.
    EXPECT_EQ(g_layout.degrees, 45);
    EXPECT_EQ(dc.angle, 45);
    // -1 stands for y growing downward, as in MM_TEXT; the MM_HIMETRIC test below gets 1.
    EXPECT_EQ(dc.dir, -1);
    EXPECT_EQ(g_layout.painted.left, 10);
    EXPECT_EQ(g_layout.painted.bottom, 220);
}

TEST_F(FormattedText, CalcRectAddsTheHeightWhateverTheAxis)
{
    image.memory.SetMapMode(MM_HIMETRIC);
    RECT rc{0, 0, 200, -5000};
    EXPECT_EQ(dc.DrawText(CString("one two three"), &rc, DT_FORMATTEDTEXT | DT_WORDBREAK | DT_CALCRECT),
              kMeasuredHeight);
    EXPECT_EQ(dc.dir, 1);
    EXPECT_EQ(g_layout.wrapWidth, 200);
    EXPECT_EQ(rc.top, 0);
    // The height is added to top as it is, 0 + 300, even though y grows upward in this mode. The
    // right edge stays at 200 although the layout reported a width of 150.
    EXPECT_EQ(rc.bottom, kMeasuredHeight);
    EXPECT_EQ(rc.right, 200);
}

TEST_F(FormattedText, NegativeCountTakesNoCharacters)
{
    RECT rc{0, 0, 100, 100};
    // Win32 DrawText reads -1 as "up to the terminator"; formatted text takes no characters, yet
    // still paints once.
    dc.DrawText("abc", -1, &rc, DT_FORMATTEDTEXT);
    EXPECT_EQ(g_layout.text, "");
    EXPECT_EQ(g_layout.calls, 1);
}

TEST_F(FormattedText, NothingWithoutAFontOrAText)
{
    CRecordingDC bare;
    RECT rc{0, 0, 100, 100};
    // This context has no device attached, hence no current font to take face and size from.
    EXPECT_EQ(bare.DrawText("abc", 3, &rc, DT_FORMATTEDTEXT), 0);
    EXPECT_EQ(dc.DrawText(static_cast<CBasicText3*>(nullptr), &rc, 0, 1, 0), 0);
    EXPECT_EQ(dc.DrawText(static_cast<CBasicText*>(nullptr), &rc, 0, 1, 0), 0);
    EXPECT_EQ(g_layout.calls, 0);
}

TEST_F(FormattedText, ScreenContextDrawsMarkupOnlyWithTheFormatBit)
{
    CScreenDC screen;
    screen.AttachDC(&image.memory);
    RECT rc{0, 0, 100, 100};
    // Without the format bit the text bypasses the layout operations entirely.
    screen.DrawText("abc", 3, &rc, DT_WORDBREAK);
    EXPECT_EQ(g_layout.calls, 0);
    screen.DrawText("abc", 3, &rc, DT_FORMATTEDTEXT | DT_WORDBREAK);
    EXPECT_EQ(g_layout.calls, 1);
}

// ---- First-generation index text: placement inside the rectangle -------------

struct IndexCase {
    const char* name;
    RECT rc;
    UINT format;
    int dir;
    RECT target;
};

// The target's top is the text's top moved by the ascent toward the bottom. With y up: top gives
// 1000 - 80 = 920, bottom gives 200 + 20 = 220, and centring gives 600 + 50 - 80 = 570. With y
// down the signs turn: 200 + 80 = 280. Horizontally, centring gives (100 + 900 - 300) / 2 = 350.
TEST_F(FormattedText, IndexTextIsPlacedByTheAlignmentBits)
{
    // Extent: ascent 80, descent 20, width 300.
    const IndexCase cases[] = {
        {"top left, y up", {100, 1000, 900, 200}, 0, 1, {100, 920, 400, 820}},
        {"centre", {100, 1000, 900, 200}, DT_CENTER, 1, {350, 920, 650, 820}},
        {"right", {100, 1000, 900, 200}, DT_RIGHT, 1, {600, 920, 900, 820}},
        {"bottom, y up", {100, 1000, 900, 200}, DT_BOTTOM, 1, {100, 220, 400, 120}},
        {"vcentre, y up", {100, 1000, 900, 200}, DT_VCENTER, 1, {100, 570, 400, 470}},
        {"top left, y down", {100, 200, 900, 1000}, 0, -1, {100, 280, 400, 380}},
        {"bottom, y down", {100, 200, 900, 1000}, DT_BOTTOM, -1, {100, 980, 400, 1080}},
        {"vcentre, y down", {100, 200, 900, 1000}, DT_VCENTER, -1, {100, 630, 400, 730}},
    };
    // No CBasicText is ever constructed. The recording operations ignore the object, so DrawText
    // may only pass the reference on and must not read from it.
    alignas(16) unsigned char storage[64] = {};
    CBasicText* text = reinterpret_cast<CBasicText*>(storage);
    for (const IndexCase& c : cases) {
        RECT rc = c.rc;
        // Returns the text height, 80 + 20. The angle of 900 arrives unchanged, unlike formatted
        // text, which gets whole degrees.
        EXPECT_EQ(dc.DrawText(text, &rc, c.format, c.dir, 900), 100) << c.name;
        EXPECT_EQ(CRect(g_layout.painted), CRect(c.target)) << c.name;
        EXPECT_EQ(g_layout.degrees, 900) << c.name;
    }
    RECT calc{100, 1000, 900, 200};
    EXPECT_EQ(dc.DrawText(text, &calc, DT_CALCRECT, 1, 0), 100);
    // Here the height follows the axis: with y up the bottom is 1000 - 100 = 900, and the right
    // edge shrinks to 100 + 300.
    EXPECT_EQ(CRect(calc), CRect(100, 1000, 400, 900));
    const int drawn = g_layout.calls;
    RECT noWidth{0, 1000, 0, 200};
    RECT noHeight{100, 0, 900, 0};
    // A rectangle without width or height returns 0 and never reaches the drawing operation.
    EXPECT_EQ(dc.DrawText(text, &noWidth, 0, 1, 0), 0);
    EXPECT_EQ(dc.DrawText(text, &noHeight, 0, 1, 0), 0);
    EXPECT_EQ(g_layout.calls, drawn);
}

} // namespace
