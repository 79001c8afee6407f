// Loading resources through the current module state's search order.
#pragma once

#include "framework/CString.h"
#include "ui/ModuleState.h"

// Strings. Each returns FALSE (and leaves an empty string) when no module has the id.
BOOL AfxLoadString(UINT nID, CString& rString);
int AfxLoadString(UINT nID, LPSTR lpszBuf, UINT nMaxBuf);
// Loads from one module only (NULL: the search order).
int LoadString(HINSTANCE hInstance, UINT nID, LPSTR lpszBuf, int nMaxBuf);
CString AfxGetResourceString(UINT nID);

// "%1".."%9" in the string nIDS replaced by the arguments.
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString);

// Field iSubString of a string split at chSep; FALSE when there are fewer fields.
BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep = '\n');

// Tables by id through the search order; NULL when absent.
const AFX_MENU_RES* AfxFindMenuResource(UINT nID);
const AFX_TOOLBAR_RES* AfxFindToolBarResource(UINT nID);
const AFX_ACCEL_RES* AfxFindAccelResource(UINT nID);
const AFX_DLGTEMPLATE* AfxFindDialogResource(UINT nID);
const AFX_BINARY_RES* AfxFindBinaryResource(AFX_RESOURCE_KIND nKind, UINT nID);
