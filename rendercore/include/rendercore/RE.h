// CRE: a dialog for typing formatted-text markup as text. Toolbar buttons put
// the markup commands around the selection; commands are shown in grey and the
// text in black; the formatted result is drawn live below the editor. The
// caller sets m_strText, shows the dialog and, after OK, reads m_strText back.
#pragma once

#include <memory>

#include "framework/CString.h"
#include "rendercore/RenderCoreApi.h"
#include "rendercore/TextPreviewWnd.h"
#include "uictl/Dialog.h"
#include "uictl/RichEditCtrl.h"
#include "uictl/ToolBar.h"

namespace RenderCore {
class EditorResourceScope;
}

class RENDERCORE_API CRE : public CDialog {
public:
    explicit CRE(CWnd* parent = nullptr);
    ~CRE() override;

    CTextPreviewWnd m_preview;
    CString m_strText;
    bool m_bUpdating;
    CToolBar m_toolbar;
    int m_nMinHeight;
    int m_nMinWidth;
    CHARFORMAT m_textFormat;
    CHARFORMAT m_commandFormat;
    CRichEditCtrl m_editor;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnButtonItalic();
    afx_msg void OnButtonBoldfont();
    afx_msg void OnButtonGrech();
    afx_msg void OnButtonSpecial();
    afx_msg void OnButtonUnderl();
    afx_msg void OnButtonUnderll();
    afx_msg void OnButtonUnderp();
    afx_msg void OnButtonUpindex();
    afx_msg void OnButtonDownindex();
    afx_msg void OnButtonFont();
    afx_msg void OnButtonFraction();
    DECLARE_MESSAGE_MAP()

private:
    void InsertFormat(CString command);
    void SetColor();
    void MoveButtons();
    // Gives the characters from start to end the format.
    void Colour(long start, long end, CHARFORMAT& format);
    void ShowInPreview();

    std::unique_ptr<RenderCore::EditorResourceScope> m_resources;
    long m_nLastLength = 0;
};
