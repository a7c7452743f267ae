// Activation: the active top-level window, WM_NCACTIVATE then WM_ACTIVATE to the window losing and to the
// window gaining it, a refused deactivation, WM_ACTIVATEAPP when the program as a whole gains or loses it,
// and who takes over when the active window goes away.
#include "win16/user/activation.h"
#include "win16/user/focus.h"
#include "win16/user/user_state.h"
#include "win16/user/window_pos.h"

namespace win16::user {

namespace {

void TellTopLevels(bool active) {
    const std::vector<HWND> tops = Find(State().desktop)->children;
    for (HWND h : tops) SendMessage(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

bool CanBeActivated(const Window& w) {
    return IsTopLevel(w) && (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED) && !w.destroying;
}

}  // namespace

bool Activate(HWND hwnd, bool force) {
    UserState& s = State();
    const HWND old = s.active;
    if (hwnd == old) return true;
    if (hwnd && Find(hwnd) == nullptr) return false;
    if (old && Find(old) != nullptr) {
        // A FALSE answer to WM_NCACTIVATE keeps the window active and the other one inactive.
        const LRESULT allowed = SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        if (!allowed && !force) return false;
        if (Find(old) != nullptr) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd.value, 0));
    }
    if (s.active != old) return s.active == hwnd;  // a handler changed the activation meanwhile
    s.active = hwnd;
    if (!hwnd) {
        if (s.focus) RemoveFocusFrom(s.focus);
        return true;
    }
    if (Window* w = Find(hwnd)) {
        GeometryChange change;
        RaiseWindow(*w);
        change.Commit();
    }
    if (!s.appActive) {
        s.appActive = true;
        TellTopLevels(true);
    }
    if (Find(hwnd) != nullptr && s.active == hwnd) SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (Find(hwnd) != nullptr && s.active == hwnd) SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old.value, 0));
    // The focus does not stay behind in a window that lost the activation.
    if (s.focus && old && TopLevelOf(s.focus) == old && s.active == hwnd) RemoveFocusFrom(old);
    return true;
}

void ActivateOtherThan(HWND leaving) {
    UserState& s = State();
    Window* w = Find(leaving);
    HWND next;
    if (w != nullptr) {
        Window* owner = Find(w->owner);
        if (owner != nullptr && CanBeActivated(*owner)) next = owner->hwnd;
    }
    if (!next) {
        for (HWND h : Find(s.desktop)->children) {
            Window* c = Find(h);
            if (h != leaving && c != nullptr && CanBeActivated(*c)) {
                next = h;
                break;
            }
        }
    }
    Activate(next, true);
}

void AppActivation(bool active) {
    UserState& s = State();
    if (active == s.appActive) return;
    if (!active) {
        s.appActive = false;
        if (s.active) {
            const HWND was = s.active;
            const LRESULT allowed = SendMessage(was, WM_NCACTIVATE, FALSE, 0);
            if (allowed && Find(was) != nullptr && s.active == was) {
                SendMessage(was, WM_ACTIVATE, WA_INACTIVE, 0);
                if (s.active == was) {
                    s.active = HWND();
                    s.activeBeforeAppLoss = was;
                    RemoveFocusFrom(was);
                }
            }
        }
        TellTopLevels(false);
        return;
    }
    s.appActive = true;
    TellTopLevels(true);
    if (!s.active) {
        Window* w = Find(s.activeBeforeAppLoss);
        if (w != nullptr && CanBeActivated(*w)) {
            Activate(w->hwnd, false);
        } else {
            ActivateOtherThan(HWND());
        }
    }
}

}  // namespace win16::user

using namespace win16::user;

HWND GetActiveWindow() { return State().active; }

HWND SetActiveWindow(HWND hwnd) {
    const HWND old = State().active;
    Window* w = Find(hwnd);
    if (w == nullptr || !IsTopLevel(*w)) return HWND();
    return Activate(hwnd, false) ? old : HWND();
}
