// The server module: registration in the classes hive, activation by ProgID,
// class objects, unloading, and calls early- and late-bound.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "TestHive.h"
#include "testsupport/TestObjects.h"
#include "com/Activation.h"
#include "com/ComObject.h"
#include "nomraauto/NomraAuto.h"

namespace {

// Resolves the build-time module path to an absolute one without symlinks, the form the
// registration is expected to store. If realpath fails, the macro's own text is returned, so a
// comparison still has a path to print.
std::string ModuleFile()
{
    // realpath needs room for PATH_MAX bytes in a buffer the caller supplies, which is 4096 on
    // Linux.
    char resolved[4096];
    return ::realpath(NOMRAAUTO_MODULE, resolved) ? resolved : NOMRAAUTO_MODULE;
}

// A missing value reads as the text "<absent>", so a failed comparison shows at once that nothing
// was stored, and a missing value cannot pass for an empty one.
CString Value(const char* key, const char* name = "")
{
    CString v;
    if (!CClassesHive::GetValue(key, name, v))
        return CString("<absent>");
    return v;
}

const char* const CLSID_KEY = "CLSID\\{E909465A-110A-4AA3-A163-4C4DA1D742F2}";
// The version in the key path is 1.1, the same as the Version value under the Interface keys; the
// 1.2 in the library's display name is a separate text.
const char* const TYPELIB_KEY = "TypeLib\\{5B88800D-14B9-4443-979B-E7A27C40CEEE}\\1.1";

// The subclass adds nothing but the suite name; the hive and m_dir come from TestHive. gtest
// builds a new fixture object for each test, so no test can rely on a member set by another.
class Server : public TestHive {};

TEST_F(Server, RegistrationWritesTheEntries)
{
    ASSERT_EQ(S_OK, DllRegisterServer());
    // Entries are keyed by key path and value name together, so a key with several values takes
    // one row for each: the class key has one for its default value and one for AppID.
    const std::map<std::pair<std::string, std::string>, std::string> expected = {
        {{"AppID\\{D74F591B-0D81-45DF-A439-7AA01617E517}", ""}, "NomraAuto"},
        {{"AppID\\NomraAuto.DLL", "AppID"}, "{D74F591B-0D81-45DF-A439-7AA01617E517}"},
        {{"Nomra.Nomralibrary.1", ""}, "Nomralibrary Class"},
        {{"Nomra.Nomralibrary.1\\CLSID", ""}, "{E909465A-110A-4AA3-A163-4C4DA1D742F2}"},
        {{"Nomra.Nomralibrary", ""}, "Nomralibrary Class"},
        {{"Nomra.Nomralibrary\\CLSID", ""}, "{E909465A-110A-4AA3-A163-4C4DA1D742F2}"},
        {{"Nomra.Nomralibrary\\CurVer", ""}, "Nomra.Nomralibrary.1"},
        {{CLSID_KEY, ""}, "Nomralibrary Class"},
        {{CLSID_KEY, "AppID"}, "{D74F591B-0D81-45DF-A439-7AA01617E517}"},
        {{std::string(CLSID_KEY) + "\\ProgID", ""}, "Nomra.Nomralibrary.1"},
        {{std::string(CLSID_KEY) + "\\VersionIndependentProgID", ""}, "Nomra.Nomralibrary"},
        {{std::string(CLSID_KEY) + "\\InprocServer32", ""}, ModuleFile()},
        {{std::string(CLSID_KEY) + "\\InprocServer32", "ThreadingModel"}, "Apartment"},
        {{std::string(CLSID_KEY) + "\\TypeLib", ""}, "{5B88800D-14B9-4443-979B-E7A27C40CEEE}"},
        {{TYPELIB_KEY, ""}, "Nomralib 1.2 Type Library"},
        {{std::string(TYPELIB_KEY) + "\\0\\linux64", ""}, ModuleFile()},
        {{"Interface\\{B0D12A6C-22A0-4ED9-8161-1BB68B4B4FE8}", ""}, "INomralibrary"},
        {{"Interface\\{B0D12A6C-22A0-4ED9-8161-1BB68B4B4FE8}\\ProxyStubClsid32", ""},
         "{00020424-0000-0000-C000-000000000046}"},
        {{"Interface\\{B0D12A6C-22A0-4ED9-8161-1BB68B4B4FE8}\\TypeLib", ""}, "{5B88800D-14B9-4443-979B-E7A27C40CEEE}"},
        {{"Interface\\{B0D12A6C-22A0-4ED9-8161-1BB68B4B4FE8}\\TypeLib", "Version"}, "1.1"},
    };
    // EXPECT lets the loop run on after a mismatch, and the key and value name are printed, so one
    // run lists all the wrong entries.
    for (const auto& e : expected)
        EXPECT_EQ(e.second, std::string(Value(e.first.first.c_str(), e.first.second.c_str())))
            << e.first.first << " " << e.first.second;
    EXPECT_TRUE(CClassesHive::KeyExists((std::string(CLSID_KEY) + "\\Programmable").c_str()));
    // every interface of the library but none else
    EXPECT_EQ(22u, CClassesHive::SubKeys("Interface").size());
}

// Unregistering takes away the server's own keys but has to leave the shared parents AppID and
// CLSID, because other servers register beneath them.
TEST_F(Server, UnregistrationRemovesTheEntriesAndKeepsTheRoots)
{
    ASSERT_EQ(S_OK, DllRegisterServer());
    ASSERT_EQ(S_OK, DllUnregisterServer());
    for (const char* key : {"AppID\\{D74F591B-0D81-45DF-A439-7AA01617E517}", "AppID\\NomraAuto.DLL",
                            "Nomra.Nomralibrary.1", "Nomra.Nomralibrary", "Nomra.Nomralibrary\\CurVer", CLSID_KEY,
                            "CLSID\\{E909465A-110A-4AA3-A163-4C4DA1D742F2}\\InprocServer32",
                            "TypeLib\\{5B88800D-14B9-4443-979B-E7A27C40CEEE}"})
        EXPECT_FALSE(CClassesHive::KeyExists(key)) << key;
    EXPECT_TRUE(CClassesHive::KeyExists("AppID"));
    EXPECT_TRUE(CClassesHive::KeyExists("CLSID"));
    // This server's interfaces are the ones registered in this hive, so an empty list means that
    // each of them was removed.
    EXPECT_TRUE(CClassesHive::SubKeys("Interface").empty());
}

// The class key is cleared before it is written, so a subkey left from an earlier registration
// cannot linger. The neighbouring class shows that the clearing stays within the server's own key.
TEST_F(Server, RegistrationReplacesTheClassKeyWhole)
{
    ASSERT_TRUE(CClassesHive::SetValue((std::string(CLSID_KEY) + "\\Stale").c_str(), "", "old"));
    ASSERT_TRUE(CClassesHive::SetValue("CLSID\\{00000000-1111-2222-3333-444444444444}", "", "someone else"));
    ASSERT_EQ(S_OK, DllRegisterServer());
    EXPECT_FALSE(CClassesHive::KeyExists((std::string(CLSID_KEY) + "\\Stale").c_str()));
    ASSERT_EQ(S_OK, DllUnregisterServer());
    // The neighbour is read after both calls, so this one check covers registering as well as
    // unregistering.
    EXPECT_EQ("someone else", std::string(Value("CLSID\\{00000000-1111-2222-3333-444444444444}")));
}

TEST_F(Server, ProgIdResolvesThroughCurVer)
{
    ASSERT_EQ(S_OK, DllRegisterServer());
    // the version-independent key's own CLSID is not what counts
    ASSERT_TRUE(CClassesHive::SetValue("Nomra.Nomralibrary\\CLSID", "", "{00000000-0000-0000-0000-000000000001}"));
    CLSID clsid;
    // The lookup goes from Nomra.Nomralibrary to its CurVer, Nomra.Nomralibrary.1, and takes the
    // CLSID found there. Had it read the key's own CLSID, the changed GUID ending in 1 would come
    // back.
    ASSERT_EQ(S_OK, CLSIDFromProgID(u"Nomra.Nomralibrary", &clsid));
    EXPECT_TRUE(IsEqualGUID(clsid, CLSID_Nomralibrary));
    // ProgIDs are matched without regard to case, and the versioned name leads to its CLSID with
    // no CurVer step.
    ASSERT_EQ(S_OK, CLSIDFromProgID(u"nomra.nomralibrary.1", &clsid));
    EXPECT_TRUE(IsEqualGUID(clsid, CLSID_Nomralibrary));
    EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromProgID(u"Nomra.Nothing", &clsid));
}

