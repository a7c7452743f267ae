// The Wayland backend's connection to the compositor: the globals the backend needs (compositor, shared
// memory, xdg-shell, the seat; wlr-layer-shell and xdg-output where offered), the outputs as they come and
// go, the one blocking wait of the program, and the end of the process when the compositor goes away. The
// backend's other parts live while the connection does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win16/drivers/wayland/outputs.h"

struct wl_compositor;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;

namespace win16::backend::wayland {

struct Globals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wl_seat* seat = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;  // null where the compositor has no overlay layer (Weston, GNOME)
    zxdg_output_manager_v1* outputManager = nullptr;
};

class WaylandConnection {
public:
    // Connects to the compositor the environment names (WAYLAND_DISPLAY, else wayland-0) and waits for the globals and the outputs' first state. On failure returns null and `error`
    // says in one line, without "larko: ", what is missing: the compositor, or the global it does not offer.
    static std::unique_ptr<WaylandConnection> Open(std::string& error);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    const Globals& Get() const { return globals_; }
    // The path of the compositor's socket that the connection reached, links resolved; empty for a socket
    // handed over as a descriptor (WAYLAND_SOCKET), which has no path.
    const std::string& SocketPath() const { return socketPath_; }
    // In the order the compositor announced them: the first is the primary.
    const std::vector<std::unique_ptr<Output>>& Outputs() const { return outputs_; }
    std::vector<OutputState> OutputStates() const;

    // Called when an output came, went or changed, once its change is complete.
    void OnOutputsChanged(std::function<void()> f) { outputsChanged_ = std::move(f); }
    // The seat's capabilities (WL_SEAT_CAPABILITY_*) as last announced, and who hears of the next ones.
    std::uint32_t SeatCapabilities() const { return seatCapabilities_; }
    void OnSeatCapabilities(std::function<void(std::uint32_t)> f) { seatChanged_ = std::move(f); }

    // Sends what was asked, then handles the events that have come, waiting for them at most `timeoutMs`
    // (-1: until one comes) or until `otherFd` (-1: none) can be read. Returns whether `otherFd` can be read.
    // A lost connection ends the process with exit code 1.
    bool Dispatch(int timeoutMs, int otherFd = -1);
    // Sends what was asked without waiting.
    void Flush();
    // Waits until the compositor has handled everything sent so far, and its answers.
    void Roundtrip();

    [[noreturn]] static void Lost();

private:
    WaylandConnection() = default;
    static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version);
    static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void AddOutput(std::uint32_t name, std::uint32_t version);
    void NoticeOutputChanges();
    static void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);

    wl_display* display_ = nullptr;
    std::string socketPath_;
    wl_registry* registry_ = nullptr;
    Globals globals_;
    std::vector<std::unique_ptr<Output>> outputs_;
    bool outputsRemoved_ = false;
    std::function<void()> outputsChanged_;
    std::uint32_t seatCapabilities_ = 0;
    std::function<void(std::uint32_t)> seatChanged_;
};

// Ends the process with exit code 1 for what the platform cannot go on without (memory for a window), saying
// `what` and `why` in one line.
[[noreturn]] void WaylandFailure(const char* what, const char* why);

}  // namespace win16::backend::wayland
