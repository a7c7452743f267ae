// The SDL backend's OS windows: making, showing, moving, restacking and destroying them as USER's top-level
// windows change.
#include "win16/backend/sdl/os_windows.h"

#include <algorithm>

#include "win16/backend/latin1.h"
#include "win16/backend/scaled_picture.h"
#include "win16/backend/sdl/display_connection.h"
#include "win16/backend/sdl/window_manager.h"
#include "win16/backend/uptime_clock.h"

namespace win16::backend {

namespace {

SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* point, void* data) {
    const auto* w = static_cast<const OsWindow*>(data);
    const Rect& d = w->dragLocal;
    const bool inside = point->x >= d.left && point->x < d.right && point->y >= d.top && point->y < d.bottom;
    return inside ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

OsWindow* OsWindows::FindById(std::uint32_t id) {
    for (auto& w : windows_)
        if (w->id == id) return w.get();
    return nullptr;
}

OsWindow* OsWindows::FindBySdlId(Uint32 sdlId) {
    for (auto& w : windows_)
        if (SDL_GetWindowID(w->window) == sdlId) return w.get();
    return nullptr;
}

void OsWindows::AdoptForeign(SDL_Window* window, const Rect& limit) {
    DestroyAll();
    auto os = std::make_unique<OsWindow>();
    os->window = window;
    os->rect = limit;
    os->fullScreen = true;
    os->foreign = true;
    windows_.push_back(std::move(os));
    foreign_ = true;
    Present(*windows_.back());
}

void OsWindows::TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) {
    if (foreign_) return;
    if (const TopLevelWindow* full = FullScreenWindow(windowsTopFirst)) {
        ShowFullScreen(*full);
    } else {
        SyncWindows(windowsTopFirst);
    }
}

void OsWindows::SetCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (foreign_) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void OsWindows::ShowFullScreen(const TopLevelWindow& w) {
    const bool shown = !windows_.empty() && std::all_of(windows_.begin(), windows_.end(), [&](const auto& os) {
        return os->fullScreen && os->id == w.id;
    });
    if (shown) {
        for (const auto& os : windows_) SDL_SetWindowAlwaysOnTop(os->window, w.topmost ? SDL_TRUE : SDL_FALSE);
        return;
    }
    const Rect all = area_.ScreenRect();
    DestroyAll();
    const std::string title = Latin1ToUtf8(w.title ? w.title : "");
    // A full-screen OS window covers one monitor: one for each.
    bool held = false;
    for (const Rect& monitor : area_.monitors) {
        auto os = std::make_unique<OsWindow>();
        os->id = w.id;
        os->window = CreateMonitorWindow(title, monitor, w.topmost, held);
        os->rect = all;
        os->display = monitor;
        os->owner = w.owner;
        os->fullScreen = true;
        windows_.push_back(std::move(os));
        Present(*windows_.back());
    }
    topId_ = w.id;
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    if (held) {
        HoldShown();
        return;
    }
    // The primary monitor's window is raised last, so that it ends with the input focus. Desktop shortcuts
    // must not reach other programs while the saver runs.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) SDL_RaiseWindow((*it)->window);
    SDL_SetWindowKeyboardGrab(windows_.front()->window, SDL_TRUE);
}

void OsWindows::HoldShown() {
    // The primary monitor's window takes the grabs and the focus.
    std::vector<SDL_Window*> shown;
    std::vector<Rect> places;
    for (const auto& os : windows_) {
        shown.push_back(os->window);
        const Rect& d = os->display;
        places.push_back({area_.x + d.left, area_.y + d.top, area_.x + d.right, area_.y + d.bottom});
    }
    if (hold_) {
        hold_->Follow(shown, places, MillisecondsSinceBoot());
    } else {
        hold_ = std::make_unique<ScreenHold>(std::span<SDL_Window* const>(shown), places, MillisecondsSinceBoot());
    }
}

bool OsWindows::FollowMonitors(int& oldWidth, int& oldHeight) {
    if (!hold_) return false;
    const std::optional<std::vector<Rect>> monitors = hold_->TakeMonitorChange();
    if (!monitors) return false;
    DisplayArea next = LayOut(*monitors, area_.scale);
    if (next.width < 1 || next.height < 1) return false;  // monitors too small for the scale: keep what shows
    if (next.x == area_.x && next.y == area_.y && next.displayWidth == area_.displayWidth &&
        next.displayHeight == area_.displayHeight && next.monitors == area_.monitors) {
        return false;
    }
    oldWidth = area_.width;
    oldHeight = area_.height;
    const bool resized = next.width != area_.width || next.height != area_.height;
    area_ = std::move(next);
    surface_.Screen().Resize(area_.width, area_.height);

    const std::uint32_t id = windows_.front()->id, owner = windows_.front()->owner;
    const std::string title = SDL_GetWindowTitle(windows_.front()->window);
    // Each monitor that stays keeps its window, and a monitor gone loses its own: the window leaves the hold
    // first, which would take its going for another client's doing. The hold moves those that stay.
    std::vector<std::unique_ptr<OsWindow>> gone;
    while (windows_.size() > area_.monitors.size()) {
        gone.push_back(std::move(windows_.back()));
        windows_.pop_back();
    }
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        windows_[i]->rect = area_.ScreenRect();
        windows_[i]->display = area_.monitors[i];
    }
    HoldShown();
    for (auto& os : gone) {
        os->x11.reset();
        SDL_DestroyWindow(os->window);
    }
    const std::size_t kept = windows_.size();
    for (std::size_t i = kept; i < area_.monitors.size(); ++i) {
        bool held = false;
        auto os = std::make_unique<OsWindow>();
        os->id = id;
        // Held, so top-most.
        os->window = CreateMonitorWindow(title, area_.monitors[i], true, held);
        os->rect = area_.ScreenRect();
        os->display = area_.monitors[i];
        os->owner = owner;
        os->fullScreen = true;
        Present(*os);
        windows_.push_back(std::move(os));
    }
    // The kept windows show other parts of the screen now, or at another size.
    for (std::size_t i = 0; i < kept; ++i) windows_[i]->needsFull = windows_[i]->repaint = true;
    if (windows_.size() > kept) HoldShown();
    return resized;
}

