/*
 * Finds resources by id and provides helpers for the strings among them. Each lookup first asks
 * AfxFindResourceHandle which module has the id, then fetches the entry from that module. Missing
 * resources are reported as null, FALSE or empty text.
 */
#include "ui/ResourceLoad.h"

#include <algorithm>
#include <cstring>

// On failure rString is emptied, not left with its old value, and FALSE tells a missing string
// from an empty one.
BOOL AfxLoadString(UINT nID, CString& rString)
{
    HINSTANCE h = AfxFindResourceHandle(AFX_RES_STRING, nID);
    LPCSTR text = h ? h->FindString(nID) : nullptr;
    rString = text ? text : "";
    return text != nullptr;
}

CString AfxGetResourceString(UINT nID)
{
    CString s;
    AfxLoadString(nID, s);
    return s;
}

namespace {

// Cuts the text to fit, always terminates it and returns the length without the terminator.
// "Ready" into a buffer of 4 gives "Rea" and 3. With no buffer or no room nothing is written.
int CopyOut(LPCSTR text, LPSTR lpszBuf, int nMaxBuf)
{
    if (!lpszBuf || nMaxBuf <= 0)
        return 0;
    if (!text) {
        lpszBuf[0] = '\0';
        return 0;
    }
    size_t n = std::min(std::strlen(text), size_t(nMaxBuf - 1));
    std::memcpy(lpszBuf, text, n);
    lpszBuf[n] = '\0';
    return int(n);
}

} // namespace

int AfxLoadString(UINT nID, LPSTR lpszBuf, UINT nMaxBuf)
{
    HINSTANCE h = AfxFindResourceHandle(AFX_RES_STRING, nID);
    // The size is capped at the largest int, so the conversion cannot turn it negative.
    return CopyOut(h ? h->FindString(nID) : nullptr, lpszBuf, int(std::min<UINT>(nMaxBuf, 0x7fffffff)));
}

int LoadString(HINSTANCE hInstance, UINT nID, LPSTR lpszBuf, int nMaxBuf)
{
    // A given module is searched alone; only a null handle goes through the usual search order.
    if (!hInstance)
        hInstance = AfxFindResourceHandle(AFX_RES_STRING, nID);
    return CopyOut(hInstance ? hInstance->FindString(nID) : nullptr, lpszBuf, nMaxBuf);
}

// Replaces %1 to %9 with the matching argument. A number without an argument, or with a null one,
// vanishes from the result; other percent signs are copied as they are. Inserted text is not
// scanned again, so "%2" inside a file name stays. The result is built in a local string, so the
// arguments may point into rString.
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString)
{
    CString out;
    for (const char* p = lpszFormat ? lpszFormat : ""; *p; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            int i = p[1] - '1';
            if (i < nString && rglpsz[i])
                out += rglpsz[i];
            ++p;
        } else {
            out += *p;
        }
    }
    rString = out;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1)
{
    LPCSTR args[1] = {lpsz1};
    AfxFormatStrings(rString, AfxGetResourceString(nIDS), args, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2)
{
    LPCSTR args[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, AfxGetResourceString(nIDS), args, 2);
}

// Fields count from 0 and may be empty. In "a,b,,d" field 2 is empty and returns TRUE, field 3 is
// "d", and field 4 returns FALSE because the separators run out. rString is emptied before the
// source is read, so the two must not share a buffer.
BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep)
{
    rString.Empty();
    if (!lpszFullString || iSubString < 0)
        return FALSE;
    const char* p = lpszFullString;
    for (; iSubString > 0; --iSubString) {
        p = std::strchr(p, chSep);
        if (!p)
            return FALSE;
        ++p;
    }
    const char* end = std::strchr(p, chSep);
    rString = CString(p, end ? int(end - p) : int(std::strlen(p)));
    return TRUE;
}

// Like the lookups below, this returns a pointer to the registered entry itself, not a copy, or
// null if no module has the id.
const AFX_MENU_RES* AfxFindMenuResource(UINT nID)
{
    HINSTANCE h = AfxFindResourceHandle(AFX_RES_MENU, nID);
    return h ? h->FindMenu(nID) : nullptr;
}

const AFX_TOOLBAR_RES* AfxFindToolBarResource(UINT nID)
{
    HINSTANCE h = AfxFindResourceHandle(AFX_RES_TOOLBAR, nID);
    return h ? h->FindToolBar(nID) : nullptr;
}

const AFX_ACCEL_RES* AfxFindAccelResource(UINT nID)
{
    HINSTANCE h = AfxFindResourceHandle(AFX_RES_ACCELERATOR, nID);
    return h ? h->FindAccelerators(nID) : nullptr;
}

const AFX_DLGTEMPLATE* AfxFindDialogResource(UINT nID)
{
    HINSTANCE h = AfxFindResourceHandle(AFX_RES_DIALOG, nID);
    return h ? h->FindDialog(nID) : nullptr;
}

const AFX_BINARY_RES* AfxFindBinaryResource(AFX_RESOURCE_KIND nKind, UINT nID)
{
    HINSTANCE h = AfxFindResourceHandle(nKind, nID);
    return h ? h->FindBinary(nKind, nID) : nullptr;
}
