// Backends of the control bars: a toolbar and a status bar laid out by their frame.
#include <dlfcn.h>

#include <algorithm>
#include <vector>

#include "WxBackend.h"
#include "uictl/StatusBar.h"
#include "uictl/ToolBar.h"

namespace {

// The toolkit's theme pads tool buttons for large icons; a bar of 16 x 15 images
// is as tall as the frame lays it out only with smaller padding. The style sheet
// is given through the toolkit library the process has loaded already.
void UseCompactToolBars()
{
    static bool done = false;
    if (done)
        return;
    // Set before the lookups, so the attempt is made once per process even if it fails.
    done = true;
    typedef void* (*NewProvider)();
    typedef int (*LoadData)(void*, const char*, long, void**);
    typedef void* (*DefaultScreen)();
    typedef void (*AddProvider)(void*, void*, unsigned);
    // dlsym returns untyped addresses, so the typedefs above must match the C functions exactly;
    // the compiler cannot check them.
    NewProvider newProvider = reinterpret_cast<NewProvider>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
    LoadData loadData = reinterpret_cast<LoadData>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
    DefaultScreen screen = reinterpret_cast<DefaultScreen>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    AddProvider add = reinterpret_cast<AddProvider>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
    // If a function is missing or there is no screen, the bars keep the theme's padding.
    if (!newProvider || !loadData || !screen || !add || !screen())
        return;
    static const char css[] = "toolbar { padding: 1px 2px; min-height: 0; }"
                              " toolbar toolbutton button { padding: 2px 3px; min-height: 0; min-width: 0; }"
                              " toolbar separator { margin: 0 3px; }";
    void* provider = newProvider();
    // The length -1 tells GTK that the text ends at its null character.
    if (loadData(provider, css, -1, nullptr))
        add(screen(), provider, 800); // GTK_STYLE_PROVIDER_PRIORITY_USER
}

// What a toolbar is made of; when it changes, the tools are made again.
struct ToolShape {
    UINT nID;
    bool bCheck;
    int iImage;
    // SyncFromModel compares whole vectors of these to decide on a rebuild, so a new field that
    // affects how a tool is made must be compared here too.
    bool operator==(const ToolShape& o) const { return nID == o.nID && bCheck == o.bCheck && iImage == o.iImage; }
};

class CWxToolBar : public CWxWnd, public CControlBackend {
public:
    using CWxWnd::CWxWnd;

    void Build(const CREATESTRUCT& cs) override
    {
        UseCompactToolBars();
        wxWindow* parent = ParentWindowOf(cs);
        long style = wxTB_HORIZONTAL | wxTB_NODIVIDER;
        if (cs.style & 0x0800) // TBSTYLE_FLAT
            style |= wxTB_FLAT;
        // Sizes are raised to at least 1, since wxWidgets reads -1 as a request for the default
        // size.
        wxToolBar* tb = new wxToolBar(parent, wxID_ANY, wxPoint(cs.x, cs.y),
                                      wxSize(std::max(cs.cx, 1), std::max(cs.cy, 1)), style);
        Attach(tb);
        // The handlers keep their own copy of the flag and test it before they use this, because
        // an event may still arrive when the backend is no longer alive.
        Alive a = AliveFlags()[this];
        // Clicks go to the object, which sends the command; the frame must not see the event again.
        tb->Bind(wxEVT_TOOL, [this, a](wxCommandEvent& e) {
            if (!*a) {
                e.Skip();
                return;
            }
            if (CToolBar* p = Bar())
                p->ClickFromUser(p->CommandToIndex(UINT(e.GetId())));
        });
        tb->Bind(wxEVT_TOOL_ENTER, [this, a](wxCommandEvent& e) {
            if (!*a)
                return;
            // A negative selection means that the mouse has left the tools and is passed on as -1;
            // otherwise it is a command id, which the object needs as an index.
            if (CToolBar* p = Bar())
                p->HoverFromUser(e.GetSelection() < 0 ? -1 : p->CommandToIndex(UINT(e.GetSelection())));
        });
        if (!(cs.style & WS_VISIBLE))
            tb->Hide();
        // Comes last, as it fills the toolbar through m_pWindow.
        SyncFromModel();
    }

    void SetText(const CString&) override {}

    // Brings the widget in line with the CToolBar. Tools are made again only if an id, check
    // style, image index or the image size differs; enabled and checked states are set each time
    // on the existing tools.
    void SyncFromModel() override
    {
        CToolBar* p = Bar();
        wxToolBar* tb = dynamic_cast<wxToolBar*>(m_pWindow);
        if (!p || !tb)
            return;
        std::vector<ToolShape> shape;
        for (int i = 0; i < p->GetCount(); ++i)
            shape.push_back({p->GetItemID(i), (p->GetButtonStyle(i) & TBBS_CHECKBOX) != 0, p->GetButtonImage(i)});
        if (shape != m_shape || p->GetImageSize() != m_sizeImage)
            Rebuild(p, tb, shape);
        for (int i = 0; i < p->GetCount(); ++i) {
            UINT nID = p->GetItemID(i);
            // A separator was added without an id, so there is no tool to enable or toggle.
            if (nID == ID_SEPARATOR)
                continue;
            UINT s = p->GetButtonStyle(i);
            tb->EnableTool(int(nID), !(s & TBBS_DISABLED));
            // Only tools made as wxITEM_CHECK can be toggled, and Rebuild makes them so by this
            // same style bit.
            if (s & TBBS_CHECKBOX)
                tb->ToggleTool(int(nID), (s & TBBS_CHECKED) != 0);
        }
    }

private:
    CToolBar* Bar() const
    {
        CWnd* p = Object();
        // The cast is unchecked and relies on AfxCreateWxBarBackend, which makes this class only
        // for a CToolBar.
        return p ? static_cast<CToolBar*>(p) : nullptr;
    }

