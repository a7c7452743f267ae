// Connecting to the compositor and waiting on it.
#include "win16/drivers/wayland/connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win16/backend/exit_with_line.h"
#include "win16/drivers/wayland/layer_shell_protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace win16::backend::wayland {

namespace {

// The versions asked for: damage in buffer pixels and the buffer scale need wl_compositor 4; a keyboard's
// repeat_info needs wl_seat 4 (its pointer and keyboard release 3), and 5 at most is taken, as far as the
// pointer's listener goes (frame and axis events); wl_output's done and scale 2, its release 3.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 3;
constexpr std::uint32_t kWmBaseVersion = 2;
constexpr std::uint32_t kLayerShellVersion = 4;
constexpr std::uint32_t kOutputManagerVersion = 3;

// Binds at the lower of the two versions, since asking for more than the compositor offers is a
// protocol error that ends the connection. A seat offered at 9 and wanted at 5 is bound at 5; one
// offered at 4 is bound at 4.
template <class T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface, std::uint32_t offered,
        std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// The answer must carry the ping's own serial; a client that stays silent is taken to hang.
void OnPing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
// Nothing here needs the name, but libwayland aborts on an event whose listener entry is null.
void OnSeatName(void*, wl_seat*, const char*) {}
const xdg_wm_base_listener kWmBaseListener = {.ping = OnPing};

// The path that the compositor bound its socket to, as the kernel reports the peer of `fd`, links resolved:
// the display reached, whichever name the environment gave it (WAYLAND_DISPLAY unset, a relative or an
// absolute name). Empty where the peer has no path.
std::string PeerSocketPath(int fd) {
    sockaddr_un peer{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX) return {};
    // The kernel's length counts the address family as well, and the path need not end in a null
    // byte, so the read is bounded twice. On Linux, where the path starts at byte 2,
    // "/run/user/1000/wayland-0" gives a length of 27, hence 25 path bytes, of which strnlen keeps
    // 24.
    const std::size_t pathBytes =
        length > offsetof(sockaddr_un, sun_path) ? length - offsetof(sockaddr_un, sun_path) : 0;
    const std::string path(peer.sun_path, strnlen(peer.sun_path, std::min(pathBytes, sizeof peer.sun_path)));
    // An abstract socket's name starts with a null byte and so comes out empty here. A relative
    // path is refused too: it would be resolved against this process's directory, not that of the
    // process which bound it.
    if (path.empty() || path[0] != '/') return {};
    char resolved[PATH_MAX];
    // Where the links cannot be resolved, for instance because the socket's file was removed
    // since, the path stands as the kernel gave it.
    return realpath(path.c_str(), resolved) ? resolved : path;
}

}  // namespace

// Runs inside a dispatch, once for each global, at the start and whenever one appears later.
// Except for outputs, the first suitable global of a kind wins and later ones are ignored. One
// that is too old is passed over, so its pointer stays null and Open reports a required one as
// missing.
void WaylandConnection::OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                                 std::uint32_t version) {
    auto* c = static_cast<WaylandConnection*>(data);
    Globals& g = c->globals_;
    const auto is = [interface](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    if (is(wl_compositor_interface) && !g.compositor && version >= kCompositorVersion) {
        g.compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, kCompositorVersion);
    } else if (is(wl_shm_interface) && !g.shm) {
        g.shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (is(xdg_wm_base_interface) && !g.wmBase) {
        g.wmBase = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, kWmBaseVersion);
        xdg_wm_base_add_listener(g.wmBase, &kWmBaseListener, nullptr);
    } else if (is(wl_seat_interface) && !g.seat && version >= 4) {
        g.seat = Bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
        // Static because libwayland keeps the pointer to the listener, not a copy of it.
        static const wl_seat_listener kSeatListener = {.capabilities = OnCapabilities, .name = OnSeatName};
        wl_seat_add_listener(g.seat, &kSeatListener, c);
    } else if (is(zwlr_layer_shell_v1_interface) && !g.layerShell && version >= 3) {
        g.layerShell =
            Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
    } else if (is(zxdg_output_manager_v1_interface) && !g.outputManager) {
        g.outputManager = Bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version,
                                                       kOutputManagerVersion);
        // Outputs announced before the manager get their xdg-output now.
        for (auto& o : c->outputs_)
            if (!o->xdgOutput) ListenToXdgOutput(*o, g.outputManager);
    } else if (is(wl_output_interface) && version >= 2) {
        // The output manager may not have been announced yet. The output is then listened to
        // without it, and the loop in the branch above catches up when the manager comes.
        c->AddOutput(name, version);
    }
}

