// One screen of the symbol list (40 terminal rows of the sample library) painted
// from a cold picture cache and from the warm one, against raw Cairo drawing
// 40 boxes of the same size with a picture and a name in the same run.
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "testsupport/Files.h"
#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogview/Catalogview.h"
#include "catalogview/GenericView.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/NomraDocTemplate.h"
#include "catalogview/NomraFrame.h"
#include "framework/Codepage.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/VariantSymbol.h"
#include "ui/MDIFrameWnd.h"
#include "uictl/PaintDC.h"
#include "ui/WinApp.h"

namespace {

// Sets both the number of list rows and the picture height, kRows * 58 + 5 = 2325 pixels, in the
// list window and in the Cairo anchor alike.
constexpr int kRows = 40;

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("CatalogBench") {}
};

// One catalog window on the sample library, with its list cut down to a fixed set of rows, and a
// copy of what the anchor needs to draw the same rows. The members are initialised in the order
// declared, before the constructor body runs: temp has to precede dir, which takes its path from
// it.
struct Browser {
    Browser()
    {
        // Has to come before InitApplication, so that the settings are looked up in the temporary
        // directory.
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        app.InitApplication();
        app.SetRegistryKey("Ostrel");
        main = new CMDIFrameWnd;
        main->LoadFrame(128);
        app.m_pMainWnd = main;
        main->ShowWindow(SW_SHOW);
        CNomraDocTemplate* pTemplate = InitCatalogview(TRUE);
        doc = static_cast<CNomraDoc*>(pTemplate->OpenDocumentFile(NOMRA_SAMPLE_LIBRARY));
        CNomraFrame* pFrame = static_cast<CNomraFrame*>(doc->GetFirstView()->GetParentFrame());
        list = pFrame->m_pGenericView;
        // The first 40 terminal items of the catalog as the rows.
        list->m_itemList.RemoveAll();
        Nomra::CCtlgTree* pTree = pFrame->m_pCtlgTree;
        // Walks the catalog in its own order and passes over items that are not terminal. It stops
        // at 40 rows, or sooner when the catalog holds fewer, so rows.size() can be below kRows.
        for (int i = 0; i < pTree->GetSize() && list->m_itemList.GetCount() < kRows; ++i)
            if (pTree->GetAt(i)->m_nKind == Nomra::CCtlgItem::kindTerminal)
                list->m_itemList.AddTail(pTree->GetAt(i));
        // What the anchor draws: each row's fill colour, whether a second layer
        // lies over it, and its label.
        for (POSITION pos = list->m_itemList.GetHeadPosition(); pos;) {
            auto* pItem = static_cast<Nomra::CCtlgItem*>(list->m_itemList.GetNext(pos));
            Nomra::CSymbolInfo* pSymbol = doc->m_Library.GetSymbol(pItem->m_nCode);
            // An item whose code has no symbol in the library, or a symbol without a layer, gets a
            // white fill and no overlay in the row below.
            Nomra::CVariantSymbol* pLayer = pSymbol ? pSymbol->GetSymbol() : nullptr;
            CString label;
            // The code is padded to six places, so 1234 gives "[  1234]  " with the name after it.
            label.Format("[%6d]  ", int(pItem->m_nCode));
            label += pItem->m_strName;
            // The label is converted from code page 1251 here, once, because cairo_show_text takes
            // UTF-8. The conversion thus stays out of the anchor's timed loop.
            rows.push_back(Row{pLayer ? pLayer->GetColor() : RGB(255, 255, 255),
                               pLayer && pLayer->GetNextLayer() != nullptr, cp1251::ToUtf8(std::string(LPCSTR(label)))});
        }
        list->m_nMode = CGenericView::modeList;
        list->m_nSelectedIndex = -1;
        // Tall enough for all 40 rows at 58 pixels each, so one paint covers the whole list.
        // BM_RawCairoScreen uses the same 460 by 2325 pixels, and the two have to be changed
        // together.
        static_cast<CWnd*>(list)->MoveWindow(0, 0, 460, kRows * 58 + 5);
    }
    ~Browser() = default;
    // Paints the list into a fresh image each time. Making that image is therefore part of the
    // measured time, just as the anchor creates its surface in each iteration.
    void Paint()
    {
        CDC dc;
        CBitmap bitmap;
        AfxPaintWindowToBitmap(list, dc, bitmap);
    }

    // What the anchor draws for one list row, gathered beforehand so that its loop touches no
    // catalog or symbol objects.
    struct Row {
        COLORREF colour;
        bool overlay;
        std::string label;
    };
    std::vector<Row> rows;
    testsupport::TempDir temp;  // the profile, removed last
    const std::string dir = temp.Path();
    CBenchApp app;
    CMDIFrameWnd* main = nullptr;
    CNomraDoc* doc = nullptr;
    CGenericView* list = nullptr;
};

