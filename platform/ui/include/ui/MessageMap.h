// Message maps: static tables that bind commands, update handlers, notifications
// and window messages to member functions.
//
//   class CMyView : public CView { ... DECLARE_MESSAGE_MAP() };
//
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_COMMAND(ID_EDIT_COPY, &CMyView::OnEditCopy)
//       ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CMyView::OnUpdateNeedSel)
//       ON_WM_SIZE()
//   END_MESSAGE_MAP()
//
// Handlers are named as pointers to members (&Class::Handler); a base class's public
// handler may be named through the base (&CBase::OnX). Each entry holds a small
// thunk that unpacks the message into the handler's arguments; a handler of the
// wrong shape does not compile. Window messages carry window handles in WPARAM and
// LPARAM as Windows does; a device context travels as a CDC* in WPARAM.
#pragma once

#include "framework/Types.h"
#include "ui/WinDefs.h"

// Marks message handlers in class declarations.
#define afx_msg

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CScrollBar;

// What a thunk receives: the window message or the routed command.
struct AFX_MSG_CALL {
    UINT message;      // window message, or WM_COMMAND / WM_NOTIFY for routed commands
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;          // routed commands: the command or control id
    void* pExtra;      // routed commands: CCmdUI* for update handlers, AFX_NOTIFY* for notifications
    LRESULT lResult;   // window messages: the handler's result
};

// Returns TRUE when the handler took the message (an _EX handler may decline).
typedef BOOL (*AFX_MSG_THUNK)(CCmdTarget* pTarget, AFX_MSG_CALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // window message; WM_COMMAND and WM_NOTIFY (plus WM_REFLECT_BASE) for routed ones
    UINT nCode;      // control or notification code; CN_COMMAND, CN_UPDATE_COMMAND_UI
    UINT nID;        // first control id
    UINT nLastID;    // last control id (same as nID unless a range)
    AFX_MSG_THUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// A notification travelling through command routing.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled instead of calling the handler when routing only asks who would handle.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// Maps a window handle carried by a message back to its object (NULL for none).
CWnd* AfxWndFromHandle(HWND hWnd);
// The window handle of an object, for comparisons in thunks.
HWND AfxHandleOfWnd(const CWnd* pWnd);

namespace afx_thunk {

inline CWnd* Wnd(UINT_PTR v) { return AfxWndFromHandle(reinterpret_cast<HWND>(v)); }
inline CPoint Point(LPARAM lp) { return CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); }

template <class T, auto F>
BOOL Command(CCmdTarget* t, AFX_MSG_CALL&)
{
    void (T::*pf)() = F;
    (static_cast<T*>(t)->*pf)();
    return TRUE;
}

template <class T, auto F>
BOOL CommandRange(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT) = F;
    (static_cast<T*>(t)->*pf)(c.nID);
    return TRUE;
}

template <class T, auto F>
BOOL CommandEx(CCmdTarget* t, AFX_MSG_CALL& c)
{
    BOOL (T::*pf)(UINT) = F;
    return (static_cast<T*>(t)->*pf)(c.nID);
}

// Update handlers take the message unless they ask to continue routing.
BOOL UpdateTaken(CCmdUI* pCmdUI);
void UpdateBegin(CCmdUI* pCmdUI);

template <class T, auto F>
BOOL UpdateUI(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(CCmdUI*) = F;
    CCmdUI* ui = static_cast<CCmdUI*>(c.pExtra);
    UpdateBegin(ui);
    (static_cast<T*>(t)->*pf)(ui);
    return UpdateTaken(ui);
}

template <class T, auto F>
BOOL Notify(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(NMHDR*, LRESULT*) = F;
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (static_cast<T*>(t)->*pf)(n->pNMHDR, n->pResult);
    return TRUE;
}

template <class T, auto F>
BOOL NotifyRange(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT, NMHDR*, LRESULT*) = F;
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (static_cast<T*>(t)->*pf)(c.nID, n->pNMHDR, n->pResult);
    return TRUE;
}

template <class T, auto F>
BOOL NotifyEx(CCmdTarget* t, AFX_MSG_CALL& c)
{
    BOOL (T::*pf)(UINT, NMHDR*, LRESULT*) = F;
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    return (static_cast<T*>(t)->*pf)(c.nID, n->pNMHDR, n->pResult);
}

template <class T, auto F>
BOOL ReflectNotifyEx(CCmdTarget* t, AFX_MSG_CALL& c)
{
    BOOL (T::*pf)(NMHDR*, LRESULT*) = F;
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    return (static_cast<T*>(t)->*pf)(n->pNMHDR, n->pResult);
}

template <class T, auto F>
BOOL Message(CCmdTarget* t, AFX_MSG_CALL& c)
{
    LRESULT (T::*pf)(WPARAM, LPARAM) = F;
    c.lResult = (static_cast<T*>(t)->*pf)(c.wParam, c.lParam);
    return TRUE;
}

