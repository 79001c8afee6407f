// nomraauto-call: a small automation client. It registers a server module,
// or creates an object by ProgID through the classes hive and calls one of
// its members by name, late-bound (IDispatch) or early-bound (the vtable of
// INomralibrary), printing the result.
//
//   nomraauto-call register|unregister MODULE.so
//   nomraauto-call [--early|--late] PROGID MEMBER [ARGUMENT...]
//   nomraauto-call walk PROGID LIBRARY
//
// walk opens LIBRARY late-bound and prints every object, symbol code,
// catalog item and attribute description of it (LateWalk.h).
//
// Arguments are texts; late binding converts them to the member's types.
// Exit status 0 on success, 1 when the call fails, 2 for bad usage. The
// client knows the server only through the generated interface declarations.
#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "com/Activation.h"
#include "com/ComUtil.h"
#include "com/TypeLib.h"
#include "framework/Codepage.h"
#include "LateWalk.h"
#include "nomraauto/Nomralib.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: nomraauto-call register|unregister MODULE.so\n"
                         "       nomraauto-call [--early|--late] PROGID MEMBER [ARGUMENT...]\n"
                         "       nomraauto-call walk PROGID LIBRARY\n");
    return 2;
}

// Returns 1 so that a caller can report and leave in one statement. The message goes to stderr,
// which keeps stdout for results.
int Fail(const char* what, HRESULT hr)
{
    // The temporary _com_error lives until fprintf has returned, so its message text is still
    // valid while it is printed.
    std::fprintf(stderr, "%s: error 0x%08X (%s)\n", what, unsigned(hr), _com_error(hr).ErrorMessage());
    return 1;
}

// The text passes through code page 1251 on its way to UTF-16, so a character must exist in that
// code page to arrive unchanged. Print takes the same way back.
std::u16string Wide(const char* utf8)
{
    return cp1251::ToUtf16(cp1251::FromUtf8(utf8));
}

// Prints a result the way a script would show it.
void Print(VARIANT& v)
{
    // A member without a result, such as Open in CallEarly, leaves the VARIANT empty and prints
    // nothing.
    if (v.vt == VT_EMPTY)
        return;
    if (v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) {
        std::printf("%s\n", v.punkVal ? "(object)" : "(nothing)");
        return;
    }
    VARIANT text;
    VariantInit(&text);
    // VARIANT_ALPHABOOL turns a boolean into a word instead of -1 or 0. A type that does not
    // convert is reported by its number, and the exit status stays 0.
    if (FAILED(VariantChangeType(&text, &v, VARIANT_ALPHABOOL, VT_BSTR))) {
        std::printf("(value of type %u)\n", unsigned(v.vt));
        return;
    }
    const std::u16string s(text.bstrVal, SysStringLen(text.bstrVal));
    std::printf("%s\n", cp1251::ToUtf8(cp1251::FromUtf16(s)).c_str());
    VariantClear(&text);
}

int RegisterModule(const char* verb, const char* file)
{
    char resolved[PATH_MAX];
    if (!::realpath(file, resolved))
        return Fail(file, CO_E_DLLNOTFOUND);
    // The path is checked before dlopen because loading a module already runs its initialisers.
    HRESULT hr = ComCheckModulePath(resolved);
    if (FAILED(hr))
        return Fail(file, hr);
    // RTLD_NOW reports unresolved symbols here instead of in the middle of the registration call.
    // RTLD_NODELETE keeps the module mapped after dlclose, so pointers into its code stay valid.
    void* module = ::dlopen(resolved, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module)
        return Fail(file, CO_E_ERRORINDLL);
    // main lets only the two verbs through, so anything but "register" means unregister.
    const bool reg = std::strcmp(verb, "register") == 0;
    auto proc = reinterpret_cast<HRESULT (*)()>(::dlsym(module, reg ? "DllRegisterServer" : "DllUnregisterServer"));
    hr = proc ? proc() : CO_E_ERRORINDLL;
    ::dlclose(module);
    return FAILED(hr) ? Fail(verb, hr) : 0;
}

int CallLate(IDispatch* object, const char* member, const std::vector<std::string>& args)
{
    const std::u16string name = Wide(member);
    LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr))
        return Fail(member, hr);
    std::vector<VARIANT> rgvarg(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // DISPPARAMS takes the arguments last to first: for a, b, c the loop fills rgvarg[2],
        // rgvarg[1] and rgvarg[0], giving c, b, a.
        VARIANT& v = rgvarg[args.size() - 1 - i];
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(Wide(args[i].c_str()).c_str());
    }
    DISPPARAMS dp = {rgvarg.data(), nullptr, UINT(rgvarg.size()), 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO ei;
    std::memset(&ei, 0, sizeof ei);
    UINT argErr = 0;
    // Both flags are passed because the client cannot tell from a name whether it is a method or a
    // property.
    hr = object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &dp, &result, &ei, &argErr);
    // The arguments and the exception's texts are freed before hr is looked at, so the returns
    // below need not do it.
    for (VARIANT& v : rgvarg)
        VariantClear(&v);
    SysFreeString(ei.bstrSource);
    SysFreeString(ei.bstrDescription);
    // DISP_E_EXCEPTION only says that the member failed; the member's own error is in scode.
    if (hr == DISP_E_EXCEPTION)
        return Fail(member, ei.scode);
    if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW) {
        // argErr indexes the reversed array, so the subtraction gives the place on the command
        // line, counted from 1: of three arguments, argErr 2 is argument 1 and argErr 0 is
        // argument 3.
        std::fprintf(stderr, "%s: argument %u\n", member, unsigned(args.size() - argErr));
        return Fail(member, hr);
    }
    if (FAILED(hr))
        return Fail(member, hr);
    Print(result);
    VariantClear(&result);
    return 0;
}

