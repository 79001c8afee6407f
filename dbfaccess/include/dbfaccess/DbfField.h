// CDbfField: one field descriptor of a dBASE table.
#pragma once

#include "dbfaccess/DbfAccessApi.h"

class DBFACCESS_API CDbfField {
public:
    CDbfField();
    // name: copied, at most 11 characters; NULL gives an empty name.
    CDbfField(const char* name, char type, int length, int decimals, int offset);
    CDbfField(const CDbfField& other);
    CDbfField& operator=(const CDbfField& other);
    ~CDbfField();

    void Set(const char* name, char type, int length, int decimals, int offset);
    void Set(const CDbfField& other);

    char m_szName[12]; // NUL-terminated
    char m_chType;     // 'C', 'N', 'L', 'M' or 'D'
    int m_nLength;     // width inside the record
    int m_nDecimals;   // decimal places of a numeric field
    int m_nOffset;     // position inside the record; 1 for the first field
};
