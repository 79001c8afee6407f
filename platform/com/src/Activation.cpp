/*
 * Takes a ProgID or CLSID to a live object. CLSIDFromProgID turns a name into a CLSID through the
 * classes hive; CoCreateInstance then asks CoGetClassObject for a factory, which reads the server
 * path from the hive, has LoadServer check and load it, and calls the module's DllGetClassObject.
 * Loaded servers stay in a process-wide map until CoFreeUnusedLibraries drops them. A second map,
 * independent of activation, gives pointers numeric ids. Each map has its own mutex, which must be
 * held for every access.
 */
#include "com/Activation.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "framework/Codepage.h"
#include "framework/Profile.h"

namespace {

CProfileStore Hive()
{
    return CProfileStore("com", "classes");
}

std::string Narrow(LPCOLESTR s)
{
    return s ? cp1251::FromUtf16(std::u16string(s)) : std::string();
}

// ---- loaded servers

typedef HRESULT (*GetClassObjectProc)(REFCLSID, REFIID, void**);
// Optional export: a server without it keeps a null pointer here and is never dropped by
// CoFreeUnusedLibraries.
typedef HRESULT (*CanUnloadNowProc)();

struct LoadedServer {
    void* handle;
    GetClassObjectProc getClassObject;
    CanUnloadNowProc canUnloadNow;
};

std::mutex& ServersLock()
{
    // Allocated and never deleted, as are the other statics of this kind here, so that code
    // running during process exit can still use them.
    static std::mutex* m = new std::mutex;
    return *m;
}

std::map<std::string, LoadedServer>& Servers()
{
    static auto* servers = new std::map<std::string, LoadedServer>;
    return *servers;
}

HRESULT LoadServer(const std::string& path, LoadedServer& out)
{
    // Held across the check and dlopen, so two threads asking for one path cannot both load it.
    // The mutex is not recursive: a module's initialisers must not activate classes themselves.
    std::lock_guard<std::mutex> guard(ServersLock());
    auto it = Servers().find(path);
    if (it != Servers().end()) {
        out = it->second;
        return S_OK;
    }
    HRESULT hr = ComCheckModulePath(path);
    if (FAILED(hr))
        return hr;
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call. RTLD_LOCAL keeps the
    // servers' identically named exports apart. RTLD_NODELETE leaves the code mapped after
    // dlclose, so function pointers already copied out stay valid.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        std::fprintf(stderr, "com: cannot load %s: %s\n", path.c_str(), ::dlerror());
        return CO_E_ERRORINDLL;
    }
    LoadedServer s{handle, reinterpret_cast<GetClassObjectProc>(::dlsym(handle, "DllGetClassObject")),
                   reinterpret_cast<CanUnloadNowProc>(::dlsym(handle, "DllCanUnloadNow"))};
    if (!s.getClassObject) {
        ::dlclose(handle);
        return CO_E_ERRORINDLL;
    }
    Servers()[path] = s;
    out = s;
    return S_OK;
}

// ---- handles

struct HandleEntry {
    void* handle;
    OleHandleKind kind;
};

std::mutex& HandlesLock()
{
    static std::mutex* m = new std::mutex;
    return *m;
}

std::unordered_map<OLE_HANDLE, HandleEntry>& Handles()
{
    static auto* handles = new std::unordered_map<OLE_HANDLE, HandleEntry>;
    return *handles;
}

} // namespace

// ---- hive

bool CClassesHive::GetValue(LPCTSTR key, LPCTSTR name, CString& value)
{
    // A default that stands for "no such value", so a value stored as empty text still counts as
    // present. The literal is split because "\x01absent" would read 'a' and 'b' as further hex
    // digits.
    static const char* const absent = "\x01" "absent" "\x01";
    CString v = Hive().GetProfileString(key, name ? name : "", absent);
    if (v == absent)
        return false;
    value = v;
    return true;
}

bool CClassesHive::SetValue(LPCTSTR key, LPCTSTR name, LPCTSTR value)
{
    return Hive().WriteProfileString(key, name ? name : "", value ? value : "") != FALSE;
}

