// Fuzz target: one input is a table and its memo file. The first two bytes
// (little-endian) give the table's length; the table's bytes follow, the rest
// is the memo file. The table is opened and every field of every record read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "dbfaccess/DbfRecordset.h"

namespace {

std::string& WorkDir()
{
    static std::string dir;
    return dir;
}

void RemoveWorkDir()
{
    unlink((WorkDir() + "/t.dbf").c_str());
    unlink((WorkDir() + "/t.dbt").c_str());
    rmdir(WorkDir().c_str());
}

// A folder of its own for the two files, removed at exit.
const std::string& MakeWorkDir()
{
    if (WorkDir().empty()) {
        char tmpl[] = "/tmp/fuzz_dbf-XXXXXX";
        const char* made = mkdtemp(tmpl);
        WorkDir() = made ? made : "";
        if (made)
            std::atexit(RemoveWorkDir);
    }
    return WorkDir();
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void ReadAll(CDbfRecordset& rs, LONG limit)
{
    CDBVariant v;
    LONG fields = rs.GetFieldsCount();
    LONG records = rs.GetRecordCount();
    if (records > limit)
        records = limit;
    for (LONG n = 1; n <= records; ++n) {
        rs.Move(n);
        for (LONG i = 0; i < fields; ++i) {
            rs.GetFieldValue(short(i), v);
            rs.GetFieldLength(short(i));
            rs.GetFieldType(int(i));
        }
        if (fields > 0)
            rs.GetFieldValue(rs.GetFieldName(0), v);
    }
    rs.MoveLast();
    rs.MovePrev();
    rs.MoveNext();
    rs.GetFieldValue(short(0), v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    size_t tableSize = size_t(data[0]) | size_t(data[1]) << 8;
    data += 2;
    size -= 2;
    if (tableSize > size)
        tableSize = size;
    const std::string& dir = MakeWorkDir();
    if (dir.empty())
        return 0;
    const std::string table = dir + "/t.dbf";
    WriteFile(table, data, tableSize);
    WriteFile(dir + "/t.dbt", data + tableSize, size - tableSize);

    CEncoder dos(1);
    CDbfRecordset rs;
    if (rs.Open(table.c_str(), &dos)) {
        // Every record takes at least one byte of the table.
        ReadAll(rs, LONG(tableSize));
        CDbfRecordset copy(rs);
        rs.Close();
        CDBVariant v;
        copy.GetFieldValue(short(0), v);
        copy.Close();
    }
    return 0;
}
