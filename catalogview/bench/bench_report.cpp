// Laying out and printing the report of the sample library's whole default
// catalog to PDF, against Cairo's PDF surface drawing the same primitives (the
// report's texts, boxes and fills, page by page) in the same run. Prints pages
// per second and the cost per page of both.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "catalogview/Catalogview.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/NomraDocTemplate.h"
#include "catalogview/NomraFrame.h"
#include "catalogview/RptFormattedTextItem.h"
#include "catalogview/RptFrame.h"
#include "catalogview/RptRowItem.h"
#include "catalogview/RptSymbolItem.h"
#include "catalogview/RptView.h"
#include "framework/Codepage.h"
#include "framework/MessageBox.h"
#include "ui/AfxRes.h"
#include "ui/MDIFrameWnd.h"
#include "ui/PrintInfo.h"
#include "ui/UiHooks.h"
#include "ui/WinApp.h"

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("ReportBench") {}
};

// One primitive of a page: a line of text, or a box with a fill.
struct Primitive {
    bool bBox;
    // Page position in tenths of a millimetre, y growing downwards: the corner of a box, or the
    // top of a line of text.
    double x, y;
    std::string text;
};

// The report view and a simplified copy of its pages, filled once by SampleReport. pView stays
// null when no report could be made, and the benchmarks then skip themselves.
struct Report {
    CBenchApp* pApp = nullptr;
    CRptView* pView = nullptr;
    int nPages = 0;
    std::vector<std::vector<Primitive>> pages;
};

