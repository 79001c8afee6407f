// Tables written here are read by independent readers from Debian (Perl's
// XBase dbf_dump, python3-dbfread, shapelib's dbfdump), and tables that
// shapelib's dbfcreate/dbfadd make are read here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/Codepage.h"

#include "dbfaccess/DbfRecordset.h"

#include "DbfTables.h"
#include "TestFiles.h"
#include "testsupport/Command.h"

using namespace dbftest;
using testsupport::RunCommand;

namespace {

// Code page 866 text (as the table tools print it) in UTF-8, through iconv.
std::string Cp866ToUtf8(const std::string& text)
{
    testsupport::CommandOptions options;
    options.input = text;
    const auto run = RunCommand({"iconv", "-f", "CP866", "-t", "UTF-8"}, options);
    EXPECT_EQ(run.status, 0);
    return run.output;
}

std::string Utf8(const std::string& cp1251Text)
{
    return cp1251::ToUtf8(cp1251Text);
}

// One row of the cross-check table. Texts are cp1251; the table keeps them in
// code page 866.
struct Row {
    // At most 10 bytes, the width of NAME: the dbfdump test pads with 10 - name.size(), which is
    // unsigned.
    std::string name;
    LONG count;
    double value;
    std::string memo;
    const char* flag;
};

// Appends whole pieces until the length is reached, then cuts the excess: 7 bytes repeated for 512
// make 74 copies, 518 bytes, cut to 512. The piece must not be empty, or the loop does not end.
std::string Repeat(const std::string& piece, size_t length)
{
    std::string s;
    while (s.size() < length)
        s += piece;
    s.resize(length);
    return s;
}

std::vector<Row> Rows()
{
    // "Привет", "короткая заметка", "Ёлка ёж", "Дорога " in cp1251.
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2";
    const std::string note = "\xEA\xEE\xF0\xEE\xF2\xEA\xE0\xFF \xE7\xE0\xEC\xE5\xF2\xEA\xE0";
    const std::string yolka = "\xA8\xEB\xEA\xE0 \xB8\xE6";
    const std::string road = "\xC4\xEE\xF0\xEE\xE3\xE0 ";
    // The order matters: kMemoBlocks and the values arrays in the tests are matched to these rows
    // by index. The memo lengths sit around the block size: with its end byte a text of 511 fills
    // one block, 512 needs two and 1500 needs three.
    return {
        {privet, 42, 3.5, note, "T"},
        {"abc", -7, -0.25, std::string(511, 'x'), "F"},
        {"", 0, 100.0, "", "T"},
        {yolka, 12345, 12345.67, Repeat(road, 512), "F"},
        {"long text!", 1, 0.01, Repeat("0123456789", 1500), "T"},
    };
}

// Memo blocks of the rows above: 1, 2, none, 3 (two blocks), 5 (three blocks).
const char* const kMemoBlocks[] = {"1", "2", "0", "3", "5"};

class CrossCheck : public TempDirTest {
protected:
    // Writes all rows through PutFieldValue and FlushRecord and returns the path of x.dbf; the
    // memo field brings x.dbt with it. The table must be closed before another program reads it,
    // because closing puts the record count and the end byte in place.
    std::string WriteTable()
    {
        std::string path = Path("x.dbf");
        // Declared before the recordset, which gets only its address, so it is destroyed after it.
        CEncoder dos(1);
        CDbfRecordset rs;
        SetFields(rs, {{"NAME", 'C', 10, 0}, {"CNT", 'N', 6, 0}, {"VAL", 'N', 10, 2},
                       {"NOTE", 'M', 10, 0}, {"FLAG", 'L', 1, 0}});
        EXPECT_TRUE(rs.Create(path.c_str(), &dos));
        CDBVariant v;
        LONG n = 0;
        for (const Row& r : Rows()) {
            SetString(v, r.name);
            rs.PutFieldValue(0, v);
            SetLong(v, r.count);
            rs.PutFieldValue(1, v);
            SetDouble(v, r.value);
            rs.PutFieldValue(2, v);
            SetString(v, r.memo);
            rs.PutFieldValue(3, v);
            SetString(v, r.flag);
            rs.PutFieldValue(4, v);
            // Record numbers start at 1, hence the increment before the call.
            EXPECT_EQ(rs.FlushRecord(++n), 1);
        }
        rs.Close();
        return path;
    }
};

TEST_F(CrossCheck, PerlXBaseReadsOurTable)
{
    std::string path = WriteTable();
    const auto run = RunCommand({"dbf_dump", "--fs", "|", "--memofile", Path("x.dbt"), path});
    ASSERT_EQ(run.status, 0);
    const std::string out = Cp866ToUtf8(run.output);
    // XBase shows logicals as 1 and 0, and reads a memo field holding 0 as
    // block 0 (the memo file's header): for such rows only the fields before
    // the memo are compared.
    const char* values[] = {"42|3.5", "-7|-0.25", "0|100", "12345|12345.67", "1|0.01"};
    std::vector<std::string> lines;
    for (size_t from = 0, to; (to = out.find('\n', from)) != std::string::npos; from = to + 1)
        lines.push_back(out.substr(from, to - from));
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(lines.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        std::string fields = Utf8(r.name) + "|" + values[i] + "|";
        if (r.memo.empty())
            EXPECT_EQ(lines[i].substr(0, fields.size()), fields);
        else
            EXPECT_EQ(lines[i], fields + Utf8(r.memo) + "|" + (r.flag[0] == 'T' ? "1" : "0")) << i;
    }
}

TEST_F(CrossCheck, PythonDbfreadReadsOurTable)
{
    std::string path = WriteTable();
    // dbfread reads memo blocks the dBASE III way only when the version byte
    // is 0x83; our tables keep version 3, so it reads a copy marked 0x83.
    Bytes b = ReadBytes(path);
    b[0] = 0x83;
    WriteBytes(Path("y.dbf"), b);
    WriteBytes(Path("y.dbt"), ReadBytes(Path("x.dbt")));
    const char* script =
        "import sys, dbfread\n"
        "for r in dbfread.DBF(sys.argv[1], encoding='cp866'):\n"
        "    print('|'.join(repr(v) if not isinstance(v, str) else v for v in r.values()))\n";
    WriteBytes(Path("dump.py"), Bytes(script, script + std::strlen(script)));
    const auto run = RunCommand({"/usr/bin/python3", Path("dump.py"), Path("y.dbf")});
    ASSERT_EQ(run.status, 0);
    const std::string& out = run.output;
    const char* values[] = {"42|3.5", "-7|-0.25", "0|100.0", "12345|12345.67", "1|0.01"};
    std::string expected;
    size_t i = 0;
    for (const Row& r : Rows()) {
        std::string memo = r.memo.empty() ? "None" : Utf8(r.memo);
        expected += Utf8(r.name) + "|" + values[i++] + "|" + memo + "|" + (r.flag[0] == 'T' ? "True" : "False") + "\n";
    }
    EXPECT_EQ(out, expected);
}

TEST_F(CrossCheck, ShapelibDbfdumpReadsOurTable)
{
    std::string path = WriteTable();
    const auto run = RunCommand({"dbfdump", "-h", "-m", path});
    ASSERT_EQ(run.status, 0);
    const std::string out = Cp866ToUtf8(run.output);
    std::string expected =
        "Field 0: Type=C/String, Title=`NAME', Width=10, Decimals=0\n"
        "Field 1: Type=N/Integer, Title=`CNT', Width=6, Decimals=0\n"
        "Field 2: Type=N/Double, Title=`VAL', Width=10, Decimals=2\n"
        "Field 3: Type=M/String, Title=`NOTE', Width=10, Decimals=0\n"
        "Field 4: Type=L/String, Title=`FLAG', Width=1, Decimals=0\n";
    size_t i = 0;
    for (const Row& r : Rows()) {
        // dbfdump pads texts to the field width in file bytes, strips their
        // leading blanks and shows no logical values unless asked for raw output.
        std::string name = r.name.empty() ? "(NULL)" : r.name;
        char head[64];
        std::snprintf(head, sizeof head, "\nRecord: %zu\nNAME: ", i);
        char rest[256];
        std::snprintf(rest, sizeof rest, "\nCNT: %6d\nVAL: %10.2f\nNOTE: %-10s\nFLAG: \n", int(r.count), r.value,
                      kMemoBlocks[i]);
        expected += head + Utf8(name) + std::string(10 - name.size(), ' ') + rest;
        ++i;
    }
    expected += "\n";
    EXPECT_EQ(out, expected);
}

TEST_F(CrossCheck, TablesFromShapelibOpenHere)
{
    std::string path = Path("s.dbf");
    const std::string privet866 = "\x8F\xE0\xA8\xA2\xA5\xE2";
    ASSERT_EQ(RunCommand({"dbfcreate", path, "-s", "NAME", "12", "-n", "CNT", "6", "0", "-n", "VAL", "10", "3"}).status,
              0);
    const std::vector<std::vector<std::string>> rows = {
        {"Hello", "17", "2.125"},
        {"", "", ""},
        {privet866, "-5", "-0.5"},
        {"twelve chars", "999999", "12345.678"},
    };
    for (const auto& r : rows) {
        ASSERT_EQ(RunCommand({"dbfadd", path, r[0], r[1], r[2]}).status, 0);
    }

    struct Expected {
        std::string name;
        LONG count;
        int countResult;
        double value;
        int valueResult;
    };
    const Expected expected[] = {
        {"Hello", 17, 1, 2.125, 1},
        {"", 0, 0, 0.0, 0}, // shapelib writes empty numbers as asterisks
        {"\xCF\xF0\xE8\xE2\xE5\xF2", -5, 1, -0.5, 1},
        {"twelve chars", 999999, 1, 12345.678, 1},
    };
    CEncoder dos(1);
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), &dos));
    ASSERT_EQ(rs.GetRecordCount(), 4);
    ASSERT_EQ(rs.GetFieldsCount(), 3);
    EXPECT_STREQ(rs.GetFieldName(2), "VAL");
    EXPECT_EQ(rs.GetFieldLength(0), 12);
    EXPECT_EQ(rs.GetFieldType("val"), 'N');
    CDBVariant v;
    for (const Expected& e : expected) {
        EXPECT_EQ(rs.GetFieldValue(short(0), v), 1);
        EXPECT_EQ(StringOf(v), e.name);
        EXPECT_EQ(rs.GetFieldValue(1, v), e.countResult) << e.name;
        EXPECT_EQ(v.m_lVal, e.count);
        EXPECT_EQ(rs.GetFieldValue("VAL", v), e.valueResult) << e.name;
        EXPECT_DOUBLE_EQ(v.m_dblVal, e.value);
        rs.MoveNext();
    }
    EXPECT_EQ(rs.IsEOF(), 1);
    rs.Close();
}

