// The OS windows that stand for USER's top-level windows, and how each is shown. A full-screen top-level
// window (the saver) is one override-redirect window per monitor, each showing its monitor's part of the
// screen, held against every client (screen_hold.h); whatever USER opens over it is drawn into it. Otherwise
// each visible top-level window is an OS window without the window manager's frame, showing its part of the
// screen with our own caption, which a press moves through the window manager. At a scale N every OS window is
// N times the size of its part of the screen. Also the pointer's visibility over our windows.
// In the display mode for saver daemons there is one OS window only, which another program owns
// (foreign_window.h): everything USER shows is drawn into it, and no window of our own is made.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/display_area.h"
#include "win16/drivers/x11/connection.h"
#include "win16/drivers/x11/screen_hold.h"
#include "win16/drivers/x11/x11_drawing.h"
#include "win16/drivers/x11/x_errors.h"

namespace win16::backend::x11 {

// One OS window standing for one of USER's top-level windows.
struct OsWindow {
    std::uint32_t id = 0;  // USER's id, as TopLevelChanged gives it; the full-screen window's on every monitor
    xcb_window_t window = XCB_NONE;
    Rect rect;  // as USER last reported it, screen coordinates
    Rect display;  // where the OS window lies, display pixels (display_area.h)
    int width = 0, height = 0;  // its size as the X server last said, display pixels
    Rect dragLocal;  // the caption area in the OS window's pixels
    std::uint32_t owner = 0;
    std::string title;
    bool topmost = false;
    bool fullScreen = false;
    bool foreign = false;  // another program's window, which is never ours to destroy
    bool mapped = false;
    bool needsFull = true;  // the presenter sends all of it next, not only what changed
    std::unique_ptr<X11Drawing> drawing;
};

class OsWindows {
public:
    // `area` is the backend's, which FollowMonitors() changes, and with it the size of `screen`.
    OsWindows(X11Connection& connection, XErrors& errors, DisplayArea& area, TiledScreen& screen);
    ~OsWindows() { DestroyAll(); }
    OsWindows(const OsWindows&) = delete;
    OsWindows& operator=(const OsWindows&) = delete;

    // Shows the whole screen, `limit`, in another program's window from now on, in place of windows of our
    // own; the window outlives this object.
    void AdoptForeign(xcb_window_t window, std::uint8_t depth, const Rect& limit);

    // Backend::TopLevelChanged: makes, moves, restacks and destroys OS windows to match.
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst);
    // Not on another program's window: its pointer is its owner's.
    void SetCursorVisible(bool visible);

    // The X server's word on `w`: it took `width` x `height` (all of it is shown again when that changed), it
    // was mapped (the top window takes the focus where no window manager hands it on).
    void Configured(OsWindow& w, int width, int height);
    void Mapped(OsWindow& w);
    // A press of button 1 at root point (`rootX`, `rootY`) in `w`'s caption: the window manager moves it, where
    // one runs.
    void StartDrag(const OsWindow& w, int rootX, int rootY);

    // The screen hold, while a full-screen window shows; null otherwise.
    ScreenHold* Hold() { return hold_.get(); }
    const ScreenHold* Hold() const { return hold_.get(); }
    // At each wake-up of the event loop: a held screen takes back what others took (screen_hold.h). Returns when
    // the loop must wake for it next, if it must.
    std::optional<std::uint32_t> KeepScreen(std::uint32_t now) { return hold_ ? hold_->Keep(now) : std::nullopt; }

    // Where a held screen saw the monitors change: the area and the framebuffer take the new layout, each
    // monitor that stays keeps its window (moved and resized to it), a new one gets its window at once, a
    // removed one loses its own. Returns true when the screen took another size, `oldWidth` and `oldHeight` then
    // the size it had (Event::ScreenChanged).
    bool FollowMonitors(int& oldWidth, int& oldHeight);

    // In the order they were made; the full-screen window's in the order of the monitors, the primary first.
    const std::vector<std::unique_ptr<OsWindow>>& All() const { return windows_; }
    OsWindow* Find(xcb_window_t window);

private:
    OsWindow* FindById(std::uint32_t id);
    void ShowFullScreen(const TopLevelWindow& w);
    // A window over `monitor` (display pixels): override-redirect when `held`, else covering its monitor
    // through the window manager where one runs.
    xcb_window_t CreateMonitorWindow(const std::string& title, const Rect& monitor, bool held);
    void SyncWindows(std::span<const TopLevelWindow> windowsTopFirst);
    OsWindow& CreateOsWindow(const TopLevelWindow& w);
    xcb_window_t Create(const Rect& place, bool overrideRedirect);
    void DestroyOsWindow(std::size_t index);
    void DestroyAll();
    void Focus(const OsWindow& w);
    // The root window's pixels of display rectangle `d`.
    Rect OnRoot(const Rect& d) const {
        return {area_.x + d.left, area_.y + d.top, area_.x + d.right, area_.y + d.bottom};
    }
    // The held windows, and where each lies on the desktop.
    void HoldShown();
    xcb_cursor_t InvisibleCursor();

    X11Connection& connection_;
    xcb_connection_t* c_;
    XErrors& errors_;
    DisplayArea& area_;
    TiledScreen& screen_;
    std::vector<std::unique_ptr<OsWindow>> windows_;
    std::unique_ptr<ScreenHold> hold_;  // while a full-screen, top-most window shows
    std::uint32_t topId_ = 0;
    bool focusOnMap_ = false;  // the top window takes the focus itself once it is mapped
    bool cursorVisible_ = true;
    xcb_cursor_t invisible_ = XCB_NONE;
    bool foreign_ = false;
};

}  // namespace win16::backend::x11
