// Windows' messages as the platform's raw input.
#include "win16/drivers/win32/win32_input.h"

#include <windowsx.h>

#include <algorithm>

#include "win16/backend/typed_keys.h"
#include "win16/drivers/win32/win32_keys.h"

namespace win16::backend {

namespace {

// How often the preview looks whether the control panel's window is still there, when nothing else wakes it.
constexpr DWORD kPreviewCheckMs = 500;

bool KeyDownNow(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

Win32Input::Win32Input(const OsWindows& windows) : windows_(windows) {
    const Desktop& d = windows_.DesktopArea();
    POINT p{};
    if (windows_.IsPreview() || !::GetCursorPos(&p)) {
        // The preview's screen is a pane of the control panel, far from the pointer: the saver's first target
        // goes to its middle.
        cursorX_ = d.ScreenWidth() / 2;
        cursorY_ = d.ScreenHeight() / 2;
        return;
    }
    cursorX_ = std::clamp<int>((p.x - d.x) / d.scale, 0, std::max(0, d.ScreenWidth() - 1));
    cursorY_ = std::clamp<int>((p.y - d.y) / d.scale, 0, std::max(0, d.ScreenHeight() - 1));
}

std::optional<Event> Win32Input::Wait(std::optional<std::uint32_t> deadline) {
    for (;;) {
        Pump();
        if (std::optional<Event> e = Next()) return e;
        DWORD timeout = INFINITE;
        if (deadline) {
            const auto remaining = static_cast<std::int32_t>(*deadline - GetTickCount());
            if (remaining <= 0) return std::nullopt;
            timeout = static_cast<DWORD>(remaining);
        }
        if (windows_.IsPreview()) timeout = std::min(timeout, kPreviewCheckMs);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout, QS_ALLINPUT);
    }
}

std::optional<Event> Win32Input::Poll() {
    if (pending_.empty()) Pump();
    return Next();
}

std::optional<Event> Win32Input::Next() {
    if (pending_.empty()) return std::nullopt;
    Event e = pending_.front();
    pending_.pop_front();
    return e;
}

void Win32Input::Push(const Event& e) {
    // A drag by the caption moves the window many times before USER hears of it: only the last place counts.
    if (e.kind == Event::Kind::WindowMoved && !pending_.empty() && pending_.back().kind == Event::Kind::WindowMoved &&
        pending_.back().window == e.window) {
        pending_.back() = e;
        return;
    }
    if (e.kind == Event::Kind::Quit) {
        if (ended_) return;
        ended_ = true;
    }
    pending_.push_back(e);
}

void Win32Input::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            Push(Event{.kind = Event::Kind::Quit});
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (windows_.PreviewParentGone()) Push(Event{.kind = Event::Kind::Quit});
}

bool Win32Input::Message(const OsWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool preview = windows_.IsPreview();
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return preview || Mouse(w, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Taken whole, also with Alt: Windows would act on Alt+F4, Alt+Space and F10 itself.
        return preview || Key(message, wParam, lParam);
    case WM_CHAR:
        if (!preview) Text(wParam);
        return true;
    // Alt+letter is a menu key, not typing, as in the X11 backend; taken so that Windows does not beep.
    case WM_SYSCHAR:
        return true;
    case WM_CLOSE:
        if (preview) {
            Push(Event{.kind = Event::Kind::Quit});
        } else {
            Push(Event{.kind = Event::Kind::CloseRequest, .window = w.id});
        }
        return true;
    case WM_DESTROY:
        if (preview) Push(Event{.kind = Event::Kind::Quit});
        return false;
    case WM_MOVE:
        if (!preview && !w.fullScreen) Moved(w);
        return false;
    case WM_ACTIVATEAPP:
        if (!preview) Push(Event{.kind = wParam ? Event::Kind::FocusGained : Event::Kind::FocusLost});
        return false;
    case WM_ENDSESSION:
        if (wParam) Push(Event{.kind = Event::Kind::Quit});
        return false;
    default:
        return false;
    }
}

bool Win32Input::Mouse(const OsWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
    Event e;
    windows_.ScreenPoint(w, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), e.x, e.y);
    switch (message) {
    case WM_MOUSEMOVE:
        // Windows repeats the position when a window appears or the cursor changes under a still mouse.
        if (e.x == cursorX_ && e.y == cursorY_) return true;
        e.kind = Event::Kind::MouseMove;
        break;
    case WM_LBUTTONDOWN:
        e = {.kind = Event::Kind::MouseDown, .x = e.x, .y = e.y, .button = MouseButton::Left};
        break;
    case WM_LBUTTONUP:
        e = {.kind = Event::Kind::MouseUp, .x = e.x, .y = e.y, .button = MouseButton::Left};
        break;
    case WM_MBUTTONDOWN:
        e = {.kind = Event::Kind::MouseDown, .x = e.x, .y = e.y, .button = MouseButton::Middle};
        break;
    case WM_MBUTTONUP:
        e = {.kind = Event::Kind::MouseUp, .x = e.x, .y = e.y, .button = MouseButton::Middle};
        break;
    case WM_RBUTTONDOWN:
        e = {.kind = Event::Kind::MouseDown, .x = e.x, .y = e.y, .button = MouseButton::Right};
        break;
    case WM_RBUTTONUP:
        e = {.kind = Event::Kind::MouseUp, .x = e.x, .y = e.y, .button = MouseButton::Right};
        break;
    default:
        return false;
    }
    // A press keeps the mouse with the window until every button is up, as a drag out of a scroll bar needs.
    if (e.kind == Event::Kind::MouseDown) SetCapture(w.hwnd);
    if (e.kind == Event::Kind::MouseUp && (wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0) ReleaseCapture();
    cursorX_ = e.x;
    cursorY_ = e.y;
    Push(e);
    return true;
}

bool Win32Input::Key(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    Push({.kind = down ? Event::Kind::KeyDown : Event::Kind::KeyUp,
          .x = cursorX_,
          .y = cursorY_,
          .vk = PlatformVirtualKey(static_cast<unsigned>(wParam)),
          .repeat = down && (lParam & (1L << 30)) != 0,  // bit 30: the key was down before this message
          .shift = KeyDownNow(VK_SHIFT),
          .ctrl = KeyDownNow(VK_CONTROL),
          .alt = KeyDownNow(VK_MENU)});
    return true;
}

void Win32Input::Text(WPARAM wParam) {
    const std::optional<std::uint8_t> c = TypedLatin1(static_cast<std::uint32_t>(wParam));
    if (!c) return;
    Push({.kind = Event::Kind::Text, .ch = *c});
}

void Win32Input::Moved(const OsWindow& w) {
    RECT r{};
    if (!GetWindowRect(w.hwnd, &r)) return;
    const Desktop& d = windows_.DesktopArea();
    const int x = (r.left - d.x) / d.scale, y = (r.top - d.y) / d.scale;
    if (x == w.rect.left && y == w.rect.top) return;
    Push({.kind = Event::Kind::WindowMoved, .x = x, .y = y, .window = w.id});
}

}  // namespace win16::backend
