// The Win32 backend's windows: making, showing, moving, restacking and destroying them as USER's top-level
// windows change, and what Windows asks of them (hit tests, the cursor, painting, system commands).
//
// NOTES (left out):
// - A change of the desktop while the program runs (a monitor added, another resolution, another DPI): the
//   screen keeps the size and scale it had at start.
// - Minimising from the taskbar: Windows hides the window, and USER goes on as if it showed.
#include "win16/drivers/win32/os_windows.h"

#include <windowsx.h>

#include <algorithm>

#include "win16/backend/dirty_region.h"

namespace win16::backend {

namespace {

constexpr wchar_t kWindowClass[] = L"LarkoWindow";

// The one set of windows of the process, for the window procedure.
OsWindows* g_windows = nullptr;

// The platform's text is Latin-1: each byte is the character of that code.
std::wstring WideFromLatin1(const std::string& text) {
    std::wstring wide;
    for (const char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

int FloorDiv(int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); }

bool RegisterWindowClass(WNDPROC proc) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, kWindowClass, &wc)) return true;
    wc.cbSize = sizeof wc;
    // Each window keeps its device context: the presenter draws into it after every step of the saver.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    // The program's icon (the version resource's), for the taskbar and Alt+Tab.
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kWindowClass;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

OsWindows::OsWindows(const Desktop& desktop, HWND previewParent, HWND foreignOwner, WindowEvents& events)
    : desktop_(desktop), previewParent_(previewParent), foreignOwner_(foreignOwner), events_(events) {
    g_windows = this;
}

bool OsWindows::Open() {
    if (!RegisterWindowClass(&OsWindows::WindowProc)) return false;
    if (!previewParent_) return true;
    TopLevelWindow whole;
    whole.rect = desktop_.ScreenRect();
    OsWindow* w = Create(whole, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, RECT{0, 0, desktop_.width, desktop_.height},
                         previewParent_);
    if (w) w->fullScreen = true;
    return w != nullptr;
}

OsWindows::~OsWindows() {
    DestroyAll();
    g_windows = nullptr;
}

LRESULT CALLBACK OsWindows::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* w = reinterpret_cast<OsWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!w || !g_windows) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Windows destroys an owned window with its owner, and a preview's with the control panel's.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        w->hwnd = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (!w->hwnd) w->hwnd = hwnd;  // messages of the creation itself
    return g_windows->Handle(*w, message, wParam, lParam);
}

LRESULT OsWindows::Handle(OsWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST: {
        if (w.fullScreen) return HTCLIENT;
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(w.hwnd, &p);
        const int x = FloorDiv(p.x, desktop_.scale), y = FloorDiv(p.y, desktop_.scale);
        const Rect& d = w.dragLocal;
        return x >= d.left && x < d.right && y >= d.top && y < d.bottom ? HTCAPTION : HTCLIENT;
    }
    // Windows would maximise a window whose caption is double-clicked.
    case WM_NCLBUTTONDBLCLK:
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT) break;
        SetCursor(cursorVisible_ ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (const HDC dc = BeginPaint(w.hwnd, &ps)) {
            events_.Paint(w, dc, ps.rcPaint);
            EndPaint(w.hwnd, &ps);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // every pixel is painted from the framebuffer
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        // The platform has its own system menu (Alt+Space) and Windows must not start a saver over
        // the saver; nor maximise a window of fixed size.
        case SC_KEYMENU:
        case SC_MAXIMIZE:
            return 0;
        case SC_SCREENSAVE:
            if (w.fullScreen) return 0;
            break;
        default:
            break;
        }
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        break;
    }
    if (events_.Message(w, message, wParam, lParam)) return 0;
    return DefWindowProcW(w.hwnd, message, wParam, lParam);
}

OsWindow* OsWindows::FindById(std::uint32_t id) {
    for (auto& w : windows_)
        if (w->id == id) return w.get();
    return nullptr;
}

HWND OsWindows::OwnerWindow(std::uint32_t owner) const {
    for (const auto& w : windows_)
        if (w->id == owner && owner != 0) return w->hwnd;
    return foreignOwner_;
}

RECT OsWindows::DesktopRect(const Rect& r) const {
    const int n = desktop_.scale;
    return {desktop_.x + r.left * n, desktop_.y + r.top * n, desktop_.x + r.right * n, desktop_.y + r.bottom * n};
}

void OsWindows::ScreenPoint(const OsWindow& w, int clientX, int clientY, int& x, int& y) const {
    x = w.rect.left + FloorDiv(clientX, desktop_.scale);
    y = w.rect.top + FloorDiv(clientY, desktop_.scale);
}

void OsWindows::TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) {
    if (IsPreview()) return;  // the preview's one window shows whatever USER draws
    if (const TopLevelWindow* full = FullScreenWindow(windowsTopFirst)) {
        ShowFullScreen(*full);
    } else {
        SyncWindows(windowsTopFirst);
    }
}

void OsWindows::SetCursorVisible(bool visible) {
    cursorVisible_ = visible;
    POINT p{};
    // Windows asks again only when the cursor moves: answer now for the window under it.
    if (GetCursorPos(&p)) {
        const HWND under = WindowFromPoint(p);
        for (const auto& w : windows_)
            if (w->hwnd == under)
                SetCursor(visible ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr);
    }
}

