// The input focus: SetFocus with WM_KILLFOCUS then WM_SETFOCUS, activating the window's top-level window
// first. The focus is never in a disabled or hidden window.
#include "win16/user/focus.h"
#include "win16/user/activation.h"
#include "win16/user/user_state.h"
#include "win16/user/window_pos.h"

namespace win16::user {

namespace {

bool CanTakeFocus(const Window& w) {
    for (const Window* a = &w; a != nullptr && a->hwnd != State().desktop; a = Find(a->parent))
        if (a->style & WS_DISABLED) return false;
    return true;
}

}  // namespace

void RemoveFocusFrom(HWND hwnd) {
    UserState& s = State();
    if (!s.focus || !IsDescendant(hwnd, s.focus)) return;
    const HWND old = s.focus;
    s.focus = HWND();
    SendMessage(old, WM_KILLFOCUS, 0, 0);
}

}  // namespace win16::user

using namespace win16::user;

HWND SetFocus(HWND hwnd) {
    UserState& s = State();
    const HWND old = s.focus;
    if (!hwnd) {
        s.focus = HWND();
        if (old) SendMessage(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    Window* w = Find(hwnd);
    if (w == nullptr || hwnd == s.desktop || !CanTakeFocus(*w)) return HWND();
    if (hwnd == old) return old;
    const HWND top = TopLevelOf(hwnd);
    if (top != s.active) {
        if (!Activate(top, false)) return HWND();
        // Activation may have moved the focus itself (DefWindowProc's WM_ACTIVATE); go on from there.
        if (Find(hwnd) == nullptr) return HWND();
        if (s.focus == hwnd) return old;
    }
    const HWND previous = s.focus;
    if (previous) SendMessage(previous, WM_KILLFOCUS, hwnd.value, 0);
    if (Find(hwnd) == nullptr) return HWND();
    s.focus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, previous.value, 0);
    return old;
}

HWND GetFocus() { return State().focus; }
