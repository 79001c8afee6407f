// Writes a 200,000-record table of 10 fields and reads every field of every
// record, with our recordset and with shapelib on the same file in the same
// run, and prints our throughput relative to shapelib's (>= 1.0: ours is as
// fast or faster).
#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/RatioReporter.h"
#include "testsupport/Files.h"
#include "dbfaccess/DbfRecordset.h"

namespace {

// The titles main passes to PrintThroughput spell this count out as text, so a change here has to
// be repeated there.
const int kRecords = 200000;

// One column of the test table. The per-field code picks a value's kind from it: type 'C' is text;
// otherwise zero decimals means an integer and any other number a double.
struct Field {
    const char* name;
    char type;
    int length;
    int decimals;
};

// The order binds more than this array: the arguments of PutRecord, the column numbers in
// WriteShapelib and the per-kind arrays in WriteOursByField all follow it. The lengths add up to
// 135, which with the leading byte gives a record of 136 bytes.
const Field kFields[10] = {
    {"NAME", 'C', 20, 0},  {"ID", 'N', 9, 0},     {"VALUE", 'N', 12, 3}, {"CODE", 'C', 8, 0},
    {"COUNT", 'N', 6, 0},  {"RATE", 'N', 10, 4},  {"DESCR", 'C', 40, 0}, {"YEAR", 'N', 4, 0},
    {"CLASS", 'C', 12, 0}, {"AREA", 'N', 14, 2},
};

std::string Folder()
{
    // Static, so that every call names the same folder and a file written by one benchmark can be
    // found by the next.
    static const testsupport::TempDir folder;
    return folder.Path();
}

// The values of record i (0-based).
struct Values {
    // The longest texts for i up to 199999 fit both these buffers and their columns; descr comes
    // closest, with at most 38 characters in a column of 40. No text is cut, so both libraries
    // store the same ones.
    char name[24], code[12], descr[48], cls[16];
    int id, count, year;
    double value, rate, area;

