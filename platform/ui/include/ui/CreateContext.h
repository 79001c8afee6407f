// CCreateContext: what a frame needs to make its views, passed down through window creation.
#pragma once

#include "ui/UiObject.h"

class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;  // class of the view to make
    CDocument* m_pCurrentDoc = nullptr;        // the document the views belong to
    CDocTemplate* m_pNewDocTemplate = nullptr; // the template making the frame
    CView* m_pLastView = nullptr;              // for new windows of a document
    CFrameWnd* m_pCurrentFrame = nullptr;      // the frame being copied, if any
};
