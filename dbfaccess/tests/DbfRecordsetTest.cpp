// The table writer's bytes, the reader's values and moves, memo blocks, and the
// checks that keep bad files and bad calls from reading or writing out of place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbfaccess/DbfRecordset.h"

#include "DbfTables.h"
#include "TestFiles.h"

using namespace dbftest;

namespace {

// Fixture for the table tests. Files go into the temporary directory of TempDirTest, and the
// helpers build tables of the same standard fields: a 161-byte header (32, four descriptors of 32,
// one closing byte) and records of 34 bytes. The offsets written out in the tests rest on these
// two sizes, so a change in StandardFields breaks them.
class Recordset : public TempDirTest {
protected:
    // Gives rs the standard fields and creates its table at path, without an encoder.
    static ::testing::AssertionResult CreateStandard(CDbfRecordset& rs, const std::string& path)
    {
        // The descriptors have to be in the recordset before Create, which writes the header from
        // them.
        SetFields(rs, StandardFields());
        if (rs.Create(path.c_str(), nullptr))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "cannot create " << path;
    }

    // A table of the standard fields with the given records (via PutRecord).
    struct Row {
        const char* name;
        int count;
        double value;
    };
    // Writes the rows as records 1, 2 and so on, closes the table and returns its path. The checks
    // are EXPECT because gtest's ASSERT macros work only in functions returning void; a failure
    // here is reported and the caller still runs on.
    std::string WriteStandard(const std::vector<Row>& rows, const std::string& name = "t.dbf")
    {
        std::string path = Path(name);
        CDbfRecordset rs;
        EXPECT_TRUE(CreateStandard(rs, path));
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rs.PutRecord(LONG(i + 1), rows[i].name, rows[i].count, rows[i].value), 1);
        // The record count and the 0x1A end byte reach the file on closing, so this has to come
        // before a test reads the bytes.
        rs.Close();
        return path;
    }
};

TEST_F(Recordset, CreatedTableHasTheFixedHeaderRecordsAndEndByte)
{
    std::string path = Path("t.dbf");
    CDbfRecordset rs;
    ASSERT_TRUE(CreateStandard(rs, path));
    // While the new table is open and has no records, the file is the bare header with count 0;
    // the end byte is not there yet.
    EXPECT_EQ(ReadBytes(path), ExpectedHeader(StandardFields(), 0));
    EXPECT_EQ(rs.PutRecord(1, "abc", 42, 3.5), 1);
    // Thirteen characters for a field ten wide: the record keeps "defghijklm".
    EXPECT_EQ(rs.PutRecord(2, "defghijklmnop", -7, -0.25), 1);
    EXPECT_EQ(rs.PutRecord(3, "", 0, 100.0), 1);
    EXPECT_EQ(rs.GetRecordCount(), 3);
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());

    Bytes b = ReadBytes(path);
    // 161 header bytes, three records of 34 and the end byte: 161 + 102 + 1 = 264.
    ASSERT_EQ(b.size(), 264u);
    Bytes header = ExpectedHeader(StandardFields(), 3);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 161), header);
    EXPECT_EQ(Le16(b, 8), 161u);
    EXPECT_EQ(Le16(b, 10), 34u);
    // Bytes 12 to 15 of each descriptor hold the field's offset in the record. Offset 0 is the
    // deletion mark, so widths 10, 5 and 8 put the fields at 1, 11, 16 and 24.
    EXPECT_EQ(Le32(b, 32 + 12), 1u);
    EXPECT_EQ(Le32(b, 64 + 12), 11u);
    EXPECT_EQ(Le32(b, 96 + 12), 16u);
    EXPECT_EQ(Le32(b, 128 + 12), 24u);
    EXPECT_EQ(Le32(b, 4), 3u);
    // The first blank is the deletion mark. Texts are padded on the right, numbers on the left,
    // and the last ten blanks are the memo field, for which PutRecord got no argument.
    EXPECT_EQ(Text(b, 161, 34), " abc          42    3.50          ");
    EXPECT_EQ(Text(b, 195, 34), " defghijklm   -7   -0.25          ");
    EXPECT_EQ(Text(b, 229, 34), "               0  100.00          ");
    EXPECT_EQ(b[263], 0x1A);

    // No memo was stored, so the memo file is its header block alone, naming block 1 as the next
    // free one.
    Bytes memo = ReadBytes(Path("t.dbt"));
    Bytes block0(512, 0);
    block0[0] = 1;
    EXPECT_EQ(memo, block0);
}

