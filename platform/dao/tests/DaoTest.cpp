// The database classes over SQLite: the companion database's views read through
// parameters, and the files that must be refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

#include "dao/Dao.h"
#include "framework/Codepage.h"
#include "testsupport/Files.h"

namespace {

// Gives each test its own folder and helpers that build good and bad files in it.
class DaoFile : public ::testing::Test {
protected:
    // A database shaped like a library's companion file (UTF-8 SQL from cp1251 text).
    std::string MakeDatabase(const char* name)
    {
        std::string path = dir + "/" + name;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // SQLite stores UTF-8, so the Cyrillic literal has to be converted here; Utf8ToUtf16 would
        // otherwise meet malformed bytes. The rows also cover a NULL text, -1 as yes and numbers
        // kept as text.
        std::string sql = cp1251::ToUtf8(
            "create table crop(Id integer, Id_CropSymbol integer);"
            "insert into crop values (5, 12), (5, 7), (6, 1);"
            "create view vw_CropSymbol as select * from crop;"
            "create table attr(Id integer, FieldName text, Position integer, Style integer,"
            " FontFamily text, Size integer, Bold integer, Italic integer, Color text);"
            "insert into attr values (5, 'Возраст', 3, 0, 'Arial', 10, -1, 0, '255'),"
            " (6, 'NAME', 1, 2, null, 8, 0, -1, '0');"
            "create view vw_SymbolAttribute as select * from attr;");
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return path;
    }

    std::string WriteFile(const char* name, const std::string& bytes)
    {
        // Binary mode and an explicit size keep the zero bytes of the fake headers intact.
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }

    // The error of opening path and running one query, or "" when both worked.
    static std::string OpenAndQuery(const std::string& path)
    {
        CDaoDatabase db;
        try {
            db.Open(path.c_str(), FALSE, TRUE, "");
            CDaoRecordset rs(&db);
            // Opening alone is not enough: an empty file passes db.Open and fails only here, where
            // the view is missing.
            rs.Open(AFX_DAO_USE_DEFAULT_TYPE, "select * from vw_CropSymbol;");
        } catch (CDaoException* e) {
            // The text is copied out before Delete() destroys the exception that holds it.
            std::string text = static_cast<LPCSTR>(e->m_strDescription);
            e->Delete();
            EXPECT_FALSE(text.empty());
            return text;
        }
        return "";
    }

    testsupport::TempDir folder;
    // Initialised from folder, so it must stay declared after it.
    const std::string dir = folder.Path();
};

// The rows of one query with a bound code, as "a|b|c".
std::string Crops(CDaoDatabase& db, const COleVariant& code)
{
    CDaoQueryDef q(&db);
    q.Create(nullptr, "select vw_CropSymbol.Id_CropSymbol from vw_CropSymbol where Id=?;");
    // Index 0 is the first '?', which Run binds at SQLite's position 1.
    q.SetParamValue(0, code);
    CDaoRecordset rs(&db);
    rs.Open(&q);
    std::string out;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (!out.empty())
            out += "|";
        // The field is looked up by its bare name, although the query writes it with the view's
        // name in front.
        out += std::to_string(LONG(rs.GetFieldValue("Id_CropSymbol")));
    }
    return out;
}

TEST_F(DaoFile, ReadsViewRowsThroughParameters)
{
    CDaoDatabase db;
    db.Open(MakeDatabase("lib.mdb").c_str(), FALSE, TRUE, "");
    ASSERT_TRUE(db.IsOpen());
    // Crop 5 has the rows 12 and 7; without an "order by" they arrive in the order they were
    // inserted.
    EXPECT_EQ(Crops(db, COleVariant(LONG(5))), "12|7");
    EXPECT_EQ(Crops(db, COleVariant(LONG(99))), "");
    // A value is data, never SQL.
    EXPECT_EQ(Crops(db, COleVariant("5 or 1=1")), "");
}

