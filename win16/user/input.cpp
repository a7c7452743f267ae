// Input: backend events become mouse and key messages (WM_NCHITTEST and WM_SETCURSOR first for the mouse,
// WM_SYSKEYDOWN with Alt), TranslateMessage makes WM_CHAR, mouse capture, key state, the cursor, and moving
// a window by its caption.
#include <cstdlib>

#include "win16/backend/backend.h"
#include "win16/user/activation.h"
#include "win16/user/input.h"
#include "win16/user/message_queue.h"
#include "win16/user/user_state.h"
#include "win16/user/window_pos.h"

namespace win16::user {

namespace {

// Key messages carry in bits 16-23 of lParam the character the key typed (this platform has no scan codes),
// so that TranslateMessage can make its WM_CHAR.
constexpr LPARAM KeyCharShift = 16;
// Bit 30 tells that the key was already down before this message, and bit 31 that it is being
// released. KeyMessage sets both on every release.
constexpr LPARAM RepeatBit = 1 << 30;
constexpr LPARAM ReleaseBit = static_cast<LPARAM>(0x80000000u);

constexpr std::uint32_t DoubleClickTime = 500;
constexpr int DoubleClickDistance = 4;

// Bit 0x80 is the key being down and bit 0x01 flips with each new press. From 0x00 a press gives
// 0x81, its release 0x01, the next press 0x80 and its release 0x00. Setting a key down twice flips
// it once, so auto-repeat and SetModifiers after SetKey do no harm.
void SetKey(std::uint16_t vk, bool down) {
    BYTE& k = State().keys[vk & 0xFF];
    if (down) {
        if (!(k & 0x80)) k ^= 0x01;
        k |= 0x80;
    } else {
        k &= ~0x80;
    }
}

// The event's own key is counted too, so a Shift press registers even when the event's shift flag
// is not yet set.
void SetModifiers(const backend::Event& e) {
    SetKey(VK_SHIFT, e.shift || (e.kind == backend::Event::Kind::KeyDown && e.vk == VK_SHIFT));
    SetKey(VK_CONTROL, e.ctrl || (e.kind == backend::Event::Kind::KeyDown && e.vk == VK_CONTROL));
    SetKey(VK_MENU, e.alt || (e.kind == backend::Event::Kind::KeyDown && e.vk == VK_MENU));
}

bool Down(UINT vk) { return (State().keys[vk] & 0x80) != 0; }

WPARAM MouseKeys() {
    WPARAM mk = 0;
    if (Down(VK_LBUTTON)) mk |= MK_LBUTTON;
    if (Down(VK_RBUTTON)) mk |= MK_RBUTTON;
    if (Down(VK_MBUTTON)) mk |= MK_MBUTTON;
    if (Down(VK_SHIFT)) mk |= MK_SHIFT;
    if (Down(VK_CONTROL)) mk |= MK_CONTROL;
    return mk;
}

UINT ButtonVk(backend::MouseButton b) {
    switch (b) {
    case backend::MouseButton::Left:
        return VK_LBUTTON;
    case backend::MouseButton::Middle:
        return VK_MBUTTON;
    default:
        return VK_RBUTTON;
    }
}

UINT ButtonMessage(backend::MouseButton b, bool down) {
    switch (b) {
    case backend::MouseButton::Left:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case backend::MouseButton::Middle:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    }
}

void ShowCursor(bool visible) {
    UserState& s = State();
    // Until cursorKnown is set, cursorShown says nothing about the backend, so the first call goes
    // through whatever its value.
    if (s.cursorShown == visible && s.cursorKnown) return;
    s.cursorShown = visible;
    s.cursorKnown = true;
    backend::Current().SetCursorVisible(visible);
}

// Positions are compared in screen coordinates. The unsigned subtraction stays right when the
// millisecond clock wraps round.
bool IsDoubleClick(HWND target, UINT message, int x, int y, std::uint32_t now) {
    UserState& s = State();
    const bool same = s.lastClickWindow == target && s.lastClickMessage == message &&
                      now - s.lastClickTime <= DoubleClickTime && std::abs(x - s.lastClickX) <= DoubleClickDistance &&
                      std::abs(y - s.lastClickY) <= DoubleClickDistance;
    if (same) {
        // Forgetting the window makes the third of three quick clicks start a new pair: presses at
        // 1000, 1200 and 1400 ms give single, double, single.
        s.lastClickWindow = HWND();
        return true;
    }
    s.lastClickWindow = target;
    s.lastClickMessage = message;
    s.lastClickTime = now;
    s.lastClickX = x;
    s.lastClickY = y;
    return false;
}

// The mouse at a screen point: the window it goes to (capture, else the window under it if its top-level
// window is enabled) and the hit-test code; null when it goes nowhere.
HWND MouseTarget(int x, int y, UINT message, int& hit) {
    UserState& s = State();
    // A captured mouse skips hit testing and WM_SETCURSOR, counts as being in the client area even
    // outside the window, and leaves cursorWindow as it was.
    if (s.capture) {
        hit = HTCLIENT;
        return s.capture;
    }
    const HWND under = WindowAt(x, y, true);
    s.cursorWindow = under;
    if (under == s.desktop) {
        ShowCursor(true);
        return HWND();
    }
    Window* top = Find(TopLevelOf(under));
    if (top == nullptr || (top->style & WS_DISABLED)) return HWND();
    // Hit-test codes can be negative, such as HTTRANSPARENT (-1), so the low word is
    // sign-extended: 0xFFFF becomes -1.
    hit =
        static_cast<SHORT>(SendMessage(under, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))));
    // The window procedure runs inside SendMessage and may destroy the window, hence a new lookup
    // after each of the two calls.
    if (Find(under) == nullptr) return HWND();
    SendMessage(under, WM_SETCURSOR, under.value, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    return Find(under) != nullptr ? under : HWND();
}

void MouseMessage(UINT message, int x, int y) {
    // A press goes to the window that holds the capture (a menu, a control being pressed) without moving the
    // activation: a menu never becomes the active window.
    const bool captured = static_cast<bool>(State().capture);
    // MouseTarget fills this in whenever it returns a window.
    int hit = HTNOWHERE;
    const HWND target = MouseTarget(x, y, message, hit);
    if (!target) return;
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    if (press && !captured) {
        const HWND top = TopLevelOf(target);
        if (top && top != State().active) Activate(top, false);
        // Activation sends messages, and their handlers may have destroyed the target.
        if (Find(target) == nullptr) return;
    }
    if (hit == HTCLIENT) {
        Window* w = Find(target);
        // The order of the tests matters: IsDoubleClick records the press, so it must run only for
        // presses on windows whose class wants double clicks. The step from down to double click
        // is the same for all three buttons, for example 0x0204 to 0x0206 for the right one.
        if (press && (w->cls->style & CS_DBLCLKS) && IsDoubleClick(target, message, x, y, backend::Current().Now()))
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        const Rect c = ClientScreenRect(*w);
        // HandleEvent updates the key table first, so a button's down message includes its own MK_
        // flag and its up message does not.
        PostMessage(target, message, MouseKeys(),
                    MAKELPARAM(static_cast<WORD>(x - c.left), static_cast<WORD>(y - c.top)));
        return;
    }
    // Outside the client area only moves and the left button have a message here; for the other
    // buttons nc stays 0 and nothing is posted. These messages carry screen coordinates and the
    // hit code.
    UINT nc = 0;
    if (message == WM_MOUSEMOVE) nc = WM_NCMOUSEMOVE;
    if (message == WM_LBUTTONDOWN) nc = WM_NCLBUTTONDOWN;
    if (message == WM_LBUTTONUP) nc = WM_NCLBUTTONUP;
    if (nc != 0)
        PostMessage(target, nc, static_cast<WPARAM>(hit), MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// Where the key goes: the focus, else the active window (then always as a system key).
HWND KeyTarget(bool& system) {
    // The flag is only ever raised here, so with a focus window the caller's own choice stands.
    UserState& s = State();
    if (s.focus) return s.focus;
    Window* a = Find(s.active);
    if (a == nullptr || (a->style & WS_DISABLED)) return HWND();
    system = true;
    return s.active;
}

void KeyMessage(const backend::Event& e) {
    const bool down = e.kind == backend::Event::Kind::KeyDown;
    SetKey(e.vk, down);
    SetModifiers(e);
    std::uint8_t typed = 0;
    // A Text event directly behind is swallowed here, or TextMessage would post the same character
    // again. Anything else goes back to the front of the lookahead, which keeps the order of
    // events.
    if (down) {
        // The character of this key, if the backend sent it right behind.
        std::optional<backend::Event> next = NextPendingEvent();
        if (next && next->kind == backend::Event::Kind::Text)
            typed = next->ch;
        else if (next)
            State().lookahead.push_front(*next);
    }
    // Alt together with Ctrl counts as an ordinary key, while Alt itself and F10 are system keys
    // even without the Alt flag.
    bool system = (e.alt && !e.ctrl) || e.vk == VK_MENU || e.vk == VK_F10;
    const HWND target = KeyTarget(system);
    if (!target) return;
    // The low word is a repeat count of 1. A key that typed 'a' (0x61) gives 0x00610001, with Alt
    // held 0x20610001; a release without Alt gives 0xC0000001.
    LPARAM lp = 1 | (static_cast<LPARAM>(typed) << KeyCharShift);
    if (e.alt) lp |= KeyAltBit;
    if (down && e.repeat) lp |= RepeatBit;
    if (!down) lp |= RepeatBit | ReleaseBit;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostMessage(target, message, e.vk, lp);
}

// Reached by text that did not directly follow a key press; its character message is posted
// without passing through TranslateMessage.
void TextMessage(const backend::Event& e) {
    bool system = e.alt && !e.ctrl;
    const HWND target = KeyTarget(system);
    if (target) PostMessage(target, system ? WM_SYSCHAR : WM_CHAR, e.ch, 1);
}

void FollowDrag(int x, int y) {
    UserState& s = State();
    Window* w = Find(s.drag->hwnd);
    if (w == nullptr) {
        s.drag.reset();
        return;
    }
    const Rect r = w->rect;
    // The offset from the window's corner to the mouse stays fixed: grabbed at (110, 55) with its
    // corner at (100, 50), the window goes to (200, 80) when the mouse is at (210, 85).
    MoveWindow(w->hwnd, x - s.drag->offsetX, y - s.drag->offsetY, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

// Events put back by KeyMessage are older than what the backend still holds, so they must come out
// first.
std::optional<backend::Event> NextPendingEvent() {
    auto& ahead = State().lookahead;
    if (!ahead.empty()) {
        backend::Event e = ahead.front();
        ahead.pop_front();
        return e;
    }
    return backend::Current().PollEvent();
}

void HandleEvent(const backend::Event& e) {
    using Kind = backend::Event::Kind;
    UserState& s = State();
    switch (e.kind) {
    case Kind::MouseMove:
        // During a caption drag the mouse belongs to the drag alone, and no window gets a mouse
        // message.
        if (s.drag) {
            FollowDrag(e.x, e.y);
            return;
        }
        MouseMessage(WM_MOUSEMOVE, e.x, e.y);
        return;
    case Kind::MouseDown:
    case Kind::MouseUp: {
        const bool down = e.kind == Kind::MouseDown;
        // The key table is updated before the drag test, so it stays correct for buttons the drag
        // swallows.
        SetKey(static_cast<std::uint16_t>(ButtonVk(e.button)), down);
        if (s.drag) {
            if (!down && e.button == backend::MouseButton::Left) s.drag.reset();
            return;
        }
        MouseMessage(ButtonMessage(e.button, down), e.x, e.y);
        return;
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
        KeyMessage(e);
        return;
    case Kind::Text:
        TextMessage(e);
        return;
    case Kind::CloseRequest: {
        Window* w = Find(HWND(static_cast<std::uint16_t>(e.window)));
        // A disabled window, such as one behind a modal dialog, ignores the request. Otherwise the
        // window procedure decides what SC_CLOSE does.
        if (w != nullptr && IsTopLevel(*w) && !(w->style & WS_DISABLED))
            SendMessage(w->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    case Kind::FocusLost:
        AppActivation(false);
        return;
    case Kind::FocusGained:
        AppActivation(true);
        return;
    case Kind::Quit:
        // No message is queued: Retrieve turns the flag into WM_QUIT once no matching posted
        // message is left.
        s.quitPending = true;
        s.quitCode = 0;
        s.endedByBackend = true;
        return;
    case Kind::ScreenChanged:
        FollowScreenSize(e.x, e.y);
        return;
    case Kind::WindowMoved: {
        Window* w = Find(HWND(static_cast<std::uint16_t>(e.window)));
        if (w == nullptr || !IsTopLevel(*w)) return;
        const Rect r = w->rect;
        MoveWindow(w->hwnd, e.x, e.y, r.right - r.left, r.bottom - r.top, TRUE);
        return;
    }
    }
}

void RefreshCursor() {
    UserState& s = State();
    if (!s.cursorCheckPending) return;
    // Cleared before any message goes out, so that a handler which changes windows can ask for
    // another check.
    s.cursorCheckPending = false;
    if (s.capture || s.drag) return;
    int x = 0, y = 0;
    backend::Current().GetCursorPos(x, y);
    // MouseTarget keeps cursorWindow up to date, so the move below is made only when a different
    // window is under the cursor.
    if (WindowAt(x, y, true) == s.cursorWindow) return;
    // As on the classic platform, the window that came under the still cursor hears of the mouse as if it had
    // moved onto it; programs written for that platform take this first move for where the cursor stands.
    MouseMessage(WM_MOUSEMOVE, x, y);
}

void BeginCaptionDrag(HWND hwnd, int screenX, int screenY) {
    Window* w = Find(hwnd);
    // The WM_NCLBUTTONDOWN was posted, so the button may be up again by now. A drag begun then
    // would miss its release and stick to the mouse.
    if (w == nullptr || !Down(VK_LBUTTON)) return;
    State().drag = CaptionDrag{hwnd, screenX - w->rect.left, screenY - w->rect.top};
}

// MouseTarget returns the capture without looking it up, so a window that goes away has to be
// cleared from this state.
void ForgetInput(HWND hwnd) {
    UserState& s = State();
    if (s.capture == hwnd) s.capture = HWND();
    if (s.drag && s.drag->hwnd == hwnd) s.drag.reset();
    if (s.lastClickWindow == hwnd) s.lastClickWindow = HWND();
    if (s.cursorWindow == hwnd) s.cursorWindow = HWND();
}

}  // namespace win16::user

using namespace win16::user;

BOOL TranslateMessage(const MSG* lpmsg) {
    if (lpmsg == nullptr) return FALSE;
    const UINT m = lpmsg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return (m == WM_KEYUP || m == WM_SYSKEYUP) ? TRUE : FALSE;
    // The cast to unsigned comes before the shift because lParam is signed.
    const auto typed = static_cast<std::uint8_t>((static_cast<DWORD>(lpmsg->lParam) >> KeyCharShift) & 0xFF);
    if (typed != 0) {
        MSG c = MakeMessage(lpmsg->hwnd, m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, typed,
                            lpmsg->lParam & ~(0xFF << KeyCharShift));
        // At the front the character is retrieved before anything already waiting, such as the
        // release of the same key.
        PostFront(c);
    }
    return TRUE;
}

BOOL GetCursorPos(POINT* lppt) {
    if (lppt == nullptr) return FALSE;
    int x = 0, y = 0;
    win16::backend::Current().GetCursorPos(x, y);
    lppt->x = static_cast<SHORT>(x);
    lppt->y = static_cast<SHORT>(y);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR hcur) {
    const HCURSOR old = State().cursor;
    State().cursor = hcur;
    ShowCursor(static_cast<bool>(hcur));
    return old;
}

// SetCursor only tells null from non-null when it shows or hides the cursor, so one fixed handle
// serves every request.
HCURSOR LoadCursor(HINSTANCE, UINT) { return HCURSOR(1); }

HWND SetCapture(HWND hwnd) {
    const HWND old = State().capture;
    // An unknown handle, null included, leaves the present capture in place; ReleaseCapture is the
    // way to end it.
    if (Find(hwnd) != nullptr) State().capture = hwnd;
    return old;
}

void ReleaseCapture() { State().capture = HWND(); }

HWND GetCapture() { return State().capture; }

// A key that is down gives a negative result: 0x81 becomes 0x8001, which is -32767. The state
// follows the events handled so far, not the messages the program has retrieved.
int GetKeyState(int vkey) {
    const BYTE k = State().keys[vkey & 0xFF];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}
