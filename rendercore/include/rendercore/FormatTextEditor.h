// FormatTextEditor: a dialog in which formatted-text markup is edited as
// formatted text. Loading turns the markup into the characters' formats
// (italic, bold, underlined, raised, lowered, Greek and special faces);
// toolbar buttons, keys and a menu of special characters change them; saving
// writes the formats back as markup into m_strResult, which the caller reads
// after the dialog has closed.
#pragma once

#include <memory>

#include "framework/CString.h"
#include "rendercore/RenderCoreApi.h"
#include "uictl/Dialog.h"
#include "uictl/RichEditCtrl.h"
#include "uictl/ToolBar.h"

namespace RenderCore {
class EditorResourceScope;
}

class RENDERCORE_API FormatTextEditor : public CDialog {
public:
    explicit FormatTextEditor(CWnd* parent = nullptr);
    ~FormatTextEditor() override;

    // The markup the dialog starts with (instead of its sample); before it is shown.
    void SetInitialText(const CString& markup) { m_strInitial = markup; m_bInitial = true; }

    bool m_bModified;
    CString m_strResult;
    CRichEditCtrl m_editor;
    CToolBar m_toolbar;
    CFont m_font;

    BOOL OnInitDialog() override;
    // Esc closes as the window's close box does, asking first after a change.
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnButtonBoldfont();
    afx_msg void OnButtonItalic();
    afx_msg void OnButtonUnderl();
    afx_msg void OnButtonGrech();
    afx_msg void OnButtonUpindex();
    afx_msg void OnButtonDownindex();
    afx_msg void OnButtonSave();
    afx_msg void OnUpdateButtonSave(CCmdUI* pCmdUI);
    afx_msg void OnSpP();
    afx_msg void OnSpN();
    afx_msg void OnSpC();
    afx_msg void OnSpZ();
    afx_msg void OnSpCh();
    afx_msg void OnSpSh();
    afx_msg void OnChangeRichedit1();
    afx_msg void OnMsgfilterRichedit1(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelchangeRichedit1(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Loads markup: the editor's characters get the formats of the commands.
    void SetText(const char* markup);
    // The editor's characters and formats written as markup.
    CString WriteMarkup();
    // The effect switched for the selection; true when it is on now.
    bool ToggleInSelection(DWORD mask, DWORD effect);
    void ToggleEffect(DWORD effect, UINT button);
    void ToggleScript(DWORD effect, UINT button, UINT other);
    void InsertSpecial(const char* letter);
    void SetSPFormat();
    void TrackMenuWithBitmaps(int x, int y);
    void CheckButton(UINT id, bool checked);
    void SetModified(bool modified);
    void LayOut(int cx, int cy);
    void Close();

    std::unique_ptr<RenderCore::EditorResourceScope> m_resources;
    CString m_strInitial;
    bool m_bInitial = false;
    bool m_bSaved = false;
};
