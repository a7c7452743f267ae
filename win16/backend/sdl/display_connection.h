// The SDL backend's connection to the display: SDL's video started with the hints the backend relies on, the
// check that a real display answered, where the screen lies on the OS desktop, and the failures that end the
// program. Internal to the SDL backend; its other parts live while the connection does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "win16/backend/backend.h"
#include "win16/backend/sdl/monitors.h"

namespace win16::backend {

// Gives SDL the hints that the backend relies on. SDL_Quit forgets every hint, so they are given again before
// each SDL_Init. `xrandr` false: SDL asks the X server's core protocol for the screen instead of XRandR.
// Without a session bus in the environment, DBUS_SESSION_BUS_ADDRESS is set to one that is never there.
void SetSdlHints(bool xrandr);
// The hints that hold for one video driver only, given once SDL has chosen `driver`.
void SetDriverHints(const char* driver);

// The message for a display that cannot be opened, naming the display (DISPLAY), with
// `reason` if not empty; one line, without "larko: ".
std::string CannotOpenDisplay(const std::string& reason);

// Why a display did not open: none answered, or the --scale given is more than it can show.
enum class OpenFailure : std::uint8_t { NoDisplay, ScaleTooLarge };

class DisplayConnection {
public:
    // Starts SDL's video and lays out its monitors at `scale`, or the desktop's scale when not given
    // (win16/backend/display_scale.h). On failure returns null with SDL shut down again, `failure` says which, and `error`
    // why, naming the display (CannotOpenDisplay) or the scale (TooSmallForScale).
    static std::unique_ptr<DisplayConnection> Open(std::optional<int> scale, std::string& error, OpenFailure& failure);
    // Ends SDL's video, which gives back the cursor and the keyboard. Every OS window is gone by then.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    const DisplayArea& Area() const { return area_; }
    // The X display that SDL opened, as DISPLAY named it when it did.
    const std::string& DisplayName() const { return displayName_; }

private:
    DisplayConnection(DisplayArea area, std::string displayName)
        : area_(std::move(area)), displayName_(std::move(displayName)) {}

    DisplayArea area_;
    std::string displayName_;
};

// Ends the process with SDL's reason, for what the platform cannot go on without (a window, memory for the
// screen).
[[noreturn]] void PlatformFailure(const char* what);

}  // namespace win16::backend
