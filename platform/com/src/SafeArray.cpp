/*
 * Creates, copies, indexes and destroys arrays whose elements may own strings, variants or
 * interface references. One block holds a hidden header with the element type followed by the
 * descriptor, and a second block holds the elements. The type in the header decides how an element
 * is copied or released, so creation, copying, element access and destruction all depend on it.
 * The lock count in the descriptor makes destruction fail until the locks are given back.
 */
#include "com/SafeArray.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "VariantTypes.h"

namespace {

// The element type is kept in a header just before the descriptor.
struct Header {
    VARTYPE vt;
    BYTE pad[14];
};
static_assert(sizeof(Header) == 16, "the descriptor keeps its alignment");

// Valid just for descriptors made by SafeArrayCreate, since the header lies in memory in front of
// the pointer.
Header* HeaderOf(SAFEARRAY* psa)
{
    return reinterpret_cast<Header*>(reinterpret_cast<BYTE*>(psa) - sizeof(Header));
}

USHORT FeaturesOf(VARTYPE vt)
{
    switch (vt) {
    case VT_BSTR: return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_VARIANT: return FADF_HAVEVARTYPE | FADF_VARIANT;
    case VT_UNKNOWN: return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_DISPATCH: return FADF_HAVEVARTYPE | FADF_DISPATCH;
    default: return FADF_HAVEVARTYPE;
    }
}

// Total element count; false when it overflows what can be allocated.
bool ElementCount(const SAFEARRAY* psa, size_t& count)
{
    size_t n = 1;
    for (USHORT i = 0; i < psa->cDims; ++i) {
        const size_t c = psa->rgsabound[i].cElements;
        // Dividing instead of multiplying tests the limit without overflowing. With 16-byte
        // elements, n = 100000 and c = 2000, the right side is 134217727 / 2000 = 67108, so the
        // count is refused. A zero bound skips the division and makes the count 0.
        if (c != 0 && n > (size_t(0x7FFFFFFF) / psa->cbElements) / c)
            return false;
        n *= c;
    }
    count = n;
    return true;
}

// Frees what the elements own and zeroes them.
void ClearElements(SAFEARRAY* psa, VARTYPE vt, size_t count)
{
    BYTE* data = static_cast<BYTE*>(psa->pvData);
    for (size_t i = 0; i < count; ++i) {
        BYTE* e = data + i * psa->cbElements;
        if (vt == VT_BSTR) {
            SysFreeString(*reinterpret_cast<BSTR*>(e));
        } else if (vt == VT_VARIANT) {
            VariantClear(reinterpret_cast<VARIANT*>(e));
        } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
            if (IUnknown* u = *reinterpret_cast<IUnknown**>(e))
                u->Release();
        }
    }
    // Zeroed slots read as null pointers or VT_EMPTY, so nothing released here can be reached
    // again.
    std::memset(data, 0, count * psa->cbElements);
}

// The element at the index vector, null when an index is out of bounds.
BYTE* ElementAt(SAFEARRAY* psa, const LONG* rgIndices)
{
    size_t offset = 0;
    size_t stride = 1;
    for (USHORT i = 0; i < psa->cDims; ++i) {
        const SAFEARRAYBOUND& b = psa->rgsabound[i];
        // The subtraction is done in 64 bits because a large index minus a negative lower bound
        // can exceed a LONG.
        const LONGLONG k = LONGLONG(rgIndices[i]) - b.lLbound;
        if (k < 0 || k >= LONGLONG(b.cElements))
            return nullptr;
        // Index 0 steps by one element and later indexes by the product of the sizes before them.
        // With stored sizes 3 and 4 and lower bounds of 0, indexes {2, 1} give 2 + 1 * 3 = 5.
        offset += size_t(k) * stride;
        stride *= b.cElements;
    }
    return static_cast<BYTE*>(psa->pvData) + offset * psa->cbElements;
}

