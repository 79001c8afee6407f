// An underlined group in a second-generation index text: the tree it holds and
// the kind of underline (1 single, 2 double, 3 triple, 4 dotted). Its own text
// is empty; what follows it starts after the tree.
#pragma once

#include "rendercore/BasicText2.h"

class CPen;

class RENDERCORE_API CUnderlinedText : public CBasicText2 {
    DECLARE_SERIAL(CUnderlinedText)
public:
    enum l_type { single = 1, twin = 2, triple = 3, dotted = 4 };

    CUnderlinedText();
    CUnderlinedText(CBasicText2* child, l_type kind);
    ~CUnderlinedText() override;

    // m_pPointPen becomes a new dotted black pen of width 0.
    static void MakePointPen();

    void Serialize(CArchive& ar) override;

    int Draw(CMapDC* dc, int x, int y, int nested) override;
    void GetExtent(CMapDC* dc, RECT* rect, bool nested) override;
    void _Position(CMapDC* dc, int x, int y) override;
    void _SetSize(CMapDC* dc, int size) override;
    void SetAngle(CAngleContext2* context) override;

    int m_nType;            // l_type
    CBasicText2* m_pChild;  // owned
    static CPen* m_pPointPen;

protected:
    bool OwnExtent(CMapDC* dc, RECT* rect) override;
    POINT PlaceOwn(CMapDC* dc, int x, int y) override;
    void SizeOwn(CMapDC* dc, int size) override;
    void TurnOwn(CAngleContext2* context) override;
    void DrawNode(CMapDC* dc, int x0, int y0) override;

private:
    void DrawLines(CMapDC* dc, int x0, int y0);
};
