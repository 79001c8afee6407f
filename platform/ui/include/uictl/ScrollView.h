// CScrollView: a view over a document larger than its window. It keeps the total,
// page and line sizes in device units, the scroll bars' positions, and moves the
// viewport origin in OnPrepareDC so OnDraw works in document coordinates. It also
// carries the view's printing calls (AfxPrintView drives them).
#pragma once

#include "gdi/DC.h"
#include "uictl/PrintInfo.h"
#include "ui/View.h"
#include "uictl/WndExtras.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;       // logical units
    CPoint GetDeviceScrollPosition() const; // device units
    CSize GetTotalSize() const { return m_totalLog; }
    void ScrollToPosition(POINT pt);        // logical units

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // Scrolls by a device-unit amount; FALSE when nothing could move.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    // nScrollCode: LOBYTE the horizontal code, HIBYTE the vertical one (0xFF: none).
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);

    // ---- Printing
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Takes the printer (the print hook asks unless the job is direct); FALSE cancels.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

protected:
    CScrollView();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintDirect();
    void PrintJob(BOOL bDirect);
    afx_msg void OnDestroy();

    void UpdateBars();
    void ScrollToDevicePosition(POINT ptDev);

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;

    DECLARE_MESSAGE_MAP()
};

// Prints a view (OnPreparePrinting, OnBeginPrinting, then per page OnPrepareDC and
// OnPrint, OnEndPrinting) into the printer file; the number of pages written, -1
// when the job did not start.
int AfxPrintView(CScrollView* pView, CPrintInfo* pInfo);
