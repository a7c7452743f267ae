// The Wayland backend: the Backend verbs, each handed to the part of the backend that owns it.
#include "win16/drivers/wayland/wayland_backend.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "win16/backend/display_scale.h"
#include "win16/backend/uptime_clock.h"
#include "win16/drivers/wayland/connection.h"
#include "win16/drivers/wayland/event_wait.h"
#include "win16/drivers/wayland/os_windows.h"
#include "win16/drivers/wayland/outputs.h"
#include "win16/drivers/wayland/presenter.h"
#include "win16/drivers/wayland/wayland_input.h"

namespace win16::backend::wayland {

namespace {

class WaylandBackend final : public Backend {
public:
    WaylandBackend(std::unique_ptr<WaylandConnection> connection, const OutputLayout& layout)
        : connection_(std::move(connection)),
          layout_(layout),
          screen_(layout_.area.width, layout_.area.height),
          windows_(*connection_, layout_, events_),
          presenter_(windows_, screen_, layout_),
          input_(*connection_, layout_, windows_, events_),
          wait_(*connection_, presenter_, input_, events_) {
        connection_->OnOutputsChanged([this] { OutputsChanged(); });
    }

    int ScreenWidth() const override { return layout_.area.width; }
    int ScreenHeight() const override { return layout_.area.height; }
    TiledScreen& Screen() override { return screen_; }
    int Scale() const override { return layout_.area.scale; }
    Rect PrimaryMonitor() const override { return layout_.area.PrimaryMonitor(); }
    void Invalidate(const Rect& r) override { presenter_.Invalidate(r); }
    void Present() override {
        presenter_.Present();
        connection_->Flush();
    }
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) override {
        windows_.TopLevelChanged(windowsTopFirst);
        connection_->Flush();
    }
    std::uint32_t Now() override { return MillisecondsSinceBoot(); }
    std::optional<Event> WaitEvent(std::optional<std::uint32_t> deadline) override {
        for (;;) {
            KeepScreen();
            std::optional<std::uint32_t> wake = deadline;
            if (const auto at = windows_.KeepScreenAt(Now()); at && (!wake || Before(*at, *wake))) wake = at;
            std::optional<Event> ev = wait_.Wait(wake);
            if (ev) {
                KeepScreen();
                return Seen(ev);
            }
            if (deadline && win16::backend::Reached(Now(), *deadline)) return std::nullopt;
        }
    }
    std::optional<Event> PollEvent() override {
        std::optional<Event> ev = wait_.Poll();
        KeepScreen();
        return Seen(ev);
    }
    void SetCursorVisible(bool visible) override { input_.SetCursorVisible(visible); }
    void GetCursorPos(int& x, int& y) override { input_.GetCursorPos(x, y); }
    ReachedDisplay Reached() const override { return {ReachedDisplay::Kind::Wayland, connection_->SocketPath()}; }

private:
    // Makes again what the compositor took from the screen (os_windows.h), whenever the wait wakes.
    void KeepScreen() {
        if (windows_.KeepScreen(Now())) connection_->Flush();
    }
    // The saver asks for the keyboard again as soon as it loses it: a compositor may give the focus to a
    // window that maps above or below it (KWin does) and back to the overlay surface that asks anew.
    std::optional<Event> Seen(std::optional<Event> ev) {
        if (ev && ev->kind == Event::Kind::FocusLost && windows_.AskForKeyboard()) connection_->Flush();
        return ev;
    }
    // An output came, went or changed: the screen is their bounding rectangle again, at the scale chosen at
    // the start, and the full-screen window covers every output there is now.
    void OutputsChanged() {
        const auto layout = LayOutOutputs(connection_->OutputStates(), layout_.area.scale, nullptr);
        if (!layout) return;  // the last output went: the surfaces stay until one comes
        const int oldWidth = layout_.area.width, oldHeight = layout_.area.height;
        layout_ = *layout;
        // Its pixels keep their places; a screen beyond the largest side keeps to it.
        screen_.Resize(std::clamp(layout_.area.width, 1, kMaxScreenSide),
                       std::clamp(layout_.area.height, 1, kMaxScreenSide));
        presenter_.ScreenChanged();
        windows_.OutputsChanged();
        if (layout_.area.width != oldWidth || layout_.area.height != oldHeight) {
            events_.push_back({.kind = Event::Kind::ScreenChanged, .x = oldWidth, .y = oldHeight});
        }
    }

    // Declared in the order of their making; they end in reverse, the surfaces before the screen and the
    // connection last.
    std::unique_ptr<WaylandConnection> connection_;
    OutputLayout layout_;
    TiledScreen screen_;  // holds memory only where something is drawn, and never moves
    std::deque<Event> events_;
    OsWindows windows_;
    Presenter presenter_;
    WaylandInput input_;
    EventWait wait_;
};

}  // namespace

}  // namespace win16::backend::wayland

namespace win16::backend {

using namespace wayland;

std::unique_ptr<Backend> OpenWaylandBackend(std::optional<int> scale, std::string& error, bool* scaleTooLarge) {
    auto connection = WaylandConnection::Open(error);
    if (!connection) return nullptr;
    if (scale) {
        const auto whole = LayOutOutputs(connection->OutputStates(), 1, nullptr);
        if (whole && !FitScale(*scale, true, whole->area.displayWidth, whole->area.displayHeight)) {
            error = TooSmallForScale(*scale, whole->area.displayWidth, whole->area.displayHeight);
            if (scaleTooLarge) *scaleTooLarge = true;
            return nullptr;
        }
    }
    const auto layout = LayOutOutputs(connection->OutputStates(), scale, std::getenv("GDK_SCALE"));
    if (!layout || layout->area.width <= 0 || layout->area.height <= 0) {
        error = "the Wayland compositor has no output large enough to show the screen";
        return nullptr;
    }
    if (layout->area.width > kMaxScreenSide || layout->area.height > kMaxScreenSide) {
        error = "the Wayland outputs span " + std::to_string(layout->area.width) + "x" +
                std::to_string(layout->area.height) + " pixels, more than " + std::to_string(kMaxScreenSide) +
                " on a side (try --scale)";
        return nullptr;
    }
    return std::make_unique<WaylandBackend>(std::move(connection), *layout);
}

}  // namespace win16::backend
