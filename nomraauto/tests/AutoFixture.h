// Fixtures for tests of the server's objects: a library object made through
// the module's class factory (the type library registered in the test's own
// hive, so that late-bound calls work), a small library built through the
// model's API with the cases the tests need, and late-bound call helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHive.h"
#include "com/ComUtil.h"
#include "nomraauto/Nomralib.h"

// Calls on a wrapper of a closed library are refused with this code.
constexpr HRESULT E_LIBRARYCLOSED_CODE = HRESULT(0x800401FDu);

// The small library (codes and object ids):
//   9001 colour ramp; 1001 marker (cell 300 x 500, one layer, ramp 9001);
//   2001 line of two layers (the first with begin marker 1001, width 50);
//   2002 line without markers; 3001 area of two layers (periods 200 x 150, then 300 x 0);
//   (areas are uniform fills, so that their pictures cover their rectangles)
//   3002 area of one layer (200 x 150, no outline); 4001 composite (fill 3002, outline 2001);
//   object 5000 of no wrapped kind.
//   Attributes: "Глубина" (float, default 2.5), "Номер" (int, values 1, 2, 3, no default).
//   Catalog "Main" (the default): root 10, items 1001, 2001, 4001.
std::string BuildSmallLibrary(const std::string& folder);

class AutoObjects : public TestHive {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new library object (one reference for the test); the fixture releases m_lib.
    INomralibrary* NewLibrary();
    void OpenSmall();
    void OpenSample();

    template <class I> I* Get(HRESULT (INomralibrary::*getter)(I**))
    {
        I* p = nullptr;
        EXPECT_EQ(S_OK, (m_lib->*getter)(&p));
        return p;
    }
    ISymbolInfo* Info(LONG code);
    // The wrapper of object id from the Symbols collection, asked for iid.
    template <class I> I* Object(UINT id, REFIID iid);

    INomralibrary* m_lib = nullptr;
    std::string m_small;
};

// Late binding: a property get or method call by name with the arguments
// given in order; the result, or the failure in hr.
_variant_t LateCall(IDispatch* d, const char16_t* name, WORD flags, std::vector<_variant_t> args = {},
                    HRESULT* hr = nullptr);
inline _variant_t LateGet(IDispatch* d, const char16_t* name, std::vector<_variant_t> args = {}, HRESULT* hr = nullptr)
{
    return LateCall(d, name, DISPATCH_PROPERTYGET, std::move(args), hr);
}

template <class I> I* QueryAs(IUnknown* p, REFIID iid)
{
    I* r = nullptr;
    if (p)
        p->QueryInterface(iid, reinterpret_cast<void**>(&r));
    return r;
}

template <class I> void SafeRelease(I*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

std::string Utf8(BSTR b);
// The text in code page 1251, as the test's own literals are.
std::string Text(BSTR b);

template <class I> I* AutoObjects::Object(UINT id, REFIID iid)
{
    ISymbols* symbols = Get(&INomralibrary::get_Symbols);
    LONG n = 0;
    symbols->get_Count(&n);
    I* result = nullptr;
    for (LONG i = 1; i <= n && !result; ++i) {
        INomra32Object* o = nullptr;
        symbols->get_Item(i, &o);
        LONG oid = 0;
        if (o && SUCCEEDED(o->get_Id(&oid)) && UINT(oid) == id)
            result = QueryAs<I>(o, iid);
        SafeRelease(o);
    }
    symbols->Release();
    return result;
}
