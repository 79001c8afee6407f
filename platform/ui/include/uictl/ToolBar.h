// CToolBar: a row of command buttons loaded from a toolbar resource, with images
// from its bitmap strip, prompts and tool tips from the string table ("prompt\ntip").
// A click sends WM_COMMAND to the owner (the frame), which routes it as a menu
// command; the idle update sets enabled and checked states through the routing.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "ui/CmdUI.h"
#include "ui/ControlBar.h"

#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_CHECKED 0x0100
#define TBBS_INDETERMINATE 0x0200
#define TBBS_DISABLED 0x0400
#define TBBS_PRESSED 0x0800

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // Buttons and their images from toolbar resource nIDResource (bitmap of its table).
    BOOL LoadToolBar(UINT nIDResource);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    // Images: the strip is cut into cx x cy images in button order (separators have none).
    BOOL LoadBitmap(UINT nIDResource);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    int GetCount() const { return int(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // Image index of a button (-1 for separators and buttons past the strip).
    int GetButtonImage(int nIndex) const;
    // The image's pixels (0x00RRGGBB, cx * cy), empty without one.
    const std::vector<uint32_t>& GetImagePixels(int nImage) const;
    CSize GetImageSize() const { return m_sizeImage; }
    CSize GetButtonSize() const { return m_sizeButton; }
    // Texts of the string table for the button's command.
    CString GetToolTipText(int nIndex) const;
    CString GetPromptText(int nIndex) const;
    // Bumped whenever buttons or images change, so a backend rebuilds.
    unsigned GetVersion() const { return m_nVersion; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // From the windowing layer: the user pressed button nIndex, or the pointer
    // entered it (-1: left the bar); fly-by bars show the prompt in the status bar.
    void ClickFromUser(int nIndex);
    void HoverFromUser(int nIndex);

private:
    struct Button {
        UINT nID;
        UINT nStyle;
        int iImage;
    };
    void Changed();

    std::vector<Button> m_buttons;
    std::vector<std::vector<uint32_t>> m_images;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    int m_nHover = -1;
    unsigned m_nVersion = 0;
};

// The state an update handler gives one toolbar button.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCSTR) override {}
};
