// Message maps: DECLARE_MESSAGE_MAP / BEGIN_MESSAGE_MAP / ON_WM_... / END_MESSAGE_MAP, with typed handlers.
//
// Each ON_ macro names a member function; the entry stores a thunk instantiated for exactly that member,
// which checks the member's signature at compile time (a handler with the wrong argument list or result is
// a compile error, never a cast), cracks wParam and lParam into the classic argument list and returns the
// handler's result as the message's result (0 for void handlers). The maps of a class hierarchy chain to
// the base class's map: the most derived entry for a message wins; what no entry handles gets Default().
#pragma once

#include <tuple>
#include <type_traits>

#include "framework/cmd_target.h"
#include "framework/point.h"
#include "win16/user/user.h"

class CWnd;
using LPCREATESTRUCT = CREATESTRUCT*;

// The window object of a handle (a temporary one for a window without framework object); null for none.
CWnd* AfxWndFromHandle(HWND hWnd);

namespace afx {

template <class Pmf, class Sig>
inline constexpr bool kSignatureIs = false;
template <class C, class R, class... A>
inline constexpr bool kSignatureIs<R (C::*)(A...), R(A...)> = true;

template <class Pmf>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
};

// Crackers: the handler signature of a message and how its arguments come out of wParam and lParam.
struct CrackNone {
    using Sig = void();
    static std::tuple<> Args(WPARAM, LPARAM) { return {}; }
};
struct CrackUInt {  // WM_TIMER: the timer id
    using Sig = void(UINT);
    static std::tuple<UINT> Args(WPARAM w, LPARAM) { return {w}; }
};
struct CrackCreate {
    using Sig = int(LPCREATESTRUCT);
    static std::tuple<LPCREATESTRUCT> Args(WPARAM, LPARAM l) { return {win16::CreateStructFromLParam(l)}; }
};
struct CrackActivate {  // state, the window losing or gaining the activation, minimized
    using Sig = void(UINT, CWnd*, BOOL);
    static std::tuple<UINT, CWnd*, BOOL> Args(WPARAM w, LPARAM l) {
        return {w, AfxWndFromHandle(HWND(LOWORD(static_cast<DWORD>(l)))),
                static_cast<BOOL>(HIWORD(static_cast<DWORD>(l)) != 0)};
    }
};
struct CrackActivateApp {  // active, the task of the other application
    using Sig = void(BOOL, HTASK);
    static std::tuple<BOOL, HTASK> Args(WPARAM w, LPARAM l) {
        return {static_cast<BOOL>(w != 0), HTASK(LOWORD(static_cast<DWORD>(l)))};
    }
};
struct CrackBool {  // WM_NCACTIVATE: active
    using Sig = BOOL(BOOL);
    static std::tuple<BOOL> Args(WPARAM w, LPARAM) { return {static_cast<BOOL>(w != 0)}; }
};
struct CrackMouse {  // key flags, client point as signed 16-bit
    using Sig = void(UINT, CPoint);
    static std::tuple<UINT, CPoint> Args(WPARAM w, LPARAM l) {
        const auto d = static_cast<DWORD>(l);
        return {w, CPoint(static_cast<SHORT>(LOWORD(d)), static_cast<SHORT>(HIWORD(d)))};
    }
};
struct CrackSetCursor {  // window under the cursor, hit-test code, the mouse message
    using Sig = BOOL(CWnd*, UINT, UINT);
    static std::tuple<CWnd*, UINT, UINT> Args(WPARAM w, LPARAM l) {
        const auto d = static_cast<DWORD>(l);
        return {AfxWndFromHandle(HWND(w)), LOWORD(d), HIWORD(d)};
    }
};
struct CrackKey {  // virtual key, repeat count, flags
    using Sig = void(UINT, UINT, UINT);
    static std::tuple<UINT, UINT, UINT> Args(WPARAM w, LPARAM l) {
        const auto d = static_cast<DWORD>(l);
        return {w, LOWORD(d), HIWORD(d)};
    }
};
struct CrackSysCommand {  // command, lParam as sent
    using Sig = void(UINT, LPARAM);
    static std::tuple<UINT, LPARAM> Args(WPARAM w, LPARAM l) { return {w, l}; }
};
struct CrackScroll {  // scroll code, thumb position, the scroll-bar control (null for a window's own bar)
    using Sig = void(UINT, UINT, CWnd*);
    static std::tuple<UINT, UINT, CWnd*> Args(WPARAM w, LPARAM l) {
        const auto d = static_cast<DWORD>(l);
        return {w, LOWORD(d), AfxWndFromHandle(HWND(HIWORD(d)))};
    }
};