bool CClassesHive::KeyExists(LPCTSTR key)
{
    // Matches whole section names only: a parent that exists merely as a prefix of longer names is
    // not found, though SubKeys would list it.
    for (const CString& s : Hive().GetSectionNames()) {
        if (s.CompareNoCase(key) == 0)
            return true;
    }
    return false;
}

bool CClassesHive::CreateKey(LPCTSTR key)
{
    return Hive().CreateSection(key) != FALSE;
}

bool CClassesHive::DeleteTree(LPCTSTR key)
{
    return Hive().DeleteSectionTree(key) != FALSE;
}

// Derives the direct children from full section names: for "CLSID", a section
// "CLSID\X\InprocServer32" yields "X" even when "CLSID\X" has no section. Names differing only in
// case are reported once, in the first spelling met.
std::vector<CString> CClassesHive::SubKeys(LPCTSTR key)
{
    const CString prefix = CString(key) + "\\";
    std::vector<CString> names;
    for (const CString& s : Hive().GetSectionNames()) {
        if (s.GetLength() <= prefix.GetLength() || s.Left(prefix.GetLength()).CompareNoCase(prefix) != 0)
            continue;
        CString rest = s.Mid(prefix.GetLength());
        const int slash = rest.Find('\\');
        if (slash >= 0)
            rest = rest.Left(slash);
        bool seen = false;
        for (const CString& n : names)
            seen = seen || n.CompareNoCase(rest) == 0;
        if (!seen)
            names.push_back(rest);
    }
    return names;
}

// ---- GUID texts

CString GuidToString(REFGUID g)
{
    CString s;
    s.Format("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1), unsigned(g.Data2),
             unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
             g.Data4[7]);
    return s;
}

