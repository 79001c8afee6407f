/*
 * Turns COM failures into C++ exceptions and wraps BSTR and VARIANT values in classes that manage
 * their memory. A failing HRESULT goes through _com_issue_error, which throws a _com_error whose
 * text comes from a fixed table. Narrow strings are code page 1251 and pass through UTF-16 on the
 * way into a BSTR. A _bstr_t keeps its string and a cached narrow form in m_data, while a
 * _variant_t is itself a VARIANT and owns what its vt names.
 */
#include "com/ComUtil.h"

#include <cstring>

#include "framework/Codepage.h"

// Every path returns a string literal, so the text outlives the error object and must not be
// freed. A code outside the table reads as "error".
const char* _com_error::ErrorMessage() const
{
    switch (m_hr) {
    case S_OK: return "no error";
    case E_FAIL: return "unspecified error";
    case E_INVALIDARG: return "invalid argument";
    case E_OUTOFMEMORY: return "out of memory";
    case E_POINTER: return "invalid pointer";
    case E_NOTIMPL: return "not implemented";
    case E_NOINTERFACE: return "no such interface";
    case DISP_E_TYPEMISMATCH: return "type mismatch";
    case DISP_E_OVERFLOW: return "overflow";
    case DISP_E_BADVARTYPE: return "bad variable type";
    case DISP_E_BADINDEX: return "invalid index";
    case DISP_E_ARRAYISLOCKED: return "array is locked";
    case DISP_E_UNKNOWNNAME: return "unknown name";
    case DISP_E_MEMBERNOTFOUND: return "member not found";
    case DISP_E_PARAMNOTFOUND: return "parameter not found";
    case DISP_E_PARAMNOTOPTIONAL: return "parameter not optional";
    case DISP_E_BADPARAMCOUNT: return "invalid number of parameters";
    case DISP_E_EXCEPTION: return "exception occurred";
    case DISP_E_UNKNOWNINTERFACE: return "unknown interface";
    case TYPE_E_LIBNOTREGISTERED: return "library not registered";
    case TYPE_E_CANTLOADLIBRARY: return "cannot load type library";
    case TYPE_E_ELEMENTNOTFOUND: return "element not found";
    case CLASS_E_NOAGGREGATION: return "class does not support aggregation";
    case CLASS_E_CLASSNOTAVAILABLE: return "class not available";
    case REGDB_E_CLASSNOTREG: return "class not registered";
    case CO_E_CLASSSTRING: return "invalid class string";
    case CO_E_DLLNOTFOUND: return "server library not found";
    case CO_E_ERRORINDLL: return "bad server library";
    case REGDB_E_WRITEREGDB: return "cannot write the classes hive";
    default: return "error";
    }
}

void _com_issue_error(HRESULT hr)
{
    throw _com_error(hr);
}

namespace {

// Returns a new BSTR that the caller must free or hand over. Null stays null, but a failed
// allocation throws, so a null result can't mean out of memory.
BSTR FromCp1251(const char* s)
{
    if (!s)
        return nullptr;
    const std::u16string wide = cp1251::ToUtf16(s);
    BSTR b = SysAllocStringLen(wide.data(), UINT(wide.size()));
    if (!b)
        _com_issue_error(E_OUTOFMEMORY);
    return b;
}

BSTR Duplicate(BSTR s)
{
    if (!s)
        return nullptr;
    // Sized in bytes and not up to a terminator, so embedded nulls and odd byte lengths survive
    // the copy.
    BSTR b = SysAllocStringByteLen(reinterpret_cast<const char*>(s), SysStringByteLen(s));
    if (!b)
        _com_issue_error(E_OUTOFMEMORY);
    return b;
}

} // namespace

// ---- _bstr_t

_bstr_t::_bstr_t(const char* s) : m_data(s ? std::make_shared<Data>(FromCp1251(s)) : nullptr)
{
}

_bstr_t::_bstr_t(const OLECHAR* s)
{
    if (!s)
        return;
    BSTR b = SysAllocString(s);
    if (!b)
        _com_issue_error(E_OUTOFMEMORY);
    m_data = std::make_shared<Data>(b);
}

// With fCopy false this object takes over bstr, and the caller must not free it afterwards; with
// fCopy true the caller keeps its own.
_bstr_t::_bstr_t(BSTR bstr, bool fCopy)
{
    if (!bstr)
        return;
    m_data = std::make_shared<Data>(fCopy ? Duplicate(bstr) : bstr);
}

BSTR _bstr_t::GetBSTR() const
{
    return m_data ? m_data->bstr : nullptr;
}

// The narrow text is made on the first call and cached, so objects that share m_data share it too.
// The pointer is good while that data lives, and a null string reads as an empty one.
_bstr_t::operator const char*() const
{
    if (!m_data)
        return "";
    if (!m_data->haveAnsi) {
        m_data->ansi = cp1251::FromUtf16(std::u16string(m_data->bstr, SysStringLen(m_data->bstr)));
        m_data->haveAnsi = true;
    }
    return m_data->ansi.c_str();
}

BSTR _bstr_t::copy() const
{
    return Duplicate(GetBSTR());
}

