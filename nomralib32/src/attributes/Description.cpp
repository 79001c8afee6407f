/*
 * Describes one attribute by its type, its name, the values it admits and its default, and judges
 * Value objects against that. MakeValue creates values that point back to the definition,
 * CheckValue decides whether a value fits, and Serialize stores the record or replaces the present
 * contents with the one read. The admissible values and the default are owned here and deleted
 * with the definition.
 */
#include "nomralib32/attributes/Description.h"

#include "attributes/AttrTable.h"
#include "library/LoadGuard.h"
#include "framework/Archive.h"
#include "nomralib32/attributes/RefValue.h"
#include "nomralib32/attributes/Value.h"

namespace Attribute {

IMPLEMENT_SERIAL(Attribute::Description, CObject, 1)

Description::Description()
    : m_bMandatory(false), m_nType(IntAttr), m_nValuesType(NoArray), m_pDefault(nullptr), m_dwFlags(0)
{
    Nomra::AttrLoadGuard::NoteCreated(this);
}

Description::~Description()
{
    Nomra::AttrLoadGuard::NoteDestroyed(this);
    DeleteValues();
    delete m_pDefault;
}

void Description::DeleteValues()
{
    for (Value* v : m_arValues)
        delete v;
    m_arValues.clear();
}

// Takes ownership of value and deletes the default held before. Passing the default already held
// changes nothing; without that test it would be deleted and then kept.
void Description::SetDefaultValue(Value* value)
{
    if (value == m_pDefault)
        return;
    delete m_pDefault;
    m_pDefault = value;
}

Value* Description::MakeValue()
{
    if (m_nType == RefAttr)
        return new RefValue(this);
    return new Value(this);
}

namespace {

Value* ReadOwnedValue(CArchive& ar)
{
    return static_cast<Value*>(Nomra::ReadOwnedObject(ar, RUNTIME_CLASS(Value)));
}

// n against the admissible values by their kind; each admissible value is
// read with `get` as the same type as n. Empty entries never match.
template <class T, class Get>
bool Admissible(T n, const std::vector<Value*>& values, IntervalType kind, Get get)
{
    // Answers false for a missing or null entry, so an interval that lacks a bound admits nothing.
    auto at = [&](size_t i, T& out) {
        if (i >= values.size() || !values[i])
            return false;
        out = get(values[i]);
        return true;
    };
    T first{}, second{};
    switch (kind) {
    case EnumArray:
        for (const Value* v : values)
            if (v && get(v) == n)
                return true;
        return false;
    // Both bounds belong to the interval: with entries 5 and 10, the values 5 and 10 pass and 11
    // fails.
    case ClosedInterval:
        return values.size() >= 2 && at(0, first) && at(1, second) && first <= n && n <= second;
    // The first entry is the upper bound here and the lower bound in the next case: with 10, this
    // case admits 10 and refuses 11, the next admits 11 and refuses 9.
    case LeftOpenInterval:
        return at(0, first) && n <= first;
    case RightOpenInterval:
        return at(0, first) && n >= first;
    default:
        return true;
    }
}

LONG AsInteger(const Value* v)
{
    return LONG(v->m_value);
}

double AsDouble(const Value* v)
{
    return double(v->m_value);
}

} // namespace

bool Description::CheckValue(const Value* value) const
{
    if (!value)
        return false;
    switch (m_nType) {
    case RefAttr:
    case MarkerAttr:
    case IntAttr: {
        const LONG n = AsInteger(value);
        // Zero counts as not filled in, so an optional attribute accepts it even when the
        // admissible values do not; a mandatory one sends it through the check below.
        if (n == 0 && !m_bMandatory)
            return true;
        return Admissible(n, m_arValues, m_nValuesType, AsInteger);
    }
    case AzimuthAttr: {
        const double d = AsDouble(value);
        // Both ends pass, and the admissible values are not consulted for an azimuth.
        return d >= 0.0 && d <= 360.0;
    }
    case FloatAttr: {
        const double d = AsDouble(value);
        if (d == 0.0 && !m_bMandatory)
            return true;
        return Admissible(d, m_arValues, m_nValuesType, AsDouble);
    }
    default:
        return true;
    }
}

void Description::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(m_arValues.size()));
        for (const Value* v : m_arValues)
            ar.WriteObject(v);
        ar << DWORD(m_nType) << m_strDbfField << m_strName << m_bMandatory << DWORD(m_nValuesType)
           << m_dwFlags;
        ar.WriteObject(m_pDefault);
        return;
    }
    // The old contents go first, so that reading into a used definition neither leaks them nor
    // mixes them with the new ones.
    DeleteValues();
    SetDefaultValue(nullptr);
    const DWORD_PTR count = ar.ReadItemCount(2);  // each a reference of two bytes or more
    m_arValues.reserve(count);
    for (DWORD_PTR i = 0; i < count; ++i)
        m_arValues.push_back(ReadOwnedValue(ar));
    DWORD type, valuesType;
    ar >> type >> m_strDbfField >> m_strName >> m_bMandatory >> valuesType >> m_dwFlags;
    m_nType = AttrType(type);
    m_nValuesType = IntervalType(valuesType);
    m_pDefault = ReadOwnedValue(ar);
    // The record of a value does not hold its owner, so the link is set again here.
    if (m_pDefault)
        m_pDefault->m_pOwner = this;
}

} // namespace Attribute
