// Small libraries and companion databases for the catalog and database
// queries: a map set catalog with known levels, and SQLite files with the two
// views beside them.
#pragma once

#include <string>
#include <vector>

namespace testlib {

// A library (UTF-8 path) with the catalog "Структура комплекта" of the levels
// 0 1 3 4 4 3 0 3: maps "Geology" and "Minerals"; themes "Strata" (fields
// DEPTH and AGE), "Intrusions", and "Deposits" (the last item); and a second
// catalog "Other" whose one map is "Sketch".
void WriteMapSet(const std::string& path);

// A database at path with the tables behind the views "vw_CropSymbol" and
// "vw_SymbolAttribute" and the rows given as SQL insert statements into
// CropSymbol(Id, Id_CropSymbol) and SymbolAttribute(Id, FieldName, Position,
// Style, FontFamily, Size, Bold, Italic, Color). Throws on failure.
void WriteDatabase(const std::string& path, const std::vector<std::string>& inserts);

} // namespace testlib
