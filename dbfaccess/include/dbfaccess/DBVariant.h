// CDBVariant: the database variant that field values are read into and written
// from. A tagged union: m_dwType says which member holds the value; a string
// value is a heap CString owned by the variant.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"

#include "dbfaccess/DbfAccessApi.h"

enum {
    DBVT_NULL = 0,
    DBVT_BOOL = 1,
    DBVT_UCHAR = 2,
    DBVT_SHORT = 3,
    DBVT_LONG = 4,
    DBVT_SINGLE = 5,
    DBVT_DOUBLE = 6,
    DBVT_DATE = 7,
    DBVT_STRING = 8,
    DBVT_BINARY = 9
};

class DBFACCESS_API CDBVariant {
public:
    CDBVariant();
    ~CDBVariant();
    // A copy would share and free the same string: not allowed.
    CDBVariant(const CDBVariant&) = delete;
    CDBVariant& operator=(const CDBVariant&) = delete;

    // Frees a held string and makes the value null.
    void Clear();

    DWORD m_dwType;
    union {
        BOOL m_boolVal;
        unsigned char m_chVal;
        short m_iVal;
        LONG m_lVal;
        float m_fltVal;
        double m_dblVal;
        CString* m_pstring;
        void* m_pbinary;
    };
};
