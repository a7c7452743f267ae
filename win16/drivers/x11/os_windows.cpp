// The X11 backend's OS windows: making, showing, moving, restacking and destroying them as USER's top-level
// windows change.
#include "win16/drivers/x11/os_windows.h"

#include <algorithm>

#include "win16/backend/scaled_picture.h"
#include "win16/backend/uptime_clock.h"
#include "win16/drivers/x11/window_properties.h"

namespace win16::backend::x11 {

OsWindows::OsWindows(X11Connection& connection, XErrors& errors, DisplayArea& area, TiledScreen& screen)
    : connection_(connection), c_(connection.Get()), errors_(errors), area_(area), screen_(screen) {}

OsWindow* OsWindows::FindById(std::uint32_t id) {
    for (auto& w : windows_)
        if (w->id == id) return w.get();
    return nullptr;
}

OsWindow* OsWindows::Find(xcb_window_t window) {
    for (auto& w : windows_)
        if (w->window == window) return w.get();
    return nullptr;
}

void OsWindows::AdoptForeign(xcb_window_t window, std::uint8_t depth, const Rect& limit) {
    DestroyAll();
    auto os = std::make_unique<OsWindow>();
    os->window = window;
    os->rect = limit;
    os->width = limit.right;
    os->height = limit.bottom;
    os->fullScreen = os->foreign = os->mapped = true;
    os->drawing = std::make_unique<X11Drawing>(c_, window, depth);
    windows_.push_back(std::move(os));
    foreign_ = true;
}

void OsWindows::TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) {
    if (foreign_) return;
    if (const TopLevelWindow* full = FullScreenWindow(windowsTopFirst)) {
        ShowFullScreen(*full);
    } else {
        SyncWindows(windowsTopFirst);
    }
}

xcb_cursor_t OsWindows::InvisibleCursor() {
    if (invisible_ != XCB_NONE) return invisible_;
    // A cursor whose mask is all clear: a 1 x 1 bitmap, never drawn on, is 0.
    const xcb_pixmap_t bitmap = xcb_generate_id(c_);
    xcb_create_pixmap(c_, 1, bitmap, connection_.Root(), 1, 1);
    invisible_ = xcb_generate_id(c_);
    xcb_create_cursor(c_, invisible_, bitmap, bitmap, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_free_pixmap(c_, bitmap);
    return invisible_;
}

void OsWindows::SetCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (foreign_) return;
    const std::uint32_t cursor = visible ? std::uint32_t{XCB_NONE} : InvisibleCursor();
    for (const auto& w : windows_) xcb_change_window_attributes(c_, w->window, XCB_CW_CURSOR, &cursor);
}

