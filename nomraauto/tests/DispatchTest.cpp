// Late binding through the registered type library: argument order, named
// arguments, optional defaults, coercion, by-reference arguments, property
// puts, argument errors and EXCEPINFO; and the generated skeletons' checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHive.h"
#include "testsupport/TestObjects.h"
#include "com/Activation.h"
#include "framework/Codepage.h"
#include "nomraauto/NomraAuto.h"

namespace {

// Owns nothing, so the same value can go into several calls and need not be cleared.
VARIANT I4(LONG v)
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}

VARIANT R8(double v)
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_R8;
    x.dblVal = v;
    return x;
}

// The variant owns a fresh BSTR. Whoever ends up holding it must clear it; when it is passed to
// Call, that is Call's m_args.
VARIANT Str(const char16_t* s)
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BSTR;
    x.bstrVal = SysAllocString(s);
    return x;
}

// Automation's convention for an omitted optional argument: VT_ERROR carrying
// DISP_E_PARAMNOTFOUND. It keeps the argument's place, so later arguments stay in position.
VARIANT Missing()
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_ERROR;
    x.scode = DISP_E_PARAMNOTFOUND;
    return x;
}

// Fixture that gives each test a registered server, a marker object whose calls list records what
// Paint received, and a device context id. Call keeps the arguments, the argument error index and
// the EXCEPINFO as members, so a test can inspect them until the next Call.
class Dispatch : public TestHive {
protected:
    void SetUp() override
    {
        TestHive::SetUp();
        ASSERT_EQ(S_OK, DllRegisterServer());
        m_marker = CComObject<CTestMarker>::Create(nullptr);
        ASSERT_TRUE(m_marker);
        // Only the address of m_dcObject matters: it plays the native handle, and the table
        // returns an id for it. The object must outlive the id, which TearDown revokes.
        m_dc = OleHandleRegister(&m_dcObject, OleHandleKind::DeviceContext);
        m_hdc = I4(LONG(m_dc));
    }
    void TearDown() override
    {
        // Clears what the last Call left behind while the marker is still alive, since a dispatch
        // variant may hold a reference to it.
        for (VARIANT& v : m_args)
            VariantClear(&v);
        m_marker->Release();
        OleHandleRevoke(m_dc);
        TestHive::TearDown();
    }

    // Arguments in the order a caller writes them; passed reversed.
    HRESULT Call(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result = nullptr,
                 std::vector<DISPID> named = {})
    {
        // Call takes over its arguments. The vector holds bitwise copies, so a BSTR or interface
        // pointer in it is the caller's own; it is released here on the next Call or in TearDown,
        // and callers must not clear it as well.
        for (VARIANT& v : m_args)
            VariantClear(&v);
        // {hdc, 1, 2} is stored as {2, 1, hdc}. An argument error index therefore counts from the
        // last written argument, which has index 0.
        m_args.assign(args.rbegin(), args.rend());
        // Named ids pair with the front of the reversed array, so a lone DISPID_PROPERTYPUT names
        // the last argument written.
        m_named = named;
        DISPPARAMS dp = {m_args.data(), m_named.empty() ? nullptr : m_named.data(), UINT(m_args.size()),
                         UINT(m_named.size())};
        // A value no test's argument index can reach, so 999 after the call means Invoke did not
        // set it.
        m_argErr = 999;
        // Invoke fills this only on an exception. Zeroing it leaves null strings otherwise, which
        // SysFreeString accepts.
        std::memset(&m_ei, 0, sizeof m_ei);
        const HRESULT hr = d->Invoke(id, IID_NULL, 0, flags, &dp, result, &m_ei, &m_argErr);
        // The strings are freed before returning, so afterwards tests may read m_ei.scode but not
        // the string members.
        SysFreeString(m_ei.bstrSource);
        SysFreeString(m_ei.bstrDescription);
        return hr;
    }

