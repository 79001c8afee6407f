#include "uictl/HtmlHelp.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/Codepage.h"

namespace {

AFX_HELP_POPUP& LastPopup()
{
    static AFX_HELP_POPUP popup;
    return popup;
}

// "dir/help.chm::/popups.txt" -> "dir/popups.txt"; "" when the path names no inner file.
CString InnerFileBeside(const CString& path)
{
    const int sep = path.Find("::");
    if (sep < 0)
        return CString();
    CString outer = path.Left(sep);
    CString inner = path.Mid(sep + 2);
    inner.TrimLeft("/\\");
    const int slash = std::max(outer.ReverseFind('/'), outer.ReverseFind('\\'));
    return (slash >= 0 ? outer.Left(slash + 1) : CString()) + inner;
}

CString ReadFile(const CString& path)
{
    std::ifstream in(cp1251::ToUtf8(std::string(path.GetString())), std::ios::binary);
    if (!in)
        return CString();
    std::ostringstream text;
    // Help texts are small; a damaged path to something large reads no more than this.
    constexpr std::streamsize kMax = 1 << 20;
    std::string buffer(size_t(kMax), '\0');
    in.read(buffer.data(), kMax);
    buffer.resize(size_t(in.gcount()));
    return CString(buffer.c_str());
}

} // namespace

CHtmlHelpHooks& AfxGetHtmlHelpHooks()
{
    static CHtmlHelpHooks hooks;
    return hooks;
}

const AFX_HELP_POPUP& AfxGetLastHelpPopup()
{
    return LastPopup();
}

CString AfxFindPopupTopic(const CString& contents, UINT nTopic)
{
    std::istringstream in(std::string(contents.GetString()));
    std::string line;
    bool bInTopic = false;
    CString text;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(".topic", 0) == 0) {
            if (bInTopic)
                break;
            const char* p = line.c_str() + 6;
            char* end = nullptr;
            const unsigned long id = std::strtoul(p, &end, 0);
            bInTopic = end != p && id == nTopic;
            continue;
        }
        if (bInTopic) {
            if (!text.IsEmpty())
                text += "\n";
            text += line.c_str();
        }
    }
    text.TrimRight();
    return text;
}

HWND HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData)
{
    const HH_POPUP* pPopup = reinterpret_cast<const HH_POPUP*>(dwData);
    if (uCommand != HH_DISPLAY_TEXT_POPUP || !pPopup)
        return nullptr;
    AFX_HELP_POPUP popup;
    popup.hwndCaller = hwndCaller;
    popup.file = pszFile ? pszFile : "";
    popup.idString = pPopup->idString;
    popup.pt = pPopup->pt;
    popup.clrForeground = pPopup->clrForeground;
    popup.clrBackground = pPopup->clrBackground;
    popup.rcMargins = pPopup->rcMargins;
    if (pPopup->idString == 0 && pPopup->pszText)
        popup.text = pPopup->pszText;
    else if (pPopup->idString != 0)
        popup.text = AfxFindPopupTopic(ReadFile(InnerFileBeside(popup.file)), pPopup->idString);
    if (popup.text.IsEmpty())
        popup.text = "Справка для этого элемента отсутствует.";
    LastPopup() = popup;
    if (AfxGetHtmlHelpHooks().showPopup)
        AfxGetHtmlHelpHooks().showPopup(popup);
    return hwndCaller;
}
