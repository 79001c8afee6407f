// CEncoder: converts the text of character and memo fields between a table's
// code page and Windows-1251. Only bytes 0x80..0xFF change.
//   page 0: no conversion; 1: DOS Cyrillic (866); 3: ISO 8859-5;
//   any other page: Windows-1251 itself (identity).
#pragma once

#include <cstdint>

#include "dbfaccess/DbfAccessApi.h"

class DBFACCESS_API CEncoder {
public:
    CEncoder(unsigned page = 0);
    CEncoder(const CEncoder& other);
    CEncoder& operator=(const CEncoder& other);
    virtual ~CEncoder();

    void SetPage(unsigned page);

    // File code page -> Windows-1251, len bytes in place.
    void Encode(char* text, int len);
    // Windows-1251 -> file code page, len bytes in place; a byte the file page
    // lacks becomes '?'.
    void Decode(char* text, int len);

private:
    uint32_t m_page;
};