// Puts the same values through both ways of writing and compares the bytes. PutFieldValue fills a
// record buffer field by field until FlushRecord writes it under a number; PutRecord takes the
// whole record in one call.
TEST_F(Recordset, PutFieldValueAndPutRecordFormatDifferently)
{
    std::string path = Path("t.dbf");
    CDbfRecordset rs;
    ASSERT_TRUE(CreateStandard(rs, path));
    CDBVariant v;
    SetString(v, "abc");
    rs.PutFieldValue(0, v);
    SetLong(v, 42);
    rs.PutFieldValue(1, v);
    SetDouble(v, 3.5);
    rs.PutFieldValue(2, v);
    SetString(v, "note");
    rs.PutFieldValue(3, v);
    EXPECT_EQ(rs.FlushRecord(1), 1);
    // Too wide for the field: the left part is kept.
    SetLong(v, 1234567);
    rs.PutFieldValue(1, v);
    SetDouble(v, 12345.678);
    rs.PutFieldValue(2, v);
    SetString(v, "a text longer than ten");
    rs.PutFieldValue(0, v);
    v.Clear();
    rs.PutFieldValue(3, v); // a null value leaves the field blank
    EXPECT_EQ(rs.FlushRecord(2), 1);
    EXPECT_EQ(rs.PutRecord(3, "abc", 42, 3.5), 1);
    EXPECT_EQ(rs.PutRecord(4, "a text longer than ten", 1234567, 12345.678), 1);
    rs.Close();

    Bytes b = ReadBytes(path);
    ASSERT_EQ(b.size(), 161u + 4 * 34 + 1);
    // PutFieldValue writes a double with six decimals whatever the field declares, so 3.5 becomes
    // "3.500000" and fills the eight places. The memo field holds the block number, 1,
    // right-aligned in ten places.
    EXPECT_EQ(Text(b, 161, 34), " abc          423.500000         1");
    // 12345.678 is formatted as "12345.678000" and cut after eight characters, so the last digit
    // is dropped and not rounded.
    EXPECT_EQ(Text(b, 195, 34), " a text lon1234512345.67          ");
    EXPECT_EQ(Text(b, 229, 34), " abc          42    3.50          ");
    // PutRecord uses the field's own two decimals, so the same number is rounded to 12345.68. The
    // whole number 1234567 is cut to "12345" either way.
    EXPECT_EQ(Text(b, 263, 34), " a text lon1234512345.68          ");

    CDbfRecordset in;
    ASSERT_TRUE(in.Open(path.c_str(), nullptr));
    EXPECT_EQ(in.GetFieldValue(3, v), 1);
    EXPECT_EQ(StringOf(v), "note");
    EXPECT_EQ(in.GetFieldValue(2, v), 1);
    EXPECT_EQ(v.m_dwType, DWORD(DBVT_DOUBLE));
    EXPECT_DOUBLE_EQ(v.m_dblVal, 3.5);
    in.Close();
}

TEST_F(Recordset, MemoTextsTakeWholeBlocksEndingIn1A)
{
    struct Case {
        size_t length;
        unsigned blocks;
    };
    // A memo takes its text plus one 0x1A byte, rounded up to blocks of 512, which is length / 512
    // + 1. 511 + 1 just fills one block, 512 + 1 needs a second, and 1500 + 1 needs three.
    const Case cases[] = {{1, 1}, {511, 1}, {512, 2}, {1023, 2}, {1024, 3}, {1500, 3}};
    std::string path = Path("m.dbf");
    std::vector<std::string> texts;
    {
        CDbfRecordset rs;
        SetFields(rs, {{"ID", 'N', 3, 0}, {"TEXT", 'M', 10, 0}});
        ASSERT_TRUE(rs.Create(path.c_str(), nullptr));
        CDBVariant v;
        LONG n = 0;
        for (const Case& c : cases) {
            // A different letter for each memo, so that a text read from a neighbour's block would
            // show.
            texts.push_back(std::string(c.length, char('a' + n)));
            SetLong(v, ++n);
            rs.PutFieldValue(0, v);
            SetString(v, texts.back());
            rs.PutFieldValue(1, v);
            ASSERT_EQ(rs.FlushRecord(n), 1);
        }
        rs.Close();
    }
    Bytes dbf = ReadBytes(path);
    Bytes dbt = ReadBytes(Path("m.dbt"));
    unsigned block = 1;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        char number[16];
        std::snprintf(number, sizeof number, "%10u", block);
        // Two descriptors make a header of 32 + 64 + 1 = 97 bytes, and a record is 1 + 3 + 10 = 14
        // bytes, with the memo field at offset 4.
        EXPECT_EQ(Text(dbf, 97 + i * 14 + 4, 10), number) << c.length;
        size_t at = block * 512;
        ASSERT_GE(dbt.size(), at + c.blocks * 512);
        EXPECT_EQ(Text(dbt, at, c.length), texts[i]);
        EXPECT_EQ(dbt[at + c.length], 0x1A);
        // The rest of the last block has to be zeros, not leftovers of an earlier, longer memo.
        for (size_t k = at + c.length + 1; k < at + c.blocks * 512; ++k)
            ASSERT_EQ(dbt[k], 0) << c.length;
        block += c.blocks;
    }
    // The memo header names the next free block. Starting at 1, the six texts take 1 + 1 + 2 + 2 +
    // 3 + 3 = 12 blocks, so it holds 13, and the file is exactly 13 blocks long.
    EXPECT_EQ(Le32(dbt, 0), block);
    EXPECT_EQ(dbt.size(), size_t(block) * 512);
    // 511 characters: one block; 512: the second block starts with 0x1A.
    EXPECT_EQ(dbt[2 * 512 + 511], 0x1A);
    // The text of 512 characters starts in block 3, after the memos of length 1 and 511, so its
    // end mark is the first byte of block 4.
    EXPECT_EQ(dbt[4 * 512], 0x1A);

    CDbfRecordset in;
    ASSERT_TRUE(in.Open(path.c_str(), nullptr));
    CDBVariant v;
    for (size_t i = 0; i < texts.size(); ++i, in.MoveNext()) {
        EXPECT_EQ(in.GetFieldValue(1, v), 1);
        EXPECT_EQ(StringOf(v), texts[i]) << i;
    }
    in.Close();
}

