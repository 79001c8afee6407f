// Opening a library of 2,400 symbols and binding every symbol, against the
// compound-file layer's own open and read of the same file's streams.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "testsupport/Files.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/VariantSymbol.h"
#include "storage/Storage.h"

namespace {

constexpr int kSymbols = 2400;

// Writes the library once, on the first call, and hands the same path to both benchmarks, so they
// read an identical file.
const std::string& LibraryPath()
{
    static const std::string path = [] {
        // Static, so that the directory outlives this lambda. As a plain local it would be removed
        // on return, before a benchmark had opened the file.
        static const testsupport::TempDir dir;  // removed at the end
        const std::string p = dir.File("bench_library.nomra");
        Nomra::CNomra32Library library;
        library.Create(p.c_str());
        // Inserted ahead of the layers, because they fetch it by its id 1 in the loop below.
        library.InsertObject(1, new Nomra::CColorRamp(1, 255, 0, 0, 0, 0, 255));
        for (UINT i = 0; i < kSymbols; ++i) {
            const UINT id = 100 + i;
            // One to three layers in turn: 2,400 symbols get 800 * (1 + 2 + 3) = 4,800 layers. All
            // layers of a symbol are inserted under the same id, so id 102 receives three.
            const int layers = 1 + int(i % 3);
            for (int k = 0; k < layers; ++k) {
                auto* layer = new Nomra::CVariantSymbol(id);
                layer->SetRgbColor(short(i), short(k), 7);
                if (i % 10 == 0)
                    layer->SetColorRamp(static_cast<Nomra::CColorRamp*>(library.GetObject(1)));
                library.InsertObject(id, layer);
            }
            // Layer ids run from 100 to 2499 and symbol codes from 10000 to 12399, so the two
            // ranges don't meet.
            auto* info = new Nomra::CSymbolInfo(10000 + i);
            info->SetSymbol(id);
            library.InsertSymbol(10000 + i, info);
        }
        library.Save();
        return p;
    }();
    return path;
}

void BM_OpenAndBind(benchmark::State& state)
{
    const std::string& path = LibraryPath();
    for (auto _ : state) {
        Nomra::CNomra32Library library;
        if (library.Open(path.c_str(), false) != 1)
            state.SkipWithError("open failed");
        library.InitSymbols();
        // Asks for the last symbol, code 12399, and keeps the compiler from dropping the work as
        // unused.
        benchmark::DoNotOptimize(library.GetSymbol(10000 + kSymbols - 1));
        // Closing is left out of the time, which is meant to cover opening and binding.
        state.PauseTiming();
        library.Close();
        state.ResumeTiming();
    }
    state.counters["symbols"] = kSymbols;
}

// The anchor: the compound-file layer opens the file and reads every stream.
void BM_RawOpenAndRead(benchmark::State& state)
{
    using namespace storage;
    const std::string& path = LibraryPath();
    // Lives outside the loop so that its capacity is reused. After the first pass the reads no
    // longer pay for allocation.
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        std::unique_ptr<Storage> root;
        if (Failed(Storage::Open(path, STGM_READ | STGM_SHARE_DENY_WRITE | STGM_TRANSACTED, root)))
            state.SkipWithError("open failed");
        std::vector<STATSTG> elements;
        root->EnumElements(elements);
        for (const STATSTG& e : elements) {
            std::unique_ptr<Stream> stream;
            root->OpenStream(e.name, STGM_READ | STGM_SHARE_EXCLUSIVE, stream);
            buffer.resize(size_t(e.size));
            ULONG read = 0;
            stream->Read(buffer.data(), ULONG(buffer.size()), &read);
            benchmark::DoNotOptimize(buffer.data());
        }
        root->Release();
    }
}

// Five repetitions with only the aggregates reported, so that one disturbed run doesn't decide the
// ratio.
BENCHMARK(BM_OpenAndBind)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawOpenAndRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Both run five times; the reporter keeps the medians.
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("BM_OpenAndBind", "BM_RawOpenAndRead")) {
        // Seconds to microseconds, shared out over the symbols: a run of 4.8 ms gives 0.0048 * 1e6
        // / 2400 = 2 us each.
        std::printf("open+bind per symbol: %.3f us (%d symbols)\n",
                    reporter.Time("BM_OpenAndBind") * 1e6 / kSymbols, kSymbols);
        std::printf("ratio open+bind / raw compound-file open+read: %.2f (goal <= 2)\n", ratio);
    }
    benchmark::Shutdown();
    return 0;
}
