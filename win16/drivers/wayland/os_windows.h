// The Wayland surfaces that stand for USER's top-level windows, and how each is shown. A full-screen
// top-level window (the saver) is one surface per output, each showing its output's part of the screen: on
// the overlay layer where the compositor offers wlr-layer-shell (above every window and panel, the keyboard
// its own), else an xdg-shell toplevel made full screen on that output. Whatever USER opens over the
// full-screen window (password prompt, notice) is drawn into it. Otherwise each visible top-level window is
// an xdg-shell toplevel of its own size, with the platform's own caption and frame, which the compositor may
// place where it likes: a press in the caption asks the compositor to move it. Its minimum size is its
// maximum size, and an owned window names its owner's toplevel as its parent, so that tiling compositors
// float them. Surfaces follow the outputs as they come and go. While the full-screen window shows, a saver
// surface that the compositor hid, moved or stacked under another client's is made again on its output
// (screen_hold.h): the new one is sent its whole picture before the old one goes, so that the picture stays.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/drivers/wayland/connection.h"
#include "win16/drivers/wayland/outputs.h"
#include "win16/drivers/wayland/screen_hold.h"
#include "win16/drivers/wayland/surface_buffers.h"

struct wl_output;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;

namespace win16::backend::wayland {

class OsWindows;

// One surface standing for one of USER's top-level windows (or for its part on one output).
struct OsWindow {
    enum class Role : std::uint8_t { Layer, FullScreen, Dialog };
    std::uint32_t id = 0;  // USER's id, as TopLevelChanged gives it; the full-screen window's on every output
    Role role = Role::Dialog;
    std::uint32_t output = 0;  // the output's registry name (saver surfaces)
    wl_surface* surface = nullptr;
    xdg_surface* xdgSurface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    Rect rect;  // as USER last reported it, screen coordinates
    Rect display;  // what of the display it shows, display pixels (display_area.h)
    int bufferWidth = 0, bufferHeight = 0;  // display pixels, whole multiples of the buffer scale
    // Saver surfaces: their output's part of the display when made, the size the compositor configured last
    // (surface coordinates; 0: its own choice), and the layout that places them (FullScreenPlace).
    Rect outputDisplay;
    int configuredWidth = 0, configuredHeight = 0;
    const OutputLayout* layout = nullptr;
    Rect dragLocal;  // the caption area in the surface's display pixels
    // Dialogs: the screen rectangles of the windows above this one in USER's order. USER draws them over
    // this one's picture in the one framebuffer, but the compositor places each window where it likes: what
    // they cover of this one is left as its surface last showed it.
    std::vector<Rect> above;
    std::uint32_t owner = 0;
    std::string title;
    bool configured = false;  // the compositor's first configure came: it may be shown
    bool closed = false;  // the compositor will not show it any more (its output went)
    bool needsFull = true;  // the presenter sends all of it next
    std::unique_ptr<SurfaceBuffers> buffers;
    std::deque<Event>* events = nullptr;  // where its close request goes
    // Saver surfaces: their output's wl_output, their id in the screen hold (0: not held), and whether a new
    // surface on their output replaces them, since when.
    wl_output* outputProxy = nullptr;
    std::uint32_t holdId = 0;
    bool replaced = false;
    std::uint32_t replacedAt = 0;
    OsWindows* windows = nullptr;  // that made it, which hears what the compositor says of it
};

class OsWindows {
public:
    // `layout` is the backend's, kept up to date by it; `events` the input's queue.
    OsWindows(WaylandConnection& connection, const OutputLayout& layout, std::deque<Event>& events)
        : connection_(connection), layout_(layout), events_(events) {}
    ~OsWindows() { DestroyAll(); }
    OsWindows(const OsWindows&) = delete;
    OsWindows& operator=(const OsWindows&) = delete;

    // Backend::TopLevelChanged: makes, resizes and destroys surfaces to match.
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst);
    // After the outputs or the layout changed: the full-screen window covers every output there is now.
    void OutputsChanged();

    // In the order they were made; the full-screen window's in the order of the outputs.
    const std::vector<std::unique_ptr<OsWindow>>& All() const { return windows_; }
    OsWindow* Find(const wl_surface* surface) const;
    // The saver's overlay surfaces ask for the keyboard anew (none, then exclusive: a compositor acts only on
    // a change). False where there are none.
    bool AskForKeyboard();

    // What the seat's keyboard did, for the screen hold: it entered `surface` (anyone's of ours), left one of
    // ours, went away.
    void KeyboardEntered(const wl_surface* surface);
    void KeyboardLeft();
    void KeyboardGone();
    // Makes again the saver surfaces that the compositor took from the screen, and destroys those replaced
    // whose successor has shown its picture. True when it asked anything of the compositor.
    bool KeepScreen(std::uint32_t now);
    // When KeepScreen must run again, if it must without another event.
    std::optional<std::uint32_t> KeepScreenAt(std::uint32_t now) const;
    // Who hears that a surface is destroyed, and of the one that takes its place (null: none).
    void OnSurfaceGone(std::function<void(const wl_surface* gone, wl_surface* heir)> f) { surfaceGone_ = std::move(f); }

    // The surfaces' listeners' work.
    void SurfaceEntered(OsWindow& os, wl_output* output, bool entered);
    void LayerClosed(OsWindow& os);
    void SaverSurfaceConfigured(OsWindow& os);

private:
    OsWindow* FindById(std::uint32_t id) const;
    // The display pixels that `output` shows.
    Rect OutputDisplay(const Output& output) const;
    // Makes `os`, whose surface exists, an xdg toplevel titled `title` (UTF-8).
    void MakeToplevel(OsWindow& os, const char* title);
    void ShowFullScreen(const TopLevelWindow& w);
    void AddSaverSurface(const TopLevelWindow& w, const Output& output);
    // A new saver surface for the output of `old`, which it replaces.
    void Remake(OsWindow& old, std::uint32_t now);
    // The saver surface on `output` that is not replaced.
    OsWindow* CurrentSaverSurface(std::uint32_t output) const;
    void SyncWindows(std::span<const TopLevelWindow> windowsTopFirst);
    // Moves, through USER, a visible dialog that overlaps one below it to a free place (dialog_places.h).
    void KeepApart(std::span<const TopLevelWindow> windowsTopFirst);
    OsWindow& CreateDialog(const TopLevelWindow& w);
    // The display rectangle and buffer size of a dialog at `rect`, and its surface's size to match.
    void PlaceDialog(OsWindow& os, const Rect& rect);
    wl_surface* NewSurface();
    void Destroy(std::size_t index);
    void DestroyAll();

    WaylandConnection& connection_;
    const OutputLayout& layout_;
    std::deque<Event>& events_;
    std::vector<std::unique_ptr<OsWindow>> windows_;
    TopLevelWindow fullScreen_;  // the full-screen window while it shows (id 0: none)
    // The moves asked of USER that it has not made yet: the window's place when asked, and its place to be.
    struct Move {
        std::uint32_t id = 0;
        Rect from, to;
    };
    std::vector<Move> moves_;
    std::string fullScreenTitle_;
    std::optional<ScreenHold> hold_;  // while the full-screen window shows
    std::uint32_t lastHoldId_ = 0;
    std::function<void(const wl_surface*, wl_surface*)> surfaceGone_;
};

}  // namespace win16::backend::wayland
