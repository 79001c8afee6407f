/*
 * Builds the input files that tests read: a symbol library holding two catalogs, and an SQLite
 * database with two tables and a view on each. Both writers delete an old file first, so a
 * repeated call starts from nothing. Failures are thrown as std::runtime_error, which stops a test
 * before it works on a half-made file.
 */
#include "MapSetLibrary.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

#include "framework/Codepage.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"

namespace testlib {

namespace {

// The catalog is a flat list in which the level gives the nesting: DEPTH and AGE at level 4 belong
// to Strata at level 3 before them. Codes are numbered from 1 in list order.
void PutCatalog(Nomra::CNomra32Library& library, const char* caption,
                const std::vector<std::pair<int, const char*>>& items)
{
    Nomra::CCtlgTree tree(caption);
    UINT code = 1;
    for (const auto& [level, name] : items)
        tree.InsertAt(tree.GetSize(), new Nomra::CCtlgItem(code++, Nomra::CCtlgItem::kindNode, BYTE(level), name, ""));
    if (!library.PutCtlgTree(&tree, false))
        throw std::runtime_error("cannot write a catalog");
}

} // namespace

void WriteMapSet(const std::string& path)
{
    InitNomralib32ExtDLL();
    Nomra::CNomra32Library library;
    std::remove(path.c_str());
    // The path arrives as UTF-8 but the library takes code page 1251. Only a result of 1 counts as
    // success.
    if (library.Create(cp1251::FromUtf8(path).c_str()) != 1)
        throw std::runtime_error("cannot create " + path);
    PutCatalog(library, "Структура комплекта",
               {{0, "Geology"}, {1, "Legend"}, {3, "Strata"}, {4, "DEPTH"}, {4, "AGE"}, {3, "Intrusions"},
                {0, "Minerals"}, {3, "Deposits"}});
    PutCatalog(library, "Other", {{0, "Sketch"}, {3, "Outline"}});
    library.Save();
    library.Close();
}

void WriteDatabase(const std::string& path, const std::vector<std::string>& inserts)
{
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // too.
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + path);
    }
    // Ordering by rowid makes the views return rows in the order of the inserts.
    std::string sql =
        "create table CropSymbol (Id integer, Id_CropSymbol integer);"
        "create table SymbolAttribute (Id integer, FieldName text, Position integer, Style integer,"
        " FontFamily text, Size integer, Bold integer, Italic integer, Color text);"
        "create view vw_CropSymbol as select Id, Id_CropSymbol from CropSymbol order by rowid;"
        "create view vw_SymbolAttribute as select * from SymbolAttribute order by rowid;";
    for (const std::string& insert : inserts)
        sql += insert + ";";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed, and the connection is closed before the
    // throw.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(path + ": " + message);
}

} // namespace testlib
