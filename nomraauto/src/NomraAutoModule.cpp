// The module's entry points: class objects, unloading, and registration of
// the application identifier, the class and the type library.
#include "NomraAutoModule.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "Nomralibrary.h"
#include "com/Activation.h"
#include "com/Registrar.h"
#include "framework/Codepage.h"
#include "nomraauto/NomraAuto.h"

namespace {

// Registry script 101: the application identifier.
const ComRegEntry AppIdScript[] = {
    {"AppID", nullptr, nullptr, ComRegAction::Keep},
    {"AppID\\%APPID%", "", "NomraAuto", ComRegAction::Remove},
    {"AppID\\NomraAuto.DLL", "AppID", "%APPID%", ComRegAction::Remove},
};

// Registry script 103: the coclass.
const ComRegEntry ClassScript[] = {
    {"Nomra.Nomralibrary.1", "", "Nomralibrary Class", ComRegAction::Remove},
    {"Nomra.Nomralibrary.1\\CLSID", "", "%CLSID%", ComRegAction::Remove},
    {"Nomra.Nomralibrary", "", "Nomralibrary Class", ComRegAction::Remove},
    {"Nomra.Nomralibrary\\CLSID", "", "%CLSID%", ComRegAction::Remove},
    {"Nomra.Nomralibrary\\CurVer", "", "Nomra.Nomralibrary.1", ComRegAction::Remove},
    {"CLSID", nullptr, nullptr, ComRegAction::Keep},
    {"CLSID\\%CLSID%", "", "Nomralibrary Class", ComRegAction::ForceRemove},
    {"CLSID\\%CLSID%", "AppID", "%APPID%", ComRegAction::Remove},
    {"CLSID\\%CLSID%\\ProgID", "", "Nomra.Nomralibrary.1", ComRegAction::Remove},
    {"CLSID\\%CLSID%\\VersionIndependentProgID", "", "Nomra.Nomralibrary", ComRegAction::Remove},
    {"CLSID\\%CLSID%\\Programmable", nullptr, nullptr, ComRegAction::ForceRemove},
    {"CLSID\\%CLSID%\\InprocServer32", "", "%MODULE%", ComRegAction::Remove},
    {"CLSID\\%CLSID%\\InprocServer32", "ThreadingModel", "Apartment", ComRegAction::Remove},
    {"CLSID\\%CLSID%\\TypeLib", "", "%LIBID%", ComRegAction::Remove},
};

// The full path of this module's file (cp1251), "" when it cannot be told.
std::string ModulePath()
{
    // dladdr is given the address of a function in this module, so it reports this module's file
    // and not that of the host program.
    Dl_info info;
    if (!::dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname)
        return std::string();
    // The reported name may be relative or a symbolic link; realpath turns it into an absolute
    // path that stays valid when the working directory changes.
    char resolved[PATH_MAX];
    if (!::realpath(info.dli_fname, resolved))
        return std::string();
    return cp1251::FromUtf8(resolved);
}

// Values for the %NAME% placeholders of the registry scripts. Each placeholder used in AppIdScript
// or ClassScript needs an entry here.
ComRegReplacements Replacements(const std::string& module)
{
    return {{"APPID", GuidToString(APPID_NomraAuto).GetString()},
            {"CLSID", GuidToString(CLSID_Nomralibrary).GetString()},
            {"LIBID", GuidToString(LIBID_Nomralib).GetString()},
            {"MODULE", module}};
}

HRESULT RegisterTypeLibrary(const std::string& module)
{
    // The path arrives in cp1251, as the scripts need it, while the type library calls take
    // UTF-16.
    const std::u16string path = cp1251::ToUtf16(module);
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLib(path.c_str(), &lib);
    if (FAILED(hr))
        return hr;
    hr = RegisterTypeLib(lib, path.c_str(), nullptr);
    // The reference from LoadTypeLib is dropped whether or not the registration succeeded, and hr
    // keeps the result.
    lib->Release();
    return hr;
}

} // namespace

CComModule& NomraAutoModule()
{
    // Built on the first call and shared from then on, so that objects and DllCanUnloadNow work
    // with the same lock count.
    static CComModule module(LIBID_Nomralib, APPID_NomraAuto);
    return module;
}

extern "C" {

NOMRAAUTO_API HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Nomralibrary is the one class that can be created from outside; the other objects are
    // reached through it. By this point *ppv is already null, so a refused request leaves no stale
    // pointer.
    if (!IsEqualGUID(rclsid, CLSID_Nomralibrary))
        return CLASS_E_CLASSNOTAVAILABLE;
    return CComObject<CComClassFactory<CNomralibrary>>::CreateInstance(riid, ppv, NomraAutoModule());
}

NOMRAAUTO_API HRESULT DllCanUnloadNow()
{
    // S_FALSE keeps the module loaded while the lock count is above zero.
    return NomraAutoModule().GetLockCount() == 0 ? S_OK : S_FALSE;
}

// The thread locale that the platform switches around registration has no
// counterpart here: texts of the hive are written without locale.
NOMRAAUTO_API HRESULT DllRegisterServer()
{
    return ComGuard([] {
        const std::string module = ModulePath();
        // Without a path neither the InprocServer32 value nor the type library could be
        // registered, so nothing is written at all.
        if (module.empty())
            return SELFREG_E_CLASS;
        const ComRegReplacements r = Replacements(module);
        // Application identifier, class, type library: each step runs only if the one before it
        // succeeded, and the first failure is what the caller gets.
        HRESULT hr = ComRegistrarRegister(AppIdScript, std::size(AppIdScript), r);
        if (SUCCEEDED(hr))
            hr = ComRegistrarRegister(ClassScript, std::size(ClassScript), r);
        if (SUCCEEDED(hr))
            hr = RegisterTypeLibrary(module);
        return hr;
    });
}

NOMRAAUTO_API HRESULT DllUnregisterServer()
{
    return ComGuard([] {
        // An empty path is no obstacle here, unlike in registration: it only fills %MODULE%, and
        // the type library is removed by its identifier and version.
        const ComRegReplacements r = Replacements(ModulePath());
        HRESULT hr = ComRegistrarUnregister(AppIdScript, std::size(AppIdScript), r);
        if (SUCCEEDED(hr))
            hr = ComRegistrarUnregister(ClassScript, std::size(ClassScript), r);
        if (SUCCEEDED(hr))
            hr = UnRegisterTypeLib(LIBID_Nomralib, NOMRALIB_MAJOR, NOMRALIB_MINOR, 0x409, SYS_WIN64);
        return hr;
    });
}

} // extern "C"
