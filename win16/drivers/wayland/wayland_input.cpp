// The seat's events as the platform's raw input.
#include "win16/drivers/wayland/wayland_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cmath>

#include "win16/backend/uptime_clock.h"
#include "xdg-shell-client-protocol.h"

namespace win16::backend::wayland {

namespace {

WaylandInput& Of(void* data) { return *static_cast<WaylandInput*>(data); }

void OnPointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    Of(data).PointerEnter(serial, surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void OnPointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) { Of(data).PointerLeave(surface); }
void OnPointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    Of(data).PointerMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void OnPointerButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
                     std::uint32_t state) {
    Of(data).PointerButton(serial, button, state == WL_POINTER_BUTTON_STATE_PRESSED);
}
void OnPointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void OnPointerFrame(void*, wl_pointer*) {}
void OnPointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnPointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnPointerAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void OnPointerAxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
const wl_pointer_listener kPointerListener = {.enter = OnPointerEnter,
                                              .leave = OnPointerLeave,
                                              .motion = OnPointerMotion,
                                              .button = OnPointerButton,
                                              .axis = OnPointerAxis,
                                              .frame = OnPointerFrame,
                                              .axis_source = OnPointerAxisSource,
                                              .axis_stop = OnPointerAxisStop,
                                              .axis_discrete = OnPointerAxisDiscrete,
                                              .axis_value120 = OnPointerAxisValue120};

void OnKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
    Of(data).KeyboardKeymap(format, fd, size);
}
void OnKeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array* keys) {
    const auto* pressed = static_cast<const std::uint32_t*>(keys->data);
    Of(data).KeyboardEnter(surface, {pressed, keys->size / sizeof(std::uint32_t)});
}
void OnKeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) { Of(data).KeyboardLeave(surface); }
void OnKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state) {
    Of(data).KeyboardKey(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}
void OnModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                 std::uint32_t locked, std::uint32_t group) {
    Of(data).KeyboardModifiers(depressed, latched, locked, group);
}
void OnRepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
    Of(data).KeyboardRepeatInfo(rate, delay);
}
const wl_keyboard_listener kKeyboardListener = {.keymap = OnKeymap,
                                                .enter = OnKeyboardEnter,
                                                .leave = OnKeyboardLeave,
                                                .key = OnKey,
                                                .modifiers = OnModifiers,
                                                .repeat_info = OnRepeatInfo};

}  // namespace

WaylandInput::WaylandInput(WaylandConnection& connection, const OutputLayout& layout, OsWindows& windows,
                           std::deque<Event>& events)
    : connection_(connection), layout_(layout), windows_(windows), events_(events) {
    // Until the pointer enters a surface of ours nobody says where it is: it stands in the middle of the
    // primary monitor, as the headless backend's does. The saver places its target where it stands as its
    // window is made, before any surface of it can have the pointer: there, away from where the cat starts,
    // the first tick does not catch it.
    const Rect primary = layout_.area.PrimaryMonitor();
    cursorX_ = (primary.left + primary.right) / 2;
    cursorY_ = (primary.top + primary.bottom) / 2;
    const Globals& g = connection_.Get();
    arrow_ = std::make_unique<ArrowCursor>(g.compositor, g.shm, layout_.area.scale, layout_.bufferScale);
    connection_.OnSeatCapabilities([this](std::uint32_t capabilities) { Capabilities(capabilities); });
    windows_.OnSurfaceGone([this](const wl_surface* gone, wl_surface* heir) { SurfaceGone(gone, heir); });
    Capabilities(connection_.SeatCapabilities());
    started_ = true;
    // The keyboard's keymap.
    connection_.Roundtrip();
}

WaylandInput::~WaylandInput() {
    connection_.OnSeatCapabilities({});
    windows_.OnSurfaceGone({});
    arrow_.reset();
    if (pointer_) wl_pointer_release(pointer_);
    if (keyboard_) wl_keyboard_release(keyboard_);
    connection_.Flush();
}

