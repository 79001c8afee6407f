// Printer contexts write PDF and PostScript pages; Ghostscript reads them back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "GdiTestUtil.h"
#include "testsupport/Command.h"

namespace {

// Page bounding boxes that Ghostscript's bbox device reports, one per page.
std::vector<std::string> PageBoxes(const std::string& path)
{
    std::istringstream in(
        testsupport::RunCommand({"gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=bbox", path},
                                testsupport::Errors::Merge)
            .output);
    std::vector<std::string> boxes;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("%%BoundingBox:", 0) == 0)
            boxes.push_back(line.substr(15));
    return boxes;
}

void DrawPages(CDC& dc, int pages)
{
    DOCINFO info{int(sizeof(DOCINFO)), "test", nullptr, nullptr, 0};
    ASSERT_GT(dc.StartDoc(&info), 0);
    for (int i = 0; i < pages; ++i) {
        ASSERT_GT(dc.StartPage(), 0);
        // A 1-inch square one inch from the top-left corner, in device units at 300 dpi.
        CBrush black(kBlack);
        RECT rc{300, 300, 600, 600};
        dc.FillRect(&rc, &black);
        dc.MoveTo(300, 900);
        dc.LineTo(600 + i * 300, 900);
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
}

TEST(Printer, PdfHasOnePagePerStartPage)
{
    std::string path = OutputPath("printer.pdf");
    std::remove(path.c_str());
    {
        CDC dc;
        // A4 at 300 dpi.
        ASSERT_TRUE(dc.CreatePrinterDC(path.c_str(), PRINTER_PDF, 2480, 3508, 300));
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2480);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 3508);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 210);
        DrawPages(dc, 3);
    }
    std::ifstream f(path, std::ios::binary);
    std::string pdf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
    std::vector<std::string> boxes = PageBoxes(path);
    ASSERT_EQ(boxes.size(), 3u);
    // The square spans 72..144 pt from the left and 1..2 inches below the top of an 842 pt page.
    int x0, y0, x1, y1;
    ASSERT_EQ(std::sscanf(boxes[0].c_str(), "%d %d %d %d", &x0, &y0, &x1, &y1), 4);
    EXPECT_NEAR(x0, 72, 1);
    EXPECT_NEAR(x1, 144, 1);
    EXPECT_NEAR(y1, 842 - 72, 1);
    EXPECT_NEAR(y0, 842 - 216, 2);  // the line at 3 inches
    ASSERT_EQ(std::sscanf(boxes[2].c_str(), "%d %d %d %d", &x0, &y0, &x1, &y1), 4);
    EXPECT_NEAR(x1, 288, 1);  // the third page's longer line
}

TEST(Printer, PostScriptPages)
{
    std::string path = OutputPath("printer.ps");
    std::remove(path.c_str());
    {
        CDC dc;
        ASSERT_TRUE(dc.CreatePrinterDC(path.c_str(), PRINTER_PS, 2480, 3508, 300));
        DrawPages(dc, 2);
    }
    EXPECT_EQ(PageBoxes(path).size(), 2u);
}

TEST(Printer, PagesNeedADocument)
{
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(OutputPath("unused.pdf").c_str(), PRINTER_PDF, 100, 100, 72));
    EXPECT_LE(dc.StartPage(), 0);
    EXPECT_LE(dc.EndPage(), 0);
    dc.LineTo(10, 10);  // drawing outside a page does nothing
    EXPECT_LE(dc.EndDoc(), 0);
    CDC bad;
    EXPECT_FALSE(bad.CreatePrinterDC("x.pdf", 7, 100, 100, 72));
}

}  // namespace
