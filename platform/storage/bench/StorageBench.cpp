// Opening and reading an 8 MB compound file of about 200 streams (a few large,
// most small enough for the mini stream): ours against libgsf on the same
// bytes, from the file and from memory. Prints ours/libgsf ratios at the end.
#include <benchmark/benchmark.h>
#include <gsf/gsf.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "storage/Storage.h"

using namespace storage;

namespace {

// The same compound file on disk and in memory, with the number of content bytes that each full
// read must return.
struct Sample {
    std::string path;
    std::shared_ptr<std::vector<uint8_t>> bytes;
    size_t streams = 0;
    uint64_t total = 0;
};

// Built on the first call and kept for the whole run. main makes that call before the benchmarks
// start, so building is never timed.
Sample& TheSample()
{
    static Sample sample = [] {
        Sample s;
        auto stg = Storage::CreateInMemory();
        uint32_t x = 12345;
        // A xorshift generator with a fixed seed gives the same sizes and contents on each run,
        // which keeps results comparable. The seed must not be 0, as the generator would then
        // yield nothing but zeros.
        auto next = [&x] { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return x; };
        for (int i = 0; i < 200; ++i) {
            // Four streams of 1900000 to 1903000 bytes make up about 7.6 MB. The other 196 have 50
            // to 4049 bytes, below the usual 4096 byte limit of the mini stream.
            size_t size = i < 4 ? 1900000 + size_t(i) * 1000 : 50 + next() % 4000;
            std::vector<uint8_t> data(size);
            for (auto& b : data)
                b = uint8_t(next());
            // A letter from i % 26 and a digit from i / 26 keep the names distinct: 0 gives
            // streamA0, 27 gives streamB1 and 199 gives streamR7.
            std::u16string name = u"stream" + std::u16string(1, char16_t(u'A' + i % 26)) +
                                  std::u16string(1, char16_t(u'0' + i / 26));
            // Goes out of scope at the end of each pass, so every stream is released before
            // SaveToMemory runs.
            std::unique_ptr<Stream> st;
            stg->CreateStream(name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, st);
            st->Write(data.data(), ULONG(data.size()));
            s.total += size;
            ++s.streams;
        }
        s.bytes = std::make_shared<std::vector<uint8_t>>();
        stg->SaveToMemory(*s.bytes);
        char tmpl[] = "/tmp/bench_storage_XXXXXX";
        int fd = ::mkstemp(tmpl);
        if (fd < 0 || ::write(fd, s.bytes->data(), s.bytes->size()) != ssize_t(s.bytes->size()))
            std::abort();
        ::close(fd);
        // mkstemp has replaced the X characters in tmpl by now, so this is the real name; main
        // deletes the file at the end.
        s.path = tmpl;
        std::printf("sample: %zu streams, %llu bytes of content, file %zu bytes\n", s.streams,
                    (unsigned long long)s.total, s.bytes->size());
        return s;
    }();
    return sample;
}

// Opens every listed element as a stream, which fits the sample because it has no nested storages.
// It returns the bytes actually read, for the caller to compare with the total. The caller owns
// the buffer, so its capacity is reused across streams and iterations.
uint64_t ReadAll(Storage& stg, std::vector<uint8_t>& buffer)
{
    std::vector<STATSTG> list;
    stg.EnumElements(list);
    uint64_t total = 0;
    for (const STATSTG& e : list) {
        std::unique_ptr<Stream> s;
        if (Failed(stg.OpenStream(e.name, STGM_READ | STGM_SHARE_EXCLUSIVE, s)))
            std::abort();
        buffer.resize(size_t(e.size));
        ULONG got = 0;
        s->Read(buffer.data(), ULONG(buffer.size()), &got);
        total += got;
    }
    return total;
}

// The libgsf counterpart of ReadAll, with the same reuse of the buffer. gsf_input_read returns
// null unless it can deliver the full size, so adding size counts only bytes that were read.
uint64_t GsfReadAll(GsfInfile* root, std::vector<uint8_t>& buffer)
{
    uint64_t total = 0;
    int n = gsf_infile_num_children(root);
    for (int i = 0; i < n; ++i) {
        GsfInput* child = gsf_infile_child_by_index(root, i);
        gsf_off_t size = gsf_input_size(child);
        buffer.resize(size_t(size));
        if (size > 0 && !gsf_input_read(child, size_t(size), buffer.data()))
            std::abort();
        total += uint64_t(size);
        // Each child comes with a reference of its own, which has to be dropped here.
        g_object_unref(child);
    }
    return total;
}

// Used for opening from the file only; the memory variant passes plain STGM_READ.
const DWORD kOpenMode = STGM_READ | STGM_SHARE_DENY_WRITE | STGM_TRANSACTED;

// The two ways each side gets at the sample: from its file or from its bytes.
using OursOpener = HRESULT (*)(const Sample& s, std::unique_ptr<Storage>& stg);
using GsfOpener = GsfInput* (*)(const Sample& s);

HRESULT OursFromFile(const Sample& s, std::unique_ptr<Storage>& stg)
{
    return Storage::Open(s.path, kOpenMode, stg);
}

HRESULT OursFromMemory(const Sample& s, std::unique_ptr<Storage>& stg)
{
    return Storage::OpenMemory(s.bytes, STGM_READ, stg);
}

GsfInput* GsfFromFile(const Sample& s)
{
    return gsf_input_mmap_new(s.path.c_str(), nullptr);
}

GsfInput* GsfFromMemory(const Sample& s)
{
    // FALSE leaves the ownership of the bytes with the sample; libgsf must not free them, as later
    // iterations use them again.
    return gsf_input_memory_new(s.bytes->data(), gsf_off_t(s.bytes->size()), FALSE);
}

// Times opening together with closing, since stg is destroyed inside the loop.
void OursOpen(benchmark::State& state, OursOpener open)
{
    const Sample& s = TheSample();
    for (auto _ : state) {
        std::unique_ptr<Storage> stg;
        if (Failed(open(s, stg)))
            std::abort();
        benchmark::DoNotOptimize(stg.get());
    }
}

void GsfOpen(benchmark::State& state, GsfOpener open)
{
    const Sample& s = TheSample();
    for (auto _ : state) {
        GsfInput* in = open(s);
        GsfInfile* root = gsf_infile_msole_new(in, nullptr);
        if (!root)
            std::abort();
        benchmark::DoNotOptimize(root);
        // The infile does not take over the caller's reference to the input, so both are released
        // on each iteration; otherwise inputs would pile up during the run.
        g_object_unref(root);
        g_object_unref(in);
    }
}

void OursOpenRead(benchmark::State& state, OursOpener open)
{
    const Sample& s = TheSample();
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        std::unique_ptr<Storage> stg;
        // A failed open or a byte count that differs from the sample's total ends the program, so
        // no time is reported for an incomplete read.
        if (Failed(open(s, stg)) || ReadAll(*stg, buffer) != s.total)
            std::abort();
    }
    // Throughput counts stream content, not the size of the file, so both sides are measured by
    // the same number.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.total));
}

