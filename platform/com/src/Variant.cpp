/*
 * Clears and copies variants according to their type tag, which decides whether the value owns a
 * string, an array or an interface reference. Copies of owned values are deep, except that
 * interfaces are shared by reference count. By-reference variants own nothing: VariantCopy
 * duplicates their pointer, while VariantCopyInd fetches the value behind it. Clearing reads the
 * tag, so a variant must be initialised before it is cleared or used as a destination.
 */
#include "com/Variant.h"

#include <cstring>

#include "VariantTypes.h"
#include "com/SafeArray.h"

void VariantInit(VARIANTARG* pvarg)
{
    if (!pvarg)
        return;
    std::memset(static_cast<void*>(pvarg), 0, sizeof(VARIANT));
    pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    const VARTYPE vt = pvarg->vt;
    if (!comvt::IsValidVariantType(vt))
        return DISP_E_BADVARTYPE;
    // A locked array makes the call fail with the variant unchanged. A by-reference array belongs
    // to someone else and is merely forgotten.
    if (vt & VT_ARRAY && !(vt & VT_BYREF)) {
        const HRESULT hr = SafeArrayDestroy(pvarg->parray);
        if (FAILED(hr))
            return hr;
    } else if (vt == VT_BSTR) {
        SysFreeString(pvarg->bstrVal);
    } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && pvarg->punkVal) {
        // A dispatch interface begins with its IUnknown.
        pvarg->punkVal->Release();
    }
    VariantInit(pvarg);
    return S_OK;
}

namespace {

// Copies src into dest, which is empty; src is a valid variant.
HRESULT CopyInto(VARIANT* dest, const VARIANT* src)
{
    // The bitwise copy suffices for plain values; the branches below replace or count what two
    // variants may not simply share.
    std::memcpy(static_cast<void*>(dest), static_cast<const void*>(src), sizeof(VARIANT));
    const VARTYPE vt = src->vt;
    if (vt & VT_BYREF)
        return S_OK;
    if (vt & VT_ARRAY) {
        // The copied pointer still names the source's array and must not remain in dest if the
        // copy fails.
        dest->parray = nullptr;
        if (!src->parray)
            return S_OK;
        const HRESULT hr = SafeArrayCopy(src->parray, &dest->parray);
        if (FAILED(hr))
            VariantInit(dest);
        return hr;
    }
    if (vt == VT_BSTR && src->bstrVal) {
        dest->bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(src->bstrVal),
                                              SysStringByteLen(src->bstrVal));
        if (!dest->bstrVal) {
            VariantInit(dest);
            return E_OUTOFMEMORY;
        }
    } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && src->punkVal) {
        src->punkVal->AddRef();
    }
    return S_OK;
}

// The variant a by-reference variant points to, as a plain value.
HRESULT Dereference(const VARIANT* src, VARIANT* out)
{
    VariantInit(out);
    const VARTYPE base = VARTYPE(src->vt & ~VT_BYREF);
    if (!src->byref)
        return E_INVALIDARG;
    if (base == VT_VARIANT) {
        const VARIANT* inner = src->pvarVal;
        // A reference to a variant that is itself such a reference is refused, which limits the
        // recursion to one further level.
        if (inner->vt == (VT_VARIANT | VT_BYREF))
            return E_INVALIDARG;
        return inner->vt & VT_BYREF ? Dereference(inner, out) : CopyInto(out, inner);
    }
    VARIANT plain;
    VariantInit(&plain);
    plain.vt = base;
    if (base & VT_ARRAY) {
        plain.parray = *src->pparray;
    } else if (base == VT_DECIMAL) {
        plain.decVal = *src->pdecVal;
        // The decimal overlays the tag, so the tag is written again.
        plain.vt = VT_DECIMAL;
    } else {
        // Copies just the bytes the type has, two for a VT_I2, since the memory behind the pointer
        // may end there.
        std::memcpy(&plain.llVal, src->byref, comvt::ElementSize(base));
    }
    // plain merely borrows the referenced value; CopyInto gives out its own copy, so plain is
    // never cleared.
    return CopyInto(out, &plain);
}

} // namespace

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc)
{
    if (!pvargDest || !pvargSrc)
        return E_INVALIDARG;
    // Copying onto itself would otherwise clear the value before reading it.
    if (pvargDest == pvargSrc)
        return S_OK;
    if (!comvt::IsValidVariantType(pvargSrc->vt))
        return DISP_E_BADVARTYPE;
    const HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr))
        return hr;
    return CopyInto(pvargDest, pvargSrc);
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc)
{
    if (!pvarDest || !pvargSrc)
        return E_INVALIDARG;
    if (!(pvargSrc->vt & VT_BYREF))
        return VariantCopy(pvarDest, pvargSrc);
    if (!comvt::IsValidVariantType(pvargSrc->vt))
        return DISP_E_BADVARTYPE;
    VARIANT value;
    // The value is fetched before the destination is cleared, because the reference may point into
    // the destination.
    HRESULT hr = Dereference(pvargSrc, &value);
    if (FAILED(hr))
        return hr;
    hr = VariantClear(pvarDest);
    if (FAILED(hr)) {
        VariantClear(&value);
        return hr;
    }
    std::memcpy(static_cast<void*>(pvarDest), &value, sizeof(VARIANT));
    return S_OK;
}