SDL_Window* OsWindows::CreateMonitorWindow(const std::string& title, const Rect& monitor, bool topmost, bool& held) {
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), area_.x + monitor.left, area_.y + monitor.top,
                                          monitor.right - monitor.left, monitor.bottom - monitor.top, flags);
    if (!window) PlatformFailure("cannot open the full-screen window");
    held = topmost && ScreenHold::Supported(window);
    if (held) {
        ScreenHold::Prepare(window);
    } else if (WindowManagerRuns(window)) {
        // A window manager puts a full-screen window above its panels, on the monitor where the window lies; a
        // bare X server shows the borderless window as it is, while SDL would wait for an answer that never
        // comes. Under a window manager the window asks for a frame, which a full-screen window never gets: SDL
        // waits 100 ms on showing a borderless window for frame sizes that the window manager has no reason to
        // send.
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_ShowWindow(window);
    return window;
}

// SDL's window surface would be a second screen-sized copy of the picture: it is made only where X11 cannot
// be sent to by ourselves.
void OsWindows::Present(OsWindow& w) {
    w.x11 = X11Drawing::Create(w.window);
    w.needsFull = w.repaint = true;
}

void OsWindows::SizeChanged(OsWindow& w) {
    w.needsFull = w.repaint = true;
    // SDL reports a size change when it makes a full-screen window, with the size unchanged and the surface
    // still valid; then SDL's surface keeps its picture (painting it all again would make every black page of
    // it resident).
    const SDL_Rect none{0, 0, 0, 0};
    if (!w.x11 && SDL_UpdateWindowSurfaceRects(w.window, &none, 1) == 0) w.repaint = false;
}

