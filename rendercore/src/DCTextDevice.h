// The text device of a framework device context: fonts selected through the
// context's own SelectObject, metrics through its attribute handle, output and
// lines through its drawing calls. Every font and pen it makes is selected out
// and destroyed again before it returns.
#pragma once

#include <memory>
#include <vector>

#include "gdi/DC.h"
#include "rendercore/TextDevice.h"

class CDCTextDevice : public CTextDevice {
public:
    explicit CDCTextDevice(CDC* dc) : m_pDC(dc) {}
    ~CDCTextDevice() override;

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
    CDC* m_pDC;
    std::vector<Selected> m_fonts;
};