// Copies one element value from src to the empty element dest.
HRESULT CopyElement(VARTYPE vt, UINT size, void* dest, const void* src)
{
    if (vt == VT_BSTR) {
        BSTR s = *static_cast<const BSTR*>(src);
        BSTR copy = nullptr;
        if (s) {
            copy = SysAllocStringByteLen(reinterpret_cast<const char*>(s), SysStringByteLen(s));
            if (!copy)
                return E_OUTOFMEMORY;
        }
        *static_cast<BSTR*>(dest) = copy;
        return S_OK;
    }
    if (vt == VT_VARIANT) {
        VARIANT* d = static_cast<VARIANT*>(dest);
        // The destination may be raw memory, and VariantCopy would otherwise read its old bytes as
        // a type to clear.
        VariantInit(d);
        return VariantCopy(d, static_cast<const VARIANT*>(src));
    }
    // Interface pointers are copied as bits, and the reference added below makes the copy an owner
    // too.
    std::memcpy(dest, src, size);
    if (vt == VT_UNKNOWN || vt == VT_DISPATCH)
        if (IUnknown* u = *static_cast<IUnknown* const*>(src))
            u->AddRef();
    return S_OK;
}

// Frees one element value held outside an array (the caller's old value).
void FreeElement(VARTYPE vt, void* e)
{
    if (vt == VT_BSTR) {
        SysFreeString(*static_cast<BSTR*>(e));
    } else if (vt == VT_VARIANT) {
        VariantClear(static_cast<VARIANT*>(e));
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
        if (IUnknown* u = *static_cast<IUnknown**>(e))
            u->Release();
    }
}

} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* rgsabound)
{
    // A size of 0 marks a type that cannot be an array element.
    const UINT size = comvt::ElementSize(vt);
    if (size == 0 || cDims == 0 || cDims > 64 || !rgsabound)
        return nullptr;
    // SAFEARRAY already contains one bound, hence cDims - 1 further ones. The zeroing calloc also
    // starts the lock count at 0.
    const size_t descriptor = sizeof(Header) + sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
    BYTE* block = static_cast<BYTE*>(std::calloc(1, descriptor));
    if (!block)
        return nullptr;
    reinterpret_cast<Header*>(block)->vt = vt;
    SAFEARRAY* psa = reinterpret_cast<SAFEARRAY*>(block + sizeof(Header));
    psa->cDims = USHORT(cDims);
    psa->fFeatures = FeaturesOf(vt);
    psa->cbElements = size;
    // Bounds are stored in reverse: with two dimensions, the first one given goes to slot 1. The
    // bound getters and SafeArrayCopy rely on this order.
    for (UINT i = 0; i < cDims; ++i)
        psa->rgsabound[cDims - 1 - i] = rgsabound[i];
    size_t count = 0;
    if (!ElementCount(psa, count)) {
        std::free(block);
        return nullptr;
    }
    // An empty array still gets room for one element, because calloc of zero bytes may return null
    // and would look like a failure. Zeroed memory gives each element a null or empty start value.
    psa->pvData = std::calloc(count ? count : 1, size);
    if (!psa->pvData) {
        std::free(block);
        return nullptr;
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    SAFEARRAYBOUND bound = {cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

// Null counts as success, which lets VariantClear pass on a null array. A locked array is refused
// before anything is released.
HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    if (psa->cLocks)
        return DISP_E_ARRAYISLOCKED;
    size_t count = 0;
    // The result needs no check, as creation already refused bounds that overflow.
    ElementCount(psa, count);
    ClearElements(psa, HeaderOf(psa)->vt, count);
    std::free(psa->pvData);
    std::free(HeaderOf(psa));
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!ppsaOut)
        return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa)
        return S_OK;
    const VARTYPE vt = HeaderOf(psa)->vt;
    SAFEARRAYBOUND bounds[64];
    // The stored order is turned back into the caller's order, because SafeArrayCreate reverses it
    // again. The limit of 64 dimensions at creation keeps this within bounds.
    for (USHORT i = 0; i < psa->cDims; ++i)
        bounds[i] = psa->rgsabound[psa->cDims - 1 - i];
    SAFEARRAY* copy = SafeArrayCreate(vt, psa->cDims, bounds);
    if (!copy)
        return E_OUTOFMEMORY;
    size_t count = 0;
    ElementCount(psa, count);
    for (size_t i = 0; i < count; ++i) {
        const HRESULT hr = CopyElement(vt, psa->cbElements, static_cast<BYTE*>(copy->pvData) + i * psa->cbElements,
                                       static_cast<const BYTE*>(psa->pvData) + i * psa->cbElements);
        if (FAILED(hr)) {
            // Slots not yet copied are still zero, so the partial copy can be destroyed like a
            // complete one.
            SafeArrayDestroy(copy);
            return hr;
        }
    }
    *ppsaOut = copy;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa)
{
    return psa ? psa->cDims : 0;
}

