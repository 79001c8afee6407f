/*
 * Holds what graphics layers have in common: a colour, an optional colour ramp, scale, direction
 * and a chain of next layers. A ramp is owned only when both the layer and the ramp have id 0, and
 * copying, releasing and loading keep to that rule. Painters set scale and colour range first and
 * then ask for the colour, which comes from m_crColor or from the ramp. Scale and direction are
 * passed down the chain, while a colour range affects just the layer it is set on.
 */
#include "nomralib32/symbols/VariantSymbol.h"

#include <cmath>
#include <limits>

#include "library/LoadGuard.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/library/Nomra32Library.h"

namespace Nomra {

IMPLEMENT_SERIAL(CVariantSymbol, CNomra32Object, 1)

CVariantSymbol::CVariantSymbol() = default;

CVariantSymbol::CVariantSymbol(UINT id) : CNomra32Object(id)
{
}

CVariantSymbol::CVariantSymbol(const CVariantSymbol& other)
    : CNomra32Object(other),
      m_nColorRampId(other.m_nColorRampId),
      m_crColor(other.m_crColor),
      m_nRealScale(other.m_nRealScale),
      m_nRangeTotal(other.m_nRangeTotal),
      m_nRangeCurrent(other.m_nRangeCurrent),
      m_nYDir(other.m_nYDir),
      m_dScale(other.m_dScale)
{
    // Runs after the base part has set m_nObjectId, which decides between cloning the ramp and
    // sharing it.
    CopyRampFrom(other);
}

CVariantSymbol& CVariantSymbol::operator=(const CVariantSymbol& other)
{
    if (this == &other)
        return *this;
    m_nColorRampId = other.m_nColorRampId;
    m_crColor = other.m_crColor;
    m_nRealScale = other.m_nRealScale;
    m_nRangeTotal = other.m_nRangeTotal;
    m_nRangeCurrent = other.m_nRangeCurrent;
    m_nYDir = other.m_nYDir;
    m_dScale = other.m_dScale;
    ReleaseRamp();
    CopyRampFrom(other);
    // The layer keeps its own id in an assignment, and only a private layer replaces its chain.
    // The new chain is cloned before the old one is deleted, so the source may itself stand in the
    // old chain.
    if (m_nObjectId == 0) {
        CNomra32Object* next = other.m_pNextLayer ? other.m_pNextLayer->Clone() : nullptr;
        delete SetNextLayer(next);
    }
    return *this;
}

CVariantSymbol::~CVariantSymbol()
{
    ReleaseRamp();
}

bool CVariantSymbol::OwnsRamp() const
{
    return m_pColorRamp && m_nObjectId == 0 && m_pColorRamp->GetObjectId() == 0;
}

void CVariantSymbol::ReleaseRamp()
{
    if (OwnsRamp())
        delete m_pColorRamp;
    m_pColorRamp = nullptr;
}

void CVariantSymbol::CopyRampFrom(const CVariantSymbol& other)
{
    // A private layer owns a private ramp, so its copy takes a clone of it.
    CColorRamp* ramp = other.m_pColorRamp;
    if (ramp && ramp->GetObjectId() == 0 && m_nObjectId == 0)
        ramp = static_cast<CColorRamp*>(ramp->Clone());
    m_pColorRamp = ramp;
}

// Must be called on a fresh copy of source. A ramp pointer equal to the source's is merely shared
// and is left alone; a different one is the copy's and is deleted. The ramp is then cloned
// whatever its id, as the copy is private from here on.
void CVariantSymbol::MakeFreeStanding(const CVariantSymbol& source)
{
    if (m_pColorRamp != source.m_pColorRamp)
        delete m_pColorRamp; // the copy's own clone
    m_pColorRamp = source.m_pColorRamp ? static_cast<CColorRamp*>(source.m_pColorRamp->Clone()) : nullptr;
    m_nObjectId = 0;
    CNomra32Object* next = source.m_pNextLayer ? source.m_pNextLayer->Clone() : nullptr;
    delete SetNextLayer(next);
}

void CVariantSymbol::CloneRampInto(CNomra32Library* library, const CVariantSymbol& source)
{
    // A ramp the copy constructor has already cloned for this layer is kept. Any other is replaced
    // by its counterpart in the library.
    if (source.m_pColorRamp && !OwnsRamp())
        m_pColorRamp = dynamic_cast<CColorRamp*>(source.m_pColorRamp->Clone(library, false));
}

void CVariantSymbol::AppendColorLine(CString& text) const
{
    if (m_pColorRamp) {
        const COLORREF a = m_pColorRamp->GetFirstColor(), b = m_pColorRamp->GetSecondColor();
        text.AppendFormat("Цвет RGB: от %d,%d,%d до %d,%d,%d\n", GetRValue(a), GetGValue(a), GetBValue(a),
                          GetRValue(b), GetGValue(b), GetBValue(b));
    } else {
        text.AppendFormat("Цвет RGB: %d,%d,%d \n", GetRValue(m_crColor), GetGValue(m_crColor), GetBValue(m_crColor));
    }
}

void CVariantSymbol::SetColorRamp(CColorRamp* ramp)
{
    // Without this return an owned ramp would be deleted and then stored again.
    if (ramp == m_pColorRamp)
        return;
    ReleaseRamp();
    m_pColorRamp = ramp;
    m_nColorRampId = ramp ? ramp->GetObjectId() : 0;
}

void CVariantSymbol::Serialize(CArchive& ar)
{
    CNomra32Object::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(m_crColor);
        ar.WriteObject(m_pColorRamp);
    } else {
        DWORD color = 0;
        ar >> color;
        m_crColor = color;
        auto* ramp = static_cast<CColorRamp*>(ReadNestedObject(ar, RUNTIME_CLASS(CColorRamp)));
        // A private layer owns a private ramp, which no one else may hold.
        if (ramp && ar.LastObjectWasBackReference() && m_nObjectId == 0 && ramp->GetObjectId() == 0)
            ThrowBadRecord();
        // Stored after the check, so that a refused ramp is never left in a layer that would
        // delete it a second time.
        m_pColorRamp = ramp;
        if (ramp)
            m_nColorRampId = ramp->GetObjectId();
    }
}