void WaylandInput::Capabilities(std::uint32_t capabilities) {
    wl_seat* seat = connection_.Get().seat;
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(pointer_, &kPointerListener, this);
    } else if (!pointer && pointer_) {
        wl_pointer_release(pointer_);
        pointer_ = nullptr;
        pointerSurface_ = nullptr;
    }
    if (keyboard && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
        keyboardIsNew_ = started_;
        keyboardEntered_ = false;
    } else if (!keyboard && keyboard_) {
        wl_keyboard_release(keyboard_);
        keyboard_ = nullptr;
        keyboardSurface_ = nullptr;
        repeating_ = false;
        windows_.KeyboardGone();
    }
}

void WaylandInput::SurfaceGone(const wl_surface* gone, wl_surface* heir) {
    // The compositor moves the focus to the heir, which lies where the one gone did, or says where it went.
    if (keyboardSurface_ == gone) keyboardSurface_ = heir;
    if (pointerSurface_ == gone) {
        pointerSurface_ = heir;
        if (!heir) crossing_.Leave();
    }
}

void WaylandInput::ScreenPoint(double x, double y, int& sx, int& sy) const {
    const OsWindow* w = windows_.Find(pointerSurface_);
    if (!w) {
        sx = cursorX_;
        sy = cursorY_;
        return;
    }
    // Surface coordinates to display pixels: the buffer scale; display pixels to the screen's: the scale.
    const int dx = w->display.left + static_cast<int>(std::floor(x * layout_.bufferScale));
    const int dy = w->display.top + static_cast<int>(std::floor(y * layout_.bufferScale));
    if (w->role == OsWindow::Role::Dialog) {
        // A dialog lies where USER put it, whatever place the compositor gave it.
        sx = w->rect.left + (dx - w->display.left) / layout_.area.scale;
        sy = w->rect.top + (dy - w->display.top) / layout_.area.scale;
        return;
    }
    layout_.area.ToScreen(dx, dy, sx, sy);
}

void WaylandInput::SetCursorVisible(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    if (pointerSurface_) arrow_->Apply(pointer_, enterSerial_, visible);
}

void WaylandInput::PointerEnter(std::uint32_t serial, wl_surface* surface, double x, double y) {
    pointerSurface_ = surface;
    enterSerial_ = serial;
    arrow_->Apply(pointer_, serial, cursorVisible_);
    int sx = 0, sy = 0;
    ScreenPoint(x, y, sx, sy);
    const bool moved = crossing_.Enter(x, y, sx, sy);
    cursorX_ = sx;
    cursorY_ = sy;
    if (!moved) return;
    Push({.kind = Event::Kind::MouseMove, .x = sx, .y = sy});
}

void WaylandInput::PointerLeave(wl_surface* surface) {
    if (surface != pointerSurface_) return;
    pointerSurface_ = nullptr;
    crossing_.Leave();
}

void WaylandInput::PointerMotion(double x, double y) {
    int sx = 0, sy = 0;
    ScreenPoint(x, y, sx, sy);
    crossing_.Motion(x, y, sx, sy);
    if (sx == cursorX_ && sy == cursorY_) return;
    cursorX_ = sx;
    cursorY_ = sy;
    Push({.kind = Event::Kind::MouseMove, .x = sx, .y = sy});
}

void WaylandInput::PointerButton(std::uint32_t serial, std::uint32_t button, bool down) {
    MouseButton which = MouseButton::Left;
    switch (button) {
    case BTN_LEFT:
        which = MouseButton::Left;
        break;
    case BTN_MIDDLE:
        which = MouseButton::Middle;
        break;
    case BTN_RIGHT:
        which = MouseButton::Right;
        break;
    default:
        return;
    }
    if (down && which == MouseButton::Left) {
        const OsWindow* w = windows_.Find(pointerSurface_);
        if (w && w->toplevel && w->role == OsWindow::Role::Dialog) {
            const int lx = (cursorX_ - w->rect.left) * layout_.area.scale;
            const int ly = (cursorY_ - w->rect.top) * layout_.area.scale;
            const Rect& d = w->dragLocal;
            if (lx >= d.left && lx < d.right && ly >= d.top && ly < d.bottom) {
                // The compositor moves the window; USER sees no press.
                xdg_toplevel_move(w->toplevel, connection_.Get().seat, serial);
                return;
            }
        }
    }
    Push({.kind = down ? Event::Kind::MouseDown : Event::Kind::MouseUp, .x = cursorX_, .y = cursorY_, .button = which});
}

