// Printing a view into a PDF file; pdfinfo and pdftoppm (poppler) read it back.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "uictl/ScrollView.h"
#include "testsupport/Command.h"

namespace {

using testsupport::Errors;
using testsupport::RunCommand;

class CPagesView : public CScrollView {
    DECLARE_DYNCREATE(CPagesView)
public:
    int m_nBegin = 0;
    int m_nEnd = 0;
    std::vector<UINT> m_printed;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(3);
        pInfo->m_bDirect = TRUE;
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_nBegin; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEnd; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CScrollView::OnPrepareDC(pDC, pInfo);
        // Tenths of a millimetre, y down.
        pDC->SetMapMode(MM_LOMETRIC);
        CSize vp = pDC->GetViewportExt(), win = pDC->GetWindowExt();
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(std::abs(win.cx), std::abs(win.cy));
        pDC->SetViewportExt(std::abs(vp.cx), std::abs(vp.cy));
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_printed.push_back(pInfo->m_nCurPage);
        // A black square 2 cm from the top-left corner, 1 cm per page number wide.
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        CRect r(200, 200, 200 + 100 * int(pInfo->m_nCurPage), 300);
        pDC->FillRect(&r, &black);
    }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPagesView, CScrollView)

} // namespace

TEST(WxPrintTest, ThreePagesGoToAPdfFile)
{
    std::string pdf = testsupport::OutputPath("wx-print.pdf");
    std::remove(pdf.c_str());
    CPagesView* pView = static_cast<CPagesView*>(RUNTIME_CLASS(CPagesView)->CreateObject());
    CPrintInfo info;
    info.m_strOutput = pdf.c_str();
    EXPECT_EQ(AfxPrintView(pView, &info), 3);
    EXPECT_EQ(pView->m_nBegin, 1);
    EXPECT_EQ(pView->m_nEnd, 1);
    EXPECT_EQ(pView->m_printed, (std::vector<UINT>{1, 2, 3}));
    // The printable area in logical units: an A4 page is 2100 x 2970 tenths of a millimetre.
    EXPECT_NEAR(info.m_rectDraw.Width(), 2100, 2);
    EXPECT_NEAR(info.m_rectDraw.Height(), 2970, 2);

    std::string pdfinfo = RunCommand({"pdfinfo", pdf}, Errors::Merge).output;
    EXPECT_NE(pdfinfo.find("Pages:           3"), std::string::npos) << pdfinfo;
    EXPECT_NE(pdfinfo.find("595.2"), std::string::npos) << "A4 width in points: " << pdfinfo;

    // First page at 100 dpi: the square covers 2..3 cm from the left and top.
    std::string prefix = testsupport::OutputPath("wx-print-page");
    RunCommand({"pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-png", pdf, prefix});
    std::string png = prefix + "-1.png";
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    auto pixel = [&](int x, int y) {
        const unsigned char* p = data + size_t(y) * size_t(stride) + size_t(x) * 4;
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    };
    EXPECT_EQ(cairo_image_surface_get_width(s), 827);
    EXPECT_EQ(pixel(98, 98), 0x000000u);   // 2.5 cm = 98 pixels
    EXPECT_EQ(pixel(70, 98), 0xFFFFFFu);   // left of the square
    EXPECT_EQ(pixel(98, 130), 0xFFFFFFu);  // below it
    EXPECT_EQ(pixel(130, 98), 0xFFFFFFu);  // page 1 is 1 cm wide: ends at 118
    cairo_surface_destroy(s);
    delete pView;
}