// Each refusal has to come before a file is made: afterwards the recordset is closed and neither
// the table nor a memo file exists.
TEST_F(Recordset, CreateRefusesFieldsItCannotWriteAndMakesNoFile)
{
    struct Case {
        const char* what;
        std::vector<FieldDef> fields;
    };
    // Length and decimals have one byte each in the descriptor, where 256 would turn into 0 and
    // 300 into 44. In the first case the unsupported field comes second, so a good first field
    // must not let the table through.
    const Case cases[] = {
        {"date field", {{"A", 'C', 5, 0}, {"WHEN", 'D', 8, 0}}},
        {"float field", {{"F", 'F', 10, 2}}},
        {"length 256", {{"A", 'C', 256, 0}}},
        {"length 300 numeric", {{"A", 'N', 300, 0}}},
        {"length 0", {{"A", 'C', 0, 0}}},
        {"negative length", {{"A", 'C', -4, 0}}},
        {"decimals 256", {{"A", 'N', 10, 256}}},
        {"no fields", {}},
    };
    for (const Case& c : cases) {
        std::string path = Path("bad.dbf");
        CDbfRecordset rs;
        SetFields(rs, c.fields);
        EXPECT_FALSE(rs.Create(path.c_str(), nullptr)) << c.what;
        EXPECT_FALSE(rs.IsOpen()) << c.what;
        EXPECT_FALSE(Exists(path)) << c.what;
        EXPECT_FALSE(Exists(Path("bad.dbt"))) << c.what;
    }
    CDbfRecordset rs;
    // 255 is the largest length one byte can hold, and it is accepted.
    SetFields(rs, {{"A", 'C', 255, 0}, {"B", 'L', 1, 0}});
    EXPECT_TRUE(rs.Create(Path("ok.dbf").c_str(), nullptr));
    rs.Close();
    Bytes b = ReadBytes(Path("ok.dbf"));
    EXPECT_EQ(b[32 + 16], 255);
    EXPECT_EQ(b[32 + 17], 0);
    // A memo file is made only for a table that has a memo field.
    EXPECT_FALSE(Exists(Path("ok.dbt")));
}

TEST_F(Recordset, NonNumericFieldsKeepNoDecimals)
{
    // A reader takes byte 17 of a character field as the high byte of its length.
    CDbfRecordset rs;
    SetFields(rs, {{"A", 'C', 10, 3}, {"B", 'N', 10, 3}});
    ASSERT_TRUE(rs.Create(Path("t.dbf").c_str(), nullptr));
    rs.Close();
    Bytes b = ReadBytes(Path("t.dbf"));
    // If the 3 were kept here, the length would read back as 3 * 256 + 10 = 778 instead of 10.
    EXPECT_EQ(b[32 + 17], 0);
    EXPECT_EQ(b[64 + 17], 3);
    ASSERT_TRUE(rs.Open(Path("t.dbf").c_str(), nullptr));
    EXPECT_EQ(rs.GetFieldLength(0), 10);
    rs.Close();
}

TEST_F(Recordset, MemoFieldsReadEmptyWithoutMemoFile)
{
    std::string path = Path("t.dbf");
    {
        CDbfRecordset rs;
        ASSERT_TRUE(CreateStandard(rs, path));
        CDBVariant v;
        SetString(v, "a memo");
        rs.PutFieldValue(3, v);
        ASSERT_EQ(rs.FlushRecord(1), 1);
        rs.Close();
    }
    // The table still names block 1 in its memo field; only the file holding the text is gone.
    ASSERT_EQ(std::remove(Path("t.dbt").c_str()), 0);
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    CDBVariant v;
    // The result is 1 with an empty text, so a caller cannot tell a lost memo file from a blank
    // memo by this call.
    EXPECT_EQ(rs.GetFieldValue(3, v), 1);
    EXPECT_EQ(StringOf(v), "");
    rs.Close();
}

TEST_F(Recordset, EmptyTable)
{
    std::string path = WriteStandard({});
    EXPECT_EQ(ReadBytes(path).size(), 162u);
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    CDBVariant v;
    EXPECT_EQ(rs.GetRecordCount(), 0);
    // Opening puts the position on record 1 even if there is none. IsBOF reports that position,
    // and IsEOF is 0 because the position is not the record count, 0. Neither one shows that the
    // table is empty; GetRecordCount does.
    EXPECT_EQ(rs.IsBOF(), 1);
    EXPECT_EQ(rs.IsEOF(), 0);
    EXPECT_EQ(rs.GetFieldValue(short(0), v), 0);
    EXPECT_EQ(v.m_dwType, DWORD(DBVT_NULL));
    rs.MoveLast(); // current becomes the record count, 0
    EXPECT_EQ(rs.IsBOF(), 0);
    EXPECT_EQ(rs.IsEOF(), 1);
    EXPECT_EQ(rs.GetFieldValue(short(0), v), 0);
    rs.Close();
}