    CComObject<CTestMarker>* m_marker = nullptr;
    int m_dcObject = 0;
    OLE_HANDLE m_dc = 0;
    VARIANT m_hdc; // the device context's id as a caller passes it
    std::vector<VARIANT> m_args;
    std::vector<DISPID> m_named;
    UINT m_argErr = 0;
    EXCEPINFO m_ei;
};

TEST_F(Dispatch, ArgumentsArriveInDeclarationOrderWithDefaults)
{
    EXPECT_EQ(S_OK, Call(m_marker, 1, DISPATCH_METHOD, {m_hdc, I4(1), I4(2)}));
    // Seven arguments, each needing its own handling: the text "3" becomes 3, 4.6 rounds to 5, and
    // the boolean -1 is recorded as -1.
    EXPECT_EQ(S_OK, Call(m_marker, 1, DISPATCH_METHOD, {m_hdc, Str(u"3"), R8(4.6), I4(90), I4(-1), I4(255), R8(2.5)}));
    // a missing argument in the middle takes its default
    EXPECT_EQ(S_OK, Call(m_marker, 1, DISPATCH_METHOD, {m_hdc, I4(1), I4(2), Missing(), I4(-1)}));
    ASSERT_EQ(3u, m_marker->calls.size());
    EXPECT_EQ(std::to_string(m_dc) + " 1 2 0 0 0 1.000000", m_marker->calls[0]);
    EXPECT_EQ(std::to_string(m_dc) + " 3 5 90 -1 255 2.500000", m_marker->calls[1]);
    EXPECT_EQ(std::to_string(m_dc) + " 1 2 0 -1 0 1.000000", m_marker->calls[2]);
}

TEST_F(Dispatch, NamedArgumentsByParameterId)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"Paint"), const_cast<LPOLESTR>(u"nCoeff"),
                        const_cast<LPOLESTR>(u"angle")};
    DISPID ids[3];
    // The first name is the member, the rest are its parameters. Parameter ids are zero-based
    // positions, so nCoeff, the seventh, is 6 and angle, the fourth, is 3.
    ASSERT_EQ(S_OK, m_marker->GetIDsOfNames(IID_NULL, names, 3, 0, ids));
    EXPECT_EQ(6, ids[1]);
    EXPECT_EQ(3, ids[2]);
    // rgvarg: named first (in rgdispidNamedArgs order), then positional reversed
    std::vector<VARIANT> args = {m_hdc, I4(1), I4(2), I4(45), R8(3)}; // positional..., then named reversed
    for (VARIANT& v : m_args)
        VariantClear(&v);
    // Gives {3.0, 45, 2, 1, hdc}. The first two pair with named ids 6 and 3, and the remaining
    // three fill positions 2, 1 and 0. Positions 4 and 5 get no value and take their defaults,
    // hence the two zeros in the record.
    m_args = {args[4], args[3], args[2], args[1], args[0]};
    DISPID named[] = {6, 3};
    DISPPARAMS dp = {m_args.data(), named, 5, 2};
    EXPECT_EQ(S_OK, m_marker->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr));
    ASSERT_EQ(1u, m_marker->calls.size());
    EXPECT_EQ(std::to_string(m_dc) + " 1 2 45 0 0 3.000000", m_marker->calls[0]);
    // an unknown parameter id
    DISPID wrong[] = {17, 3};
    UINT argErr = 99;
    dp.rgdispidNamedArgs = wrong;
    EXPECT_EQ(DISP_E_PARAMNOTFOUND, m_marker->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, &argErr));
    // The unknown id 17 is the first named argument, so the reported index is 0.
    EXPECT_EQ(0u, argErr);
}

