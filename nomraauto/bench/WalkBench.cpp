// Walking every graphic object of the sample library, with its layers,
// through late binding (the command-line client's walk: names looked up,
// every property invoked through IDispatch and shown as text) against the
// same walk through the model's C++ API, with the same output, in the same
// run. The closing line prints the ratio; the goal is within 5x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "LateWalk.h"
#include "testsupport/Files.h"
#include "testsupport/ModelWalk.h"
#include "bench/RatioReporter.h"
#include "com/ComUtil.h"
#include "nomraauto/NomraAuto.h"
#include "nomraauto/Nomralib.h"
#include "nomralib32/library/Nomra32Library.h"

namespace {

INomralibrary* g_library = nullptr;
Nomra::CNomra32Library* g_model = nullptr;
FILE* g_sink = nullptr;

void BM_LateSymbolWalk(benchmark::State& state)
{
    for (auto _ : state) {
        std::rewind(g_sink);
        benchmark::DoNotOptimize(WalkSymbols(g_library, g_sink));
    }
}

void BM_ModelSymbolWalk(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string text = ModelWalk(*g_model).Symbols();
        std::rewind(g_sink);
        benchmark::DoNotOptimize(std::fwrite(text.data(), 1, text.size(), g_sink));
    }
}

BENCHMARK(BM_LateSymbolWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelSymbolWalk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const testsupport::TempDir dir;  // the classes hive, removed at the end
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    if (FAILED(DllRegisterServer()))
        return 1;
    IClassFactory* factory = nullptr;
    DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    factory->CreateInstance(nullptr, IID_INomralibrary, reinterpret_cast<void**>(&g_library));
    factory->Release();
    if (FAILED(g_library->Open(_bstr_t(NOMRA_SAMPLE_LIBRARY).GetBSTR())))
        return 1;
    Nomra::CNomra32Library model;
    if (model.Open(NOMRA_SAMPLE_LIBRARY, false) != 1)
        return 1;
    g_model = &model;
    g_sink = std::tmpfile();

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("walk of every sample symbol (goal 5x)", "BM_LateSymbolWalk", "BM_ModelSymbolWalk",
                        "C++ model walk");

    std::fclose(g_sink);
    g_library->Release();
    return 0;
}
