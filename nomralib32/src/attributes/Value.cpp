/*
 * Stores one attribute value as a variant and links values into a list in which each one owns the
 * next. InitValue converts a raw variant to the type its Description asks for and lets CheckValue
 * judge the result, while toString gives the text. The owner is a plain pointer that the record
 * leaves out.
 */
#include "nomralib32/attributes/Value.h"

#include "library/LoadGuard.h"
#include "framework/Archive.h"
#include "nomralib32/attributes/AttrVariant.h"
#include "nomralib32/attributes/Description.h"

namespace Attribute {

IMPLEMENT_SERIAL(Attribute::Value, CObject, 1)

Value::Value() : Value(nullptr)
{
}

Value::Value(Description* owner) : m_pOwner(owner), m_pNext(nullptr), m_bInitialized(false)
{
}

Value::~Value()
{
    // Unlinked one by one, so a long chain does not recurse.
    Value* next = m_pNext;
    while (next) {
        Value* after = next->m_pNext;
        // The link is cut before the delete, so the inner destructor finds no successor: for A, B,
        // C, deleting A frees B and then C from this one loop.
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

CString Value::Prefix() const
{
    CString prefix = m_pOwner ? m_pOwner->m_strName : CString("[атрибут]");
    prefix += " = ";
    return prefix;
}

// For a definition named Width and the value 5, plain gives "5" and otherwise the text is "Width =
// 5". A variant that has no text form raises _com_error, which callers must expect.
CString Value::toString(bool plain) const
{
    CString text = Variant::IsInterval(m_value) ? Variant::IntervalToString(m_value)
                                                : CString(static_cast<const char*>(_bstr_t(m_value)));
    return plain ? text : Prefix() + text;
}

namespace {

bool IsEmptyText(const _variant_t& v)
{
    return v.vt == VT_BSTR && SysStringLen(v.bstrVal) == 0;
}

// v converted; _com_error when it does not convert.
_variant_t Converted(const _variant_t& v, VARTYPE vt)
{
    _variant_t out;
    out.ChangeType(vt, &v);
    return out;
}

} // namespace

bool Value::InitValue(const _variant_t& v, Nomra::CNomra32Library*)
{
    // Without a definition there is no type to convert to, so the variant is kept as it came and
    // the answer is false.
    if (!m_pOwner) {
        m_value = v;
        return false;
    }
    switch (m_pOwner->m_nType) {
    case MarkerAttr:
    case IntAttr:
        if (IsEmptyText(v))
            return false;
        // A failed conversion throws before m_value is touched. A converted value stays stored
        // even when CheckValue then answers false.
        m_value = Converted(v, VT_I4);
        m_bInitialized = true;
        break;
    case AzimuthAttr:
    case FloatAttr:
        if (IsEmptyText(v))
            return false;
        m_value = Converted(v, VT_R8);
        m_bInitialized = true;
        break;
    case CellAttr:
    case TextAttr:
        m_value = Converted(v, VT_BSTR);
        break;
    case IntervalAttr: {
        // Built in a local variable, so that a refused interval leaves the old value in place.
        _variant_t interval;
        if (!Variant::SetInterval(interval, v))
            return false;
        m_value = interval;
        m_bInitialized = true;
        break;
    }
    default:
        return false;
    }
    return m_pOwner->CheckValue(this);
}

void Value::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Variant::Serialize(ar, m_value);
        ar << m_bInitialized;
        ar.WriteObject(m_pNext);
        return;
    }
    Variant::Serialize(ar, m_value);
    ar >> m_bInitialized;
    delete m_pNext;
    // Cleared before the read, because an exception there would otherwise leave a deleted pointer
    // for the destructor.
    m_pNext = nullptr;
    // Nested reads are bounded, so a long chain cannot exhaust the stack.
    m_pNext = static_cast<Value*>(Nomra::ReadOwnedObject(ar, RUNTIME_CLASS(Value)));
}

} // namespace Attribute