// The capabilities come before the input exists, with the outputs' first state: they are kept for it.
void WaylandConnection::OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    auto* c = static_cast<WaylandConnection*>(data);
    c->seatCapabilities_ = capabilities;
    // Empty until OnSeatCapabilities is called; whoever registers late reads the stored value
    // through SeatCapabilities.
    if (c->seatChanged_) c->seatChanged_(capabilities);
}

void WaylandConnection::AddOutput(std::uint32_t name, std::uint32_t version) {
    // Held by pointer so that its address stays the same while the vector grows and shrinks.
    auto o = std::make_unique<Output>();
    o->name = name;
    o->output = Bind<wl_output>(registry_, name, &wl_output_interface, version, kOutputVersion);
    ListenToOutput(*o, globals_.outputManager);
    outputs_.push_back(std::move(o));
}

void WaylandConnection::OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* c = static_cast<WaylandConnection*>(data);
    auto& outputs = c->outputs_;
    const auto it = std::find_if(outputs.begin(), outputs.end(), [name](const auto& o) { return o->name == name; });
    // Any global can be withdrawn, but only outputs are followed, so other names end here.
    if (it == outputs.end()) return;
    DestroyOutput(**it);
    outputs.erase(it);
    // An erased output can no longer carry its own `changed` mark, so the removal is noted here
    // and told by NoticeOutputChanges once the dispatch is over.
    c->outputsRemoved_ = true;
}

// Each early return lets the destructor release whatever had been bound by then.
std::unique_ptr<WaylandConnection> WaylandConnection::Open(std::string& error) {
    const char* named = std::getenv("WAYLAND_DISPLAY");
    // Serves the error texts only; wl_display_connect looks up the environment by itself.
    const std::string socket = named && *named ? named : "wayland-0";
    std::unique_ptr<WaylandConnection> c(new WaylandConnection());
    c->display_ = wl_display_connect(nullptr);
    if (!c->display_) {
        error = "cannot connect to the Wayland compositor " + socket + ": " + std::strerror(errno);
        return nullptr;
    }
    c->socketPath_ = PeerSocketPath(wl_display_get_fd(c->display_));
    static const wl_registry_listener kRegistryListener = {.global = OnGlobal, .global_remove = OnGlobalRemove};
    c->registry_ = wl_display_get_registry(c->display_);
    // The listener has to be in place before the first roundtrip, as libwayland drops events that
    // have none. The binds OnGlobal makes during that roundtrip are answered during the second.
    wl_registry_add_listener(c->registry_, &kRegistryListener, c.get());
    // The globals, then the outputs' state and the seat's capabilities.
    if (wl_display_roundtrip(c->display_) < 0 || wl_display_roundtrip(c->display_) < 0) {
        error = "the Wayland compositor " + socket + " closed the connection";
        return nullptr;
    }
    const Globals& g = c->globals_;
    // Names the first one lacking. The layer shell and the output manager are not tested, as the
    // backend goes on without them.
    const char* missing = !g.compositor ? "wl_compositor (version 4)"
                          : !g.shm      ? "wl_shm"
                          : !g.wmBase   ? "xdg_wm_base"
                          : !g.seat     ? "wl_seat (version 4): no keyboard or pointer"
                                        : nullptr;
    if (missing) {
        error = "the Wayland compositor " + socket + " offers no " + missing;
        return nullptr;
    }
    // The first state is not a change; left set, these marks would make the first
    // NoticeOutputChanges report one.
    for (auto& o : c->outputs_) o->changed = false;
    if (!LayOutOutputs(c->OutputStates(), 1, nullptr)) {
        error = "the Wayland compositor " + socket + " has no output";
        return nullptr;
    }
    return c;
}

