// SDL's events as the platform's raw input.
#include "win16/backend/sdl/sdl_input.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win16/backend/latin1.h"
#include "win16/backend/sdl/sdl_keys.h"
#include "win16/backend/typed_keys.h"
#include "win16/backend/uptime_clock.h"

namespace win16::backend {

namespace {

// SDL delivers some events only while pumping, with no new input from the server: a focus change that it
// holds back for 200 ms to see whether another follows. After input it is pumped once more this much later.
constexpr std::uint32_t kPumpAfterInputMs = 250;
// And at least this often: events that Xlib read while it waited for a reply (the screen hold's grabs, once a
// second) are no longer on the connection to wake the wait.
constexpr std::uint32_t kPumpAtLeastMs = 2000;
// A poll for input looks at the X connection itself only this long after the last look: the message loop
// polls a few times a tick, just after its wait looked.
constexpr std::uint32_t kLookAgainMs = 5;

Display* X11DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

}  // namespace

SdlInput::SdlInput(const DisplayArea& area, OsWindows& windows, Presenter& presenter, ForeignWindow* foreign)
    : area_(area), windows_(windows), presenter_(presenter), foreign_(foreign) {
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    area_.ToScreen(gx - area_.x, gy - area_.y, cursorX_, cursorY_);
    // A preview pane seldom has the pointer over it: the saver's target would start out of sight.
    if (foreign_) {
        cursorX_ = std::clamp(cursorX_, 0, area_.width - 1);
        cursorY_ = std::clamp(cursorY_, 0, area_.height - 1);
    }
}

void SdlInput::NoticeForeignWindowGone() {
    if (!foreign_ || goneReported_ || !foreign_->Gone()) return;
    goneReported_ = true;
    PushQuit();
}

std::optional<Event> SdlInput::Wait(std::optional<std::uint32_t> deadline) {
    for (;;) {
        NoticeForeignWindowGone();
        FollowMonitors();
        const std::uint32_t now = MillisecondsSinceBoot();
        const std::optional<std::uint32_t> keepAt = windows_.KeepScreen(now);
        if (!pending_.empty()) {
            Event ev = pending_.front();
            pending_.pop_front();
            return ev;
        }
        SDL_Event e;
        int got = 0;
        const int remaining = deadline ? static_cast<std::int32_t>(*deadline - now) : -1;
        // -1: until an event comes.
        int wait = remaining;
        if (keepAt) {
            const int untilKeep = std::max(0, static_cast<int>(static_cast<std::int32_t>(*keepAt - now)));
            wait = wait < 0 ? untilKeep : std::min(wait, untilKeep);
        }
        if (deadline && remaining <= 0) {
            got = OnX11() ? PollOnX11(&e, true) : SDL_PollEvent(&e);
            if (!got) return std::nullopt;
        } else if (OnX11()) {
            const WaitResult result = WaitOnX11(wait, remaining == wait);
            if (result == WaitResult::DeadlinePassed) return std::nullopt;
            if (result == WaitResult::Other) continue;
            got = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        } else if (foreign_) {
            got = SDL_PollEvent(&e);
            if (!got) foreign_->WaitForEvent(remaining);
        } else if (windows_.AnyShown()) {
            got = wait < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait);
        } else {
            // With no window shown SDL's wait would poll every millisecond; only a signal can come now.
            SDL_Delay(static_cast<Uint32>(wait < 0 ? 100 : std::min(wait, 100)));
            got = SDL_PollEvent(&e);
        }
        if (got) Translate(e);
    }
}

void SdlInput::FollowMonitors() {
    Event ev;
    ev.kind = Event::Kind::ScreenChanged;
    if (windows_.FollowMonitors(ev.x, ev.y)) Push(ev);
}

std::optional<Event> SdlInput::Poll() {
    FollowMonitors();
    windows_.KeepScreen(MillisecondsSinceBoot());
    SDL_Event e;
    NoticeForeignWindowGone();
    const bool x11 = OnX11();
    while (pending_.empty() && (x11 ? PollOnX11(&e, false) : SDL_PollEvent(&e))) {
        Translate(e);
        NoticeForeignWindowGone();
    }
    if (pending_.empty()) return std::nullopt;
    Event ev = pending_.front();
    pending_.pop_front();
    return ev;
}