TEST_F(DaoFile, FieldValuesAndTheirTypes)
{
    CDaoDatabase db;
    db.Open(MakeDatabase("lib.mdb").c_str(), FALSE, TRUE, "");
    CDaoQueryDef q(&db);
    q.Create(nullptr, "select vw_SymbolAttribute.* from vw_SymbolAttribute where Id=? order by Id;");
    q.SetParamValue(0, COleVariant(LONG(5)));
    CDaoRecordset rs(&db);
    rs.Open(&q);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_FALSE(rs.IsBOF()) << "BOF only before the first row or when there is none";
    EXPECT_EQ(rs.GetFieldCount(), 9);
    // The column is declared as FieldName, so this also checks the case-insensitive lookup, along
    // with the way from UTF-8 through UTF-16 back to cp1251.
    EXPECT_EQ(std::string(static_cast<const char*>(_bstr_t(rs.GetFieldValue("fieldname")))), "Возраст");
    EXPECT_EQ(LONG(rs.GetFieldValue("Bold")), -1);
    // Index 2 is the third column, Position.
    EXPECT_EQ(LONG(rs.GetFieldValue(2)), 3);
    // Color is a text column, so '255' stays a string and is not turned into a number.
    EXPECT_EQ(rs.GetFieldValue("Color").vt, VT_BSTR);
    // Only one row has Id 5, so a single step reaches the end.
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());

    // The same query and recordset are used again: only the bound value changes, and Open drops
    // the previous cursor before running the text anew.
    q.SetParamValue(0, COleVariant(LONG(6)));
    rs.Open(&q);
    EXPECT_EQ(rs.GetFieldValue("FontFamily").vt, VT_NULL);
    try {
        rs.GetFieldValue("NoSuchField");
        ADD_FAILURE() << "an unknown field must raise";
    } catch (CDaoException* e) {
        EXPECT_EQ(e->m_nAfxDaoError, CDaoException::fieldNotFound);
        e->Delete();
    }
}

TEST_F(DaoFile, RefusedFiles)
{
    std::string jet(64, '\0');
    // The signature goes at offset 4, where IsJetFile looks for it; the 64 bytes exceed the 19 it
    // reads.
    jet.replace(4, 15, "Standard Jet DB");
    std::string ace(64, '\0');
    ace.replace(4, 15, "Standard ACE DB");
    struct Case { const char* what; std::string path; const char* inMessage; };
    // Each expected fragment shows which check refused the file: "Microsoft Access" comes from the
    // header test, a file name from db.Open, and the view name from the query.
    const Case cases[] = {
        {"missing file", dir + "/none.mdb", "none.mdb"},
        {"Jet file", WriteFile("jet.mdb", jet), "Microsoft Access"},
        {"ACE file", WriteFile("ace.accdb", ace), "Microsoft Access"},
        {"text file", WriteFile("text.mdb", std::string(600, 'x')), "text.mdb"},
        {"empty file: no views", WriteFile("empty.mdb", ""), "vw_CropSymbol"},
    };
    for (const Case& c : cases) {
        std::string message = OpenAndQuery(c.path);
        EXPECT_NE(message.find(c.inMessage), std::string::npos) << c.what << ": " << message;
    }
    // The counterpart: a proper database passes the same path, so the refusals above are not
    // caused by the helper itself.
    EXPECT_EQ(OpenAndQuery(MakeDatabase("good.mdb")), "");
}

TEST_F(DaoFile, ReadOnlyAndQueryErrors)
{
    CDaoDatabase db;
    db.Open(MakeDatabase("lib.mdb").c_str(), FALSE, TRUE, "");
    CDaoRecordset rs(&db);
    // Returns true when creating, binding, opening or reading raises; the shared rs also shows
    // that a recordset can be opened again after a failure.
    auto fails = [&](const char* sql, int nParams) {
        CDaoQueryDef q(&db);
        try {
            q.Create(nullptr, sql);
            for (int i = 0; i < nParams; ++i)
                q.SetParamValue(i, COleVariant(LONG(1)));
            rs.Open(&q);
            // Reads to the end, so an error raised while stepping to a later row counts as well.
            for (; !rs.IsEOF(); rs.MoveNext()) {}
        } catch (CDaoException* e) {
            e->Delete();
            return true;
        }
        return false;
    };
    // The statement compiles, but running it needs write access, so the error comes from the first
    // step inside Open.
    EXPECT_TRUE(fails("delete from crop;", 0)) << "opened read-only";
    EXPECT_TRUE(fails("select * from nowhere;", 0));
    // One '?' against zero values, and then against two: the count check refuses both before any
    // row is read.
    EXPECT_TRUE(fails("select * from crop where Id=?;", 0)) << "missing parameter";
    EXPECT_TRUE(fails("select * from crop where Id=?;", 2)) << "extra parameter";
    EXPECT_FALSE(fails("select * from crop where Id=?;", 1));
    // rs still holds the cursor of the last good query here; the connection is really released
    // once that cursor is finalized.
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    // Refused already by Create, which requires an open database, so rs.Open is not reached.
    EXPECT_TRUE(fails("select 1;", 0)) << "closed database";
}

} // namespace