UINT SafeArrayGetElemsize(SAFEARRAY* psa)
{
    return psa ? psa->cbElements : 0;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    if (!psa || !pvt)
        return E_INVALIDARG;
    *pvt = HeaderOf(psa)->vt;
    return S_OK;
}

// Dimensions count from 1, in the order in which they were given at creation.
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (!psa || !plLbound)
        return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (!psa || !plUbound)
        return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    // Five elements from lower bound 1 give 5; an empty dimension gives one less than its lower
    // bound.
    const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - nDim];
    *plUbound = LONG(LONGLONG(b.lLbound) + LONGLONG(b.cElements) - 1);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    // Another increment would wrap the counter to 0 and make a locked array look free to destroy.
    if (psa->cLocks == 0xFFFF)
        return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

// A successful call holds a lock until SafeArrayUnaccessData, and until then the array cannot be
// destroyed. A failed call stores null and leaves no lock behind.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (!psa || !ppvData)
        return E_INVALIDARG;
    const HRESULT hr = SafeArrayLock(psa);
    *ppvData = SUCCEEDED(hr) ? psa->pvData : nullptr;
    return hr;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa)
{
    return SafeArrayUnlock(psa);
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* rgIndices, void* pv)
{
    if (!psa || !rgIndices || !pv)
        return E_INVALIDARG;
    const BYTE* e = ElementAt(psa, rgIndices);
    if (!e)
        return DISP_E_BADINDEX;
    // The caller receives its own copy and must free it. Whatever pv held before is overwritten
    // without being released.
    return CopyElement(HeaderOf(psa)->vt, psa->cbElements, pv, e);
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* rgIndices, const void* pv)
{
    if (!psa || !rgIndices)
        return E_INVALIDARG;
    const VARTYPE vt = HeaderOf(psa)->vt;
    // For strings and interfaces a null pv is a value in itself and stores a null pointer.
    if (!pv && vt != VT_BSTR && vt != VT_UNKNOWN && vt != VT_DISPATCH)
        return E_INVALIDARG;
    BYTE* e = ElementAt(psa, rgIndices);
    if (!e)
        return DISP_E_BADINDEX;
    // Strings and interfaces are passed as the pointer itself, not its address.
    BSTR bstr = static_cast<BSTR>(const_cast<void*>(pv));
    IUnknown* unknown = static_cast<IUnknown*>(const_cast<void*>(pv));
    const void* src = pv;
    if (vt == VT_BSTR)
        src = &bstr;
    else if (vt == VT_UNKNOWN || vt == VT_DISPATCH)
        src = &unknown;
    // The new value is built aside first, so a failed copy leaves the element intact, and pv may
    // even be the string now stored there.
    alignas(VARIANT) BYTE fresh[sizeof(VARIANT)] = {};
    const HRESULT hr = CopyElement(vt, psa->cbElements, fresh, src);
    if (FAILED(hr))
        return hr;
    FreeElement(vt, e);
    // This moves ownership from fresh into the slot, so fresh must not be released afterwards.
    std::memcpy(e, fresh, psa->cbElements);
    return S_OK;
}
