// BSTR: a UTF-16 string whose pointer is preceded by its length in bytes
// (4 bytes) and followed by a two-byte terminator. Null stands for "".
#pragma once

#include "framework/Types.h"

typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef OLECHAR* BSTR;

// A copy of a NUL-terminated text; null for a null source or no memory.
BSTR SysAllocString(const OLECHAR* psz);
// cch units copied from pch (zeroed when pch is null), plus a terminator.
BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch);
// len bytes copied from psz (zeroed when psz is null), plus a terminator;
// the byte length may be odd.
BSTR SysAllocStringByteLen(const char* psz, UINT len);
void SysFreeString(BSTR bstr);
// Units (bytes / 2, rounded down) and bytes; 0 for null.
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);
// Replace *pbstr with a copy of psz / of cch units of psz; FALSE leaves it.
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT cch);
