// Activation of in-process servers in place of the platform's: the classes
// hive (HKEY_CLASSES_ROOT) kept in the profile store as the profile "classes"
// of the key word "com", i.e. $XDG_CONFIG_HOME/com/classes.ini (tests move
// the root by pointing XDG_CONFIG_HOME elsewhere); ProgID -> CurVer -> CLSID
// -> InprocServer32 path; the path checked, then dlopen, DllGetClassObject,
// and DllCanUnloadNow when unused libraries are freed.
#pragma once

#include <string>
#include <vector>

#include "com/Dispatch.h"
#include "framework/CString.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_ALL = 0x17;

// Keys are paths with "\" between names, found without regard to case; the
// value name "" is a key's default value.
class CClassesHive {
public:
    static bool GetValue(LPCTSTR key, LPCTSTR name, CString& value);
    static bool SetValue(LPCTSTR key, LPCTSTR name, LPCTSTR value);
    static bool KeyExists(LPCTSTR key);
    static bool CreateKey(LPCTSTR key);
    // Removes the key and every key below it.
    static bool DeleteTree(LPCTSTR key);
    // The names of the keys directly below key.
    static std::vector<CString> SubKeys(LPCTSTR key);
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals.
CString GuidToString(REFGUID guid);
bool GuidFromString(LPCTSTR text, GUID* guid);

// The class of a ProgID: through its CurVer when it has one, else its CLSID
// key; CO_E_CLASSSTRING when neither names a class.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);

// Whether path (UTF-8) may be loaded as an in-process server: absolute, an
// existing regular file named *.so or *.so.N..., beginning with the ELF
// signature. S_OK, CO_E_DLLNOTFOUND for a missing file, CO_E_ERRORINDLL for
// anything else.
HRESULT ComCheckModulePath(const std::string& path);

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, void* pvReserved, REFIID riid, void** ppv);
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv);
// Lets go of every server loaded by CoGetClassObject whose DllCanUnloadNow
// says S_OK. Servers are loaded with RTLD_NODELETE: the libraries they stand
// on (fonts, drawing) cannot be unloaded cleanly, so the code stays mapped
// and a later activation loads it again.
void CoFreeUnusedLibraries();

// OLE handles: 32-bit ids that stand for native handles (device contexts,
// metafiles) crossing an automation interface. An id is never 0 and is
// refused (null) for a kind it was not issued for or once revoked.
enum class OleHandleKind { DeviceContext = 1, EnhMetaFile = 2 };
OLE_HANDLE OleHandleRegister(void* handle, OleHandleKind kind);
void* OleHandleLookup(OLE_HANDLE id, OleHandleKind kind);
void OleHandleRevoke(OLE_HANDLE id);