WaylandConnection::~WaylandConnection() {
    // Null when Open could not connect, and then nothing else was made either.
    if (!display_) return;
    for (auto& o : outputs_) DestroyOutput(*o);
    if (globals_.outputManager) zxdg_output_manager_v1_destroy(globals_.outputManager);
    if (globals_.layerShell) zwlr_layer_shell_v1_destroy(globals_.layerShell);
    if (globals_.seat) {
        // The release request exists from seat version 5, while OnGlobal also accepts 4, where
        // only the client's side can be destroyed.
        if (wl_seat_get_version(globals_.seat) >= WL_SEAT_RELEASE_SINCE_VERSION) {
            wl_seat_release(globals_.seat);
        } else {
            wl_seat_destroy(globals_.seat);
        }
    }
    if (globals_.wmBase) xdg_wm_base_destroy(globals_.wmBase);
    if (globals_.shm) wl_shm_destroy(globals_.shm);
    if (globals_.compositor) wl_compositor_destroy(globals_.compositor);
    if (registry_) wl_registry_destroy(registry_);
    // Sends the destroy requests queued above before the socket closes.
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

std::vector<OutputState> WaylandConnection::OutputStates() const {
    std::vector<OutputState> states;
    for (const auto& o : outputs_)
        if (o->state.done) states.push_back(o->state);
    return states;
}

void WaylandConnection::Lost() { ExitWithLine("larko: lost the connection to the Wayland compositor"); }

void WaylandFailure(const char* what, const char* why) {
    std::fprintf(stderr, "larko: %s: %s\n", what, why);
    std::exit(1);
}

void WaylandConnection::Flush() {
    // A full socket buffer (a compositor that reads slowly) is sent at the next wait.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) Lost();
}

// Handlers run inside the roundtrip, and the outputs' callback may run before this returns, so
// callers must expect the layout to change under them.
void WaylandConnection::Roundtrip() {
    if (wl_display_roundtrip(display_) < 0) Lost();
    NoticeOutputChanges();
}

bool WaylandConnection::Dispatch(int timeoutMs, int otherFd) {
    if (wl_display_dispatch_pending(display_) < 0) Lost();
    // Refused while events are still queued, so the queue is emptied until the read is granted.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) Lost();
    }
    // Must come after the handlers above, which may have queued requests, and before the sleep:
    // the compositor cannot answer what it was never sent.
    Flush();
    pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {otherFd, POLLIN, 0}};
    const int ready = poll(fds, otherFd >= 0 ? 2 : 1, timeoutMs);
    // Hang-up and error also lead to the read, which then fails and so reveals the lost
    // connection. On a timeout or an interrupted poll `ready` is 0 or -1 and the read is given up.
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        if (wl_display_read_events(display_) < 0) Lost();
    } else {
        // Each granted read has to be either carried out or cancelled, or the next reader would
        // block.
        wl_display_cancel_read(display_);
    }
    // Reading only queues the events; their handlers run here.
    if (wl_display_dispatch_pending(display_) < 0) Lost();
    NoticeOutputChanges();
    return ready > 0 && otherFd >= 0 && (fds[1].revents & POLLIN);
}

// Gathers all changes of one dispatch into a single call. The marks are cleared before the
// callback, so that a Roundtrip made inside it does not report the same changes again.
void WaylandConnection::NoticeOutputChanges() {
    bool changed = outputsRemoved_;
    outputsRemoved_ = false;
    for (auto& o : outputs_) {
        changed = changed || o->changed;
        o->changed = false;
    }
    if (changed && outputsChanged_) outputsChanged_();
}

}  // namespace win16::backend::wayland