void OsWindows::ShowFullScreen(const TopLevelWindow& w) {
    if (windows_.size() == 1 && windows_[0]->fullScreen && windows_[0]->id == w.id) {
        if (windows_[0]->topmost != w.topmost) {
            windows_[0]->topmost = w.topmost;
            SetWindowPos(windows_[0]->hwnd, w.topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return;
    }
    DestroyAll();
    TopLevelWindow whole = w;
    whole.rect = desktop_.ScreenRect();
    // The whole virtual screen, every monitor, even where the scale leaves a few pixels over.
    const RECT at{desktop_.x, desktop_.y, desktop_.x + desktop_.width, desktop_.y + desktop_.height};
    // No taskbar button and no place in Alt+Tab: a saver is not a program to switch to.
    OsWindow* os = Create(whole, WS_POPUP, WS_EX_TOOLWINDOW | (w.topmost ? WS_EX_TOPMOST : 0), at, nullptr);
    if (!os) return;
    os->fullScreen = true;
    topId_ = w.id;
    ShowWindow(os->hwnd, SW_SHOW);
    SetForegroundWindow(os->hwnd);
    SetFocus(os->hwnd);
}

void OsWindows::SyncWindows(std::span<const TopLevelWindow> windowsTopFirst) {
    for (std::size_t i = windows_.size(); i-- > 0;) {
        const OsWindow& os = *windows_[i];
        const bool stays = std::any_of(windowsTopFirst.begin(), windowsTopFirst.end(), [&](const TopLevelWindow& w) {
            return w.id == os.id && w.visible && !os.fullScreen;
        });
        if (!stays) Destroy(i);
    }
    bool made = false;
    for (auto it = windowsTopFirst.rbegin(); it != windowsTopFirst.rend(); ++it) {
        const TopLevelWindow& w = *it;
        if (!w.visible) continue;
        OsWindow* os = FindById(w.id);
        if (!os) {
            // The system menu makes the taskbar's Close reach the window, and lets Wine hand it the keyboard as
            // it does to a window with a caption (a popup without one it leaves to the pointer).
            const HWND owner = OwnerWindow(w.owner);
            os = Create(w, WS_POPUP | WS_SYSMENU | WS_CLIPSIBLINGS, w.topmost ? WS_EX_TOPMOST : 0, DesktopRect(w.rect),
                        owner);
            if (!os) continue;
            ShowWindow(os->hwnd, SW_SHOWNA);
            made = true;
        } else if (!(os->rect == w.rect)) {
            // Only USER's own moves move the window: a drag by the caption has moved it already.
            // Known before Windows tells of the move, which is then no drag.
            os->rect = w.rect;
            const RECT at = DesktopRect(w.rect);
            SetWindowPos(os->hwnd, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        os->dragLocal = Offset(w.dragArea, -w.rect.left, -w.rect.top);
        if (w.owner != os->owner) {
            os->owner = w.owner;
            SetWindowLongPtrW(os->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(OwnerWindow(w.owner)));
        }
        if (w.topmost != os->topmost) {
            os->topmost = w.topmost;
            SetWindowPos(os->hwnd, w.topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        const char* title = w.title ? w.title : "";
        if (os->title != title) {
            os->title = title;
            SetWindowTextW(os->hwnd, WideFromLatin1(os->title).c_str());
        }
    }
    std::uint32_t top = 0;
    for (const TopLevelWindow& w : windowsTopFirst) {
        if (w.visible) {
            top = w.id;
            break;
        }
    }
    if (top != topId_ || made) {
        topId_ = top;
        if (OsWindow* os = FindById(top)) {
            SetWindowPos(os->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetForegroundWindow(os->hwnd);
            SetFocus(os->hwnd);
        }
    }
}

OsWindow* OsWindows::Create(const TopLevelWindow& w, DWORD style, DWORD exStyle, RECT at, HWND parent) {
    auto os = std::make_unique<OsWindow>();
    os->id = w.id;
    os->rect = w.rect;
    os->owner = w.owner;
    os->title = w.title ? w.title : "";
    os->topmost = (exStyle & WS_EX_TOPMOST) != 0;
    OsWindow* raw = os.get();
    windows_.push_back(std::move(os));
    const HWND hwnd = CreateWindowExW(exStyle, kWindowClass, WideFromLatin1(raw->title).c_str(), style, at.left, at.top,
                                      std::max<LONG>(1, at.right - at.left), std::max<LONG>(1, at.bottom - at.top),
                                      parent, nullptr, GetModuleHandleW(nullptr), raw);
    if (!hwnd) {
        windows_.pop_back();
        return nullptr;
    }
    raw->hwnd = hwnd;
    return raw;
}

void OsWindows::Destroy(std::size_t index) {
    std::unique_ptr<OsWindow> os = std::move(windows_[index]);
    windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
    if (os->hwnd) DestroyWindow(os->hwnd);
}

void OsWindows::DestroyAll() {
    while (!windows_.empty()) Destroy(windows_.size() - 1);
    topId_ = 0;
}

}  // namespace win16::backend