bool SdlInput::OnX11() { return windows_.AnyShown() && X11Display(); }

Display* SdlInput::X11Display() {
    if (!x11Display_ && !x11Unknown_ && windows_.AnyShown()) {
        x11Display_ = X11DisplayOf(windows_.All().front()->window);
        x11Unknown_ = !x11Display_;
    }
    return static_cast<Display*>(x11Display_);
}

void SdlInput::Pump(bool input) {
    SDL_PumpEvents();
    const std::uint32_t now = MillisecondsSinceBoot();
    nextPump_ = now + (input ? kPumpAfterInputMs : kPumpAtLeastMs);
}

bool SdlInput::Readable(int timeoutMs) {
    // And the held screen's own connection, whose input goes to SDL's queue before it is pumped.
    const int held = windows_.HeldInputConnection();
    pollfd connections[2] = {{ConnectionNumber(X11Display()), POLLIN, 0}, {held, POLLIN, 0}};
    const int ready = poll(connections, held < 0 ? 1 : 2, timeoutMs);
    lastLook_ = MillisecondsSinceBoot();
    if (ready > 0 && connections[1].revents) windows_.TakeHeldInput();
    // A signal too: SDL queues its quit event when pumped.
    return ready != 0;
}

bool SdlInput::PollOnX11(SDL_Event* e, bool look) {
    if (SDL_PeepEvents(e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
    // Reading the connection is a system call, which a tick need not make more than once.
    const std::uint32_t now = MillisecondsSinceBoot();
    if (XEventsQueued(X11Display(), QueuedAlready) > 0 ||
        ((look || Reached(now, lastLook_ + kLookAgainMs)) && Readable(0)))
        Pump(true);
    else if (Reached(now, nextPump_))
        Pump(false);
    return SDL_PeepEvents(e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

SdlInput::WaitResult SdlInput::WaitOnX11(int wait, bool untilDeadline) {
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return WaitResult::Event;
    if (XEventsQueued(X11Display(), QueuedAlready) > 0) {
        Pump(true);
        return WaitResult::Other;
    }
    const std::uint32_t now = MillisecondsSinceBoot();
    const int untilPump = std::max(0, static_cast<int>(static_cast<std::int32_t>(nextPump_ - now)));
    // A tick's wait is not cut short for the pump: the poll for input right after it pumps.
    const bool pumpFirst = untilPump < wait - static_cast<int>(kPumpAfterInputMs) || wait < 0;
    const int timeout = pumpFirst ? untilPump : wait;
    if (Readable(timeout)) {
        Pump(true);
        return WaitResult::Other;
    }
    if (pumpFirst && Reached(lastLook_, nextPump_)) {
        Pump(false);
        return WaitResult::Other;
    }
    return untilDeadline && timeout == wait ? WaitResult::DeadlinePassed : WaitResult::Other;
}

// Input on any monitor's window counts, in screen pixels: through the window's place on the display and the
// scale.
void SdlInput::ScreenPoint(Uint32 sdlId, int localX, int localY, int& x, int& y) {
    if (const OsWindow* w = windows_.FindBySdlId(sdlId)) {
        area_.ToScreen(w->display.left + localX, w->display.top + localY, x, y);
    } else {
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        area_.ToScreen(gx - area_.x, gy - area_.y, x, y);
    }
}

void SdlInput::PushQuit() {
    Event ev;
    ev.kind = Event::Kind::Quit;
    Push(ev);
}

void SdlInput::Translate(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        PushQuit();
        return;
    }
    if (foreign_) {
        TranslateForForeignWindow(e);
        return;
    }
    Event ev;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        ev.kind = Event::Kind::MouseMove;
        ScreenPoint(e.motion.windowID, e.motion.x, e.motion.y, ev.x, ev.y);
        cursorX_ = ev.x;
        cursorY_ = ev.y;
        Push(ev);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        switch (e.button.button) {
        case SDL_BUTTON_LEFT:
            ev.button = MouseButton::Left;
            break;
        case SDL_BUTTON_MIDDLE:
            ev.button = MouseButton::Middle;
            break;
        case SDL_BUTTON_RIGHT:
            ev.button = MouseButton::Right;
            break;
        default:
            return;
        }
        ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::MouseDown : Event::Kind::MouseUp;
        ScreenPoint(e.button.windowID, e.button.x, e.button.y, ev.x, ev.y);
        cursorX_ = ev.x;
        cursorY_ = ev.y;
        Push(ev);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& k = e.key.keysym;
        ev.kind = e.type == SDL_KEYDOWN ? Event::Kind::KeyDown : Event::Kind::KeyUp;
        ev.vk = VirtualKeyFromSdl(k.sym, k.scancode);
        ev.repeat = e.key.repeat != 0;
        ev.shift = (k.mod & KMOD_SHIFT) != 0;
        ev.ctrl = (k.mod & KMOD_CTRL) != 0;
        ev.alt = (k.mod & KMOD_ALT) != 0;
        ev.x = cursorX_;
        ev.y = cursorY_;
        if (e.type == SDL_KEYDOWN) {
            lastKeySym_ = k.sym;
            lastKeyMod_ = k.mod;
        }
        Push(ev);
        return;
    }
    case SDL_TEXTINPUT:
        TranslateText(e.text.text);
        return;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        return;
    default:
        return;
    }
}

void SdlInput::TranslateForForeignWindow(const SDL_Event& e) {
    Event ev;
    switch (e.type) {
    case SDL_SYSWMEVENT:
        foreign_->Notice(*e.syswm.msg);
        NoticeForeignWindowGone();
        return;
    case SDL_WINDOWEVENT: {
        OsWindow* w = windows_.FindBySdlId(e.window.windowID);
        if (!w) return;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            presenter_.Redraw(*w);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            windows_.SizeChanged(*w);
            ev.kind = Event::Kind::ScreenChanged;
            if (foreign_->FollowSize(ev.x, ev.y)) Push(ev);
        }
        return;
    }
    default:
        return;
    }
}

