// The Wayland backend's input: the seat's keyboard and pointer made into the platform's raw events (screen
// coordinates, virtual-key codes, Latin-1 text), key repeat at the keyboard's own rate, the pointer's picture,
// and where the pointer is. A press in a dialog's caption asks the compositor to move the window, as the hit
// test does on X11; the pointer's entering a surface is a movement only as pointer_crossing.h says. The wait
// (event_wait.h) dispatches the seat's events and wakes for its repeat.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>

#include "win16/backend/backend.h"
#include "win16/drivers/wayland/arrow_cursor.h"
#include "win16/drivers/wayland/connection.h"
#include "win16/drivers/wayland/os_windows.h"
#include "win16/drivers/wayland/outputs.h"
#include "win16/drivers/wayland/pointer_crossing.h"
#include "win16/drivers/xkb/keyboard.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_surface;

namespace win16::backend::wayland {

class WaylandInput {
public:
    WaylandInput(WaylandConnection& connection, const OutputLayout& layout, OsWindows& windows,
                 std::deque<Event>& events);
    ~WaylandInput();
    WaylandInput(const WaylandInput&) = delete;
    WaylandInput& operator=(const WaylandInput&) = delete;

    // What the events of one dispatch mean together: the focus that moved between our own surfaces stays;
    // the saver's surfaces that the compositor took are made again; a key held down repeats. The wait calls
    // it after each dispatch.
    void AfterDispatch();
    // When the key held down repeats next, if one does (boot clock).
    std::optional<std::uint32_t> RepeatAt() const {
        if (!repeating_) return std::nullopt;
        return repeatAt_;
    }
    void GetCursorPos(int& x, int& y) const {
        x = cursorX_;
        y = cursorY_;
    }
    void SetCursorVisible(bool visible);

    // The seat's listeners' work.
    void Capabilities(std::uint32_t capabilities);
    void PointerEnter(std::uint32_t serial, wl_surface* surface, double x, double y);
    void PointerLeave(wl_surface* surface);
    void PointerMotion(double x, double y);
    void PointerButton(std::uint32_t serial, std::uint32_t button, bool down);
    void KeyboardKeymap(std::uint32_t format, int fd, std::uint32_t size);
    // `pressed`: the keys held at the moment (evdev codes).
    void KeyboardEnter(wl_surface* surface, std::span<const std::uint32_t> pressed);
    void KeyboardLeave(wl_surface* surface);
    void KeyboardKey(std::uint32_t key, bool down);
    void KeyboardModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    void KeyboardRepeatInfo(std::int32_t rate, std::int32_t delay);

private:
    void Push(const Event& e) { events_.push_back(e); }
    // `gone` is destroyed; `heir`, when not null, lies where it did and takes its place.
    void SurfaceGone(const wl_surface* gone, wl_surface* heir);
    // The screen point of surface point (`x`, `y`) on the surface the pointer is over.
    void ScreenPoint(double x, double y, int& sx, int& sy) const;

    WaylandConnection& connection_;
    const OutputLayout& layout_;
    OsWindows& windows_;
    std::deque<Event>& events_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    std::unique_ptr<ArrowCursor> arrow_;
    xkb::Keyboard keys_;
    wl_surface* pointerSurface_ = nullptr;
    wl_surface* keyboardSurface_ = nullptr;
    std::uint32_t enterSerial_ = 0;
    bool cursorVisible_ = true;
    int cursorX_ = 0, cursorY_ = 0;
    PointerCrossing crossing_;
    bool focused_ = false;  // as last reported
    std::uint32_t repeatKey_ = 0;
    bool repeating_ = false;
    std::uint32_t repeatAt_ = 0;
    int repeatRate_ = 25, repeatDelay_ = 600;  // per second, milliseconds; 0 per second: no repeat
    bool started_ = false;  // the constructor's first look at the seat is over
    // A keyboard that came while the program runs (a virtual keyboard: the seat had none until it typed) and
    // has not entered a surface yet: the keys it holds at its entering are its first presses, made for us.
    bool keyboardIsNew_ = false;
    bool keyboardEntered_ = false;  // the keyboard has entered a surface, anyone's: it says where the focus is
};

}  // namespace win16::backend::wayland
