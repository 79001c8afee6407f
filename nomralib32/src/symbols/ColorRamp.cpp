/*
 * Interpolates between two packed colours, channel by channel, and carries the pair through
 * copying and archiving. ColorValue splits both colours, has Channel compute each component for
 * one step and packs the results again. One Clone makes a copy with id 0 together with the layers
 * after it; the other puts a copy into a library under the same id.
 */
#include "nomralib32/symbols/ColorRamp.h"

#include <cstdint>

#include "nomralib32/library/Nomra32Library.h"

namespace Nomra {

IMPLEMENT_SERIAL(CColorRamp, CNomra32Object, 1)

namespace {

COLORREF Channels(short r, short g, short b)
{
    return RGB(BYTE(r), BYTE(g), BYTE(b));
}

int Channel(int first, int second, int current, int total)
{
    const double f = first, s = second;
    // Step current, counted from 1, gives the middle of its band, beginning at the second colour's
    // end: with first 200, second 100 and total 4, step 1 gives 112.5, cut to 112, and step 4
    // gives 187.
    const double value = s + (f - s) * (double(current) - 1.0) / total + (f - s) / (2.0 * total);
    // A step outside 1 to total can leave the range 0 to 255, and the mask then wraps it.
    return int(int64_t(value) & 0xFF);
}

} // namespace

CColorRamp::CColorRamp() = default;

CColorRamp::CColorRamp(UINT id, short r1, short g1, short b1, short r2, short g2, short b2)
    : CNomra32Object(id), m_crFirst(Channels(r1, g1, b1)), m_crSecond(Channels(r2, g2, b2))
{
}

CColorRamp::CColorRamp(const CColorRamp& other)
    : CNomra32Object(other), m_crFirst(other.m_crFirst), m_crSecond(other.m_crSecond)
{
}

void CColorRamp::Serialize(CArchive& ar)
{
    CNomra32Object::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(m_crFirst) << DWORD(m_crSecond);
    } else {
        DWORD first = 0, second = 0;
        ar >> first >> second;
        m_crFirst = first;
        m_crSecond = second;
    }
}

COLORREF CColorRamp::ColorValue(int current, int total, int) const
{
    // Totals below 1 are outside what callers use; they count as one step.
    if (total < 1)
        total = 1;
    const int r = Channel(GetRValue(m_crFirst), GetRValue(m_crSecond), current, total);
    const int g = Channel(GetGValue(m_crFirst), GetGValue(m_crSecond), current, total);
    const int b = Channel(GetBValue(m_crFirst), GetBValue(m_crSecond), current, total);
    return COLORREF(r) | COLORREF(g) << 8 | COLORREF(b) << 16;
}

CNomra32Object* CColorRamp::Clone() const
{
    auto* copy = new CColorRamp(*this);
    copy->m_nObjectId = 0;
    if (m_pNextLayer)
        copy->m_pNextLayer = m_pNextLayer->Clone();
    return copy;
}

CNomra32Object* CColorRamp::Clone(CNomra32Library* library, bool forceCopy)
{
    if (!forceCopy) {
        if (CNomra32Object* existing = library->GetObject(m_nObjectId))
            return existing;
    }
    auto* copy = new CColorRamp(*this);
    library->InsertObject(m_nObjectId, copy);
    if (m_pNextLayer)
        m_pNextLayer->Clone(library, true);
    return copy;
}

} // namespace Nomra