// Walks a table of three records whose count field equals the record number, so the value read
// tells which record is current.
TEST_F(Recordset, MovesAndTheirRecords)
{
    std::string path = WriteStandard({{"one", 1, 0}, {"two", 2, 0}, {"three", 3, 0}});
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    CDBVariant v;
    // The count field of the current record, or -1 when there is none.
    auto current = [&]() { return rs.GetFieldValue(1, v) ? LONG(v.m_lVal) : -1; };

    EXPECT_EQ(current(), 1);
    EXPECT_EQ(rs.IsBOF(), 1);
    // One move and the state expected after it. The steps run in order on one recordset, so each
    // starts where the one before it ended.
    struct Step {
        const char* what;
        void (CDbfRecordset::*move)();
        LONG record;
        int bof, eof;
    };
    // IsBOF and IsEOF are already 1 on the first and last record, not beyond them. A step past an
    // end leaves no readable record but keeps the position: after two failed moves at record 3,
    // MovePrev gives record 2.
    const Step steps[] = {
        {"next", &CDbfRecordset::MoveNext, 2, 0, 0},
        {"next", &CDbfRecordset::MoveNext, 3, 0, 1},
        {"next past the end", &CDbfRecordset::MoveNext, -1, 0, 1},
        {"next again", &CDbfRecordset::MoveNext, -1, 0, 1},
        {"prev", &CDbfRecordset::MovePrev, 2, 0, 0},
        {"first", &CDbfRecordset::MoveFirst, 1, 1, 0},
        {"prev before the start", &CDbfRecordset::MovePrev, -1, 1, 0},
        {"last", &CDbfRecordset::MoveLast, 3, 0, 1},
    };
    for (const Step& s : steps) {
        (rs.*s.move)();
        EXPECT_EQ(current(), s.record) << s.what;
        EXPECT_EQ(rs.IsBOF(), s.bof) << s.what;
        EXPECT_EQ(rs.IsEOF(), s.eof) << s.what;
    }
    // Move takes a record number counted from 1, not a distance from the current record.
    rs.Move(2);
    EXPECT_EQ(current(), 2);
    rs.Move(4); // beyond the count: position kept, no record
    EXPECT_EQ(current(), -1);
    // The position was still 2 after the refused Move(4), so the next record is 3.
    rs.MoveNext();
    EXPECT_EQ(current(), 3);
    // Unlike a number above the count, 0 is taken as the position: IsBOF is 0 there, and MoveNext
    // then gives record 1.
    rs.Move(0);
    EXPECT_EQ(current(), -1);
    EXPECT_EQ(rs.IsBOF(), 0);
    rs.MoveNext();
    EXPECT_EQ(current(), 1);
    rs.Move(-5);
    EXPECT_EQ(current(), -1);
    // Record 3 exists, yet there is still no current record after this call, so it does not
    // replace Move.
    rs.SetAbsolutePosition(3);
    EXPECT_EQ(current(), -1);
    rs.Close();
}

TEST_F(Recordset, LongTablesReadTheSameInAnyOrder)
{
    // More records than one read-ahead window holds, read forward, backward and
    // by jumps; the last records are cut off the file.
    const LONG count = 5000;
    std::string path = Path("long.dbf");
    {
        CDbfRecordset rs;
        SetFields(rs, {{"N", 'N', 8, 0}, {"S", 'C', 25, 0}});
        ASSERT_TRUE(rs.Create(path.c_str(), nullptr));
        for (LONG n = 1; n <= count; ++n)
            ASSERT_EQ(rs.PutRecord(n, int(n * 7), std::to_string(n).c_str()), 1);
        rs.Close();
    }
    Bytes b = ReadBytes(path);
    // A record is 1 + 8 + 25 = 34 bytes. This takes off the end byte, records 4998 to 5000 and ten
    // bytes of record 4997, so 4996 is the last whole one.
    b.resize(b.size() - 1 - 34 * 3 - 10); // records 4997..5000 incomplete or gone
    WriteBytes(path, b);
    const LONG readable = count - 4;

    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    // The count comes from the header, which still says 5000, not from the shortened file.
    ASSERT_EQ(rs.GetRecordCount(), count);
    CDBVariant v;
    // Checks that the current record is number n, or that there is none when n lies outside the
    // readable ones. A failing ASSERT leaves only this lambda, and the loops around it go on.
    auto check = [&](LONG n) {
        bool present = n >= 1 && n <= readable;
        ASSERT_EQ(rs.GetFieldValue(short(0), v), present ? 1 : 0) << n;
        if (!present)
            return;
        ASSERT_EQ(v.m_lVal, n * 7);
        ASSERT_EQ(rs.GetFieldValue(1, v), 1);
        ASSERT_EQ(StringOf(v), std::to_string(n));
    };
    for (LONG n = 1; n <= count; ++n, rs.MoveNext())
        check(n);
    // Record 5000 is no longer in the file, but the position can still stand on it, so the walk
    // back starts with four records that read as none.
    rs.MoveLast();
    for (LONG n = count; n >= 1; --n, rs.MovePrev())
        check(n);
    // A fixed seed makes the jumps the same in each run. The multiplication wraps around, which is
    // well defined for unsigned numbers.
    uint32_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        LONG n = LONG(seed % uint32_t(count)) + 1;
        rs.Move(n);
        check(n);
        if (i % 3 == 0) {
            rs.MoveNext();
            // After the last record there is none to read; -1 makes the check expect that.
            check(n < count ? n + 1 : -1);
        }
    }
    rs.Close();
}

