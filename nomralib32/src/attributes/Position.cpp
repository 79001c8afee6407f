/*
 * Turns a label formula into a cluster for a list of attribute values. A name between two percent
 * signs is a field: MakeCluster fills it with the text of the matching value, or makes a symbol
 * cluster when the field names a reference attribute. The cluster made receives a pointer to this
 * position.
 */
#include "nomralib32/attributes/Position.h"

#include <memory>

#include "framework/Archive.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/RefCluster.h"
#include "nomralib32/attributes/RefValue.h"
#include "nomralib32/attributes/Value.h"
#include "rendercore/BasicText3.h"

namespace Attribute {

IMPLEMENT_SERIAL(Attribute::Position, CObject, 1)

Position::Position() : m_nPosition(InvalidPosition), m_nSize(0)
{
}

Position::Position(const CString& formula, AttrPosition position, int size)
    : m_strFormula(formula), m_nPosition(position), m_nSize(size)
{
}

bool Position::operator==(const Position& other) const
{
    return m_strFormula.Compare(other.m_strFormula) == 0 && m_nPosition == other.m_nPosition &&
           m_nSize == other.m_nSize;
}

namespace {

// The first value of the list whose definition is called name (any case).
const Value* FindValue(const Value* values, const CString& name)
{
    // Values without a definition are passed over, and the first of several with the same name
    // wins.
    for (const Value* v = values; v; v = v->m_pNext)
        if (v->m_pOwner && v->m_pOwner->m_strName.CompareNoCase(name) == 0)
            return v;
    return nullptr;
}

// The text a field is filled with; empty for no value or a value that has
// no text form.
CString FieldText(const Value* value)
{
    if (!value)
        return CString();
    // A value that cannot be turned into text leaves its field empty instead of costing the whole
    // label.
    try {
        return value->toString(true);
    } catch (const _com_error&) {
        return CString();
    }
}

// Replaces every occurrence of field from `from` on, going on after each
// inserted text; answers where the first replacement ended.
int ReplaceFrom(CString& text, int from, const CString& field, const CString& with)
{
    int firstEnd = -1;
    int at = text.Find(field, from);
    while (at >= 0) {
        text = text.Left(at) + with + text.Mid(at + field.GetLength());
        const int end = at + with.GetLength();
        if (firstEnd < 0)
            firstEnd = end;
        // The search goes on behind the inserted text, so a value that contains its own field name
        // is not replaced again without end.
        at = text.Find(field, end);
    }
    return firstEnd;
}

} // namespace

Cluster* Position::MakeCluster(const Value* values) const
{
    if (!values)
        return nullptr;
    CString text = m_strFormula;
    int from = 0;
    for (;;) {
        const int open = text.Find('%', from);
        const int close = open < 0 ? -1 : text.Find('%', open + 1);
        // A percent sign without a partner stays in the label as plain text.
        if (close < 0)
            break;
        // In "No. %Num%" open is 4 and close is 8, so the name is the 3 characters from 5, "Num";
        // with the value 12 the text becomes "No. 12" and from becomes 6.
        const CString name = text.Mid(open + 1, close - open - 1);
        const Value* value = FindValue(values, name);
        // A reference field decides the whole cluster: the text around it is dropped, and without
        // a symbol there is no cluster at all.
        if (value && value->m_pOwner->m_nType == RefAttr) {
            const RefValue* ref = RefValue::FromValue(value);
            if (!ref || !ref->m_pSymbol)
                return nullptr;
            return new RefCluster(this, ref->m_pSymbol, UINT(ref->m_value.vt == VT_I4 ? ref->m_value.lVal : 0));
        }
        // Going on from the end of the first replacement, not the last, still finds other fields
        // that lie between repeats of this one.
        from = ReplaceFrom(text, open, "%" + name + "%", FieldText(value));
    }
    return new Cluster(new CBasicText3(text), this);
}

void Position::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strFormula;
        // The record holds the place code three times; reading must take all three to stay in
        // step, and the last one counts.
        for (int i = 0; i < 3; ++i)
            ar << DWORD(m_nPosition);
        ar << DWORD(m_nSize);
        return;
    }
    DWORD position = 0, size = 0;
    ar >> m_strFormula;
    for (int i = 0; i < 3; ++i)
        ar >> position;
    ar >> size;
    m_nPosition = AttrPosition(position);
    m_nSize = int(size);
}

} // namespace Attribute