    // For i = 3 this gives "Road 3", "K00003", id 4, count 3, year 1953, value 0.375, rate 0.0003
    // and area 4.75.
    explicit Values(int i)
    {
        std::snprintf(name, sizeof name, "Road %d", i);
        std::snprintf(code, sizeof code, "K%05d", i % 100000);
        std::snprintf(descr, sizeof descr, "Segment %d of the survey, sheet %d", i, i % 97);
        std::snprintf(cls, sizeof cls, "class %d", i % 13);
        id = i + 1;
        count = i % 1000;
        year = 1950 + i % 70;
        // Multiples of 0.125 are exact in binary and need no more than the column's three
        // decimals.
        value = i * 0.125;
        rate = (i % 10000) / 10000.0;
        area = i * 1.5 + 0.25;
    }
};

// Creates the empty table with the ten fields.
bool CreateTable(CDbfRecordset& rs, const std::string& path)
{
    // The count has to be set first: SetField refuses an index outside the array allocated here.
    rs.SetFieldsCount(10);
    for (int f = 0; f < 10; ++f) {
        // The offset passed here does not matter, since Create works out the positions from the
        // lengths.
        CDbfField field(kFields[f].name, kFields[f].type, kFields[f].length, kFields[f].decimals, 0);
        rs.SetField(f, field);
    }
    return rs.Create(path.c_str(), nullptr);
}

bool WriteOurs(const std::string& path)
{
    CDbfRecordset rs;
    if (!CreateTable(rs, path))
        return false;
    for (int i = 0; i < kRecords; ++i) {
        Values v(i);
        // The arguments are variadic, so the compiler checks neither their order nor their types
        // against kFields. An int where the field has decimals would be read as a double and upset
        // the values after it.
        if (!rs.PutRecord(i + 1, v.name, v.id, v.value, v.code, v.count, v.rate, v.descr, v.year, v.cls, v.area))
            return false;
    }
    // Part of the measured work: Close stores the final record count and the end byte, which the
    // destructor does not do.
    rs.Close();
    return true;
}

// The same table through PutFieldValue and FlushRecord, one value at a time.
bool WriteOursByField(const std::string& path)
{
    CDbfRecordset rs;
    if (!CreateTable(rs, path))
        return false;
    // One variant per kind, with its tag set once and only the value changed from then on. The
    // CString belongs to the variant, which frees it.
    CDBVariant text, number, real;
    text.m_dwType = DBVT_STRING;
    text.m_pstring = new CString;
    number.m_dwType = DBVT_LONG;
    real.m_dwType = DBVT_DOUBLE;
    for (int i = 0; i < kRecords; ++i) {
        Values v(i);
        const char* texts[] = {v.name, v.code, v.descr, v.cls};
        const int ints[] = {v.id, v.count, v.year};
        const double reals[] = {v.value, v.rate, v.area};
        // Each counter walks the array of its own kind, so the arrays must list their values in
        // field order. Field 3 (CODE), for example, is the second text and takes texts[1].
        int t = 0, n = 0, r = 0;
        for (short f = 0; f < 10; ++f) {
            if (kFields[f].type == 'C') {
                *text.m_pstring = texts[t++];
                rs.PutFieldValue(f, text);
            } else if (kFields[f].decimals == 0) {
                number.m_lVal = ints[n++];
                rs.PutFieldValue(f, number);
            } else {
                real.m_dblVal = reals[r++];
                rs.PutFieldValue(f, real);
            }
        }
        // The record buffer survives the flush. Nothing of the previous record is left in the next
        // one because all ten fields are put again.
        if (!rs.FlushRecord(i + 1))
            return false;
    }
    rs.Close();
    return true;
}

// Records count from 0 here and from 1 in our recordset, so i goes in unchanged where WriteOurs
// passes i + 1.
bool WriteShapelib(const std::string& path)
{
    DBFHandle h = DBFCreate(path.c_str());
    if (!h)
        return false;
    for (const Field& f : kFields)
        DBFAddField(h, f.name, f.type == 'C' ? FTString : (f.decimals ? FTDouble : FTInteger), f.length, f.decimals);
    for (int i = 0; i < kRecords; ++i) {
        Values v(i);
        DBFWriteStringAttribute(h, i, 0, v.name);
        DBFWriteIntegerAttribute(h, i, 1, v.id);
        DBFWriteDoubleAttribute(h, i, 2, v.value);
        DBFWriteStringAttribute(h, i, 3, v.code);
        DBFWriteIntegerAttribute(h, i, 4, v.count);
        DBFWriteDoubleAttribute(h, i, 5, v.rate);
        DBFWriteStringAttribute(h, i, 6, v.descr);
        DBFWriteIntegerAttribute(h, i, 7, v.year);
        DBFWriteStringAttribute(h, i, 8, v.cls);
        DBFWriteDoubleAttribute(h, i, 9, v.area);
    }
    // Closing is inside the measured time, as it is for our writers, because shapelib still has
    // buffered data to write at this point.
    DBFClose(h);
    return true;
}

// The file both readers read, written once by us.
const std::string& SharedTable()
{
    // The lambda runs once, on the first call. If writing fails the path is returned all the same,
    // and the readers then report the failed open.
    static std::string path = [] {
        std::string p = Folder() + "/shared.dbf";
        if (!WriteOurs(p))
            std::fprintf(stderr, "could not write %s\n", p.c_str());
        return p;
    }();
    return path;
}

// Writes the table with write() into the file name in the folder, over and over.
void WriteEach(benchmark::State& state, bool (*write)(const std::string&), const char* name)
{
    std::string path = Folder() + "/" + name;
    // Every pass starts from an empty file, since our Create truncates an existing one, so the
    // size does not grow with the iterations.
    for (auto _ : state)
        if (!write(path))
            state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_WriteOurs(benchmark::State& state) { WriteEach(state, WriteOurs, "ours.dbf"); }
void BM_WriteOursByField(benchmark::State& state) { WriteEach(state, WriteOursByField, "ours-by-field.dbf"); }
void BM_WriteShapelib(benchmark::State& state) { WriteEach(state, WriteShapelib, "shapelib.dbf"); }

void BM_ReadOurs(benchmark::State& state)
{
    // Fetched before the loop, so that the first reader to run does not have the writing of the
    // table in its time.
    const std::string& path = SharedTable();
    for (auto _ : state) {
        CDbfRecordset rs;
        if (!rs.Open(path.c_str(), nullptr)) {
            state.SkipWithError("open failed");
            break;
        }
        // Reused for every field: GetFieldValue clears the previous value, including a held
        // string, before it stores the next.
        CDBVariant v;
        double sum = 0;
        size_t chars = 0;
        LONG records = rs.GetRecordCount();
        // Open has already loaded record 1, so the move comes after the fields are read. The count
        // ends the loop, not IsEOF, which is already true on the last record while that record is
        // still to be read.
        for (LONG n = 1; n <= records; ++n, rs.MoveNext()) {
            for (short f = 0; f < 10; ++f) {
                rs.GetFieldValue(f, v);
                if (v.m_dwType == DBVT_STRING)
                    chars += size_t(v.m_pstring->GetLength());
                else if (v.m_dwType == DBVT_LONG)
                    sum += v.m_lVal;
                else if (v.m_dwType == DBVT_DOUBLE)
                    sum += v.m_dblVal;
            }
        }
        rs.Close();
        // Without a visible use of both totals the compiler could drop the conversions being
        // measured.
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ReadShapelib(benchmark::State& state)
{
    const std::string& path = SharedTable();
    for (auto _ : state) {
        DBFHandle h = DBFOpen(path.c_str(), "rb");
        if (!h) {
            state.SkipWithError("open failed");
            break;
        }
        double sum = 0;
        size_t chars = 0;
        int records = DBFGetRecordCount(h);
        for (int n = 0; n < records; ++n) {
            for (int f = 0; f < 10; ++f) {
                // The text is measured at once, because shapelib returns a pointer into a buffer
                // of its own that the next read may overwrite.
                if (kFields[f].type == 'C')
                    chars += std::strlen(DBFReadStringAttribute(h, n, f));
                else if (kFields[f].decimals == 0)
                    sum += DBFReadIntegerAttribute(h, n, f);
                else
                    sum += DBFReadDoubleAttribute(h, n, f);
            }
        }
        DBFClose(h);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_WriteOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOursByField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteShapelib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadShapelib)->Unit(benchmark::kMillisecond);

// Throughput is the inverse of time: the ratio printed is shapelib's time over ours.
void PrintThroughput(const bench::RatioReporter& r, const char* what, const char* ours, const char* anchor)
{
    // The anchor goes first to get its time on top: 120 ms for shapelib and 100 ms for ours print
    // as 1.20.
    const double inverse = r.Ratio(anchor, ours);
    if (inverse > 0)
        std::printf("%s: ours %.1f ms, shapelib %.1f ms, throughput ratio ours/shapelib = %.2f\n", what,
                    r.Time(ours) * 1e3, r.Time(anchor) * 1e3, inverse);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Collects the times while the benchmarks run; the ratios can be taken only after that, and
    // they are looked up by the function names given below.
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintThroughput(reporter, "write 200000 records", "BM_WriteOurs", "BM_WriteShapelib");
    PrintThroughput(reporter, "write 200000 records by field", "BM_WriteOursByField", "BM_WriteShapelib");
    PrintThroughput(reporter, "read every field", "BM_ReadOurs", "BM_ReadShapelib");
    // The quotes keep the path one word for the shell. A failed removal makes the program exit
    // with 1 even when the measurements succeeded.
    std::string cleanup = "rm -rf '" + Folder() + "'";
    if (std::system(cleanup.c_str()) != 0)
        return 1;
    return 0;
}
