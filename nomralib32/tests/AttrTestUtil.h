// Helpers of the attribute tests: definitions and values made in a few
// words, records loaded from and saved to bytes.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "CtlgTestUtil.h"
#include "com/ComUtil.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/RefValue.h"
#include "nomralib32/attributes/Value.h"

namespace attrtest {

using ctlgtest::ByteBuilder;
using ctlgtest::Bytes;
using ctlgtest::Throws;

inline DWORD FloatBits(float f)
{
    DWORD d;
    std::memcpy(&d, &f, 4);
    return d;
}

inline ULONGLONG DoubleBits(double f)
{
    ULONGLONG d;
    std::memcpy(&d, &f, 8);
    return d;
}

inline void U64(ByteBuilder& b, ULONGLONG v)
{
    b.u32(DWORD(v)).u32(DWORD(v >> 32));
}

// A definition with its admissible values given as variants.
inline std::unique_ptr<Attribute::Description> MakeDescription(const char* name, Attribute::AttrType type,
                                                              bool mandatory = false,
                                                              Attribute::IntervalType kind = Attribute::NoArray,
                                                              std::vector<_variant_t> admissible = {})
{
    std::unique_ptr<Attribute::Description> d(new Attribute::Description);
    d->m_strName = name;
    d->m_nType = type;
    d->m_bMandatory = mandatory;
    d->m_nValuesType = kind;
    for (const _variant_t& v : admissible) {
        Attribute::Value* value = new Attribute::Value;
        value->m_value = v;
        d->m_arValues.push_back(value);
    }
    return d;
}

// A value of d holding v as it is.
inline std::unique_ptr<Attribute::Value> MakeValue(Attribute::Description* d, const _variant_t& v)
{
    std::unique_ptr<Attribute::Value> value(d->MakeValue());
    value->m_value = v;
    return value;
}

// Stores with f(archive) and answers the bytes.
template <class F>
Bytes Store(F f)
{
    return testsupport::StoreBytes(f);
}

// Loads with f(archive) from the bytes; archive errors pass to the caller.
template <class F>
void Load(const Bytes& bytes, F f)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    f(ar);
    ar.Close();
}

} // namespace attrtest
