// The Wayland backend's surfaces: making, sizing and destroying them as USER's top-level windows change.
#include "win16/drivers/wayland/os_windows.h"

#include <wayland-client.h>

#include <algorithm>

#include "win16/backend/dirty_region.h"
#include "win16/backend/latin1.h"
#include "win16/backend/uptime_clock.h"
#include "win16/drivers/wayland/dialog_places.h"
#include "win16/drivers/wayland/layer_shell_protocol.h"
#include "xdg-shell-client-protocol.h"

namespace win16::backend::wayland {

namespace {

// What the compositor calls the program: its windows' application id, and the layer surfaces' namespace.
constexpr const char* kAppId = "larko";

// The pointer given with each listener. It stays valid because windows are held by unique_ptr, and
// Destroy destroys the protocol objects before it frees the window.
OsWindow& Of(void* data) { return *static_cast<OsWindow*>(data); }

// A saver surface's place on the display and its buffers' size, from its output's part and the size last
// configured; a new size is sent whole.
void PlaceSaverSurface(OsWindow& w) {
    const OutputLayout& layout = *w.layout;
    // The compositor configures sizes in surface units, while the buffers are counted in pixels:
    // 1280 x 720 at buffer scale 2 is passed on as 2560 x 1440.
    const Rect place = FullScreenPlace(w.outputDisplay, w.configuredWidth * layout.bufferScale,
                                       w.configuredHeight * layout.bufferScale, layout.area.DisplayRect());
    // An unchanged place leaves `needsFull` as it was, so a repeated configure costs no full
    // picture.
    if (place == w.display) return;
    w.display = place;
    w.bufferWidth = place.right - place.left;
    w.bufferHeight = place.bottom - place.top;
    w.needsFull = true;
}

// The common end of both kinds of configure. The size must have been stored in `configuredWidth`
// and `configuredHeight` before, as the saver's place is worked out from them.
void Configured(OsWindow& w) {
    if (w.role != OsWindow::Role::Dialog) {
        PlaceSaverSurface(w);
        w.windows->SaverSurfaceConfigured(w);
    }
    // No buffer may be attached before the first configure, so the first picture has to be a whole
    // one.
    if (!w.configured) w.needsFull = true;
    w.configured = true;
}

// Ends a sequence in which the toplevel's own configure came first and stored the size. The
// acknowledgement must precede the commit that answers it.
void OnXdgSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    Configured(Of(data));
}
const xdg_surface_listener kXdgSurfaceListener = {.configure = OnXdgSurfaceConfigure};

// A dialog keeps its own size, whatever it is offered. A full-screen one takes the size configured: a
// smaller buffer the compositor would centre on the output, showing another program's window around it.
void OnToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
    OsWindow& w = Of(data);
    // Only stored here; it takes effect when the xdg_surface's configure follows.
    w.configuredWidth = width;
    w.configuredHeight = height;
}
void OnToplevelClose(void* data, xdg_toplevel*) {
    OsWindow& w = Of(data);
    // Closing is only requested: the surface stays until USER's list of windows no longer shows
    // it.
    w.events->push_back({.kind = Event::Kind::CloseRequest, .window = w.id});
}
// These two events belong to xdg-shell versions 4 and 5, while the connection binds 2 at most; the
// entries merely complete the listener.
void OnToplevelConfigureBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void OnToplevelWmCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevelListener = {.configure = OnToplevelConfigure,
                                                 .close = OnToplevelClose,
                                                 .configure_bounds = OnToplevelConfigureBounds,
                                                 .wm_capabilities = OnToplevelWmCapabilities};

// Size and serial come in one event here, so storing, acknowledging and applying happen together.
void OnLayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                      std::uint32_t height) {
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    OsWindow& w = Of(data);
    w.configuredWidth = static_cast<int>(width);
    w.configuredHeight = static_cast<int>(height);
    Configured(w);
}
void OnLayerClosed(void* data, zwlr_layer_surface_v1*) {
    OsWindow& w = Of(data);
    // The window is not destroyed inside its own event. The mark keeps OutputsChanged from letting
    // it stay, and as a successor it no longer keeps KeepScreen waiting.
    w.closed = true;
    w.windows->LayerClosed(w);
}
const zwlr_layer_surface_v1_listener kLayerListener = {.configure = OnLayerConfigure, .closed = OnLayerClosed};

