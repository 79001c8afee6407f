// Laying out and printing the report of the sample library's whole default
// catalog to PDF, against Cairo's PDF surface drawing the same primitives in
// the same run: the operators of the report's own PDF pages (paths, fills,
// strokes, clips, colours, transforms, and as many glyphs at the same places),
// replayed straight onto a Cairo PDF surface. Prints pages
// per second and the cost per page of both.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "testsupport/Files.h"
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
#include "uictl/PrintInfo.h"
#include "ui/UiHooks.h"
#include "ui/WinApp.h"

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("ReportBench") {}
};

// One drawing operation of a page as the printed PDF holds it: an operator
// with its numeric operands (text operators keep their glyph count).
struct Op {
    std::string name;
    std::vector<double> args;
    // Glyphs in the strings shown by this operator; 0 for operators that show no text.
    int nGlyphs = 0;
};

// The report view and what was learnt from it, built once by SampleReport. A null pView marks a
// report that could not be made, and the benchmarks test it first. nPages counts the pages laid
// out by the view, while pages holds the operators read back from the printed file.
struct Report {
    CBenchApp* pApp = nullptr;
    CRptView* pView = nullptr;
    int nPages = 0;
    std::vector<std::vector<Op>> pages;
};

// Unpacks one zlib stream in pieces of up to 64 KB. It returns an empty string unless the stream's
// proper end is reached, so data that is not zlib, or is cut short, gives nothing rather than a
// part. Bytes after the end are left unread, which makes the line break before "endstream"
// harmless.
std::string Inflate(const std::string& in)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    std::string out;
    char buf[65536];
    // zlib declares its input pointer without const but only reads through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        // avail_out is the space left unused, so the difference is what this round produced.
        out.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

// Glyphs in a string operand: one a byte in (...), one per two bytes in <...>.
int CountGlyphs(const std::string& content, size_t& i)
{
    // On entry i stands on the opening '(' or '<'; on return it is just past the closing mark,
    // where ParseContent goes on.
    int n = 0;
    if (content[i] == '(') {
        for (++i; i < content.size() && content[i] != ')'; ++i, ++n)
            if (content[i] == '\\')
                ++i;
    } else {
        size_t start = ++i;
        while (i < content.size() && content[i] != '>')
            ++i;
        // Two bytes are four hex digits, so <00480065> has 8 digits and gives 2 glyphs.
        n = int((i - start) / 4);
    }
    ++i;
    return n;
}

// The operators of one page's content stream.
std::vector<Op> ParseContent(const std::string& content)
{
    // PDF writes operands before their operator. Numbers and glyph counts are therefore gathered
    // until an operator name turns up, which takes them all and leaves both empty for the next
    // one.
    std::vector<Op> ops;
    std::vector<double> operands;
    int nGlyphs = 0;
    size_t i = 0;
    while (i < content.size()) {
        const char c = content[i];
        // Array brackets are skipped like blanks, so the strings of one TJ array add up:
        // [<0048>-3<0065>]TJ becomes one operation with 2 glyphs and the operand -3.
        if (std::isspace(static_cast<unsigned char>(c)) || c == '[' || c == ']') {
            ++i;
        } else if (c == '(' || c == '<') {
            nGlyphs += CountGlyphs(content, i);
        } else if (c == '/') {
            // Resource names are dropped, digits and all. "/f-0-0 1 Tf" keeps only the operand 1.
            for (++i; i < content.size() && !std::isspace(static_cast<unsigned char>(content[i])) &&
                      !std::strchr("/[]<>()", content[i]);
                 ++i) {
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
            char* end = nullptr;
            operands.push_back(std::strtod(content.c_str() + i, &end));
            i = size_t(end - content.c_str());
        } else {
            size_t start = i;
            // The star belongs to the name, which keeps f* apart from f.
            while (i < content.size() && (std::isalpha(static_cast<unsigned char>(content[i])) || content[i] == '*'))
                ++i;
            // A character that starts none of the known tokens is taken alone as an operator, so
            // that the loop always moves on here. ReplayPage ignores names it does not know.
            if (i == start)
                ++i;
            ops.push_back({content.substr(start, i - start), operands, nGlyphs});
            operands.clear();
            nGlyphs = 0;
        }
    }
    return ops;
}

// The page content streams of a PDF file written by Cairo, in page order.
std::vector<std::vector<Op>> PagesOf(const std::string& path)
{
    // The file is searched as plain bytes for its streams, without reading its object table, so
    // page order is the order in which the streams stand in the file.
    std::ifstream file(path, std::ios::binary);
    std::string pdf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::vector<Op>> pages;
    size_t at = 0;
    while ((at = pdf.find("stream\n", at)) != std::string::npos) {
        size_t begin = at + 7;
        size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos)
            break;
        std::string content = Inflate(pdf.substr(begin, end - begin));
        // Page streams are told from the others, such as embedded fonts, by the flipping matrix
        // they open with. A stream that did not inflate is empty and fails this test too.
        if (content.compare(0, 8, "1 0 0 -1") == 0)
            pages.push_back(ParseContent(content));
        // Skips the whole word "endstream". Its tail followed by a line break would otherwise
        // match "stream\n" and be taken for the start of another stream.
        at = end + 9;
    }
    return pages;
}