xcb_window_t OsWindows::Create(const Rect& place, bool overrideRedirect) {
    const xcb_screen_t& s = connection_.Screen();
    const xcb_window_t w = xcb_generate_id(c_);
    // Black wherever it shows before the picture reaches it (mapped again, exposed): the desktop's pixels
    // would stay there until then. Held windows are no window manager's to manage.
    const std::uint32_t values[] = {s.black_pixel, overrideRedirect ? 1u : 0u, kWindowEvents,
                                    cursorVisible_ ? std::uint32_t{XCB_NONE} : InvisibleCursor()};
    xcb_create_window(
        c_, s.root_depth, w, s.root, static_cast<std::int16_t>(place.left), static_cast<std::int16_t>(place.top),
        static_cast<std::uint16_t>(std::max(1, place.right - place.left)),
        static_cast<std::uint16_t>(std::max(1, place.bottom - place.top)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        s.root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_CURSOR, values);
    errors_.Watch(w);
    return w;
}

void OsWindows::ShowFullScreen(const TopLevelWindow& w) {
    const bool shown = !windows_.empty() && std::all_of(windows_.begin(), windows_.end(), [&](const auto& os) {
        return os->fullScreen && os->id == w.id;
    });
    if (shown) return;
    DestroyAll();
    const std::string title = w.title ? w.title : "";
    // A full-screen OS window covers one monitor: one for each.
    for (const Rect& monitor : area_.monitors) {
        auto os = std::make_unique<OsWindow>();
        os->id = w.id;
        os->window = CreateMonitorWindow(title, monitor, w.topmost);
        os->rect = area_.ScreenRect();
        os->display = monitor;
        os->width = monitor.right - monitor.left;
        os->height = monitor.bottom - monitor.top;
        os->owner = w.owner;
        os->title = title;
        os->fullScreen = os->topmost = true;
        os->drawing = std::make_unique<X11Drawing>(c_, os->window, connection_.Screen().root_depth);
        windows_.push_back(std::move(os));
    }
    topId_ = w.id;
    if (w.topmost) {
        HoldShown();
        return;
    }
    // The primary monitor's window is raised last, so that it ends with the input focus.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) Focus(**it);
}

xcb_window_t OsWindows::CreateMonitorWindow(const std::string& title, const Rect& monitor, bool held) {
    const Rect place = OnRoot(monitor);
    const xcb_window_t window = Create(place, held);
    const bool manager = !held && connection_.WindowManagerRuns();
    // A window manager puts a full-screen window above its panels, on the monitor where the window lies.
    DescribeNewWindow(connection_, window, title, place, !held, manager);
    xcb_map_window(c_, window);
    return window;
}

void OsWindows::HoldShown() {
    std::vector<xcb_window_t> shown;
    std::vector<Rect> places;
    for (const auto& os : windows_) {
        shown.push_back(os->window);
        places.push_back(OnRoot(os->display));
        os->needsFull = true;
    }
    if (hold_) {
        hold_->Follow(shown, places, MillisecondsSinceBoot());
    } else {
        hold_ = std::make_unique<ScreenHold>(connection_, errors_, shown, places, MillisecondsSinceBoot());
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
    screen_.Resize(area_.width, area_.height);

    const std::uint32_t id = windows_.front()->id, owner = windows_.front()->owner;
    const std::string title = windows_.front()->title;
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
        windows_[i]->width = area_.monitors[i].right - area_.monitors[i].left;
        windows_[i]->height = area_.monitors[i].bottom - area_.monitors[i].top;
    }
    HoldShown();
    for (auto& os : gone) {
        os->drawing.reset();
        errors_.Unwatch(os->window);
        xcb_destroy_window(c_, os->window);
    }
    for (std::size_t i = windows_.size(); i < area_.monitors.size(); ++i) {
        auto os = std::make_unique<OsWindow>();
        os->id = id;
        os->window = CreateMonitorWindow(title, area_.monitors[i], true);
        os->rect = area_.ScreenRect();
        os->display = area_.monitors[i];
        os->width = area_.monitors[i].right - area_.monitors[i].left;
        os->height = area_.monitors[i].bottom - area_.monitors[i].top;
        os->owner = owner;
        os->title = title;
        os->fullScreen = os->topmost = true;
        os->drawing = std::make_unique<X11Drawing>(c_, os->window, connection_.Screen().root_depth);
        windows_.push_back(std::move(os));
    }
    HoldShown();
    return resized;
}

void OsWindows::Configured(OsWindow& w, int width, int height) {
    if (w.width == width && w.height == height) return;
    w.width = width;
    w.height = height;
    w.needsFull = true;
}

void OsWindows::Mapped(OsWindow& w) {
    w.mapped = true;
    w.needsFull = true;
    if (focusOnMap_ && w.id == topId_) {
        focusOnMap_ = false;
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w.window, XCB_CURRENT_TIME);
    }
}

void OsWindows::StartDrag(const OsWindow& w, int rootX, int rootY) {
    // Without a window manager nobody moves it; the press is the caption's all the same.
    if (connection_.WindowManagerRuns()) StartMove(connection_, w.window, rootX, rootY);
}

