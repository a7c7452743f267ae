// The Win32 backend: the Backend verbs, each handed to the part of the backend that owns it.
#include "win16/drivers/win32/win32_backend.h"

#include <windows.h>

#include <algorithm>

#include "win16/drivers/win32/desktop.h"
#include "win16/drivers/win32/os_windows.h"
#include "win16/drivers/win32/presenter.h"
#include "win16/drivers/win32/win32_input.h"

namespace win16::backend {

namespace {

// Ties the parts into a loop: the windows report to this object through WindowEvents, and it
// passes painting to the presenter and messages to the input, both of which refer back to the
// windows.
class Win32Backend final : public Backend, private WindowEvents {
public:
    // The windows get *this before the presenter and the input exist. That works because their
    // constructor only keeps the reference; no window is made before Open.
    Win32Backend(const Desktop& desktop, const Win32Placement& placement)
        : desktop_(desktop),
          preview_(placement.previewParent != 0),
          screen_(desktop.ScreenWidth(), desktop.ScreenHeight()),
          windows_(desktop, reinterpret_cast<HWND>(placement.previewParent), reinterpret_cast<HWND>(placement.owner),
                   *this),
          presenter_(windows_, screen_),
          input_(windows_) {}

    // Kept apart from the constructor because making the preview's window already sends messages,
    // which reach Paint and Message.
    bool Open() { return windows_.Open(); }

    int ScreenWidth() const override { return screen_.Width(); }
    int ScreenHeight() const override { return screen_.Height(); }
    // The same screen the presenter reads: what is drawn here reaches the windows by Invalidate
    // and then Present, or when Windows asks for a repaint.
    TiledScreen& Screen() override { return screen_; }
    int Scale() const override { return desktop_.scale; }
    Rect PrimaryMonitor() const override {
        const Rect all = desktop_.ScreenRect();
        if (preview_) return all;
        // The primary monitor's top-left is the desktop's origin; the screen starts at the virtual screen's.
        const int s = desktop_.scale;
        // With a second monitor 1920 pixels wide to the left, desktop_.x is -1920; at scale 2 a
        // primary monitor of 1920 then runs from 960 to 1920 on USER's screen.
        const Rect primary{-desktop_.x / s, -desktop_.y / s, (GetSystemMetrics(SM_CXSCREEN) - desktop_.x) / s,
                           (GetSystemMetrics(SM_CYSCREEN) - desktop_.y) / s};
        const Rect shown{std::max(all.left, primary.left), std::max(all.top, primary.top),
                         std::min(all.right, primary.right), std::min(all.bottom, primary.bottom)};
        // The metrics are asked for at each call but the desktop was measured at start, so the two
        // need not overlap; the whole screen stands in then.
        return shown.empty() ? all : shown;
    }
    void Invalidate(const Rect& r) override { presenter_.Invalidate(r); }
    void Present() override { presenter_.Present(); }
    // Windows may send messages while its windows are changed, so Paint and Message can run before
    // this returns.
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) override {
        windows_.TopLevelChanged(windowsTopFirst);
    }
    // Milliseconds since Windows started, 32 bits, as the platform's own GetTickCount was.
    std::uint32_t Now() override { return GetTickCount(); }
    // The deadline is on the clock of Now. The input takes the difference as a signed 32-bit
    // number, so it survives the wrap: a deadline of 5 seen at 0xFFFFFFFB is 10 ms away.
    std::optional<Event> WaitEvent(std::optional<std::uint32_t> deadline) override { return input_.Wait(deadline); }
    // Windows' messages are fetched only when no event is queued.
    std::optional<Event> PollEvent() override { return input_.Poll(); }
    void SetCursorVisible(bool visible) override { windows_.SetCursorVisible(visible); }
    void GetCursorPos(int& x, int& y) override { input_.GetCursorPos(x, y); }

private:
    void Paint(OsWindow& w, HDC dc, const RECT& area) override { presenter_.Paint(w, dc, area); }
    // True keeps the message from DefWindowProcW.
    bool Message(OsWindow& w, UINT message, WPARAM wParam, LPARAM lParam) override {
        return input_.Message(w, message, wParam, lParam);
    }

    // Declared in the order of their making; the windows end before the screen.
    Desktop desktop_;
    bool preview_;
    TiledScreen screen_;  // holds memory only where something is drawn, and never moves
    OsWindows windows_;
    Presenter presenter_;
    Win32Input input_;
};

}  // namespace

std::unique_ptr<Backend> OpenWin32Backend(const Win32Placement& placement, std::string& error) {
    const HWND parent = reinterpret_cast<HWND>(placement.previewParent);
    // Comes before any measuring, since Windows gives scaled sizes to a program that is not DPI
    // aware.
    BecomeDpiAware(parent);
    const Desktop desktop = parent ? ClientAreaOf(parent) : VirtualScreen();
    // Tested ahead of the general size check, so that a bad preview handle gets a message of its
    // own.
    if (parent && desktop.width <= 0) {
        error = "the preview window " + std::to_string(placement.previewParent) + " does not exist";
        return nullptr;
    }
    if (desktop.ScreenWidth() <= 0 || desktop.ScreenHeight() <= 0) {
        error = "the desktop has no size";
        return nullptr;
    }
    // Checked before the backend is made, as its screen is built with these sides.
    if (desktop.ScreenWidth() > kMaxScreenSide || desktop.ScreenHeight() > kMaxScreenSide) {
        error = "the desktop spans " + std::to_string(desktop.ScreenWidth()) + "x" +
                std::to_string(desktop.ScreenHeight()) + " pixels, more than " + std::to_string(kMaxScreenSide) +
                " on a side";
        return nullptr;
    }
    // On the heap, so that the object stays put when the pointer is handed on: its parts hold
    // references to each other and to it.
    auto backend = std::make_unique<Win32Backend>(desktop, placement);
    if (!backend->Open()) {
        // Without a preview, Open does nothing but register the class, so the message can name
        // that step.
        error = (parent ? "cannot open the preview in window " + std::to_string(placement.previewParent)
                        : std::string("cannot register the window class")) +
                " (Windows error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    return backend;
}

}  // namespace win16::backend
