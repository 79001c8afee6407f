// Backends of the common controls on the toolkit's widgets.
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/spinbutt.h>
#include <wx/statline.h>
#include <wx/treectrl.h>

#include <unordered_map>

#include "WxBackend.h"
#include "uictl/ImageList.h"
#include "uictl/ListCtrl.h"
#include "uictl/PaintDC.h"
#include "uictl/TreeCtrl.h"
#include "uictl/TreeView.h"

namespace {

// Turns the creation rectangle into one the toolkit can use. The default height depends on cx, not
// cy: with cx at CW_USEDEFAULT the result is 80 by 24 whatever cy holds. Explicit sizes are raised
// to at least 1, so a 0 by 0 request becomes 1 by 1.
wxRect RectOf(const CREATESTRUCT& cs)
{
    return wxRect(cs.x == CW_USEDEFAULT ? 0 : cs.x, cs.y == CW_USEDEFAULT ? 0 : cs.y,
                  cs.cx == CW_USEDEFAULT ? 80 : std::max(cs.cx, 1), cs.cx == CW_USEDEFAULT ? 24 : std::max(cs.cy, 1));
}

// Copies the object's images into a new toolkit list that the caller owns and must delete. A null
// list, or one without a handle, gives nullptr, which the callers pass on to the widget as "no
// images".
wxImageList* MakeImageList(const CImageList* pList)
{
    if (!pList || !pList->GetSafeHandle())
        return nullptr;
    int cx = 0, cy = 0;
    pList->GetIconSize(cx, cy);
    wxImageList* list = new wxImageList(cx, cy, true, pList->GetImageCount());
    for (int i = 0; i < pList->GetImageCount(); ++i) {
        // The loop below reads cx * cy entries from this array, stored row by row from the top,
        // with alpha in the top byte and then red, green and blue.
        const std::vector<uint32_t>& px = pList->GetPixels(i);
        wxImage image(cx, cy, false);
        image.InitAlpha();
        for (int k = 0; k < cx * cy; ++k) {
            uint32_t p = px[size_t(k)];
            // The running index splits into column and row: with images 16 wide, k = 35 is x = 3,
            // y = 2.
            image.SetRGB(k % cx, k / cx, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            image.SetAlpha(k % cx, k / cx, (p >> 24) & 0xFF);
        }
        list->Add(wxBitmap(image));
    }
    return list;
}

// A control backend: the widget shows the object's state again on SyncFromModel.
class CWxControl : public CWxWnd, public CControlBackend {
public:
    using CWxWnd::CWxWnd;

    // Last step of a control's Build. It needs the widget already attached, since it hides,
    // disables and fills it through m_pWindow. SyncFromModel is virtual, so the derived control's
    // version loads the object's state here.
    void Finish(const CREATESTRUCT& cs)
    {
        BindCommon();
        if (!(cs.style & WS_VISIBLE))
            m_pWindow->Hide();
        if (cs.style & WS_DISABLED)
            m_pWindow->Disable();
        SyncFromModel();
    }
    void SyncFromModel() override {}
    // Controls handle their own mouse and keys; the object still sees them.
    void SetText(const CString& text) override
    {
        // The base class sets the text first. The full resync is skipped while m_bSyncing is set,
        // so a change that came from the widget does not run back into it.
        CWxWnd::SetText(text);
        if (!m_bSyncing)
            SyncFromModel();
    }

protected:
    // Event handlers capture a copy of this flag and test it before they touch any member, because
    // an event can arrive after the backend has gone.
    Alive Flag() { return AliveFlags()[this]; }
    // Hands a change the user made in the widget to the object, unless the widget
    // is being set from the object; the object may destroy itself meanwhile.
    template <class Fn>
    void FromUser(const Alive& alive, Fn&& fn)
    {
        // The flag has to be tested before m_bSyncing, which is a member and can be read only
        // while the backend exists.
        if (!*alive || m_bSyncing)
            return;
        CWnd* p = Object();
        if (!p)
            return;
        // While fn runs, a text or state the object pushes back is ignored by the controls that
        // test m_bSyncing. In an edit this keeps the user's caret where it was.
        m_bSyncing = true;
        // Copied to a local because fn may destroy the object and this backend with it; after the
        // call only locals may be used until the lookup has succeeded.
        HWND h = m_hWnd;
        fn(p);
        // If the handle no longer leads to the same object, m_bSyncing is left alone, as its
        // memory may be gone.
        if (CWnd::FromHandle(h) == p)
            m_bSyncing = false;
    }
};

// ---- Buttons and statics ------------------------------------------------------------------------------

class CWxButton : public CWxControl {
public:
    using CWxControl::CWxControl;
    // Picks the widget from the button type bits: a group box, a check box, a radio button, or a
    // push button for whatever remains. The object has to be a CButton, which the factory at the
    // end ensures by its class test.
    void Build(const CREATESTRUCT& cs) override
    {
        CButton* b = static_cast<CButton*>(m_pWnd);
        wxWindow* parent = ParentWindowOf(cs);
        wxRect r = RectOf(cs);
        wxString label = AfxToWx(cs.lpszName);
        UINT kind = UINT(cs.style) & BS_TYPEMASK;
        Alive a = Flag();
        if (kind == BS_GROUPBOX) {
            Attach(new wxStaticBox(parent, wxID_ANY, label, r.GetPosition(), r.GetSize()));
        } else if (b->IsCheckBox()) {
            // Both three-state types also let the user reach the third state by clicking; without
            // that flag the toolkit would allow it from code only.
            long st = (kind == BS_3STATE || kind == BS_AUTO3STATE) ? wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER
                                                                     : wxCHK_2STATE;
            wxCheckBox* c = new wxCheckBox(parent, wxID_ANY, label, r.GetPosition(), r.GetSize(), st);
            c->Bind(wxEVT_CHECKBOX, [this, a](wxCommandEvent&) { if (*a) Clicked(); });
            Attach(c);
        } else if (b->IsRadio()) {
            // WS_GROUP starts a new radio group. Radio buttons created after it without the style
            // join that group, so creation order decides which buttons exclude one another.
            wxRadioButton* c = new wxRadioButton(parent, wxID_ANY, label, r.GetPosition(), r.GetSize(),
                                                 (cs.style & WS_GROUP) ? wxRB_GROUP : 0);
            c->Bind(wxEVT_RADIOBUTTON, [this, a](wxCommandEvent&) { if (*a) Clicked(); });
            Attach(c);
        } else {
            wxButton* c = new wxButton(parent, wxID_ANY, label, r.GetPosition(), r.GetSize());
            if (kind == BS_DEFPUSHBUTTON)
                c->SetDefault();
            c->Bind(wxEVT_BUTTON, [this, a](wxCommandEvent&) { if (*a) Clicked(); });
            Attach(c);
        }
        Finish(cs);
    }
    // Passes a click to the object. For check boxes and radios the widget has already changed its
    // own mark by now, so it may have to be put back.
    void Clicked()
    {
        if (m_bSyncing)
            return;
        CWnd* p = Object();
        if (!p)
            return;
        CButton* b = static_cast<CButton*>(p);
        // The object decides the new check state (automatic styles), then the widget follows.
        if (b->IsCheckBox() || b->IsRadio()) {
            // The click can run code that destroys the window, so the handle is saved first and
            // looked up again before the object or this backend is used.
            HWND h = m_hWnd;
            int before = b->GetCheck();
            b->ClickFromUser();
            // An equal state means the object refused or ignored the click. Example: the widget
            // has ticked itself, but GetCheck was 0 and is still 0, so the resync clears the tick.
            if (CWnd::FromHandle(h) == p && b->GetCheck() == before)
                SyncFromModel();
        } else {
            b->ClickFromUser();
        }
    }
    void SyncFromModel() override
    {
        CWnd* p = Object();
        if (!p || !m_pWindow)
            return;
        CButton* b = static_cast<CButton*>(p);
        // Covers the setters below, so that Clicked returns at once if one of them leads to an
        // event. Group boxes and push buttons match neither cast and have no state to copy.
        m_bSyncing = true;
        // The undetermined value is given only to a box created with three states, because the
        // toolkit rejects it on a two-state box; such a box shows unchecked instead.
        if (wxCheckBox* c = dynamic_cast<wxCheckBox*>(m_pWindow))
            c->Set3StateValue(b->GetCheck() == BST_CHECKED ? wxCHK_CHECKED
                              : b->GetCheck() == BST_INDETERMINATE && c->Is3State() ? wxCHK_UNDETERMINED
                                                                                   : wxCHK_UNCHECKED);
        else if (wxRadioButton* r = dynamic_cast<wxRadioButton*>(m_pWindow))
            r->SetValue(b->GetCheck() == BST_CHECKED);
        m_bSyncing = false;
    }
};

// Shows static controls as a text label, or as a thin line for the etched horizontal type. Nothing
// is bound here, since no user input goes back to the object.
class CWxStatic : public CWxControl {
public:
    using CWxControl::CWxControl;
    void Build(const CREATESTRUCT& cs) override
    {
        wxRect r = RectOf(cs);
        // The type is a number inside the masked bits, not a flag, so it is compared whole. The
        // line is drawn 2 high whatever height was asked for.
        if ((cs.style & SS_TYPEMASK) == SS_ETCHEDHORZ) {
            Attach(new wxStaticLine(ParentWindowOf(cs), wxID_ANY, r.GetPosition(), wxSize(r.GetWidth(), 2),
                                    wxLI_HORIZONTAL));
            Finish(cs);
            return;
        }
        // The low two bits tell left, centre and right apart. wxST_NO_AUTORESIZE below keeps the
        // label at its given size when the text changes later; otherwise it would shrink or grow
        // to fit, and centred or right-aligned text would shift.
        long align = (cs.style & 3) == SS_CENTER ? wxALIGN_CENTRE_HORIZONTAL : (cs.style & 3) == SS_RIGHT ? wxALIGN_RIGHT : 0;
        Attach(new wxStaticText(ParentWindowOf(cs), wxID_ANY, AfxToWx(cs.lpszName), r.GetPosition(), r.GetSize(),
                                align | wxST_NO_AUTORESIZE));
        Finish(cs);
    }
};

// ---- Edit ------------------------------------------------------------------------------------------------

class CWxEdit : public CWxControl {
public:
    using CWxControl::CWxControl;
    void Build(const CREATESTRUCT& cs) override
    {
        long style = 0;
        if (cs.style & ES_MULTILINE)
            style |= wxTE_MULTILINE;
        if (cs.style & ES_READONLY)
            style |= wxTE_READONLY;
        if (cs.style & ES_PASSWORD)
            style |= wxTE_PASSWORD;
        wxRect r = RectOf(cs);
        wxTextCtrl* t = new wxTextCtrl(ParentWindowOf(cs), wxID_ANY, AfxToWx(cs.lpszName), r.GetPosition(),
                                       r.GetSize(), style);
        Alive a = Flag();
        // Each edit by the user sends the whole text to the object, not just the difference. Skip
        // lets the toolkit's own handling go on.
        t->Bind(wxEVT_TEXT, [this, a](wxCommandEvent& e) {
            e.Skip();
            FromUser(a, [this](CWnd* p) {
                static_cast<CEdit*>(p)->TextFromUser(AfxFromWx(static_cast<wxTextCtrl*>(m_pWindow)->GetValue()));
            });
        });
        Attach(t);
        Finish(cs);
    }
    void SetText(const CString& text) override
    {
        wxTextCtrl* t = static_cast<wxTextCtrl*>(m_pWindow);
        wxString s = AfxToWx(text);
        // Equal text is not written again, because writing it would move the caret. During a user
        // edit m_bSyncing is set, so the object's echo of the same change stops here.
        if (t && !m_bSyncing && t->GetValue() != s) {
            m_bSyncing = true;
            // ChangeValue, unlike SetValue, sends no text event, so the object is not told of its
            // own change.
            t->ChangeValue(s);
            m_bSyncing = false;
        }
    }
    void SyncFromModel() override
    {
        CWnd* p = Object();
        wxTextCtrl* t = static_cast<wxTextCtrl*>(m_pWindow);
        if (!p || !t || m_bSyncing)
            return;
        CEdit* e = static_cast<CEdit*>(p);
        CString text;
        e->GetWindowText(text);
        // This has to come before m_bSyncing is set below, or SetText would return without
        // writing. It also has to precede the selection, since replacing the text resets it.
        SetText(text);
        t->SetEditable(!(e->GetStyle() & ES_READONLY));
        int a = 0, b = 0;
        e->GetSel(a, b);
        m_bSyncing = true;
        t->SetSelection(a, b);
        m_bSyncing = false;
    }
};

// ---- Combo boxes -------------------------------------------------------------------------------------------

class CWxOwnerDrawnCombo : public wxOwnerDrawnComboBox {
public:
    // Keeps the window handle, not a pointer to the object. Both callbacks look the object up
    // anew, so painting or measuring after its end finds nothing and falls back.
    CWxOwnerDrawnCombo(wxWindow* parent, const wxRect& r, HWND hWnd)
        : wxOwnerDrawnComboBox(parent, wxID_ANY, wxEmptyString, r.GetPosition(), r.GetSize(), 0, nullptr,
                               wxCB_READONLY),
          m_hWnd(hWnd)
    {
    }
    // Lets the object draw the item with its own drawing calls into a memory bitmap, then copies
    // the pixels to the toolkit's device context.
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override
    {
        CWnd* p = CWnd::FromHandle(m_hWnd);
        // wxNOT_FOUND arrives when the closed control has no selection; an empty rectangle could
        // not give a usable bitmap.
        if (!p || item == wxNOT_FOUND || rect.width <= 0 || rect.height <= 0)
            return;
        CComboBox* combo = static_cast<CComboBox*>(p);
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        {
            CBitmap bitmap;
            CDC mem;
            mem.CreateCompatibleDC(nullptr);
            bitmap.CreateBitmap(rect.width, rect.height, 1, 32, nullptr);
            CBitmap* pOld = mem.SelectObject(&bitmap);
            bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
            CBrush bk;
            bk.CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            // The object draws in coordinates that start at 0,0. An item at 5,40 of size 120 by 18
            // is drawn in 0,0,120,18, and the offset is added only when the finished bitmap is
            // placed.
            CRect all(0, 0, rect.width, rect.height);
            // The background is filled before DrawItem, so an override that draws just text or an
            // icon still gets the right colour behind it.
            mem.FillRect(&all, &bk);
            DRAWITEMSTRUCT dis{ODT_COMBOBOX, UINT(combo->GetDlgCtrlID()), UINT(item), ODA_DRAWENTIRE,
                               UINT((selected ? ODS_SELECTED : 0) | ((flags & wxODCB_PAINTING_CONTROL) ? ODS_COMBOBOXEDIT : 0)),
                               m_hWnd, mem.GetSafeHdc(), all, combo->GetItemData(item)};
            combo->DrawItem(&dis);
            // The bitmap is taken out of the device context before its pixels are read, and before
            // both objects end with this block.
            mem.SelectObject(pOld);
            AfxGetBitmapPixels(bitmap, px, w, h);
        }
        dc.DrawBitmap(AfxPixelsToBitmap(px, w, h), rect.x, rect.y);
    }
    // The object's stored item height goes in as the starting value and MeasureItem may replace
    // it. A result of 0, or a missing object, gives 18.
    wxCoord OnMeasureItem(size_t item) const override
    {
        CWnd* p = CWnd::FromHandle(m_hWnd);
        if (!p)
            return 18;
        CComboBox* combo = static_cast<CComboBox*>(p);
        MEASUREITEMSTRUCT mis{ODT_COMBOBOX, UINT(combo->GetDlgCtrlID()), UINT(item), 0,
                              UINT(combo->GetItemHeight(int(item))), combo->GetItemData(int(item))};
        combo->MeasureItem(&mis);
        return wxCoord(mis.itemHeight ? mis.itemHeight : 18);
    }

private:
    HWND m_hWnd;
};

// Uses one of three widgets: an owner-drawn combo, a plain choice for the list-only type, or an
// editable combo. Later code tells them apart by dynamic_cast, as m_pWindow has just the base
// type.
class CWxCombo : public CWxControl {
public:
    using CWxControl::CWxControl;
    void Build(const CREATESTRUCT& cs) override
    {
        CComboBox* c = static_cast<CComboBox*>(m_pWnd);
        wxWindow* parent = ParentWindowOf(cs);
        wxRect r = RectOf(cs);
        // The requested height includes the dropped list, so a combo created 200 high gets a field
        // of 32.
        r.height = std::min(r.height, 32); // the list part drops down on its own
        Alive a = Flag();
        if (cs.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            Attach(new CWxOwnerDrawnCombo(parent, r, m_hWnd));
        } else if ((cs.style & 3) == CBS_DROPDOWNLIST) {
            Attach(new wxChoice(parent, wxID_ANY, r.GetPosition(), r.GetSize()));
        } else {
            wxComboBox* box = new wxComboBox(parent, wxID_ANY, wxEmptyString, r.GetPosition(), r.GetSize());
            box->Bind(wxEVT_TEXT, [this, a](wxCommandEvent& e) {
                e.Skip();
                FromUser(a, [this](CWnd* p) {
                    static_cast<CComboBox*>(p)->TextFromUser(AfxFromWx(static_cast<wxComboBox*>(m_pWindow)->GetValue()));
                });
            });
            Attach(box);
        }
        auto onSelect = [this, a](wxCommandEvent& e) {
            e.Skip();
            FromUser(a, [&e](CWnd* p) { static_cast<CComboBox*>(p)->SelectFromUser(e.GetSelection()); });
        };
        // The choice widget reports a selection with the first event and the two combo widgets
        // with the second. Binding both lets one handler serve all three; it must follow the
        // Attach calls above, which supply m_pWindow.
        m_pWindow->Bind(wxEVT_CHOICE, onSelect);
        m_pWindow->Bind(wxEVT_COMBOBOX, onSelect);
        (void)c;
        Finish(cs);
    }
    void SyncFromModel() override
    {
        CWnd* p = Object();
        wxItemContainer* items = dynamic_cast<wxItemContainer*>(m_pWindow);
        if (!p || !items || m_bSyncing)
            return;
        CComboBox* c = static_cast<CComboBox*>(p);
        m_bSyncing = true;
        wxArrayString strings;
        for (int i = 0; i < c->GetCount(); ++i) {
            CString s;
            c->GetLBText(i, s);
            strings.Add(AfxToWx(s));
        }
        // The items are replaced only when they differ, because Clear also drops the selection.
        // The current index is therefore set after this step.
        if (items->GetStrings() != strings) {
            items->Clear();
            if (!strings.IsEmpty())
                items->Append(strings);
        }
        if (wxChoice* ch = dynamic_cast<wxChoice*>(m_pWindow))
            ch->SetSelection(c->GetCurSel());
        else if (wxOwnerDrawnComboBox* od = dynamic_cast<wxOwnerDrawnComboBox*>(m_pWindow))
            od->SetSelection(c->GetCurSel());
        else if (wxComboBox* box = dynamic_cast<wxComboBox*>(m_pWindow)) {
            CString text;
            c->GetWindowText(text);
            if (box->GetValue() != AfxToWx(text))
                box->ChangeValue(AfxToWx(text));
        }
        m_bSyncing = false;
    }
    void SetText(const CString&) override
    {
        if (!m_bSyncing)
            SyncFromModel();
    }
};

// ---- Spin, slider, progress --------------------------------------------------------------------------------

class CWxSpin : public CWxControl {
public:
    using CWxControl::CWxControl;
    // The button serves as a pair of arrows. Its own position is not used: both handlers veto the
    // step and pass just +1 or -1 to the object.
    void Build(const CREATESTRUCT& cs) override
    {
        wxRect r = RectOf(cs);
        wxSpinButton* s = new wxSpinButton(ParentWindowOf(cs), wxID_ANY, r.GetPosition(), r.GetSize(),
                                           (cs.style & UDS_HORZ) ? wxSP_HORIZONTAL : wxSP_VERTICAL);
        // A range on both sides of zero leaves room for a step either way. With a lower limit of
        // 0, a widget resting at 0 would have no downward step to report.
        s->SetRange(-1000000, 1000000);
        Alive a = Flag();
        // The object decides the new position; the widget only reports the direction.
        s->Bind(wxEVT_SPIN_UP, [this, a](wxSpinEvent& e) { e.Veto(); if (*a) Delta(1); });
        s->Bind(wxEVT_SPIN_DOWN, [this, a](wxSpinEvent& e) { e.Veto(); if (*a) Delta(-1); });
        Attach(s);
        Finish(cs);
    }
    void Delta(int d)
    {
        if (CWnd* p = Object())
            static_cast<CSpinButtonCtrl*>(p)->DeltaFromUser(d);
    }
};

// Reports the slider's new position to the object and copies range and position back. m_bSyncing
// is not set while the object handles a move, so it can still correct the widget at once.
class CWxSlider : public CWxControl {
public:
    using CWxControl::CWxControl;
    void Build(const CREATESTRUCT& cs) override
    {
        wxRect r = RectOf(cs);
        wxSlider* s = new wxSlider(ParentWindowOf(cs), wxID_ANY, 0, 0, 100, r.GetPosition(), r.GetSize(),
                                   (cs.style & TBS_VERT) ? wxSL_VERTICAL : wxSL_HORIZONTAL);
        Alive a = Flag();
        s->Bind(wxEVT_SLIDER, [this, a](wxCommandEvent& e) {
            if (!*a || m_bSyncing)
                return;
            if (CWnd* p = Object())
                static_cast<CSliderCtrl*>(p)->PosFromUser(e.GetInt());
        });
        Attach(s);
        Finish(cs);
    }
    void SyncFromModel() override
    {
        CWnd* p = Object();
        wxSlider* s = static_cast<wxSlider*>(m_pWindow);
        if (!p || !s)
            return;
        CSliderCtrl* c = static_cast<CSliderCtrl*>(p);
        int lo = 0, hi = 0;
        c->GetRange(lo, hi);
        m_bSyncing = true;
        // The range is set before the value, since the widget limits a value to its current range.
        // An empty range is widened by one: 5 to 5 becomes 5 to 6.
        s->SetRange(lo, std::max(hi, lo + 1));
        s->SetValue(c->GetPos());
        m_bSyncing = false;
    }
};

// Shows progress one way, from object to widget; there are no events to hand back.
class CWxProgress : public CWxControl {
public:
    using CWxControl::CWxControl;
    void Build(const CREATESTRUCT& cs) override
    {
        wxRect r = RectOf(cs);
        Attach(new wxGauge(ParentWindowOf(cs), wxID_ANY, 100, r.GetPosition(), r.GetSize()));
        Finish(cs);
    }
    void SyncFromModel() override
    {
        CWnd* p = Object();
        wxGauge* g = static_cast<wxGauge*>(m_pWindow);
        if (!p || !g)
            return;
        CProgressCtrl* c = static_cast<CProgressCtrl*>(p);
        int lo = 0, hi = 0;
        c->GetRange(lo, hi);
        // The gauge counts from 0, so the lower bound is subtracted. A range of 50 to 150 with
        // position 75 becomes range 100 and value 25. Equal bounds give a range of 1, and the
        // value is clamped to the same limit.
        g->SetRange(std::max(hi - lo, 1));
        g->SetValue(std::clamp(c->GetPos() - lo, 0, std::max(hi - lo, 1)));
    }
};

// ---- Tree ------------------------------------------------------------------------------------------------------

class CWxTreeData : public wxTreeItemData {
public:
    // Stored with each widget item as the way back to the object's handle. The toolkit tree owns
    // this data and deletes it with the item.
    explicit CWxTreeData(HTREEITEM h) : m_h(h) {}
    HTREEITEM m_h;
};

// Mirrors the object's tree item by item. m_ids leads from an object handle to a widget item and
// CWxTreeData leads back, so both must be kept in step. m_pTree is held apart from the window
// object because for a tree view the two differ.
class CWxTree : public CWxWnd, public CTreeCtrlBackend {
public:
    CWxTree(CWnd* pWnd, const CREATESTRUCT& cs, CTreeCtrl* pTree) : CWxWnd(pWnd, cs), m_pTree(pTree) {}
    // SetImageList leaves ownership with the caller, so the list is deleted here.
    ~CWxTree() override { delete m_pImages; }

    void Build(const CREATESTRUCT& cs) override
    {
        // The object may have several top-level items while the widget has one root, so they are
        // placed under a root that is not shown.
        long style = wxTR_HIDE_ROOT | wxTR_SINGLE;
        if (cs.style & TVS_HASBUTTONS)
            style |= wxTR_HAS_BUTTONS;
        if (cs.style & TVS_LINESATROOT)
            style |= wxTR_LINES_AT_ROOT;
        // This test is inverted: the widget draws lines unless told not to, whereas the object's
        // style asks for them.
        if (!(cs.style & TVS_HASLINES))
            style |= wxTR_NO_LINES;
        if (cs.style & TVS_EDITLABELS)
            style |= wxTR_EDIT_LABELS;
        wxRect r = RectOf(cs);
        wxTreeCtrl* t = new wxTreeCtrl(ParentWindowOf(cs), wxID_ANY, r.GetPosition(), r.GetSize(), style);
        m_root = t->AddRoot("");
        Attach(t);
        Alive a = AliveFlags()[this];
        t->Bind(wxEVT_TREE_SEL_CHANGING, [this, a](wxTreeEvent& e) { if (*a) OnSelChanging(e); });
        t->Bind(wxEVT_TREE_ITEM_EXPANDING, [this, a](wxTreeEvent& e) { if (*a) OnExpanding(e, TRUE); });
        t->Bind(wxEVT_TREE_ITEM_COLLAPSING, [this, a](wxTreeEvent& e) { if (*a) OnExpanding(e, FALSE); });
        BindCommon();
        if (!(cs.style & WS_VISIBLE))
            t->Hide();
        // Items the object had before the window existed.
        ImageListChanged();
        // The image list is loaded before this loop, because ItemInserted gives an item no image
        // while the list is missing or empty. The selection is set afterwards, once the items are
        // in m_ids.
        for (HTREEITEM h = m_pTree->GetRootItem(); h; h = m_pTree->GetNextSiblingItem(h))
            AddSubtree(h);
        if (HTREEITEM sel = m_pTree->GetSelectedItem())
            SelectionChanged(sel);
    }

    wxTreeCtrl* Tree() const { return static_cast<wxTreeCtrl*>(m_pWindow); }

    // The parent goes in before its children, since ItemInserted looks up the parent's widget item
    // in m_ids.
    void AddSubtree(HTREEITEM h)
    {
        ItemInserted(h);
        for (HTREEITEM c = m_pTree->GetChildItem(h); c; c = m_pTree->GetNextSiblingItem(c))
            AddSubtree(c);
    }

    // Adds one item at the place it has in the object. If the parent has no valid widget item,
    // nothing is inserted.
    void ItemInserted(HTREEITEM hItem) override
    {
        if (!Tree())
            return;
        HTREEITEM hParent = m_pTree->GetParentItem(hItem);
        wxTreeItemId parent = hParent ? m_ids[hParent] : m_root;
        if (!parent.IsOk())
            return;
        // Counts just those earlier siblings that are already mirrored. With A, B and C in the
        // object and B not yet in m_ids, C gets index 1, which is right after A in the widget.
        size_t index = 0;
        for (HTREEITEM s = m_pTree->GetChildItem(hParent ? hParent : TVI_ROOT); s && s != hItem;
             s = m_pTree->GetNextSiblingItem(s))
            if (m_ids.count(s))
                ++index;
        int img = 0, sel = 0;
        m_pTree->GetItemImage(hItem, img, sel);
        // Without a filled image list the index -1 is used, which the toolkit takes as no image.
        bool images = m_pImages && m_pImages->GetImageCount() > 0;
        // Inserting can make the widget send events of its own; the flag makes the selection and
        // expansion handlers ignore them.
        m_bSyncing = true;
        wxTreeItemId id = Tree()->InsertItem(parent, index, AfxToWx(m_pTree->GetItemText(hItem)),
                                             images ? img : -1, images ? sel : -1, new CWxTreeData(hItem));
        if (m_pTree->GetItemState(hItem, TVIS_BOLD))
            Tree()->SetItemBold(id);
        m_bSyncing = false;
        m_ids[hItem] = id;
    }

    // Removes a whole subtree from m_ids by walking the object's child links, so it must run while
    // the object still has those items.
    void Forget(HTREEITEM h)
    {
        for (HTREEITEM c = m_pTree->GetChildItem(h); c; c = m_pTree->GetNextSiblingItem(c))
            Forget(c);
        m_ids.erase(h);
    }

    void ItemDeleting(HTREEITEM hItem) override
    {
        auto it = m_ids.find(hItem);
        if (it == m_ids.end() || !Tree())
            return;
        wxTreeItemId id = it->second;
        // The map is cleared of the subtree first; the widget's Delete then removes the children
        // together with the item. The id was copied above because this call erases the entry that
        // held it.
        Forget(hItem);
        m_bSyncing = true;
        Tree()->Delete(id);
        m_bSyncing = false;
    }

    void ItemChanged(HTREEITEM hItem) override
    {
        auto it = m_ids.find(hItem);
        if (it == m_ids.end() || !Tree())
            return;
        int img = 0, sel = 0;
        m_pTree->GetItemImage(hItem, img, sel);
        bool images = m_pImages && m_pImages->GetImageCount() > 0;
        Tree()->SetItemText(it->second, AfxToWx(m_pTree->GetItemText(hItem)));
        Tree()->SetItemImage(it->second, images ? img : -1, wxTreeItemIcon_Normal);
        Tree()->SetItemImage(it->second, images ? sel : -1, wxTreeItemIcon_Selected);
        Tree()->SetItemBold(it->second, m_pTree->GetItemState(hItem, TVIS_BOLD) != 0);
    }

    // Shows the object's selection. A null or unknown handle clears the widget's selection. The
    // flag matters here: without it OnSelChanging would veto this change and ask the object again.
    void SelectionChanged(HTREEITEM hItem) override
    {
        if (!Tree())
            return;
        m_bSyncing = true;
        auto it = hItem ? m_ids.find(hItem) : m_ids.end();
        if (it != m_ids.end())
            Tree()->SelectItem(it->second);
        else
            Tree()->UnselectAll();
        m_bSyncing = false;
    }

    void ExpandChanged(HTREEITEM hItem, BOOL bExpanded) override
    {
        auto it = m_ids.find(hItem);
        if (it == m_ids.end() || !Tree())
            return;
        // Stops OnExpanding from treating this as a user action, which would call the object again
        // from within its own notification.
        m_bSyncing = true;
        if (bExpanded)
            Tree()->Expand(it->second);
        else
            Tree()->Collapse(it->second);
        m_bSyncing = false;
    }

    void ImageListChanged() override
    {
        if (!Tree())
            return;
        delete m_pImages;
        // A missing object list gives nullptr, which takes the images off the widget. Items keep
        // the indexes they were given, so they are not renumbered here.
        m_pImages = MakeImageList(m_pTree->GetImageList(TVSIL_NORMAL));
        Tree()->SetImageList(m_pImages);
    }

    void EnsureVisible(HTREEITEM hItem) override
    {
        auto it = m_ids.find(hItem);
        if (it != m_ids.end() && Tree())
            Tree()->EnsureVisible(it->second);
    }

    // Once the map is empty, later item notifications find nothing to act on. The image list is
    // detached before the base class ends the window, because this class frees it and the widget
    // must not hold on to it.
    void Destroy() override
    {
        m_ids.clear();
        if (Tree())
            Tree()->SetImageList(nullptr);
        CWxWnd::Destroy();
    }

private:
    // Gives nullptr for the hidden root, for an invalid id and for an item whose handle the object
    // no longer recognises, so callers get either a live handle or none.
    HTREEITEM HandleOf(const wxTreeItemId& id) const
    {
        if (!id.IsOk() || !Tree() || id == m_root)
            return nullptr;
        CWxTreeData* d = static_cast<CWxTreeData*>(Tree()->GetItemData(id));
        return d && m_pTree->IsValidItem(d->m_h) ? d->m_h : nullptr;
    }

    // Vetoes the widget's own change, lets the object select, then shows whatever the object ended
    // up with. SelectionChanged runs under m_bSyncing, so the event it causes returns early and is
    // not vetoed.
    void OnSelChanging(wxTreeEvent& e)
    {
        if (m_bSyncing)
            return;
        HTREEITEM h = HandleOf(e.GetItem());
        CWnd* p = Object();
        if (!p)
            return;
        // The object decides; the widget shows what it decided.
        e.Veto();
        // Selecting can run code that destroys the window. The saved handle is looked up before
        // any member is touched again.
        HWND hWnd = m_hWnd;
        m_pTree->SelectFromUser(h, TVC_BYMOUSE);
        if (CWnd::FromHandle(hWnd) == p)
            SelectionChanged(m_pTree->GetSelectedItem());
    }

    void OnExpanding(wxTreeEvent& e, BOOL bExpand)
    {
        if (m_bSyncing)
            return;
        HTREEITEM h = HandleOf(e.GetItem());
        if (!h || !Object())
            return;
        // Unlike a selection, the widget carries out the expansion itself unless the object
        // refuses. No member is used after this call.
        if (!m_pTree->ExpandFromUser(h, bExpand))
            e.Veto();
    }

    CTreeCtrl* m_pTree;
    wxTreeItemId m_root;
    // Holds the mirrored items, keyed by the object's handle. Entries leave in ItemDeleting,
    // before the widget item is deleted, and in Destroy.
    std::unordered_map<HTREEITEM, wxTreeItemId> m_ids;
    wxImageList* m_pImages = nullptr;
};

// ---- List ------------------------------------------------------------------------------------------------------

class CWxList : public CWxControl {
public:
    using CWxControl::CWxControl;
    // The widget only borrows both image lists, so they are freed here.
    ~CWxList() override
    {
        delete m_pNormal;
        delete m_pSmall;
    }
    void Build(const CREATESTRUCT& cs) override
    {
        wxRect r = RectOf(cs);
        Attach(new wxListCtrl(ParentWindowOf(cs), wxID_ANY, r.GetPosition(), r.GetSize(), ListStyle(DWORD(cs.style))));
        Alive a = Flag();
        // Selecting an item from code sends this event too. SyncFromModel does so under
        // m_bSyncing, and the test keeps such selections from reaching the object as user input.
        m_pWindow->Bind(wxEVT_LIST_ITEM_SELECTED, [this, a](wxListEvent& e) {
            if (*a && !m_bSyncing)
                if (CWnd* p = Object())
                    static_cast<CListCtrl*>(p)->SelectFromUser(int(e.GetIndex()), FALSE);
        });
        m_pWindow->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this, a](wxListEvent& e) {
            if (*a && !m_bSyncing)
                if (CWnd* p = Object())
                    static_cast<CListCtrl*>(p)->ClickFromUser(int(e.GetIndex()), TRUE);
        });
        m_pWindow->Bind(wxEVT_LIST_COL_CLICK, [this, a](wxListEvent& e) {
            if (*a && !m_bSyncing)
                if (CWnd* p = Object())
                    static_cast<CListCtrl*>(p)->ColumnClickFromUser(e.GetColumn());
        });
        Finish(cs);
    }
    // Used both at creation and on each sync, so a later change of view type follows the same
    // mapping. The type is one value within the mask, hence the switch; anything not listed
    // becomes the icon view.
    static long ListStyle(DWORD s)
    {
        long style = 0;
        switch (s & LVS_TYPEMASK) {
        case LVS_REPORT: style = wxLC_REPORT; break;
        case LVS_SMALLICON: style = wxLC_SMALL_ICON; break;
        case LVS_LIST: style = wxLC_LIST; break;
        default: style = wxLC_ICON; break;
        }
        if (s & LVS_SINGLESEL)
            style |= wxLC_SINGLE_SEL;
        if (s & LVS_NOCOLUMNHEADER)
            style |= wxLC_NO_HEADER;
        return style;
    }
    void SyncFromModel() override
    {
        CWnd* p = Object();
        wxListCtrl* l = static_cast<wxListCtrl*>(m_pWindow);
        if (!p || !l || m_bSyncing)
            return;
        CListCtrl* c = static_cast<CListCtrl*>(p);
        m_bSyncing = true;
        // Replaces just the view type, single-selection and header bits and keeps the widget's
        // other style bits. The old type has to be masked out, or two view types would be set
        // together.
        l->SetWindowStyleFlag(ListStyle(c->GetStyle()) | (l->GetWindowStyleFlag() & ~long(wxLC_MASK_TYPE | wxLC_SINGLE_SEL | wxLC_NO_HEADER)));
        // The list is rebuilt from nothing on each sync: columns and items go here, and are added
        // again below from the object.
        l->ClearAll();
        delete m_pNormal;
        delete m_pSmall;
        m_pNormal = MakeImageList(c->GetImageList(LVSIL_NORMAL));
        m_pSmall = MakeImageList(c->GetImageList(LVSIL_SMALL));
        l->SetImageList(m_pNormal, wxIMAGE_LIST_NORMAL);
        l->SetImageList(m_pSmall, wxIMAGE_LIST_SMALL);
        bool report = (c->GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
        // Columns exist only in the report view, and they must be in place before the items'
        // further texts are set.
        if (report)
            for (int i = 0; i < c->GetColumnCount(); ++i)
                l->InsertColumn(i, AfxToWx(c->GetColumnText(i)), wxLIST_FORMAT_LEFT, c->GetColumnWidth(i));
        for (int i = 0; i < c->GetItemCount(); ++i) {
            l->InsertItem(i, AfxToWx(c->GetItemText(i, 0)), c->GetItemImage(i));
            // Column 0 is the item's own label, set on insertion, so further texts start at 1;
            // with three columns k runs over 1 and 2.
            if (report)
                for (int k = 1; k < c->GetColumnCount(); ++k)
                    l->SetItem(i, k, AfxToWx(c->GetItemText(i, k)));
            if (c->GetItemState(i, LVIS_SELECTED))
                l->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        }
        m_bSyncing = false;
    }

private:
    wxImageList* m_pNormal = nullptr;
    wxImageList* m_pSmall = nullptr;
};

} // namespace