// Follows a client's whole path: ProgID to CLSID, CLSID to the module file, class object to
// instance, and then calls on one object both through the vtable and through IDispatch.
TEST_F(Server, ActivationByProgIdAndCallsBothWays)
{
    ASSERT_EQ(S_OK, DllRegisterServer());
    CLSID clsid;
    ASSERT_EQ(S_OK, CLSIDFromProgID(u"Nomra.Nomralibrary", &clsid));
    INomralibrary* lib = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_INomralibrary,
                                     reinterpret_cast<void**>(&lib)));
    ASSERT_TRUE(lib);
    EXPECT_EQ(S_OK, lib->Close());
    BSTR name = nullptr;
    EXPECT_EQ(S_OK, lib->get_DefaultCatalogName(&name));
    // SysStringLen gives 0 for a null BSTR as well as for an empty one, so either form passes, and
    // SysFreeString accepts both.
    EXPECT_EQ(0u, SysStringLen(name));
    SysFreeString(name);

    // The name is all lower case because GetIDsOfNames has to ignore case. The cast is needed
    // since the parameter is an array of non-const strings, though they are just read.
    LPOLESTR member = const_cast<LPOLESTR>(u"defaultcatalogname");
    DISPID id = -1;
    ASSERT_EQ(S_OK, lib->GetIDsOfNames(IID_NULL, &member, 1, 0, &id));
    EXPECT_EQ(8, id);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT result;
    ASSERT_EQ(S_OK, lib->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr));
    EXPECT_EQ(VT_BSTR, result.vt);
    // The string in the result belongs to the caller, and VariantClear frees it.
    VariantClear(&result);
    // a member that fails does so cleanly, with the code in EXCEPINFO
    EXCEPINFO ei;
    LPOLESTR symbolInfo = const_cast<LPOLESTR>(u"SymbolInfo");
    ASSERT_EQ(S_OK, lib->GetIDsOfNames(IID_NULL, &symbolInfo, 1, 0, &id));
    VARIANT zero;
    VariantInit(&zero);
    zero.vt = VT_I4;
    zero.lVal = 0;
    DISPPARAMS one = {&zero, nullptr, 1, 0};
    // Invoke does not return the member's own error. It answers DISP_E_EXCEPTION, and the getter's
    // E_INVALIDARG has to be read from ei.scode.
    EXPECT_EQ(DISP_E_EXCEPTION, lib->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &one, &result, &ei, nullptr));
    EXPECT_EQ(E_INVALIDARG, ei.scode);
    EXPECT_TRUE(ei.bstrDescription);
    // The strings in EXCEPINFO pass to the caller, who frees them. The source is freed without a
    // check because SysFreeString takes null.
    SysFreeString(ei.bstrSource);
    SysFreeString(ei.bstrDescription);
    lib->Release();
}

