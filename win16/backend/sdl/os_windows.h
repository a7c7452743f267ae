// The OS windows that stand for USER's top-level windows, and how each is shown. A full-screen top-level
// window (the saver) is one borderless, top-most OS window per monitor, each showing its monitor's part of the
// screen, with the keyboard grabbed by the primary monitor's (on X11 the saver holds the screen: screen_hold.h).
// Whatever USER opens over the full-screen window is drawn into it.
// Otherwise each visible top-level window is a borderless OS window showing its part of the framebuffer,
// dragged by its caption through the OS. At a scale N every OS window is N times the size of its part of the
// screen. Also the pointer's visibility, which SDL applies over its own windows.
// In the display mode for saver daemons there is one OS window only, which another program owns
// (foreign_window.h): everything USER shows is drawn into it, and no window of our own is made.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/scaled_picture.h"
#include "win16/backend/sdl/display_connection.h"
#include "win16/backend/sdl/monitors.h"
#include "win16/backend/sdl/screen_hold.h"
#include "win16/backend/sdl/screen_surface.h"
#include "win16/backend/sdl/x11_drawing.h"

namespace win16::backend {

// One OS window standing for one of USER's top-level windows.
struct OsWindow {
    std::uint32_t id = 0;  // USER's id, as TopLevelChanged gives it; the full-screen window's on every monitor
    SDL_Window* window = nullptr;
    Rect rect;  // as USER last reported it, screen coordinates
    Rect display;  // where the OS window lies, display pixels (monitors.h)
    Rect dragLocal;  // the caption area in the OS window's pixels
    std::uint32_t owner = 0;
    std::string title;
    bool topmost = false;
    bool fullScreen = false;
    bool foreign = false;  // another program's window, which is never ours to destroy
    bool needsFull = true;  // the presenter sends all of it next, not only what changed
    bool repaint = true;  // and paints all of it first: what its OS surface holds is not its picture
    SDL_Surface* painted = nullptr;  // the OS surface the presenter last painted into,
    ZeroPages zero;  // and what of it was never written
    std::unique_ptr<X11Drawing> x11;  // on X11: sent by ourselves instead of through SDL's surface
};

class OsWindows {
public:
    // `area` is the backend's, which FollowMonitors() changes, and with it the size of `surface`.
    OsWindows(DisplayArea& area, ScreenSurface& surface) : area_(area), surface_(surface) {}
    ~OsWindows() { DestroyAll(); }
    OsWindows(const OsWindows&) = delete;
    OsWindows& operator=(const OsWindows&) = delete;

    // Shows the whole screen, `limit`, in another program's window from now on, in place of windows of our
    // own; the window outlives this object.
    void AdoptForeign(SDL_Window* window, const Rect& limit);

    // Backend::TopLevelChanged: makes, moves, restacks and destroys OS windows to match.
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst);
    // Not on another program's window: its pointer is its owner's.
    void SetCursorVisible(bool visible);

    // After the OS changed `w`'s size: the whole window is shown again.
    void SizeChanged(OsWindow& w);

    // At each wake-up of the event loop: a held screen takes back what others took (screen_hold.h). Returns when
    // the loop must wake for it next, if it must.
    std::optional<std::uint32_t> KeepScreen(std::uint32_t now) {
        if (!hold_) return std::nullopt;
        return hold_->Keep(now);
    }

    // A held screen's own connection, which the event loop waits on beside SDL's (-1: none), and what came
    // through it handed to SDL's queue when it is readable (screen_hold.h).
    int HeldInputConnection() const { return hold_ ? hold_->InputConnection() : -1; }
    void TakeHeldInput() {
        if (hold_) hold_->TakeInput();
    }

    // Where a held screen saw the monitors change (screen_hold.h): the area and the framebuffer take the new
    // layout, each monitor that stays keeps its window (moved and resized to it), a new one gets its window at
    // once, a removed one loses its own. Returns true when the screen took another size, `oldWidth` and
    // `oldHeight` then the size it had (Event::ScreenChanged).
    bool FollowMonitors(int& oldWidth, int& oldHeight);

    // In the order they were made; the full-screen window's in the order of the monitors, the primary first.
    const std::vector<std::unique_ptr<OsWindow>>& All() const { return windows_; }
    bool AnyShown() const { return !windows_.empty(); }
    OsWindow* FindBySdlId(Uint32 sdlId);

private:
    OsWindow* FindById(std::uint32_t id);
    void ShowFullScreen(const TopLevelWindow& w);
    // A borderless OS window over `monitor` (display pixels), shown full screen where a window manager runs.
    // `held`: set when the window is made to hold the screen (screen_hold.h), before it is shown.
    SDL_Window* CreateMonitorWindow(const std::string& title, const Rect& monitor, bool topmost, bool& held);
    void SyncWindows(std::span<const TopLevelWindow> windowsTopFirst);
    OsWindow& CreateOsWindow(const TopLevelWindow& w);
    void DestroyOsWindow(std::size_t index);
    void DestroyAll();
    // How `w` is shown: by ourselves on X11, else through SDL's surface.
    void Present(OsWindow& w);

    // The held windows, and where each lies on the desktop.
    void HoldShown();

    DisplayArea& area_;
    ScreenSurface& surface_;
    std::vector<std::unique_ptr<OsWindow>> windows_;
    std::unique_ptr<ScreenHold> hold_;  // while a full-screen, top-most window shows on X11
    std::uint32_t topId_ = 0;
    bool cursorVisible_ = true;
    bool foreign_ = false;
};

}  // namespace win16::backend
