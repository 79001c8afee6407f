// CNewCtlg: the small modal dialog that asks for the name of a new catalog.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "uictl/Dialog.h"

class CATALOGVIEW_API CNewCtlg : public CDialog {
    DECLARE_DYNAMIC(CNewCtlg)
public:
    explicit CNewCtlg(CWnd* pParent = nullptr);

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