void OsWindows::SyncWindows(std::span<const TopLevelWindow> windowsTopFirst) {
    for (std::size_t i = windows_.size(); i-- > 0;) {
        const OsWindow& os = *windows_[i];
        const bool stays = std::any_of(windowsTopFirst.begin(), windowsTopFirst.end(), [&](const TopLevelWindow& w) {
            return w.id == os.id && w.visible && !os.fullScreen;
        });
        if (!stays) DestroyOsWindow(i);
    }
    for (auto it = windowsTopFirst.rbegin(); it != windowsTopFirst.rend(); ++it) {
        const TopLevelWindow& w = *it;
        if (!w.visible) continue;
        OsWindow* os = FindById(w.id);
        if (!os) {
            os = &CreateOsWindow(w);
        } else if (!(os->rect == w.rect)) {
            const Rect display = ToDisplay(w.rect, area_.scale);
            // Only USER's own moves move the OS window: an OS drag that USER did not follow stays where
            // the user put it.
            if (os->rect.left != w.rect.left || os->rect.top != w.rect.top)
                SDL_SetWindowPosition(os->window, area_.x + display.left, area_.y + display.top);
            if (os->rect.right - os->rect.left != w.rect.right - w.rect.left ||
                os->rect.bottom - os->rect.top != w.rect.bottom - w.rect.top) {
                SDL_SetWindowSize(os->window, std::max(1, display.right - display.left),
                                  std::max(1, display.bottom - display.top));
            }
            os->rect = w.rect;
            os->display = display;
            os->needsFull = os->repaint = true;
        }
        os->dragLocal = ToDisplay({w.dragArea.left - w.rect.left, w.dragArea.top - w.rect.top,
                                   w.dragArea.right - w.rect.left, w.dragArea.bottom - w.rect.top},
                                  area_.scale);
        if (w.owner != os->owner) {
            os->owner = w.owner;
            if (OsWindow* owner = FindById(w.owner)) SDL_SetWindowModalFor(os->window, owner->window);
        }
        if (w.topmost != os->topmost) {
            os->topmost = w.topmost;
            SDL_SetWindowAlwaysOnTop(os->window, w.topmost ? SDL_TRUE : SDL_FALSE);
        }
        const char* title = w.title ? w.title : "";
        if (os->title != title) {
            os->title = title;
            SDL_SetWindowTitle(os->window, Latin1ToUtf8(title).c_str());
        }
    }
    std::uint32_t top = 0;
    for (const TopLevelWindow& w : windowsTopFirst) {
        if (w.visible) {
            top = w.id;
            break;
        }
    }
    if (top != topId_) {
        topId_ = top;
        if (OsWindow* os = FindById(top)) {
            SDL_RaiseWindow(os->window);
            // Without a window manager nobody hands the keyboard on: the X server drops it with the window
            // that had it (an About box closing) instead of giving it back to the owner below.
            if (!WindowManagerRuns(os->window)) SDL_SetWindowInputFocus(os->window);
        }
    }
}

OsWindow& OsWindows::CreateOsWindow(const TopLevelWindow& w) {
    const std::string title = Latin1ToUtf8(w.title ? w.title : "");
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
    if (w.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    const Rect display = ToDisplay(w.rect, area_.scale);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), area_.x + display.left, area_.y + display.top,
                         std::max(1, display.right - display.left), std::max(1, display.bottom - display.top), flags);
    if (!window) PlatformFailure("cannot open a window");
    auto os = std::make_unique<OsWindow>();
    os->id = w.id;
    os->window = window;
    os->rect = w.rect;
    os->display = display;
    os->owner = w.owner;
    os->title = w.title ? w.title : "";
    os->topmost = w.topmost;
    Present(*os);
    SDL_SetWindowHitTest(window, &HitTest, os.get());
    if (OsWindow* owner = FindById(w.owner)) SDL_SetWindowModalFor(window, owner->window);
    windows_.push_back(std::move(os));
    return *windows_.back();
}

void OsWindows::DestroyOsWindow(std::size_t index) {
    OsWindow& os = *windows_[index];
    if (os.fullScreen) hold_.reset();
    os.x11.reset();
    if (!os.foreign) SDL_DestroyWindow(os.window);
    windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void OsWindows::DestroyAll() {
    while (!windows_.empty()) DestroyOsWindow(windows_.size() - 1);
    topId_ = 0;
}

}  // namespace win16::backend
