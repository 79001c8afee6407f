/*
 * Writes a new SQLite file from the parsed sections, with all rows in one transaction.
 * WriteCompanionDatabase first gathers the field names of the attributes and the codes of the
 * measurement points, then goes through the sections again to insert the rows, so the order of
 * definitions and symbols in the source does not matter here. Database holds the connection and
 * turns SQLite errors into std::runtime_error.
 */
#include "CompanionDatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <stdexcept>

#include "framework/Codepage.h"

namespace sample {

namespace {

// The views sort by rowid, which in these freshly filled tables is the order of insertion, so the
// order of the inserts below is what a reader of the views sees.
const char kSchema[] =
    "create table CropSymbol (Id integer not null, Id_CropSymbol integer not null);"
    "create table SymbolAttribute (Id integer not null, FieldName text not null, Position integer not null,"
    " Style integer not null, FontFamily text not null, Size integer not null, Bold integer not null,"
    " Italic integer not null, Color text not null);"
    "create view vw_CropSymbol as select Id, Id_CropSymbol from CropSymbol order by rowid;"
    "create view vw_SymbolAttribute as select * from SymbolAttribute order by rowid;";

// The attribute that marks a bedding measurement, and the index attribute.
const char kDipAzimuth[] = "Азимут падения";
const char kIndexField[] = "INDEX";
const char kLabelFace[] = "Arial";

struct AttributeRow {
    unsigned code;
    std::string field;  // cp1251
    int position;
    int size;
    bool bold;
};

class Database {
public:
    explicit Database(const std::string& path)
    {
        // SQLite would open an existing file and keep its tables, and "create table" would then
        // fail, so the old file goes first. That there may be none is no error.
        std::remove(path.c_str());
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            Fail(path);
        Exec(kSchema);
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(sql);
    }

    void Crop(unsigned code, unsigned crop)
    {
        sqlite3_stmt* st = Prepare("insert into CropSymbol values (?, ?)");
        sqlite3_bind_int64(st, 1, code);
        sqlite3_bind_int64(st, 2, crop);
        Step(st);
    }

    void Attribute(const AttributeRow& row)
    {
        // Style and Italic are fixed at 0 and Color at '0', so the six parameters skip those
        // columns: parameter 4 is FontFamily, 5 is Size and 6 is Bold.
        sqlite3_stmt* st = Prepare("insert into SymbolAttribute values (?, ?, ?, 0, ?, ?, ?, 0, '0')");
        // SQLite expects UTF-8 here, while the field names of the sections are cp1251.
        const std::string field = cp1251::ToUtf8(row.field);
        sqlite3_bind_int64(st, 1, row.code);
        // SQLITE_TRANSIENT makes SQLite copy the local string; the face name below is a constant
        // that outlives the statement and needs no copy.
        sqlite3_bind_text(st, 2, field.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, row.position);
        sqlite3_bind_text(st, 4, kLabelFace, -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 5, row.size);
        sqlite3_bind_int(st, 6, row.bold ? -1 : 0);  // yes/no: -1 is yes
        Step(st);
    }

private:
    [[noreturn]] void Fail(const std::string& what)
    {
        throw std::runtime_error("companion database: " + what + ": " + sqlite3_errmsg(m_db));
    }
    sqlite3_stmt* Prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            Fail(sql);
        return st;
    }
    void Step(sqlite3_stmt* st)
    {
        const int rc = sqlite3_step(st);
        // The statement is finalized before the result is tested, so it is released on failure
        // too; sqlite3_close refuses to close a connection that still has statements.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            Fail("insert");
    }

    sqlite3* m_db = nullptr;
};

bool IsSymbol(const Section& s)
{
    return s.kind == "point" || s.kind == "line" || s.kind == "area" || s.kind == "composite";
}

bool TakesAttribute(const Section& s, const std::string& name)
{
    for (const Entry* e : s.All("attr"))
        if (e->value == name)
            return true;
    return false;
}

} // namespace

int WriteCompanionDatabase(const std::vector<Section>& sections, const std::string& path)
{
    // Attribute names are all the words of their section's head.
    std::map<std::string, std::string> fields;  // attribute name -> its dbf field
    for (const Section& s : sections)
        if (s.kind == "attribute") {
            std::string name;
            for (const std::string& a : s.args)
                name += (name.empty() ? "" : " ") + a;
            // A missing dbf entry is stored as an empty field and raises an error only when a
            // symbol uses the attribute.
            fields[name] = s.Get("dbf");
        }

    // These are collected ahead of the main pass because each indexed area lists all of them,
    // including points that come later in the source.
    std::vector<unsigned> measurements;
    for (const Section& s : sections)
        if (s.kind == "point" && TakesAttribute(s, kDipAzimuth))
            measurements.push_back(s.Code());

    Database db(path);
    // If an exception leaves the loop, closing the connection rolls the rows back, and a file with
    // empty tables remains.
    db.Exec("begin");
    int rows = 0;
    for (const Section& s : sections) {
        if (!IsSymbol(s))
            continue;
        const unsigned code = s.Code();
        // Attributes count from 1 in the order of their lines, and the index label takes position
        // 0.
        int position = 0;
        for (const Entry* e : s.All("attr")) {
            const auto f = fields.find(e->value);
            if (f == fields.end() || f->second.empty())
                throw SourceError(e->line, "no dbf field for the attribute " + e->value);
            db.Attribute({code, f->second, ++position, 8, false});
            ++rows;
        }
        if (s.kind == "area" && !s.Get("index").empty()) {
            db.Attribute({code, kIndexField, 0, 10, true});
            ++rows;
            // An area with two attributes and an index, in a source with three measurement points,
            // adds 2 + 1 + 3 = 6 to the count.
            for (unsigned crop : measurements) {
                db.Crop(code, crop);
                ++rows;
            }
        }
    }
    db.Exec("commit");
    return rows;
}

} // namespace sample
