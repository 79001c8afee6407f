// The rich-edit control's widget on wxRichTextCtrl, and pop-up menus on wxMenu.
// The widget fills the control's window; the control keeps the text and
// formats as the program sees them, the widget shows them and hands the user's
// typing, selection and keys back.
#include <wx/richtext/richtextctrl.h>
#include <wx/weakref.h>

#include <memory>

#include "WxBackend.h"
#include "uictl/Menu.h"
#include "uictl/RichEditCtrl.h"

namespace {

wxRichTextAttr AttrOf(const CRichCharStyle& s)
{
    wxRichTextAttr a;
    a.SetFontFaceName(AfxToWx(s.strFace.IsEmpty() ? "Tahoma" : s.strFace.GetString()));
    a.SetFontSize(std::max(1, int((s.yHeight + 10) / 20)));
    a.SetFontWeight((s.dwEffects & CFE_BOLD) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    a.SetFontStyle((s.dwEffects & CFE_ITALIC) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    a.SetFontUnderlined((s.dwEffects & CFE_UNDERLINE) != 0);
    a.SetTextColour(wxColour(GetRValue(s.crText), GetGValue(s.crText), GetBValue(s.crText)));
    a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT);
    a.SetTextEffects((s.dwEffects & CFE_SUPERSCRIPT)  ? wxTEXT_ATTR_EFFECT_SUPERSCRIPT
                     : (s.dwEffects & CFE_SUBSCRIPT) ? wxTEXT_ATTR_EFFECT_SUBSCRIPT
                                                      : 0);
    return a;
}

CRichCharStyle StyleOf(const wxRichTextAttr& a, const CRichCharStyle& base)
{
    CRichCharStyle s = base;
    s.dwEffects &= CFE_PROTECTED;
    if (a.HasFontWeight() && a.GetFontWeight() >= wxFONTWEIGHT_BOLD)
        s.dwEffects |= CFE_BOLD;
    if (a.HasFontItalic() && a.GetFontStyle() == wxFONTSTYLE_ITALIC)
        s.dwEffects |= CFE_ITALIC;
    if (a.HasFontUnderlined() && a.GetFontUnderlined())
        s.dwEffects |= CFE_UNDERLINE;
    if (a.HasTextEffects() && (a.GetTextEffects() & wxTEXT_ATTR_EFFECT_SUPERSCRIPT))
        s.dwEffects |= CFE_SUPERSCRIPT;
    else if (a.HasTextEffects() && (a.GetTextEffects() & wxTEXT_ATTR_EFFECT_SUBSCRIPT))
        s.dwEffects |= CFE_SUBSCRIPT;
    if (a.HasFontFaceName())
        s.strFace = AfxFromWx(a.GetFontFaceName());
    if (a.HasFontPointSize())
        s.yHeight = LONG(a.GetFontSize()) * 20;
    if (a.HasTextColour()) {
        const wxColour c = a.GetTextColour();
        s.crText = RGB(c.Red(), c.Green(), c.Blue());
    }
    return s;
}

class CWxRichEditEngine : public CRichEditEngine {
public:
    CWxRichEditEngine(CRichEditCtrl* pCtrl, wxWindow* pHost) : m_pCtrl(pCtrl), m_pHost(pHost)
    {
        m_pText = new wxRichTextCtrl(pHost, wxID_ANY, wxEmptyString, wxPoint(0, 0), pHost->GetClientSize(),
                                     wxRE_MULTILINE | wxBORDER_NONE | wxWANTS_CHARS);
        std::shared_ptr<bool> alive = m_alive;
        pHost->Bind(wxEVT_SIZE, [this, alive](wxSizeEvent& e) {
            if (*alive && m_pText)
                m_pText->SetSize(m_pHost->GetClientSize());
            e.Skip();
        });
        m_pText->Bind(wxEVT_TEXT, [this, alive](wxCommandEvent&) {
            if (*alive)
                ContentChanged();
        });
        m_pText->Bind(wxEVT_RICHTEXT_SELECTION_CHANGED, [this, alive](wxRichTextEvent& e) {
            if (*alive)
                SelectionChanged();
            e.Skip();
        });
        m_pText->Bind(wxEVT_KEY_UP, [this, alive](wxKeyEvent& e) {
            if (*alive)
                SelectionChanged();
            e.Skip();
        });
        m_pText->Bind(wxEVT_LEFT_UP, [this, alive](wxMouseEvent& e) {
            e.Skip();
            if (*alive)
                m_pText->CallAfter([this, alive] {
                    if (*alive)
                        SelectionChanged();
                });
        });
        m_pText->Bind(wxEVT_KEY_DOWN, [this, alive](wxKeyEvent& e) {
            if (!*alive)
                return;
            const UINT vk = AfxVirtualKey(e.GetKeyCode());
            // The parent filters the key first (EN_MSGFILTER); a consumed key
            // goes no further.
            if (vk && m_pCtrl->FilterKeyFromUser(vk, e.ControlDown()))
                return;
            e.Skip();
        });
    }

    ~CWxRichEditEngine() override
    {
        *m_alive = false;
        if (m_pText)
            m_pText->Destroy();
    }

    void Load(const CString& text, const std::vector<CRichCharStyle>& styles) override
    {
        if (!m_pText)
            return;
        Guard guard(m_bLoading);
        CString shown(text);
        shown.Replace("\r", "\n");
        m_pText->Freeze();
        m_pText->SetValue(AfxToWx(shown));
        for (size_t i = 0; i < styles.size();) {
            size_t j = i + 1;
            while (j < styles.size() && styles[j] == styles[i])
                ++j;
            m_pText->SetStyle(long(i), long(j), AttrOf(styles[i]));
            i = j;
        }
        m_pText->Thaw();
    }

    void Select(long nStart, long nEnd) override
    {
        if (!m_pText)
            return;
        Guard guard(m_bLoading);
        if (nStart == nEnd) {
            m_pText->SelectNone();
            m_pText->SetInsertionPoint(nEnd);
        } else {
            m_pText->SetSelection(nStart, nEnd);
        }
    }

    void SetDefaultStyle(const CRichCharStyle& style) override
    {
        if (m_pText)
            m_pText->SetDefaultStyle(AttrOf(style));
    }

private:
    struct Guard {
        explicit Guard(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
        ~Guard() { m_flag = m_saved; }
        bool& m_flag;
        bool m_saved;
    };

    void Selection(long& start, long& end) const
    {
        m_pText->GetSelection(&start, &end);
        if (start == end || start < 0)
            start = end = m_pText->GetInsertionPoint();
    }

    void ContentChanged()
    {
        if (m_bLoading || !m_pText)
            return;
        const long n = m_pText->GetLastPosition();
        CString text = AfxFromWx(m_pText->GetRange(0, n));
        text.Replace("\n", "\r");
        std::vector<CRichCharStyle> styles;
        styles.reserve(size_t(text.GetLength()));
        for (long i = 0; i < text.GetLength(); ++i) {
            wxRichTextAttr a;
            m_pText->GetStyle(i, a);
            styles.push_back(StyleOf(a, m_pCtrl->StyleAt(-1)));
        }
        long start = 0, end = 0;
        Selection(start, end);
        Guard guard(m_bLoading);
        m_pCtrl->ContentFromEngine(text, styles, start, end);
    }

    void SelectionChanged()
    {
        if (m_bLoading || !m_pText)
            return;
        long start = 0, end = 0;
        Selection(start, end);
        Guard guard(m_bLoading);
        m_pCtrl->SelectionFromEngine(start, end);
    }

    CRichEditCtrl* m_pCtrl;
    wxWindow* m_pHost;
    wxWeakRef<wxRichTextCtrl> m_pText;
    bool m_bLoading = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class CWxRichEditFactory : public CRichEditEngineFactory {
public:
    std::unique_ptr<CRichEditEngine> CreateEngine(CRichEditCtrl* pCtrl) override
    {
        CWxWnd* backend = CWxWnd::FromObject(pCtrl);
        if (!backend || !backend->Window())
            return nullptr;
        return std::make_unique<CWxRichEditEngine>(pCtrl, backend->Window());
    }
};

UINT TrackPopup(const CMenu& menu, CWnd* pOwner, POINT pt)
{
    CWxWnd* backend = pOwner ? CWxWnd::FromObject(pOwner) : nullptr;
    if (!wxTheApp || !backend || !backend->Window())
        return 0;
    wxMenu popup;
    for (const CMenu::Item& item : menu.Items()) {
        if (item.bSeparator) {
            popup.AppendSeparator();
            continue;
        }
        wxMenuItem* entry = new wxMenuItem(&popup, int(item.nID), AfxToWx(item.strText));
        if (!item.bitmap.empty())
            entry->SetBitmap(AfxPixelsToBitmap(item.bitmap, item.cxBitmap, item.cyBitmap));
        popup.Append(entry);
    }
    wxWindow* window = backend->Window();
    const int chosen = window->GetPopupMenuSelectionFromUser(popup, window->ScreenToClient(wxPoint(pt.x, pt.y)));
    return chosen == wxID_NONE ? 0 : UINT(chosen);
}

CWxRichEditFactory g_richEditFactory;

// Installed when the windowing layer is loaded.
const bool g_installed = [] {
    AfxSetRichEditEngineFactory(&g_richEditFactory);
    AfxGetMenuHooks().trackPopup = TrackPopup;
    return true;
}();

} // namespace