TEST_F(Dispatch, ArgumentErrors)
{
    // For n arguments, argument k is reported as n - k: the second of three gives 1, the seventh
    // of seven gives 0. 1e12 is numeric but exceeds a 32-bit LONG (at most 2147483647), so it
    // overflows rather than mismatching. Count errors and a missing required argument leave the
    // index untouched.
    const struct {
        const char* what;
        std::vector<VARIANT> args;
        HRESULT expected;
        UINT argErr; // index into rgvarg (reversed), 999 when not set
    } cases[] = {
        {"too few", {m_hdc, I4(1)}, DISP_E_BADPARAMCOUNT, 999},
        {"too many", {m_hdc, I4(1), I4(2), I4(0), I4(0), I4(0), R8(1), I4(9)}, DISP_E_BADPARAMCOUNT, 999},
        {"text that is no number (argument 2 of 3)", {m_hdc, Str(u"x"), I4(2)}, DISP_E_TYPEMISMATCH, 1},
        {"text that is no number (argument 7 of 7)", {m_hdc, I4(1), I4(2), I4(0), I4(0), I4(0), Str(u"?")},
         DISP_E_TYPEMISMATCH, 0},
        {"number out of range", {m_hdc, R8(1e12), I4(2)}, DISP_E_OVERFLOW, 1},
        {"a required argument missing", {m_hdc, Missing(), I4(2)}, DISP_E_PARAMNOTOPTIONAL, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Call will free what it is given, while the table still owns its strings. VariantCopy
        // duplicates each BSTR so that neither is freed twice.
        std::vector<VARIANT> copy;
        for (const VARIANT& v : c.args) {
            VARIANT x;
            VariantInit(&x);
            VariantCopy(&x, &v);
            copy.push_back(x);
        }
        EXPECT_EQ(c.expected, Call(m_marker, 1, DISPATCH_METHOD, copy));
        EXPECT_EQ(c.argErr, m_argErr);
    }
    // The table is const, so a bitwise copy is cleared instead. That frees the table's own
    // strings, and its entries must not be used after this loop.
    for (const auto& c : cases)
        for (VARIANT v : c.args)
            VariantClear(&v);
    // Conversion covers all arguments before the member runs, so none of the failed calls left a
    // record.
    EXPECT_TRUE(m_marker->calls.empty());
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(m_marker, 777, DISPATCH_METHOD, {}));
    // Member 2 can be read, but it has no put, so the lookup must match the invoke kind as well as
    // the id.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(m_marker, 2, DISPATCH_PROPERTYPUT, {Str(u"x")}, nullptr, {DISPID_PROPERTYPUT}));
    // Two arguments announced with a null array: refused instead of being read.
    DISPPARAMS bad = {nullptr, nullptr, 2, 0};
    EXPECT_EQ(E_INVALIDARG, m_marker->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &bad, nullptr, nullptr, nullptr));
}

TEST_F(Dispatch, PropertyPutNeedsTheNamedValue)
{
    VARIANT r;
    // The text is converted to the property's double, just as a method argument would be.
    EXPECT_EQ(S_OK, Call(m_marker, 22, DISPATCH_PROPERTYPUT, {Str(u"2.5")}, nullptr, {DISPID_PROPERTYPUT}));
    EXPECT_EQ(2.5, m_marker->scale);
    // Without DISPID_PROPERTYPUT the new value cannot be told from an index argument, so the put
    // fails and scale stays 2.5, as the read below confirms.
    EXPECT_EQ(DISP_E_PARAMNOTFOUND, Call(m_marker, 22, DISPATCH_PROPERTYPUT, {R8(3)}));
    // Some Automation clients cannot tell a method call from a property read and send both flags,
    // so the pair must find the getter.
    EXPECT_EQ(S_OK, Call(m_marker, 22, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &r));
    EXPECT_EQ(VT_R8, r.vt);
    EXPECT_EQ(2.5, r.dblVal);
}

