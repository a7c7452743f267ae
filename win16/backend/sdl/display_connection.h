// The SDL backend's connection to the display: SDL's video started with the hints the backend relies on, the
// check that a real display answered, where the screen lies on the OS desktop, and the failures that end the
// program. Internal to the SDL backend; its other parts live while the connection does.
#pragma once

#include <memory>
#include <string>

#include "win16/backend/backend.h"

namespace win16::backend {

// The screen that USER sees, on the OS desktop.
struct DisplayArea {
    int x = 0, y = 0;   // the screen's top-left in desktop coordinates
    int width = 0, height = 0;
    Rect ScreenRect() const { return {0, 0, width, height}; }
};

// Gives SDL the hints that the backend relies on. SDL_Quit forgets every hint, so they are given again before
// each SDL_Init. `xrandr` false: SDL asks the X server's core protocol for the screen instead of XRandR.
// Without a session bus in the environment, DBUS_SESSION_BUS_ADDRESS is set to one that is never there.
void SetSdlHints(bool xrandr);

// The message for a display that cannot be opened, naming the display (DISPLAY, WAYLAND_DISPLAY), with
// `reason` if not empty; one line, without "larko: ".
std::string CannotOpenDisplay(const std::string& reason);

class DisplayConnection {
public:
    // Starts SDL's video. On failure returns null with SDL shut down again, and `error` says why, naming the
    // display (CannotOpenDisplay).
    static std::unique_ptr<DisplayConnection> Open(std::string& error);
    // Ends SDL's video, which gives back the cursor and the keyboard. Every OS window is gone by then.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    const DisplayArea& Area() const { return area_; }

private:
    explicit DisplayConnection(const DisplayArea& area) : area_(area) {}

    DisplayArea area_;
};

// Ends the process with SDL's reason, for what the platform cannot go on without (a window, memory for the
// screen).
[[noreturn]] void PlatformFailure(const char* what);

}  // namespace win16::backend
