// The MHT reader on a 5 MB page with 50 images against Python's email parser
// reading the same file in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/RatioReporter.h"
#include "testsupport/Files.h"
#include "web/MhtArchive.h"

namespace {

const std::string& Folder()
{
    static const testsupport::TempDir folder;
    // The initialiser runs once, so the page is written a single time and both readers parse the
    // same file. A failed writer is only reported, and the benchmark goes on.
    static const std::string dir = [] {
        const std::string d = folder.Path();
        const std::string cmd = "/usr/bin/python3 " NOMRA_MHT_WRITER " " + d + " 50 100000";
        if (std::system(cmd.c_str()) != 0)
            std::fprintf(stderr, "could not write the page\n");
        return d;
    }();
    return dir;
}

const std::string& PageBytes()
{
    static const std::string bytes = [] {
        std::ifstream in(Folder() + "/page.mht", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return bytes;
}

void BM_MhtOurs(benchmark::State& state)
{
    // Fetched before the timed loop, which keeps writing and reading the file out of the
    // measurement.
    const std::string& bytes = PageBytes();
    for (auto _ : state) {
        // A new archive for each pass, so its construction and destruction are timed as well.
        web::MhtArchive mht;
        mht.Parse(bytes);
        benchmark::DoNotOptimize(mht.Parts().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MhtOurs)->Unit(benchmark::kMillisecond);

// Seconds per parse of the same file with Python's email package (each part's
// payload decoded, as ours decodes them), timed inside Python.
double PythonSecondsPerParse()
{
    // The file is read before the clock starts, as on our side, and the printed figure is the mean
    // of five parses in seconds.
    const std::string script =
        "import email,sys,time\n"
        "b=open(sys.argv[1],'rb').read()\n"
        "n=5\n"
        "t=time.perf_counter()\n"
        "for _ in range(n):\n"
        "  m=email.message_from_bytes(b)\n"
        "  [p.get_payload(decode=True) for p in m.walk() if not p.is_multipart()]\n"
        "print((time.perf_counter()-t)/n)\n";
    const std::string path = Folder() + "/parse.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python opens it.
    std::ofstream(path) << script;
    FILE* p = popen(("/usr/bin/python3 " + path + " " + Folder() + "/page.mht").c_str(), "r");
    double seconds = 0;
    if (p) {
        // Output that is not a number leaves 0, and main then prints a ratio of 0 instead of
        // dividing by it.
        if (std::fscanf(p, "%lf", &seconds) != 1)
            seconds = 0;
        pclose(p);
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Time("BM_MhtOurs");
    const double python = PythonSecondsPerParse();
    // Both times are in seconds, hence the factor 1e3; a ratio below 1 means our reader is faster,
    // e.g. 5 ms against 20 ms gives 0.250.
    std::printf("page of %.1f MB: ours %.2f ms, Python's email %.2f ms per parse, ratio ours/Python = %.3f\n",
                double(PageBytes().size()) / 1e6, ours * 1e3, python * 1e3,
                python > 0 ? ours / python : 0.0);
    // Comes last because the Python run still needs the page and the script in this folder.
    std::system(("rm -rf '" + Folder() + "'").c_str());
    return 0;
}