template <class T, auto F>
BOOL Void(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)() = F;
    (static_cast<T*>(t)->*pf)();
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL Create(CCmdTarget* t, AFX_MSG_CALL& c)
{
    int (T::*pf)(LPCREATESTRUCT) = F;
    c.lResult = (static_cast<T*>(t)->*pf)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
    return TRUE;
}

template <class T, auto F>
BOOL Size(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT, int, int) = F;
    (static_cast<T*>(t)->*pf)(UINT(c.wParam), int(LOWORD(c.lParam)), int(HIWORD(c.lParam)));
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL Timer(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT_PTR) = F;
    (static_cast<T*>(t)->*pf)(UINT_PTR(c.wParam));
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL Focus(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(CWnd*) = F;
    (static_cast<T*>(t)->*pf)(Wnd(c.wParam));
    c.lResult = 0;
    return TRUE;
}

// WM_MDIACTIVATE: wParam the child losing activation, lParam the one gaining it.
template <class T, auto F>
BOOL MDIActivate(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(BOOL, CWnd*, CWnd*) = F;
    T* self = static_cast<T*>(t);
    CWnd* activated = Wnd(UINT_PTR(c.lParam));
    CWnd* deactivated = Wnd(c.wParam);
    (self->*pf)(activated == static_cast<CWnd*>(self), activated, deactivated);
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL Activate(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT, CWnd*, BOOL) = F;
    (static_cast<T*>(t)->*pf)(LOWORD(c.wParam), Wnd(UINT_PTR(c.lParam)), HIWORD(c.wParam) != 0);
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL Mouse(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT, CPoint) = F;
    (static_cast<T*>(t)->*pf)(UINT(c.wParam), Point(c.lParam));
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL MouseWheel(CCmdTarget* t, AFX_MSG_CALL& c)
{
    BOOL (T::*pf)(UINT, short, CPoint) = F;
    c.lResult = (static_cast<T*>(t)->*pf)(LOWORD(c.wParam), short(HIWORD(c.wParam)), Point(c.lParam));
    return TRUE;
}

template <class T, auto F>
BOOL Key(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT, UINT, UINT) = F;
    (static_cast<T*>(t)->*pf)(UINT(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL EraseBkgnd(CCmdTarget* t, AFX_MSG_CALL& c)
{
    BOOL (T::*pf)(CDC*) = F;
    c.lResult = (static_cast<T*>(t)->*pf)(reinterpret_cast<CDC*>(c.wParam));
    return TRUE;
}

// WM_HSCROLL/WM_VSCROLL: lParam is the scroll-bar control's handle (CScrollBar
// derives from CWnd alone, so the object pointers coincide).
template <class T, auto F>
BOOL Scroll(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT, UINT, CScrollBar*) = F;
    (static_cast<T*>(t)->*pf)(LOWORD(c.wParam), HIWORD(c.wParam),
                              reinterpret_cast<CScrollBar*>(Wnd(UINT_PTR(c.lParam))));
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL SetCursor(CCmdTarget* t, AFX_MSG_CALL& c)
{
    BOOL (T::*pf)(CWnd*, UINT, UINT) = F;
    c.lResult = (static_cast<T*>(t)->*pf)(Wnd(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return TRUE;
}

template <class T, auto F>
BOOL ContextMenu(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(CWnd*, CPoint) = F;
    (static_cast<T*>(t)->*pf)(Wnd(c.wParam), Point(c.lParam));
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL HelpInfo(CCmdTarget* t, AFX_MSG_CALL& c)
{
    BOOL (T::*pf)(HELPINFO*) = F;
    c.lResult = (static_cast<T*>(t)->*pf)(reinterpret_cast<HELPINFO*>(c.lParam));
    return TRUE;
}

template <class T, auto F>
BOOL MinMaxInfo(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(MINMAXINFO*) = F;
    (static_cast<T*>(t)->*pf)(reinterpret_cast<MINMAXINFO*>(c.lParam));
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL TCard(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT, DWORD) = F;
    (static_cast<T*>(t)->*pf)(UINT(c.wParam), DWORD(c.lParam));
    c.lResult = 0;
    return TRUE;
}

template <class T, auto F>
BOOL NcMouse(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(UINT, CPoint) = F;
    (static_cast<T*>(t)->*pf)(UINT(c.wParam), Point(c.lParam));
    c.lResult = 0;
    return TRUE;
}

} // namespace afx_thunk

// ---- Declaring and defining a map -------------------------------------------

#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const AFX_MSGMAP* GetThisMessageMap();              \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                             \
    {                                                                           \
        typedef theClass ThisClass;                                             \
        typedef baseClass TheBaseClass;                                         \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                           \
            {0, 0, 0, 0, nullptr}};                                                 \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                         \
    }

#define AFX_MSG_ENTRY(msg, code, id, last, kind, fn) \
    {UINT(msg), UINT(code), UINT(id), UINT(last), &afx_thunk::kind<ThisClass, fn>},

// ---- Commands and update handlers --------------------------------------------
// void fn()
#define ON_COMMAND(id, fn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, Command, fn)
// void fn(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, fn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, CommandRange, fn)
// BOOL fn(UINT nID): FALSE lets routing go on
#define ON_COMMAND_EX(id, fn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, CommandEx, fn)
#define ON_COMMAND_EX_RANGE(id, idLast, fn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, CommandEx, fn)
// void fn(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI(id, fn) AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, UpdateUI, fn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, UpdateUI, fn)

// ---- Control notifications through WM_COMMAND ----------------------------------
// void fn()
#define ON_CONTROL(code, id, fn) AFX_MSG_ENTRY(WM_COMMAND, code, id, id, Command, fn)
#define ON_CONTROL_RANGE(code, id, idLast, fn) AFX_MSG_ENTRY(WM_COMMAND, code, id, idLast, CommandRange, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
// Reflected to the control itself: void fn()
#define ON_CONTROL_REFLECT(code, fn) AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, Command, fn)
#define ON_CBN_SELCHANGE_REFLECT(fn) ON_CONTROL_REFLECT(CBN_SELCHANGE, fn)
#define ON_CBN_EDITUPDATE_REFLECT(fn) ON_CONTROL_REFLECT(CBN_EDITUPDATE, fn)

// ---- WM_NOTIFY -----------------------------------------------------------------
// void fn(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(code, id, fn) AFX_MSG_ENTRY(WM_NOTIFY, code, id, id, Notify, fn)
// void fn(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(code, id, idLast, fn) AFX_MSG_ENTRY(WM_NOTIFY, code, id, idLast, NotifyRange, fn)
// BOOL fn(UINT id, NMHDR*, LRESULT*): FALSE lets routing go on
#define ON_NOTIFY_EX(code, id, fn) AFX_MSG_ENTRY(WM_NOTIFY, code, id, id, NotifyEx, fn)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, fn) AFX_MSG_ENTRY(WM_NOTIFY, code, id, idLast, NotifyEx, fn)
// Reflected to the control itself: void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(code, fn) AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, Notify, fn)
// BOOL fn(NMHDR*, LRESULT*): FALSE lets the parent see it too
#define ON_NOTIFY_REFLECT_EX(code, fn) AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, ReflectNotifyEx, fn)

// ---- Window messages -------------------------------------------------------------
// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(msg, fn) AFX_MSG_ENTRY(msg, 0, 0, 0, Message, fn)

// void fn()
#define ON_MESSAGE_VOID(msg, fn) AFX_MSG_ENTRY(msg, 0, 0, 0, Void, fn)

#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, 0, 0, 0, Create, &ThisClass::OnCreate)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, 0, 0, 0, Void, &ThisClass::OnClose)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, 0, Void, &ThisClass::OnDestroy)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, Void, &ThisClass::OnNcDestroy)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, 0, Void, &ThisClass::OnPaint)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, 0, 0, 0, Size, &ThisClass::OnSize)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, 0, 0, 0, Timer, &ThisClass::OnTimer)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, Focus, &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, Focus, &ThisClass::OnKillFocus)
#define ON_WM_MDIACTIVATE() AFX_MSG_ENTRY(WM_MDIACTIVATE, 0, 0, 0, MDIActivate, &ThisClass::OnMDIActivate)
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, 0, 0, 0, Activate, &ThisClass::OnActivate)
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, EraseBkgnd, &ThisClass::OnEraseBkgnd)
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, 0, 0, 0, Mouse, &ThisClass::OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, Mouse, &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, 0, 0, 0, Mouse, &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, Mouse, &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, 0, 0, 0, Mouse, &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, 0, 0, 0, Mouse, &ThisClass::OnRButtonUp)
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, MouseWheel, &ThisClass::OnMouseWheel)
#define ON_WM_NCMOUSEMOVE() AFX_MSG_ENTRY(WM_NCMOUSEMOVE, 0, 0, 0, NcMouse, &ThisClass::OnNcMouseMove)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, 0, 0, 0, Key, &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, 0, 0, 0, Key, &ThisClass::OnKeyUp)
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, 0, 0, 0, Key, &ThisClass::OnChar)
#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, 0, 0, 0, Scroll, &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, 0, 0, 0, Scroll, &ThisClass::OnVScroll)
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0, SetCursor, &ThisClass::OnSetCursor)
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0, ContextMenu, &ThisClass::OnContextMenu)
#define ON_WM_HELPINFO() AFX_MSG_ENTRY(WM_HELP, 0, 0, 0, HelpInfo, &ThisClass::OnHelpInfo)
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, MinMaxInfo, &ThisClass::OnGetMinMaxInfo)
#define ON_WM_TCARD() AFX_MSG_ENTRY(WM_TCARD, 0, 0, 0, TCard, &ThisClass::OnTCard)
