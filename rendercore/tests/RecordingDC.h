// A drawing context that records every operation with its integer arguments
// ("LineTo 10 20") and draws nothing itself; the framework operations that it
// must provide are passed on to the attached device context.
#pragma once

#include <string>
#include <vector>

#include "rendercore/MapDC.h"

// Can stand in wherever a CMapDC is expected. The using declarations are needed because overriding
// some overloads of a name would otherwise hide the inherited ones from callers of this class.
class CRecordingDC : public CMapDC {
public:
    using CMapDC::DrawText;
    using CMapDC::SelectObject;

    // One line per call, oldest first. The class never clears it, so a test that checks one step
    // at a time has to do that itself.
    std::vector<std::string> log;

    // This overload, its brush and pen counterparts and SetMapMode are the overrides that still
    // act on the attached context.
    CFont* SelectObject(CFont* font) override;
    int SetMapMode(int mode) override;
    BOOL TextOut(int x, int y, LPCTSTR text, int count) override;

    BOOL PolyBezier(const POINT* pts, int count) override;
    BOOL PolyBezierTo(const POINT* pts, int count) override;
    int PathText(const POINT* pts, int count, CString text) override;
    CPoint MoveTo(int x, int y) override;
    CPoint MoveTo(POINT pt) override;
    BOOL LineTo(int x, int y) override;
    BOOL LineTo(POINT pt) override;
    void FillSolidRect(const RECT* rc, COLORREF colour, int rgb) override;
    void FillRect(const RECT* rc, CBrush* brush) override;
    BOOL Rectangle(const RECT* rc) override;
    void Hatch(const RECT* rc, int type, int period, int width) override;
    void DrawTemplateLine(POINT* pts, int count, const char* tmpl, int offset, LONG dash, LONG gap,
                          LONG phase) override;
    void DrawTemplateLine1(POINT* pts, int count, int* lengths, int lengthCount, int offset) override;
    void DrawPoint(POINT pt, int size, COLORREF colour) override;
    int DeviceFlags() override;
    // A query, yet it is logged like a drawing operation, so it counts when lines are compared.
    void GetTextSize(const CString& s, SIZE* size) override;
    CBrush* SelectObject(CBrush* brush) override;
    CPen* SelectObject(CPen* pen) override;
    int GetPixelSize() override;
    void MarkerOut(int x, int y, BYTE ch, int angle, int dir) override;

private:
    void Record(const std::string& name, std::initializer_list<long long> values);
    // For operations that take an array of points; the values follow the points on the line.
    void Record(const std::string& name, const POINT* pts, int count, std::initializer_list<long long> values);
};