// Tells two refusals apart: a module that is reached but does not serve the class, and a class
// with no server entry in the hive.
TEST_F(Server, ForeignClassIsNotAvailable)
{
    // The pointer starts as a non-null dummy, so the null check below proves that the failing call
    // cleared it.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, DllGetClassObject(IID_INomralibrary, IID_IClassFactory, &p));
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(E_POINTER, DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, nullptr));
    // a foreign class registered with this module as its server
    const CLSID foreign = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    // The entry leads activation to this very module, so the refusal that follows comes from the
    // module's DllGetClassObject and not from the lookup.
    ASSERT_TRUE(CClassesHive::SetValue("CLSID\\" + GuidToString(foreign) + "\\InprocServer32", "",
                                       ModuleFile().c_str()));
    IUnknown* unk = nullptr;
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE,
              CoCreateInstance(foreign, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unk)));
    // The module could serve this class, but nothing registered it in this hive, so activation
    // stops at the missing entry.
    EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_Nomralibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                                    reinterpret_cast<void**>(&unk)));
}

TEST_F(Server, AggregationIsRefusedAndInterfacesAnswered)
{
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    IUnknown* inner = nullptr;
    // A non-null outer object is a request for aggregation. The factory serves as the outer
    // because any IUnknown will do for a call that is refused.
    EXPECT_EQ(CLASS_E_NOAGGREGATION,
              factory->CreateInstance(factory, IID_IUnknown, reinterpret_cast<void**>(&inner)));
    EXPECT_EQ(nullptr, inner);
    INomralibrary* lib = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_INomralibrary, reinterpret_cast<void**>(&lib)));
    factory->Release();

    // The object implements none of these interfaces. Each query must fail and also clear the out
    // pointer, which again starts as a dummy.
    for (const IID* iid : {&IID_ICatalogTable, &IID_ISymbolAttr, &IID_IAttrPosition, &IID_IAttrCluster,
                           &IID_ISymbols, &IID_IClassFactory}) {
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(E_NOINTERFACE, lib->QueryInterface(*iid, &p));
        EXPECT_EQ(nullptr, p);
    }
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    ISupportErrorInfo* sei = nullptr;
    IDispatch* disp = nullptr;
    ASSERT_EQ(S_OK, lib->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a)));
    ASSERT_EQ(S_OK, lib->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&sei)));
    ASSERT_EQ(S_OK, sei->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b)));
    ASSERT_EQ(S_OK, sei->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)));
    // COM identity: asking for IUnknown through any interface of one object has to give the same
    // pointer, which is how clients tell whether two pointers mean one object.
    EXPECT_EQ(a, b);
    EXPECT_EQ(static_cast<IDispatch*>(lib), disp);
    EXPECT_EQ(S_OK, sei->InterfaceSupportsErrorInfo(IID_INomralibrary));
    // The negative answer is S_FALSE, which is a success code, so a caller has to compare with
    // S_OK; SUCCEEDED would be true for both answers.
    EXPECT_EQ(S_FALSE, sei->InterfaceSupportsErrorInfo(IID_ISymbols));
    EXPECT_EQ(E_POINTER, lib->get_DefaultCatalogName(nullptr));
    EXPECT_EQ(E_POINTER, lib->get_SymbolInfo(1, nullptr));
    UINT count = 0;
    EXPECT_EQ(E_POINTER, lib->GetTypeInfoCount(nullptr));
    EXPECT_EQ(S_OK, lib->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    // CreateInstance gave one reference and the successful queries four more. After these four are
    // released the last Release must return 0; a reference leaked by a call above would leave it
    // higher.
    for (IUnknown* u : {a, b, static_cast<IUnknown*>(sei), static_cast<IUnknown*>(disp)})
        u->Release();
    EXPECT_EQ(0u, lib->Release());
}

