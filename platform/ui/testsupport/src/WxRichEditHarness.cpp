#include "uitest/WxRichEditHarness.h"

#include <wx/richtext/richtextctrl.h>

#include "wx/WxBackend.h"
#include "uictl/RichEditCtrl.h"

namespace wxharness {

namespace {

// The widget that shows the control: the rich-text child of its window; NULL
// while the control has none.
wxRichTextCtrl* TextOf(CRichEditCtrl* pCtrl)
{
    CWxWnd* b = pCtrl->GetEngine() ? CWxWnd::FromObject(pCtrl) : nullptr;
    if (!b || !b->Window())
        return nullptr;
    for (wxWindow* child : b->Window()->GetChildren())
        if (wxRichTextCtrl* text = dynamic_cast<wxRichTextCtrl*>(child))
            return text;
    return nullptr;
}

} // namespace

bool TypeInto(CWnd* pWnd, const char* lpszText)
{
    CRichEditCtrl* ctrl = dynamic_cast<CRichEditCtrl*>(pWnd);
    if (!ctrl)
        return false;
    wxRichTextCtrl* text = TextOf(ctrl);
    if (!text) {
        ctrl->TypeFromUser(lpszText);
        return true;
    }
    text->SetFocus();
    // Each character as the keyboard gives it: a character event to the widget.
    const wxString chars = AfxToWx(lpszText);
    for (wxUniChar c : chars) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = c;
        key.m_keyCode = c.GetValue() < 128 ? int(c.GetValue()) : WXK_NONE;
        key.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(key);
    }
    return true;
}

bool KeyInto(CWnd* pWnd, UINT nVirtKey, bool bCtrl)
{
    CRichEditCtrl* ctrl = dynamic_cast<CRichEditCtrl*>(pWnd);
    if (!ctrl)
        return false;
    wxRichTextCtrl* text = TextOf(ctrl);
    if (!text)
        return ctrl->KeyFromUser(nVirtKey, bCtrl) != FALSE;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = int(nVirtKey);
    key.m_controlDown = bCtrl;
    key.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(key);
    return true;
}

} // namespace wxharness
