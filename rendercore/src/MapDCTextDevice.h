// The text device of a drawing context: fonts and pens selected through the
// context's own virtual SelectObject, metrics through its attribute handle,
// output through its virtual TextOut, MoveTo and LineTo. Every font and pen it
// makes is selected out and destroyed again.
#pragma once

#include <memory>
#include <vector>

#include "rendercore/MapDC.h"
#include "rendercore/TextDevice.h"

class CMapDCTextDevice : public CTextDevice {
public:
    explicit CMapDCTextDevice(CMapDC* dc) : m_pDC(dc) {}
    ~CMapDCTextDevice() override;
    CMapDCTextDevice(const CMapDCTextDevice&) = delete;
    CMapDCTextDevice& operator=(const CMapDCTextDevice&) = delete;

    int YDown() override;
    int GetMapMode() override;
    void PushFont(const LOGFONT& lf) override;
    void PopFont() override;
    CSize GetTextExtent(const CString& s) override;
    bool GetTextMetrics(TEXTMETRIC& tm) override;
    bool GetCharOverhangs(BYTE ch, bool floating, int& a, int& c) override;
    bool GetGlyphBox(BYTE ch, int& blackBoxHeight, int& top) override;
    void TextOut(int x, int y, const CString& s) override;
    void DrawLine(POINT from, POINT to, int penStyle) override;
    int SetBkMode(int mode) override;

private:
    struct Selected {
        std::unique_ptr<CFont> font;
        HGDIOBJ previous;
    };
    CMapDC* m_pDC;
    std::vector<Selected> m_fonts;
};
