// CCtlgHtmlView: the "Html" tab of the description pane. It shows the
// description page of the item last shown (the nearest page up the catalog
// when the item has none) and acts on the pages' "nomralib:" links: "moveto"
// selects another catalog item in every pane of the document, "file" opens
// another page of the catalog folder. A history of links gives Back.
#pragma once

#include <deque>

#include "catalogview/CatalogviewExport.h"
#include "framework/CString.h"
#include "ui/CmdUI.h"
#include "uiweb/HtmlView.h"

namespace Nomra {
class CCtlgItem;
class CCtlgTree;
}

class CATALOGVIEW_API CCtlgHtmlView : public CHtmlView {
    DECLARE_DYNCREATE(CCtlgHtmlView)
protected:
    CCtlgHtmlView();

public:
    ~CCtlgHtmlView() override;

    // Links followed, the latest at the back; the first is the "moveto" link
    // of the item selected in the tree or the list.
    std::deque<CString> m_LinkHistory;
    CString m_strTreeCaption;
    Nomra::CCtlgTree* m_pCtlgTree = nullptr;
    CDocument* m_pDoc = nullptr;
    Nomra::CCtlgItem* m_pLastShownItem = nullptr;
    int m_nForceReload = 0;  // "ForceHtmlReload": kept, nothing depends on it
    Nomra::CCtlgItem* m_pLinkTarget = nullptr;

    using CHtmlView::Create;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName, const void* lpvPostData,
                           LPCSTR lpszHeaders, BOOL* pbCancel) override;

    afx_msg void OnHistoryBack();
    afx_msg void OnUpdateHistoryBack(CCmdUI* pCmdUI);

protected:
    // The page of an item (or of its nearest ancestor in the tree pane);
    // "about:blank" when there is none.
    CString FindPage(CDocument* pDoc, Nomra::CCtlgItem* pItem);
    void OnMoveToLink(const CString& url);
    void OnFileLink(const CString& url);
    DECLARE_MESSAGE_MAP()
};