void SdlInput::TranslateText(const char* utf8) {
    const std::string text = Utf8ToLatin1(utf8);
    if (text.size() == 1 && IsMenuKeyPress((lastKeyMod_ & KMOD_ALT) != 0, static_cast<std::uint8_t>(text[0]),
                                           static_cast<std::uint32_t>(lastKeySym_)))
        return;
    for (char c : text) {
        Event ev;
        ev.kind = Event::Kind::Text;
        ev.ch = static_cast<std::uint8_t>(c);
        Push(ev);
    }
}

// Whether the focus only moves between windows of ours: SDL reports the gain right after the loss.
bool SdlInput::OtherWindowGainsFocus() {
    SDL_PumpEvents();
    std::vector<SDL_Event> queued(64);
    const int n =
        SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        if (queued[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED && windows_.FindBySdlId(queued[i].window.windowID))
            return true;
    }
    return false;
}

void SdlInput::TranslateWindowEvent(const SDL_WindowEvent& e) {
    OsWindow* w = windows_.FindBySdlId(e.windowID);
    if (!w) return;  // a window already destroyed
    Event ev;
    ev.window = w->id;
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        // The display lost what it showed; the framebuffer still holds it.
        presenter_.Redraw(*w);
        return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        windows_.SizeChanged(*w);
        return;
    case SDL_WINDOWEVENT_MOVED: {
        int x = 0, y = 0;
        area_.ToScreen(e.data1 - area_.x, e.data2 - area_.y, x, y);
        if (w->fullScreen || (x == w->rect.left && y == w->rect.top)) return;
        ev.kind = Event::Kind::WindowMoved;
        ev.x = x;
        ev.y = y;
        Push(ev);
        return;
    }
    case SDL_WINDOWEVENT_CLOSE:
        ev.kind = Event::Kind::CloseRequest;
        Push(ev);
        return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (focused_) return;
        focused_ = true;
        ev.kind = Event::Kind::FocusGained;
        Push(ev);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!focused_ || OtherWindowGainsFocus()) return;
        focused_ = false;
        ev.kind = Event::Kind::FocusLost;
        Push(ev);
        return;
    default:
        return;
    }
}

}  // namespace win16::backend