TEST_F(Dispatch, ByReferenceArguments)
{
    LONG total = 5;
    VARIANT byref;
    VariantInit(&byref);
    byref.vt = VT_BYREF | VT_I4;
    byref.plVal = &total;
    VARIANT r;
    // Color takes pointers: a by-reference long reaches the caller's variable
    ASSERT_EQ(S_OK, Call(m_marker, 24, DISPATCH_PROPERTYGET, {byref, I4(2)}, &r));
    EXPECT_EQ(VT_UI4, r.vt);
    // 0x502 packs the incoming total 5 above the current value 2. The plain I4(2) shows that a
    // pointer parameter also accepts a by-value argument.
    EXPECT_EQ(0x502u, r.ulVal);
    EXPECT_EQ(6, total);
    m_args.clear(); // the by-reference variant owns nothing
    // a by-reference double for an int parameter is read through
    double x = 7.0;
    VARIANT px;
    VariantInit(&px);
    px.vt = VT_BYREF | VT_R8;
    px.pdblVal = &x;
    ASSERT_EQ(S_OK, Call(m_marker, 1, DISPATCH_METHOD, {m_hdc, px, I4(2)}));
    m_args.clear();
    EXPECT_EQ(std::to_string(m_dc) + " 7 2 0 0 0 1.000000", m_marker->calls.back());
}

TEST_F(Dispatch, ResultsAndFailuresOfMembers)
{
    VARIANT r;
    ASSERT_EQ(S_OK, Call(m_marker, 2, DISPATCH_PROPERTYGET, {}, &r));
    ASSERT_EQ(VT_BSTR, r.vt);
    // Passing false makes _bstr_t take over the string instead of copying it, so r must not be
    // cleared; the next Call overwrites it.
    EXPECT_EQ("Геология", std::string(_bstr_t(r.bstrVal, false)));
    ASSERT_EQ(S_OK, Call(m_marker, 50, DISPATCH_PROPERTYGET, {}, &r));
    EXPECT_EQ(VT_I4, r.vt);
    EXPECT_EQ(7, r.lVal);
    // not implemented, an exception and out of memory inside a member
    const struct {
        DISPID id;
        HRESULT scode;
    } failures[] = {{3, E_NOTIMPL}, {5, E_FAIL}, {10, E_OUTOFMEMORY}};
    for (const auto& f : failures) {
        EXPECT_EQ(DISP_E_EXCEPTION, Call(m_marker, f.id, DISPATCH_PROPERTYGET, {}, &r)) << f.id;
        EXPECT_EQ(f.scode, m_ei.scode) << f.id;
        // r still held the 7 from the previous read, so VT_EMPTY shows that a failing Invoke
        // resets the result.
        EXPECT_EQ(VT_EMPTY, r.vt);
    }
}

TEST_F(Dispatch, VariantAndInterfaceArguments)
{
    CComObject<CTestValue>* value = CComObject<CTestValue>::Create(nullptr);
    ASSERT_TRUE(value);
    VARIANT r;
    // optional interface absent: NULL
    ASSERT_EQ(S_OK, Call(value, 3, DISPATCH_METHOD, {I4(4)}, &r));
    EXPECT_EQ(nullptr, value->lastLib);
    EXPECT_EQ(VARIANT_TRUE, r.boolVal);
    // an object that is no INomralibrary is a type mismatch
    VARIANT other;
    VariantInit(&other);
    other.vt = VT_DISPATCH;
    other.pdispVal = m_marker;
    // The variant needs its own reference, because the next Call releases it when clearing m_args.
    m_marker->AddRef();
    EXPECT_EQ(DISP_E_TYPEMISMATCH, Call(value, 3, DISPATCH_METHOD, {I4(4), other}, &r));
    EXPECT_EQ(0u, m_argErr);
    // a real library object arrives as its INomralibrary
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    VARIANT lib;
    VariantInit(&lib);
    lib.vt = VT_UNKNOWN;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&lib.punkVal)));
    factory->Release();
    // The library's only reference moves into m_args with this call, and the next Call gives it
    // up.
    ASSERT_EQ(S_OK, Call(value, 3, DISPATCH_METHOD, {Str(u"x"), lib}, &r));
    EXPECT_NE(nullptr, value->lastLib);
    EXPECT_EQ(VARIANT_FALSE, r.boolVal);
    // the value property takes any variant
    ASSERT_EQ(S_OK, Call(value, 0, DISPATCH_PROPERTYPUT, {R8(1.5)}, nullptr, {DISPID_PROPERTYPUT}));
    ASSERT_EQ(S_OK, Call(value, 0, DISPATCH_PROPERTYGET, {}, &r));
    EXPECT_EQ(VT_R8, r.vt);
    EXPECT_EQ(1.5, r.dblVal);
    for (VARIANT& v : m_args)
        VariantClear(&v);
    m_args.clear();
    value->Release();
}

