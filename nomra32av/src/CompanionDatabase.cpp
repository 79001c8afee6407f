/*
 * Answers the two symbol queries as text: both go through RunQuery, which opens the database
 * read-only, binds the code and joins what a per-row callback returns. The callbacks read fields
 * through TextOf and NumberOf, so a null or unconvertible value becomes an empty string or 0 and
 * does not fail the query.
 */
#include "CompanionDatabase.h"

#include <algorithm>
#include <functional>

#include "FaceStyles.h"
#include "dao/Dao.h"

namespace nomra32av {

namespace {

const char kCropQuery[] = "select vw_CropSymbol.Id_CropSymbol from vw_CropSymbol where Id=?;";
const char kAttributeQuery[] = "select vw_SymbolAttribute.* from vw_SymbolAttribute where Id=?;";
const char kDatabaseEnding[] = ".mdb";

CString TextOf(const COleVariant& v)
{
    if (v.vt == VT_NULL || v.vt == VT_EMPTY)
        return CString();
    try {
        return CString(static_cast<const char*>(static_cast<_bstr_t>(v)));
    } catch (const _com_error&) {
        return CString();
    }
}

LONG NumberOf(const COleVariant& v)
{
    if (v.vt == VT_NULL || v.vt == VT_EMPTY)
        return 0;
    try {
        return static_cast<LONG>(v);
    } catch (const _com_error&) {
        return 0;
    }
}

CString Decimal(LONG value)
{
    CString s;
    s.Format("%d", int(value));
    return s;
}

// Runs the query with the code bound to its parameter; row() gives each row's
// record. Any failure of the database gives no answer.
QueryResult RunQuery(const CString& path, const char* sql, int code,
                     const std::function<CString(CDaoRecordset&)>& row)
{
    QueryResult result;
    if (path.IsEmpty())
        return result;
    CDaoDatabase db;
    try {
        db.Open(path, FALSE, TRUE, "");
    } catch (CDaoException* e) {
        e->Delete();
        return result;
    }
    if (!db.IsOpen())
        return result;
    try {
        CDaoQueryDef query(&db);
        query.Create(nullptr, sql);
        query.SetParamValue(0, COleVariant(LONG(code)));
        CDaoRecordset rs(&db);
        rs.Open(&query);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Tests the flag and not the text, so even an empty first record would be followed by
            // a separator; rows giving 5 and 7 become "5|7".
            if (result.found)
                result.text += "|";
            result.text += row(rs);
            result.found = true;
        }
    } catch (CDaoException* e) {
        e->Delete();
        // Drops the rows joined so far, so that the answer holds either every row or none.
        result = QueryResult();
    }
    // The query and recordset ended with the try block, on success and on error alike, so neither
    // outlives the open database.
    db.Close();
    return result;
}

CString AttributeRecord(CDaoRecordset& rs)
{
    const CString family = TextOf(rs.GetFieldValue("FontFamily"));
    CString font;
    // Without a family the font part is empty but its separators stay, so the colour remains the
    // fifth field.
    if (!family.IsEmpty()) {
        // Yes/no columns hold -1 for yes.
        const bool bold = NumberOf(rs.GetFieldValue("Bold")) == -1;
        const bool italic = NumberOf(rs.GetFieldValue("Italic")) == -1;
        font = family + "," + StyleNameOf(family, bold, italic) + "," + Decimal(NumberOf(rs.GetFieldValue("Size")));
    }
    return TextOf(rs.GetFieldValue("FieldName")) + ";" + Decimal(NumberOf(rs.GetFieldValue("Position"))) + ";" +
           Decimal(NumberOf(rs.GetFieldValue("Style"))) + ";" + font + ";" + TextOf(rs.GetFieldValue("Color"));
}

} // namespace

CString CompanionDatabasePath(const CString& libraryPath)
{
    if (libraryPath.IsEmpty())
        return CString();
    // ReverseFind gives -1 when nothing is found, and a dot counts only after the last slash: in
    // "maps.v2/lib" the dot at 4 lies before the slash at 7, so ".mdb" is appended.
    const int slash = std::max(libraryPath.ReverseFind('/'), libraryPath.ReverseFind('\\'));
    const int dot = libraryPath.ReverseFind('.');
    const CString stem = dot > slash ? libraryPath.Left(dot) : libraryPath;
    return stem + kDatabaseEnding;
}

QueryResult CropSymbols(const CString& databasePath, int code)
{
    return RunQuery(databasePath, kCropQuery, code,
                    [](CDaoRecordset& rs) { return Decimal(NumberOf(rs.GetFieldValue("Id_CropSymbol"))); });
}

QueryResult SymbolAttributes(const CString& databasePath, int code)
{
    return RunQuery(databasePath, kAttributeQuery, code, &AttributeRecord);
}

} // namespace nomra32av