template <class T, auto pmf, class Cracker>
LRESULT Dispatch(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) {
    using Pmf = decltype(pmf);
    static_assert(kSignatureIs<Pmf, typename Cracker::Sig>,
                  "the message handler's argument list or result does not match its message");
    static_assert(std::is_base_of_v<typename MemberOf<Pmf>::Class, T>);
    static_assert(std::is_base_of_v<CCmdTarget, T>);
    T* self = static_cast<T*>(pTarget);
    auto call = [self](auto... args) { return (self->*pmf)(args...); };
    if constexpr (std::is_void_v<typename MemberOf<Pmf>::Result>) {
        std::apply(call, Cracker::Args(wParam, lParam));
        return 0;
    } else {
        return static_cast<LRESULT>(std::apply(call, Cracker::Args(wParam, lParam)));
    }
}

}  // namespace afx

#define DECLARE_MESSAGE_MAP()                              \
protected:                                                 \
    static const AFX_MSGMAP_ENTRY* AfxGetMessageEntries(); \
    static const AFX_MSGMAP messageMap;                    \
    const AFX_MSGMAP* GetMessageMap() const override;

// The entries are a constant table local to a member function of the class, so that the ON_ macros may
// name its protected handlers through ThisClass.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                         \
    const AFX_MSGMAP theClass::messageMap = {&baseClass::messageMap, &theClass::AfxGetMessageEntries}; \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return &theClass::messageMap; }                \
    const AFX_MSGMAP_ENTRY* theClass::AfxGetMessageEntries() {                                         \
        using ThisClass [[maybe_unused]] = theClass;                                                   \
        static constexpr AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP() \
    { 0, 0, 0, nullptr }  \
    }                     \
    ;                     \
    return entries;       \
    }

#define AFX_MSG_ENTRY(message, code, id, memberFxn, cracker) \
    {message, code, static_cast<UINT>(id), &::afx::Dispatch<ThisClass, &ThisClass::memberFxn, ::afx::cracker>},

#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, 0, 0, OnCreate, CrackCreate)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, OnDestroy, CrackNone)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, OnPaint, CrackNone)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, 0, 0, OnClose, CrackNone)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, 0, 0, OnTimer, CrackUInt)
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, 0, 0, OnActivate, CrackActivate)
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY(WM_ACTIVATEAPP, 0, 0, OnActivateApp, CrackActivateApp)
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY(WM_NCACTIVATE, 0, 0, OnNcActivate, CrackBool)
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, 0, 0, OnMouseMove, CrackMouse)
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, 0, 0, OnSetCursor, CrackSetCursor)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, 0, 0, OnLButtonDown, CrackMouse)
#define ON_WM_MBUTTONDOWN() AFX_MSG_ENTRY(WM_MBUTTONDOWN, 0, 0, OnMButtonDown, CrackMouse)
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, 0, 0, OnRButtonDown, CrackMouse)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, 0, 0, OnKeyDown, CrackKey)
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, 0, 0, OnSysKeyDown, CrackKey)
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, OnSysCommand, CrackSysCommand)
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, 0, 0, OnVScroll, CrackScroll)
// WM_COMMAND from a menu, an accelerator or a control with notification 0.
#define ON_COMMAND(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, 0, id, memberFxn, CrackNone)
#define ON_BN_CLICKED(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, BN_CLICKED, id, memberFxn, CrackNone)
