// Opening the sample library into a catalog window (document, frame, splitters,
// panes and their first paint into off-screen images) against opening the
// library alone, measured in the same run; prints the ratio.
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "testsupport/Files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "catalogview/Catalogview.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/NomraDocTemplate.h"
#include "catalogview/NomraFrame.h"
#include "framework/MessageBox.h"
#include "gdi/Bitmap.h"
#include "gdi/DC.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"
#include "ui/MDIFrameWnd.h"
#include "uictl/PaintDC.h"
#include "ui/View.h"
#include "ui/WinApp.h"

namespace {

// Application object that BM_OpenCatalogWindow needs before it can create a frame and register the
// catalog's document template.
class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("CatalogBench") {}
};

// The anchor: each iteration constructs, opens and closes its own library object, so no opened
// state carries over to the next.
void BM_OpenLibrary(benchmark::State& state)
{
    for (auto _ : state) {
        Nomra::CNomra32Library library;
        if (!library.Open(NOMRA_SAMPLE_LIBRARY, false)) {
            // SkipWithError must come before leaving the loop early. The benchmark then yields no
            // time, reporter.Time gives 0 and main prints no ratio.
            state.SkipWithError("sample library does not open");
            return;
        }
        library.Close();
    }
}

// The application, main frame and template are set up before the loop and stay untimed. Opening
// the document, painting its views and closing it are timed.
void BM_OpenCatalogWindow(benchmark::State& state)
{
    const testsupport::TempDir dir;
    // Set before InitApplication, so the application looks for its settings in the temporary
    // directory and not in the user's own.
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    CMessageRecorder messages;
    {
        CBenchApp app;
        app.InitApplication();
        CMDIFrameWnd* pMain = new CMDIFrameWnd;
        pMain->LoadFrame(128);
        app.m_pMainWnd = pMain;
        pMain->MoveWindow(0, 0, 1024, 768);
        CNomraDocTemplate* pTemplate = InitCatalogview(TRUE);
        for (auto _ : state) {
            CNomraDoc* pDoc = static_cast<CNomraDoc*>(pTemplate->OpenDocumentFile(NOMRA_SAMPLE_LIBRARY));
            if (!pDoc) {
                state.SkipWithError("sample library does not open");
                // Leaves only the loop, so the main frame below is still destroyed while the
                // application object exists.
                break;
            }
            // The first paint of every pane, each into its own off-screen image.
            for (CView* pView : pDoc->GetViews()) {
                CDC dc;
                CBitmap bitmap;
                AfxPaintWindowToBitmap(pView, dc, bitmap);
                benchmark::DoNotOptimize(bitmap.GetSafeHandle());
            }
            // Closing is inside the timed loop, as library.Close() is in the anchor.
            pDoc->OnCloseDocument();
        }
        pMain->DestroyWindow();
    }
}

BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenCatalogWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);


} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double window = reporter.Time("BM_OpenCatalogWindow") * 1e3;
    const double library = reporter.Time("BM_OpenLibrary") * 1e3;
    // Either time is 0 if its benchmark failed or was filtered out. With 30 ms for the window and
    // 20 ms for the library this prints 1.50.
    if (window > 0 && library > 0)
        std::printf("ratio catalog window / library open: %.2f (goal <= 2)\n", window / library);
    benchmark::Shutdown();
    return 0;
}
