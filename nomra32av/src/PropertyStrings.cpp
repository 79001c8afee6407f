/*
 * Converts between the dialogs' values and the semicolon-delimited strings of scripts. Parsing
 * splits the text first and then picks fields by position; formatting writes a leading 1 that
 * tells an OK result from the cancelled "0".
 */
#include "PropertyStrings.h"

#include <string>
#include <vector>

namespace nomra32av {

const char kCancelledResult[] = "0";

namespace {

// The fields between runs of ';' (none for runs at either end).
std::vector<CString> SplitFields(const char* text)
{
    std::vector<CString> fields;
    std::string field;
    for (const char* p = text ? text : ""; ; ++p) {
        if (*p == ';' || *p == '\0') {
            // An empty field is dropped and later ones move up: "a;;b" yields a and b at positions
            // 0 and 1.
            if (!field.empty())
                fields.emplace_back(field.c_str());
            field.clear();
            if (*p == '\0')
                break;
        } else {
            field += *p;
        }
    }
    return fields;
}

BOOL IsOn(const CString& field)
{
    return field.CompareNoCase("1") == 0;
}

CString Unquoted(CString field)
{
    // Quotes are removed only after the split: a quoted empty table name is still two characters
    // long, so it keeps its position and those of the fields after it.
    field.Trim('"');
    return field;
}

const char* Flag(BOOL b)
{
    return b ? "1" : "0";
}

} // namespace

LayerProperties ParseLayerProperties(const char* text)
{
    const std::vector<CString> f = SplitFields(text);
    // A position past the end reads as empty text, which also leaves a flag off.
    auto at = [&f](size_t i) { return i < f.size() ? f[i] : CString(); };
    LayerProperties v;
    v.name = at(0);
    v.type = at(1);
    v.legendField = at(2);
    v.symbolField = at(3);
    v.bRotate = IsOn(at(4));
    v.bComposite = IsOn(at(5));
    v.compositeTable = Unquoted(at(6));
    v.bComplex = IsOn(at(7));
    v.complexTable = Unquoted(at(8));
    return v;
}

CString FormatLayerProperties(const LayerProperties& v)
{
    CString s;
    s.Format("1;%s;%s;%s;%s;\"%s\";%s;\"%s\"", v.legendField.GetString(), v.symbolField.GetString(), Flag(v.bRotate),
             Flag(v.bComposite), v.compositeTable.GetString(), Flag(v.bComplex), v.complexTable.GetString());
    return s;
}

CString FormatFrameProperties(int latitude, int longitude, int sizeLatitude, int sizeLongitude)
{
    CString s;
    // Longitude goes first, the reverse of the parameters: (50, 30, 2, 3) gives "1;30;50;3;2".
    s.Format("1;%d;%d;%d;%d", longitude, latitude, sizeLongitude, sizeLatitude);
    return s;
}

} // namespace nomra32av
