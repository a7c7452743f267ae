// Which displays the single-instance rule is kept on: the one the backend reached, whatever the environment
// called it, beside the session's other one; and where the environment's Wayland name leads.
#include "win16/entry/instance_displays.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using win16::InstanceDisplays;
using win16::backend::ReachedDisplay;
using win16::entry::DisplayEnvironment;
using Kind = win16::backend::ReachedDisplay::Kind;

// The display reached replaces the environment's entry of its own kind, and the other kind comes
// from the environment. Reaching run/wayland-1 with ":1" set gives {":1", run/wayland-1}. An empty
// reached path falls back to the environment's socket path. With X11 reached, the mere presence of
// a default socket adds nothing: the Wayland entry stays empty unless the environment has a path.
TEST(InstanceDisplays, TheDisplayReachedBesideTheSessionsOther) {
    struct Case {
        const char* what;
        ReachedDisplay reached;
        DisplayEnvironment environment;
        InstanceDisplays displays;
    };
    // Nothing is created under this directory; the rows only compare strings.
    const std::string run = "/run/user/7";
    const Case cases[] = {
        {"WAYLAND_DISPLAY unset: the default socket, as reached",
         {Kind::Wayland, run + "/wayland-0"},
         {nullptr, nullptr, true, {}},
         {"", run + "/wayland-0"}},
        {"an absolute WAYLAND_DISPLAY: the socket reached, not the name",
         {Kind::Wayland, run + "/wayland-1"},
         {nullptr, "/tmp/link-to-wayland-1", false, "/tmp/link-to-wayland-1"},
         {"", run + "/wayland-1"}},
        {"Wayland with Xwayland: its X display too",
         {Kind::Wayland, run + "/wayland-1"},
         {":1", "wayland-1", false, run + "/wayland-1"},
         {":1", run + "/wayland-1"}},
        {"a socket handed over, which has no path: the environment's",
         {Kind::Wayland, ""},
         {nullptr, "wayland-1", false, run + "/wayland-1"},
         {"", run + "/wayland-1"}},
        {"X11 by another of its names",
         {Kind::X11, "localhost:0.0"},
         {"localhost:0.0", nullptr, false, {}},
         {"localhost:0.0", ""}},
        {"X11 in a Wayland session: its Wayland socket too",
         {Kind::X11, ":1"},
         {":1", "wayland-1", false, run + "/wayland-1"},
         {":1", run + "/wayland-1"}},
        {"X11 beside the default Wayland socket, WAYLAND_DISPLAY unset: X11 alone",
         {Kind::X11, ":1"},
         {":1", nullptr, true, {}},
         {":1", ""}},
        {"no display reached: the environment's", {Kind::None, ""}, {":0", "w", false, "/r/w"}, {":0", "/r/w"}},
    };
    for (const Case& c : cases) {
        const InstanceDisplays displays = win16::entry::InstanceDisplaysOf(c.reached, c.environment);
        EXPECT_EQ(displays.x11, c.displays.x11) << c.what;
        EXPECT_EQ(displays.wayland, c.displays.wayland) << c.what;
    }
}

// A name that is an absolute path is returned as it is, with or without a runtime directory. A
// plain name is joined to the directory: "wayland-1" in "/run/user/7" gives
// "/run/user/7/wayland-1". The result is empty when the name is null or empty, or when a plain
// name has no directory to go in.
TEST(InstanceDisplays, WhereAWaylandNameLeads) {
    struct Case {
        // Null is an unset variable and "" one set to nothing; the rows expect the same result for
        // both.
        const char *waylandDisplay, *runtimeDir;
        std::string path;
    };
    const Case cases[] = {
        {nullptr, "/run/user/7", ""},
        {"", "/run/user/7", ""},
        {"wayland-1", "/run/user/7", "/run/user/7/wayland-1"},
        {"/tmp/w/wayland-2", nullptr, "/tmp/w/wayland-2"},
        {"/tmp/w/wayland-2", "/run/user/7", "/tmp/w/wayland-2"},
        {"wayland-1", nullptr, ""},
        {"wayland-1", "", ""},
    };
    // The label prints "-" for null, which keeps an unset variable apart from an empty one in a
    // failure message.
    for (const Case& c : cases)
        EXPECT_EQ(win16::entry::WaylandSocketPath(c.waylandDisplay, c.runtimeDir), c.path)
            << (c.waylandDisplay ? c.waylandDisplay : "-") << " in " << (c.runtimeDir ? c.runtimeDir : "-");
}

// The environment read: the socket's path with its links resolved, so that a runtime directory reached through
// a link names the socket as the compositor bound it.
TEST(InstanceDisplays, TheEnvironmentsSocketHasItsLinksResolved) {
    namespace fs = std::filesystem;
    // mkdtemp needs the name to end in six X's and overwrites them in place, hence a writable
    // string of our own.
    std::string pattern = (fs::temp_directory_path() / "larko-displays-XXXXXX").string();
    // Leaving the test here is harmless, since the environment has not been changed yet.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The temporary directory may itself lie behind a link. The expected paths are built from dir,
    // so it must be resolved first or the comparisons would fail on such a system.
    const fs::path dir = fs::canonical(pattern);
    fs::create_directory(dir / "run");
    // A plain file stands in for the socket: resolving links needs the name to exist, not a
    // listener behind it.
    std::ofstream(dir / "run" / "wayland-5") << "";
    fs::create_directory_symlink(dir / "run", dir / "link");
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const char* savedWayland = std::getenv("WAYLAND_DISPLAY");
    // Copies, because a later setenv may invalidate what getenv returned. The pointers are used
    // afterwards only to tell unset from set.
    const std::string oldRuntime = savedRuntime ? savedRuntime : "", oldWayland = savedWayland ? savedWayland : "";
    setenv("XDG_RUNTIME_DIR", (dir / "link").c_str(), 1);
    setenv("WAYLAND_DISPLAY", "wayland-5", 1);
    EXPECT_EQ(win16::entry::ReadDisplayEnvironment().waylandSocket, (dir / "run" / "wayland-5").string());
    // The same link inside an absolute WAYLAND_DISPLAY, where the runtime directory plays no part
    // in the name.
    setenv("WAYLAND_DISPLAY", (dir / "link" / "wayland-5").c_str(), 1);
    EXPECT_EQ(win16::entry::ReadDisplayEnvironment().waylandSocket, (dir / "run" / "wayland-5").string());
    // A socket that is not there (yet) keeps the name it was given.
    setenv("WAYLAND_DISPLAY", "wayland-6", 1);
    // With no file to resolve, even the directory's link stays: the expected path goes through
    // "link", not "run".
    EXPECT_EQ(win16::entry::ReadDisplayEnvironment().waylandSocket, (dir / "link" / "wayland-6").string());
    // A variable that was unset must be unset again, not set to "", or later tests in this process
    // would see a different environment.
    savedRuntime ? setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
    savedWayland ? setenv("WAYLAND_DISPLAY", oldWayland.c_str(), 1) : unsetenv("WAYLAND_DISPLAY");
    // Removes the link itself without following it.
    fs::remove_all(dir);
}

}  // namespace