    // The shape must come from the same bar with its present count, because one index i is used
    // for both. It is stored first, so the next sync compares against what is built here.
    void Rebuild(CToolBar* p, wxToolBar* tb, const std::vector<ToolShape>& shape)
    {
        m_shape = shape;
        m_sizeImage = p->GetImageSize();
        tb->ClearTools();
        CSize image = p->GetImageSize();
        // The bitmap size has to be set before the tools are added.
        tb->SetToolBitmapSize(wxSize(image.cx, image.cy));
        bool tips = (p->GetBarStyle() & CBRS_TOOLTIPS) != 0;
        for (int i = 0; i < p->GetCount(); ++i) {
            const ToolShape& t = shape[size_t(i)];
            if (t.nID == ID_SEPARATOR) {
                tb->AddSeparator();
                continue;
            }
            // A button without an image gets a blank bitmap of the common size, at least 1 x 1, as
            // wxWidgets has no use for an empty one here.
            wxBitmap bmp = t.iImage >= 0 ? AfxPixelsToBitmap(p->GetImagePixels(t.iImage), image.cx, image.cy)
                                         : wxBitmap(std::max<int>(image.cx, 1), std::max<int>(image.cy, 1));
            tb->AddTool(int(t.nID), wxString(), bmp, wxNullBitmap, t.bCheck ? wxITEM_CHECK : wxITEM_NORMAL,
                        tips ? AfxToWx(p->GetToolTipText(i)) : wxString(), AfxToWx(p->GetPromptText(i)));
        }
        // Tools added to a wxToolBar take effect only after Realize.
        tb->Realize();
    }

    std::vector<ToolShape> m_shape;
    CSize m_sizeImage{0, 0};
};

class CWxStatusBar : public CWxWnd, public CControlBackend {
public:
    using CWxWnd::CWxWnd;

    void Build(const CREATESTRUCT& cs) override
    {
        wxWindow* parent = ParentWindowOf(cs);
        wxStatusBar* sb = new wxStatusBar(parent, wxID_ANY, wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE);
        sb->SetSize(cs.x, cs.y, std::max(cs.cx, 1), std::max(cs.cy, 1));
        Attach(sb);
        if (!(cs.style & WS_VISIBLE))
            sb->Hide();
        SyncFromModel();
    }

    // Pane 0 is the window text.
    void SetText(const CString&) override { SyncFromModel(); }

    void SyncFromModel() override
    {
        CWnd* pWnd = Object();
        wxStatusBar* sb = dynamic_cast<wxStatusBar*>(m_pWindow);
        if (!pWnd || !sb)
            return;
        CStatusBar* p = static_cast<CStatusBar*>(pWnd);
        // One field is kept even with no panes, so the widths passed to wxWidgets are never empty.
        int n = std::max(p->GetCount(), 1);
        std::vector<int> widths(size_t(n), -1);
        for (int i = 0; i < p->GetCount(); ++i) {
            UINT nID = 0, nStyle = 0;
            int cx = 0;
            p->GetPaneInfo(i, nID, nStyle, cx);
            // The toolkit's font may be wider than the one the pane was measured with.
            int cxText = sb->GetTextExtent(AfxToWx(p->GetPaneText(i))).x + 12;
            // In wxWidgets a negative width marks a field that shares the remaining space. A fixed
            // pane of width 40 whose text measures 50 becomes 50 + 12 = 62; pane 0 keeps its given
            // width however long its text is.
            widths[size_t(i)] = (nStyle & SBPS_STRETCH) ? -1 : std::max(cx, i == 0 ? 0 : cxText);
        }
        // The fields are set up again only when their number or widths change, not at each change
        // of text.
        if (sb->GetFieldsCount() != n || widths != m_widths) {
            m_widths = widths;
            sb->SetFieldsCount(n, widths.data());
        }
        for (int i = 0; i < n; ++i) {
            // A disabled pane keeps its place but shows no text; pane 0 is shown whatever its
            // style.
            bool shown = i == 0 || !(p->GetPaneStyle(i) & SBPS_DISABLED);
            wxString text = shown ? AfxToWx(p->GetPaneText(i)) : wxString();
            // Setting only changed texts avoids needless repainting.
            if (sb->GetStatusText(i) != text)
                sb->SetStatusText(text, i);
        }
    }

private:
    std::vector<int> m_widths;
};

} // namespace

// The backend is returned constructed but without its widget, which Build creates.
CWxWnd* AfxCreateWxBarBackend(CWnd* pWnd, const CREATESTRUCT& cs)
{
    CWxWnd* b = nullptr;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CToolBar)))
        b = new CWxToolBar(pWnd, cs);
    else if (pWnd->IsKindOf(RUNTIME_CLASS(CStatusBar)))
        b = new CWxStatusBar(pWnd, cs);
    return b;
}
