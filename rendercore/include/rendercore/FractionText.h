// A fraction in a second-generation index text: a numerator tree centred over
// a denominator tree with a bar between them. Its own text is empty.
#pragma once

#include "rendercore/BasicText2.h"

class RENDERCORE_API CFractionText : public CBasicText2 {
    DECLARE_SERIAL(CFractionText)
public:
    CFractionText();
    CFractionText(CBasicText2* parent, const CString& text, bool italic, bool bold);
    ~CFractionText() override;

    void Serialize(CArchive& ar) override;

    int Draw(CMapDC* dc, int x, int y, int nested) override;
    void GetExtent(CMapDC* dc, RECT* rect, bool nested) override;
    void _Position(CMapDC* dc, int x, int y) override;
    void _SetSize(CMapDC* dc, int size) override;
    void SetAngle(CAngleContext2* context) override;

    CBasicText2* m_pNumerator;    // owned
    CBasicText2* m_pDenominator;  // owned

protected:
    bool OwnExtent(CMapDC* dc, RECT* rect) override;
    POINT PlaceOwn(CMapDC* dc, int x, int y) override;
    void SizeOwn(CMapDC* dc, int size) override;
    void TurnOwn(CAngleContext2* context) override;
    void DrawNode(CMapDC* dc, int x0, int y0) override;
};
