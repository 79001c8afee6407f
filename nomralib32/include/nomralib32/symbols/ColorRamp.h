// A colour range between two colours, kept in the object table like a layer.
#pragma once

#include "nomralib32/symbols/Nomra32Object.h"

namespace Nomra {

class NOMRALIB32_API CColorRamp : public CNomra32Object {
    DECLARE_SERIAL(CColorRamp)
public:
    CColorRamp();
    CColorRamp(UINT id, short r1, short g1, short b1, short r2, short g2, short b2);
    CColorRamp(const CColorRamp& other);

    void Serialize(CArchive& ar) override;
    CNomra32Object* Clone() const override;
    CNomra32Object* Clone(CNomra32Library* library, bool forceCopy) override;

    // Step `current` of `total`: the middle of that part of the way from the
    // second colour to the first.
    COLORREF ColorValue(int current, int total, int = 0) const;

    COLORREF GetFirstColor() const { return m_crFirst; }
    COLORREF GetSecondColor() const { return m_crSecond; }

protected:
    COLORREF m_crFirst = 0;
    COLORREF m_crSecond = 0;
};

} // namespace Nomra