void OnSurfaceEnter(void* data, wl_surface*, wl_output* output) {
    OsWindow& w = Of(data);
    w.windows->SurfaceEntered(w, output, true);
}
void OnSurfaceLeave(void* data, wl_surface*, wl_output* output) {
    OsWindow& w = Of(data);
    w.windows->SurfaceEntered(w, output, false);
}
const wl_surface_listener kSurfaceListener = {.enter = OnSurfaceEnter, .leave = OnSurfaceLeave};

// A surface replaced goes this long after its successor was made at the latest, shown or not.
constexpr std::uint32_t kReplacedAtMostMs = 1000;
// While a replaced surface waits for its successor's picture, it is looked at this often.
constexpr std::uint32_t kReplacedLookMs = 20;

// For positive `n`: 101 with a multiple of 2 gives 102, and 100 stays 100.
int RoundUp(int n, int multiple) { return (n + multiple - 1) / multiple * multiple; }

}  // namespace

// Shifted by the layout's origin, so that the area's corner is 0,0 even where outputs lie at other
// coordinates in the compositor's space.
Rect OsWindows::OutputDisplay(const Output& output) const {
    const Rect d = ToDisplay(LogicalRect(output.state), layout_.bufferScale);
    return Offset(d, -layout_.area.x, -layout_.area.y);
}

// In full-screen mode all surfaces share the saver's id, and this returns the first of them. To
// get the one on a given output, use CurrentSaverSurface.
OsWindow* OsWindows::FindById(std::uint32_t id) const {
    for (auto& w : windows_)
        if (w->id == id) return w.get();
    return nullptr;
}

