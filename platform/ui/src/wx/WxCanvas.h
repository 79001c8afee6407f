// The toolkit window behind a plain window or a frame's client area: painted
// by its owner only, with every key for the window.
#pragma once

#include <wx/window.h>

class CWxCanvas : public wxWindow {
public:
    CWxCanvas(wxWindow* parent, const wxRect& r, long style)
        : wxWindow(parent, wxID_ANY, r.GetPosition(), r.GetSize(), style | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
};
