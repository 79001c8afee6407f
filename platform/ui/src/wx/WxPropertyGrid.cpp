// The property grid's window: a wxPropertyGrid rebuilt from the model whenever its
// items change; edits go back to the model, which writes the bound members.
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include <vector>

#include "WxBackend.h"
#include "uictl/PropertyGrid.h"

namespace {

class CWxPropertyGrid : public CWxWnd, public CControlBackend {
public:
    using CWxWnd::CWxWnd;

    void Build(const CREATESTRUCT& cs) override
    {
        wxWindow* parent = ParentWindowOf(cs);
        wxPropertyGrid* grid = new wxPropertyGrid(parent, wxID_ANY, wxPoint(cs.x, cs.y),
                                                  wxSize(std::max(cs.cx, 1), std::max(cs.cy, 1)),
                                                  wxPG_SPLITTER_AUTO_CENTER | wxPG_BOLD_MODIFIED | wxBORDER_SUNKEN);
        // Yes/no values read as the system's texts do.
        wxPropertyGrid::SetBoolChoices(AfxToWx("Да"), AfxToWx("Нет"));
        // An item's description shows when the pointer rests on it.
        grid->SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
        Attach(grid);
        Alive a = AliveFlags()[this];
        grid->Bind(wxEVT_PG_CHANGED, [this, a](wxPropertyGridEvent& e) {
            if (*a && !m_bSyncing)
                OnChanged(e);
        });
        BindCommon();
        if (!(cs.style & WS_VISIBLE))
            grid->Hide();
        SyncFromModel();
    }

    void SyncFromModel() override
    {
        CPropertyGridCtrl* p = Model();
        wxPropertyGrid* grid = static_cast<wxPropertyGrid*>(m_pWindow);
        if (!p || !grid)
            return;
        // The grid is not rebuilt under its own change event: the edited value is
        // shown again as the item made it once the event is over.
        if (m_nChanging >= 0) {
            m_bShowAgain = true;
            return;
        }
        m_bSyncing = true;
        grid->Freeze();
        grid->Clear();
        m_props.assign(size_t(p->GetItemCount()), nullptr);
        for (int c = 0; c < p->GetCategoryCount(); ++c) {
            wxPGProperty* cat = grid->Append(new wxPropertyCategory(AfxToWx(p->GetCategoryName(c)),
                                                                    wxString::Format("c%d", c)));
            for (int i = 0; i < p->GetItemCount(); ++i) {
                const CPropertyGridCtrl::Item& item = p->GetItem(i);
                if (item.nCategory != c)
                    continue;
                wxString label = AfxToWx(item.strName);
                wxString name = wxString::Format("i%d", i);
                wxPGProperty* prop = nullptr;
                switch (item.nKind) {
                case CPropertyGridCtrl::kindNumber:
                    prop = new wxIntProperty(label, name, *item.pInt);
                    break;
                case CPropertyGridCtrl::kindBool:
                    prop = BoolProperty(label, name, item);
                    break;
                case CPropertyGridCtrl::kindText:
                    prop = new wxStringProperty(label, name, AfxToWx(*item.pText));
                    break;
                case CPropertyGridCtrl::kindColor:
                    prop = new wxColourProperty(label, name,
                                                wxColour(GetRValue(*item.pColor), GetGValue(*item.pColor),
                                                         GetBValue(*item.pColor)));
                    break;
                case CPropertyGridCtrl::kindItem:
                    prop = new wxStringProperty(label, name, AfxToWx(item.pObject->GetValue()));
                    break;
                }
                prop->SetHelpString(AfxToWx(item.strDescription));
                grid->AppendIn(cat, prop);
                bool bTyped = item.nKind == CPropertyGridCtrl::kindNumber || item.nKind == CPropertyGridCtrl::kindText ||
                              item.nKind == CPropertyGridCtrl::kindItem;
                if (item.bReadOnly || (bTyped && !(item.nFlags & PGF_HASEDIT)))
                    prop->ChangeFlag(wxPG_PROP_READONLY, true);
                m_props[size_t(i)] = prop;
            }
            if (!p->IsExpanded(c))
                grid->Collapse(cat);
        }
        grid->Thaw();
        m_bSyncing = false;
    }

private:
    // Yes/no values read as the item's texts; the toolkit's own yes/no labels
    // are shared by all grids, so other texts are a choice of two.
    static wxPGProperty* BoolProperty(const wxString& label, const wxString& name, const CPropertyGridCtrl::Item& item)
    {
        if (item.strTrue == "Да" && item.strFalse == "Нет") {
            wxPGProperty* prop = new wxBoolProperty(label, name, *item.pInt != 0);
            prop->SetAttribute(wxPG_BOOL_USE_CHECKBOX, false);
            return prop;
        }
        wxPGChoices choices;
        choices.Add(AfxToWx(item.strTrue), 1);
        choices.Add(AfxToWx(item.strFalse), 0);
        return new wxEnumProperty(label, name, choices, *item.pInt != 0 ? 1 : 0);
    }

    CPropertyGridCtrl* Model() const
    {
        CWnd* p = Object();
        return p ? static_cast<CPropertyGridCtrl*>(p) : nullptr;
    }

    void OnChanged(wxPropertyGridEvent& e)
    {
        CPropertyGridCtrl* p = Model();
        if (!p)
            return;
        for (size_t i = 0; i < m_props.size(); ++i) {
            if (m_props[i] != e.GetProperty())
                continue;
            const CPropertyGridCtrl::Item& item = p->GetItem(int(i));
            wxVariant v = e.GetProperty()->GetValue();
            m_bSyncing = true;
            m_nChanging = int(i);
            HWND h = m_hWnd;
            if (item.nKind == CPropertyGridCtrl::kindText || item.nKind == CPropertyGridCtrl::kindItem) {
                p->TextValueFromUser(int(i), AfxFromWx(v.GetString()));
            } else if (item.nKind == CPropertyGridCtrl::kindColor) {
                wxColour c;
                c << v;
                p->ColorFromUser(int(i), RGB(c.Red(), c.Green(), c.Blue()));
            } else if (item.nKind == CPropertyGridCtrl::kindBool) {
                p->NumberFromUser(int(i), (v.GetType() == "bool" ? v.GetBool() : v.GetLong() != 0) ? 1 : 0);
            } else {
                p->NumberFromUser(int(i), int(v.GetLong()));
            }
            if (CWnd::FromHandle(h) != p)
                return;
            m_bSyncing = false;
            m_nChanging = -1;
            if (m_bShowAgain) {
                m_bShowAgain = false;
                Alive a = AliveFlags()[this];
                m_pWindow->CallAfter([this, a]() {
                    if (*a)
                        SyncFromModel();
                });
            }
            return;
        }
    }

    std::vector<wxPGProperty*> m_props;
    int m_nChanging = -1;      // the item whose change event is running
    bool m_bShowAgain = false; // the model changed during it
};

} // namespace

CWxWnd* AfxCreateWxPropertyGridBackend(CWnd* pWnd, const CREATESTRUCT& cs)
{
    if (!pWnd->IsKindOf(RUNTIME_CLASS(CPropertyGridCtrl)))
        return nullptr;
    CWxWnd* b = new CWxPropertyGrid(pWnd, cs);
    return b;
}