// Covers how number texts are read: the value is whatever the start of the text gives, and the
// result tells whether the whole text was a plain number.
TEST_F(Recordset, NumericTextsAndTheirResults)
{
    struct Case {
        const char* text;
        LONG whole;
        int wholeResult;
        const char* decimal;
        double number;
        int decimalResult;
    };
    // A result of 0 still comes with a value: " 12.5" in a whole-number field gives 12, and "  1,5
    // " gives 1.0. An exponent or a plus sign also makes the result 0, even where the value is
    // complete, as in "+5" or "2.5e1". A blank field counts as 0 with result 1.
    const Case cases[] = {
        {"   42", 42, 1, "    3.50", 3.5, 1},
        {" 12.5", 12, 0, "   -0.25", -0.25, 1},
        {"  -7 ", -7, 1, "  1,5   ", 1.0, 0},
        {"     ", 0, 1, "        ", 0.0, 1},
        {"1e3  ", 1, 0, "  2.5e1 ", 25.0, 0},
        {"+5   ", 5, 0, "+1.0    ", 1.0, 0},
    };
    std::string path = Path("n.dbf");
    {
        CDbfRecordset rs;
        SetFields(rs, {{"WHOLE", 'N', 5, 0}, {"DEC", 'N', 8, 2}, {"FLAG", 'L', 1, 0}});
        ASSERT_TRUE(rs.Create(path.c_str(), nullptr));
        CDBVariant v;
        LONG n = 0;
        for (const Case& c : cases) {
            // A string put into a numeric field is stored as it stands, which lets the test write
            // spellings the number formatting would not produce.
            SetString(v, c.text);
            rs.PutFieldValue(0, v);
            SetString(v, c.decimal);
            rs.PutFieldValue(1, v);
            SetString(v, "T");
            rs.PutFieldValue(2, v);
            ASSERT_EQ(rs.FlushRecord(++n), 1);
        }
        rs.Close();
    }
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    CDBVariant v;
    for (const Case& c : cases) {
        EXPECT_EQ(rs.GetFieldValue(short(0), v), c.wholeResult) << c.text;
        // The declared decimals choose the type: none gives a long, two give a double.
        EXPECT_EQ(v.m_dwType, DWORD(DBVT_LONG));
        EXPECT_EQ(v.m_lVal, c.whole) << c.text;
        EXPECT_EQ(rs.GetFieldValue(1, v), c.decimalResult) << c.decimal;
        EXPECT_EQ(v.m_dwType, DWORD(DBVT_DOUBLE));
        EXPECT_DOUBLE_EQ(v.m_dblVal, c.number) << c.decimal;
        // Logical fields are not read into values.
        EXPECT_EQ(rs.GetFieldValue(2, v), 1);
        EXPECT_EQ(v.m_dwType, DWORD(DBVT_NULL));
        rs.MoveNext();
    }
    rs.Close();
}

TEST_F(Recordset, CharacterValuesLoseTrailingWhiteSpaceOnly)
{
    std::string path = Path("c.dbf");
    const char* texts[] = {"  lead", "tab\t", "in side", ""};
    {
        CDbfRecordset rs;
        SetFields(rs, {{"S", 'C', 8, 0}});
        ASSERT_TRUE(rs.Create(path.c_str(), nullptr));
        LONG n = 0;
        for (const char* t : texts)
            ASSERT_EQ(rs.PutRecord(++n, t), 1);
        rs.Close();
    }
    // The tab after "tab" goes like a blank would, while the blanks before "lead" and the one
    // inside "in side" stay.
    const char* expected[] = {"  lead", "tab", "in side", ""};
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    CDBVariant v;
    for (const char* e : expected) {
        EXPECT_EQ(rs.GetFieldValue(short(0), v), 1);
        EXPECT_EQ(StringOf(v), e);
        rs.MoveNext();
    }
    rs.Close();
}

TEST_F(Recordset, FieldNamesAndDescriptors)
{
    std::string path = Path("r.dbf");
    {
        CDbfRecordset rs;
        // The second name has 16 characters; a descriptor has 11 bytes for it, so it reads back as
        // "A_VERY_LONG".
        SetFields(rs, {{"ROAD_ID", 'N', 6, 0}, {"A_VERY_LONG_NAME", 'C', 4, 0}});
        ASSERT_TRUE(rs.Create(path.c_str(), nullptr));
        ASSERT_EQ(rs.PutRecord(1, 77, "ab"), 1);
        rs.Close();
    }
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    CDBVariant v;
    // Names are compared without regard to case, but whole: "ROAD" does not find ROAD_ID.
    EXPECT_EQ(rs.GetFieldValue("road_id", v), 1);
    EXPECT_EQ(v.m_lVal, 77);
    EXPECT_EQ(rs.FieldExists("Road_Id"), 1);
    EXPECT_EQ(rs.FieldExists("ROAD"), 0);
    EXPECT_EQ(rs.GetFieldType("road_id"), 'N');
    EXPECT_EQ(rs.GetFieldType("nothing"), 0);
    EXPECT_EQ(rs.GetFieldValue("nothing", v), 0);
    EXPECT_EQ(v.m_dwType, DWORD(DBVT_NULL));

    EXPECT_EQ(rs.GetFieldsCount(), 2);
    EXPECT_STREQ(rs.GetFieldName(1), "A_VERY_LONG");
    EXPECT_EQ(rs.GetFieldName(2), nullptr);
    EXPECT_EQ(rs.GetFieldName(-1), nullptr);
    EXPECT_EQ(rs.GetFieldType(1), 'C');
    EXPECT_EQ(rs.GetFieldType(5), 0);
    EXPECT_EQ(rs.GetFieldLength(1), 4);
    EXPECT_EQ(rs.GetFieldLength(-1), 0);
    EXPECT_EQ(rs.GetFieldLength(2), 0);

    char dst[8];
    std::memset(dst, 'x', sizeof dst);
    rs.GetFieldName(0, dst, 3); // bounded copy: no terminator when the name fills it
    EXPECT_EQ(std::string(dst, 4), "ROAx");
    rs.GetFieldName(0, dst, 8);
    EXPECT_STREQ(dst, "ROAD_ID");

    CDbfField f;
    rs.GetField(1, f);
    EXPECT_STREQ(f.m_szName, "A_VERY_LONG");
    EXPECT_EQ(f.m_chType, 'C');
    EXPECT_EQ(f.m_nLength, 4);
    // The deletion mark takes one byte and ROAD_ID six, so the second field starts at 7.
    EXPECT_EQ(f.m_nOffset, 7);
    CDbfField untouched("KEEP", 'L', 1, 0, 9);
    // An index out of range leaves the caller's field as it was, so a caller has to check the
    // index or fill the field beforehand.
    rs.GetField(2, untouched);
    EXPECT_STREQ(untouched.m_szName, "KEEP");
    EXPECT_EQ(rs.SetField(2, f), 0);
    EXPECT_EQ(rs.SetField(-1, f), 0);
    rs.Close();
    // Closing drops the descriptors too, so even index 0 is refused afterwards.
    EXPECT_EQ(rs.GetFieldsCount(), 0);
    EXPECT_EQ(rs.SetField(0, f), 0);

    CDbfField none(nullptr, 'C', 1, 0, 0);
    EXPECT_STREQ(none.m_szName, "");
    CDbfField empty;
    EXPECT_EQ(empty.m_chType, 0);
    EXPECT_EQ(empty.m_nLength, 0);
}