// Compares raw bytes, so case matters. SysStringByteLen gives 0 for null, which makes a null
// string equal to an empty one, and the a == 0 test keeps memcmp away from null pointers.
bool _bstr_t::operator==(const _bstr_t& other) const
{
    const UINT a = SysStringByteLen(GetBSTR());
    const UINT b = SysStringByteLen(other.GetBSTR());
    return a == b && (a == 0 || std::memcmp(GetBSTR(), other.GetBSTR(), a) == 0);
}

// ---- _variant_t

_variant_t::_variant_t(const VARIANT& v)
{
    // VariantCopy clears its destination first, so this object must hold a valid empty value
    // before it runs.
    VariantInit(this);
    const HRESULT hr = VariantCopy(this, &v);
    if (FAILED(hr))
        _com_issue_error(hr);
}

_variant_t::_variant_t(SHORT v, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_I2) {
        vt = VT_I2;
        iVal = v;
    } else {
        _com_issue_error(E_INVALIDARG);
    }
}

_variant_t::_variant_t(LONG v, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_I4)
        lVal = v;
    else if (vtSrc == VT_INT)
        intVal = v;
    else if (vtSrc == VT_ERROR)
        scode = v;
    else if (vtSrc == VT_BOOL)
        boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    else
        _com_issue_error(E_INVALIDARG);
    // Set last, after the matching union member; an unsupported vtSrc throws while the value is
    // still VT_EMPTY.
    vt = vtSrc;
}

_variant_t::_variant_t(FLOAT v)
{
    VariantInit(this);
    vt = VT_R4;
    fltVal = v;
}

_variant_t::_variant_t(DOUBLE v, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc != VT_R8 && vtSrc != VT_DATE)
        _com_issue_error(E_INVALIDARG);
    vt = vtSrc;
    dblVal = v;
}

_variant_t::_variant_t(bool v)
{
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}

_variant_t::_variant_t(BYTE v)
{
    VariantInit(this);
    vt = VT_UI1;
    bVal = v;
}

_variant_t::_variant_t(LONGLONG v)
{
    VariantInit(this);
    vt = VT_I8;
    llVal = v;
}

_variant_t::_variant_t(const char* s)
{
    VariantInit(this);
    bstrVal = FromCp1251(s ? s : "");
    vt = VT_BSTR;
}

_variant_t::_variant_t(const _bstr_t& s)
{
    VariantInit(this);
    // A null _bstr_t becomes an empty string, so a null bstrVal below can only mean a failed
    // allocation.
    bstrVal = s.GetBSTR() ? Duplicate(s.GetBSTR()) : SysAllocString(u"");
    if (!bstrVal)
        _com_issue_error(E_OUTOFMEMORY);
    vt = VT_BSTR;
}

_variant_t& _variant_t::operator=(const VARIANT& v)
{
    if (&v == this)
        return *this;
    // Copy first so that a failure leaves this value as it was.
    _variant_t copy(v);
    VariantClear(this);
    std::memcpy(static_cast<void*>(static_cast<VARIANT*>(this)), static_cast<const VARIANT*>(&copy),
                sizeof(VARIANT));
    // The bytes now belong to this object; emptying copy keeps its destructor from freeing them a
    // second time.
    VariantInit(&copy);
    return *this;
}

_variant_t _variant_t::Converted(VARTYPE type) const
{
    _variant_t out;
    const HRESULT hr = VariantChangeType(&out, this, 0, type);
    if (FAILED(hr))
        _com_issue_error(hr);
    return out;
}

_variant_t::operator LONG() const
{
    return vt == VT_I4 ? lVal : Converted(VT_I4).lVal;
}

_variant_t::operator DOUBLE() const
{
    return vt == VT_R8 ? dblVal : Converted(VT_R8).dblVal;
}

_variant_t::operator _bstr_t() const
{
    if (vt == VT_BSTR)
        return _bstr_t(bstrVal, true);
    _variant_t s = Converted(VT_BSTR);
    // Detach empties s, so the _bstr_t takes over the converted string without a second
    // allocation.
    return _bstr_t(s.Detach().bstrVal, false);
}

void _variant_t::ChangeType(VARTYPE type, const _variant_t* src)
{
    const HRESULT hr = VariantChangeType(this, src ? src : this, 0, type);
    if (FAILED(hr))
        _com_issue_error(hr);
}

void _variant_t::Clear()
{
    const HRESULT hr = VariantClear(this);
    if (FAILED(hr))
        _com_issue_error(hr);
}

// Takes v's contents bit by bit and leaves v as VT_EMPTY, so a string, array or interface
// reference changes hands without a copy or an AddRef. The old value is cleared first; if that
// throws, v is untouched.
void _variant_t::Attach(VARIANT& v)
{
    Clear();
    std::memcpy(static_cast<void*>(static_cast<VARIANT*>(this)), &v, sizeof(VARIANT));
    VariantInit(&v);
}

VARIANT _variant_t::Detach()
{
    VARIANT out;
    std::memcpy(static_cast<void*>(&out), static_cast<const VARIANT*>(this), sizeof(VARIANT));
    VariantInit(this);
    return out;
}