// Picks the backend by runtime class, derived classes included, and the first match wins. Each
// backend casts its object to the class tested here, so a wrong pairing would break those casts.
// Other windows are offered to the property grid backend and then to the bars; if neither takes
// the window, the result is nullptr.
CWxWnd* AfxCreateWxControlBackend(CWnd* pWnd, const CREATESTRUCT& cs)
{
    CWxWnd* b = nullptr;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CTreeView)))
        b = new CWxTree(pWnd, cs, &static_cast<CTreeView*>(pWnd)->GetTreeCtrl());
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CTreeCtrl)))
        b = new CWxTree(pWnd, cs, static_cast<CTreeCtrl*>(pWnd));
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CButton)))
        b = new CWxButton(pWnd, cs);
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CStatic)))
        b = new CWxStatic(pWnd, cs);
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CEdit)))
        b = new CWxEdit(pWnd, cs);
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CComboBox)))
        b = new CWxCombo(pWnd, cs);
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CSpinButtonCtrl)))
        b = new CWxSpin(pWnd, cs);
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CSliderCtrl)))
        b = new CWxSlider(pWnd, cs);
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CProgressCtrl)))
        b = new CWxProgress(pWnd, cs);
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CListCtrl)))
        b = new CWxList(pWnd, cs);
    else if (!(b = AfxCreateWxPropertyGridBackend(pWnd, cs)))
        b = AfxCreateWxBarBackend(pWnd, cs);
    // Build is a separate step after construction because it is virtual, and a call from the base
    // constructor would not reach the derived class.
    if (b)
        b->Build(cs);
    return b;
}