void GsfOpenRead(benchmark::State& state, GsfOpener open)
{
    const Sample& s = TheSample();
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        GsfInput* in = open(s);
        GsfInfile* root = gsf_infile_msole_new(in, nullptr);
        if (!root || GsfReadAll(root, buffer) != s.total)
            std::abort();
        g_object_unref(root);
        g_object_unref(in);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.total));
}

// main builds these names from BM_Ours or BM_Gsf and a shared ending such as OpenFile. Renaming
// one side alone would break its ratio.
void BM_OursOpenFile(benchmark::State& state) { OursOpen(state, OursFromFile); }
void BM_GsfOpenFile(benchmark::State& state) { GsfOpen(state, GsfFromFile); }
void BM_OursOpenReadFile(benchmark::State& state) { OursOpenRead(state, OursFromFile); }
void BM_GsfOpenReadFile(benchmark::State& state) { GsfOpenRead(state, GsfFromFile); }
void BM_OursOpenMemory(benchmark::State& state) { OursOpen(state, OursFromMemory); }
void BM_GsfOpenMemory(benchmark::State& state) { GsfOpen(state, GsfFromMemory); }
void BM_OursOpenReadMemory(benchmark::State& state) { OursOpenRead(state, OursFromMemory); }
void BM_GsfOpenReadMemory(benchmark::State& state) { GsfOpenRead(state, GsfFromMemory); }

BENCHMARK(BM_OursOpenFile);
BENCHMARK(BM_GsfOpenFile);
BENCHMARK(BM_OursOpenReadFile);
BENCHMARK(BM_GsfOpenReadFile);
BENCHMARK(BM_OursOpenMemory);
BENCHMARK(BM_GsfOpenMemory);
BENCHMARK(BM_OursOpenReadMemory);
BENCHMARK(BM_GsfOpenReadMemory);

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argc and argv, so it has to come before the run.
    benchmark::Initialize(&argc, argv);
    TheSample();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Pairs the two sides by their common ending; a ratio of 0 prints no line.
    for (const char* what : {"OpenFile", "OpenReadFile", "OpenMemory", "OpenReadMemory"})
        if (const double ratio = reporter.Ratio(std::string("BM_Ours") + what, std::string("BM_Gsf") + what))
            std::printf("ratio %-15s ours/libgsf = %.3f\n", what, ratio);
    ::unlink(TheSample().path.c_str());
    return 0;
}