// Perl XBase does not pad a memo file's last block: the file ends two bytes
// after the last memo's text. Every memo, the last one included, reads whole.
TEST_F(CrossCheck, MemosFromPerlXBaseReadWhole)
{
    const std::string path = Path("p.dbf");
    const std::vector<std::string> memos = {"first memo", Repeat("0123456789", 60), "the last memo, short"};
    std::string script = "use XBase;\n"
                         "my $t = XBase->create(name => $ARGV[0], field_names => ['ID', 'NOTE'],\n"
                         "    field_types => ['N', 'M'], field_lengths => [5, 10], field_decimals => [0, undef])\n"
                         "    or die XBase->errstr;\n";
    for (size_t i = 0; i < memos.size(); ++i)
        script += "$t->set_record(" + std::to_string(i) + ", " + std::to_string(i + 1) + ", '" + memos[i] + "');\n";
    script += "$t->close;\n";
    WriteBytes(Path("make.pl"), Bytes(script.begin(), script.end()));
    ASSERT_EQ(RunCommand({"perl", Path("make.pl"), path}).status, 0);
    const Bytes memo = ReadBytes(Path("p.dbt"));
    ASSERT_NE(memo.size() % 512, 0u) << "XBase padded its last block";

    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    ASSERT_EQ(rs.GetRecordCount(), LONG(memos.size()));
    CDBVariant v;
    for (const std::string& m : memos) {
        EXPECT_EQ(rs.GetFieldValue("NOTE", v), 1);
        EXPECT_EQ(StringOf(v), m);
        rs.MoveNext();
    }
    rs.Close();
}

} // namespace