// Starts the application, opens the sample library, has the catalog frame make its report and
// records the report's pages. Once pView is set, later calls return the same object at once. The
// benchmarks call it before their loops, so this work is not timed.
Report& SampleReport()
{
    static Report report;
    if (report.pView)
        return report;
    static const testsupport::TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    static CMessageRecorder messages;
    // Installed before the report is made, so that the default page is the fixed PDF page.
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
    // SendMessage returns only after the command has been handled, so the report frame can be
    // looked for among the child windows right after it.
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
    // The walk starts at item 0, and each page begins where the one before ended. DrawPage has to
    // move m_nNextPageStart forward, as the loop ends only when that reaches the item count.
    // Starts of 0, 12 and 25, for example, make three pages.
    report.pView->m_nNextPageStart = 0;
    report.pView->m_nPageCounter = 0;
    while (report.pView->m_nNextPageStart < report.pView->GetItemCount()) {
        report.pView->m_nPageStart = report.pView->m_nNextPageStart;
        starts.push_back(report.pView->m_nPageStart);
        report.pView->DrawPage(&dc);
        ++report.pView->m_nPageCounter;
    }
    report.nPages = int(starts.size());
    // What the report prints, as the operators of its PDF pages.
    const std::string pdf = dir.File("report.pdf");
    CPrintInfo info;
    info.m_strOutput = pdf.c_str();
    AfxPrintView(report.pView, &info);
    // Read only after AfxPrintView has returned. These operators are the input of
    // BM_CairoPdfSamePrimitives.
    report.pages = PagesOf(pdf);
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
        // The return value is summed as the number of pages printed, and the pages/s rate below
        // rests on it.
        nPages += AfxPrintView(report.pView, &info);
    }
    state.counters["pages"] = report.nPages;
    // kIsRate makes the library divide the total over all iterations by the run's time.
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
    // These fields belong to the view that the other benchmarks use as well, so they are set back
    // after the loop.
    pView->m_nFromPage = pView->m_nToPage = 100000;
    int64_t nPages = 0;
    for (auto _ : state) {
        // Without this reset the second iteration would find the next start already at the item
        // count and lay out nothing.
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

// Draws one page's operators on a Cairo context: paths, fills, strokes,
// colours, clips and transforms as they are; text as as many glyphs of one
// face at the same places.
void ReplayPage(cairo_t* cr, const std::vector<Op>& ops, cairo_font_face_t* face)
{
    // PDF keeps separate fill and stroke colours, while a Cairo context has one source. Both are
    // remembered here and the right one is set just before each fill, stroke or text.
    double fill[3] = {0, 0, 0}, stroke[3] = {0, 0, 0};
    bool clip = false;
    double tx = 0, ty = 0, size = 10;
    std::vector<cairo_glyph_t> glyphs;
    for (const Op& op : ops) {
        const std::vector<double>& a = op.args;
        const std::string& n = op.name;
        // Operators with too few operands match no branch and are passed over, so the indexing
        // below stays within the operands.
        auto need = [&](size_t k) { return a.size() >= k; };
        if (n == "q") {
            cairo_save(cr);
        } else if (n == "Q") {
            cairo_restore(cr);
        } else if (n == "cm" && need(6)) {
            cairo_matrix_t m{a[0], a[1], a[2], a[3], a[4], a[5]};
            cairo_transform(cr, &m);
        } else if (n == "m" && need(2)) {
            cairo_move_to(cr, a[0], a[1]);
        } else if (n == "l" && need(2)) {
            cairo_line_to(cr, a[0], a[1]);
        } else if (n == "c" && need(6)) {
            cairo_curve_to(cr, a[0], a[1], a[2], a[3], a[4], a[5]);
        } else if (n == "h") {
            cairo_close_path(cr);
        } else if (n == "re" && need(4)) {
            cairo_rectangle(cr, a[0], a[1], a[2], a[3]);
        } else if (n == "f" || n == "f*") {
            // f fills by the nonzero winding rule and f* by the even-odd rule.
            cairo_set_fill_rule(cr, n == "f" ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_set_source_rgb(cr, fill[0], fill[1], fill[2]);
            cairo_fill(cr);
        } else if (n == "S") {
            cairo_set_source_rgb(cr, stroke[0], stroke[1], stroke[2]);
            cairo_stroke(cr);
        } else if (n == "W") {
            // In PDF a clip takes effect only with the path-ending operator that follows, so W is
            // just noted and n carries it out.
            clip = true;
        } else if (n == "n") {
            if (clip)
                cairo_clip(cr);
            else
                cairo_new_path(cr);
            clip = false;
        } else if (n == "rg" && need(3)) {
            std::copy(a.end() - 3, a.end(), fill);
        } else if (n == "RG" && need(3)) {
            std::copy(a.end() - 3, a.end(), stroke);
        } else if (n == "w" && need(1)) {
            cairo_set_line_width(cr, a[0]);
        } else if (n == "Tm" && need(6)) {
            // The first entry of the text matrix serves as the font size, whatever its sign, and
            // the last two as the position.
            size = std::abs(a[0]);
            tx = a[4];
            ty = a[5];
        } else if (n == "Td" && need(2)) {
            // Td moves in text units, which are scaled by the size, and the vertical direction is
            // turned over. At size 10, "2 -1 Td" moves 20 right and adds 10 to ty.
            tx += a[0] * size;
            ty -= a[1] * size;
        } else if ((n == "Tj" || n == "TJ") && op.nGlyphs > 0) {
            glyphs.clear();
            // The real glyph numbers are not kept, so indices 36 to 75 are used in turn, each half
            // the font size further on. At size 10 three glyphs stand at tx, tx + 5 and tx + 10,
            // and the next text starts at tx + 15.
            for (int g = 0; g < op.nGlyphs; ++g)
                glyphs.push_back({unsigned(36 + g % 40), tx + g * size * 0.5, ty});
            tx += op.nGlyphs * size * 0.5;
            cairo_set_font_face(cr, face);
            cairo_set_font_size(cr, size);
            cairo_set_source_rgb(cr, fill[0], fill[1], fill[2]);
            cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
        }
    }
}

void BM_CairoPdfSamePrimitives(benchmark::State& state)
{
    Report& report = SampleReport();
    if (!report.pView || report.pages.empty()) {
        state.SkipWithError("no report of the sample library");
        return;
    }
    // One face is made before the loop and shared by all pages, so creating it is not timed.
    cairo_font_face_t* face =
        cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    int64_t nPages = 0;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create("/dev/null", 595.28, 841.92);
        for (const auto& page : report.pages) {
            // A new context for each page starts with a fresh matrix, clip and colour, so nothing
            // left set by one page reaches the next.
            cairo_t* cr = cairo_create(surface);
            ReplayPage(cr, page, face);
            cairo_show_page(cr);
            cairo_destroy(cr);
            ++nPages;
        }
        // Finishing writes out the rest of the document. It is inside the loop, so that cost
        // counts for Cairo's side.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    cairo_font_face_destroy(face);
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
    // Normally returns the report the benchmarks have already built; if a filter left them all
    // out, it is built here.
    const int nPages = SampleReport().nPages;
    const double ours = reporter.Time("BM_ReportToPdf");
    const double cairo = reporter.Time("BM_CairoPdfSamePrimitives");
    size_t nOps = 0;
    for (const auto& page : SampleReport().pages)
        nOps += page.size();
    std::printf("replayed: %zu pages, %zu operators\n", SampleReport().pages.size(), nOps);
    if (ours > 0 && cairo > 0 && nPages > 0) {
        // Both times are for one pass over the whole report. With 20 pages and 0.5 s, the output
        // is 40.0 pages/s and 25.00 ms a page.
        std::printf("report of %d pages: ours %.1f pages/s (%.2f ms a page), Cairo PDF %.1f pages/s (%.2f ms a page)\n",
                    nPages, nPages / ours, ours * 1e3 / nPages, nPages / cairo, cairo * 1e3 / nPages);
        const double layout = reporter.Time("BM_ReportLayoutOnly");
        if (layout > 0)
            std::printf("layout alone: %.2f ms a page\n", layout * 1e3 / nPages);
        // Both costs per page use the same page count, so it cancels and the plain times can be
        // divided.
        std::printf("ratio ours/Cairo per page = %.2f (goal >= 50 pages/s and <= 2)\n", ours / cairo);
    }
    benchmark::Shutdown();
    return 0;
}