// Class objects, instances and server locks each keep the module loaded. They are taken away one
// after another, and S_OK may come back just when the last has gone.
TEST_F(Server, CanUnloadOnlyWhenNothingLives)
{
    EXPECT_EQ(S_OK, DllCanUnloadNow());
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    EXPECT_EQ(S_FALSE, DllCanUnloadNow());
    INomralibrary* lib = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_INomralibrary, reinterpret_cast<void**>(&lib)));
    ASSERT_EQ(S_OK, factory->LockServer(TRUE));
    factory->Release();
    EXPECT_EQ(S_FALSE, DllCanUnloadNow());
    lib->Release();
    EXPECT_EQ(S_FALSE, DllCanUnloadNow()); // the factory lock
    IClassFactory* again = nullptr;
    ASSERT_EQ(S_OK, DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&again)));
    // The lock count belongs to the module and not to one factory object, so a second factory can
    // undo the lock taken through the first, which has been released by now.
    ASSERT_EQ(S_OK, again->LockServer(FALSE));
    again->Release();
    EXPECT_EQ(S_OK, DllCanUnloadNow());
}

// No registration in this test's hive: the type library cannot be found.
TEST_F(Server, LateBoundCallsFailWithoutARegisteredTypeLibrary)
{
    INomralibrary* lib = nullptr;
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_INomralibrary, reinterpret_cast<void**>(&lib)));
    factory->Release();

    // Calls through the vtable need no type information, so they work with an empty hive; the
    // late-bound calls below depend on the registered type library.
    EXPECT_EQ(S_OK, lib->Close());
    BSTR name = nullptr;
    EXPECT_EQ(S_OK, lib->get_DefaultCatalogName(&name));
    SysFreeString(name);

    LPOLESTR member = const_cast<LPOLESTR>(u"Close");
    DISPID id = 0;
    EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, lib->GetIDsOfNames(IID_NULL, &member, 1, 0, &id));
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // Id 2 is Close, as the lookup further down confirms. Passing it directly shows that Invoke
    // needs the library too, not just the name lookup.
    EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, lib->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, lib->GetTypeInfo(0, 0, &info));
    EXPECT_EQ(nullptr, info);
    // a registration naming a file that is no server library is refused, not loaded
    ASSERT_TRUE(CClassesHive::SetValue("TypeLib\\{5B88800D-14B9-4443-979B-E7A27C40CEEE}\\1.1\\0\\linux64", "",
                                       "/etc/passwd"));
    // The error changes from "not registered" to "cannot load", so the object looks at the hive
    // anew and has not kept its first failure.
    EXPECT_EQ(TYPE_E_CANTLOADLIBRARY, lib->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    // once registered, the same object answers late-bound calls
    ASSERT_EQ(S_OK, DllRegisterServer());
    // Registering has put the module's path over the wrong linux64 entry, and the object created
    // before that finds it without being made again.
    EXPECT_EQ(S_OK, lib->GetIDsOfNames(IID_NULL, &member, 1, 0, &id));
    EXPECT_EQ(2, id);
    EXPECT_EQ(S_OK, lib->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    // The interface id argument of Invoke is reserved and must be IID_NULL; even an interface the
    // object implements is refused there.
    EXPECT_EQ(DISP_E_UNKNOWNINTERFACE,
              lib->Invoke(2, IID_INomralibrary, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    lib->Release();
}

// Each row is stored as the class's InprocServer32 path and then activated. The code tells an
// empty path, a missing file and an unsuitable file apart.
TEST_F(Server, ServerPathsAreCheckedBeforeLoading)
{
    const std::string text = m_dir + "/fake.so";
    std::ofstream(text) << "not a shared object";
    const std::string noSuffix = m_dir + "/server";
    // The literal is split because a hex escape takes in all the hex digits after it, and the E of
    // ELF is one. The temporary stream closes at the end of the statement, so the bytes are on
    // disk before the loop.
    std::ofstream(noSuffix) << "\x7f" "ELF";
    const struct {
        std::string path;
        HRESULT expected;
    } cases[] = {
        {"", REGDB_E_CLASSNOTREG},
        {"libNomraAuto.so", CO_E_ERRORINDLL},      // relative
        {m_dir + "/missing.so", CO_E_DLLNOTFOUND}, // absent
        {text, CO_E_ERRORINDLL},                   // no ELF signature
        {noSuffix, CO_E_ERRORINDLL},               // not named as a shared object
        {m_dir, CO_E_ERRORINDLL},                  // a folder
        {NOMRA_PLATFORM_COM, CO_E_ERRORINDLL},     // a shared object without DllGetClassObject
        {ModuleFile(), S_OK},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(CClassesHive::SetValue((std::string(CLSID_KEY) + "\\InprocServer32").c_str(), "", c.path.c_str()));
        IClassFactory* factory = nullptr;
        EXPECT_EQ(c.expected, CoGetClassObject(CLSID_Nomralibrary, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                               reinterpret_cast<void**>(&factory)))
            << c.path;
        if (factory)
            factory->Release();
    }
}

TEST_F(Server, RegistrationFailuresAreReturned)
{
    // the hive's folder cannot be made: a file stands in its place
    std::ofstream(m_dir + "/com") << "x";
    // The failure to write has to reach the caller as an error code, since an installer relies on
    // this result to know whether the entries exist.
    EXPECT_EQ(REGDB_E_WRITEREGDB, DllRegisterServer());
}

TEST_F(Server, UnusedServersAreLetGoAndLoadAgain)
{
    ASSERT_EQ(S_OK, DllRegisterServer());
    IUnknown* unk = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_Nomralibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(&unk)));
    CoFreeUnusedLibraries(); // still in use
    // This call runs code inside the module, so it would crash if the call above had unloaded a
    // module still in use.
    unk->Release();
    CoFreeUnusedLibraries();
    EXPECT_EQ(S_OK, DllCanUnloadNow());
    // Activating once more shows that letting the module go left no stale record behind that would
    // spoil the next load.
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_Nomralibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(&unk)));
    unk->Release();
}

} // namespace
