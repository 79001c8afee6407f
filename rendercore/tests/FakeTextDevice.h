// A text device with fixed metrics that records what is drawn on it. For a font
// of height H = |lfHeight|: every character advances H / 2 ('W' advances H),
// tmHeight H, ascent 4H/5, external leading H/10; 'J' reaches H/10 left of the
// pen and 'f' H/10 past its advance; capitals, digits and b d f h k l t have
// black boxes 7H/10 high, other characters 5H/10, each standing on the baseline.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "rendercore/TextDevice.h"

struct DrawnText {
    int x, y;
    std::string text;
    LOGFONT font;
};

struct DrawnLine {
    POINT from, to;
    int style;
};

class FakeTextDevice : public CTextDevice {
public:
    explicit FakeTextDevice(int down = 1, int mapMode = MM_TEXT) : m_down(down), m_mapMode(mapMode) {}

    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;
    int bkMode = 2;         // OPAQUE
    int maxFontDepth = 0;
    int pushes = 0;

    int Depth() const { return int(m_fonts.size()); }

    int YDown() override { return m_down; }
    int GetMapMode() override { return m_mapMode; }
    void PushFont(const LOGFONT& lf) override
    {
        m_fonts.push_back(lf);
        ++pushes;
        if (int(m_fonts.size()) > maxFontDepth)
            maxFontDepth = int(m_fonts.size());
    }
    void PopFont() override
    {
        if (!m_fonts.empty())
            m_fonts.pop_back();
    }
    CSize GetTextExtent(const CString& s) override
    {
        int w = 0;
        for (int i = 0; i < s.GetLength(); ++i)
            w += Advance(BYTE(s[i]));
        return CSize(w, H());
    }
    bool GetTextMetrics(TEXTMETRIC& tm) override
    {
        if (m_fonts.empty())
            return false;
        tm = TEXTMETRIC{};
        tm.tmHeight = H();
        tm.tmAscent = 4 * H() / 5;
        tm.tmDescent = H() - tm.tmAscent;
        tm.tmExternalLeading = H() / 10;
        return true;
    }
    bool GetCharOverhangs(BYTE ch, bool, int& a, int& c) override
    {
        if (m_fonts.empty())
            return false;
        a = ch == 'J' ? -H() / 10 : 0;
        c = ch == 'f' ? -H() / 10 : 0;
        return true;
    }
    bool GetGlyphBox(BYTE ch, int& box, int& top) override
    {
        if (m_fonts.empty() || ch == ' ')
            return false;
        bool tall = (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || std::string("bdfhklt").find(char(ch)) != std::string::npos;
        box = top = (tall ? 7 : 5) * H() / 10;
        return true;
    }
    void TextOut(int x, int y, const CString& s) override
    {
        texts.push_back(DrawnText{x, y, s.str(), m_fonts.empty() ? LOGFONT{} : m_fonts.back()});
    }
    void DrawLine(POINT from, POINT to, int style) override { lines.push_back(DrawnLine{from, to, style}); }
    int SetBkMode(int mode) override
    {
        int old = bkMode;
        bkMode = mode;
        return old;
    }

private:
    int H() const { return m_fonts.empty() ? 0 : std::abs(int(m_fonts.back().lfHeight)); }
    int Advance(BYTE ch) const { return ch == 'W' ? H() : H() / 2; }

    int m_down;
    int m_mapMode;
    std::vector<LOGFONT> m_fonts;
};