void WaylandInput::KeyboardKeymap(std::uint32_t format, int fd, std::uint32_t size) {
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            keys_.SetKeymap({static_cast<const char*>(text), size});
            munmap(text, size);
        }
    }
    close(fd);
    repeating_ = false;
}

void WaylandInput::KeyboardEnter(wl_surface* surface, std::span<const std::uint32_t> pressed) {
    keyboardSurface_ = surface;
    keyboardEntered_ = true;
    windows_.KeyboardEntered(surface);
    // The focus comes before the keys that come with it.
    if (!focused_ && windows_.Find(surface)) {
        focused_ = true;
        Push({.kind = Event::Kind::FocusGained});
    }
    // Keys held as the focus comes were pressed for someone else (the Return that started the saver from a
    // terminal), except on a keyboard that has just come: virtual keyboards come with their first key down.
    if (keyboardIsNew_ && windows_.Find(surface))
        for (std::uint32_t key : pressed) KeyboardKey(key, true);
    else
        for (std::uint32_t key : pressed) keys_.Hold(xkb::KeycodeOfEvdev(key));
    keyboardIsNew_ = false;
}

void WaylandInput::KeyboardLeave(wl_surface* surface) {
    if (surface == keyboardSurface_) keyboardSurface_ = nullptr;
    windows_.KeyboardLeft();
    keys_.Leave();
    repeating_ = false;
}

void WaylandInput::KeyboardKey(std::uint32_t key, bool down) {
    keys_.Key(xkb::KeycodeOfEvdev(key), down, false, cursorX_, cursorY_, events_);
    if (down && repeatRate_ > 0 && keys_.Repeats(xkb::KeycodeOfEvdev(key))) {
        repeatKey_ = key;
        repeating_ = true;
        repeatAt_ = MillisecondsSinceBoot() + static_cast<std::uint32_t>(repeatDelay_);
    } else if (!down && repeating_ && key == repeatKey_) {
        repeating_ = false;
    }
}

void WaylandInput::KeyboardModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                     std::uint32_t group) {
    keys_.SetModifiers({.depressed = depressed, .latched = latched, .locked = locked, .lockedLayout = group});
}

void WaylandInput::KeyboardRepeatInfo(std::int32_t rate, std::int32_t delay) {
    repeatRate_ = std::max(0, rate);
    repeatDelay_ = std::max(0, delay);
    if (repeatRate_ == 0) repeating_ = false;
}

void WaylandInput::AfterDispatch() {
    // A keyboard that went away (a virtual keyboard that finished typing) took no focus elsewhere, and one
    // that has just come and entered no surface yet says nothing of it.
    const bool focused = keyboard_ && keyboardEntered_ ? keyboardSurface_ && windows_.Find(keyboardSurface_) : focused_;
    if (focused != focused_) {
        focused_ = focused;
        Push({.kind = focused ? Event::Kind::FocusGained : Event::Kind::FocusLost});
    }
    const std::uint32_t now = MillisecondsSinceBoot();
    // A saver surface that the compositor took from the screen is made again at once, before the wait's
    // flush: the desktop shows for a frame or two at most.
    windows_.KeepScreen(now);
    if (repeating_ && Reached(now, repeatAt_)) {
        keys_.Key(xkb::KeycodeOfEvdev(repeatKey_), true, true, cursorX_, cursorY_, events_);
        // Keys that came late are not all made up for: one per wake.
        repeatAt_ = now + static_cast<std::uint32_t>(1000 / repeatRate_);
    }
}

}  // namespace win16::backend::wayland
