// The catalog search over a generated 50,000-item catalog against a plain loop
// of strstr over the same names, measured in the same run; prints the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "catalogview/CtlgSearch.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"

namespace {

constexpr int kItems = 50000;
// Cyrillic, lower case: the search folds case, the anchor compares bytes.
const char kPattern[] = "известняк";

const char* const kWords[] = {"Гранит", "Песчаник", "Известняк", "Базальт", "Сланец", "Доломит", "Мергель",
                              "Аргиллит"};

Nomra::CCtlgTree& Catalog()
{
    static Nomra::CCtlgTree* tree = [] {
        auto* t = new Nomra::CCtlgTree("Сгенерированный");
        for (int i = 0; i < kItems; ++i) {
            CString name;
            name.Format("%s %s, слой %d", kWords[i % 8], kWords[(i / 8) % 8], i);
            const BYTE kind = i % 50 == 0 ? Nomra::CCtlgItem::kindNode : Nomra::CCtlgItem::kindTerminal;
            t->Add(new Nomra::CCtlgItem(UINT(100000 + i), kind, BYTE(i % 50 == 0 ? 0 : 1), name, "комментарий"));
        }
        return t;
    }();
    return *tree;
}

// The names read where the catalog holds them, as the search reads them.
void BM_StrstrLoop(benchmark::State& state)
{
    Nomra::CCtlgTree& tree = Catalog();
    const int n = int(tree.GetSize());
    for (auto _ : state) {
        std::vector<Nomra::CCtlgItem*> hits;
        for (int i = 0; i < n; ++i)
            if (std::strstr(tree.GetAt(i)->m_strName.GetString(), kPattern))
                hits.push_back(tree.GetAt(i));
        benchmark::DoNotOptimize(hits.data());
    }
}

// The same loop over a packed array of the names, made before the clock starts.
void BM_StrstrPacked(benchmark::State& state)
{
    Nomra::CCtlgTree& tree = Catalog();
    std::vector<const char*> names;
    for (int i = 0; i < tree.GetSize(); ++i)
        names.push_back(tree.GetAt(i)->m_strName.GetString());
    for (auto _ : state) {
        std::vector<const char*> hits;
        for (const char* name : names)
            if (std::strstr(name, kPattern))
                hits.push_back(name);
        benchmark::DoNotOptimize(hits.data());
    }
}

void BM_SearchCatalog(benchmark::State& state)
{
    Nomra::CCtlgTree& tree = Catalog();
    CtlgSearch::Options options{kPattern, false, false, false};
    size_t n = 0;
    for (auto _ : state) {
        CtlgSearch::Result result = CtlgSearch::SearchCatalog(tree, nullptr, options, [](int) { return true; });
        n = result.hits.size();
        benchmark::DoNotOptimize(result.hits.data());
    }
    state.counters["hits"] = double(n);
}

BENCHMARK(BM_StrstrPacked)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StrstrLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchCatalog)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("search over 50,000 items (goal under 5 ms, ratio <= 2)", "BM_SearchCatalog",
                        "BM_StrstrLoop", "strstr");
    reporter.PrintRatio("the same against strstr over a packed array of the names", "BM_SearchCatalog",
                        "BM_StrstrPacked", "packed strstr");
    benchmark::Shutdown();
    return 0;
}
