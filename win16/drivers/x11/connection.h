// The X11 backend's connection to the X server, on XCB alone: the screen and its root window, the atoms the
// backend names, the extensions it uses (RandR for the monitors, Shape and Composite for the held screen, XKB
// for the keyboard), whether a window manager runs, the desktop's Xft.dpi, and the end of the process when the
// connection is lost. The backend's other parts live while the connection does.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace win16::backend::x11 {

// The events that every OS window of ours selects: its input, its picture lost, its place, its focus.
inline constexpr std::uint32_t kWindowEvents = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                               XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                               XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                               XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_EXPOSURE |
                                               XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;

struct Atoms {
    xcb_atom_t wmProtocols = 0, wmDeleteWindow = 0, wmTakeFocus = 0, wmState = 0;
    xcb_atom_t netWmName = 0, netWmPid = 0, netWmState = 0, netWmStateAbove = 0, netWmStateFullscreen = 0;
    xcb_atom_t netWmStateModal = 0, netWmMoveResize = 0, netWmWindowType = 0, netWmWindowTypeDialog = 0;
    xcb_atom_t netSupportingWmCheck = 0, netActiveWindow = 0, motifWmHints = 0, utf8String = 0;
    xcb_atom_t netWmCmS = 0;  // _NET_WM_CM_Sn of the screen: owned while a compositing manager runs
};

struct Extensions {
    bool randr = false, shape = false, composite = false, xkb = false, xfixes = false;
    std::uint8_t randrEvent = 0, shapeEvent = 0, xkbEvent = 0, xfixesEvent = 0;  // each one's first event
};

class X11Connection {
public:
    // Connects to the X server that DISPLAY names. On failure returns null and `error` says in one line,
    // without "larko: ", which display did not open and why (CannotOpenDisplay).
    static std::unique_ptr<X11Connection> Open(std::string& error);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Get() const { return c_; }
    const xcb_screen_t& Screen() const { return *screen_; }
    xcb_window_t Root() const { return screen_->root; }
    int ScreenNumber() const { return screenNumber_; }
    const Atoms& Atom() const { return atoms_; }
    const Extensions& Has() const { return extensions_; }
    int Fd() const { return xcb_get_file_descriptor(c_); }
    // The display connected to, as DISPLAY named it then (the single-instance rule makes it canonical).
    const std::string& DisplayName() const { return displayName_; }

    // Whether the root window names a live window-manager check window (EWMH). Without one (a bare X server
    // such as Xvfb) nobody answers full-screen requests or hands the focus on.
    bool WindowManagerRuns() const;
    // Xft.dpi from the RESOURCE_MANAGER property that desktops set on the root window, or nullopt.
    std::optional<std::string> XftDpi() const;

    // Sends what was asked. A lost connection ends the process with exit code 1.
    void Flush();
    void CheckConnection() const;
    [[noreturn]] static void Lost();

private:
    X11Connection(xcb_connection_t* c, int screenNumber, std::string displayName);
    void InternAtoms();
    void QueryExtensions();

    xcb_connection_t* c_;
    int screenNumber_;
    std::string displayName_;
    const xcb_screen_t* screen_ = nullptr;
    Atoms atoms_;
    Extensions extensions_;
};

// The message for a display that cannot be opened, naming the display (DISPLAY), with `reason` if not empty;
// one line, without "larko: ".
std::string CannotOpenDisplay(const std::string& reason);

// Ends the process with exit code 1 for what the platform cannot go on without, saying `what` in one line.
[[noreturn]] void PlatformFailure(const char* what);

}  // namespace win16::backend::x11