CNomra32Object* CVariantSymbol::Clone() const
{
    // There is no free-standing copy of a plain layer; callers that cast the result simply get
    // null.
    return nullptr;
}

CNomra32Object* CVariantSymbol::Clone(CNomra32Library* library, bool)
{
    auto* copy = new CVariantSymbol(*this);
    library->InsertObject(m_nObjectId, copy);
    if (m_pNextLayer)
        m_pNextLayer->Clone(library, true);
    if (m_pColorRamp && !copy->OwnsRamp()) {
        // The ramp is looked up (or copied) in the other library, which owns it.
        copy->m_pColorRamp = dynamic_cast<CColorRamp*>(m_pColorRamp->Clone(library, false));
    }
    return copy;
}

bool CVariantSymbol::Find(int)
{
    return false;
}

bool CVariantSymbol::Find(CString)
{
    return false;
}

CString* CVariantSymbol::ArcGenerate()
{
    return nullptr;
}

UINT CVariantSymbol::Valid()
{
    return 2;
}

void CVariantSymbol::SetScale(double scale)
{
    m_dScale = scale;
    // Stops at the first object that is not a graphics layer, whereas SetYDir steps over such
    // objects and goes on.
    if (auto* next = dynamic_cast<CVariantSymbol*>(m_pNextLayer))
        next->SetScale(scale);
}

UINT CVariantSymbol::TypeIs() const
{
    return NoLayerType;
}

void CVariantSymbol::SetYDir(short ydir)
{
    for (CNomra32Object* o = this; o; o = o->GetNextLayer()) {
        if (auto* layer = dynamic_cast<CVariantSymbol*>(o))
            layer->m_nYDir = ydir;
    }
}

void CVariantSymbol::SetColorRange(short total, short current)
{
    m_nRangeTotal = total;
    m_nRangeCurrent = current;
    // ColorValue takes the step first and the total second, the reverse of this method. Without a
    // ramp the colour stays as it was.
    if (m_pColorRamp)
        m_crColor = m_pColorRamp->ColorValue(current, total);
}

void CVariantSymbol::SetRgbColor(short r, short g, short b)
{
    // Only the low eight bits count: 256 becomes 0 and -1 becomes 255.
    m_crColor = RGB(BYTE(r), BYTE(g), BYTE(b));
}

COLORREF CVariantSymbol::GetRGBColor(int)
{
    // An owned ramp has id 0 and ends here too; its colour reaches m_crColor through
    // SetColorRange. A non-zero id without a bound ramp gives white.
    if (m_nColorRampId == 0)
        return m_crColor;
    if (!m_pColorRamp)
        return 0xFFFFFF;
    if (m_nRangeTotal > 0 && m_nRangeCurrent > 0)
        return m_pColorRamp->ColorValue(m_nRangeCurrent, m_nRangeTotal);
    return m_pColorRamp->ColorValue(3, 5);
}

int CVariantSymbol::Round(double value)
{
    const double r = std::round(value);
    // Written as a negation so that NaN, which fails every comparison, ends here as the smallest
    // int. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, while 3e9 is held at the
    // largest int.
    if (!(r > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(r < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(r);
}

} // namespace Nomra
