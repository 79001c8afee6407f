// Building tables for the tests: field lists, variants, and the header bytes
// that the writer must produce, assembled straight from the format tables.
#pragma once

#include <string>
#include <vector>

#include "dbfaccess/DBVariant.h"
#include "dbfaccess/DbfRecordset.h"

#include "TestFiles.h"

namespace dbftest {

struct FieldDef {
    const char* name;
    char type;
    int length;
    int decimals;
};

// The table most tests use: C(10), N(5, 0), N(8, 2), M(10).
inline std::vector<FieldDef> StandardFields()
{
    return {{"NAME", 'C', 10, 0}, {"CNT", 'N', 5, 0}, {"VAL", 'N', 8, 2}, {"NOTE", 'M', 10, 0}};
}

inline void SetFields(CDbfRecordset& rs, const std::vector<FieldDef>& fields)
{
    rs.SetFieldsCount(LONG(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
        CDbfField f(fields[i].name, fields[i].type, fields[i].length, fields[i].decimals, 0);
        rs.SetField(int(i), f);
    }
}

inline void SetLong(CDBVariant& v, LONG x)
{
    v.Clear();
    v.m_dwType = DBVT_LONG;
    v.m_lVal = x;
}

inline void SetDouble(CDBVariant& v, double x)
{
    v.Clear();
    v.m_dwType = DBVT_DOUBLE;
    v.m_dblVal = x;
}

inline void SetString(CDBVariant& v, const std::string& s)
{
    v.Clear();
    v.m_dwType = DBVT_STRING;
    v.m_pstring = new CString(s.c_str());
}

inline std::string StringOf(const CDBVariant& v)
{
    return v.m_dwType == DBVT_STRING && v.m_pstring ? std::string(v.m_pstring->GetString()) : "<not a string>";
}

inline void PutLe(Bytes& b, unsigned v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back((unsigned char)(v >> (8 * i)));
}

// Header, descriptors and 0x0D as a freshly created table holds them.
inline Bytes ExpectedHeader(const std::vector<FieldDef>& fields, unsigned records)
{
    unsigned recordLength = 1;
    for (const FieldDef& f : fields)
        recordLength += unsigned(f.length);
    Bytes h = {3, 99, 1, 28};
    PutLe(h, records, 4);
    PutLe(h, unsigned(32 * fields.size() + 33), 2);
    PutLe(h, recordLength, 2);
    h.resize(32, 0);
    unsigned offset = 1;
    for (const FieldDef& f : fields) {
        std::string name(f.name);
        name.resize(11, '\0');
        h.insert(h.end(), name.begin(), name.end());
        h.push_back((unsigned char)f.type);
        PutLe(h, offset, 4);
        h.push_back((unsigned char)f.length);
        h.push_back((unsigned char)(f.type == 'N' ? f.decimals : 0));
        h.resize(h.size() + 14, 0);
        offset += unsigned(f.length);
    }
    h.push_back(0x0D);
    return h;
}

} // namespace dbftest