// Returns whether there was a layer surface to ask for; full-screen toplevels have no such
// request.
bool OsWindows::AskForKeyboard() {
    bool asked = false;
    for (const auto& os : windows_) {
        if (os->role != OsWindow::Role::Layer || !os->layer || os->replaced) continue;
        // Interactivity takes effect at a commit, so turning it off and on again needs two. With a
        // single one the compositor would see only the last value, the same as before, and no
        // change.
        zwlr_layer_surface_v1_set_keyboard_interactivity(os->layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
        wl_surface_commit(os->surface);
        zwlr_layer_surface_v1_set_keyboard_interactivity(os->layer,
                                                         ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
        wl_surface_commit(os->surface);
        asked = true;
    }
    return asked;
}

OsWindow* OsWindows::Find(const wl_surface* surface) const {
    for (auto& w : windows_)
        if (w->surface == surface) return w.get();
    return nullptr;
}

// At most one surface per output is not marked as replaced: Remake marks the old one before it
// adds the new one, and OutputsChanged adds one only where this finds none.
OsWindow* OsWindows::CurrentSaverSurface(std::uint32_t output) const {
    for (auto& w : windows_)
        if (w->role != OsWindow::Role::Dialog && w->output == output && !w->replaced) return w.get();
    return nullptr;
}

void OsWindows::SurfaceEntered(OsWindow& os, wl_output* output, bool entered) {
    // A `holdId` of zero means that no hold follows this surface.
    if (!hold_ || !os.holdId) return;
    if (entered) {
        hold_->Entered(os.holdId, output == os.outputProxy);
    } else {
        hold_->Left(os.holdId, output == os.outputProxy);
    }
}

void OsWindows::LayerClosed(OsWindow& os) {
    if (hold_ && os.holdId) hold_->Displaced(os.holdId);
}

void OsWindows::SaverSurfaceConfigured(OsWindow& os) {
    // A full-screen toplevel takes the size it is given (a kiosk compositor may give every one its first
    // output's); an overlay surface anchored to its output's edges is its output's size, or was moved.
    if (!hold_ || !os.holdId || os.role != OsWindow::Role::Layer || !os.configuredWidth || !os.configuredHeight) return;
    const int scale = layout_.bufferScale;
    // Compared in pixels: 1280 x 800 configured at scale 2 matches an output of 2560 x 1600. A
    // size of zero was turned away above, as it says nothing about the output.
    const bool outputSize = os.configuredWidth * scale == os.outputDisplay.right - os.outputDisplay.left &&
                            os.configuredHeight * scale == os.outputDisplay.bottom - os.outputDisplay.top;
    if (!outputSize) hold_->Displaced(os.holdId);
}

void OsWindows::KeyboardEntered(const wl_surface* surface) {
    if (!hold_) return;
    const OsWindow* os = Find(surface);
    // The keyboard on a surface being replaced is on its output's saver.
    if (os && os->replaced) os = CurrentSaverSurface(os->output);
    // The keyboard on a surface that is not found among ours is passed on as nullopt, which is not
    // the same as the keyboard having left.
    hold_->KeyboardEntered(os && os->holdId ? std::optional(os->holdId) : std::nullopt, MillisecondsSinceBoot());
}

void OsWindows::KeyboardLeft() {
    if (hold_) hold_->KeyboardLeft(MillisecondsSinceBoot());
}

void OsWindows::KeyboardGone() {
    if (hold_) hold_->KeyboardGone();
}

// Puts a new surface on the same output while the old one stays visible. Adding it may move the
// storage of `windows_`, so callers must not use iterators into it afterwards; `old` itself stays
// valid.
void OsWindows::Remake(OsWindow& old, std::uint32_t now) {
    const auto& outputs = connection_.Outputs();
    const auto it = std::find_if(outputs.begin(), outputs.end(), [&](const auto& o) { return o->name == old.output; });
    if (it == outputs.end()) {
        hold_->Dropped(old.holdId);  // it goes with its output
        return;
    }
    // Marked before the successor is added, so that CurrentSaverSurface finds the new one from
    // then on.
    old.replaced = true;
    old.replacedAt = now;
    // The successor gets an id of its own. Destroy will hand this same id to Dropped a second time
    // when the old surface goes.
    hold_->Dropped(old.holdId);
    AddSaverSurface(fullScreen_, **it);
}

// Works in two steps: surfaces the hold calls due are remade, then replaced ones that have served
// are destroyed. Returns whether either step sent the compositor anything.
bool OsWindows::KeepScreen(std::uint32_t now) {
    if (!hold_) return false;
    bool asked = false;
    for (std::uint32_t id : hold_->Due(now)) {
        const auto it = std::find_if(windows_.begin(), windows_.end(),
                                     [&](const auto& os) { return os->holdId == id && !os->replaced; });
        // The surface went or was already replaced, so the hold is told to forget the id.
        if (it == windows_.end()) {
            hold_->Dropped(id);
            continue;
        }
        Remake(**it, now);
        asked = true;
    }
    // A replaced surface stays until its successor shows its whole picture: the output shows no gap.
    for (std::size_t i = windows_.size(); i-- > 0;) {
        // Counted down because Destroy erases entry `i`, which shifts only the entries after it.
        const OsWindow& os = *windows_[i];
        if (!os.replaced) continue;
        const OsWindow* next = CurrentSaverSurface(os.output);
        // Being configured is not enough: the whole picture must have been sent, and no frame may
        // still be held back in the buffers.
        const bool shown = next && next->configured && !next->needsFull && !(next->buffers && next->buffers->Holding());
        // The old surface also goes when waiting has no more point: without a successor, with one
        // that was closed, or when time is up. Replaced at 5000, it goes at the first look from
        // 6000 on.
        if (!next || next->closed || shown || Reached(now, os.replacedAt + kReplacedAtMostMs)) {
            Destroy(i);
            asked = true;
        }
    }
    return asked;
}

std::optional<std::uint32_t> OsWindows::KeepScreenAt(std::uint32_t now) const {
    if (!hold_) return std::nullopt;
    std::optional<std::uint32_t> at = hold_->NextAt(now);
    const bool replacing = std::any_of(windows_.begin(), windows_.end(), [](const auto& os) { return os->replaced; });
    // Nothing else is sure to wake the program when the successor's picture is out. With `now` at
    // 5000 and the hold's next time at 5500, a pending replacement brings the answer forward to
    // 5020.
    if (replacing && (!at || Before(now + kReplacedLookMs, *at))) at = now + kReplacedLookMs;
    return at;
}

void OsWindows::TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) {
    if (const TopLevelWindow* full = FullScreenWindow(windowsTopFirst)) {
        ShowFullScreen(*full);
    } else {
        // An id of zero makes OutputsChanged treat the windows as dialogs. The hold goes before
        // SyncWindows destroys the saver's surfaces, so it does not hear of them.
        fullScreen_ = {};
        hold_.reset();
        // Only queues moves for USER. SyncWindows still uses the places USER has now, and the new
        // ones arrive with a later call.
        KeepApart(windowsTopFirst);
        SyncWindows(windowsTopFirst);
    }
}

wl_surface* OsWindows::NewSurface() {
    wl_surface* surface = wl_compositor_create_surface(connection_.Get().compositor);
    wl_surface_set_buffer_scale(surface, layout_.bufferScale);
    return surface;
}

// Needs `os.surface`, and a title in UTF-8 as xdg-shell demands. The caller must commit
// afterwards, without a buffer, to get the first configure.
void OsWindows::MakeToplevel(OsWindow& os, const char* title) {
    os.xdgSurface = xdg_wm_base_get_xdg_surface(connection_.Get().wmBase, os.surface);
    xdg_surface_add_listener(os.xdgSurface, &kXdgSurfaceListener, &os);
    os.toplevel = xdg_surface_get_toplevel(os.xdgSurface);
    xdg_toplevel_add_listener(os.toplevel, &kToplevelListener, &os);
    xdg_toplevel_set_title(os.toplevel, title);
    xdg_toplevel_set_app_id(os.toplevel, kAppId);
}

void OsWindows::ShowFullScreen(const TopLevelWindow& w) {
    // Already up: every surface belongs to this window. Without this test each change among the
    // windows would tear the saver down and build it again.
    const bool shown = fullScreen_.id == w.id && !windows_.empty() &&
                       std::all_of(windows_.begin(), windows_.end(), [&](const auto& os) { return os->id == w.id; });
    if (shown) return;
    // Done while the former hold, if any, still exists, so that it hears of each surface dropped.
    DestroyAll();
    // Told whether the saver has to do without an overlay layer.
    hold_.emplace(!connection_.Get().layerShell);
    fullScreen_ = w;
    fullScreenTitle_ = Latin1ToUtf8(w.title ? w.title : "");
    // The copy must not keep the caller's title pointer: surfaces are made from `fullScreen_` long
    // after this call, whenever an output comes or a surface is remade. It points to our own
    // converted string instead.
    fullScreen_.title = fullScreenTitle_.c_str();
    // Finds no surfaces left and so makes one for each usable output.
    OutputsChanged();
}

// Expects the title in UTF-8 already, as `fullScreen_` holds it; MakeToplevel sends it as it is.
void OsWindows::AddSaverSurface(const TopLevelWindow& w, const Output& output) {
    const Globals& g = connection_.Get();
    auto os = std::make_unique<OsWindow>();
    os->id = w.id;
    os->output = output.name;
    os->rect = layout_.area.ScreenRect();
    os->owner = w.owner;
    os->events = &events_;
    os->outputDisplay = OutputDisplay(output);
    os->layout = &layout_;
    os->outputProxy = output.output;
    os->windows = this;
    // Reads `layout` and `outputDisplay`, which therefore have to be set first. No size has been
    // configured yet; Configured places the surface again once one has.
    PlaceSaverSurface(*os);
    os->surface = NewSurface();
    wl_surface_add_listener(os->surface, &kSurfaceListener, os.get());
    if (hold_) {
        os->holdId = ++lastHoldId_;
        hold_->Made(os->holdId, output.name, MillisecondsSinceBoot());
    }
    if (g.layerShell) {
        os->role = OsWindow::Role::Layer;
        os->layer = zwlr_layer_shell_v1_get_layer_surface(g.layerShell, os->surface, output.output,
                                                          ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kAppId);
        zwlr_layer_surface_v1_add_listener(os->layer, &kLayerListener, os.get());
        // Zero leaves the size to the compositor, which the protocol allows only with the anchors
        // on opposite edges set below. The surface then spans its output.
        zwlr_layer_surface_v1_set_size(os->layer, 0, 0);
        zwlr_layer_surface_v1_set_anchor(os->layer,
                                         ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                             ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        // With -1 the surface also covers the room that panels reserve for themselves; with 0 it
        // would be moved clear of them.
        zwlr_layer_surface_v1_set_exclusive_zone(os->layer, -1);
        zwlr_layer_surface_v1_set_keyboard_interactivity(os->layer,
                                                         ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    } else {
        os->role = OsWindow::Role::FullScreen;
        MakeToplevel(*os, w.title);
        xdg_toplevel_set_fullscreen(os->toplevel, output.output);
    }
    // The first commit carries no buffer; the compositor answers with the first configure.
    wl_surface_commit(os->surface);
    os->buffers = std::make_unique<SurfaceBuffers>(g.shm, os->surface);
    windows_.push_back(std::move(os));
}

void OsWindows::OutputsChanged() {
    if (!fullScreen_.id) {
        // Dialogs keep their size in screen pixels; a new buffer scale changes their buffers.
        for (auto& os : windows_) {
            if (os->role != OsWindow::Role::Dialog) continue;
            // Set even where the buffer's size stays the same, as PlaceDialog returns early in
            // that case.
            wl_surface_set_buffer_scale(os->surface, layout_.bufferScale);
            PlaceDialog(*os, os->rect);
        }
        return;
    }
    // A surface whose output went, or whose output's place or size changed, goes; every output without one
    // gets one.
    const auto& outputs = connection_.Outputs();
    for (std::size_t i = windows_.size(); i-- > 0;) {
        const OsWindow& os = *windows_[i];
        const auto it =
            std::find_if(outputs.begin(), outputs.end(), [&](const auto& o) { return o->name == os.output; });
        // An output that merely moved counts as changed too. The surface is then destroyed and the
        // loop below makes a new one.
        const bool stays = it != outputs.end() && !os.closed && OutputDisplay(**it) == os.outputDisplay;
        if (!stays) Destroy(i);
    }
    // The display around a surface that stays may have grown or shrunk.
    for (auto& os : windows_) PlaceSaverSurface(*os);
    for (const auto& o : outputs) {
        // An output whose description is still incomplete is passed over; it gets its surface when
        // its change is reported.
        if (!o->state.done || LogicalRect(o->state).empty()) continue;
        // A surface being replaced does not count as cover, so an output whose successor was just
        // destroyed gets another.
        const bool covered = CurrentSaverSurface(o->name) != nullptr;
        if (!covered) AddSaverSurface(fullScreen_, *o);
    }
    // Each saver surface stands for the whole screen, whose rectangle may have changed with the
    // outputs.
    for (auto& os : windows_) os->rect = layout_.area.ScreenRect();
}

// The toplevel must exist already, as its size limits may be set here.
void OsWindows::PlaceDialog(OsWindow& os, const Rect& rect) {
    const int scale = layout_.bufferScale;
    const Rect display = ToDisplay(rect, layout_.area.scale);
    // A buffer's sides must be multiples of its scale, or the compositor raises a protocol error.
    // A dialog 301 pixels wide at scale 2 gets 302, which is 151 in the units of the size limits.
    // An empty rectangle still gets a buffer.
    const int width = RoundUp(std::max(1, display.right - display.left), scale);
    const int height = RoundUp(std::max(1, display.bottom - display.top), scale);
    os.rect = rect;
    os.display = {display.left, display.top, display.left + width, display.top + height};
    // A mere move ends here and costs no full repaint, as the compositor never learns the place.
    if (width == os.bufferWidth && height == os.bufferHeight) return;
    os.bufferWidth = width;
    os.bufferHeight = height;
    os.needsFull = true;
    // Neither smaller nor larger: tiling compositors float a window that cannot be resized.
    xdg_toplevel_set_min_size(os.toplevel, width / scale, height / scale);
    xdg_toplevel_set_max_size(os.toplevel, width / scale, height / scale);
}

OsWindow& OsWindows::CreateDialog(const TopLevelWindow& w) {
    const Globals& g = connection_.Get();
    auto os = std::make_unique<OsWindow>();
    os->id = w.id;
    os->role = OsWindow::Role::Dialog;
    os->events = &events_;
    os->owner = w.owner;
    // Kept in Latin-1, as SyncWindows compares it with USER's title; only the text sent is
    // converted.
    os->title = w.title ? w.title : "";
    os->surface = NewSurface();
    MakeToplevel(*os, Latin1ToUtf8(os->title).c_str());
    // The owner's toplevel must have been made before, which SyncWindows sees to by going from the
    // bottom up.
    if (const OsWindow* owner = FindById(w.owner); owner && owner->toplevel)
        xdg_toplevel_set_parent(os->toplevel, owner->toplevel);
    PlaceDialog(*os, w.rect);
    // Sent without a buffer, together with title, parent and size limits; the first configure
    // answers it.
    wl_surface_commit(os->surface);
    os->buffers = std::make_unique<SurfaceBuffers>(g.shm, os->surface);
    windows_.push_back(std::move(os));
    return *windows_.back();
}

void OsWindows::KeepApart(std::span<const TopLevelWindow> windowsTopFirst) {
    // A move that USER has made (the window is elsewhere now, or gone) is done with.
    std::erase_if(moves_, [&](const Move& move) {
        // A move stays pending only while its window is visible at the very place it was to leave.
        return std::none_of(windowsTopFirst.begin(), windowsTopFirst.end(), [&](const TopLevelWindow& w) {
            return w.id == move.id && w.visible && w.rect == move.from;
        });
    });
    // From the bottom up: a window keeps its place unless one below it lies there.
    std::vector<Rect> taken;
    for (auto it = windowsTopFirst.rbegin(); it != windowsTopFirst.rend(); ++it) {
        if (!it->visible) continue;
        const auto pending =
            std::find_if(moves_.begin(), moves_.end(), [&](const Move& move) { return move.id == it->id; });
        // Already asked for and not yet done: the window counts at its new place, and no second
        // event is queued.
        if (pending != moves_.end()) {
            taken.push_back(pending->to);
            continue;
        }
        const bool overlaps =
            std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return !Intersect(t, it->rect).empty(); });
        if (!overlaps) {
            taken.push_back(it->rect);
            continue;
        }
        // On a 640 x 480 screen, with {100,100,300,200} taken, a dialog at {150,130,250,190} has
        // (150,200) and (150,40) among its candidates. The first is 70 away, the second 90, so it
        // goes to {150,200,250,260}.
        const std::optional<Rect> place = FreePlace(it->rect, taken, layout_.area.ScreenRect());
        if (!place) {
            taken.push_back(it->rect);  // no room on the screen: it stays where USER has it
            continue;
        }
        taken.push_back(*place);
        // Remembered with the place it leaves, so that further calls before USER acts neither
        // repeat the event nor choose another place.
        moves_.push_back({it->id, it->rect, *place});
        events_.push_back({.kind = Event::Kind::WindowMoved, .x = place->left, .y = place->top, .window = it->id});
    }
}

// Makes the surfaces match USER's visible windows: those without a window go first, then missing
// ones are made and the others updated, and last the covers are worked out.
void OsWindows::SyncWindows(std::span<const TopLevelWindow> windowsTopFirst) {
    for (std::size_t i = windows_.size(); i-- > 0;) {
        const OsWindow& os = *windows_[i];
        // Surfaces left over from full-screen mode never stay, even when a window with their id is
        // still visible.
        const bool stays = os.role == OsWindow::Role::Dialog &&
                           std::any_of(windowsTopFirst.begin(), windowsTopFirst.end(),
                                       [&](const TopLevelWindow& w) { return w.id == os.id && w.visible; });
        if (!stays) Destroy(i);
    }
    // Owners first, so that an owned window finds its parent's toplevel.
    for (auto it = windowsTopFirst.rbegin(); it != windowsTopFirst.rend(); ++it) {
        const TopLevelWindow& w = *it;
        if (!w.visible) continue;
        OsWindow* os = FindById(w.id);
        if (!os) {
            os = &CreateDialog(w);
        } else if (!(os->rect == w.rect)) {
            // Only the size matters to the compositor; the place is the compositor's to choose.
            PlaceDialog(*os, w.rect);
        }
        // Measured from the dialog's own corner and then scaled: a drag area starting at 110,105
        // in a window at 100,100 starts at 10,5 before scaling.
        os->dragLocal = ToDisplay({w.dragArea.left - w.rect.left, w.dragArea.top - w.rect.top,
                                   w.dragArea.right - w.rect.left, w.dragArea.bottom - w.rect.top},
                                  layout_.area.scale);
        // A dialog just created already has its owner and skips this. A new owner without a
        // surface leaves the toplevel with no parent.
        if (w.owner != os->owner) {
            os->owner = w.owner;
            const OsWindow* owner = FindById(w.owner);
            xdg_toplevel_set_parent(os->toplevel, owner ? owner->toplevel : nullptr);
        }
        const char* title = w.title ? w.title : "";
        if (os->title != title) {
            os->title = title;
            xdg_toplevel_set_title(os->toplevel, Latin1ToUtf8(title).c_str());
        }
    }
    // Each dialog, new or old, learns what lies above it.
    std::vector<Rect> above;
    for (const TopLevelWindow& w : windowsTopFirst) {
        if (!w.visible) continue;
        // Copied before the window's own rectangle is added, so the topmost gets an empty list and
        // the third gets the first two.
        if (OsWindow* os = FindById(w.id)) os->above = above;
        above.push_back(w.rect);
    }
}

// Invalidates references to this window and shifts the later indexes down by one, so loops that
// call it count downwards.
void OsWindows::Destroy(std::size_t index) {
    OsWindow& os = *windows_[index];
    if (hold_ && os.holdId) hold_->Dropped(os.holdId);
    if (surfaceGone_) {
        // Only a replaced surface has an heir. The callback runs while the old surface still
        // exists, so what refers to it can be handed on or dropped.
        const OsWindow* heir = os.replaced ? CurrentSaverSurface(os.output) : nullptr;
        surfaceGone_(os.surface, heir ? heir->surface : nullptr);
    }
    // A window owned by this one loses its parent first.
    for (auto& other : windows_)
        if (other->toplevel && other.get() != &os && other->owner == os.id && os.toplevel)
            xdg_toplevel_set_parent(other->toplevel, nullptr);
    // From here the order matters: buffers before the surface they were made with, the toplevel
    // before its xdg_surface, and the wl_surface last. xdg-shell treats destroying an xdg_surface
    // before its toplevel as a protocol error.
    os.buffers.reset();
    if (os.layer) zwlr_layer_surface_v1_destroy(os.layer);
    if (os.toplevel) xdg_toplevel_destroy(os.toplevel);
    if (os.xdgSurface) xdg_surface_destroy(os.xdgSurface);
    if (os.surface) wl_surface_destroy(os.surface);
    windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void OsWindows::DestroyAll() {
    while (!windows_.empty()) Destroy(windows_.size() - 1);
}

}  // namespace win16::backend::wayland
