// CRichEditCtrl: a multi-line text control whose characters carry formats
// (bold, italic, underline, raised, lowered, face, height, colour, character
// set), in the shapes of the Windows rich-edit control: character positions
// count a line break as one character; GetWindowText gives line breaks as
// CR LF. The control keeps its text and formats itself and paints them when it
// has a window; a windowing layer may put a native rich-text widget behind it
// (CRichEditEngine). The user's input arrives through the From* members, which
// notify the parent as the control does: EN_CHANGE (WM_COMMAND), EN_SELCHANGE
// and EN_MSGFILTER (WM_NOTIFY), each when its event-mask bit is set.
#pragma once

#include <memory>
#include <vector>

#include "framework/CString.h"
#include "gdi/DC.h"
#include "uictl/Controls.h"

#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_STRIKEOUT 0x00000008
#define CFM_PROTECTED 0x00000010
#define CFM_SUPERSCRIPT 0x00030000
#define CFM_SUBSCRIPT 0x00030000
#define CFM_CHARSET 0x08000000
#define CFM_OFFSET 0x10000000
#define CFM_FACE 0x20000000
#define CFM_COLOR 0x40000000
#define CFM_SIZE 0x80000000
#define CFE_BOLD 0x00000001
#define CFE_ITALIC 0x00000002
#define CFE_UNDERLINE 0x00000004
#define CFE_STRIKEOUT 0x00000008
#define CFE_PROTECTED 0x00000010
#define CFE_SUBSCRIPT 0x00010000
#define CFE_SUPERSCRIPT 0x00020000
#define CFE_AUTOCOLOR 0x40000000

#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_WORD 0x0002
#define SCF_ALL 0x0004
#define SCF_USEUIRULES 0x0008

#define ENM_NONE 0x00000000
#define ENM_CHANGE 0x00000001
#define ENM_UPDATE 0x00000002
#define ENM_KEYEVENTS 0x00010000
#define ENM_MOUSEEVENTS 0x00020000
#define ENM_SELCHANGE 0x00080000

#define EN_MSGFILTER 0x0700
#define EN_SELCHANGE 0x0702

#define ES_WANTRETURN 0x1000

#define SEL_EMPTY 0x0000
#define SEL_TEXT 0x0001

struct CHARFORMAT {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;       // twips
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];
};

struct CHARFORMAT2 : CHARFORMAT {
    WORD wWeight;
    SHORT sSpacing;
    COLORREF crBackColor;
    DWORD lcid;
    DWORD dwReserved;
    SHORT sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bReserved1;
};

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp;
};

struct MSGFILTER {
    NMHDR nmhdr;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A character's format as the control keeps it.
struct CRichCharStyle {
    DWORD dwEffects = 0;        // CFE_*
    CString strFace;
    LONG yHeight = 200;         // twips
    COLORREF crText = 0;
    BYTE bCharSet = 1;
    BYTE bPitchAndFamily = 0;
    bool operator==(const CRichCharStyle& o) const;
};

// What a native widget behind the control implements: the text and formats
// live there, and the widget reports the user's changes back to the control.
class CRichEditEngine {
public:
    virtual ~CRichEditEngine() = default;
    // The whole content again from the control (line breaks as '\r').
    virtual void Load(const CString& text, const std::vector<CRichCharStyle>& styles) = 0;
    virtual void Select(long nStart, long nEnd) = 0;
    virtual void SetDefaultStyle(const CRichCharStyle& style) = 0;
};

class CRichEditCtrl;

// Made by a windowing layer: the native widget for a control that has just got
// its window; NULL keeps the control painting itself.
class CRichEditEngineFactory {
public:
    virtual ~CRichEditEngineFactory() = default;
    virtual std::unique_ptr<CRichEditEngine> CreateEngine(CRichEditCtrl* pCtrl) = 0;
};
void AfxSetRichEditEngineFactory(CRichEditEngineFactory* pFactory);

class CRichEditCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl();
    ~CRichEditCtrl() override;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The whole text; line breaks CR LF (a lone LF or CR is a line break too).
    void SetWindowText(LPCSTR lpszString);
    void GetWindowText(CString& rString) const;
    // Characters from nFirst to nLast, a line break as "\r".
    int GetTextRange(int nFirst, int nLast, CString& rString) const;
    long GetTextLength() const { return long(m_text.size()); }

    // nStartChar -1 takes the selection away (caret at its end); nEndChar -1
    // runs to the end of the text.
    void SetSel(long nStartChar, long nEndChar);
    void GetSel(long& nStartChar, long& nEndChar) const;
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);

    // The format of the selection: the mask names what is the same for every
    // selected character (for an empty selection, the format of what is typed next).
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    DWORD GetSelectionCharFormat(CHARFORMAT2& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    BOOL SetSelectionCharFormat(CHARFORMAT2& cf);
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    // The face and height of the font become the default format.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);

    DWORD SetEventMask(DWORD dwEventMask);
    DWORD GetEventMask() const { return m_dwEventMask; }
    void SetModify(BOOL bModified = TRUE) { m_bModified = bModified; }

    // The format of one character (tests and painting).
    const CRichCharStyle& StyleAt(long nChar) const;

    // ---- From the user (or a windowing layer's widget)
    // Text typed at the caret (replacing the selection).
    void TypeFromUser(const CString& text);
    // A key pressed (virtual key, Ctrl held): EN_MSGFILTER goes out first; TRUE
    // when the parent consumed it. Backspace and Delete edit the text.
    BOOL KeyFromUser(UINT nVirtKey, BOOL bCtrl);
    // Only the EN_MSGFILTER part: TRUE when the parent consumed the key.
    BOOL FilterKeyFromUser(UINT nVirtKey, BOOL bCtrl);
    void SelectFromUser(long nStart, long nEnd);
    // A native widget changed the content: the control takes it as it is now.
    void ContentFromEngine(const CString& text, const std::vector<CRichCharStyle>& styles, long nSelStart,
                           long nSelEnd);
    void SelectionFromEngine(long nSelStart, long nSelEnd);
    CRichEditEngine* GetEngine() const { return m_pEngine.get(); }
    // Whether Ctrl is held for the key being filtered (EN_MSGFILTER).
    static BOOL IsCtrlDown() { return s_bCtrlDown; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    static CString ToControlText(const char* text);
    CRichCharStyle InsertionStyle() const;
    void Insert(const CString& text);
    void Changed();
    void SelectionChanged();
    void Mirror();
    static void Apply(const CHARFORMAT& cf, CRichCharStyle& style);
    static DWORD Describe(const CRichCharStyle& style, CHARFORMAT& cf);

    std::vector<char> m_text;                 // line breaks as '\r'
    std::vector<CRichCharStyle> m_styles;     // one per character
    CRichCharStyle m_default;
    std::unique_ptr<CRichCharStyle> m_pInsertion;  // set on an empty selection, until the caret moves
    long m_nSelStart = 0;
    long m_nSelEnd = 0;
    DWORD m_dwEventMask = 0;
    BOOL m_bModified = FALSE;
    std::unique_ptr<CRichEditEngine> m_pEngine;
    bool m_bFromEngine = false;
    static BOOL s_bCtrlDown;
};