TEST_F(Dispatch, ArrayArguments)
{
    CComObject<CTestLine>* line = CComObject<CTestLine>::Create(nullptr);
    ASSERT_TRUE(line);
    VARIANT points;
    VariantInit(&points);
    points.vt = VT_ARRAY | VT_I4;
    points.parray = SafeArrayCreateVector(VT_I4, 0, 6);
    EXPECT_EQ(S_OK, Call(line, 1, DISPATCH_METHOD, {m_hdc, points}));
    EXPECT_EQ(6, line->count);
    // A scalar is not wrapped into a one-element array. This Call also destroys the SAFEARRAY left
    // from the one before.
    EXPECT_EQ(DISP_E_TYPEMISMATCH, Call(line, 1, DISPATCH_METHOD, {m_hdc, I4(3)}));
    EXPECT_EQ(0u, m_argErr);
    line->Release();
}

// The generated skeletons check pointers before the object sees the call.
TEST_F(Dispatch, SkeletonsRefuseNullPointers)
{
    LONG total = 3, current = 1;
    OLE_COLOR c = 99;
    EXPECT_EQ(E_POINTER, m_marker->get_Color(nullptr, &current, &c));
    EXPECT_EQ(E_POINTER, m_marker->get_Color(&total, nullptr, &c));
    EXPECT_EQ(E_POINTER, m_marker->get_Color(&total, &current, nullptr));
    // Color would have raised total, so an unchanged 3 proves the refused calls never reached the
    // object.
    EXPECT_EQ(3, total);
    EXPECT_EQ(S_OK, m_marker->get_Color(&total, &current, &c));
    EXPECT_EQ(0x301u, c);
    INT w = 5;
    EXPECT_EQ(E_FAIL, m_marker->get_Width(&w));
    // The output is zeroed even though the getter fails, so a caller never sees its stale 5.
    EXPECT_EQ(0, w);
    EXPECT_EQ(E_NOTIMPL, m_marker->get_Height(&w));
    EXPECT_EQ(E_POINTER, m_marker->get_FontName(nullptr));
    // a device context travels as an id of the handle table; others are refused
    EXPECT_EQ(E_HANDLE, m_marker->Paint(m_dc + 1, 0, 0, 0, VARIANT_FALSE, 0, 1.0));
    int metafile = 0;
    const OLE_HANDLE emf = OleHandleRegister(&metafile, OleHandleKind::EnhMetaFile);
    // This id is registered, but as a metafile: a lookup must match the kind as well as the id.
    EXPECT_EQ(E_HANDLE, m_marker->Paint(emf, 0, 0, 0, VARIANT_FALSE, 0, 1.0));
    OleHandleRevoke(emf);
    EXPECT_TRUE(m_marker->calls.empty());
    EXPECT_EQ(S_OK, m_marker->Paint(m_dc, 0, 0, 0, VARIANT_FALSE, 0, 1.0));
    VARIANT r;
    // The same refusal through Invoke arrives as DISP_E_EXCEPTION, with the member's own E_HANDLE
    // in scode.
    EXPECT_EQ(DISP_E_EXCEPTION, Call(m_marker, 1, DISPATCH_METHOD, {I4(LONG(m_dc + 1)), I4(1), I4(2)}, &r));
    EXPECT_EQ(E_HANDLE, m_ei.scode);
}