TEST_F(Recordset, TextsPassThroughTheEncoder)
{
    // cp1251 "Привет" is cp866 8F E0 A8 A2 A5 E2 in the file.
    const std::string windows = "\xCF\xF0\xE8\xE2\xE5\xF2";
    const std::string dos = "\x8F\xE0\xA8\xA2\xA5\xE2";
    std::string path = Path("e.dbf");
    // Both recordsets get a pointer to this encoder and convert through it in later calls, so it
    // is declared outside their scopes and outlives them.
    CEncoder encoder(1);
    {
        CDbfRecordset rs;
        SetFields(rs, {{"S", 'C', 8, 0}, {"M", 'M', 10, 0}});
        ASSERT_TRUE(rs.Create(path.c_str(), &encoder));
        CDBVariant v;
        SetString(v, windows);
        rs.PutFieldValue(0, v);
        rs.PutFieldValue(1, v);
        ASSERT_EQ(rs.FlushRecord(1), 1);
        // PutRecord copies its texts as they are.
        ASSERT_EQ(rs.PutRecord(2, windows.c_str()), 1);
        rs.Close();
    }
    Bytes b = ReadBytes(path);
    // The header is 32 + 64 + 1 = 97 bytes and a record 1 + 8 + 10 = 19. The extra 1 steps over
    // the deletion mark.
    EXPECT_EQ(Text(b, 97 + 1, 8), dos + "  ");
    EXPECT_EQ(Text(b, 97 + 19 + 1, 8), windows + "  ");
    // Memo texts are converted as well; the first one starts at block 1, byte 512.
    EXPECT_EQ(Text(ReadBytes(Path("e.dbt")), 512, 7), dos + "\x1A");

    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), &encoder));
    CDBVariant v;
    rs.GetFieldValue(short(0), v);
    EXPECT_EQ(StringOf(v), windows);
    rs.GetFieldValue(1, v);
    EXPECT_EQ(StringOf(v), windows);
    rs.Close();
}

TEST_F(Recordset, PathsAreCp1251AndTheMemoEndsInSmallT)
{
    // "Дороги.DBF" in cp1251; on disk the names are UTF-8.
    std::string path = Path("\xC4\xEE\xF0\xEE\xE3\xE8.DBF");
    {
        CDbfRecordset rs;
        ASSERT_TRUE(CreateStandard(rs, path));
        rs.Close();
    }
    EXPECT_TRUE(Exists(Path("\xD0\x94\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB8.DBF")));
    // The memo name is the table name with its last letter replaced by a small t, so "DBF" becomes
    // "DBt". On a file system that minds case, "DBT" would be another file.
    EXPECT_TRUE(Exists(Path("\xD0\x94\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB8.DBt")));
    CDbfRecordset rs;
    EXPECT_TRUE(rs.Open(path.c_str(), nullptr));
    rs.Close();
    EXPECT_FALSE(rs.Open(Path("missing.dbf").c_str(), nullptr));
    EXPECT_FALSE(rs.Open(dir.c_str(), nullptr));
    EXPECT_FALSE(rs.Open("", nullptr));
    EXPECT_FALSE(rs.Open(nullptr, nullptr));
    EXPECT_FALSE(rs.IsOpen());
}

// ---------------------------------------------------------------- mended faults

TEST_F(Recordset, CopiesOwnTheirBuffersAndFiles)
{
    std::string path = WriteStandard({{"one", 1, 0}, {"two", 2, 0}, {"three", 3, 0}});
    CDBVariant v;
    // On the heap so that it can be destroyed while the copy lives on. If the two shared a buffer
    // or a file, the reads below would use freed memory or a closed file.
    auto* original = new CDbfRecordset;
    ASSERT_TRUE(original->Open(path.c_str(), nullptr));
    CDbfRecordset copy(*original);
    original->Close();
    delete original;
    EXPECT_EQ(copy.IsOpen(), 1);
    EXPECT_EQ(copy.GetFieldValue(short(0), v), 1);
    EXPECT_EQ(StringOf(v), "one");
    copy.MoveNext();
    EXPECT_EQ(copy.GetFieldValue(short(0), v), 1);
    EXPECT_EQ(StringOf(v), "two");

    CDbfRecordset assigned;
    assigned = copy;
    // Assigning to itself must not release the buffers and file before they are copied; the move
    // below shows that they survive.
    assigned = assigned;
    assigned.MoveNext();
    EXPECT_EQ(assigned.GetFieldValue(short(0), v), 1);
    EXPECT_EQ(StringOf(v), "three");
    assigned.Close();
    // The copy is still on record 2, untouched by the moving and closing of the assigned one, so
    // this leads to record 1.
    copy.MovePrev();
    EXPECT_EQ(copy.GetFieldValue(short(0), v), 1);
    EXPECT_EQ(StringOf(v), "one");
    copy.Close();
}

