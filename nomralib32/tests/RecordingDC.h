// A screen context that also logs the drawing operations the layers call, in
// logical units, as short text lines ("MoveTo 10 20"). It draws into a memory
// bitmap of its own so that everything the layers do really happens.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "rendercore/ScreenDC.h"

// Puts a log in front of CScreenDC's drawing calls while a private memory DC with a 32-bit bitmap
// takes the ink. The constructor prepares the bitmap and attaches the DC; after that an override
// notes its arguments in log and hands them on to the base class. MarkerOut logs without drawing,
// and DeviceFlags just returns a settable value. A test paints, then reads log or filters it with
// Only. Lines stay in call order and are not cleared here, so several paints add up.
class RecordingDC : public CScreenDC {
public:
    // A width x height bitmap in the given mapping mode; in MM_HIMETRIC the
    // logical origin is the bitmap's bottom left corner.
    explicit RecordingDC(int mode = MM_HIMETRIC, int width = 80, int height = 50)
    {
        m_memory.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        // The DC's original bitmap is kept so that the destructor can put it back: GDI does not
        // delete a bitmap still selected into a DC, and m_bitmap is destroyed before m_memory.
        m_old = m_memory.SelectObject(&m_bitmap)->m_hObject;
        // Done before the mapping mode is set, so width and height still count pixels.
        m_memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        AttachDC(&m_memory);
        CDC::SetMapMode(mode);
        if (mode != MM_TEXT)
            SetViewportOrg(0, height);
    }
    ~RecordingDC() override { m_memory.SelectObject(m_old); }

    std::vector<std::string> log;
    int deviceFlags = 1;

    // Only the lines that start with one of the given names.
    std::vector<std::string> Only(std::initializer_list<const char*> names) const
    {
        // A name must match the whole first word: "Point" takes "Point 1 2 3", but "Move" does not
        // take "MoveTo 1 2".
        std::vector<std::string> out;
        for (const std::string& line : log)
            for (const char* n : names)
                if (line.compare(0, std::string(n).size(), n) == 0 &&
                    (line.size() == std::string(n).size() || line[std::string(n).size()] == ' ')) {
                    out.push_back(line);
                    // Keeps a line from being added twice when a name is given twice.
                    break;
                }
        return out;
    }

    CFont* SelectObject(CFont* font) override
    {
        // A null font, or one whose LOGFONT cannot be read, is selected without a log line.
        LOGFONT lf{};
        if (font && font->GetLogFont(&lf))
            Note("Font %s %d %d", lf.lfFaceName, int(lf.lfHeight), int(lf.lfEscapement));
        return CScreenDC::SelectObject(font);
    }
    using CScreenDC::SelectObject;
    UINT SetTextAlign(UINT align) override
    {
        Note("Align %u", align);
        return CScreenDC::SetTextAlign(align);
    }
    COLORREF SetTextColor(COLORREF c) override
    {
        Note("TextColor %06X", unsigned(c));
        return CScreenDC::SetTextColor(c);
    }
    BOOL TextOut(int x, int y, LPCTSTR text, int count) override
    {
        // The cast to BYTE keeps character codes above 127 positive, so 0xC0 is logged as 192 and
        // not -64.
        Note("TextOut %d %d %d", x, y, count > 0 ? int(BYTE(text[0])) : -1);
        return CScreenDC::TextOut(x, y, text, count);
    }
    void MarkerOut(int x, int y, BYTE ch, int angle, int dir) override
    {
        Note("MarkerOut %d %d %d %d %d", x, y, int(ch), angle, dir);
    }
    int DeviceFlags() override { return deviceFlags; }
    CPoint MoveTo(POINT pt) override
    {
        Note("MoveTo %d %d", int(pt.x), int(pt.y));
        return CScreenDC::MoveTo(pt);
    }
    BOOL LineTo(POINT pt) override
    {
        Note("LineTo %d %d", int(pt.x), int(pt.y));
        return CScreenDC::LineTo(pt);
    }
    void DrawPoint(POINT pt, int size, COLORREF colour) override
    {
        Note("Point %d %d %d", int(pt.x), int(pt.y), size);
        CScreenDC::DrawPoint(pt, size, colour);
    }
    void DrawTemplateLine(POINT* pts, int count, const char* tmpl, int offset, LONG dash, LONG gap,
                          LONG phase) override
    {
        // Built as a string because the number of points is open, while Note cuts its lines at 159
        // characters.
        std::string line = "Template " + std::string(tmpl ? tmpl : "-") + " " + std::to_string(offset) + " " +
                           std::to_string(dash) + " " + std::to_string(gap) + " " + std::to_string(phase);
        for (int i = 0; i < count; ++i)
            line += " (" + std::to_string(pts[i].x) + "," + std::to_string(pts[i].y) + ")";
        log.push_back(line);
        CScreenDC::DrawTemplateLine(pts, count, tmpl, offset, dash, gap, phase);
    }

    CDC m_memory;
    CBitmap m_bitmap;

private:
    template <class... A>
    void Note(const char* fmt, A... args)
    {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, fmt, args...);
        log.emplace_back(buffer);
    }
    HGDIOBJ m_old = nullptr;
};
