// Conversions at the toolkit's edge: texts, images, mouse and key codes,
// command ids and menu bars.
#include "WxConvert.h"

#include "framework/Codepage.h"
#include "ui/ResourceLoad.h"

wxString AfxToWx(const char* lpsz)
{
    return wxString::FromUTF8(cp1251::ToUtf8(lpsz ? lpsz : "").c_str());
}

CString AfxFromWx(const wxString& s)
{
    return CString(cp1251::FromUtf8(std::string(s.utf8_str())));
}


// ---- Helpers --------------------------------------------------------------------------------

wxBitmap AfxPixelsToBitmap(const std::vector<uint32_t>& px, int w, int h)
{
    wxImage image(w, h, false);
    unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
        rgb[3 * i] = (px[i] >> 16) & 0xFF;
        rgb[3 * i + 1] = (px[i] >> 8) & 0xFF;
        rgb[3 * i + 2] = px[i] & 0xFF;
    }
    return wxBitmap(image);
}

UINT AfxMouseFlags(const wxMouseState& e)
{
    UINT f = 0;
    if (e.LeftIsDown())
        f |= MK_LBUTTON;
    if (e.RightIsDown())
        f |= MK_RBUTTON;
    if (e.MiddleIsDown())
        f |= MK_MBUTTON;
    if (e.ShiftDown())
        f |= MK_SHIFT;
    if (e.ControlDown())
        f |= MK_CONTROL;
    return f;
}

UINT AfxVirtualKey(int k)
{
    if (k >= 'a' && k <= 'z')
        return UINT(k - 'a' + 'A');
    if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9'))
        return UINT(k);
    if (k >= WXK_F1 && k <= WXK_F12)
        return UINT(VK_F1 + (k - WXK_F1));
    switch (k) {
    case WXK_BACK: return VK_BACK;
    case WXK_TAB: return VK_TAB;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return VK_RETURN;
    case WXK_ESCAPE: return VK_ESCAPE;
    case WXK_SPACE: return VK_SPACE;
    case WXK_PAGEUP: return VK_PRIOR;
    case WXK_PAGEDOWN: return VK_NEXT;
    case WXK_END: return VK_END;
    case WXK_HOME: return VK_HOME;
    case WXK_LEFT: return VK_LEFT;
    case WXK_UP: return VK_UP;
    case WXK_RIGHT: return VK_RIGHT;
    case WXK_DOWN: return VK_DOWN;
    case WXK_INSERT: return VK_INSERT;
    case WXK_DELETE: return VK_DELETE;
    case WXK_SHIFT: return VK_SHIFT;
    case WXK_CONTROL: return VK_CONTROL;
    case WXK_ALT: return VK_MENU;
    default: return 0;
    }
}

namespace {

// Menu texts: "&" marks the mnemonic in both worlds; "\t" separates the shortcut.
wxString MenuLabel(LPCSTR lpsz)
{
    return AfxToWx(lpsz);
}

wxString PromptOf(UINT nID)
{
    CString full;
    if (!nID || !AfxLoadString(nID, full))
        return wxString();
    CString prompt;
    AfxExtractSubString(prompt, full, 0);
    return AfxToWx(prompt);
}

} // namespace

wxMenuBar* AfxBuildMenuBar(const AFX_MENU_RES* pMenu)
{
    if (!pMenu)
        return nullptr;
    wxMenuBar* bar = new wxMenuBar;
    std::vector<std::pair<wxMenu*, wxString>> stack; // open pop-ups and their titles
    // The innermost open pop-up goes on the one around it, or on the bar.
    auto closePopup = [&] {
        auto done = stack.back();
        stack.pop_back();
        if (stack.empty())
            bar->Append(done.first, done.second);
        else
            stack.back().first->AppendSubMenu(done.first, done.second);
    };
    for (int i = 0; i < pMenu->nCount; ++i) {
        const AFX_MENU_ITEM& item = pMenu->pItems[i];
        if (item.nFlags & MF_POPUP) {
            stack.emplace_back(new wxMenu, MenuLabel(item.lpszText));
            continue;
        }
        if (item.nFlags & MF_END) {
            if (!stack.empty())
                closePopup();
            continue;
        }
        if (stack.empty())
            continue; // items outside a pop-up have no place on a menu bar
        wxMenu* menu = stack.back().first;
        if (item.nFlags & MF_SEPARATOR)
            menu->AppendSeparator();
        else
            menu->Append(AfxWxCommandId(item.nID), MenuLabel(item.lpszText), PromptOf(item.nID),
                         (item.nFlags & MF_CHECKED) ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    while (!stack.empty())
        closePopup();
    return bar;
}

// ---- Command ids ------------------------------------------------------------------------------

int AfxWxCommandId(UINT nID)
{
    // The toolkit takes menu ids below 0x7FFF or in its own negative range; the
    // framework's commands (0xE000 and up) go to that range and back.
    return nID >= 0x7FFF && nID <= 0xFFFF ? int(nID) - 0x10000 : int(nID);
}

UINT AfxCommandOfWxId(int nWxId)
{
    return nWxId <= -2000 && nWxId >= 0x7FFF - 0x10000 ? UINT(nWxId + 0x10000) : UINT(nWxId);
}