// One object behind two interfaces that share a base: each interface keeps
// its own dispatch, the shared member is written once.
class CTestComposite : public CComObjectRoot,
                       public ICompositeSymbolInfoImpl<CTestComposite>,
                       public ISymbolInfoImpl<CTestComposite> {
public:
    CTestComposite() : CComObjectRoot(TestModule()) {}
    // Both interfaces derive from IDispatch, so a plain IDispatch request needs one fixed answer:
    // the ISymbolInfo side. The null row ends the table.
    static const ComInterfaceEntry* InterfaceTable()
    {
        static const ComInterfaceEntry t[] = {
            COM_INTERFACE_ENTRY(CTestComposite, ICompositeSymbolInfo, IID_ICompositeSymbolInfo),
            COM_INTERFACE_ENTRY(CTestComposite, ISymbolInfo, IID_ISymbolInfo),
            COM_INTERFACE_ENTRY(CTestComposite, ISymbolInfo, IID_IDispatch),
            {nullptr, nullptr}};
        return t;
    }
    // Both skeletons forward get_Id to this one body. Members without a Do_ method here, such as
    // FillSymbol, answer E_NOTIMPL.
    HRESULT Do_get_Id(LONG* p)
    {
        *p = 31;
        return S_OK;
    }
    HRESULT Do_get_Type(SymbolType* p)
    {
        *p = Poly;
        return S_OK;
    }
};

TEST_F(Dispatch, AnObjectWithTwoDualInterfaces)
{
    CComObject<CTestComposite>* c = CComObject<CTestComposite>::Create(nullptr);
    ASSERT_TRUE(c);
    ICompositeSymbolInfo* composite = nullptr;
    ISymbolInfo* info = nullptr;
    ASSERT_EQ(S_OK, c->QueryInterface(IID_ICompositeSymbolInfo, reinterpret_cast<void**>(&composite)));
    ASSERT_EQ(S_OK, composite->QueryInterface(IID_ISymbolInfo, reinterpret_cast<void**>(&info)));
    LONG a = 0, b = 0;
    EXPECT_EQ(S_OK, composite->get_Id(&a));
    EXPECT_EQ(S_OK, info->get_Id(&b));
    EXPECT_EQ(31, a);
    EXPECT_EQ(31, b);
    VARIANT r;
    ASSERT_EQ(S_OK, Call(info, 4, DISPATCH_PROPERTYGET, {}, &r));
    EXPECT_EQ(3, r.lVal);
    // DISPID 25 is FillSymbol on one interface and nothing on the other
    EXPECT_EQ(DISP_E_EXCEPTION, Call(composite, 25, DISPATCH_PROPERTYGET, {}, &r));
    EXPECT_EQ(E_NOTIMPL, m_ei.scode);
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(info, 25, DISPATCH_PROPERTYGET, {}, &r));
    info->Release();
    composite->Release();
    // Create gave one reference and the two queries one each, all on a single shared count, so
    // this last release reaches 0.
    EXPECT_EQ(0u, c->Release());
}

TEST(ComGuard, ExceptionsBecomeResults)
{
    EXPECT_EQ(E_OUTOFMEMORY, ComGuard([]() -> HRESULT { throw std::bad_alloc(); }));
    EXPECT_EQ(E_INVALIDARG, ComGuard([]() -> HRESULT { throw _com_error(E_INVALIDARG); }));
    // MFC exceptions are thrown as pointers, so they need handling apart from those caught by
    // reference. Only the memory exception has its own code; other types become E_FAIL.
    EXPECT_EQ(E_OUTOFMEMORY, ComGuard([]() -> HRESULT { throw new CMemoryException(); }));
    EXPECT_EQ(E_FAIL, ComGuard([]() -> HRESULT { throw new CNotSupportedException(); }));
    EXPECT_EQ(E_FAIL, ComGuard([]() -> HRESULT { throw 42; }));
    // A success code other than S_OK must pass through unchanged, since enumerators use S_FALSE to
    // report the end.
    EXPECT_EQ(S_FALSE, ComGuard([] { return S_FALSE; }));
}