TEST_F(Recordset, CreateCutsAnOlderLongerTable)
{
    std::string path = Path("t.dbf");
    {
        CDbfRecordset rs;
        ASSERT_TRUE(CreateStandard(rs, path));
        CDBVariant v;
        for (LONG n = 1; n <= 5; ++n) {
            // 2000 characters and the end mark take four blocks, so the older memo file grows to
            // 21 blocks with its header. The new table must leave none of them behind.
            SetString(v, std::string(2000, 'x'));
            rs.PutFieldValue(3, v);
            ASSERT_EQ(rs.FlushRecord(n), 1);
        }
        rs.Close();
    }
    CDbfRecordset rs;
    ASSERT_TRUE(CreateStandard(rs, path));
    ASSERT_EQ(rs.PutRecord(1, "new", 1, 1.0), 1);
    rs.Close();
    EXPECT_EQ(ReadBytes(path).size(), 161u + 34 + 1);
    // The new record stores no memo, so only the header block remains.
    EXPECT_EQ(ReadBytes(Path("t.dbt")).size(), 512u);
}

TEST_F(Recordset, BadHeadersAreRefused)
{
    std::string path = WriteStandard({{"one", 1, 0}, {"two", 2, 0}});
    const Bytes good = ReadBytes(path);
    struct Case {
        const char* what;
        size_t at;
        Bytes bytes;
        size_t keep; // bytes of the file kept, 0: all
    };
    // Numbers are stored low byte first: {0x00, 0x10} is a header of 4096 bytes in a file of 161 +
    // 2 * 34 + 1 = 230. A record length of 20 is too short for fields that need 34, and a high
    // byte of 1 makes the first field 256 + 10 = 266 wide.
    const Case cases[] = {
        {"header longer than the file", 8, {0x00, 0x10}, 0},
        {"header shorter than its first 32 bytes", 8, {20, 0}, 0},
        {"negative header length", 8, {0xFF, 0xFF}, 0},
        {"record length 0", 10, {0, 0}, 0},
        {"negative record length", 10, {0x00, 0x80}, 0},
        {"fields longer than the record", 10, {20, 0}, 0},
        {"character field length with a high byte", 32 + 17, {1}, 0},
        {"negative record count", 4, {0, 0, 0, 0x80}, 0},
        {"file shorter than a header", 0, {}, 20},
        {"empty file", 0, {}, 0xFFFFFFFF},
        {"descriptors cut off", 0, {}, 100},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + long(c.at));
        // 0 already means keeping the whole file, so the empty file needs a mark of its own.
        if (c.keep == 0xFFFFFFFF)
            b.clear();
        else if (c.keep)
            b.resize(c.keep);
        WriteBytes(path, b);
        CDbfRecordset rs;
        EXPECT_FALSE(rs.Open(path.c_str(), nullptr)) << c.what;
        // A refused table must leave nothing half loaded: no open file, no fields and no count.
        EXPECT_EQ(rs.IsOpen(), 0) << c.what;
        EXPECT_EQ(rs.GetFieldsCount(), 0) << c.what;
        EXPECT_EQ(rs.GetRecordCount(), 0) << c.what;
    }

    // A count above what the file holds opens; the missing records read as none.
    Bytes b = good;
    b[4] = 200;
    WriteBytes(path, b);
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    CDBVariant v;
    rs.Move(2);
    EXPECT_EQ(rs.GetFieldValue(short(0), v), 1);
    // Record 3 would start at 161 + 2 * 34 = 229, where only the end byte is left, so it reads as
    // none although the header counts 200.
    rs.Move(3);
    EXPECT_EQ(rs.GetFieldValue(short(0), v), 0);
    rs.Move(200);
    EXPECT_EQ(rs.GetFieldValue(short(0), v), 0);
    rs.Close();

    // A record count whose records would lie beyond 32-bit offsets.
    b = good;
    // 0x7FFFFFFF is the largest positive count, so the table opens. Its last record would lie
    // about 73 thousand million bytes into the file; an offset cut to 32 bits could land on
    // existing bytes and read a wrong record.
    b[4] = 0xFF, b[5] = 0xFF, b[6] = 0xFF, b[7] = 0x7F;
    WriteBytes(path, b);
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    rs.MoveLast();
    EXPECT_EQ(rs.GetFieldValue(short(0), v), 0);
    rs.Close();
}

TEST_F(Recordset, MemoBlockNumbersAreCheckedAgainstTheMemoFile)
{
    std::string path = Path("t.dbf");
    {
        CDbfRecordset rs;
        ASSERT_TRUE(CreateStandard(rs, path));
        CDBVariant v;
        SetString(v, "memo");
        rs.PutFieldValue(3, v);
        ASSERT_EQ(rs.FlushRecord(1), 1);
        rs.Close();
    }
    const Bytes good = ReadBytes(path);
    struct Case {
        const char* field;
        const char* text;
    };
    // The memo file has two blocks, the header and block 1, so block 2 starts right at its end.
    // -4194304 * 512 is -2147483648, the lowest 32-bit number, and 9999999999 does not fit 32 bits
    // at all. Leading zeros are accepted.
    const Case cases[] = {
        {"         1", "memo"},
        {"0000000001", "memo"},
        {"         2", ""},
        {"     99999", ""},
        {"2147483647", ""},
        {"9999999999", ""},
        {"  -4194304", ""},
        {"        -1", ""},
        {"          ", ""},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        // The memo field is at offset 24 of the first record, which follows the 161-byte header.
        std::memcpy(&b[161 + 24], c.field, 10);
        WriteBytes(path, b);
        CDbfRecordset rs;
        ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
        CDBVariant v;
        // A block number that leads nowhere is not an error to the caller: the result stays 1 and
        // the text is empty.
        EXPECT_EQ(rs.GetFieldValue(3, v), 1) << c.field;
        EXPECT_EQ(StringOf(v), c.text) << c.field;
        rs.Close();
    }
}

