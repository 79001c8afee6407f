// A late-bound property get (DISPID looked up once, then Invoke through the
// registered type library) against the same call early-bound through the
// vtable, in the same run; the closing lines print the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "testsupport/Files.h"
#include "testsupport/TestObjects.h"
#include "bench/RatioReporter.h"
#include "nomraauto/NomraAuto.h"

namespace {

// Both are set in main before the benchmarks run and released after the ratios are printed.
IMarkerSymbol* g_marker = nullptr;
INomralibrary* g_library = nullptr;
DISPPARAMS g_none = {nullptr, nullptr, 0, 0};

// The lookup by name that the late-bound benchmarks do once, ahead of their loops, so its cost
// stays out of the timings.
DISPID IdOf(IDispatch* d, const char16_t* name)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    d->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    return id;
}

void BM_EarlyId(benchmark::State& state)
{
    for (auto _ : state) {
        LONG v = 0;
        benchmark::DoNotOptimize(g_marker->get_Id(&v));
        benchmark::DoNotOptimize(v);
    }
}

void BM_LateId(benchmark::State& state)
{
    const DISPID id = IdOf(g_marker, u"Id");
    for (auto _ : state) {
        VARIANT r;
        benchmark::DoNotOptimize(g_marker->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &g_none, &r, nullptr, nullptr));
        // Id is a long, so the result is read straight from lVal and holds nothing to free.
        benchmark::DoNotOptimize(r.lVal);
    }
}

void BM_EarlyDefaultCatalogName(benchmark::State& state)
{
    for (auto _ : state) {
        BSTR b = nullptr;
        benchmark::DoNotOptimize(g_library->get_DefaultCatalogName(&b));
        // The getter hands over a new string on each pass. Freeing it is part of the measured time
        // here, as VariantClear is in the late-bound twin, so the two stay comparable.
        SysFreeString(b);
    }
}

void BM_LateDefaultCatalogName(benchmark::State& state)
{
    const DISPID id = IdOf(g_library, u"DefaultCatalogName");
    for (auto _ : state) {
        VARIANT r;
        benchmark::DoNotOptimize(g_library->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &g_none, &r, nullptr, nullptr));
        VariantClear(&r);
    }
}

// The function names become the benchmark names, and main passes the same names as text to find
// the timings; rename both together.
BENCHMARK(BM_EarlyId);
BENCHMARK(BM_LateId);
BENCHMARK(BM_EarlyDefaultCatalogName);
BENCHMARK(BM_LateDefaultCatalogName);

void PrintLateToEarly(const bench::RatioReporter& r, const char* what, const char* late, const char* early)
{
    if (const double ratio = r.Ratio(late, early))
        std::printf("%s: late-bound %.1f ns, early-bound %.1f ns, ratio %.2fx (goal 3x)\n", what,
                    r.Time(late) * 1e9, r.Time(early) * 1e9, ratio);
}

} // namespace

int main(int argc, char** argv)
{
    const testsupport::TempDir dir;  // the classes hive, removed at the end
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    // Must follow the setenv call, so that registration goes into the temporary directory.
    if (FAILED(DllRegisterServer()))
        return 1;
    g_marker = CComObject<CTestMarker>::Create(nullptr);
    IClassFactory* factory = nullptr;
    DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    factory->CreateInstance(nullptr, IID_INomralibrary, reinterpret_cast<void**>(&g_library));
    // The factory is needed only to make the library object, which holds its own reference.
    factory->Release();

    // Takes the benchmark options out of argc and argv before the run.
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintLateToEarly(reporter, "property get of a long (Id)", "BM_LateId", "BM_EarlyId");
    PrintLateToEarly(reporter, "property get of a text (DefaultCatalogName)", "BM_LateDefaultCatalogName",
                     "BM_EarlyDefaultCatalogName");

    g_library->Release();
    g_marker->Release();
    return 0;
}