// Splits a text at its line breaks and adds one primitive for each line that is not empty. y is
// moved down 40 units for each line added, so the caller can go on below. Blank lines add no
// height: "a", a blank line and "b" move y by 80. An empty text adds nothing.
void AddLines(std::vector<Primitive>& page, double x, double& y, const CString& text)
{
    // Converted here, outside the timed loop, because cairo_show_text takes UTF-8.
    std::string s = cp1251::ToUtf8(std::string(text.GetString()));
    size_t start = 0;
    // The test allows start to equal the size, which happens after a final line break or with an
    // empty text; the empty line found there ends the loop.
    while (start <= s.size()) {
        size_t end = s.find('\n', start);
        std::string line = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) {
            page.push_back({false, x, y, line});
            y += 40;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// The report's entries page by page as plain primitives at their rough places.
void CollectPrimitives(Report& report, const std::vector<int>& starts)
{
    CRptView* pView = report.pView;
    for (size_t p = 0; p < starts.size(); ++p) {
        // A page runs up to the start of the next one, and the last page up to the end of the
        // items. Starts of 0 and 12 with 20 items give items 0 to 11 and 12 to 19.
        const int nEnd = p + 1 < starts.size() ? starts[p + 1] : int(pView->GetItemCount());
        std::vector<Primitive> page;
        // Each page begins again at the same height, whatever the page before it held.
        double y = 254;
        for (int i = starts[p]; i < nEnd; ++i) {
            CRptItem* pItem = pView->GetItem(i);
            // Deeper levels are indented by 25 units each, so level 2 starts at 367.
            const double x = 317 + 25 * pItem->m_nLevel;
            if (auto* pSymbol = dynamic_cast<CRptSymbolItem*>(pItem)) {
                page.push_back({true, x, y + 25, ""});
                // The texts run down beside the box with a height of their own, kept apart from y
                // until both are known.
                double ty = y + 25;
                AddLines(page, x + 265, ty, pSymbol->m_strCaption);
                AddLines(page, x + 265, ty, pSymbol->m_strDescription);
                AddLines(page, x + 265, ty, pSymbol->m_strAttributes);
                // The entry takes 180 units or the height of its texts, whichever is more. Three
                // lines end at y + 145, so y moves by 180; five lines end at y + 225, so y moves
                // by 225.
                y = std::max(y + 180, ty);
            } else if (auto* pString = dynamic_cast<CRptStringItem*>(pItem)) {
                AddLines(page, x, y, pString->m_strCaption);
            } else if (auto* pText = dynamic_cast<CRptFormattedTextItem*>(pItem)) {
                AddLines(page, x, y, pText->m_strText);
            } else if (auto* pRow = dynamic_cast<CRptRowItem*>(pItem)) {
                // One box for each cell, 540 units apart: the first at x + 239, the second at x +
                // 779. Then y moves by the row's own height.
                for (int c = 0; c < pRow->GetCellCount(); ++c)
                    page.push_back({true, x + 89 + 540 * c + 150, y + 30, ""});
                y += pRow->GetHeight();
            }
        }
        report.pages.push_back(std::move(page));
    }
}

// Sets up the application, opens the sample library, has the catalog frame make its report, finds
// the page starts and gathers the primitives. The result is kept in a static, so once pView is set
// later calls only return it. Benchmarks call it ahead of their timed loops.
Report& SampleReport()
{
    static Report report;
    if (report.pView)
        return report;
    static std::string dir;
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/report-bench-XXXXXX";
    dir = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    static CMessageRecorder messages;
    // In place before the report is made, so its default page is the fixed PDF page and not one
    // chosen elsewhere.
    AfxGetUiHooks().defaultPage = [](AFX_PAGE_GEOMETRY& page) {
        page = AfxDefaultPdfPage();
        return TRUE;
    };
    report.pApp = new CBenchApp;
    report.pApp->InitApplication();
    CMDIFrameWnd* pMain = new CMDIFrameWnd;
    pMain->LoadFrame(128);
    report.pApp->m_pMainWnd = pMain;
    InitCatalogview(TRUE);
    CDocTemplate* pTemplate = report.pApp->GetDocTemplates().front();
    CDocument* pDoc = pTemplate->OpenDocumentFile(NOMRA_SAMPLE_LIBRARY);
    if (!pDoc)
        return report;
    CNomraFrame* pCatalog = nullptr;
    for (CMDIChildWnd* pChild : pMain->GetMDIChildren())
        if (auto* p = dynamic_cast<CNomraFrame*>(pChild))
            pCatalog = p;
    // The command is handled before SendMessage returns, which is why the report frame can be
    // searched for directly afterwards.
    pCatalog->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    for (CMDIChildWnd* pChild : pMain->GetMDIChildren())
        if (auto* pFrame = dynamic_cast<CRptFrame*>(pChild))
            report.pView = dynamic_cast<CRptView*>(pFrame->GetActiveView());
    if (!report.pView)
        return report;
    // The page starts of a first print give the pages' primitives.
    CDC dc;
    dc.CreatePrinterDC("/dev/null", PRINTER_PDF, 2480, 3508, 300);
    CRptView::SetReportMapping(&dc);
    std::vector<int> starts;
    report.pView->m_nNextPageStart = 0;
    report.pView->m_nPageCounter = 0;
    // Each round takes the next start left by the page before and records it. The loop depends on
    // DrawPage to move m_nNextPageStart on to the item count.
    while (report.pView->m_nNextPageStart < report.pView->GetItemCount()) {
        report.pView->m_nPageStart = report.pView->m_nNextPageStart;
        starts.push_back(report.pView->m_nPageStart);
        report.pView->DrawPage(&dc);
        ++report.pView->m_nPageCounter;
    }
    report.nPages = int(starts.size());
    // Needs the complete list of starts, since a page's end is known only from the start of the
    // one after it.
    CollectPrimitives(report, starts);
    return report;
}

void BM_ReportToPdf(benchmark::State& state)
{
    Report& report = SampleReport();
    if (!report.pView) {
        state.SkipWithError("no report of the sample library");
        return;
    }
    int64_t nPages = 0;
    for (auto _ : state) {
        CPrintInfo info;
        info.m_strOutput = "/dev/null";
        // Adds up the pages reported by each print; the rate below divides this sum by the run's
        // time.
        nPages += AfxPrintView(report.pView, &info);
    }
    state.counters["pages"] = report.nPages;
    state.counters["pages/s"] = benchmark::Counter(double(nPages), benchmark::Counter::kIsRate);
}

// The page engine alone: every page laid out and measured on the printer's
// context, nothing drawn (a page range past the end hides every page).
void BM_ReportLayoutOnly(benchmark::State& state)
{
    Report& report = SampleReport();
    if (!report.pView) {
        state.SkipWithError("no report of the sample library");
        return;
    }
    CRptView* pView = report.pView;
    CDC dc;
    dc.CreatePrinterDC("/dev/null", PRINTER_PDF, 2480, 3508, 300);
    CRptView::SetReportMapping(&dc);
    // The range is set on the view shared with the other benchmarks, so it is put back to -1 once
    // the loop is done.
    pView->m_nFromPage = pView->m_nToPage = 100000;
    int64_t nPages = 0;
    for (auto _ : state) {
        // Takes the view back to the first item, without which later iterations would have no
        // pages left to lay out.
        pView->m_nNextPageStart = 0;
        pView->m_nPageCounter = 0;
        while (pView->m_nNextPageStart < pView->GetItemCount()) {
            pView->m_nPageStart = pView->m_nNextPageStart;
            pView->DrawPage(&dc);
            ++pView->m_nPageCounter;
            ++nPages;
        }
    }
    pView->m_nFromPage = pView->m_nToPage = -1;
    state.counters["pages/s"] = benchmark::Counter(double(nPages), benchmark::Counter::kIsRate);
}

void BM_CairoPdfSamePrimitives(benchmark::State& state)
{
    Report& report = SampleReport();
    if (!report.pView) {
        state.SkipWithError("no report of the sample library");
        return;
    }
    int64_t nPages = 0;
    // An inch is 254 tenths of a millimetre and 72 points, so a width of 2100 units becomes 595.3
    // points, the width of the surface below.
    const double scale = 72.0 / 254.0;  // 0.1 mm to points
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create("/dev/null", 595.3, 841.9);
        for (const auto& page : report.pages) {
            cairo_t* cr = cairo_create(surface);
            // The scale belongs to the context, and each page gets a new one, so it is set again
            // for each page.
            cairo_scale(cr, scale, scale);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            // The size is in page units as well: 34 units come to about 9.6 points.
            cairo_set_font_size(cr, 34);
            for (const Primitive& p : page) {
                if (p.bBox) {
                    cairo_rectangle(cr, p.x, p.y, 240, 135);
                    cairo_set_source_rgb(cr, 0.6, 0.4, 0.7);
                    // Keeps the path after filling, so that the stroke below can outline the same
                    // box.
                    cairo_fill_preserve(cr);
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    cairo_set_line_width(cr, 2);
                    cairo_stroke(cr);
                } else {
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    // Cairo wants the baseline while p.y is the top of the line, so the font size
                    // is added.
                    cairo_move_to(cr, p.x, p.y + 34);
                    cairo_show_text(cr, p.text.c_str());
                }
            }
            cairo_show_page(cr);
            cairo_destroy(cr);
            ++nPages;
        }
        // Completes the document within the timed loop, so the cost of writing it out is included.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    state.counters["pages/s"] = benchmark::Counter(double(nPages), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportLayoutOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CairoPdfSamePrimitives)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int nPages = SampleReport().nPages;
    // Median seconds for one pass over the whole report, or 0 if the benchmark was skipped or
    // filtered out. The names must match the benchmark functions exactly.
    const double ours = reporter.Time("BM_ReportToPdf");
    const double cairo = reporter.Time("BM_CairoPdfSamePrimitives");
    if (ours > 0 && cairo > 0 && nPages > 0) {
        // Dividing the page count by the time gives the rate, and the reverse gives the cost: 20
        // pages in 0.25 s are 80.0 pages/s and 12.50 ms a page.
        std::printf("report of %d pages: ours %.1f pages/s (%.2f ms a page), Cairo PDF %.1f pages/s (%.2f ms a page)\n",
                    nPages, nPages / ours, ours * 1e3 / nPages, nPages / cairo, cairo * 1e3 / nPages);
        // Looked up separately, so a missing layout time leaves out only its own line and not the
        // comparison with Cairo.
        const double layout = reporter.Time("BM_ReportLayoutOnly");
        if (layout > 0)
            std::printf("layout alone: %.2f ms a page\n", layout * 1e3 / nPages);
        std::printf("ratio ours/Cairo per page = %.2f (goal >= 50 pages/s and <= 2)\n", ours / cairo);
    }
    benchmark::Shutdown();
    return 0;
}