TEST_F(Recordset, RecordNumbersBelowOneWriteNothing)
{
    std::string path = Path("t.dbf");
    CDbfRecordset rs;
    ASSERT_TRUE(CreateStandard(rs, path));
    EXPECT_EQ(rs.FlushRecord(1), 0); // no record buffer yet
    CDBVariant v;
    SetString(v, "x");
    // This creates the record buffer, so the refusals below are due to the record number and not
    // to a missing buffer.
    rs.PutFieldValue(0, v);
    for (LONG n : {0, -1, -1000000})
        EXPECT_EQ(rs.FlushRecord(n), 0) << n;
    for (LONG n : {0, -1})
        EXPECT_EQ(rs.PutRecord(n, "y", 1, 1.0), 0) << n;
    EXPECT_EQ(rs.GetRecordCount(), 0);
    rs.Close();
    // The refused writes leave the same bytes as a table that was created and closed with no
    // records.
    Bytes expected = ExpectedHeader(StandardFields(), 0);
    expected.push_back(0x1A);
    EXPECT_EQ(ReadBytes(path), expected);

    CDbfRecordset reader;
    ASSERT_TRUE(reader.Open(path.c_str(), nullptr));
    EXPECT_EQ(reader.PutRecord(1, "y", 1, 1.0), 0); // only in write mode
    reader.Close();
}

TEST_F(Recordset, NullStringsAreEmptyValues)
{
    std::string path = Path("t.dbf");
    CDbfRecordset rs;
    ASSERT_TRUE(CreateStandard(rs, path));
    CDBVariant v;
    v.m_dwType = DBVT_STRING;
    v.m_pstring = nullptr;
    rs.PutFieldValue(0, v);
    rs.PutFieldValue(3, v);
    // The type goes back to null so that the variant no longer claims to hold a string when it is
    // destroyed.
    v.m_dwType = DBVT_NULL;
    ASSERT_EQ(rs.FlushRecord(1), 1);
    ASSERT_EQ(rs.PutRecord(2, static_cast<const char*>(nullptr), 5, 0.5), 1);
    rs.Close();
    Bytes b = ReadBytes(path);
    // An empty memo text is stored as block number 0, while a field that was never put, as in the
    // second record, stays blank.
    EXPECT_EQ(Text(b, 161, 34), std::string(24, ' ') + "         0");
    EXPECT_EQ(Text(b, 195, 34), std::string(11, ' ') + "    5    0.50          ");
    // Neither record takes a memo block, so the file stays at its header.
    EXPECT_EQ(ReadBytes(Path("t.dbt")).size(), 512u);
}

TEST_F(Recordset, OpeningOrCreatingAgainFinishesTheTableThatWasOpen)
{
    std::string first = Path("a.dbf"), second = Path("b.dbf");
    CDbfRecordset rs;
    ASSERT_TRUE(CreateStandard(rs, first));
    ASSERT_EQ(rs.PutRecord(1, "one", 1, 1.0), 1);
    // The new descriptors replace those of a.dbf while that table is still open, and finishing it
    // must still work.
    SetFields(rs, {{"X", 'C', 3, 0}});
    ASSERT_TRUE(rs.Create(second.c_str(), nullptr)); // a.dbf gets its count and end byte
    ASSERT_EQ(rs.PutRecord(1, "abc"), 1);
    ASSERT_TRUE(rs.Open(first.c_str(), nullptr)); // and so does b.dbf
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(ReadBytes(first).size(), 161u + 34 + 1);
    Bytes b = ReadBytes(second);
    // One field gives a header of 32 + 32 + 1 = 65 bytes and a record of 1 + 3 = 4, followed by
    // the end byte.
    ASSERT_EQ(b.size(), 65u + 4 + 1);
    EXPECT_EQ(Le32(b, 4), 1u);
    EXPECT_EQ(b.back(), 0x1A);
    rs.Close();
}

TEST_F(Recordset, DescriptorsChangedAfterOpeningStayInsideTheRecord)
{
    std::string path = WriteStandard({{"one", 1, 0}});
    CDbfRecordset rs;
    ASSERT_TRUE(rs.Open(path.c_str(), nullptr));
    // 200 bytes from offset 1 would run far past the 34-byte record. SetField accepts the
    // descriptor, so the bounds have to be checked when the field is read or put.
    CDbfField wide("NAME", 'C', 200, 0, 1);
    ASSERT_EQ(rs.SetField(0, wide), 1);
    CDBVariant v;
    EXPECT_EQ(rs.GetFieldValue(short(0), v), 0);
    SetString(v, "x");
    rs.PutFieldValue(0, v);
    // The count field at offset 11 lies within those 200 bytes, so its value shows that the put
    // wrote nothing into the record.
    EXPECT_EQ(rs.GetFieldValue(1, v), 1);
    EXPECT_EQ(v.m_lVal, 1);
    rs.Close();
}

} // namespace