// Built on the first call, by whichever benchmark runs first and before its timed loop. The
// benchmarks share this one object and the document's picture cache with it, so each must bring
// the cache into the state it wants to measure.
Browser& TheBrowser()
{
    static Browser* browser = new Browser;
    return *browser;
}

void BM_ListColdCache(benchmark::State& state)
{
    Browser& b = TheBrowser();
    for (auto _ : state) {
        // Cleared in each iteration, since the paint before it has filled the cache again. The
        // clearing itself is timed too.
        b.doc->ClearImageCache();
        b.Paint();
    }
    state.counters["rows"] = double(b.list->GetRowCount());
}
BENCHMARK(BM_ListColdCache)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_ListCached(benchmark::State& state)
{
    Browser& b = TheBrowser();
    // An untimed paint fills the cache, so the first timed iteration is already a warm one, even
    // right after BM_ListColdCache.
    b.Paint();
    for (auto _ : state)
        b.Paint();
}
BENCHMARK(BM_ListCached)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The anchor: the same screen drawn straight with Cairo. The sample's first 40
// symbols are uniform area fills (one with a second layer, drawn here as a
// frame): each picture is its colour over the white field, copied into the
// list with its grey shadow and its label.
void BM_RawCairoScreen(benchmark::State& state)
{
    // Taken before the loop, because this call may be the one that builds the window.
    const std::vector<Browser::Row>& rows = TheBrowser().rows;
    const int width = 460, height = kRows * 58 + 5;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "Tahoma", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        for (int i = 0; i < int(rows.size()); ++i) {
            const Browser::Row& row = rows[size_t(i)];
            // Rows are 58 pixels apart below a margin of 5: row 0 starts at 5, row 1 at 63 and row
            // 39 at 2267, whose end at 2325 is the bottom of the surface.
            const int top = 5 + 58 * i;
            // A separate image for each row, made and copied within the timed loop. Only 78 by 48
            // of its 80 by 50 pixels are filled with the colour and copied.
            cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 50);
            cairo_t* pc = cairo_create(picture);
            cairo_set_source_rgb(pc, 1, 1, 1);
            cairo_paint(pc);
            cairo_set_source_rgb(pc, GetRValue(row.colour) / 255.0, GetGValue(row.colour) / 255.0,
                                 GetBValue(row.colour) / 255.0);
            cairo_rectangle(pc, 0, 0, 78, 48);
            cairo_fill(pc);
            if (row.overlay) {
                cairo_set_source_rgb(pc, 0, 0, 0);
                cairo_rectangle(pc, 10.5, 10.5, 57, 27);
                cairo_stroke(pc);
            }
            cairo_destroy(pc);
            // The offset places the picture's corner at (6, top + 1). The rectangle of the same
            // corner then limits the copy to the 78 by 48 pixels in use.
            cairo_set_source_surface(cr, picture, 6, top + 1);
            cairo_rectangle(cr, 6, top + 1, 78, 48);
            cairo_fill(cr);
            // Cairo counts references, and cr holds its own on the picture while it is the source,
            // so ours can be dropped here.
            cairo_surface_destroy(picture);
            // Four one-pixel steps of shadow, with grey levels 195, 210, 225 and 240 from the
            // picture outwards. Each step puts a strip below and a strip to the right into one
            // path and fills them together.
            for (int k = 0; k < 4; ++k) {
                cairo_set_source_rgb(cr, (195 + 15 * k) / 255.0, (195 + 15 * k) / 255.0, (195 + 15 * k) / 255.0);
                cairo_rectangle(cr, 8, top + 50 + k, 77, 1);
                cairo_rectangle(cr, 85 + k, top + 3, 1, 47);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, 94, top + 12);
            cairo_show_text(cr, row.label.c_str());
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_RawCairoScreen)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);


} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter keeps seconds; these are milliseconds. With seven repetitions and aggregates
    // only, the value kept is the median. A benchmark that did not run gives 0, and without the
    // anchor neither line below is printed.
    const double raw = reporter.Time("BM_RawCairoScreen") * 1e3;
    const double cold = reporter.Time("BM_ListColdCache") * 1e3;
    const double cached = reporter.Time("BM_ListCached") * 1e3;
    if (raw > 0 && cold > 0)
        std::printf("cold screen   %.3f ms, raw Cairo %.3f ms, ratio %.2f (goal <= 1.5 and < 5 ms)\n", cold, raw,
                    cold / raw);
    if (raw > 0 && cached > 0)
        std::printf("cached screen %.3f ms, raw Cairo %.3f ms, ratio %.2f (goal < 1 ms)\n", cached, raw, cached / raw);
    benchmark::Shutdown();
    return 0;
}
