// Objects of the library's interfaces built on the generated skeletons, for
// tests, the fuzz target and the benchmark: they record what dispatch hands
// them.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/ComUtil.h"
#include "nomraauto/Nomralib.h"

// The module is a function-local static, built on the first call; the test classes below all pass
// this same object to CComObjectRoot.
inline CComModule& TestModule()
{
    static CComModule module(LIBID_Nomralib, GUID_NULL);
    return module;
}

class CTestMarker : public CComObjectRoot, public IMarkerSymbolImpl<CTestMarker> {
public:
    CTestMarker() : CComObjectRoot(TestModule()) {}
    static const ComInterfaceEntry* InterfaceTable()
    {
        // IVariantSymbol, INomra32Object and IDispatch are answered with the IMarkerSymbol
        // pointer, so one vtable serves all four ids. The null pair ends the table.
        static const ComInterfaceEntry t[] = {COM_INTERFACE_ENTRY(CTestMarker, IMarkerSymbol, IID_IMarkerSymbol),
                                              COM_INTERFACE_ENTRY(CTestMarker, IMarkerSymbol, IID_IVariantSymbol),
                                              COM_INTERFACE_ENTRY(CTestMarker, IMarkerSymbol, IID_INomra32Object),
                                              COM_INTERFACE_ENTRY(CTestMarker, IMarkerSymbol, IID_IDispatch),
                                              {nullptr, nullptr}};
        return t;
    }

    HRESULT Do_get_Id(LONG* p)
    {
        *p = id;
        return S_OK;
    }
    HRESULT Do_Paint(OLE_HANDLE hdc, INT x, INT y, INT angle, VARIANT_BOOL inColor, ULONG owner, DOUBLE coeff)
    {
        // Arguments are kept in parameter order as one string. For 1, 2, 3, 4, VARIANT_TRUE, 5,
        // 0.5 it reads "1 2 3 4 -1 5 0.500000", since VARIANT_TRUE is -1.
        calls.push_back(std::to_string(hdc) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(angle) + " " + std::to_string(inColor) + " " + std::to_string(owner) + " " +
                        std::to_string(coeff));
        return S_OK;
    }
    HRESULT Do_get_Scale(DOUBLE* p)
    {
        *p = scale;
        return S_OK;
    }
    HRESULT Do_put_Scale(DOUBLE v)
    {
        scale = v;
        return S_OK;
    }
    // With total 1 and current 2 the colour is (1 << 8) | 2 = 258, and total is then 2. The colour
    // must be computed before total is raised; the sum is made in ULONG, so it cannot overflow as
    // a signed value.
    HRESULT Do_get_Color(LONG* total, LONG* current, OLE_COLOR* p)
    {
        *p = OLE_COLOR((ULONG(*total) << 8) | ULONG(*current));
        *total = LONG(ULONG(*total) + 1); // shows whether the caller's variable was reached
        return S_OK;
    }
    // The copy belongs to the caller, who frees it; the temporary frees only its own string.
    HRESULT Do_get_FontName(BSTR* p)
    {
        *p = _bstr_t("Геология").copy();
        return S_OK;
    }
    // Throws instead of returning an HRESULT, and leaves the result unset; Do_get_Width does the
    // same with another exception type.
    HRESULT Do_get_Flags(INT*)
    {
        throw std::bad_alloc();
    }
    HRESULT Do_get_Width(INT*)
    {
        throw std::runtime_error("width");
    }

    LONG id = 7;
    double scale = 1.0;
    std::vector<std::string> calls;
};

class CTestLine : public CComObjectRoot, public ILineSymbolImpl<CTestLine> {
public:
    CTestLine() : CComObjectRoot(TestModule()) {}
    static const ComInterfaceEntry* InterfaceTable()
    {
        static const ComInterfaceEntry t[] = {COM_INTERFACE_ENTRY(CTestLine, ILineSymbol, IID_ILineSymbol),
                                              COM_INTERFACE_ENTRY(CTestLine, ILineSymbol, IID_IDispatch),
                                              {nullptr, nullptr}};
        return t;
    }
    // Bounds 0 to 5 give a count of 6, as do 1 to 6; an empty array, 0 to -1, gives 0. A null or
    // multi-dimensional array is refused and leaves count as it was.
    HRESULT Do_Paint(OLE_HANDLE, SAFEARRAY* points, INT, INT, DOUBLE, VARIANT_BOOL)
    {
        if (!points || SafeArrayGetDim(points) != 1)
            return E_INVALIDARG;
        LONG lo = 0, hi = -1;
        SafeArrayGetLBound(points, 1, &lo);
        SafeArrayGetUBound(points, 1, &hi);
        count = hi - lo + 1;
        return S_OK;
    }
    // Stays -1 until a Paint succeeds, so it differs from an empty array's 0.
    LONG count = -1;
};

class CTestValue : public CComObjectRoot, public IAttrValueImpl<CTestValue> {
public:
    CTestValue() : CComObjectRoot(TestModule()) {}
    static const ComInterfaceEntry* InterfaceTable()
    {
        static const ComInterfaceEntry t[] = {COM_INTERFACE_ENTRY(CTestValue, IAttrValue, IID_IAttrValue),
                                              COM_INTERFACE_ENTRY(CTestValue, IAttrValue, IID_IDispatch),
                                              {nullptr, nullptr}};
        return t;
    }
    // VariantCopy clears its target first, so the caller must pass an initialized VARIANT.
    HRESULT Do_get_Value(VARIANT* p) { return VariantCopy(p, &value); }
    HRESULT Do_put_Value(VARIANT v) { return VariantCopy(&value, &v); }
    // Reports true only for a VT_I4 value, but stores the value in either case.
    HRESULT Do_InitValue(VARIANT v, INomralibrary* lib, VARIANT_BOOL* p)
    {
        lastLib = lib;
        *p = v.vt == VT_I4 ? VARIANT_TRUE : VARIANT_FALSE;
        return VariantCopy(&value, &v);
    }
    ~CTestValue() override { VariantClear(&value); }
    // Zeroed, which is VT_EMPTY, so the first VariantCopy into it and the final VariantClear are
    // valid.
    VARIANT value{};
    // The address 1 is a marker that is not dereferenced here: it tells "InitValue was not called"
    // from a call that passed null.
    INomralibrary* lastLib = reinterpret_cast<INomralibrary*>(1);
};
