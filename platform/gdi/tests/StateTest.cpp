// Saved states, selection and read-back of objects, borrowed handles.
#include <gtest/gtest.h>

#include <cstring>

#include "GdiTestUtil.h"

namespace {

// The tests change what a device context has selected or set, then check what comes back when it
// is restored, replaced or read. Saved states form a stack: a positive number names a level and -1
// means the latest one. Objects are compared by pointer, so the same wrapper has to be returned
// and not just an equal pen or brush. The last tests cover two wrappers sharing one handle and a
// fill that changes state.
TEST(SaveDC, RestoresMappingObjectsColoursAndClip)
{
    Canvas cv(10, 10);
    CPen red(PS_SOLID, 0, kRed);
    CBrush blue(kBlue);
    CPen* pen0 = cv.dc.GetCurrentPen();
    CBrush* brush0 = cv.dc.GetCurrentBrush();
    int level = cv.dc.SaveDC();
    EXPECT_EQ(level, 1);
    cv.dc.SetMapMode(MM_HIMETRIC);
    cv.dc.SetViewportOrg(3, 4);
    cv.dc.SelectObject(&red);
    cv.dc.SelectObject(&blue);
    cv.dc.SetTextColor(kGreen);
    cv.dc.SetBkMode(TRANSPARENT);
    cv.dc.SetTextAlign(TA_BASELINE);
    // One unit is about 0.04 of a pixel in this mode, so almost nothing of the clip is left. The
    // full 10 by 10 box found at the end must therefore come from the restore.
    cv.dc.IntersectClipRect(0, 0, 1, -1);
    int inner = cv.dc.SaveDC();
    EXPECT_EQ(inner, 2);
    cv.dc.SetMapMode(MM_LOMETRIC);
    // Only the inner state is taken off, so the first level is still there to be restored by its
    // number.
    EXPECT_TRUE(cv.dc.RestoreDC(-1));
    EXPECT_EQ(cv.dc.GetMapMode(), MM_HIMETRIC);
    EXPECT_EQ(cv.dc.GetCurrentPen(), &red);
    EXPECT_TRUE(cv.dc.RestoreDC(level));
    EXPECT_EQ(cv.dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(cv.dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(cv.dc.GetCurrentPen(), pen0);
    EXPECT_EQ(cv.dc.GetCurrentBrush(), brush0);
    EXPECT_EQ(cv.dc.GetTextColor(), kBlack);
    EXPECT_EQ(cv.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(cv.dc.GetTextAlign(), 0u);
    RECT box;
    EXPECT_EQ(cv.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 10, 10));
    // The stack is empty now, so neither a level number nor a relative step finds anything to
    // restore.
    EXPECT_FALSE(cv.dc.RestoreDC(1));
    EXPECT_FALSE(cv.dc.RestoreDC(-1));
}

TEST(SaveDC, RestoreReselectsTheBitmap)
{
    Canvas cv(4, 4, 32, kRed);
    cv.dc.SaveDC();
    CBitmap other;
    other.CreateBitmap(4, 4, 1, 32, nullptr);
    cv.dc.SelectObject(&other);
    // The bitmap was created without pixel data and reads as black, which shows that the context
    // has really moved to it.
    EXPECT_EQ(cv.dc.GetPixel(0, 0), kBlack);
    // This also selects the local bitmap out before it is destroyed at the end of the test.
    cv.dc.RestoreDC(-1);
    EXPECT_EQ(cv.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(cv.dc.GetCurrentBitmap(), &cv.bitmap);
}

TEST(Objects, SelectReturnsThePreviousObject)
{
    Canvas cv(2, 2);
    CPen a(PS_SOLID, 0, kRed), b(PS_DOT, 0, kBlue);
    CPen* first = cv.dc.SelectObject(&a);
    ASSERT_NE(first, nullptr);
    LOGPEN lp{};
    EXPECT_EQ(first->GetLogPen(&lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnColor, kBlack);  // the stock black pen
    EXPECT_EQ(cv.dc.SelectObject(&b), &a);
    // Selecting the stock pen again releases both local pens before they are destroyed.
    EXPECT_EQ(cv.dc.SelectObject(first), &b);
    CFont font;
    LOGFONT lf{};
    // A negative height asks for the height of the characters and not of the whole cell, and the
    // sign must survive the read-back.
    lf.lfHeight = -12;
    lf.lfEscapement = 900;
    lf.lfCharSet = RUSSIAN_CHARSET;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    CFont* oldFont = cv.dc.SelectObject(&font);
    LOGFONT back{};
    EXPECT_EQ(cv.dc.GetCurrentFont()->GetLogFont(&back), int(sizeof back));
    EXPECT_EQ(back.lfHeight, -12);
    EXPECT_EQ(back.lfEscapement, 900);
    EXPECT_STREQ(back.lfFaceName, "Arial");
    char face[8];
    // The result counts the five letters without the closing zero, which also fits into the buffer
    // of 8.
    EXPECT_EQ(cv.dc.GetTextFace(sizeof face, face), 5);
    cv.dc.SelectObject(oldFont);
}

TEST(Objects, ReadBackOfPensAndBrushes)
{
    CPen plain(PS_DASH, 3, kRed);
    LOGPEN lp{};
    ASSERT_EQ(plain.GetLogPen(&lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, kRed);

    LOGBRUSH lb{BS_SOLID, kBlue, 0};
    CPen geo(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND | PS_INSIDEFRAME, 25, &lb);
    ASSERT_TRUE(geo.m_hObject);
    // An extended pen does not read as a LOGPEN, only as an EXTLOGPEN.
    EXPECT_EQ(geo.GetLogPen(&lp), 0);
    EXPECT_EQ(geo.GetObjectType(), UINT(OBJ_EXTPEN));
    EXTLOGPEN ep{};
    EXPECT_GT(geo.GetExtLogPen(&ep), 0);
    // This is PS_GEOMETRIC 0x10000, PS_ENDCAP_FLAT 0x200 and PS_INSIDEFRAME 6 combined.
    // PS_JOIN_ROUND is zero and leaves no trace.
    EXPECT_EQ(ep.elpPenStyle, 0x10206u);
    EXPECT_EQ(ep.elpWidth, 25u);
    EXPECT_EQ(ep.elpColor, kBlue);
    EXPECT_EQ(ep.elpBrushStyle, UINT(BS_SOLID));
    // A cosmetic extended pen must be one unit wide.
    EXPECT_FALSE(CPen().CreatePen(PS_COSMETIC | PS_SOLID, 2, &lb));

    CBrush hatch(HS_CROSS, kGreen);
    LOGBRUSH back{};
    EXPECT_EQ(hatch.GetLogBrush(&back), int(sizeof back));
    EXPECT_EQ(back.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(back.lbColor, kGreen);
    EXPECT_EQ(back.lbHatch, ULONG_PTR(HS_CROSS));
    LOGBRUSH nul{};
    CBrush::FromHandle(GetStockObject(NULL_BRUSH))->GetLogBrush(&nul);
    EXPECT_EQ(nul.lbStyle, UINT(BS_NULL));
}

TEST(Objects, DeletingASelectedObjectKeepsItUntilSelectedOut)
{
    Canvas cv(4, 1);
    CPen* pen = new CPen(PS_SOLID, 0, kRed);
    CPen* old = cv.dc.SelectObject(pen);
    delete pen;  // deletes the object while selected
    cv.dc.MoveTo(0, 0);
    // The context still draws with the deleted pen, so the object behind the handle has to live
    // until another pen is selected.
    cv.dc.LineTo(4, 0);
    EXPECT_EQ(cv.dc.GetPixel(0, 0), kRed);
    cv.dc.SelectObject(old);
    // Comes after the last use of the old pen, because pointers obtained from handles can belong
    // to the temporary map.
    CGdiObject::DeleteTempMap();
}

TEST(Handles, AttachBorrowsWithoutOwning)
{
    Canvas cv(4, 4);
    {
        CDC borrower;
        EXPECT_TRUE(borrower.Attach(cv.dc.m_hDC));
        borrower.FillSolidRect(0, 0, 2, 2, kRed);
        EXPECT_EQ(CDC::FromHandle(cv.dc.m_hDC), &cv.dc);  // the first wrapper stays the handle's
    }
    // The borrower has been destroyed by now. Reading through the original context shows that its
    // end did not delete the handle.
    EXPECT_EQ(cv.dc.GetPixel(0, 0), kRed);
    {
        CDC other;
        other.m_hDC = other.m_hAttribDC = cv.dc.m_hDC;  // set directly, as for metafile contexts
        other.SetPixelV(3, 3, kBlue);
        // Cleared by hand so that the destructor finds no handle to act on; this one was not
        // obtained through Attach.
        other.m_hDC = other.m_hAttribDC = nullptr;
    }
    EXPECT_EQ(cv.dc.GetPixel(3, 3), kBlue);
    HDC h = cv.dc.m_hDC;
    EXPECT_EQ(CDC::FromHandle(h), &cv.dc);
    CDC::DeleteTempMap();
}

TEST(Handles, FillSolidRectLeavesTheBackgroundColour)
{
    Canvas cv(2, 2);
    cv.dc.SetBkColor(kBlue);
    cv.dc.FillSolidRect(0, 0, 1, 1, kRed);
    // The fill goes through the background colour and leaves it changed, so a caller that needs
    // the old one must set it again.
    EXPECT_EQ(cv.dc.GetBkColor(), kRed);
}

}  // namespace
