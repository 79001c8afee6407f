// Painting. A window paints into an image of its client area: AfxPaintWindow
// erases and paints a window into a device context (the windowing layer passes a
// memory context it then shows; tests pass one and read its pixels). Inside
// WM_PAINT a CPaintDC is that context; a view without its own WM_PAINT handler is
// painted through OnPrepareDC and OnDraw.
#pragma once

#include "gdi/DC.h"
#include "ui/Wnd.h"

// System colours.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24

COLORREF GetSysColor(int nIndex);

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// The context of the paint in progress for pWnd; NULL when none.
CDC* AfxGetPaintDC(const CWnd* pWnd, RECT* pUpdate = nullptr);

// Erases (WM_ERASEBKGND, else a fill with crBackground) and paints pWnd into pDC,
// whose device origin is the window's client origin. pUpdate NULL: the whole client area.
void AfxPaintWindow(CWnd* pWnd, CDC* pDC, const RECT* pUpdate = nullptr,
                    COLORREF crBackground = GetSysColor(COLOR_WINDOW));

// Paints a window into a new 32-bit bitmap of its client size; the caller owns it.
// Selected into pMemDC, which the caller keeps for reading pixels.
BOOL AfxPaintWindowToBitmap(CWnd* pWnd, CDC& memDC, CBitmap& bitmap,
                            COLORREF crBackground = GetSysColor(COLOR_WINDOW));

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

private:
    int m_nSaved = 0;
    BOOL m_bBorrowed = FALSE;
    CBitmap m_scratch;
};

// A context for the client area outside painting: measuring and drawing that the
// next paint replaces. It is a memory context of the client size at the screen's
// resolution.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    CBitmap m_bitmap;
};