// Accepts just the 38-character braced form that GuidToString writes, with hex digits in either
// case. *guid is written only after the whole text has passed.
bool GuidFromString(LPCTSTR text, GUID* guid)
{
    if (!text || !guid || std::strlen(text) != 38 || text[0] != '{' || text[37] != '}')
        return false;
    static const int dashes[] = {9, 14, 19, 24};
    for (int d : dashes) {
        if (text[d] != '-')
            return false;
    }
    BYTE bytes[16];
    int n = 0;
    for (int i = 1; i < 37 && n < 16;) {
        if (text[i] == '-') {
            ++i;
            continue;
        }
        auto hex = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        const int hi = hex(text[i]), lo = hex(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[n++] = BYTE(hi * 16 + lo);
        i += 2;
    }
    // Extra dashes are skipped by the loop above, so a text with some of its digits replaced by
    // dashes is caught here by its byte count.
    if (n != 16)
        return false;
    // The digits are most significant first; shifting gives the same number on any byte order, so
    // "01020304" becomes 0x01020304.
    guid->Data1 = DWORD(bytes[0]) << 24 | DWORD(bytes[1]) << 16 | DWORD(bytes[2]) << 8 | bytes[3];
    guid->Data2 = WORD(bytes[4] << 8 | bytes[5]);
    guid->Data3 = WORD(bytes[6] << 8 | bytes[7]);
    std::memcpy(guid->Data4, bytes + 8, 8);
    return true;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid)
{
    if (!lpszProgID || !lpclsid)
        return E_INVALIDARG;
    CString progId(Narrow(lpszProgID).c_str());
    // A backslash would make the name address a deeper key than a ProgID.
    if (progId.IsEmpty() || progId.Find('\\') >= 0)
        return CO_E_CLASSSTRING;
    CString curVer;
    // A version-independent name is followed one step to its current version; a CurVer under that
    // second name is not read.
    if (CClassesHive::GetValue(progId + "\\CurVer", "", curVer) && !curVer.IsEmpty() && curVer.Find('\\') < 0)
        progId = curVer;
    CString clsid;
    if (!CClassesHive::GetValue(progId + "\\CLSID", "", clsid) || !GuidFromString(clsid, lpclsid))
        return CO_E_CLASSSTRING;
    return S_OK;
}

// ---- activation

HRESULT ComCheckModulePath(const std::string& path)
{
    // A relative path would depend on the current directory or on the loader's search list.
    if (path.empty() || path[0] != '/')
        return CO_E_ERRORINDLL;
    const std::string name = path.substr(path.rfind('/') + 1);
    const size_t so = name.find(".so");
    bool named = so != std::string::npos && so > 0;
    if (named) {
        // ".so" ends the name or is followed by ".N" version numbers
        for (size_t i = so + 3; i < name.size(); ++i)
            named = named && ((name[i] == '.' && i + 1 < name.size()) || (name[i] >= '0' && name[i] <= '9'));
    }
    // The name's verdict waits until after this call, so a missing file gives CO_E_DLLNOTFOUND
    // however it is named. stat follows symbolic links, so a link to a regular file is accepted.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return CO_E_DLLNOTFOUND;
    if (!named || !S_ISREG(st.st_mode))
        return CO_E_ERRORINDLL;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return CO_E_ERRORINDLL;
    unsigned char magic[4] = {0, 0, 0, 0};
    const size_t n = std::fread(magic, 1, 4, f);
    std::fclose(f);
    // The ELF signature; a file shorter than four bytes fails on the count.
    if (n != 4 || magic[0] != 0x7F || magic[1] != 'E' || magic[2] != 'L' || magic[3] != 'F')
        return CO_E_ERRORINDLL;
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, void*, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Only in-process servers are offered, so a request without that bit ends as an unregistered
    // class.
    if (!(dwClsContext & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    CString path;
    if (!CClassesHive::GetValue("CLSID\\" + GuidToString(rclsid) + "\\InprocServer32", "", path) || path.IsEmpty())
        return REGDB_E_CLASSNOTREG;
    LoadedServer server;
    // Hive text is in code page 1251, while the path is opened as UTF-8.
    HRESULT hr = LoadServer(cp1251::ToUtf8(path.str()), server);
    if (FAILED(hr))
        return hr;
    // Called on a copy of the entry after LoadServer has let go of its lock, so the server may
    // activate other classes from here.
    return server.getClassObject(rclsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(pUnkOuter, riid, ppv);
    // The factory is needed for this one call, so its reference is dropped whether or not creation
    // succeeded.
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries()
{
    std::lock_guard<std::mutex> guard(ServersLock());
    for (auto it = Servers().begin(); it != Servers().end();) {
        // A server that agrees to unload is closed and forgotten; the next request for its path
        // goes through the check and dlopen again.
        if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
            ::dlclose(it->second.handle);
            it = Servers().erase(it);
        } else {
            ++it;
        }
    }
}

// ---- handles

OLE_HANDLE OleHandleRegister(void* handle, OleHandleKind kind)
{
    if (!handle)
        return 0;
    static OLE_HANDLE next = 0x100;
    std::lock_guard<std::mutex> guard(HandlesLock());
    do {
        // Ids rise by 4, the first being 0x104, and restart at 0x100 when the addition wraps. The
        // loop passes over ids still in use, and 0 remains free to mean a null handle.
        next = next + 4 < next ? 0x100 : next + 4;
    } while (Handles().count(next));
    Handles()[next] = HandleEntry{handle, kind};
    return next;
}

void* OleHandleLookup(OLE_HANDLE id, OleHandleKind kind)
{
    std::lock_guard<std::mutex> guard(HandlesLock());
    auto it = Handles().find(id);
    // An id registered under another kind gives null, so a caller cannot take one sort of handle
    // for another.
    return it != Handles().end() && it->second.kind == kind ? it->second.handle : nullptr;
}

// Forgets the id only; the handle itself stays with its owner. An unknown id has no effect.
void OleHandleRevoke(OLE_HANDLE id)
{
    std::lock_guard<std::mutex> guard(HandlesLock());
    Handles().erase(id);
}
