// The Win32 windows that stand for USER's top-level windows, and how each is shown. A full-screen top-level
// window (the saver) is one borderless, top-most popup over the whole virtual screen that shows the whole
// framebuffer; whatever USER opens over it (password prompt, notice, message boxes) is drawn into it.
// Otherwise each visible top-level window is a borderless popup showing its part of the framebuffer, with the
// platform's own caption and frame, dragged by its caption through Windows (WM_NCHITTEST). In the preview
// there is one window only, a child of the control panel's that shows the whole framebuffer whatever USER
// opens. What Windows tells the windows goes to the backend's WindowEvents.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/drivers/win32/desktop.h"

namespace win16::backend {

// One Win32 window standing for one of USER's top-level windows (or for the whole screen).
struct OsWindow {
    std::uint32_t id = 0;  // USER's id, as TopLevelChanged gives it; 0 for the preview's window
    HWND hwnd = nullptr;
    Rect rect;  // what of USER's screen it shows, as USER last reported it
    Rect dragLocal;  // the caption area in window coordinates of USER's screen
    std::uint32_t owner = 0;
    std::string title;
    bool topmost = false;
    bool fullScreen = false;  // shows the whole screen: the saver's window, or the preview's
};

// What Windows tells the windows, handled by the backend's other parts.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // WM_PAINT: `area` of the window (in its own pixels) must be drawn again.
    virtual void Paint(OsWindow& w, HDC dc, const RECT& area) = 0;
    // Input and the window's own requests (close, moved, activation). True when the message was taken and
    // Windows must not act on it itself.
    virtual bool Message(OsWindow& w, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

class OsWindows {
public:
    // `desktop` is where USER's screen lies; `placement` says whether it is a preview, and who owns the
    // windows that USER gives no owner.
    OsWindows(const Desktop& desktop, HWND previewParent, HWND foreignOwner, WindowEvents& events);
    ~OsWindows();
    OsWindows(const OsWindows&) = delete;
    OsWindows& operator=(const OsWindows&) = delete;

    // Registers the window class and, for a preview, makes its window; once the backend's other parts exist,
    // for Windows talks to them from the first message on. False when that fails.
    bool Open();

    // Backend::TopLevelChanged: makes, moves, restacks and destroys windows to match.
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst);
    void SetCursorVisible(bool visible);
    bool CursorVisible() const { return cursorVisible_; }

    const std::vector<std::unique_ptr<OsWindow>>& All() const { return windows_; }
    bool IsPreview() const { return previewParent_ != nullptr; }
    // Whether the control panel's window of the preview still exists.
    bool PreviewParentGone() const { return previewParent_ && !IsWindow(previewParent_); }

    // USER's screen point of a point in `w`'s client area (desktop pixels).
    void ScreenPoint(const OsWindow& w, int clientX, int clientY, int& x, int& y) const;
    const Desktop& DesktopArea() const { return desktop_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(OsWindow& w, UINT message, WPARAM wParam, LPARAM lParam);

    OsWindow* FindById(std::uint32_t id);
    void ShowFullScreen(const TopLevelWindow& w);
    void SyncWindows(std::span<const TopLevelWindow> windowsTopFirst);
    // Null, and nothing kept, when Windows makes no window.
    OsWindow* Create(const TopLevelWindow& w, DWORD style, DWORD exStyle, RECT at, HWND parent);
    void Destroy(std::size_t index);
    void DestroyAll();
    // Where `r` of USER's screen lies on the desktop.
    RECT DesktopRect(const Rect& r) const;
    HWND OwnerWindow(std::uint32_t owner) const;

    Desktop desktop_;
    HWND previewParent_;
    HWND foreignOwner_;
    WindowEvents& events_;
    std::vector<std::unique_ptr<OsWindow>> windows_;
    std::uint32_t topId_ = 0;
    bool cursorVisible_ = true;
};

}  // namespace win16::backend
