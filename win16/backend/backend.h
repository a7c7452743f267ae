// The line below which the operating system lives. USER and GDI talk to the display, the input devices and
// the clock only through this interface; the headless backend (tests, --headless) and the backends of the
// real displays (X11, Wayland, Win32) implement it. One thread: every call comes from the platform's message
// loop.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "win16/backend/tiled_screen.h"

namespace win16::backend {

// Screen rectangles in pixels, right and bottom exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The largest scale a backend shows the screen at: 8 shows a 640 x 480 screen on 5120 x 3840 pixels.
inline constexpr int kMaxScale = 8;
// The largest side of the screen USER sees, in its pixels: its coordinates are signed 16-bit. A backend whose
// display would make a larger screen refuses to open, saying so, rather than show a part of it.
inline constexpr int kMaxScreenSide = 8192;

enum class MouseButton : std::uint8_t { Left, Middle, Right };

// Raw input, in screen coordinates, with the platform's virtual-key codes (VK_*) already assigned.
struct Event {
    enum class Kind : std::uint8_t {
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,  // every key, Shift, Ctrl and Alt alone included; `repeat` for auto-repeat
        KeyUp,
        Text,  // a typed character in the Windows ANSI (Latin-1) set, after KeyDown
        CloseRequest,  // the desktop (a window manager, a compositor, Windows) asked to close `window`
        FocusLost,  // the program lost the input focus to another program
        FocusGained,
        Quit,  // the platform must end (SIGINT, SIGTERM, display lost)
        WindowMoved,  // the OS moved `window` (the user dragged its caption): its top-left is now x, y. USER
        // moves its window there; a USER that ignores it stays consistent, since the backend
        // keeps showing and hit-testing the window by the rectangle USER last reported.
        ScreenChanged,  // the screen took another size (a saver daemon's window was resized, monitors came
        // or went under the full-screen saver): ScreenWidth() and ScreenHeight() give the new
        // one from now on, x and y the old one. The framebuffer keeps the picture of the part
        // both sizes share (it may have moved); USER stretches the windows that covered the
        // old screen.
    };
    Kind kind = Kind::MouseMove;
    int x = 0, y = 0;  // mouse events: screen position; WindowMoved: the new top-left;
        // ScreenChanged: the old width and height
    MouseButton button = MouseButton::Left;
    std::uint16_t vk = 0;  // key events
    bool repeat = false;
    bool shift = false, ctrl = false, alt = false;
    std::uint8_t ch = 0;  // Text
    std::uint32_t window = 0;  // CloseRequest, WindowMoved: the top-level window's id as given to
        // TopLevelChanged
};

// What USER tells the backend of each top-level window, so that a backend with OS windows can map them.
struct TopLevelWindow {
    std::uint32_t id = 0;
    Rect rect;  // whole window, frame included, screen coordinates
    bool visible = false;
    bool topmost = false;  // WS_EX_TOPMOST
    bool fullScreen = false;  // covers the whole screen
    std::uint32_t owner = 0;  // 0 for none
    const char* title = "";
    // The caption bar without the system-menu box, screen coordinates: where a backend with OS windows lets
    // the user drag the window. Empty for a window without a caption (then it cannot be dragged).
    Rect dragArea;
};

// The topmost visible full-screen window (the saver) of `windowsTopFirst`, or null: a backend with OS windows
// shows it on every monitor and draws whatever lies above it into it.
inline const TopLevelWindow* FullScreenWindow(std::span<const TopLevelWindow> windowsTopFirst) {
    for (const TopLevelWindow& w : windowsTopFirst)
        if (w.visible && w.fullScreen) return &w;
    return nullptr;
}

// The display session a backend is connected to, as the single-instance rule names it: one instance per display.
struct ReachedDisplay {
    enum class Kind : std::uint8_t { None, X11, Wayland };
    Kind kind = Kind::None;
    // X11: the display name it opened, as the user wrote it (":0", "localhost:0.0"); Wayland: the path of the
    // compositor's socket, links resolved. Empty where the backend cannot tell (a socket handed over by fd).
    std::string name;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The screen USER sees, in its pixels: on a desktop of several monitors the bounding rectangle of them all.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // The screen's pixels (tiled_screen.h), as large as the screen or larger (a screen that can change size lies in
    // its top-left part; only the screen is shown). It never moves while the backend lives.
    virtual TiledScreen& Screen() = 0;
    // Each pixel of the screen is shown as Scale() x Scale() pixels of the display (high-density screens);
    // input comes in screen pixels all the same.
    virtual int Scale() const = 0;
    // The part of the screen that the primary monitor shows, where dialogs open; the whole screen where there
    // is one monitor.
    virtual Rect PrimaryMonitor() const = 0;

    // Marks a screen rectangle as changed; Present() sends the changed rectangles to the display.
    virtual void Invalidate(const Rect& r) = 0;
    virtual void Present() = 0;

    // Top-level windows in Z-order, topmost first, after every change of position, visibility or order.
    virtual void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) = 0;

    // Milliseconds since the system started, 32-bit and wrapping, as GetTickCount counted them. The headless
    // backend's virtual clock starts where it is told instead, so that its runs repeat.
    virtual std::uint32_t Now() = 0;
    // The next raw input event, waiting at most until the clock reads `deadline` (no deadline: until input
    // comes). nullopt when the deadline passed first. The headless backend's virtual clock jumps to the
    // deadline instead of sleeping.
    virtual std::optional<Event> WaitEvent(std::optional<std::uint32_t> deadline) = 0;
    // An event without waiting, or nullopt.
    virtual std::optional<Event> PollEvent() = 0;

    virtual void SetCursorVisible(bool visible) = 0;
    virtual void GetCursorPos(int& x, int& y) = 0;

    // The display this backend reached, asked once by the program entry after it opened: none for a backend of
    // no display session (headless; Windows, whose rule is per session).
    virtual ReachedDisplay Reached() const { return {}; }
};

// The backend the platform runs on; set once by the program entry (or a test harness) before WinMain.
Backend& Current();
void SetCurrent(Backend* backend);
// Whether one is set: what runs outside WinMain (a KERNEL call's wait) asks before it uses Current().
bool HasCurrent();

}  // namespace win16::backend