void OsWindows::Focus(const OsWindow& w) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c_, w.window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    if (connection_.WindowManagerRuns()) {
        Activate(connection_, w.window);
        return;
    }
    // Without a window manager nobody hands the keyboard on: the X server drops it with the window that had it
    // (an About box closing) instead of giving it back to the owner below. A window takes it once mapped.
    if (w.mapped) {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w.window, XCB_CURRENT_TIME);
    } else {
        focusOnMap_ = true;
    }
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
            const Rect place = OnRoot(display);
            // Only USER's own moves move the OS window: an OS drag that USER did not follow stays where the
            // user put it.
            const bool moved = os->rect.left != w.rect.left || os->rect.top != w.rect.top;
            const bool resized = os->rect.right - os->rect.left != w.rect.right - w.rect.left ||
                                 os->rect.bottom - os->rect.top != w.rect.bottom - w.rect.top;
            if (resized) SetPlaceHints(connection_, os->window, place);
            const std::uint32_t values[] = {static_cast<std::uint32_t>(place.left),
                                            static_cast<std::uint32_t>(place.top),
                                            static_cast<std::uint32_t>(std::max(1, place.right - place.left)),
                                            static_cast<std::uint32_t>(std::max(1, place.bottom - place.top))};
            if (moved && resized) {
                xcb_configure_window(
                    c_, os->window,
                    XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                    values);
            } else if (moved) {
                xcb_configure_window(c_, os->window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
            } else if (resized) {
                xcb_configure_window(c_, os->window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values + 2);
            }
            os->rect = w.rect;
            os->display = display;
            os->needsFull = true;
        }
        os->dragLocal = ToDisplay({w.dragArea.left - w.rect.left, w.dragArea.top - w.rect.top,
                                   w.dragArea.right - w.rect.left, w.dragArea.bottom - w.rect.top},
                                  area_.scale);
        if (w.owner != os->owner) {
            os->owner = w.owner;
            const OsWindow* owner = FindById(w.owner);
            SetOwner(connection_, os->window, owner ? owner->window : XCB_NONE);
        }
        if (w.topmost != os->topmost) {
            os->topmost = w.topmost;
            SetAbove(connection_, os->window, w.topmost);
        }
        const char* title = w.title ? w.title : "";
        if (os->title != title) {
            os->title = title;
            SetTitle(connection_, os->window, os->title);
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
        focusOnMap_ = false;
        if (OsWindow* os = FindById(top)) Focus(*os);
    }
}

OsWindow& OsWindows::CreateOsWindow(const TopLevelWindow& w) {
    const Rect display = ToDisplay(w.rect, area_.scale);
    const Rect place = OnRoot(display);
    auto os = std::make_unique<OsWindow>();
    os->id = w.id;
    os->window = Create(place, false);
    os->rect = w.rect;
    os->display = display;
    os->width = std::max(1, display.right - display.left);
    os->height = std::max(1, display.bottom - display.top);
    os->owner = w.owner;
    os->title = w.title ? w.title : "";
    os->topmost = w.topmost;
    os->drawing = std::make_unique<X11Drawing>(c_, os->window, connection_.Screen().root_depth);
    DescribeNewWindow(connection_, os->window, os->title, place, w.topmost, false);
    if (const OsWindow* owner = FindById(w.owner)) SetOwner(connection_, os->window, owner->window);
    xcb_map_window(c_, os->window);
    windows_.push_back(std::move(os));
    return *windows_.back();
}

void OsWindows::DestroyOsWindow(std::size_t index) {
    OsWindow& os = *windows_[index];
    if (os.fullScreen) hold_.reset();
    os.drawing.reset();
    if (!os.foreign) {
        errors_.Unwatch(os.window);
        xcb_destroy_window(c_, os.window);
    }
    windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void OsWindows::DestroyAll() {
    while (!windows_.empty()) DestroyOsWindow(windows_.size() - 1);
    topId_ = 0;
}

}  // namespace win16::backend::x11