TEST(OleHandles, IdsStandForHandles)
{
    int dc = 0, emf = 0;
    const OLE_HANDLE a = OleHandleRegister(&dc, OleHandleKind::DeviceContext);
    const OLE_HANDLE b = OleHandleRegister(&emf, OleHandleKind::EnhMetaFile);
    EXPECT_NE(0u, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(&dc, OleHandleLookup(a, OleHandleKind::DeviceContext));
    EXPECT_EQ(nullptr, OleHandleLookup(a, OleHandleKind::EnhMetaFile));
    EXPECT_EQ(nullptr, OleHandleLookup(b + 1, OleHandleKind::EnhMetaFile));
    // 0 is never a valid id: looking it up finds nothing, and registering a null handle returns
    // it.
    EXPECT_EQ(nullptr, OleHandleLookup(0, OleHandleKind::DeviceContext));
    OleHandleRevoke(a);
    EXPECT_EQ(nullptr, OleHandleLookup(a, OleHandleKind::DeviceContext));
    EXPECT_EQ(0u, OleHandleRegister(nullptr, OleHandleKind::DeviceContext));
    OleHandleRevoke(b);
}

TEST(VariantEnumerator, NextSkipResetClone)
{
    CComObject<CTestMarker>* holder = CComObject<CTestMarker>::Create(nullptr);
    VARIANT items[3] = {I4(1), Str(u"two"), I4(3)};
    IEnumVARIANT* e = nullptr;
    ASSERT_EQ(S_OK, CreateVariantEnumerator(TestModule(), items, 3, holder, &e));
    // AddRef returns the new count, so minus one gives the count before it: the creator's
    // reference plus the enumerator's. The Release below undoes the probe.
    EXPECT_EQ(2u, holder->AddRef() - 1); // the enumerator holds the collection
    holder->Release();
    VARIANT out[4];
    ULONG n = 0;
    EXPECT_EQ(S_OK, e->Next(1, out, &n));
    EXPECT_EQ(1u, n);
    EXPECT_EQ(1, out[0].lVal);
    IEnumVARIANT* clone = nullptr;
    // Cloned after one element, so the copy starts at "two" and keeps that position while the
    // original moves on.
    ASSERT_EQ(S_OK, e->Clone(&clone));
    // Four requested with two left: S_FALSE, and n gives how many slots of out were filled.
    EXPECT_EQ(S_FALSE, e->Next(4, out, &n));
    ASSERT_EQ(2u, n);
    EXPECT_EQ(VT_BSTR, out[0].vt);
    // Next hands out copies. This string, the clone's and the one in items are separate and each
    // is freed once.
    VariantClear(&out[0]);
    EXPECT_EQ(S_FALSE, e->Skip(1));
    EXPECT_EQ(S_OK, e->Reset());
    // Skipping exactly to the end still counts as success; only going past it, as above, gives
    // S_FALSE.
    EXPECT_EQ(S_OK, e->Skip(3));
    EXPECT_EQ(S_OK, clone->Next(1, out, nullptr));
    EXPECT_EQ(VT_BSTR, out[0].vt);
    VariantClear(&out[0]);
    // The count pointer may be null only when one element is requested, as the clone did. The
    // enumerator is at its end here, so the pointer check comes before the end is reported.
    EXPECT_EQ(E_POINTER, e->Next(2, out, nullptr));
    e->Release();
    clone->Release();
    VariantClear(&items[1]);
    // Reaches 0 only if both enumerators have given up whatever hold they had on the collection.
    EXPECT_EQ(0u, holder->Release());
}

} // namespace
