// Second-generation geological index text: a tree of text pieces parsed from a
// backslash markup (plain runs, super- and subscripts, Greek and special
// characters in their own faces, bold and italic runs, fractions, underlined
// groups). The tree is sized for a drawing context, laid out, optionally broken
// into lines at blanks, drawn turned by an angle, and archived.
//
// Nodes on one line are chained by next; a node owns its next node, its raised
// and lowered trees, its word list and, at the root, the rotation. The virtual
// operations after those of CObject keep their order: Draw, GetExtent,
// _Position, _SetSize, SetAngle.
#pragma once

#include "framework/CString.h"
#include "framework/Object.h"
#include "gdi/Gdi.h"
#include "rendercore/AngleContext2.h"
#include "rendercore/BreakesList2.h"
#include "rendercore/RenderCoreApi.h"

class CMapDC;
class CFont;

class RENDERCORE_API CBasicText2 : public CObject {
    DECLARE_SERIAL(CBasicText2)
public:
    CBasicText2();
    CBasicText2(CBasicText2* parent, const CString& text, bool italic, bool bold);
    ~CBasicText2() override;
    CBasicText2(const CBasicText2&) = delete;
    CBasicText2& operator=(const CBasicText2&) = delete;

    // Parses the markup into a new tree (null for an empty markup). Throws a
    // CString with "Неверная команда" or "Неверный текст"; nothing built
    // before the error is left over.
    static CBasicText2* BuildIndexEx(CBasicText2* parent, const CString& markup);

    // The face of this node and of the nodes after it, except those whose face
    // is fixed (raised and lowered trees are left alone).
    void SetFontName(CString face);
    void SetRawText(CString& text) { m_strText = text; }
    int GetSize() const { return m_nSize; }
    int GetLength() const { return m_nLength; }

    // Finds the context's y direction, then sizes and lays out the tree.
    void SetSize(CMapDC* dc, int size);
    void Paint(CMapDC* dc, const RECT* rc, int angle);
    void Paint(CMapDC* dc, int x, int y, int angle);
    // Turns the tree about (x, y) by angle tenths of a degree; 0 keeps the
    // rotation in force.
    void SetAngle(int angle, int x, int y);

    void SetBreaks();
    void NoBreaks();
    // Along the next chain: the raised and lowered trees are let go (not deleted).
    void NullChildren();

    static void PrepareDrawRect(RECT* out, const RECT* extent, POINT pt, int dir);
    static int IsRectEmpty(const RECT* rc);
    static void UnionRect(RECT* out, const RECT* a, const RECT* b);

    void Serialize(CArchive& ar) override;

    virtual int Draw(CMapDC* dc, int x, int y, int nested);
    virtual void GetExtent(CMapDC* dc, RECT* rect, bool nested);
    virtual void _Position(CMapDC* dc, int x, int y);
    virtual void _SetSize(CMapDC* dc, int size);
    virtual void SetAngle(CAngleContext2* context);

    // y direction of the context of the last SetSize: +1 when y grows upward.
    static int m_nFactor;
    static CString m_strGreekFont;
    static CString m_strSpecialFont;

    bool m_bFixedFace;
    CString m_strFace;
    bool m_bBold;
    bool m_bItalic;
    CString m_strText;
    CBasicText2* m_pNext;
    CBasicText2* m_pSuperscript;
    CBasicText2* m_pSubscript;
    CBasicText2* m_pParent;
    int m_x;
    int m_y;
    int m_nSize;
    int m_nLength;
    CAngleContext2* m_pAngle;
    CBreakesList2* m_pBreaks;

protected:
    // This node's font on the context (height = size, escapement = the angle).
    void MakeFont(CFont& font) const;
    // The width of this node's own text in its font.
    int TextWidth(CMapDC* dc) const;
    // The node's text drawn at its place, then its raised and lowered trees.
    void DrawOwn(CMapDC* dc, int x0, int y0);
    // The extent of this node with its raised and lowered trees, without the
    // nodes after it; plain-node rules.
    bool PlainOwnExtent(CMapDC* dc, RECT* rect);
    // Unites the extents of the raised and lowered trees, which start at x.
    void UniteScripts(CMapDC* dc, RECT* rect, int x, bool overFraction);
    // A new node with part of this node's text, its styles and face.
    CBasicText2* MakePiece(int from, int to);
    // The extent of this node alone with its raised and lowered trees, by kind;
    // false when the rules give this node and the nodes after it no extent.
    virtual bool OwnExtent(CMapDC* dc, RECT* rect);
    // Places this node alone at (x, y); returns where the next node starts.
    virtual POINT PlaceOwn(CMapDC* dc, int x, int y);
    // Sizes this node alone with its own trees.
    virtual void SizeOwn(CMapDC* dc, int size);
    // Hands the rotation to this node's own trees (not to the next node).
    virtual void TurnOwn(CAngleContext2* context);
    // Draws this node alone with its own trees.
    virtual void DrawNode(CMapDC* dc, int x0, int y0);
    // The point turned with the rotation, when there is one.
    POINT TurnPoint(int x, int y) const;
    // Positions and extent of a chain starting at `first`, without recursion
    // along next.
    static void ChainExtent(CBasicText2* first, CMapDC* dc, RECT* rect);
    static void ChainPosition(CBasicText2* first, CMapDC* dc, int x, int y);

private:
    void DeleteTrees();
    void GetBreakedExtent(CMapDC* dc, RECT* rect);
    int DrawBreaked(CMapDC* dc, const RECT* rect, int dir);
    void PaintAt(CMapDC* dc, int x, int y, const RECT* rc, int angle);

    bool m_bOwnsAngle = false;
};