int CallEarly(IUnknown* object, const char* member, const std::vector<std::string>& args)
{
    INomralibrary* lib = nullptr;
    HRESULT hr = object->QueryInterface(IID_INomralibrary, reinterpret_cast<void**>(&lib));
    if (FAILED(hr))
        return Fail("early binding needs INomralibrary", hr);
    typedef std::function<HRESULT(VARIANT&)> Call;
    // The index stays in range because the argument count is compared with the table before a
    // member runs. The _bstr_t lives to the end of the calling expression, so the BSTR taken from
    // it outlasts the call.
    auto text = [&](size_t i) { return _bstr_t(cp1251::FromUtf8(args.at(i)).c_str()); };
    // Hands the getter's reference over to the result without AddRef; the VariantClear after
    // printing gives it back.
    auto object_ = [](VARIANT& r, IDispatch* p) {
        r.vt = VT_DISPATCH;
        r.pdispVal = p;
    };
    const std::map<std::string, std::pair<size_t, Call>> members = {
        {"open", {1, [&](VARIANT&) { return lib->Open(text(0).GetBSTR()); }}},
        {"close", {0, [&](VARIANT&) { return lib->Close(); }}},
        {"symbolinfo", {1, [&](VARIANT& r) {
             ISymbolInfo* p = nullptr;
             // The conversion throws _com_error for a text that is no number, which is why the
             // members are run inside ComGuard.
             const HRESULT h = lib->get_SymbolInfo(LONG(_variant_t(text(0))), &p);
             object_(r, p);
             return h;
         }}},
        {"symbolinfocollection", {0, [&](VARIANT& r) { ISymbolInfoCollection* p = nullptr; HRESULT h = lib->get_SymbolInfoCollection(&p); object_(r, p); return h; }}},
        {"symbols", {0, [&](VARIANT& r) { ISymbols* p = nullptr; HRESULT h = lib->get_Symbols(&p); object_(r, p); return h; }}},
        {"catalognames", {0, [&](VARIANT& r) { ICatalogNames* p = nullptr; HRESULT h = lib->get_CatalogNames(&p); object_(r, p); return h; }}},
        {"catalog", {1, [&](VARIANT& r) { ICatalog* p = nullptr; HRESULT h = lib->get_Catalog(text(0).GetBSTR(), &p); object_(r, p); return h; }}},
        {"defaultcatalogname", {0, [&](VARIANT& r) {
             BSTR b = nullptr;
             const HRESULT h = lib->get_DefaultCatalogName(&b);
             r.vt = VT_BSTR;
             r.bstrVal = b;
             return h;
         }}},
        {"attributes", {0, [&](VARIANT& r) { IAttributes* p = nullptr; HRESULT h = lib->get_Attributes(&p); object_(r, p); return h; }}},
    };
    std::string key = member;
    // The keys of the table are lower case, so "Open" and "OPEN" both find "open".
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    auto it = members.find(key);
    int status;
    if (it == members.end()) {
        status = Fail(member, DISP_E_UNKNOWNNAME);
    } else if (it->second.first != args.size()) {
        status = Fail(member, DISP_E_BADPARAMCOUNT);
    } else {
        VARIANT result;
        VariantInit(&result);
        hr = ComGuard([&] { return it->second.second(result); });
        status = FAILED(hr) ? Fail(member, hr) : (Print(result), 0);
        VariantClear(&result);
    }
    lib->Release();
    return status;
}

// When it returns null, *phr tells which step failed: finding the class or creating the object.
IDispatch* CreateByProgId(const char* progId, HRESULT* phr)
{
    CLSID clsid;
    *phr = CLSIDFromProgID(Wide(progId).c_str(), &clsid);
    if (FAILED(*phr))
        return nullptr;
    IDispatch* object = nullptr;
    *phr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object));
    return object;
}

int Walk(const char* progId, const char* library)
{
    HRESULT hr = S_OK;
    IDispatch* lib = CreateByProgId(progId, &hr);
    if (!lib)
        return Fail(progId, hr);
    int status = CallLate(lib, "Open", {library});
    if (status == 0)
        status = WalkLibrary(lib, stdout);
    // The object goes first, since a module with living objects cannot be unloaded.
    lib->Release();
    CoFreeUnusedLibraries();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // The forms are told apart by word and by argument count: "walk" with a single argument after
    // it falls through and is taken as a ProgID.
    if (argc == 3 && (std::strcmp(argv[1], "register") == 0 || std::strcmp(argv[1], "unregister") == 0))
        return RegisterModule(argv[1], argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "walk") == 0)
        return Walk(argv[2], argv[3]);
    int first = 1;
    bool early = false;
    if (argc > 1 && (std::strcmp(argv[1], "--early") == 0 || std::strcmp(argv[1], "--late") == 0)) {
        early = std::strcmp(argv[1], "--early") == 0;
        first = 2;
    }
    if (argc < first + 2)
        return Usage();
    HRESULT hr = S_OK;
    IDispatch* object = CreateByProgId(argv[first], &hr);
    if (!object)
        return Fail(argv[first], hr);
    // What follows the member: for "--late PROGID Open file", first is 2 and the arguments start
    // at argv[4].
    const std::vector<std::string> args(argv + first + 2, argv + argc);
    const int status = early ? CallEarly(object, argv[first + 1], args) : CallLate(object, argv[first + 1], args);
    object->Release();
    CoFreeUnusedLibraries();
    return status;
}
