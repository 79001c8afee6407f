// The point checksum against zlib's crc32 over the same bytes: many points, each
// x and y continued from the previous point's result.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>
#include <zlib.h>

#include "bench/RatioReporter.h"
#include "gisutil/Gisutil.h"

namespace {

// The first call fills 200000 floats, x and y alternating, from a fixed seed; later calls return
// the same vector. Both benchmarks fetch it before their timed loop, so generation is not
// measured.
const std::vector<float>& Points()
{
    static const std::vector<float> points = [] {
        std::vector<float> p(2 * 100000);
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> d(-1e6f, 1e6f);
        for (float& v : p)
            v = d(rng);
        return p;
    }();
    return points;
}

void BM_PointCrcOurs(benchmark::State& state)
{
    const auto& p = Points();
    for (auto _ : state) {
        uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < p.size(); i += 2)
            c = oguPointCRC32(&p[i], &p[i + 1], c);
        // Using the final value keeps the chain of calls from being optimised away.
        benchmark::DoNotOptimize(c);
    }
    state.SetBytesProcessed(state.iterations() * p.size() * sizeof(float));
}

void BM_PointCrcZlib(benchmark::State& state)
{
    const auto& p = Points();
    for (auto _ : state) {
        uLong c = 0xFFFFFFFFu;
        for (size_t i = 0; i < p.size(); i += 2) {
            // zlib inverts its argument on entry, so passing ~c cancels that and the register
            // starts at c, as in the utility: 0xFFFFFFFF goes in as 0. The mask drops the upper
            // bits that ~ sets where uLong is 64 bits wide.
            c = crc32(~c & 0xFFFFFFFFu, reinterpret_cast<const Bytef*>(&p[i]), 4);
            c = crc32(~c & 0xFFFFFFFFu, reinterpret_cast<const Bytef*>(&p[i + 1]), 4);
        }
        benchmark::DoNotOptimize(c);
    }
    // One iteration covers 200000 floats of 4 bytes, 800000 bytes.
    state.SetBytesProcessed(state.iterations() * p.size() * sizeof(float));
}

BENCHMARK(BM_PointCrcOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointCrcZlib)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("100000 points", "BM_PointCrcOurs", "BM_PointCrcZlib", "zlib");
    return 0;
}
