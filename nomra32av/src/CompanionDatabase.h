// The library's companion database: crop symbols and label rules per symbol
// code, read from the views "vw_CropSymbol" and "vw_SymbolAttribute" of the
// database file beside the library. The file is opened read-only for one query
// and closed after it; the symbol code is bound as a parameter.
#pragma once

#include "framework/CString.h"

namespace nomra32av {

// The database file of a library: the path with the ending of its last
// component replaced by ".mdb", or ".mdb" added when that component has none.
// Empty for an empty path.
CString CompanionDatabasePath(const CString& libraryPath);

// A query's answer: the records joined by "|", or no answer (no database,
// no row, or an error while reading it).
struct QueryResult {
    bool found = false;
    CString text;
};

// "Id_CropSymbol" values of the rows for code, each "%d".
QueryResult CropSymbols(const CString& databasePath, int code);
// "FieldName;Position;Style;font;Color" per row for code, the font being
// "FontFamily,style name,Size" or empty when FontFamily is empty.
QueryResult SymbolAttributes(const CString& databasePath, int code);

} // namespace nomra32av
