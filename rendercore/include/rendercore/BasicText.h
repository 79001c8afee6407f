// CBasicText: first-generation geological index text, a tree of text pieces.
// Nodes in a chain are siblings drawn one after the other; each node may carry
// a superscript and a subscript tree. Trees are built from the one-character
// operator markup by BuildIndex, sized on a drawing context, optionally cut
// into unbreakable units for line breaking, then measured and drawn.
#pragma once

#include "framework/CString.h"
#include "framework/Object.h"
#include "gdi/Gdi.h"
#include "rendercore/RenderCoreApi.h"

class CArchive;
class CAngleContext;
class CBreakesList;
class CFont;
class CMapDC;

class RENDERCORE_API CBasicText : public CObject {
    DECLARE_SERIAL(CBasicText)
public:
    CBasicText();
    CBasicText(CBasicText* parent, const CString& text, bool italic, bool bold);
    // Destroys the break list, the rotation (cleared in the whole tree), both
    // child trees and the following siblings.
    ~CBasicText() override;
    CBasicText(const CBasicText&) = delete;
    CBasicText& operator=(const CBasicText&) = delete;

    // Extent of the tree relative to its origin: left 0, top on the ascent side,
    // right the width, bottom on the descent side (negative below the baseline).
    // With a break list rc's width on entry is the width the lines are laid in.
    virtual void GetExtent(CMapDC* dc, RECT* rc);
    // Draws with the first baseline at rc.top from rc.left; dir +1 when y grows
    // upward; angle in tenths of a degree. Returns 0.
    virtual int Draw(CMapDC* dc, const RECT* rc, int dir, int angle);

    void SetRawText(CString& text) { m_strText = text; }
    void SetFontName(CString face) { m_strFace = face; }
    void SetSize(CMapDC* dc, int size);
    // Gives the tree a rotation about (x, y); angle 0 leaves the current one.
    void SetAngle(int angle, int x, int y);
    int GetAscent() const;
    void SetBreaks();
    void NoBreaks();
    // Detaches the child trees of this node and its siblings without destroying
    // them, clearing their rotation.
    void NullChildren();

    static void UnionRect(RECT* out, const RECT* a, const RECT* b);
    static int IsRectEmpty(const RECT* rc);
    static void PrepareDrawRect(RECT* out, const RECT* extent, POINT pt, int dir);

    void Serialize(CArchive& ar) override;

    // Fields, in their stored order where they are stored.
    BYTE m_bBold = 0;
    BYTE m_bItalic = 0;
    CString m_strText;
    CBasicText* m_pNext = nullptr;
    CBasicText* m_pSuperscript = nullptr;
    CBasicText* m_pSubscript = nullptr;
    CBasicText* m_pParent = nullptr;
    CString m_strFace;
    UINT m_nSize = 0;
    int m_nAscent = 0;
    int m_nDescent = 0;
    CAngleContext* m_pAngle = nullptr;
    CBreakesList* m_pBreaks = nullptr;

    // The font selected while a tree is measured or drawn.
    static CFont* m_pCurrentFont;

private:
    friend class CBreakesList;
    // Gives the rotation to every node of the tree and of its break list.
    void SetAngleContext(CAngleContext* context);
    // Detaches the child trees of the chain, leaving their rotation alone.
    void DetachChildren();
    // Set on the node whose SetAngle made the rotation: it destroys it.
    bool m_bOwnsAngle = false;
};

// Parses the markup into a new tree hanging from parent and returns its first
// node; throws a CString (the text followed by the message) on an error.
RENDERCORE_API CBasicText* BuildIndex(CBasicText* parent, const char* text, const char* normalFace,
                                      const char* symbolFace, const char* specialFace);
RENDERCORE_API CBasicText* _ogdBuildIndex(CBasicText* parent, CString& text, const char* normalFace,
                                          const char* symbolFace, const char* specialFace);

// The letter of the symbol face that a Greek key stands for: cp1251 0xC0..0xFF
// (upper and lower case) to the Latin letters of the symbol face, a space for
// the keys without a letter; 0 for a byte below 0xC0, which is no key.
RENDERCORE_API char IndexGreekLetter(BYTE key);
