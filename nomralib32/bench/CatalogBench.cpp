// Speed of catalogs of about 50,000 items with tables: load from a catalog
// stream, a full walk, and a substring search. The search is compared with
// the plain way of lower-casing copies of every text and looking in them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"

using namespace Nomra;

namespace {

const char* const kWords[] = {"Песчаники", "Алевролиты", "Известняки", "Доломиты", "Глины",
                              "Мергели", "Конгломераты", "Гравелиты", "Сланцы", "Туфы"};

// For example, n = 20 gives the word followed by "20, слой 3", as 20 % 17 is 3.
CString Text(const char* word, int n)
{
    CString s;
    s.Format("%s %d, слой %d", word, n, n % 17);
    return s;
}

// 50 groups of 20 subgroups; each subgroup holds 40 terminal items, one
// table of ten cell items over two axes and one reference.
void Generate(CCtlgTree& tree)
{
    // One counter numbers everything, cells included. A subgroup takes 1 + 40 + 1 + 10 + 1 = 53
    // codes and a group 1 + 20 * 53 = 1,061, so the 50 groups use codes 1 to 53,050.
    UINT code = 1;
    for (int g = 0; g < 50; ++g) {
        tree.Add(new CCtlgItem(code++, CCtlgItem::kindNode, 0, Text("Группа", g), ""));
        for (int s = 0; s < 20; ++s) {
            tree.Add(new CCtlgItem(code++, CCtlgItem::kindNode, 1, Text("Подгруппа", s), ""));
            for (int t = 0; t < 40; ++t) {
                // Copied first because the order in which arguments are evaluated is not fixed:
                // reading code next to code++ in the same call could give either value.
                const int n = int(code);
                tree.Add(new CCtlgItem(code++, CCtlgItem::kindTerminal, 2, Text(kWords[n % 10], n),
                                       Text("Описание породы, образец", n)));
            }
            CCtlgTable* table =
                new CCtlgTable(code++, CCtlgItem::kindTable, 2, Text("Таблица", s), "");
            CCtlgTableAxe* x = new CCtlgTableAxe("Возраст");
            CCtlgTableAxe* y = new CCtlgTableAxe("Состав");
            for (int i = 0; i < 5; ++i)
                x->Add(Text("век", i));
            y->Add("кислый");
            y->Add("основной");
            table->SetAxis(0, x);
            table->SetAxis(1, y);
            // The ten cells fill the 5 by 2 grid exactly once: c = 7 goes to position 2 on the
            // first axis and 1 on the second.
            for (int c = 0; c < 10; ++c) {
                const int n = int(code);
                table->InsertTableItem(new CCtlgItem(code++, CCtlgItem::kindTerminal, 0,
                                                     Text(kWords[n % 10], n), ""),
                                       c % 5, c / 5, 0, 0);
            }
            tree.Add(table);
            // The cells hold the codes from code - 10 to code - 1, so this is the sixth one, c =
            // 5. It must be worked out before code++ in the next line moves the counter.
            const UINT target = code - 5;  // a cell item of the table
            tree.Add(new CCtlgRef(code++, CCtlgItem::kindRef, 2, "см. также", "", target, 0));
        }
    }
}

// Writes the tree through a storing archive into memory and returns the bytes, which BM_Load then
// reads again in every iteration.
std::vector<BYTE> Store(CCtlgTree& tree)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tree.Serialize(ar);
        // The archive buffers its output, so it is closed before the length is taken; otherwise
        // the tail of the stream could be missing.
        ar.Close();
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    // After writing, the file position is at the end, and a read from there would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

struct Catalog {
    CCtlgTree tree{"Бенчмарк"};
    std::vector<BYTE> bytes;
    int items = 0;  // array items and cell items
    Catalog()
    {
        Generate(tree);
        tree.AssignRunningIndexes();
        tree.ResolveReferences();
        bytes = Store(tree);
        // The last array item is the final reference, added after the last table. Its running
        // index therefore counts the cells too, and plus one it is the total.
        items = tree.GetAt(tree.GetSize() - 1)->m_nIndex + 1;
    }
};

// Built on first use and then shared. Each benchmark gets it before its timed loop, so generating
// the catalog is never part of a measurement.
Catalog& Shared()
{
    static Catalog catalog;
    return catalog;
}

// Seconds per item, shown with an SI prefix (n for nanoseconds).
void PerItem(benchmark::State& state)
{
    // The rate is items times iterations per second, and inverting it gives seconds per item:
    // 10.61 ms for a pass over 53,050 items shows as 200n.
    state.counters["s_per_item"] = benchmark::Counter(
        double(Shared().items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State& state)
{
    const std::vector<BYTE>& bytes = Shared().bytes;
    for (auto _ : state) {
        CCtlgTree tree;
        // The cast is needed because CMemFile takes a writable buffer. The archive is opened for
        // loading, so the shared bytes are only read.
        CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
        CArchive ar(&file, CArchive::load);
        tree.Serialize(ar);
        ar.Close();
        tree.ResolveReferences();
        benchmark::DoNotOptimize(tree.GetSize());
    }
    PerItem(state);
}

// Counts everything below the item at index, not the item itself, which the caller has already
// counted. GetChildEx and GetNextSibling move the index passed to them, hence the copy in child.
int WalkChildren(const CCtlgTree& tree, int index)
{
    int n = 0;
    int child = index;
    if (!tree.GetChildEx(child, true))
        return 0;
    do {
        ++n;
        CCtlgItem* item = tree.GetAt(child);
        // Counts the cells of a table, which are not array items. The walk ends at null or when it
        // comes back to the item itself.
        for (CCtlgItem* sub = item->GetFirstSubItem(); sub && sub != item; sub = item->GetNextSubItem())
            ++n;
        // A reference counts as one item but is not entered, so nothing is counted again by way of
        // it.
        if (!dynamic_cast<CCtlgRef*>(item))
            n += WalkChildren(tree, child);
    } while (tree.GetNextSibling(child));
    return n;
}

void BM_Walk(benchmark::State& state)
{
    const CCtlgTree& tree = Shared().tree;
    for (auto _ : state) {
        int n = 0;
        int top = 0;
        do {
            ++n;
            n += WalkChildren(tree, top);
        } while (tree.GetNextSibling(top));
        benchmark::DoNotOptimize(n);
    }
    PerItem(state);
}

// Occurs in none of the generated texts, so neither search can stop early and both go through the
// whole catalog.
const CString kMissing = "гранодиорит";

void BM_FindSubstring(benchmark::State& state)
{
    const CCtlgTree& tree = Shared().tree;
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.FindIndex(kMissing, 0, true, false, false));
    PerItem(state);
}

// The anchor: lower-cased copies of text, name and comment, then a search.
bool PlainMatch(const CCtlgItem* item, const CString& text)
{
    // MakeLower changes a string in place, so copies are required. The searched text is lowered
    // again for each item as well, and that cost belongs to the anchor.
    CString t = text, name = item->m_strName, comment = item->m_strComment;
    t.MakeLower();
    name.MakeLower();
    comment.MakeLower();
    return name.Find(t) >= 0 || comment.Find(t) >= 0;
}

void BM_FindPlainCopies(benchmark::State& state)
{
    const CCtlgTree& tree = Shared().tree;
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < tree.GetSize() && found < 0; ++i) {
            const CCtlgItem* item = tree.GetAt(i);
            // For a table the texts of its cells are searched, and a hit reports the table's own
            // array index, since cells have none. A position in the grid may hold no item, hence
            // the null test.
            if (const CCtlgTable* table = CCtlgTable::FromItem(item)) {
                for (const auto& cell : table->GetCells())
                    for (int k = 0; k < cell.second->GetSize(); ++k)
                        if (cell.second->GetAt(k) && PlainMatch(cell.second->GetAt(k), kMissing))
                            found = i;
            } else if (PlainMatch(item, kMissing)) {
                found = i;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    PerItem(state);
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSubstring)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPlainCopies)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // This also builds the shared catalog before the first benchmark starts.
    std::printf("catalog: %d items (%d in the array), stream of %zu bytes\n", Shared().items,
                int(Shared().tree.GetSize()), Shared().bytes.size());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double faster = reporter.Ratio("BM_FindPlainCopies", "BM_FindSubstring"))
        std::printf("substring search: %.3f ms over all items, %.2fx faster than lower-cased copies "
                    "(%.3f ms)\n", reporter.Time("BM_FindSubstring") * 1e3, faster,
                    reporter.Time("BM_FindPlainCopies") * 1e3);
    benchmark::Shutdown();
    return 0;
}
