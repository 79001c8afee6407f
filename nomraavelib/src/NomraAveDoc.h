// CNomraAveDoc: the document of one library window. A double-click on a
// terminal symbol in the list picks that symbol and ends the window's
// selection instead of opening the symbol's information window.
#pragma once

#include <cstdint>

#include "catalogview/NomraDoc.h"

class CFrameWnd;

class CNomraAveDoc : public CNomraDoc {
    DECLARE_DYNCREATE(CNomraAveDoc)
protected:
    CNomraAveDoc() = default;

public:
    ~CNomraAveDoc() override;

    // The code of the item double-clicked during the last selection; -1 for none.
    int32_t m_nSelectedCode = -1;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    bool PreProcessDblClick(Nomra::CCtlgItem* pItem) override;

    // The frame of the first view, or NULL when the document has no view.
    CFrameWnd* GetFirstFrame() const;

protected:
    DECLARE_MESSAGE_MAP()
};
